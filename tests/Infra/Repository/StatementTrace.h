#pragma once

#include <QStringList>

struct sqlite3;
class SqliteConnection;

// The statements SQLite starts on one open connection while the trace lives
// (until the connection is closed).
class StatementTrace {
public:
    explicit StatementTrace(SqliteConnection &connection);
    ~StatementTrace();
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    const QStringList &Statements() const { return FStatements; }
    // The statements that change rows: INSERT, UPDATE and DELETE.
    int Writes() const;

private:
    int CountStartingWith(const QString &keyword) const;

    SqliteConnection &FConnection;
    sqlite3 *FHandle;
    QStringList FStatements;
};

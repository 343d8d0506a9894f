#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

struct sqlite3_stmt;
using TSQLiteStmt = sqlite3_stmt *;

// The few calls of the SQLite library that the text conversion needs, one
// operation per call. Every failing result code raises ESqLiteException.
class ISQLiteDriver {
public:
    virtual ~ISQLiteDriver() = default;

    virtual void BindInt(TSQLiteStmt stmt, int paramIndex, qint64 value) = 0;
    virtual int BindParamCount(TSQLiteStmt stmt) = 0;
    virtual void BindText(TSQLiteStmt stmt, int paramIndex, const QByteArray &value) = 0;
    virtual void BindNull(TSQLiteStmt stmt, int paramIndex) = 0;
    // Raises unless the last tested call ended with SQLITE_DONE.
    virtual void CheckIfLastCommandIsDONE() = 0;
    virtual void Close() = 0;
    virtual qint64 ColumnAsInt(TSQLiteStmt stmt, int iCol) = 0;
    // The column's bytes; no value for NULL.
    virtual std::optional<QByteArray> ColumnAsText(TSQLiteStmt stmt, int iCol) = 0;
    virtual int ColumnCounts(TSQLiteStmt stmt) = 0;
    // Steps a statement that must finish at once.
    virtual void Execute(TSQLiteStmt stmt) = 0;
    // Prepares, runs and finalises one statement.
    virtual void Execute(const QByteArray &sql) = 0;
    virtual void Finalize(TSQLiteStmt stmt) = 0;
    virtual void Open(const QString &databaseName) = 0;
    virtual TSQLiteStmt Prepare(const QByteArray &sql) = 0;
    virtual void Reset(TSQLiteStmt stmt) = 0;
    // True for a row, False when done.
    virtual bool Step(TSQLiteStmt stmt) = 0;
};

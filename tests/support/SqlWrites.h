#pragma once

#include <QStringList>

struct sqlite3;

// Records the writes a connection runs, through sqlite3_trace_v2,
// as "INSERT Palo", "UPDATE Avaliacao", "DELETE Hifen", "BEGIN", "COMMIT" or
// "ROLLBACK"; reads are left out. Stops recording when it goes.
class SqlWrites {
public:
    explicit SqlWrites(sqlite3 *db);
    ~SqlWrites();
    SqlWrites(const SqlWrites &) = delete;
    SqlWrites &operator=(const SqlWrites &) = delete;

    const QStringList &Writes() const { return FWrites; }
    // How many recorded writes equal `write`.
    int Count(const QString &write) const { return static_cast<int>(FWrites.count(write)); }
    void Clear() { FWrites.clear(); }

private:
    static int Trace(unsigned type, void *context, void *statement, void *sql);

    sqlite3 *FDb;
    QStringList FWrites;
};

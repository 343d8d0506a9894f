/*
 * A driver that runs SQLite statements over one raw handle, FDb. Open sets the handle, and Close
 * or the destructor releases it. Statements are prepared, bound, stepped, reset and finalised
 * through that handle. Result codes reach callers as exceptions by way of Check and
 * RaiseLastError, and FLastErrorCode keeps the code last recorded.
 */
#pragma once

#include "Infra/Migration/ISQLiteDriver.h"

struct sqlite3;

// ISQLiteDriver straight over the SQLite library, on a database handle of
// its own. A handle still open when the driver is released is closed then.
class TSQLiteDriver : public ISQLiteDriver {
public:
    TSQLiteDriver() = default;
    ~TSQLiteDriver() override;
    // Copying is deleted, so two drivers never hold, and never close, the same handle.
    TSQLiteDriver(const TSQLiteDriver &) = delete;
    TSQLiteDriver &operator=(const TSQLiteDriver &) = delete;

    void BindInt(TSQLiteStmt stmt, int paramIndex, qint64 value) override;
    int BindParamCount(TSQLiteStmt stmt) override;
    void BindText(TSQLiteStmt stmt, int paramIndex, const QByteArray &value) override;
    void BindNull(TSQLiteStmt stmt, int paramIndex) override;
    void CheckIfLastCommandIsDONE() override;
    void Close() override;
    qint64 ColumnAsInt(TSQLiteStmt stmt, int iCol) override;
    std::optional<QByteArray> ColumnAsText(TSQLiteStmt stmt, int iCol) override;
    int ColumnCounts(TSQLiteStmt stmt) override;
    void Execute(TSQLiteStmt stmt) override;
    void Execute(const QByteArray &sql) override;
    void Finalize(TSQLiteStmt stmt) override;
    void Open(const QString &databaseName) override;
    TSQLiteStmt Prepare(const QByteArray &sql) override;
    void Reset(TSQLiteStmt stmt) override;
    bool Step(TSQLiteStmt stmt) override;

private:
    void Check(int resultCode);
    // Marked noreturn, so a caller may end a non-void path with it and need no return after it.
    [[noreturn]] void RaiseLastError();

    sqlite3 *FDb = nullptr;
    int FLastErrorCode = 0;
};

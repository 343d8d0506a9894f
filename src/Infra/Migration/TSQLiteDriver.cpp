/*
 * Wraps the sqlite3 C API around one database handle, FDb, which Open sets and Close or the
 * destructor releases. Result codes are stored in FLastErrorCode. Any code other than SQLITE_OK
 * raises ESqLiteException with SQLite's text for that code, while Step and Execute instead accept
 * SQLITE_ROW or SQLITE_DONE. Callers prepare a statement, bind, step and then finalize it.
 */
#include "Infra/Migration/TSQLiteDriver.h"

#include <sqlite3.h>

#include <QFile>

#include "Domain/Model/AppExceptions.h"
#include "Infra/Repository/SqliteConnection.h"

// sqlite3_close_v2 on a null handle does nothing, so this is harmless after a successful Close has
// set FDb to null.
TSQLiteDriver::~TSQLiteDriver() { sqlite3_close_v2(FDb); }

void TSQLiteDriver::Check(int resultCode) {
    FLastErrorCode = resultCode;
    if (FLastErrorCode != SQLITE_OK)
        RaiseLastError();
}

void TSQLiteDriver::RaiseLastError() {
    throw ESqLiteException(
        QStringLiteral("Falha ao converter para UTF-8. [%1]").arg(QString::fromUtf8(sqlite3_errstr(FLastErrorCode))));
}

void TSQLiteDriver::BindInt(TSQLiteStmt stmt, int paramIndex, qint64 value) {
    Check(sqlite3_bind_int64(stmt, paramIndex, value));
}

int TSQLiteDriver::BindParamCount(TSQLiteStmt stmt) { return sqlite3_bind_parameter_count(stmt); }

void TSQLiteDriver::BindText(TSQLiteStmt stmt, int paramIndex, const QByteArray &value) {
    // constData() is never null, so an empty value binds the empty text, not NULL.
    Check(sqlite3_bind_text(stmt, paramIndex, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

void TSQLiteDriver::BindNull(TSQLiteStmt stmt, int paramIndex) { Check(sqlite3_bind_null(stmt, paramIndex)); }

void TSQLiteDriver::CheckIfLastCommandIsDONE() {
    if (FLastErrorCode != SQLITE_DONE)
        RaiseLastError();
}

void TSQLiteDriver::Close() {
    if (FDb == nullptr)
        return;
    // sqlite3_close returns SQLITE_BUSY while statements are still unfinalized. FDb is then kept,
    // so the destructor's close_v2 can still release it.
    const int rc = sqlite3_close(FDb);
    if (rc == SQLITE_OK)
        FDb = nullptr;
    Check(rc);
}

qint64 TSQLiteDriver::ColumnAsInt(TSQLiteStmt stmt, int iCol) { return sqlite3_column_int64(stmt, iCol); }

std::optional<QByteArray> TSQLiteDriver::ColumnAsText(TSQLiteStmt stmt, int iCol) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, iCol));
    // A NULL column yields nullopt, while an empty text yields an empty QByteArray. The byte count
    // is read after sqlite3_column_text so that it matches the text form.
    if (text == nullptr)
        return std::nullopt;
    return QByteArray(text, sqlite3_column_bytes(stmt, iCol));
}

int TSQLiteDriver::ColumnCounts(TSQLiteStmt stmt) { return sqlite3_column_count(stmt); }

void TSQLiteDriver::Execute(TSQLiteStmt stmt) {
    FLastErrorCode = sqlite3_step(stmt);
    CheckIfLastCommandIsDONE();
}

void TSQLiteDriver::Execute(const QByteArray &sql) {
    TSQLiteStmt stmt = Prepare(sql);
    try {
        Execute(stmt);
    } catch (...) {
        // The finalize result is ignored so that the step's error is the one raised.
        sqlite3_finalize(stmt);
        throw;
    }
    Finalize(stmt);
}

void TSQLiteDriver::Finalize(TSQLiteStmt stmt) { Check(sqlite3_finalize(stmt)); }

void TSQLiteDriver::Open(const QString &databaseName) {
    // The file is the main database, made by the ordinary connection already.
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE, a missing file fails here instead of creating an empty database.
    const int rc = sqlite3_open_v2(QFile::encodeName(databaseName).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed before
        // the error is raised.
        sqlite3_close_v2(db);
        Check(rc);
    }
    // A lock held by another connection is waited on for the ordinary connection's wait time
    // before SQLITE_BUSY is returned.
    sqlite3_busy_timeout(db, static_cast<int>(SqliteConnection::kEsperaPorBloqueio.count()));
    // Any handle left from an earlier Open is released before it is replaced.
    sqlite3_close_v2(FDb);
    FDb = db;
    FLastErrorCode = rc;
}

TSQLiteStmt TSQLiteDriver::Prepare(const QByteArray &sql) {
    TSQLiteStmt stmt = nullptr;
    // On failure sqlite3_prepare_v2 leaves stmt null, and Check raises the error before it is
    // returned.
    Check(sqlite3_prepare_v2(FDb, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr));
    return stmt;
}

void TSQLiteDriver::Reset(TSQLiteStmt stmt) { Check(sqlite3_reset(stmt)); }

// Returns true for each row and false once the statement is done. Any other code raises.
bool TSQLiteDriver::Step(TSQLiteStmt stmt) {
    FLastErrorCode = sqlite3_step(stmt);
    if (FLastErrorCode == SQLITE_ROW)
        return true;
    CheckIfLastCommandIsDONE();
    return false;
}

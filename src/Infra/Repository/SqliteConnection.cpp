#include "Infra/Repository/SqliteConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>

#include "Infra/Repository/ESqliteError.h"
#include "Infra/Repository/SqliteQuery.h"

namespace {

// SQLite's name for an in-memory database; no file is created for it.
const QString kMemoryDatabase = QStringLiteral(":memory:");

// SQLite would create the file with the process umask; personal data must be
// readable by its owner only, so an absent file is created here first.
void CreateOwnerOnlyFile(const QByteArray &path) {
    // O_EXCL makes the call fail with EEXIST on an existing file, leaving that file's mode as it
    // was. O_CLOEXEC keeps the descriptor from child processes.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // An existing file is accepted. Any other failure, such as a missing folder or a refused
    // permission, is raised with the system's message.
    if (errno != EEXIST)
        throw ESqliteError(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                               .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

SqliteConnection::~SqliteConnection() {
    // Statements are finalised first, so sqlite3_close_v2 can release the file at once instead of
    // deferring. The result is not checked, since a destructor raises nothing.
    for (SqliteQuery *query : FQueries)
        query->Finalize();
    sqlite3_close_v2(FDb);
}

void SqliteConnection::Open(const QString &path, SqliteOpenMode mode) {
    if (IsOpen())
        return;
    const QByteArray fileName = QFile::encodeName(path);
    // By default the file is opened read-only and without CREATE, so a missing file fails to open.
    int flags = SQLITE_OPEN_READONLY;
    if (mode == SqliteOpenMode::ReadWriteCreate) {
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (path != kMemoryDatabase)
            CreateOwnerOnlyFile(fileName);
    }
    sqlite3 *db = nullptr;
    // NOMUTEX puts the connection in multi-thread mode, so it must not be used from two threads at
    // once.
    const int rc = sqlite3_open_v2(fileName.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even on failure, and the handle holds the message. When
        // it gives none, the generic text of the code is used. Either way, the handle is closed;
        // closing a null handle does nothing.
        const QString message = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db))
                                              : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw ESqliteError(message);
    }
    // Extended codes come back from here on. SQLITE_BUSY_SNAPSHOT, for example, is 517, which
    // SqliteError masks to 5, SQLITE_BUSY.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(FEsperaPorBloqueio.count()));
    FDb = db;
    // A file opened to be read only keeps its shared lock from the first read
    // on, so that each of its many small queries does not take it again.
    const bool settled = ExecuteDirect(QStringLiteral("PRAGMA foreign_keys = ON;")) &&
                         (mode != SqliteOpenMode::ReadOnly || ExecuteDirect(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE;")));
    // The error is captured before closing, since the close would leave no handle to ask. The
    // connection is left closed, as if Open had never run.
    if (!settled) {
        const std::exception_ptr error = LastError();
        sqlite3_close_v2(FDb);
        FDb = nullptr;
        std::rethrow_exception(error);
    }
}

// The new wait applies at once to an open connection; a closed one picks it up at its next Open.
void SqliteConnection::SetEsperaPorBloqueio(std::chrono::milliseconds value) {
    FEsperaPorBloqueio = value;
    if (IsOpen())
        sqlite3_busy_timeout(FDb, static_cast<int>(FEsperaPorBloqueio.count()));
}

void SqliteConnection::Close() {
    if (!IsOpen())
        return;
    for (SqliteQuery *query : FQueries)
        query->Finalize();
    // Unlike close_v2, sqlite3_close refuses while statements remain. FDb is kept in that case, so
    // the connection stays open and usable after the exception.
    const int rc = sqlite3_close(FDb);
    if (rc != SQLITE_OK)
        throw ESqliteError(QString::fromUtf8(sqlite3_errmsg(FDb)));
    FDb = nullptr;
}

bool SqliteConnection::ExecuteDirect(const QString &sql) {
    if (!IsOpen()) {
        FLastErrorCode = SQLITE_MISUSE;
        FLastErrorMessage = QStringLiteral("Banco de dados não conectado.");
        return false;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    // The text is passed with its byte length. tail is set just past the first statement.
    if (sqlite3_prepare_v2(FDb, text.constData(), static_cast<int>(text.size()), &stmt, &tail) != SQLITE_OK) {
        FLastErrorCode = sqlite3_extended_errcode(FDb);
        FLastErrorMessage = QString::fromUtf8(sqlite3_errmsg(FDb));
        return false;
    }
    // Whatever follows the first statement must be blanks or comments only.
    sqlite3_stmt *next = nullptr;
    // The number of bytes left after the first statement.
    const int remaining = static_cast<int>(text.constData() + text.size() - tail);
    const int rcTail = sqlite3_prepare_v2(FDb, tail, remaining, &next, nullptr);
    sqlite3_finalize(next);
    // A second statement makes next non-null, as with "BEGIN; COMMIT;". A tail of only blanks or
    // comments prepares to SQLITE_OK with a null statement.
    if (rcTail != SQLITE_OK || next != nullptr) {
        sqlite3_finalize(stmt);
        FLastErrorCode = SQLITE_MISUSE;
        FLastErrorMessage = QStringLiteral("O texto SQL contém mais de uma instrução.");
        return false;
    }
    int rc = SQLITE_DONE;
    // An empty or comment-only text prepares to a null statement and counts as success.
    if (stmt != nullptr) {
        // Any result rows are stepped over and discarded until DONE or an error.
        do
            rc = sqlite3_step(stmt);
        while (rc == SQLITE_ROW);
    }
    // On success the code and message are cleared, so LastError always describes the latest call.
    FLastErrorCode = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(FDb);
    FLastErrorMessage = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(FDb));
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

std::exception_ptr SqliteConnection::LastError() const { return SqliteError(FLastErrorCode, FLastErrorMessage); }

// With autocommit off, a BEGIN is still open; a closed connection has no transaction.
bool SqliteConnection::InTransaction() const { return IsOpen() && sqlite3_get_autocommit(FDb) == 0; }

void SqliteConnection::Register(SqliteQuery *query) { FQueries.push_back(query); }

// std::erase removes every entry equal to the query, and does nothing if the query is absent.
void SqliteConnection::Unregister(SqliteQuery *query) { std::erase(FQueries, query); }

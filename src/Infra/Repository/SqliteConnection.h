#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <vector>

#include <QString>

struct sqlite3;
class SqliteQuery;

enum class SqliteOpenMode : std::uint8_t {
    // Read and write; a missing file is created readable by its owner only.
    ReadWriteCreate,
    // Read only; a missing file is an error.
    ReadOnly,
};

// One SQLite database connection. Queries made on it keep their text and
// parameters while it is closed: Close finalises every prepared statement so
// that the file is really released, and each query prepares itself again on
// its next use after Open.
class SqliteConnection {
public:
    // How long a statement waits, by default, for a file that another
    // connection holds locked before it fails with EBancoDeDadosEmUso.
    static constexpr std::chrono::milliseconds kEsperaPorBloqueio{5000};

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Opens the file (":memory:" for an in-memory database), sets the wait
    // for a locked file and switches foreign keys on. Raises ESqliteError (or
    // EBancoDeDadosEmUso) and stays closed on failure.
    void Open(const QString &path, SqliteOpenMode mode);
    // Finalises every statement and closes the file; raises ESqliteError
    // when SQLite refuses to close. Does nothing when closed.
    void Close();
    bool IsOpen() const { return FDb != nullptr; }

    // The wait for a locked file, at once and at every later Open.
    void SetEsperaPorBloqueio(std::chrono::milliseconds value);

    // Runs one statement without parameters or result rows. A failure,
    // including a text that holds more than one statement, is reported by
    // the result; LastErrorMessage then says why.
    bool ExecuteDirect(const QString &sql);
    const QString &LastErrorMessage() const { return FLastErrorMessage; }
    // The failure of the last ExecuteDirect as an exception (see SqliteError).
    std::exception_ptr LastError() const;

    // True while a transaction opened by BEGIN is still open.
    bool InTransaction() const;

    sqlite3 *Handle() const { return FDb; }

private:
    friend class SqliteQuery;
    void Register(SqliteQuery *query);
    void Unregister(SqliteQuery *query);

    sqlite3 *FDb = nullptr;
    std::chrono::milliseconds FEsperaPorBloqueio = kEsperaPorBloqueio;
    int FLastErrorCode = 0;
    QString FLastErrorMessage;
    std::vector<SqliteQuery *> FQueries;
};

/*
 * Owns one SQLite connection and its transaction journal. Connect opens the file and checks the
 * required tables, the transaction methods pair SQL statements with the journal, and the version
 * methods read and append rows of the table Versao. The journal is opened only after BEGIN
 * succeeds and committed only after COMMIT succeeds, so a failed statement leaves the journal open
 * for RollbackTransaction to undo.
 */
#include "Infra/Repository/TDAOConnection.h"

#include <QDateTime>

#include "Domain/Model/AppExceptions.h"

// Both queries are built on FConnection, which is declared before them and so is already
// constructed. Their SQL is set before any file is opened.
TDAOConnection::TDAOConnection(SqliteOpenMode mode, QStringList requiredTables)
    : FMode(mode), FRequiredTables(std::move(requiredTables)), FVersionQuery(FConnection),
      FVersionInsert(FConnection) {
    FVersionQuery.SetSql(QStringLiteral("SELECT NumVersao FROM Versao ORDER BY NumVersao DESC LIMIT 1;"));
    FVersionInsert.SetSql(
        QStringLiteral("INSERT INTO Versao (NumVersao, DataVersao) VALUES (:NumVersao, :DataVersao);"));
}

TDAOConnection::~TDAOConnection() = default;

void TDAOConnection::Connect() {
    try {
        FConnection.Open(FDatabase, FMode);
        // A failure at either step, opening the file or a missing table, reaches the same handler.
        CheckRequiredTables();
    } catch (const std::exception &e) {
        // A failed check must not leave the file open.
        if (FConnection.IsOpen()) {
            try {
                FConnection.Close();
            } catch (const std::exception &) {
                // The connect failure below is the one to report.
            }
        }
        // BancoDeDadosEmUso judges from the caught exception whether the file is locked. If it is,
        // RecusarEmUso throws and the EDBError below is never reached.
        if (BancoDeDadosEmUso(e))
            RecusarEmUso();
        throw EDBError(QStringLiteral("Erro ao conectar no banco de dados. Mensagem [%1].")
                           .arg(QString::fromUtf8(e.what())),
                       std::current_exception());
    }
}

void TDAOConnection::RecusarEmUso() const {
    throw EAppBusinessException(
        QStringLiteral("O banco de dados [%1] está em uso por outro programa. Feche-o e inicie o Wumo novamente.")
            .arg(FDatabase),
        std::current_exception());
}

void TDAOConnection::CheckRequiredTables() {
    // One query is reused for each table name. A table counts as present only when exactly one row
    // comes back.
    SqliteQuery query(FConnection, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :Nome"));
    for (const QString &table : FRequiredTables) {
        query.Param(QStringLiteral("Nome")).SetString(table);
        query.Open();
        // With an empty requiredTables the loop never runs, so every file passes.
        if (query.RecordCount() != 1)
            throw EDBError(QStringLiteral("Tabela %1 não encontrada.").arg(table));
    }
}

void TDAOConnection::Disconnect() {
    // Closing the file ends the transaction without its changes.
    if (FJournal.IsOpen())
        RollbackTransaction();
    try {
        FConnection.Close();
    } catch (const std::exception &e) {
        throw EDBError(QStringLiteral("Erro ao desconectar do banco de dados. Mensagem [%1].")
                           .arg(QString::fromUtf8(e.what())),
                       std::current_exception());
    }
}

void TDAOConnection::StartTransaction() {
    ExecSql(QStringLiteral("BEGIN TRANSACTION;"), QStringLiteral("Falha ao abrir uma transação"));
    FJournal.Open();
}

void TDAOConnection::CommitTransaction() {
    ExecSql(QStringLiteral("COMMIT;"), QStringLiteral("Falha ao fechar uma transação"));
    FJournal.Commit();
}

void TDAOConnection::RollbackTransaction() {
    std::exception_ptr failure;
    // SQLite ends a transaction by itself after some failures (a full disk,
    // an I/O error); a ROLLBACK then would only hide the original error.
    if (FConnection.InTransaction() && !FConnection.ExecuteDirect(QStringLiteral("ROLLBACK;"))) {
        // current_exception is null unless this runs inside a catch. In that case the connection's
        // last error becomes the inner exception instead.
        const std::exception_ptr original = std::current_exception();
        failure = std::make_exception_ptr(EDBError(
            QStringLiteral("Falha ao desfazer uma transação"),
            original ? original : FConnection.LastError()));
    }
    // The journal is undone even after a failed ROLLBACK, and the first failure is the one
    // rethrown.
    try {
        if (FJournal.IsOpen())
            FJournal.RollBack();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

int TDAOConnection::GetModelVersion() {
    FVersionQuery.Open();
    // An empty Versao table reads as version 0.
    const int versao = FVersionQuery.Eof() ? 0 : static_cast<int>(FVersionQuery.Field(0).AsInteger());
    FVersionQuery.Close();
    return versao;
}

void TDAOConnection::SetModelVersion(int versao) {
    QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds, so the stored time has whole seconds.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    FVersionInsert.Param(QStringLiteral("NumVersao")).SetInteger(versao);
    FVersionInsert.Param(QStringLiteral("DataVersao")).SetDateTime(now);
    int rows = 0;
    try {
        rows = FVersionInsert.ExecSql();
    } catch (const std::exception &e) {
        throw EDBError(QStringLiteral("Falha ao inserir na tabela Versao. [%1]").arg(QString::fromUtf8(e.what())),
                       std::current_exception());
    }
    // The insert must report exactly one row; any other count is an error as well.
    if (rows != 1)
        throw EDBError(QStringLiteral("Falha ao inserir na tabela Versao."));
}

void TDAOConnection::ExecSql(const QString &sql, const QString &errorMessage) {
    // The layer reports the failure by result; SQLite's own text travels as
    // the inner exception so that the log shows the cause.
    if (!FConnection.ExecuteDirect(sql))
        throw EDBError(errorMessage, FConnection.LastError());
}

void TDAOConnection::Journal(TMyObject &entity) { FJournal.Record(entity); }

void TDAOConnection::AfterCommit(TTransactionAction action) { FJournal.AddCommitAction(std::move(action)); }

void TDAOConnection::AfterRollback(TTransactionAction action) { FJournal.AddRollbackAction(std::move(action)); }

// The table name goes in as a bound value, so no name is spliced into the text. A table that does
// not exist yields no rows, and so false.
bool TDAOConnection::ColumnExists(const QString &tableName, const QString &columnName) {
    SqliteQuery query(FConnection,
                      QStringLiteral("SELECT 1 FROM pragma_table_info(:TableName) WHERE name = :ColumnName"));
    query.Param(QStringLiteral("TableName")).SetString(tableName);
    query.Param(QStringLiteral("ColumnName")).SetString(columnName);
    query.Open();
    return query.RecordCount() == 1;
}

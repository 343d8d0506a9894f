#pragma once

#include <QStringList>

#include "App/Repository/IConnection.h"
#include "Infra/Repository/SqliteConnection.h"
#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/TTransactionJournal.h"

// The connection to one SQLite file, shared by every data-access object made
// on it. Foreign keys are enforced on every connect. A statement that finds
// the file locked by another program waits for it (5 s unless the SQLite
// connection is given another wait) and then fails with EBancoDeDadosEmUso;
// a connect that fails so is refused as a file in use. Transactions are plain
// BEGIN / COMMIT / ROLLBACK statements and do not nest; each keeps the
// journal that IConnection describes.
class TDAOConnection : public IConnection {
public:
    // A read-only connection never creates its file, and checks at connect
    // that each of requiredTables exists.
    explicit TDAOConnection(SqliteOpenMode mode = SqliteOpenMode::ReadWriteCreate, QStringList requiredTables = {});
    ~TDAOConnection() override;
    TDAOConnection(const TDAOConnection &) = delete;
    TDAOConnection &operator=(const TDAOConnection &) = delete;

    QString Database() const override { return FDatabase; }
    void SetDatabase(const QString &value) override { FDatabase = value; }
    // A file that another program keeps locked raises EAppBusinessException
    // naming it as in use; any other failure EDBError.
    void Connect() override;
    // Finalises every statement and closes the file; an open transaction is
    // rolled back first.
    void Disconnect() override;
    void StartTransaction() override;
    void CommitTransaction() override;
    // Sends ROLLBACK only while SQLite still has the transaction open, and
    // undoes the journal in every case. When called while an exception is
    // being handled, a failing ROLLBACK keeps that exception as its inner one.
    void RollbackTransaction() override;
    int GetModelVersion() override;
    void SetModelVersion(int versao) override;
    void ExecSql(const QString &sql, const QString &errorMessage) override;
    bool ColumnExists(const QString &tableName, const QString &columnName) override;
    void Journal(TMyObject &entity) override;
    void AfterCommit(TTransactionAction action) override;
    void AfterRollback(TTransactionAction action) override;

    // The SQLite connection that data-access objects make their queries on.
    SqliteConnection &Connection() { return FConnection; }

protected:
    // Raises EAppBusinessException naming the file as in use by another
    // program, with the exception being handled inside.
    [[noreturn]] void RecusarEmUso() const;

private:
    void CheckRequiredTables();

    SqliteOpenMode FMode;
    QStringList FRequiredTables;
    QString FDatabase = QStringLiteral("Palo.dat");
    SqliteConnection FConnection;
    SqliteQuery FVersionQuery;
    SqliteQuery FVersionInsert;
    TTransactionJournal FJournal;
};

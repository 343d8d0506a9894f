#pragma once

#include <QStringList>

#include "Infra/Repository/IConnection.h"
#include "Infra/Repository/SqliteConnection.h"
#include "Infra/Repository/SqliteQuery.h"

// The connection to one SQLite file, shared by every data-access object made
// on it. Foreign keys are enforced on every connect. Transactions are plain
// BEGIN / COMMIT / ROLLBACK statements and do not nest.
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
    void Connect() override;
    // Finalises every statement and closes the file.
    void Disconnect() override;
    void StartTransaction() override;
    void CommitTransaction() override;
    // Rolls back only while a transaction is open. When called while an
    // exception is being handled, a failing rollback keeps that exception
    // as its inner one.
    void RollbackTransaction() override;
    int GetModelVersion() override;
    void SetModelVersion(int versao) override;
    void ExecSql(const QString &sql, const QString &errorMessage) override;
    bool ColumnExists(const QString &tableName, const QString &columnName) override;

    // The SQLite connection that data-access objects make their queries on.
    SqliteConnection &Connection() { return FConnection; }

private:
    void CheckRequiredTables();

    SqliteOpenMode FMode;
    QStringList FRequiredTables;
    QString FDatabase = QStringLiteral("Palo.dat");
    SqliteConnection FConnection;
    SqliteQuery FVersionQuery;
    SqliteQuery FVersionInsert;
};

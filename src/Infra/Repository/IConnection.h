#pragma once

#include <QString>

// One database file: its path, opening and closing, transactions, single
// migration statements and the schema version kept in the table Versao.
class IConnection {
public:
    virtual ~IConnection() = default;

    virtual QString Database() const = 0;
    virtual void SetDatabase(const QString &value) = 0;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void StartTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
    // The highest recorded schema version, 0 when none.
    virtual int GetModelVersion() = 0;
    virtual void SetModelVersion(int versao) = 0;
    // Runs one statement; a failure raises EDBError with errorMessage.
    virtual void ExecSql(const QString &sql, const QString &errorMessage) = 0;
    virtual bool ColumnExists(const QString &tableName, const QString &columnName) = 0;
};

#pragma once

#include <functional>

#include <QString>

class TMyObject;

// One database file: its path, opening and closing, transactions, single
// migration statements and the schema version kept in the table Versao.
//
// Transaction journal. Between StartTransaction and the end of the
// transaction the connection keeps what the transaction changed in memory:
// - Journal(entity) keeps the entity's ID and IsDirty as they were the first
//   time it is journaled in the transaction. The table data-access objects
//   journal every entity before they insert or update it; a caller that
//   changes an ID itself (a new stroke taking over the key of a removed one)
//   journals the entity before the change.
// - AfterCommit(action) runs the action once COMMIT has succeeded, in the
//   order the actions were added (free deleted-list items, remove an image
//   file moved aside). A commit that fails runs nothing: the transaction is
//   still open and the caller rolls it back.
// - AfterRollback(action) runs the action on RollbackTransaction, from the
//   last added to the first (move a file back, remove a file written during
//   the transaction).
// RollbackTransaction gives every journaled entity back its ID and then its
//   IsDirty, and runs the rollback actions, also when SQLite already ended the
//   transaction by itself; Disconnect during a transaction does the same.
// A deleted-list item stays in its deleted list until the transaction has
//   committed: callers empty deleted lists only from a commit action, so a
//   rollback finds every list as it was and a retried save deletes the same
//   rows again. Every journaled entity, and everything an action refers to,
//   must live until the transaction ends.
// A failing action does not stop the others; the first failure is raised
// once all have run. Adding an action outside a transaction raises
// EAssertionFailed; journaling outside one does nothing.
class IConnection {
public:
    using TTransactionAction = std::function<void()>;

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

    virtual void Journal(TMyObject &entity) = 0;
    virtual void AfterCommit(TTransactionAction action) = 0;
    virtual void AfterRollback(TTransactionAction action) = 0;
};

#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

class TMyObject;

// What an open transaction changed in memory, so that a rollback leaves the
// entities as they were before it and a retried save writes exactly what the
// failed one tried to write. It keeps the ID and IsDirty each recorded entity
// had when first recorded, and the actions to run once the transaction
// commits or rolls back. See IConnection for the contract.
class TTransactionJournal {
public:
    using TAction = std::function<void()>;

    bool IsOpen() const { return FOpen; }

    // Starts an empty journal; anything left from an unfinished one is dropped.
    void Open();
    // Keeps the entity's ID and IsDirty unless it was recorded already;
    // does nothing while the journal is closed.
    void Record(TMyObject &entity);
    // Raise EAssertionFailed while the journal is closed.
    void AddCommitAction(TAction action);
    void AddRollbackAction(TAction action);

    // Closes the journal and runs the commit actions in the order they were
    // added. A failing action does not stop the others; the first failure is
    // raised again once all have run.
    void Commit();
    // Closes the journal, gives every recorded entity back its ID and then
    // its IsDirty, and runs the rollback actions from the last added to the
    // first. A failing action does not stop the others; the first failure is
    // raised again once all have run.
    void RollBack();

private:
    struct TEntry {
        TMyObject *Entity;
        int ID;
        bool IsDirty;
    };

    void Clear();
    static void RunAll(const std::vector<TAction> &actions, bool reverse);

    bool FOpen = false;
    std::vector<TEntry> FEntries;
    std::unordered_set<const TMyObject *> FRecorded;
    std::vector<TAction> FCommitActions;
    std::vector<TAction> FRollbackActions;
};

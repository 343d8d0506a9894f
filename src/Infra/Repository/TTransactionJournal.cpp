/*
 * Keeps, while a transaction is open, the ID and IsDirty each entity had when first recorded, plus
 * the actions queued for commit and for rollback. Open clears the journal and opens it, and Record
 * and the Add methods fill it. Commit and RollBack first move what they need out of the fields,
 * then clear and close the journal, and only then act. Because of that order, an action that opens
 * a new transaction or records into it cannot touch the list being run.
 */
#include "Infra/Repository/TTransactionJournal.h"

#include <exception>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TMyObject.h"

namespace {

const QString kNoTransaction = QStringLiteral("Nenhuma transação aberta para a ação.");

} // namespace

void TTransactionJournal::Open() {
    Clear();
    FOpen = true;
}

void TTransactionJournal::Record(TMyObject &entity) {
    // The set lets only the first Record of an entity count, so a rollback restores the state from
    // before the transaction, not one from partway through.
    if (!FOpen || !FRecorded.insert(&entity).second)
        return;
    FEntries.push_back({&entity, entity.ID(), entity.IsDirty()});
}

void TTransactionJournal::AddCommitAction(TAction action) {
    WUMO_ASSERT(FOpen, kNoTransaction);
    FCommitActions.push_back(std::move(action));
}

void TTransactionJournal::AddRollbackAction(TAction action) {
    WUMO_ASSERT(FOpen, kNoTransaction);
    FRollbackActions.push_back(std::move(action));
}

void TTransactionJournal::Commit() {
    const std::vector<TAction> actions = std::move(FCommitActions);
    Clear();
    RunAll(actions, false);
}

void TTransactionJournal::RollBack() {
    const std::vector<TEntry> entries = std::move(FEntries);
    const std::vector<TAction> actions = std::move(FRollbackActions);
    Clear();
    for (const TEntry &entry : entries) {
        entry.Entity->SetID(entry.ID);
        entry.Entity->SetIsDirty(entry.IsDirty);
    }
    RunAll(actions, true);
}

void TTransactionJournal::Clear() {
    FOpen = false;
    FEntries.clear();
    FRecorded.clear();
    FCommitActions.clear();
    FRollbackActions.clear();
}

void TTransactionJournal::RunAll(const std::vector<TAction> &actions, bool reverse) {
    std::exception_ptr failure;
    const std::size_t count = actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        try {
            actions[reverse ? count - 1 - i : i]();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

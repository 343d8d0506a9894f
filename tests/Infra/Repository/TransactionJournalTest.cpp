/*
 * Tests the transaction journal of TDAOConnection. Entities journaled inside a transaction get
 * back, on rollback, the state they had when first journaled. Actions registered with AfterCommit
 * or AfterRollback run only at the matching end of the transaction, each in a set order. The
 * fixture opens a database whose deferred foreign key lets an orphan row in at once but makes
 * COMMIT fail, so a test can cause a failed commit whenever it needs one.
 */
#include <stdexcept>

#include <QStringList>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TGrupo.h"
#include "ExceptionMessage.h"
#include "Infra/Repository/TDAOConnection.h"

namespace {

// An in-memory database with a foreign key checked only at COMMIT.
class Journal : public testing::Test {
protected:
    // Because of DEFERRABLE INITIALLY DEFERRED, an INSERT into Filho naming a missing Pai succeeds
    // and only the COMMIT that follows fails, as the failed-commit test relies on.
    Journal() {
        FConnection.SetDatabase(QStringLiteral(":memory:"));
        FConnection.Connect();
        FConnection.ExecSql(QStringLiteral("CREATE TABLE Pai (ID INTEGER PRIMARY KEY);"), QStringLiteral("x"));
        FConnection.ExecSql(QStringLiteral("CREATE TABLE Filho (Pai_ID INTEGER REFERENCES Pai (ID) "
                                           "DEFERRABLE INITIALLY DEFERRED);"),
                            QStringLiteral("x"));
    }

    // Adds an action of each kind that logs its name.
    void AddActions(const QString &name) {
        // The lambdas capture this and a copy of name, since they run later, at the end of the
        // transaction, and FLog records the order they ran in.
        FConnection.AfterCommit([this, name] { FLog << QStringLiteral("commit ") + name; });
        FConnection.AfterRollback([this, name] { FLog << QStringLiteral("rollback ") + name; });
    }

    TDAOConnection FConnection;
    QStringList FLog;
};

// ID and IsDirty of a group as "ID/dirty".
QString State(const TGrupo &grupo) { return QStringLiteral("%1/%2").arg(grupo.ID()).arg(grupo.IsDirty()); }

// The journal keeps the first snapshot of each entity per transaction: novo is kept as -1/0 at its
// first Journal, so its second Journal, at 10/0, is ignored. A commit discards the journal, so the
// empty transaction that follows rolls nothing back, and gravado keeps 7/1, the 1 coming from
// SetID(7).
TEST_F(Journal, RollbackGivesEveryEntityTheStateItHadWhenFirstJournaled) {
    TGrupo novo;
    TGrupo gravado;
    gravado.SetID(5);
    gravado.SetIsDirty(false);
    FConnection.Journal(novo); // outside a transaction: nothing is kept

    FConnection.StartTransaction();
    FConnection.Journal(novo);
    novo.SetID(10);
    novo.SetIsDirty(false);
    FConnection.Journal(novo);
    FConnection.Journal(gravado);
    gravado.SetID(6);
    FConnection.RollbackTransaction();

    EXPECT_EQ(QStringLiteral("-1/0"), State(novo));
    EXPECT_EQ(QStringLiteral("5/0"), State(gravado));

    FConnection.StartTransaction();
    FConnection.Journal(gravado);
    gravado.SetID(7);
    FConnection.CommitTransaction();
    FConnection.StartTransaction();
    FConnection.RollbackTransaction();
    EXPECT_EQ(QStringLiteral("7/1"), State(gravado));
}

// Commit runs a then b, rollback runs d then c, and the last empty commit adds nothing, so no
// action outlives the transaction it was added to.
TEST_F(Journal, CommitRunsTheCommitActionsInOrderAndRollbackTheRollbackActionsInReverse) {
    FConnection.StartTransaction();
    AddActions(QStringLiteral("a"));
    AddActions(QStringLiteral("b"));
    FConnection.CommitTransaction();
    FConnection.StartTransaction();
    AddActions(QStringLiteral("c"));
    AddActions(QStringLiteral("d"));
    FConnection.RollbackTransaction();
    FConnection.StartTransaction();
    FConnection.CommitTransaction();

    EXPECT_EQ(QStringLiteral("commit a, commit b, rollback d, rollback c"), FLog.join(QStringLiteral(", ")));
}

// Each pass registers a, two throwing actions and b. Every action still runs, and only the first
// error met is rethrown at the end: on commit the order is a, primeira, segunda, b; on rollback it
// is b, segunda, primeira, a.
TEST_F(Journal, AFailingActionDoesNotStopTheOthersAndItsErrorIsRaisedAfterThem) {
    for (const bool commit : {true, false}) {
        FLog.clear();
        FConnection.StartTransaction();
        AddActions(QStringLiteral("a"));
        FConnection.AfterCommit([] { throw std::runtime_error("primeira"); });
        FConnection.AfterRollback([] { throw std::runtime_error("primeira"); });
        FConnection.AfterCommit([] { throw std::runtime_error("segunda"); });
        FConnection.AfterRollback([] { throw std::runtime_error("segunda"); });
        AddActions(QStringLiteral("b"));
        try {
            commit ? FConnection.CommitTransaction() : FConnection.RollbackTransaction();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &e) {
            // Rollback actions run from the last added, so "segunda" fails first there.
            EXPECT_STREQ(commit ? "primeira" : "segunda", e.what());
        }
        EXPECT_EQ(commit ? QStringLiteral("commit a, commit b") : QStringLiteral("rollback b, rollback a"),
                  FLog.join(QStringLiteral(", ")));
    }
}

// The orphan Filho row makes COMMIT fail with EDBError. Neither the commit actions nor the
// clearing of the journal happen, so the RollbackTransaction that follows runs rollback a and
// gives grupo back its ID of -1.
TEST_F(Journal, AFailedCommitKeepsTheJournalForTheRollbackThatFollows) {
    TGrupo grupo;
    FConnection.StartTransaction();
    AddActions(QStringLiteral("a"));
    FConnection.Journal(grupo);
    grupo.SetID(3);
    FConnection.ExecSql(QStringLiteral("INSERT INTO Filho VALUES (9);"), QStringLiteral("x"));

    EXPECT_EQ(QStringLiteral("Falha ao fechar uma transação"),
              ExceptionMessage<EDBError>([&] { FConnection.CommitTransaction(); }));
    FConnection.RollbackTransaction();

    EXPECT_EQ(QStringLiteral("rollback a"), FLog.join(QStringLiteral(", ")));
    EXPECT_EQ(-1, grupo.ID());
}

// The memory state is restored in two cases: Disconnect with a transaction still open, and
// RollbackTransaction after the SQL transaction has already ended. In both, the rollback actions
// run and the journaled entity returns to ID -1.
TEST_F(Journal, MemoryGoesBackAlsoWhenSQLiteEndedTheTransactionOrTheConnectionCloses) {
    for (const bool disconnect : {false, true}) {
        FLog.clear();
        TGrupo grupo;
        FConnection.StartTransaction();
        AddActions(QStringLiteral("a"));
        FConnection.Journal(grupo);
        grupo.SetID(3);
        if (disconnect) {
            FConnection.Disconnect();
        } else {
            // As SQLite does by itself after an I/O error or a full disk.
            FConnection.ExecSql(QStringLiteral("ROLLBACK;"), QStringLiteral("x"));
            FConnection.RollbackTransaction();
        }
        EXPECT_EQ(QStringLiteral("rollback a"), FLog.join(QStringLiteral(", "))) << disconnect;
        EXPECT_EQ(-1, grupo.ID()) << disconnect;
    }
}

// Registering an action needs an open transaction: AfterCommit and AfterRollback throw
// EAssertionFailed both before the first transaction and after a commit has closed one.
TEST_F(Journal, ActionsNeedAnOpenTransaction) {
    EXPECT_THROW(FConnection.AfterCommit([] {}), EAssertionFailed);
    EXPECT_THROW(FConnection.AfterRollback([] {}), EAssertionFailed);
    FConnection.StartTransaction();
    FConnection.CommitTransaction();
    EXPECT_THROW(FConnection.AfterCommit([] {}), EAssertionFailed);
}

} // namespace

/*
 * Tests the table DAOs behind the facade on the main database that the MainDatabase fixture
 * provides. Each test checks one behaviour. Persistence events fire with a given ID, and a failed
 * statement leaves memory and the file as they were. A parent of 0 is stored as NULL, and a failed
 * tree save is rolled back. A clean save and a sheet load issue a known number of statements, and
 * the facade keeps working after a reconnect. RecordEvents logs the entity's events,
 * StatementTrace counts statements, and Sql reads the file directly.
 */
#include <functional>
#include <stdexcept>

#include <QStringList>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TGrupo.h"
#include "Domain/Model/TPalo.h"
#include "ExceptionMessage.h"
#include "Infra/Repository/ESqliteError.h"
#include "MainDatabase.h"
#include "StatementTrace.h"

namespace {

// Logs each persistence event of an entity with the entity's ID at that moment.
void RecordEvents(TMyObject &entity, QStringList &log) {
    // Each handler reads ID() when it fires, so the log shows the key at that moment. An insert
    // logs -1 because the new key is not yet set on the entity.
    const auto record = [&log](const char *event) {
        return [&log, event](TAbstractObject *sender) {
            log << QStringLiteral("%1 %2").arg(QLatin1String(event)).arg(static_cast<TMyObject *>(sender)->ID());
        };
    };
    entity.SetOnInsert(record("insert"));
    entity.SetOnUpdate(record("update"));
    entity.SetOnDelete(record("delete"));
}

class TableDAO : public MainDatabase {};

// StateAfter is "ID/IsDirty". In that text and in Events, '=' is replaced by the ID the group had
// before the operation, and 'new' by the largest ID in Grupo. For example, "update of a vanished
// row" deletes the row first. Save then fails with the DAO's message, fires nothing and leaves
// "=/1": the same ID, still dirty. Deleting a group that was never stored does nothing, fires no
// event and raises no error.
TEST_F(TableDAO, EventsFireAfterTheStatementAndFailuresLeaveTheEntityAsItWas) {
    struct Case {
        const char *Name;
        // Runs the operation on a group named after the case and stored or not.
        std::function<void(ITableDAO<TGrupo> &, TGrupo &)> Act;
        bool Stored;
        // Changes the database behind the group's back first.
        const char *Before;
        const char *Events;
        const char *Error;
        const char *StateAfter;
    };
    const std::vector<Case> cases = {
        {"insert", [](ITableDAO<TGrupo> &dao, TGrupo &g) { dao.Save(g); }, false, "", "insert -1", "", "new/0"},
        {"update", [](ITableDAO<TGrupo> &dao, TGrupo &g) { dao.Save(g); }, true, "", "update =", "", "=/0"},
        {"update of a vanished row", [](ITableDAO<TGrupo> &dao, TGrupo &g) { dao.Save(g); }, true,
         "DELETE FROM Grupo WHERE NomeGrupo = 'update of a vanished row';", "", "Falha ao atualizar na tabela Grupo.",
         "=/1"},
        {"insert under a parent that is no group",
         [](ITableDAO<TGrupo> &dao, TGrupo &g) {
             // -1 names no existing group, so the foreign key refuses the insert and the group
             // keeps ID -1.
             g.SetGrupoPai(-1);
             dao.Insert(g);
         },
         false, "", "", "Falha ao inserir na tabela Grupo. [FOREIGN KEY constraint failed]", "-1/1"},
        {"delete", [](ITableDAO<TGrupo> &dao, TGrupo &g) { dao.Delete(g); }, true, "", "delete =", "", "=/1"},
        {"delete of a new group", [](ITableDAO<TGrupo> &dao, TGrupo &g) { dao.Delete(g); }, false, "", "", "", "-1/1"},
        {"delete of a vanished row", [](ITableDAO<TGrupo> &dao, TGrupo &g) { dao.Delete(g); }, true,
         "DELETE FROM Grupo WHERE NomeGrupo = 'delete of a vanished row';", "", "Falha ao excluir na tabela Grupo.",
         "=/1"},
    };
    const auto dao = FFacade->GetGrupo();
    for (const Case &c : cases) {
        TGrupo grupo;
        grupo.SetNomeGrupo(QString::fromUtf8(c.Name));
        grupo.SetGrupoPai(1);
        if (c.Stored)
            dao->Insert(grupo);
        const int storedID = grupo.ID();
        // The name is changed and then set back, so it ends as it was but has passed through two
        // setter calls.
        grupo.SetNomeGrupo(grupo.NomeGrupo() + QStringLiteral("."));
        grupo.SetNomeGrupo(QString::fromUtf8(c.Name));
        Sql(QString::fromUtf8(c.Before));
        QStringList events;
        // The handlers are hooked after the setup insert, so only the case's own operation is
        // logged.
        RecordEvents(grupo, events);

        // Returns the EDBError's message, which is compared with "<no exception>" when the case
        // expects no error.
        const QString error = ExceptionMessage<EDBError>([&] { c.Act(*dao, grupo); });

        EXPECT_EQ(*c.Error == '\0' ? QStringLiteral("<no exception>") : QString::fromUtf8(c.Error), error) << c.Name;
        QString expectedEvents = QString::fromUtf8(c.Events);
        expectedEvents.replace(QLatin1Char('='), QString::number(storedID));
        EXPECT_EQ(expectedEvents, events.join(QStringLiteral(", "))) << c.Name;
        QString expectedState = QString::fromUtf8(c.StateAfter);
        expectedState.replace(QLatin1Char('='), QString::number(storedID));
        // In the insert case, the largest ID is the key the new group received.
        expectedState.replace(QStringLiteral("new"), Sql(QStringLiteral("SELECT max(ID) FROM Grupo;")));
        EXPECT_EQ(expectedState, QStringLiteral("%1/%2").arg(grupo.ID()).arg(grupo.IsDirty())) << c.Name;
    }
}

// Group 1 is read from the fixture's database, and deleting it is refused by a foreign key. The
// raw ESqliteError reaches the caller with SQLite's message, and no delete event fires.
TEST_F(TableDAO, ADeleteRefusedByAForeignKeyIsTheDatabasesOwnErrorAndFiresNothing) {
    TGrupo raiz;
    ASSERT_TRUE(FFacade->GetGrupo()->FindByPK(1, raiz));
    QStringList events;
    RecordEvents(raiz, events);

    EXPECT_EQ(QStringLiteral("FOREIGN KEY constraint failed"),
              ExceptionMessage<ESqliteError>([&] { FFacade->GetGrupo()->Delete(raiz); }));
    EXPECT_EQ(QStringList(), events);
}

TEST_F(TableDAO, AGroupParentOfZeroIsStoredAsNull) {
    TGrupo grupo;
    grupo.SetNomeGrupo(QStringLiteral("Topo"));
    // A parent of 0 is written as NULL and reads back as 0.
    grupo.SetGrupoPai(0);
    FFacade->GetGrupo()->Save(grupo);

    EXPECT_EQ(QStringLiteral("NULL"),
              Sql(QStringLiteral("SELECT quote(GrupoPai) FROM Grupo WHERE ID = %1;").arg(grupo.ID())));
    TGrupo lido;
    ASSERT_TRUE(FFacade->GetGrupo()->FindByPK(grupo.ID(), lido));
    EXPECT_EQ(0, lido.GrupoPai());
}

// The candidate's insert handler saves a group on the same connection in the middle of the tree
// save. At that point the handler logs the candidate's ID as -1. Afterwards the candidate has its
// key, and its Avaliacao row points at it.
TEST_F(TableDAO, AnOnInsertHandlerMayUseTheConnectionAndSeesTheEntityWithoutItsKey) {
    const std::unique_ptr<TCandidato> candidato = NewCandidato(QStringLiteral("Ana"));
    TGrupo grupo;
    grupo.SetNomeGrupo(QStringLiteral("Durante"));
    grupo.SetGrupoPai(1);
    QStringList log;
    candidato->SetOnInsert([&](TAbstractObject *) {
        log << QString::number(candidato->ID());
        FFacade->GetGrupo()->Save(grupo);
    });

    SaveTree(*FFacade, *candidato);

    EXPECT_EQ(QStringList{QStringLiteral("-1")}, log);
    EXPECT_EQ(Sql(QStringLiteral("SELECT ID FROM Candidato WHERE Nome = 'Ana';")), QString::number(candidato->ID()));
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT Candidato_ID FROM Avaliacao WHERE ID = %1;").arg(candidato->Avaliacao()->ID())),
        QString::number(candidato->ID()));
}

// The insert handler of the second sheet throws in the middle of the save. The candidate keeps its
// ID but stays dirty with its unsaved name, and the Avaliacao keeps its ID and stays clean. Every
// sheet, TConjuntoDePalos and TPalo is back at ID -1.
TEST_F(TableDAO, AFailedSaveRolledBackLeavesMemoryAsBeforeSoThatTheRetryWritesTheSame) {
    const std::unique_ptr<TCandidato> candidato = NewCandidato(QStringLiteral("Ana"));
    SaveTree(*FFacade, *candidato);
    const int candidatoID = candidato->ID();
    const int avaliacaoID = candidato->Avaliacao()->ID();
    candidato->SetNome(QStringLiteral("Ana Lima"));
    AddSheets(*candidato->Avaliacao(), 2, 1, 2);
    TFolhaDeTeste &segunda = candidato->Avaliacao()->FolhasDeTeste()[1];
    segunda.SetOnInsert([](TAbstractObject *) { throw EFolhaDeTesteFileError(QStringLiteral("disco cheio")); });

    EXPECT_EQ(QStringLiteral("disco cheio"),
              ExceptionMessage<EFolhaDeTesteFileError>([&] { SaveTree(*FFacade, *candidato); }));

    EXPECT_EQ(QStringLiteral("%1/1 %2/0").arg(candidatoID).arg(avaliacaoID),
              QStringLiteral("%1/%2 %3/%4")
                  .arg(candidato->ID())
                  .arg(candidato->IsDirty())
                  .arg(candidato->Avaliacao()->ID())
                  .arg(candidato->Avaliacao()->IsDirty()));
    for (TFolhaDeTeste &folha : candidato->Avaliacao()->FolhasDeTeste()) {
        EXPECT_EQ(-1, folha.ID());
        EXPECT_TRUE(folha.IsDirty());
        for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
            EXPECT_EQ(-1, conjunto.ID());
            for (TPalo &palo : conjunto.Palos())
                EXPECT_EQ(-1, palo.ID());
        }
    }
    const QString stored = QStringLiteral("SELECT Nome, (SELECT count(*) FROM FolhaDeTeste WHERE Avaliacao_ID = %2), "
                                          "(SELECT count(*) FROM Palo) FROM Candidato WHERE ID = %1;")
                               .arg(candidatoID)
                               .arg(avaliacaoID);
    // The file still holds the old name, 0 sheets and 0 TPalo rows.
    EXPECT_EQ(QStringLiteral("Ana|0|0"), Sql(stored));

    segunda.SetOnInsert(nullptr);
    // With the handler removed, the retry writes everything: the new name, 2 sheets, and 2 × 1 × 2
    // = 4 TPalo rows.
    SaveTree(*FFacade, *candidato);
    EXPECT_EQ(QStringLiteral("Ana Lima|2|4"), Sql(stored));
}

// After the first save nothing is dirty, so saving again issues no INSERT, UPDATE or DELETE.
// Loading one sheet with 3 sets takes 1 query for the sets, then one query for the TPalo list and
// one for the Hifen of each set: 1 + 2 × 3 = 7.
TEST_F(TableDAO, ACleanTreeIsSavedAgainWithoutWritingAndLoadingASheetCostsOnePlusTwoQueriesPerSet) {
    const std::unique_ptr<TCandidato> candidato = NewCandidato(QStringLiteral("Ana"));
    AddSheets(*candidato->Avaliacao(), 2, 3, 4);
    SaveTree(*FFacade, *candidato);

    {
        // The trace is scoped so it is removed before the load. If the check fails, its message
        // lists the statements that ran.
        StatementTrace trace(FConnection->Connection());
        SaveTree(*FFacade, *candidato);
        EXPECT_EQ(0, trace.Writes()) << trace.Statements().join(QLatin1Char('\n')).toStdString();
    }
    const std::unique_ptr<TCandidato> lido = LoadTree(*FFacade, candidato->ID());
    TFolhaDeTeste &folha = lido->Avaliacao()->FolhasDeTeste()[0];
    StatementTrace trace(FConnection->Connection());
    FFacade->FindConjuntoDePalosByFolhaDeTesteID(folha);
    for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
        FFacade->FindPalosByConjuntoDePalosID(conjunto);
        FFacade->FindHifenByConjuntoDePalosID(conjunto);
    }
    EXPECT_EQ(1 + 2 * 3, trace.Statements().size());
    EXPECT_EQ(3, folha.ConjuntoDePalosLista().Count());
}

TEST_F(TableDAO, TheFacadeWorksAgainAfterTheConnectionIsClosedAndOpened) {
    const std::unique_ptr<TCandidato> candidato = NewCandidato(QStringLiteral("Ana"));
    AddSheets(*candidato->Avaliacao(), 1, 2, 3);
    SaveTree(*FFacade, *candidato);
    TCandidatos candidatos;
    FFacade->FindCandidatosByNome(candidatos, QStringLiteral("An"), TCandidatosOrderBy::cobOrderByNome,
                                  TCandidatosAvaliacaoFilter::cfTodos);

    // After the reconnect, saving, loading the tree and the name search all run on the reopened
    // connection.
    FFacade->GetConnection()->Disconnect();
    FFacade->GetConnection()->Connect();

    candidato->SetIdade(41);
    SaveTree(*FFacade, *candidato);
    const std::unique_ptr<TCandidato> lido = LoadTree(*FFacade, candidato->ID());
    EXPECT_EQ(41, lido->Idade());
    // AddSheets(…, 1, 2, 3) gave the only sheet 2 sets of 3 TPalo each, so set [1] holds 3.
    EXPECT_EQ(3, lido->Avaliacao()->FolhasDeTeste()[0].ConjuntoDePalosLista()[1].Palos().Count());
    FFacade->FindCandidatosByNome(candidatos, QStringLiteral("An"), TCandidatosOrderBy::cobOrderByNome,
                                  TCandidatosAvaliacaoFilter::cfTodos);
    // The same list is filled a second time and holds 1 entry, so the second search did not add to
    // the first result.
    EXPECT_EQ(1, candidatos.Count());
}

} // namespace

/*
 * Exercises the main database facade's query methods on four candidates in two groups, chosen so
 * that each search and order gives a distinct list. Results are compared through Nomes, the names
 * joined in list order, or through short strings built from the found objects. Cases inside one
 * test share the database and sometimes one list, so each case must undo its raw changes or run
 * last. Each finder's clear or append behavior decides what the shared list holds next. Sql writes
 * rows directly to create states the facade would not write, such as a duplicate evaluation, an
 * unknown column value or a third hyphen.
 */
#include <functional>
#include <map>

#include <QStringList>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TGrupos.h"
#include "ExceptionMessage.h"
#include "MainDatabase.h"

namespace {

// These are short names for the order and evaluation-status arguments every candidate finder
// takes.
constexpr auto kPorNome = TCandidatosOrderBy::cobOrderByNome;
constexpr auto kPorData = TCandidatosOrderBy::cobOrderByDataAvaliacao;
constexpr auto kTodos = TCandidatosAvaliacaoFilter::cfTodos;
constexpr auto kIncompletas = TCandidatosAvaliacaoFilter::cfIncompleta;
constexpr auto kCompletas = TCandidatosAvaliacaoFilter::cfCompleta;

// The names of the candidates in list order.
QString Nomes(const TCandidatos &candidatos) {
    QStringList nomes;
    for (const TCandidato &candidato : candidatos)
        nomes << candidato.Nome();
    return nomes.join(QStringLiteral(", "));
}

// Candidates with distinct names, groups, statuses, sheet numbers, CPFs and
// application times; no demonstration rows.
class Queries : public MainDatabase {
protected:
    // By date the order is Carla (4 March), Bruna (5 March, 00:00), Mariana (5 March, 23:59:59)
    // and ana Maria (6 March, 00:00). Mariana and Bruna share sheet 111. The lower-case "ana
    // Maria" and "c" test case-insensitive ordering.
    Queries() {
        RemoveDemonstrationRows();
        FGrupoB = StoreGrupo(QStringLiteral("B"), 1);
        FGrupoC = StoreGrupo(QStringLiteral("c"), 1);
        Store(QStringLiteral("Mariana"), FGrupoB, saCompleta, 111, QStringLiteral("12345678909"),
              QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
        Store(QStringLiteral("ana Maria"), FGrupoC, saIncompleta, 222, QStringLiteral("98765432100"),
              QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
        Store(QStringLiteral("Bruna"), FGrupoB, saIncompleta, 111, QStringLiteral("11144477735"),
              QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        Store(QStringLiteral("Carla"), FGrupoC, saCompleta, 333, QStringLiteral("52998224725"),
              QDateTime(QDate(2024, 3, 4), QTime(12, 0)));
    }

    // Save gives the group its ID, which is returned so tests can search by it.
    int StoreGrupo(const QString &nome, int pai) {
        TGrupo grupo;
        grupo.SetNomeGrupo(nome);
        grupo.SetGrupoPai(pai);
        FFacade->GetGrupo()->Save(grupo);
        return grupo.ID();
    }

    // Group and status are set on the evaluation NewCandidato built, before SaveTree stores the
    // tree. The returned ID is the candidate's.
    int Store(const QString &nome, int grupo, TStatusAvaliacao status, int numeroFolha, const QString &cpf,
              const QDateTime &aplicacao) {
        const std::unique_ptr<TCandidato> candidato = NewCandidato(nome, cpf, numeroFolha, aplicacao);
        candidato->Avaliacao()->SetGrupo_ID(grupo);
        candidato->Avaliacao()->SetStatus(status);
        SaveTree(*FFacade, *candidato);
        return candidato->ID();
    }

    int FGrupoB = 0;
    int FGrupoC = 0;
};

TEST_F(Queries, FindRules) {
    struct Case {
        const char *Name;
        std::function<QString()> Observe;
        const char *Expected;
    };
    // The cases run in order on one database. The duplicate evaluation is deleted inside its own
    // case, and the schooling change comes last, so no case sees another's rows.
    const int mariana = Sql(QStringLiteral("SELECT ID FROM Candidato WHERE Nome = 'Mariana';")).toInt();
    const std::vector<Case> cases = {
        {"FindByPK of a missing key leaves the object untouched",
         [&] {
             TCandidato candidato;
             candidato.SetNome(QStringLiteral("X"));
             // 9999 is no stored key. The expected "0 -1 X 1" shows found false, with the unsaved
             // ID -1, the name and the dirty flag set by SetNome all unchanged.
             const bool found = FFacade->GetCandidato()->FindByPK(9999, candidato);
             return QStringLiteral("%1 %2 %3 %4")
                 .arg(found)
                 .arg(candidato.ID())
                 .arg(candidato.Nome())
                 .arg(candidato.IsDirty());
         },
         "0 -1 X 1"},
        {"FindOne over two rows leaves the object untouched",
         [&] {
             // This copies Mariana's evaluation row with sheet 7, so her candidate ID now matches
             // two evaluations.
             Sql(QStringLiteral("INSERT INTO Avaliacao (Candidato_ID, DataAplicacaoDoTeste, NumeroFolha, "
                                "TipoAplicacao, Status, CompreendeuAsIntrucoesDoTeste, NomeAvaliador, DataInclusao) "
                                "SELECT Candidato_ID, DataAplicacaoDoTeste, 7, 'I', 'I', 'N', 'Eva', DataInclusao "
                                "FROM Avaliacao WHERE Candidato_ID = %1;")
                     .arg(mariana));
             TCandidato candidato;
             TAvaliacao &avaliacao = TAvaliacao::Create(candidato);
             // The evaluation is searched by its owning candidate's ID, so setting that ID after
             // Create still takes effect.
             candidato.SetID(mariana);
             avaliacao.SetNumeroFolha(5);
             avaliacao.SetIsDirty(false);
             // Two matching rows count as not found. The ID stays -1, and sheet 5 and the clean
             // flag stay as set, giving "0 -1 5 0".
             const bool found = FFacade->FindAvaliacaoByCandidatoID(avaliacao);
             // The copy is removed before returning, so later cases see one evaluation per
             // candidate.
             Sql(QStringLiteral("DELETE FROM Avaliacao WHERE NumeroFolha = 7;"));
             return QStringLiteral("%1 %2 %3 %4")
                 .arg(found)
                 .arg(avaliacao.ID())
                 .arg(avaliacao.NumeroFolha())
                 .arg(avaliacao.IsDirty());
         },
         "0 -1 5 0"},
        {"ClearList false appends",
         [&] {
             TGrupos grupos;
             FFacade->FindGruposByGroupoPai(grupos, 1, true);
             // With false, the second call appends the same two children, B and c, instead of
             // replacing them.
             FFacade->FindGruposByGroupoPai(grupos, 1, false);
             QStringList nomes;
             for (const TGrupo &grupo : grupos)
                 nomes << grupo.NomeGrupo();
             return nomes.join(QLatin1Char(' '));
         },
         "B c B c"},
        {"the list and every object found are clean",
         [&] {
             TCandidatos candidatos;
             FFacade->FindCandidatosAll(candidatos, kPorNome, kTodos);
             // The list's own flag is added to each candidate's and each evaluation's flag, so any
             // dirty object makes the count non-zero.
             int dirty = candidatos.IsDirty() ? 1 : 0;
             for (const TCandidato &candidato : candidatos)
                 dirty += (candidato.IsDirty() ? 1 : 0) + (candidato.Avaliacao()->IsDirty() ? 1 : 0);
             return QStringLiteral("%1 found, %2 dirty").arg(candidatos.Count()).arg(dirty);
         },
         "4 found, 0 dirty"},
        {"a candidate query binds its search value again after its order changed",
         [&] {
             TCandidatos candidatos;
             // "ar" matches ana Maria, Carla and Mariana without regard to case, but not Bruna. If
             // the second query lost its bound value when the order changed, it would not return
             // these same three in date order.
             FFacade->FindCandidatosByNome(candidatos, QStringLiteral("ar"), kPorNome, kTodos);
             const QString primeira = Nomes(candidatos);
             FFacade->FindCandidatosByNome(candidatos, QStringLiteral("ar"), kPorData, kTodos);
             return primeira + QStringLiteral(" / ") + Nomes(candidatos);
         },
         "ana Maria, Carla, Mariana / Carla, Mariana, ana Maria"},
        {"a row whose schooling text the program does not know is listed in its place with that "
         "text kept, and the rows after it too",
         [&] {
             Sql(QStringLiteral("PRAGMA ignore_check_constraints = ON; "
                                "UPDATE Candidato SET GrauDeInstrucao = 'Doutorado' "
                                "WHERE Nome = 'Carla';"));
             TCandidatos candidatos;
             FFacade->FindCandidatosAll(candidatos, kPorNome, kTodos);
             QStringList linhas;
             // Carla must still appear between Bruna and Mariana, with the unknown column and its
             // text on her ValorInvalido. Mariana listed after her shows that reading went on past
             // that row.
             for (const TCandidato &candidato : candidatos)
                 linhas << candidato.Nome() + (candidato.ValorInvalido() != nullptr
                                                   ? QStringLiteral(" [%1: %2]").arg(candidato.ValorInvalido()->Coluna,
                                                                                     candidato.ValorInvalido()->Texto)
                                                   : QString());
             return linhas.join(QStringLiteral(", "));
         },
         "ana Maria, Bruna, Carla [GrauDeInstrucao: Doutorado], Mariana"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QString::fromUtf8(c.Expected), c.Observe()) << c.Name;
}

TEST_F(Queries, CandidateSearches) {
    struct Case {
        const char *Name;
        std::function<void(TCandidatos &)> Find;
        const char *Expected;
    };
    // "MAR" matches inside "ana Maria" as well, while "mar%" matches only names starting with mar.
    // 5 March catches both 00:00 and 23:59:59 but not 6 March at 00:00. "876" lies inside ana
    // Maria's CPF 98765432100, and 333 is Carla's sheet.
    const std::vector<Case> cases = {
        {"all, by name without regard to case",
         [&](TCandidatos &l) { FFacade->FindCandidatosAll(l, kPorNome, kTodos); }, "ana Maria, Bruna, Carla, Mariana"},
        {"all, by application date", [&](TCandidatos &l) { FFacade->FindCandidatosAll(l, kPorData, kTodos); },
         "Carla, Bruna, Mariana, ana Maria"},
        {"complete only", [&](TCandidatos &l) { FFacade->FindCandidatosAll(l, kPorNome, kCompletas); },
         "Carla, Mariana"},
        {"a name found inside others",
         [&](TCandidatos &l) { FFacade->FindCandidatosByNome(l, QStringLiteral("MAR"), kPorNome, kTodos); },
         "ana Maria, Mariana"},
        {"a name ending in % only at the start",
         [&](TCandidatos &l) { FFacade->FindCandidatosByNome(l, QStringLiteral("mar%"), kPorNome, kTodos); },
         "Mariana"},
        {"the empty name finds all",
         [&](TCandidatos &l) { FFacade->FindCandidatosByNome(l, QString(), kPorNome, kIncompletas); },
         "ana Maria, Bruna"},
        {"SQL in the searched text is only text",
         [&](TCandidatos &l) {
             // The quote, semicolon and DROP are matched as name text, which no candidate holds.
             // The count at the end shows the table still exists.
             FFacade->FindCandidatosByNome(l, QStringLiteral("\"; DROP TABLE Candidato; --"), kPorNome, kTodos);
         },
         ""},
        {"the whole day of the application date",
         [&](TCandidatos &l) { FFacade->FindCandidatosByDataAplicacao(l, QDate(2024, 3, 5), kPorNome, kTodos); },
         "Bruna, Mariana"},
        {"a null date finds nothing",
         [&](TCandidatos &l) { FFacade->FindCandidatosByDataAplicacao(l, QDate(), kPorNome, kTodos); }, ""},
        {"a sheet number or a CPF",
         [&](TCandidatos &l) { FFacade->FindCandidatosByNumero(l, 333, QStringLiteral("876"), kPorNome, kTodos); },
         "ana Maria, Carla"},
        {"the status filter holds for the CPF too",
         [&](TCandidatos &l) {
             // Sheet 111 matches Mariana and Bruna, and the CPF matches Mariana, but only Bruna's
             // evaluation is incomplete.
             FFacade->FindCandidatosByNumero(l, 111, QStringLiteral("12345678909"), kPorNome, kIncompletas);
         },
         "Bruna"},
        {"two groups appended, each in the chosen order",
         [&](TCandidatos &l) {
             FFacade->FindCandidatosByGroup(l, FGrupoC, kPorNome, kTodos, true);
             // Group B's names are appended by name after group c's two, so each group keeps its
             // own order instead of one order over both.
             FFacade->FindCandidatosByGroup(l, FGrupoB, kPorNome, kTodos, false);
         },
         "ana Maria, Carla, Bruna, Mariana"},
        {"one group replaces the list",
         [&](TCandidatos &l) {
             FFacade->FindCandidatosByGroup(l, FGrupoC, kPorNome, kTodos, true);
             // Clearing drops group c's names; of group B, only Mariana is complete.
             FFacade->FindCandidatosByGroup(l, FGrupoB, kPorData, kCompletas, true);
         },
         "Mariana"},
    };
    // One list serves every case. Finders without a clear flag replace its contents, since each
    // expectation holds only its own case's names.
    TCandidatos candidatos;
    for (const Case &c : cases) {
        c.Find(candidatos);
        EXPECT_EQ(QString::fromUtf8(c.Expected), Nomes(candidatos)) << c.Name;
    }
    EXPECT_EQ(QStringLiteral("4"), Sql(QStringLiteral("SELECT count(*) FROM Candidato;")));
}

TEST_F(Queries, EveryCandidateFoundCarriesItsWholeEvaluation) {
    TCandidatos candidatos;
    FFacade->FindCandidatosByNome(candidatos, QStringLiteral("Mariana"), kPorNome, kTodos);
    ASSERT_EQ(1, candidatos.Count());
    // The list entry is compared with the same candidate loaded by key and with its evaluation
    // loaded by candidate ID. It must be equal and carry the same evaluation ID.
    const TCandidato &candidato = candidatos[0];
    TCandidato porChave;
    TAvaliacao &avaliacao = TAvaliacao::Create(porChave);
    ASSERT_TRUE(FFacade->GetCandidato()->FindByPK(candidato.ID(), porChave));
    ASSERT_TRUE(FFacade->FindAvaliacaoByCandidatoID(avaliacao));

    EXPECT_TRUE(candidato.Equals(&porChave));
    EXPECT_TRUE(candidato.Avaliacao()->Equals(&avaliacao));
    EXPECT_EQ(avaliacao.ID(), candidato.Avaliacao()->ID());
}

TEST_F(Queries, AListReadsEachCandidatesOwnDatesWhereDatesRepeatOutOfOrder) {
    // Days that come back in an order apart from the names', with the same
    // day at other times and the same time on other days.
    std::map<QString, QDateTime> aplicacoes;
    // i * 7 % 5 gives days 0, 2, 4, 1, 3 and then repeats, and i % 3 picks 8:00 or 9:00. Z03 is 2
    // January at 08:00 and Z04 is 4 January at 09:00, so dates repeat and do not follow name
    // order. All 40 share one CPF and group 1.
    for (int i = 0; i < 40; ++i) {
        const QString nome = QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0'));
        const QDateTime aplicacao(QDate(2024, 1, 1).addDays(i * 7 % 5),
                                  QTime(i % 3 == 0 ? 8 : 9, 0));
        Store(nome, 1, saIncompleta, 1000 + i, QStringLiteral("12345678909"), aplicacao);
        aplicacoes[nome] = aplicacao;
    }
    TCandidatos candidatos;
    // "Z%" matches names starting with Z, which are only the 40 stored here.
    FFacade->FindCandidatosByNome(candidatos, QStringLiteral("Z%"), kPorNome, kTodos);
    ASSERT_EQ(40, candidatos.Count());
    for (const TCandidato &candidato : candidatos) {
        const std::string nome = candidato.Nome().toStdString();
        // Each entry must hold its own candidate's application and inclusion dates, not those of
        // another row with an equal or nearby date.
        EXPECT_EQ(aplicacoes.at(candidato.Nome()), candidato.Avaliacao()->DataAplicacaoDoTeste())
            << nome;
        TCandidato porChave;
        TAvaliacao &avaliacao = TAvaliacao::Create(porChave);
        porChave.SetID(candidato.ID());
        ASSERT_TRUE(FFacade->FindAvaliacaoByCandidatoID(avaliacao));
        EXPECT_EQ(avaliacao.DataInclusao(), candidato.Avaliacao()->DataInclusao()) << nome;
    }
}

TEST_F(Queries, TheSheetNumberCountNeverCountsTheEvaluationItself) {
    TCandidatos candidatos;
    // By name the list is ana Maria, Bruna, Carla, Mariana, so indices 1 and 2 are Bruna and
    // Carla.
    FFacade->FindCandidatosAll(candidatos, kPorNome, kTodos);
    const TAvaliacao &bruna = *candidatos[1].Avaliacao();
    const TAvaliacao &carla = *candidatos[2].Avaliacao();
    TAvaliacao nova;
    nova.SetNumeroFolha(111);

    // Bruna's sheet 111 is also Mariana's, so one other evaluation counts. Carla's 333 is hers
    // alone. The unsaved evaluation counts both holders of 111, and setting lot 5 brings its count
    // to 0, so the lot takes part in the match.
    EXPECT_EQ(1, FFacade->FindAvaliacoesByNumeroFolha(bruna));
    EXPECT_EQ(0, FFacade->FindAvaliacoesByNumeroFolha(carla));
    EXPECT_EQ(2, FFacade->FindAvaliacoesByNumeroFolha(nova));
    nova.SetNumeroLote(5);
    EXPECT_EQ(0, FFacade->FindAvaliacoesByNumeroFolha(nova));
}

TEST_F(Queries, GroupsByNameWithoutCaseAndChildrenByKey) {
    // The new child "a" goes under group c.
    const int filho = StoreGrupo(QStringLiteral("a"), FGrupoC);
    TGrupos grupos;
    FFacade->FindGruposAll(grupos);
    QStringList nomes;
    for (const TGrupo &grupo : grupos)
        nomes << grupo.NomeGrupo();
    // Names sort without regard to case (a, B, c), then Wumo, which remains after the
    // demonstration rows are removed.
    EXPECT_EQ(QStringLiteral("a B c Wumo"), nomes.join(QLatin1Char(' ')));

    FFacade->FindGruposByGroupoPai(grupos, FGrupoC, true);
    ASSERT_EQ(1, grupos.Count());
    EXPECT_EQ(filho, grupos[0].ID());
    // Key 0 has no children, so clearing leaves the list empty.
    FFacade->FindGruposByGroupoPai(grupos, 0, true);
    EXPECT_EQ(0, grupos.Count());
}

TEST_F(Queries, ASetLoadsTwoHyphensAndRefusesAThird) {
    const std::unique_ptr<TCandidato> candidato = NewCandidato(QStringLiteral("Hifens"));
    AddSheets(*candidato->Avaliacao(), 1, 1, 1);
    SaveTree(*FFacade, *candidato);
    TConjuntoDePalos &conjunto = candidato->Avaliacao()->FolhasDeTeste()[0].ConjuntoDePalosLista()[0];
    const QString outroHifen = QStringLiteral("INSERT INTO Hifen (ConjuntoDePalos_ID, X1, Y1, X2, Y2) VALUES (%1, "
                                              "10, 20, 30, 20);")
                                   .arg(conjunto.ID());

    // The saved set already holds one hyphen, so one direct insert makes two.
    Sql(outroHifen);
    FFacade->FindHifenByConjuntoDePalosID(conjunto);
    EXPECT_EQ(2, conjunto.HifenLista().Count());

    // A third row makes the load throw EConjuntoDePalosJaPossuiHifen with this message, and the
    // set still holds two hyphens afterwards.
    Sql(outroHifen);
    EXPECT_EQ(
        QStringLiteral("Conjunto de palos já possui dois hífens (traço horizontal) associados a ele."),
        ExceptionMessage<EConjuntoDePalosJaPossuiHifen>([&] { FFacade->FindHifenByConjuntoDePalosID(conjunto); }));
    EXPECT_EQ(2, conjunto.HifenLista().Count());
}

} // namespace

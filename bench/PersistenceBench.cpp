/*
 * Times the main database and the norm tables: migration up to version 30 from an empty file and
 * from a filled version-16 file, then saving, re-saving, loading and listing through the facade,
 * and norm lookups. Migrate is the shared step. FillVersion16 builds the old database once, and
 * each iteration times the migration of a fresh copy of it. MainDatabase gives each save, load and
 * list benchmark its own migrated, connected database. Setup that is not being measured runs
 * before the loop or between PauseTiming and ResumeTiming.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TClassificacaoQuantitativa.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/SqliteConnection.h"
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "TempDatabase.h"

namespace {

// Connects the main database at path with its migration stopped at versao, and closes it again.
void Migrate(const QString &path, int versao) {
    const auto connection = MakeMainConnection(path, versao, std::make_shared<TSQLiteUtilFactory>());
    // Connecting is what runs the migration. Disconnecting afterwards lets FillVersion16 reopen
    // the same file with its own connection.
    connection->Connect();
    connection->Disconnect();
}

void Run(SqliteConnection &connection, const char *sql) {
    // A failed statement throws with the connection's own error text, so a broken seed stops the
    // run instead of timing a half-filled database.
    if (!connection.ExecuteDirect(QString::fromUtf8(sql)))
        throw std::runtime_error(connection.LastErrorMessage().toStdString());
}

// #n stringizes the argument and joins the literal that follows it. The CTE yields i from 1 up to
// n: for NUMBERS(3) the recursion stops once i reaches 3, giving rows 1, 2, 3.
#define NUMBERS(n) "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " #n ") "

// A version-16 database in use: 20,000 evaluations with one sheet each, five
// stroke sets per sheet, ten strokes and one hyphen per set (1,000,000
// strokes), the fifteen qualitative answers, and half of the texts in the
// old 8-bit code page.
void FillVersion16(const QString &path) {
    // Stopping at 16 gives the tables their version-16 columns, which the inserts below name.
    Migrate(path, 16);
    SqliteConnection connection;
    connection.Open(path, SqliteOpenMode::ReadWriteCreate);
    // All eight inserts share one transaction and commit once.
    Run(connection, "BEGIN;");
    Run(connection, NUMBERS(20000) "INSERT INTO Candidato (ID, Nome, DataNascimento, Naturalidade, Sexo, "
                                   "GrauDeInstrucao, UtilizaAlgumMedicamento, CPF) SELECT i, 'Candidato ' || i, "
                                   "'1990-01-01 00:00:00', CASE WHEN i % 2 = 0 THEN CAST(X'53E36F205061756C6F' AS "
                                   "TEXT) ELSE 'Santos' END, 'F', 'Ensino Medio Completo', 'N', '12345678909' FROM n;");
    // Evaluation i belongs to candidate i. Its NumeroFolha 100000 + i matches the image name of
    // sheet i below: i = 1 gives 'F100001 - S00001.jpg'.
    Run(connection, NUMBERS(20000) "INSERT INTO Avaliacao (ID, Candidato_ID, DataAplicacaoDoTeste, NumeroFolha, "
                                   "TipoAplicacao, Status, CompreendeuAsIntrucoesDoTeste, ComportamentoDuranteTeste, "
                                   "NomeAvaliador, DataInclusao, MotivoAvaliacao, PsicologoResponsavel) SELECT i, i, "
                                   "'2015-03-02', 100000 + i, 'I', 'C', 'Y', CAST(X'436F6D706F7274616DE36F' AS TEXT), "
                                   "'Eva', '2015-03-02', 'Pesquisa', '' FROM n;");
    Run(connection, NUMBERS(20000) "INSERT INTO FolhaDeTeste (ID, Avaliacao_ID, Sequencia, NomeArquivo) SELECT i, i, "
                                   "1, 'F' || (100000 + i) || ' - S00001.jpg' FROM n;");
    // (i - 1) / 5 + 1 puts five sets on each sheet, and (i - 1) % 5 + 1 numbers their intervals 1
    // to 5. Sets 6 to 10 fall on sheet 2 with intervals 1 to 5.
    Run(connection, NUMBERS(100000) "INSERT INTO ConjuntoDePalos (ID, FolhaDeTeste_ID, NumeroTempo, X1, Y1, X2, Y2) "
                                    "SELECT i, (i - 1) / 5 + 1, (i - 1) % 5 + 1, 100, 200, 1500, 210 FROM n;");
    // (i - 1) / 10 + 1 gives ten strokes per set: i = 10 is still set 1 and i = 11 starts set 2. X
    // is i % 1500, spread along the set's line.
    Run(connection, NUMBERS(1000000) "INSERT INTO Palo (ConjuntoDePalos_ID, X1, Y1, X2, Y2, GanchoInferiorEsquerdo, "
                                     "GanchoInferiorDireito, GanchoSuperiorEsquerdo, GanchoSuperiorDireito) SELECT "
                                     "(i - 1) / 10 + 1, i % 1500, 180, i % 1500, 240, 'N', 'N', 'N', 'N' FROM n;");
    Run(connection, NUMBERS(100000) "INSERT INTO Hifen (ConjuntoDePalos_ID, X1, Y1, X2, Y2) SELECT i, 1500, 200, "
                                    "1540, 200 FROM n;");
    // Fifteen rows per evaluation, groups 1 to 15, with values cycling 0, 1, 2.
    Run(connection, NUMBERS(300000) "INSERT INTO Qualitativo (Avaliacao_ID, NumeroGrupo_ID, ValorGrupo) SELECT "
                                    "(i - 1) / 15 + 1, (i - 1) % 15 + 1, i % 3 FROM n;");
    Run(connection, "COMMIT;");
    connection.Close();
}

void BM_MigrateEmptyFileTo30(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration migrates a new file in a new folder, so no schema from an earlier
        // iteration is left behind.
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Wumo.dat"));
        state.ResumeTiming();
        Migrate(path, 30);
    }
}
BENCHMARK(BM_MigrateEmptyFileTo30)->Unit(benchmark::kMillisecond);

// Budget: under 10 s.
void BM_MigrateUsedVersion16DatabaseTo30(benchmark::State &state) {
    const QTemporaryDir folder;
    const QString original = folder.filePath(QStringLiteral("v16.dat"));
    FillVersion16(original);
    const QString path = folder.filePath(QStringLiteral("Wumo.dat"));
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite an existing file, so the previous iteration's migrated
        // file is removed first.
        QFile::remove(path);
        if (!QFile::copy(original, path))
            throw std::runtime_error("copy failed");
        state.ResumeTiming();
        Migrate(path, 30);
    }
}
// Each iteration migrates about a million stroke rows, so the run is held to three iterations.
BENCHMARK(BM_MigrateUsedVersion16DatabaseTo30)->Unit(benchmark::kMillisecond)->Iterations(3);

// A migrated main database in a temporary folder, connected, with the facade on it.
struct MainDatabase {
    // Db is declared before Connection, so it is built before this initializer asks it for the
    // connection. The facade is only made once the connection is up.
    MainDatabase() : Connection(Db.Connection()) {
        Connection->Connect();
        Facade = std::make_unique<TDAOFacade>(Connection);
    }

    // The rows changed on the connection so far.
    int RowsWritten() const { return sqlite3_total_changes(Connection->Connection().Handle()); }

    TempDatabase Db;
    std::shared_ptr<TDAOConnectionWithMigration> Connection;
    std::unique_ptr<TDAOFacade> Facade;
};

// A candidate with 4 sheets of 15 stroke sets of 50 strokes: 3,000 strokes.
std::unique_ptr<TCandidato> FourSheets() {
    auto candidato = NewCandidato(QStringLiteral("Ana"));
    AddSheets(*candidato->Avaliacao(), 4, 15, 50);
    return candidato;
}

// Budget: under 100 ms.
void BM_SaveFourSheetsOf3000Strokes(benchmark::State &state) {
    MainDatabase db;
    for (auto _ : state) {
        state.PauseTiming();
        // A new tree is made on every iteration, so every timed save writes new rows. The database
        // keeps growing across iterations.
        const auto candidato = FourSheets();
        state.ResumeTiming();
        SaveTree(*db.Facade, *candidato);
    }
}
BENCHMARK(BM_SaveFourSheetsOf3000Strokes)->Unit(benchmark::kMillisecond);

// Budget: under 5 ms and no row written.
void BM_SaveTheSameTreeAgainClean(benchmark::State &state) {
    MainDatabase db;
    const auto candidato = FourSheets();
    // The first save stores the tree, so the timed saves of the unchanged tree should change
    // nothing. rows_written sums any rows they do change.
    SaveTree(*db.Facade, *candidato);
    const int before = db.RowsWritten();
    for (auto _ : state)
        SaveTree(*db.Facade, *candidato);
    state.counters["rows_written"] = db.RowsWritten() - before;
}
BENCHMARK(BM_SaveTheSameTreeAgainClean)->Unit(benchmark::kMillisecond);

// Budget: under 30 ms.
void BM_LoadFourSheetsOf3000Strokes(benchmark::State &state) {
    MainDatabase db;
    const auto candidato = FourSheets();
    SaveTree(*db.Facade, *candidato);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadTree(*db.Facade, candidato->ID()));
}
BENCHMARK(BM_LoadFourSheetsOf3000Strokes)->Unit(benchmark::kMillisecond);

// Budget: under 150 ms for 50,000 evaluations.
void BM_ListEveryCandidate(benchmark::State &state) {
    MainDatabase db;
    SqliteConnection &connection = db.Connection->Connection();
    Run(connection, "BEGIN;");
    Run(connection, NUMBERS(50000) "INSERT INTO Candidato (Nome, CPF, Idade, Naturalidade, Sexo, GrauDeInstrucao, "
                                   "UtilizaAlgumMedicamento) SELECT 'Candidato ' || i, '52998224725', 30, 'Recife', "
                                   "'F', 'Ensino Médio Completo', 'N' FROM n;");
    // Only candidates whose ID is above 2 get an evaluation, one each.
    Run(connection, "INSERT INTO Avaliacao (Candidato_ID, DataAplicacaoDoTeste, NumeroFolha, TipoAplicacao, Status, "
                    "CompreendeuAsIntrucoesDoTeste, NomeAvaliador, DataInclusao, PsicologoResponsavel, CRP, "
                    "TabelaRegiao, TipoAnaliseGancho) SELECT ID, '2024-03-05 14:30:00', ID, 'C', 'C', 'Y', 'Eva', "
                    "'2024-03-05 14:30:00', 'Eva', '06/123456', 'GE', 'Q' FROM Candidato WHERE ID > 2;");
    Run(connection, "COMMIT;");
    TCandidatos candidatos;
    for (auto _ : state)
        db.Facade->FindCandidatosAll(candidatos, TCandidatosOrderBy::cobOrderByNome,
                                     TCandidatosAvaliacaoFilter::cfTodos);
    state.counters["candidates"] = candidatos.Count();
}
BENCHMARK(BM_ListEveryCandidate)->Unit(benchmark::kMillisecond);

// Budget: under 2 s for 200,000 lookups.
void BM_NormLookups(benchmark::State &state) {
    const std::shared_ptr<IConnection> connection = CreateClassificacaoConnection();
    connection->SetDatabase(QStringLiteral(WUMO_NORM_DATABASE));
    connection->Connect();
    TDAOClassificacaoQuantitativaFacade facade(connection);
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 200000; ++i) {
            // The remainders walk every region, variable and group, with values 0.0 to 899.9. For
            // example, i = 12345 gives region 4, variable 5, group 3 and value 334.5.
            TClassificacaoQuantitativa classificacao(static_cast<TRegiao>(i % 7), static_cast<TVariavel>(i % 10),
                                                     static_cast<TGrupoClassificacao>(i % 6), sgcNaoSeAplica,
                                                     (i % 9000) / 10.0);
            found += facade.Find(classificacao) ? 1 : 0;
        }
        state.counters["found"] = found;
    }
}
// A single iteration already makes 200,000 lookups.
BENCHMARK(BM_NormLookups)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include <QFile>
#include <QTemporaryDir>

#include "Infra/Migration/TMigrationFactory.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/SqliteConnection.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"

namespace {

// Connects the main database at path with its migration stopped at versao, and closes it again.
void Migrate(const QString &path, int versao) {
    auto link = std::make_shared<std::weak_ptr<IConnection>>();
    auto factory = std::make_shared<TMigrationFactory>([link] { return link->lock(); },
                                                       std::make_shared<TSQLiteUtilFactory>());
    auto connection = std::make_shared<TDAOConnectionWithMigration>(factory, versao);
    *link = connection;
    connection->SetDatabase(path);
    connection->Connect();
    connection->Disconnect();
}

void Run(SqliteConnection &connection, const char *sql) {
    if (!connection.ExecuteDirect(QString::fromUtf8(sql)))
        throw std::runtime_error(connection.LastErrorMessage().toStdString());
}

#define NUMBERS(n) "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " #n ") "

// A version-16 database in use: 20,000 evaluations with one sheet each, five
// stroke sets per sheet, ten strokes and one hyphen per set (1,000,000
// strokes), the fifteen qualitative answers, and half of the texts in the
// old 8-bit code page.
void FillVersion16(const QString &path) {
    Migrate(path, 16);
    SqliteConnection connection;
    connection.Open(path, SqliteOpenMode::ReadWriteCreate);
    Run(connection, "BEGIN;");
    Run(connection, NUMBERS(20000) "INSERT INTO Candidato (ID, Nome, DataNascimento, Naturalidade, Sexo, "
                                   "GrauDeInstrucao, UtilizaAlgumMedicamento, CPF) SELECT i, 'Candidato ' || i, "
                                   "'1990-01-01 00:00:00', CASE WHEN i % 2 = 0 THEN CAST(X'53E36F205061756C6F' AS "
                                   "TEXT) ELSE 'Santos' END, 'F', 'Ensino Medio Completo', 'N', '12345678909' FROM n;");
    Run(connection, NUMBERS(20000) "INSERT INTO Avaliacao (ID, Candidato_ID, DataAplicacaoDoTeste, NumeroFolha, "
                                   "TipoAplicacao, Status, CompreendeuAsIntrucoesDoTeste, ComportamentoDuranteTeste, "
                                   "NomeAvaliador, DataInclusao, MotivoAvaliacao, PsicologoResponsavel) SELECT i, i, "
                                   "'2015-03-02', 100000 + i, 'I', 'C', 'Y', CAST(X'436F6D706F7274616DE36F' AS TEXT), "
                                   "'Eva', '2015-03-02', 'Pesquisa', '' FROM n;");
    Run(connection, NUMBERS(20000) "INSERT INTO FolhaDeTeste (ID, Avaliacao_ID, Sequencia, NomeArquivo) SELECT i, i, "
                                   "1, 'F' || (100000 + i) || ' - S00001.jpg' FROM n;");
    Run(connection, NUMBERS(100000) "INSERT INTO ConjuntoDePalos (ID, FolhaDeTeste_ID, NumeroTempo, X1, Y1, X2, Y2) "
                                    "SELECT i, (i - 1) / 5 + 1, (i - 1) % 5 + 1, 100, 200, 1500, 210 FROM n;");
    Run(connection, NUMBERS(1000000) "INSERT INTO Palo (ConjuntoDePalos_ID, X1, Y1, X2, Y2, GanchoInferiorEsquerdo, "
                                     "GanchoInferiorDireito, GanchoSuperiorEsquerdo, GanchoSuperiorDireito) SELECT "
                                     "(i - 1) / 10 + 1, i % 1500, 180, i % 1500, 240, 'N', 'N', 'N', 'N' FROM n;");
    Run(connection, NUMBERS(100000) "INSERT INTO Hifen (ConjuntoDePalos_ID, X1, Y1, X2, Y2) SELECT i, 1500, 200, "
                                    "1540, 200 FROM n;");
    Run(connection, NUMBERS(300000) "INSERT INTO Qualitativo (Avaliacao_ID, NumeroGrupo_ID, ValorGrupo) SELECT "
                                    "(i - 1) / 15 + 1, (i - 1) % 15 + 1, i % 3 FROM n;");
    Run(connection, "COMMIT;");
    connection.Close();
}

void BM_MigrateEmptyFileTo30(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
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
        QFile::remove(path);
        if (!QFile::copy(original, path))
            throw std::runtime_error("copy failed");
        state.ResumeTiming();
        Migrate(path, 30);
    }
}
BENCHMARK(BM_MigrateUsedVersion16DatabaseTo30)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

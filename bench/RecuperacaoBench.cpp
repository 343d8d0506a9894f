#include <memory>

#include <benchmark/benchmark.h>

#include <QFile>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "Infra/TRecuperacaoDeImagens.h"
#include "RealServices.h"
#include "SilentLogger.h"
#include "TestFiles.h"

// The start-up recovery over an evaluations folder of 20,000 images, each
// named by a sheet row, one of them set aside by a deletion that rolled
// back: the folder listed and the names of the rows read with one query.
// Budget on the development machine: under 200 ms.

namespace {

constexpr int kImagens = 20'000;

void BM_RecoveryOverAFolderOf20000NamedImages(benchmark::State &state) {
    RealServices banco;
    const auto candidato = NewCandidato(QStringLiteral("Ana"));
    banco.Guardar(*candidato);
    banco.Db.Sqlite3(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO FolhaDeTeste (Avaliacao_ID, Sequencia, NomeArquivo, DPI) "
            "SELECT %2, i, printf('F%07d - S%05d.jpg', i / 100, i), 200 FROM n;")
            .arg(kImagens)
            .arg(candidato->Avaliacao()->ID()));
    for (const QString &nome : banco.Facade->NomesDeArquivoDasFolhas())
        WriteFileBytes(banco.Imagem(nome), "jpeg");
    TRecuperacaoDeImagens recuperacao(banco.Facade, banco.Configuracao,
                                      std::make_shared<TOperacoesDeArquivo>(),
                                      std::make_shared<SilentLogger>());
    const QString separada = banco.Imagem(QStringLiteral("F0000001 - S00100.jpg"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::rename(separada, separada + QStringLiteral(".excluindo"));
        state.ResumeTiming();
        recuperacao.Executar(false);
    }
}
BENCHMARK(BM_RecoveryOverAFolderOf20000NamedImages)->Unit(benchmark::kMillisecond);

} // namespace

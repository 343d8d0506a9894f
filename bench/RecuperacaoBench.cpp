#include <memory>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "App/ArquivosDeImagem.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "Infra/TRecuperacaoDeImagens.h"
#include "RealServices.h"
#include "SilentLogger.h"
#include "TestFiles.h"

// The start-up recovery over an evaluations folder of 50,000 images, each
// named by a sheet row, one of them set aside by a deletion that rolled back
// and 100 of them in Recuperadas, as a start over another database leaves
// them: the folder and Recuperadas listed, the names of the rows read with one
// query, and the images put back. Budget on the development machine: under
// 200 ms.

namespace {

constexpr int kImagens = 50'000;
constexpr int kGuardadas = 100;

void BM_RecoveryOverAFolderOf50000NamedImages(benchmark::State &state) {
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
    const QStringList nomes = banco.Facade->NomesDeArquivoDasFolhas();
    for (const QString &nome : nomes)
        WriteFileBytes(banco.Imagem(nome), "jpeg");
    const QDir recuperadas(banco.Imagem(kPastaRecuperadas));
    QDir().mkpath(recuperadas.path());
    TRecuperacaoDeImagens recuperacao(banco.Facade, banco.Configuracao,
                                      std::make_shared<TOperacoesDeArquivo>(),
                                      std::make_shared<SilentLogger>());
    const QString separada = banco.Imagem(nomes.at(kImagens / 2));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::rename(separada, separada + QStringLiteral(".excluindo"));
        for (int i = 0; i < kGuardadas; ++i)
            QFile::rename(banco.Imagem(nomes.at(i)), recuperadas.filePath(nomes.at(i)));
        state.ResumeTiming();
        recuperacao.Executar(false);
    }
    if (!QFile::exists(separada) || !QFile::exists(banco.Imagem(nomes.first())))
        state.SkipWithError("the images did not come back");
}
BENCHMARK(BM_RecoveryOverAFolderOf50000NamedImages)->Unit(benchmark::kMillisecond);

} // namespace

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "CandidatoDoRelatorio.h"
#include "Domain/Model/TCandidato.h"
#include "FakeAvaliacaoService.h"
#include "FakeFileDialogs.h"
#include "FakeLaudoService.h"
#include "FakeMessageBox.h"
#include "FakeServiceFactory.h"
#include "SilentLogger.h"
#include "UI/Relatorio/ReportPages.h"
#include "UI/Relatorio/TfrmRelatorioAvaliacao.h"

namespace {

constexpr qint64 kLimiteDeBytes = 1024 * 1024;

// The whole evaluation report of the sample examinee, without dialogs: the
// result and classification asked of the services, the pages laid out with
// the chart and the logos, and the PDF written. Its norm texts are of the
// usual length, which makes four pages.
void BM_RelatorioDaAvaliacao(benchmark::State &state) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("000012-0000345.pdf"));
    const auto candidato = NovoCandidatoDoRelatorio();
    auto factory = std::make_shared<FakeServiceFactory>();
    factory->Avaliacoes = std::make_shared<FakeAvaliacaoService>();
    auto laudos = std::make_shared<FakeLaudoService>();
    laudos->Texto = TextoDeClassificacaoTipico();
    factory->Laudos = laudos;
    factory->Logger = std::make_shared<SilentLogger>();
    FakeFileDialogs dialogos;
    FakeMessageBox mensagens;
    TfrmRelatorioAvaliacao relatorio(factory, dialogos, mensagens);
    for (auto _ : state)
        relatorio.GravarRelatorio(*candidato, arquivo);
    const qint64 bytes = QFileInfo(arquivo).size();
    state.counters["bytes"] = static_cast<double>(bytes);
    if (bytes > kLimiteDeBytes)
        state.SkipWithError("the report is larger than 1 MB");
}
BENCHMARK(BM_RelatorioDaAvaliacao)->Unit(benchmark::kMillisecond);

} // namespace

#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"

// Measuring a marked sheet of about 1,400 strokes: ordering its sets, the
// measurement and the suspect search. Budget on the development machine:
// under 50 ms.

namespace {

// A logger at level info that writes nothing.
class SilentLogger final : public ILoggerService {
public:
    void Fatal(const QString &) override {}
    void Fatal(const QString &, const std::exception &) override {}
    void Error(const QString &) override {}
    void Error(const QString &, const std::exception &) override {}
    void Warn(const QString &) override {}
    void Info(const QString &) override {}
    void Debug(const QString &) override {}
    void Trace(const QString &) override {}
    bool IsDebugActive() const override { return false; }
    bool IsTraceActive() const override { return false; }
};

void BM_MeasureAndFindSuspects(benchmark::State &state) {
    SheetGenerator::Options options;
    options.PlantOutliers = true;
    const SheetTruth truth = SheetGenerator(options).Truth();
    TAvaliadorDeFolhaDeTeste avaliador(std::make_shared<SilentLogger>());
    TPalosSuspeitos suspeitos;
    std::mt19937 aleatorio(1);
    int palos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto avaliacao = std::make_unique<TAvaliacao>();
        TFolhaDeTeste &folha = TFolhaDeTeste::Create(avaliacao->FolhasDeTeste());
        MarkSheet(truth, folha);
        // The sets in the order a user might have drawn them.
        TConjuntoDePalosLista &conjuntos = folha.ConjuntoDePalosLista();
        for (int i = conjuntos.Count() - 1; i > 0; --i)
            conjuntos.Exchange(i, std::uniform_int_distribution<int>(0, i)(aleatorio));
        state.ResumeTiming();

        avaliador.AvaliarPalos(folha, avaliacao->ResultadoAvaliacao());
        avaliador.DetectarPalosSuspeitos(folha, suspeitos);

        state.PauseTiming();
        palos = avaliacao->ResultadoAvaliacao().ProdutividadeTotal();
        suspeitos.Clear();
        avaliacao.reset();
        state.ResumeTiming();
    }
    state.counters["strokes"] = palos;
}
BENCHMARK(BM_MeasureAndFindSuspects)->Unit(benchmark::kMillisecond);

} // namespace

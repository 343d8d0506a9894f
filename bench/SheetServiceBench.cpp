/*
 * Times the work behind one interval line drawn in step 3 on a generated sheet: adding the stroke
 * set, detecting its strokes and measuring the evaluation up to that sheet. Setup writes an ini
 * naming an evaluations folder and builds the sheet and evaluation services over a headless
 * overlay. It then marks the generated sheet and removes its last set so that the loop can add it
 * back. Each timed iteration is undone while timing is paused, so every run starts from the same
 * sheet.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "App/TAvaliacaoService.h"
#include "App/TFolhaDeTesteService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "FilteredSheet.h"
#include "Infra/Repository/TDAOConnection.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "SheetMarking.h"
#include "SilentLogger.h"

// One interval line as step 3 handles it on a generated 200-dpi sheet whose
// other lines are already detected and drawn: the set is added, the strokes
// detected and drawn, and the evaluation service measures the sheets up to
// the one being marked. Budget on the development machine: median under
// 50 ms.

namespace {

void BM_OneIntervalLine(benchmark::State &state) {
    const QTemporaryDir folder;
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("Wumo.ini")));
    // The configuration service is given this folder, so the evaluations folder the ini names must
    // exist and the file be written before the services are built; any failure skips the
    // benchmark.
    if (!QDir(folder.path()).mkdir(QStringLiteral("Avaliacoes")) ||
        !ini.open(QIODevice::WriteOnly) || ini.write("[Geral]\nDirAvaliacao=Avaliacoes\n") < 0) {
        state.SkipWithError("cannot write the program folder");
        return;
    }
    // Closed to flush the file before any service reads it.
    ini.close();
    auto logger = std::make_shared<SilentLogger>();
    const auto configuracao = std::make_shared<TConfiguracaoINIFileService>(folder.path());
    TFolhaDeTesteService service(configuracao, logger,
                                 std::make_shared<TDetectorDePalos>(
                                     std::make_shared<TDetectorDeObjetosFactory>(logger), logger));
    // Measuring reaches no database.
    TAvaliacaoService avaliacaoService(
        std::make_shared<TDAOFacade>(std::make_shared<TDAOConnection>()), configuracao,
        std::make_shared<TAvaliadorDeFolhaDeTeste>(logger), logger);

    HeadlessSheetOverlay overlay;
    WorkingImageBitmap bitmap(overlay);
    SheetGenerator::Options options;
    options.PlantOutliers = true;
    // Outliers are planted in the generated sheet; truth holds its sets with their lines and
    // intervals as generated.
    const SheetTruth truth = ShowFilteredSheet(options, bitmap);
    TCandidato candidato;
    TAvaliacao &avaliacao = TAvaliacao::Create(candidato);
    TFolhaDeTeste &folha = service.CreateFolhaDeTeste(candidato);
    MarkSheet(truth, folha, false);
    // The line about to be drawn; the others are detected and drawn.
    TConjuntoDePalosLista &conjuntos = folha.ConjuntoDePalosLista();
    // The last marked set is removed and the rest detected, so only the line timed below is
    // missing.
    conjuntos.Delete(conjuntos.Count() - 1);
    service.DetectarPalos(folha, bitmap, {});
    const TruthStrokeSet &ultimo = truth.Sets.back();
    // The last generated line's end points, truncated to int and kept in the order drawn, not
    // normalised.
    const TRect reta{static_cast<int>(ultimo.Line.From.X), static_cast<int>(ultimo.Line.From.Y),
                     static_cast<int>(ultimo.Line.To.X), static_cast<int>(ultimo.Line.To.Y)};

    int palos = 0;
    for (auto _ : state) {
        // A new overlay line per iteration gives the handle the set is added with, as a drawn line
        // would.
        const int handle = overlay.AddLine(QLine(reta.Left, reta.Top, reta.Right, reta.Bottom), 0);
        service.AdicionarConjuntoDePalos(folha, reta, ultimo.Interval, handle);
        service.DetectarPalos(folha, bitmap, {});
        avaliacaoService.AvaliarParcialmenteAteAFolha(avaliacao, &folha);

        state.PauseTiming();
        // Read and undone untimed: removing the interval's last set restores the sheet, without
        // which each iteration would add one more set.
        palos = avaliacao.ResultadoAvaliacao().ProdutividadeTotal();
        service.ExcluiUltimoConjuntoDePalosDaFolhaPorTempo(folha, ultimo.Interval, bitmap);
        state.ResumeTiming();
    }
    state.counters["strokes"] = palos;
}
// Nine repetitions, reporting only their aggregates, such as the median the budget is set on.
BENCHMARK(BM_OneIntervalLine)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

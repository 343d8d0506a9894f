/*
 * Runs the whole detection road on a generated sheet twice, once on OpenCV's default thread count
 * and once on a single thread, and requires both runs to give identical results. RunRoad builds
 * the filtered sheet through a headless overlay, marks the sheet from the generator's truth,
 * detects strokes, evaluates them and looks for suspects. It then packs everything comparable into
 * a Road. The thread count is a process-wide OpenCV setting, so the fixture's TearDown puts it
 * back to the default after each case.
 */
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>

#include <QString>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Model/TReta.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "FakeLogger.h"
#include "FilteredSheet.h"
#include "SheetMarking.h"

namespace {

// What one run of a generated sheet's road gives: the filtered image, the
// sheet with its detected strokes and their order, the measured result.
struct Road {
    cv::Mat Filtrada;
    // Per set, its strokes in order: both ends and the suspect flag.
    std::vector<std::vector<double>> Palos;
    QString Resultado;
    int Suspeitos = 0;
};

Road RunRoad(int threads, int dpi) {
    // Process-wide setting. -1 restores OpenCV's default count, which the RunRoad(-1, ...) call
    // relies on.
    cv::setNumThreads(threads);
    SheetGenerator::Options options;
    options.Dpi = dpi;
    options.PlantOutliers = true;
    HeadlessSheetOverlay overlay;
    WorkingImageBitmap bitmap(overlay);
    const SheetTruth truth = ShowFilteredSheet(options, bitmap);

    Road road;
    // clone gives the road its own deep copy of the working pixels, apart from the bitmap's
    // buffer.
    road.Filtrada = bitmap.HiddenImage().Pixels().clone();
    auto logger = std::make_shared<FakeLogger>();
    logger->SetDebugActive(false);
    logger->SetTraceActive(false);
    TAvaliacao avaliacao;
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
    MarkSheet(truth, folha, false);
    folha.SetDPI(bitmap.GetDpiX());
    TDetectorDePalos(std::make_shared<TDetectorDeObjetosFactory>(logger), logger)
        .DetectarPalos(folha, bitmap);
    TAvaliadorDeFolhaDeTeste avaliador(logger);
    avaliador.AvaliarPalos(folha, avaliacao.ResultadoAvaliacao());
    TPalosSuspeitos suspeitos;
    avaliador.DetectarPalosSuspeitos(folha, suspeitos);
    for (const TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
        std::vector<double> &palos = road.Palos.emplace_back();
        for (const TPalo &palo : conjunto.Palos()) {
            const TReta &reta = palo.RetaPalo();
            // Five doubles per stroke: x1, y1, x2, y2, then 1.0 or 0.0 for the suspect flag. The
            // test counts strokes by dividing a set's size by 5.
            palos.insert(palos.end(), {reta.P1().X(), reta.P1().Y(), reta.P2().X(), reta.P2().Y(),
                                       palo.Suspeito() ? 1.0 : 0.0});
        }
    }
    road.Resultado = avaliacao.ResultadoAvaliacao().ToString(0);
    road.Suspeitos = suspeitos.Count();
    return road;
}

class ThreadCount : public testing::TestWithParam<int> {
protected:
    void TearDown() override { cv::setNumThreads(-1); }
};

// The filters, the labelling and the detection share their work among
// threads; the result must not depend on how many there are.
TEST_P(ThreadCount, OneThreadAndAllThreadsGiveTheSameSheet) {
    const int dpi = GetParam();
    const Road all = RunRoad(-1, dpi);
    // Checked after the default run, since that run is what sets the default count. With one
    // thread both runs would take the same path and compare nothing.
    ASSERT_LT(1, cv::getNumThreads()) << "this machine runs one thread only";
    const Road one = RunRoad(1, dpi);

    ASSERT_EQ(all.Filtrada.size(), one.Filtrada.size());
    // The infinity norm is the largest pixel difference, so 0.0 means every pixel matches.
    EXPECT_EQ(0.0, cv::norm(all.Filtrada, one.Filtrada, cv::NORM_INF));
    EXPECT_EQ(all.Palos, one.Palos);
    EXPECT_EQ(all.Resultado, one.Resultado);
    EXPECT_EQ(all.Suspeitos, one.Suspeitos);
    std::size_t palos = 0;
    for (const std::vector<double> &conjunto : all.Palos)
        palos += conjunto.size() / 5;
    // Requires more than 1000 strokes, so an empty or near-empty detection cannot pass as two
    // equal results.
    EXPECT_LT(1000u, palos);
}

INSTANTIATE_TEST_SUITE_P(Sheets, ThreadCount, testing::Values(200, 600),
                         [](const testing::TestParamInfo<int> &info) {
                             // Cases are named after their resolution, e.g. "200dpi".
                             return std::to_string(info.param) + "dpi";
                         });

} // namespace

#include <chrono>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QTemporaryDir>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/ImageFile.h"
#include "Domain/Service/SheetFilterChain.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"
#include "SilentLogger.h"

// Measuring a generated 200-dpi sheet of about 1,400 strokes. Budget on the
// development machine: ordering its sets, the measurement and the suspect
// search under 50 ms; the whole road from its JPEG file to its suspect
// strokes under 1 s, and within 0.8 times a plain OpenCV pass over the same
// file at the default number of threads (reported as "ratio").

namespace {

using Clock = std::chrono::steady_clock;

SheetGenerator::Options Options() {
    SheetGenerator::Options options;
    options.PlantOutliers = true;
    return options;
}

void BM_MeasureAndFindSuspects(benchmark::State &state) {
    const SheetTruth truth = SheetGenerator(Options()).Truth();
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

// The plain OpenCV pass: JPEG decode, Gaussian blur, grey opening, adaptive
// threshold and connected components with their statistics.
int OpenCvReference(const std::string &file) {
    const cv::Mat grey = cv::imread(file, cv::IMREAD_GRAYSCALE);
    cv::Mat blurred;
    cv::GaussianBlur(grey, blurred, cv::Size(), 1.0);
    cv::Mat opened;
    cv::morphologyEx(blurred, opened, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
    cv::Mat ink;
    cv::adaptiveThreshold(opened, ink, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                          17, 5);
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    return cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8);
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_OpenCvReference(benchmark::State &state) {
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("folha.jpg"));
    SheetGenerator(Options()).Save(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenCvReference(file.toStdString()));
}
BENCHMARK(BM_OpenCvReference)->Unit(benchmark::kMillisecond);

// Load, filter, detect along the user's lines, measure and search for
// suspects, as step 3 does for one sheet; the OpenCV pass over the same file
// is timed alongside for the ratio.
void BM_FromJpegToSuspects(benchmark::State &state) {
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("folha.jpg"));
    const SheetTruth truth = SheetGenerator(Options()).Save(file);
    auto logger = std::make_shared<SilentLogger>();
    TDetectorDePalos detector(std::make_shared<TDetectorDeObjetosFactory>(logger), logger);
    TAvaliadorDeFolhaDeTeste avaliador(logger);
    TPalosSuspeitos suspeitos;
    Clock::duration nosso{};
    Clock::duration referencia{};
    for (auto _ : state) {
        const Clock::time_point inicio = Clock::now();
        HeadlessSheetOverlay overlay;
        WorkingImageBitmap bitmap(overlay);
        bitmap.Show(ImageFile(file).Read());
        bitmap.Update();
        ApplySheetFilterChain(bitmap, truth.Dpi);
        TAvaliacao avaliacao;
        TFolhaDeTeste &folha = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
        MarkSheet(truth, folha, false);
        folha.SetDPI(bitmap.GetDpiX());
        detector.DetectarPalos(folha, bitmap);
        avaliador.AvaliarPalos(folha, avaliacao.ResultadoAvaliacao());
        avaliador.DetectarPalosSuspeitos(folha, suspeitos);
        suspeitos.Clear();
        nosso += Clock::now() - inicio;

        state.PauseTiming();
        const Clock::time_point inicioDaReferencia = Clock::now();
        benchmark::DoNotOptimize(OpenCvReference(file.toStdString()));
        referencia += Clock::now() - inicioDaReferencia;
        state.ResumeTiming();
    }
    state.counters["reference_ms"] =
        1000 * Seconds(referencia) / static_cast<double>(state.iterations());
    state.counters["ratio"] = Seconds(nosso) / Seconds(referencia);
}
BENCHMARK(BM_FromJpegToSuspects)->Unit(benchmark::kMillisecond);

} // namespace

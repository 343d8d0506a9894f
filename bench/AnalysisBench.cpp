#include <sys/resource.h>

#include <chrono>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>

#include <QTemporaryDir>

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/ImageFile.h"
#include "Domain/Service/ImageFilters.h"
#include "Domain/Service/SheetFilterChain.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"
#include "SilentLogger.h"

// Loading, filtering and stroke detection of a synthetic sheet of about 1,300
// strokes. Budget on the development machine: the filters of a 200-dpi sheet
// under 150 ms, the detection of all its stroke sets under 500 ms; reading a
// 200-dpi sheet within 1.2 times OpenCV's own reading of the file.

namespace {

using Clock = std::chrono::steady_clock;

SheetGenerator::Options SheetOptions(int dpi) {
    SheetGenerator::Options options;
    options.Dpi = dpi;
    options.PlantOutliers = true;
    return options;
}

// A generated sheet file per resolution, made once per run.
QString SheetFile(int dpi) {
    static const QTemporaryDir dir;
    static std::map<int, QString> files;
    auto found = files.find(dpi);
    if (found == files.end()) {
        const QString file = dir.filePath(QStringLiteral("sheet%1.jpg").arg(dpi));
        SheetGenerator(SheetOptions(dpi)).Save(file);
        found = files.emplace(dpi, file).first;
    }
    return found->second;
}

void ReportPeakMemory(benchmark::State &state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// OpenCV's own reading of the same file is timed alongside ("ratio").
void BM_ReadSheet(benchmark::State &state) {
    const QString file = SheetFile(static_cast<int>(state.range(0)));
    const std::string name = file.toStdString();
    Clock::duration nosso{};
    Clock::duration referencia{};
    for (auto _ : state) {
        const Clock::time_point inicio = Clock::now();
        benchmark::DoNotOptimize(ImageFile(file).Read());
        nosso += Clock::now() - inicio;

        state.PauseTiming();
        const Clock::time_point inicioDaReferencia = Clock::now();
        benchmark::DoNotOptimize(cv::imread(name, cv::IMREAD_GRAYSCALE));
        referencia += Clock::now() - inicioDaReferencia;
        state.ResumeTiming();
    }
    state.counters["imread_ms"] = 1000 * std::chrono::duration<double>(referencia).count() /
                                  static_cast<double>(state.iterations());
    state.counters["ratio"] = std::chrono::duration<double>(nosso).count() /
                              std::chrono::duration<double>(referencia).count();
    ReportPeakMemory(state);
}
BENCHMARK(BM_ReadSheet)->Arg(200)->Arg(600)->Unit(benchmark::kMillisecond);

// Times a filter chain on fresh copies of a loaded sheet.
template <typename Chain> void RunChain(benchmark::State &state, int dpi, Chain chain) {
    const WorkingImage sheet = ImageFile(SheetFile(dpi)).Read();
    const ImageFilters filters;
    WorkingImage image;
    for (auto _ : state) {
        state.PauseTiming();
        image.Replace(sheet.Pixels(), sheet.DpiX(), sheet.DpiY());
        state.ResumeTiming();
        chain(filters, image);
    }
    ReportPeakMemory(state);
}

// The chain of every sheet that is not 600 dpi.
void BM_NewChain200(benchmark::State &state) {
    RunChain(state, 200, [](const ImageFilters &filters, WorkingImage &image) {
        filters.ConvertToGray(image);
        filters.Blur(image, 1.0);
        filters.Openning(image);
        filters.ThresholdAdaptive(image);
        filters.RemovePixels(image);
    });
}
BENCHMARK(BM_NewChain200)->Unit(benchmark::kMillisecond);

// The chain of sheets stored at 600 dpi.
void BM_Chain600(benchmark::State &state) {
    RunChain(state, 600, [](const ImageFilters &filters, WorkingImage &image) {
        filters.WhiteBalance(image);
        filters.ZeShold(image);
        filters.Blur(image, 2.0);
    });
}
BENCHMARK(BM_Chain600)->Unit(benchmark::kMillisecond);

// The hash that decides whether a sheet must be labelled again.
void BM_Hash200(benchmark::State &state) {
    WorkingImage image = ImageFile(SheetFile(200)).Read();
    for (auto _ : state) {
        image.SetPixel(0, 0, 0xFFFFFF);
        benchmark::DoNotOptimize(image.Hash());
    }
}
BENCHMARK(BM_Hash200)->Unit(benchmark::kMillisecond);

// Detects the strokes of every set of a loaded and filtered sheet, along the
// lines a user would draw; each run starts from the filtered image and sets
// without strokes.
void RunDetection(benchmark::State &state, int dpi) {
    HeadlessSheetOverlay overlay;
    WorkingImageBitmap bitmap(overlay);
    bitmap.Show(ImageFile(SheetFile(dpi)).Read());
    bitmap.Update();
    ApplySheetFilterChain(bitmap, dpi);
    const WorkingImage filtered(bitmap.HiddenImage().Pixels(), dpi, dpi);
    const SheetTruth truth = SheetGenerator(SheetOptions(dpi)).Truth();
    auto logger = std::make_shared<SilentLogger>();
    TDetectorDePalos detector(std::make_shared<TDetectorDeObjetosFactory>(logger), logger);
    int strokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bitmap.Show(WorkingImage(filtered.Pixels(), dpi, dpi));
        bitmap.Update();
        TFolhasDeTeste folhas(nullptr);
        TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
        MarkSheet(truth, folha, false);
        state.ResumeTiming();
        detector.DetectarPalos(folha, bitmap);
        state.PauseTiming();
        strokes = 0;
        for (const TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista())
            strokes += conjunto.Palos().Count();
        state.ResumeTiming();
    }
    state.counters["sets"] = static_cast<double>(truth.Sets.size());
    state.counters["strokes"] = strokes;
    ReportPeakMemory(state);
}

// Labelling once, then the selection along each set's line.
void BM_DetectSheet200(benchmark::State &state) {
    RunDetection(state, 200);
}
BENCHMARK(BM_DetectSheet200)->Unit(benchmark::kMillisecond);

// The edge tracer on the old chain's image.
void BM_DetectSheet600(benchmark::State &state) {
    RunDetection(state, 600);
}
BENCHMARK(BM_DetectSheet600)->Unit(benchmark::kMillisecond);

} // namespace

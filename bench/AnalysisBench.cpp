#include <sys/resource.h>

#include <map>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "Domain/Service/ImageFile.h"
#include "Domain/Service/ImageFilters.h"
#include "SheetGenerator.h"

// Loading and filtering a synthetic sheet of about 1,300 strokes. Budget on
// the development machine: the filters of a 200-dpi sheet under 150 ms.

namespace {

// A generated sheet file per resolution, made once per run.
QString SheetFile(int dpi) {
    static const QTemporaryDir dir;
    static std::map<int, QString> files;
    auto found = files.find(dpi);
    if (found == files.end()) {
        SheetGenerator::Options options;
        options.Dpi = dpi;
        options.PlantOutliers = true;
        const QString file = dir.filePath(QStringLiteral("sheet%1.jpg").arg(dpi));
        SheetGenerator(options).Save(file);
        found = files.emplace(dpi, file).first;
    }
    return found->second;
}

void ReportPeakMemory(benchmark::State &state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadSheet(benchmark::State &state) {
    const QString file = SheetFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageFile(file).Read());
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

} // namespace

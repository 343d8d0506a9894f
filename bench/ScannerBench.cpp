/*
 * Times one capture from SANE's test device through ScannerCapture, with the driver wrapped so its
 * options are narrowed before use; the pixel count of the last image is reported.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Infra/SaneDriver.h"
#include "Infra/ScannerCapture.h"
#include "LimitedScannerDriver.h"
#include "SaneTestConfig.h"
#include "SilentLogger.h"

namespace {

// One A4 sheet (210 x 297 mm) captured at 200 dpi from SANE's test scanner:
// its bed is 297 mm square, narrowed to 210 mm wide, showing a grid.
void BM_CaptureA4At200Dpi(benchmark::State &state) {
    const SaneTestConfig config("geometry_max 297.0\n"
                                "geometry_quant 0.0\n"
                                "test-picture \"Grid\"\n");
    const ScannerCapture capture(
        std::make_shared<LimitedScannerDriver>(std::make_shared<SaneDriver>(),
                                               [](std::vector<ScannerOption> &options) {
                                                   // Only the br-x option's maximum is lowered, to 210,
                                                   // narrowing the bed from 297 to an A4 width.
                                                   for (ScannerOption &option : options)
                                                       if (option.Name == "br-x")
                                                           option.Max = 210.0;
                                               }),
        std::make_shared<SilentLogger>());
    int pixels = 0;
    for (auto _ : state) {
        const WorkingImage image = capture.Capture("test:0", nullptr, nullptr);
        pixels = image.Width() * image.Height();
        // Keeps the compiler from discarding the captured image as unused.
        benchmark::DoNotOptimize(image.Pixels().data);
    }
    state.counters["pixels"] = pixels;
}
BENCHMARK(BM_CaptureA4At200Dpi)->Unit(benchmark::kMillisecond);

} // namespace

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "UI/Comum/TWumoApplication.h"

// The main of the benchmarks of forms, charts and the sheet view: they need
// the program's application object (which prints an error that leaves a
// form) before any widget exists; offscreen, so that no display is needed.
int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TWumoApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

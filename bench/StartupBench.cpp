#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "InstalledProgramFolder.h"
#include "UI/Comum/TWumoApplication.h"
#include "UI/ProgramaPrincipal.h"

// The program's start on a program folder as installed, without a main
// database yet (the first start: the database is created and built), until
// its main window is created and the event loop starts. Budget on the
// development machine: under 2 s.

namespace {

void BM_StartupUntilTheMainWindow(benchmark::State &state) {
    auto &application = *dynamic_cast<TWumoApplication *>(QCoreApplication::instance());
    for (auto _ : state) {
        state.PauseTiming();
        auto pasta = std::make_unique<InstalledProgramFolder>();
        auto runtime = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        // Runs as soon as the event loop starts, the main window shown.
        QTimer::singleShot(0, &application, [] { QApplication::closeAllWindows(); });
        if (ExecutarPrograma(application, pasta->Path(), runtime->path()) != 0)
            state.SkipWithError("the program did not start");
        state.PauseTiming();
        pasta.reset();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupUntilTheMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

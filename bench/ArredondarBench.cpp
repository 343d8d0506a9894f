#include <benchmark/benchmark.h>

#include "Domain/Model/Arredondar.h"

// Rounding runs once per measured value of every stroke.
static void BM_Arredondar(benchmark::State &state) {
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Arredondar(1, x));
        x += 0.0137;
    }
}
BENCHMARK(BM_Arredondar);

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <random>
#include <vector>

#include "Domain/Model/TPalo.h"
#include "Domain/Model/TPonto.h"
#include "Domain/Model/TReta.h"

// The sheet analysis measures every stroke against the margins and every pair
// of neighbouring strokes against each other: these calls run in its inner
// loops. Each benchmark makes 10^6 calls over a pool of objects.
namespace {

constexpr int kChamadas = 1'000'000;
constexpr std::size_t kPool = 1024; // a power of two

class Gerador {
public:
    double Coordenada(double de, double ate) { return std::uniform_real_distribution<>(de, ate)(FGerador); }

private:
    std::mt19937 FGerador{4242};
};

// Near-vertical segments, like strokes.
std::vector<std::unique_ptr<TReta>> Palos(Gerador &gerador) {
    std::vector<std::unique_ptr<TReta>> retas;
    for (std::size_t i = 0; i < kPool; ++i) {
        const double x = gerador.Coordenada(0, 1600);
        const double y = gerador.Coordenada(0, 2300);
        retas.push_back(std::make_unique<TReta>(x, y, x + gerador.Coordenada(-8, 8),
                                                y - gerador.Coordenada(20, 60)));
    }
    return retas;
}

// Near-horizontal segments, like the lines drawn through the rows.
std::vector<std::unique_ptr<TReta>> Linhas(Gerador &gerador) {
    std::vector<std::unique_ptr<TReta>> retas;
    for (std::size_t i = 0; i < kPool; ++i) {
        const double y = gerador.Coordenada(0, 2300);
        retas.push_back(std::make_unique<TReta>(0, y, 1600, y + gerador.Coordenada(-40, 40)));
    }
    return retas;
}

void BM_DistanciaPonto(benchmark::State &state) {
    Gerador gerador;
    std::vector<std::unique_ptr<TPonto>> pontos;
    for (std::size_t i = 0; i < kPool + 1; ++i)
        pontos.push_back(
            std::make_unique<TPonto>(gerador.Coordenada(0, 1600), gerador.Coordenada(0, 2300)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pontos[i]->DistanciaPonto(*pontos[i + 1]));
        i = (i + 1) & (kPool - 1);
    }
}
BENCHMARK(BM_DistanciaPonto)->Iterations(kChamadas);

// Calls `chamada` with a stroke and a row line, one pair per iteration.
template <typename Chamada>
void ParesPaloLinha(benchmark::State &state, Chamada chamada) {
    Gerador gerador;
    const auto palos = Palos(gerador);
    const auto linhas = Linhas(gerador);
    std::size_t i = 0;
    for (auto _ : state) {
        chamada(*palos[i], *linhas[i]);
        i = (i + 1) & (kPool - 1);
    }
}

void BM_Interseccao(benchmark::State &state) {
    TPonto ponto;
    ParesPaloLinha(state, [&ponto](const TReta &palo, const TReta &linha) {
        palo.Interseccao(linha, ponto);
        benchmark::DoNotOptimize(ponto.X());
    });
}
BENCHMARK(BM_Interseccao)->Iterations(kChamadas);

void BM_AnguloVector(benchmark::State &state) {
    ParesPaloLinha(state, [](const TReta &palo, const TReta &linha) {
        benchmark::DoNotOptimize(palo.AnguloVectorGraus(linha));
    });
}
BENCHMARK(BM_AnguloVector)->Iterations(kChamadas);

// Every odd stroke of the pool is a parallel copy of the one before it; half
// of the calls compare such a pair, where the intersection does not exist.
void BM_SeCruzam(benchmark::State &state) {
    Gerador gerador;
    std::vector<std::unique_ptr<TPalo>> palos;
    for (std::size_t i = 0; i < kPool; ++i) {
        auto palo = std::make_unique<TPalo>();
        const double x = gerador.Coordenada(0, 1600);
        const double y = gerador.Coordenada(0, 2300);
        if (i % 2 == 1) {
            const TReta &anterior = palos.back()->RetaPalo();
            palo->RetaPalo().SetCoordenadas(anterior.P1().X() + 6, anterior.P1().Y(),
                                            anterior.P2().X() + 6, anterior.P2().Y());
        } else {
            palo->RetaPalo().SetCoordenadas(x, y, x + gerador.Coordenada(-8, 8),
                                            y - gerador.Coordenada(20, 60));
        }
        palos.push_back(std::move(palo));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t outro = i % 2 == 0 ? i + 1 : (i + 2) & (kPool - 1);
        benchmark::DoNotOptimize(palos[i]->SeCruzam(*palos[outro]));
        i = (i + 1) & (kPool - 1);
    }
}
BENCHMARK(BM_SeCruzam)->Iterations(kChamadas);

} // namespace

#include <benchmark/benchmark.h>

#include "Domain/Model/TResultadoAvaliacao.h"

namespace {

constexpr int kConjuntosPorTempo = 20;
constexpr int kPalosPorConjunto = 20; // 400 strokes per interval
constexpr int kLinhas = 60;

// One measurement run as the sheet measurement makes it: sets of strokes
// per interval, then one entry per written line, then the hook counts.
void Preencher(TResultadoAvaliacao &r) {
    r.Clear();
    for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t) {
        for (int c = 0; c < kConjuntosPorTempo; ++c) {
            r.AddProdutividade(t, kPalosPorConjunto);
            for (int p = 0; p < kPalosPorConjunto; ++p) {
                r.AddTamanho(t, 3.0 + 0.01 * p + 0.1 * t);
                r.AddInclinacao(t, -2.0 + 0.2 * p);
            }
            r.AddDistanciaEntrePalos(t, 45.0 + c);
        }
    }
    for (int l = 0; l < kLinhas; ++l) {
        r.AddMargemEsquerda(10.0 + 0.1 * l);
        r.AddMargemDireita(8.0 - 0.05 * l);
        r.AddDirecaoDaLinha(0.5 - 0.01 * l);
        r.AddDistanciaEntreLinhasEsquerda(9.0 + 0.02 * l);
        r.AddDistanciaEntreLinhasDireita(9.5 - 0.02 * l);
    }
    r.SetMargemSuperior(1, 20.0);
    r.SetMargemSuperior(2, 21.0);
    for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t)
        r.AddGanchosPorTempo(t, t);
}

// Every value the classification, the results step and the suspect search
// read from a result.
double LerTudo(const TResultadoAvaliacao &r) {
    double soma = 0.0;
    for (int v = 0; v < kVariavelCount; ++v)
        if (v != vaGancho)
            soma += r.GetVariavel(static_cast<TVariavel>(v));
    soma += r.GanchosTotalPercentual();
    for (TVertical v : {vSuperior, vInferior})
        for (THorizontal h : {hEsquerdo, hDireito})
            soma += r.GetGanchosPorTipoPercentual(v, h);
    for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t)
        soma += r.GetGanchosPorTempoPercentual(t);
    double media = 0.0;
    double desvio = 0.0;
    r.TamanhoMedioEDesvioPadrao(media, desvio);
    soma += media + desvio;
    r.InclinacaoMediaEDesvioPadrao(media, desvio);
    return soma + media + desvio;
}

// A whole measurement run and its reading; the goal is well under 0.1 ms.
void BM_ResultadoPreencherELer(benchmark::State &state) {
    TResultadoAvaliacao r;
    for (auto _ : state) {
        Preencher(r);
        benchmark::DoNotOptimize(LerTudo(r));
    }
}
BENCHMARK(BM_ResultadoPreencherELer)->Unit(benchmark::kMicrosecond);

// Reading alone, as the forms and the export do between runs.
void BM_ResultadoLer(benchmark::State &state) {
    TResultadoAvaliacao r;
    Preencher(r);
    for (auto _ : state)
        benchmark::DoNotOptimize(LerTudo(r));
}
BENCHMARK(BM_ResultadoLer)->Unit(benchmark::kMicrosecond);

} // namespace

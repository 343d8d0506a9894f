#include <memory>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include "App/TCandidatoService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "RealServices.h"
#include "SilentLogger.h"
#include "TempDatabase.h"

// Saving through the candidate service, in one transaction with its
// completeness check and journal. Budgets on the development machine: a new
// evaluation of 3,000 strokes under 100 ms; saving it again unchanged under
// 5 ms, writing no row.

namespace {

// The candidate service, logging nowhere, over the real services' migrated
// main database and program folder.
struct CandidatoServiceDatabase {
    // The rows changed on the connection so far.
    int RowsWritten() const {
        return sqlite3_total_changes(Banco.Connection->Connection().Handle());
    }

    RealServices Banco;
    std::unique_ptr<TCandidatoService> Service = std::make_unique<TCandidatoService>(
        Banco.Facade, Banco.Configuracao, std::make_shared<SilentLogger>(),
        std::make_shared<TOperacoesDeArquivo>());
};

// 4 sheets of 15 stroke sets of 50 strokes: 3,000 strokes.
std::unique_ptr<TCandidato> TresMilPalos() {
    auto candidato = NewCandidato(QStringLiteral("Ana"));
    AddSheets(*candidato->Avaliacao(), 4, 15, 50);
    return candidato;
}

void BM_SaveANewEvaluationOf3000Strokes(benchmark::State &state) {
    CandidatoServiceDatabase db;
    for (auto _ : state) {
        state.PauseTiming();
        const auto candidato = TresMilPalos();
        state.ResumeTiming();
        db.Service->Save(*candidato);
    }
}
BENCHMARK(BM_SaveANewEvaluationOf3000Strokes)->Unit(benchmark::kMillisecond);

void BM_SaveTheSameEvaluationAgainUnchanged(benchmark::State &state) {
    CandidatoServiceDatabase db;
    const auto candidato = TresMilPalos();
    db.Service->Save(*candidato);
    const int before = db.RowsWritten();
    for (auto _ : state)
        db.Service->Save(*candidato);
    state.counters["rows_written"] = db.RowsWritten() - before;
}
BENCHMARK(BM_SaveTheSameEvaluationAgainUnchanged)->Unit(benchmark::kMillisecond);

} // namespace

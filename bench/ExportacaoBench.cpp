#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include <QLocale>

#include "App/Repository/IConnection.h"
#include "App/TAvaliacaoService.h"
#include "App/TCandidatoService.h"
#include "App/TExportarAvaliacoesService.h"
#include "App/TGrupoService.h"
#include "App/TLaudoService.h"
#include "AvaliacaoDeExemplo.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "RealServices.h"
#include "SilentLogger.h"

// The CSV export of 500 complete evaluations of 1,200 strokes each, through
// the real services and the demonstration norm tables: every candidate
// loaded whole, measured, classified and written. Budget on the development
// machine: under 10 ms per evaluation, loading included (the counter
// "por_avaliacao").

namespace {

constexpr int kAvaliacoes = 500;

// The 500 evaluations (four rows of about 60 strokes per interval), saved
// complete through the candidate service, and the export service. Built once.
class Exportacao {
public:
    Exportacao() {
        const auto logger = std::make_shared<SilentLogger>();
        const auto candidatos = std::make_shared<TCandidatoService>(
            FBanco.Facade, FBanco.Configuracao, logger, std::make_shared<TOperacoesDeArquivo>());
        for (int i = 1; i <= kAvaliacoes; ++i) {
            auto candidato =
                NovaAvaliacaoCompleta(QStringLiteral("Candidato %1").arg(i), i, i % 7, 4, 60);
            candidatos->Save(*candidato);
            if (candidato->Avaliacao()->Status() != saCompleta)
                throw std::runtime_error("an evaluation was saved incomplete");
            auto listado = std::make_unique<TCandidato>();
            listado->SetID(candidato->ID());
            FListados.Add(std::move(listado));
        }
        const auto normas = CreateClassificacaoConnection();
        normas->SetDatabase(QStringLiteral(WUMO_NORM_DATABASE));
        normas->Connect();
        FServico = std::make_unique<TExportarAvaliacoesService>(
            candidatos,
            std::make_shared<TAvaliacaoService>(FBanco.Facade, FBanco.Configuracao,
                                                std::make_shared<TAvaliadorDeFolhaDeTeste>(logger),
                                                logger),
            std::make_shared<TGrupoService>(FBanco.Facade),
            std::make_shared<TLaudoService>(
                std::make_shared<TDAOClassificacaoQuantitativaFacade>(normas), logger),
            logger, QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    // The number of evaluations left out.
    int Exportar() {
        return FServico->ExportarCSV(FListados,
                                     FBanco.Pasta.FilePath(QStringLiteral("Estatisticas.csv")));
    }

private:
    RealServices FBanco;
    TCandidatos FListados;
    std::unique_ptr<TExportarAvaliacoesService> FServico;
};

void BM_ExportarCSV500AvaliacoesDe1200Palos(benchmark::State &state) {
    static Exportacao exportacao;
    for (auto _ : state)
        if (exportacao.Exportar() != 0)
            state.SkipWithError("an evaluation was left out of the file");
    state.counters["por_avaliacao"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kAvaliacoes),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExportarCSV500AvaliacoesDe1200Palos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

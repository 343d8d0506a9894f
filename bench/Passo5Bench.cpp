#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QStackedWidget>

#include "App/Repository/IConnection.h"
#include "App/TAvaliacaoService.h"
#include "App/TCandidatoService.h"
#include "App/TLaudoService.h"
#include "AvaliacaoDeExemplo.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "FakeServiceFactory.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "RealServices.h"
#include "SilentLogger.h"
#include "TPassoVazio.h"
#include "UI/Assistente/Passo5/TfrmPasso5.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"

// The refresh of the results step as it runs each time the page is entered:
// the evaluation measured again from its sheet (four rows of about 60
// strokes per interval, 1,200 strokes), classified against the
// demonstration norm tables, and every card, table, chart and
// interpretation filled. Budget on the development machine: under 150 ms.

namespace {

// The wizard on the results page of a complete evaluation, over the real
// services and a main database made by the real migration.
class ResultadoNaTela {
public:
    ResultadoNaTela() {
        const auto logger = std::make_shared<SilentLogger>();
        const auto normas = CreateClassificacaoConnection();
        normas->SetDatabase(QStringLiteral(WUMO_NORM_DATABASE));
        normas->Connect();
        FFactory->Configuracao = FBanco.Configuracao;
        FFactory->Logger = logger;
        FFactory->Candidatos = std::make_shared<TCandidatoService>(
            FBanco.Facade, FBanco.Configuracao, logger, std::make_shared<TOperacoesDeArquivo>());
        FFactory->Avaliacoes = std::make_shared<TAvaliacaoService>(
            FBanco.Facade, FBanco.Configuracao, std::make_shared<TAvaliadorDeFolhaDeTeste>(logger),
            logger);
        FFactory->Laudos = std::make_shared<TLaudoService>(
            std::make_shared<TDAOClassificacaoQuantitativaFacade>(normas), logger);
        FCandidato = NovaAvaliacaoCompleta(QStringLiteral("Maria da Silva"), 345, 1, 4, 60);

        // The steps before the results let the user on at once.
        const TCriadoresDePassos passos = PassosCom<TfrmPasso5>(4);
        FAssistente = std::make_unique<TfrmAdicionarTeste>(nullptr, FFactory, passos);
        FAssistente->SetCandidato(FCandidato.get());
        FAssistente->show();
        auto *proximo = FAssistente->findChild<QPushButton *>(QStringLiteral("btProximo"));
        for (std::size_t i = 0; i + 1 < passos.size(); ++i)
            proximo->click();
        auto *paginas = FAssistente->findChild<QStackedWidget *>(QStringLiteral("pgPrincipal"));
        FPasso = dynamic_cast<TfrmPasso5 *>(paginas->currentWidget());
        if (FPasso == nullptr)
            throw std::runtime_error("the wizard did not reach the results page");
    }

    void Atualizar() { FPasso->Activate(); }

private:
    RealServices FBanco;
    std::shared_ptr<FakeServiceFactory> FFactory = std::make_shared<FakeServiceFactory>();
    std::unique_ptr<TCandidato> FCandidato;
    std::unique_ptr<TfrmAdicionarTeste> FAssistente;
    TfrmPasso5 *FPasso = nullptr;
};

void BM_AtualizarResultado(benchmark::State &state) {
    ResultadoNaTela tela;
    for (auto _ : state)
        tela.Atualizar();
}
BENCHMARK(BM_AtualizarResultado)->Unit(benchmark::kMillisecond);

} // namespace

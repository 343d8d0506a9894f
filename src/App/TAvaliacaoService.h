#pragma once

#include <memory>

#include "App/IAvaliacaoService.h"

class IAvaliadorDeFolhaDeTeste;
class IConfiguracaoService;
class IDAOFacade;
class ILoggerService;

// The evaluation service: measures the sheets with the sheet evaluator into
// the evaluation's own result and adds the hook counts typed by hand, by the
// kind of hook analysis chosen. A count of -1 (not informed) is left out.
class TAvaliacaoService final : public IAvaliacaoService {
public:
    TAvaliacaoService(std::shared_ptr<IDAOFacade> aDAOFacade,
                      std::shared_ptr<IConfiguracaoService> aConfiguracaoService,
                      std::shared_ptr<IAvaliadorDeFolhaDeTeste> aAvaliadorDeFolhaDeTeste,
                      std::shared_ptr<ILoggerService> aLogger);

    TResultadoAvaliacao &Avaliar(TAvaliacao &avaliacao) override;
    // Raises EFalhaAoAvaliarPalos, with the result cleared and nothing
    // measured, unless exactly one sheet has a top margin.
    TResultadoAvaliacao &AvaliarParcialmenteAteAFolha(TAvaliacao &avaliacao,
                                                      TFolhaDeTeste *avaliarAteAFolha) override;
    // Looked up unless both the lot and the sheet number are 0.
    void VerificaSeNumeroFolhaExiste(const TAvaliacao &avaliacao) override;
    // Always for the legacy region; otherwise for an evaluation included
    // before the day the new tables start.
    bool PodeUtilizarTabelaAntiga(const TAvaliacao &avaliacao) override;

private:
    static void AdicionarGanchos(const TAvaliacao &avaliacao, TResultadoAvaliacao &resultado);

    std::shared_ptr<IDAOFacade> FDAOFacade;
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IAvaliadorDeFolhaDeTeste> FAvaliadorDeFolhaDeTeste;
    std::shared_ptr<ILoggerService> FLogger;
};

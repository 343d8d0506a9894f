#pragma once

#include <functional>

#include "App/IAvaliacaoService.h"

// An evaluation service for form tests: each measurement (Avaliar measures
// every sheet, as AvaliarParcialmenteAteAFolha with no sheet) is counted,
// runs the test's hook, which may measure or raise, and answers the
// evaluation's own result. The other operations raise std::logic_error.
class FakeAvaliacaoService : public IAvaliacaoService {
public:
    std::function<void(TAvaliacao &, TFolhaDeTeste *)> AoAvaliar;
    int Avaliacoes = 0;

    TResultadoAvaliacao &Avaliar(TAvaliacao &avaliacao) override;
    TResultadoAvaliacao &AvaliarParcialmenteAteAFolha(TAvaliacao &avaliacao,
                                                      TFolhaDeTeste *avaliarAteAFolha) override;
    void VerificaSeNumeroFolhaExiste(const TAvaliacao &avaliacao) override;
    bool PodeUtilizarTabelaAntiga(const TAvaliacao &avaliacao) override;
};

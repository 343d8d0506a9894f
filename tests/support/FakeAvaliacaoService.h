#pragma once

#include "App/IAvaliacaoService.h"

// An evaluation service for tests: Avaliar answers the evaluation's own
// result as the test filled it, without measuring any sheet, and counts
// its calls.
class FakeAvaliacaoService : public IAvaliacaoService {
public:
    TResultadoAvaliacao &Avaliar(TAvaliacao &avaliacao) override;
    TResultadoAvaliacao &AvaliarParcialmenteAteAFolha(TAvaliacao &avaliacao, TFolhaDeTeste *avaliarAteAFolha) override;
    void VerificaSeNumeroFolhaExiste(const TAvaliacao &avaliacao) override;
    bool PodeUtilizarTabelaAntiga(const TAvaliacao &avaliacao) override;

    int Avaliacoes() const { return FAvaliacoes; }

private:
    int FAvaliacoes = 0;
};

/*
 * Both measurement calls funnel into AvaliarParcialmenteAteAFolha, which counts the call, runs the
 * optional AoAvaliar hook and returns the evaluation's own result. The two checks throw
 * std::logic_error when called.
 */
#include "FakeAvaliacaoService.h"

#include <stdexcept>

#include "Domain/Model/TAvaliacao.h"

TResultadoAvaliacao &FakeAvaliacaoService::Avaliar(TAvaliacao &avaliacao) {
    return AvaliarParcialmenteAteAFolha(avaliacao, nullptr);
}

TResultadoAvaliacao &FakeAvaliacaoService::AvaliarParcialmenteAteAFolha(
    TAvaliacao &avaliacao, TFolhaDeTeste *avaliarAteAFolha) {
    // The count goes up before the hook runs, so a hook that throws still counts the call.
    ++Avaliacoes;
    if (AoAvaliar)
        AoAvaliar(avaliacao, avaliarAteAFolha);
    return avaliacao.ResultadoAvaliacao();
}

void FakeAvaliacaoService::VerificaSeNumeroFolhaExiste(const TAvaliacao &) {
    throw std::logic_error("FakeAvaliacaoService: VerificaSeNumeroFolhaExiste was not expected");
}

bool FakeAvaliacaoService::PodeUtilizarTabelaAntiga(const TAvaliacao &) {
    throw std::logic_error("FakeAvaliacaoService: PodeUtilizarTabelaAntiga was not expected");
}

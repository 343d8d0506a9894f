#include "FakeAvaliacaoService.h"

#include "Domain/Model/TAvaliacao.h"

TResultadoAvaliacao &FakeAvaliacaoService::Avaliar(TAvaliacao &avaliacao) {
    ++FAvaliacoes;
    return avaliacao.ResultadoAvaliacao();
}

TResultadoAvaliacao &FakeAvaliacaoService::AvaliarParcialmenteAteAFolha(TAvaliacao &avaliacao, TFolhaDeTeste *) {
    return Avaliar(avaliacao);
}

void FakeAvaliacaoService::VerificaSeNumeroFolhaExiste(const TAvaliacao &) {}

bool FakeAvaliacaoService::PodeUtilizarTabelaAntiga(const TAvaliacao &) { return true; }

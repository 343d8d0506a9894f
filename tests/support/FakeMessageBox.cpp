/*
 * Exibir records the box before it answers, so the box is kept even when no answer is queued.
 * Queued answers are used once each, oldest first.
 */
#include "FakeMessageBox.h"

int FakeMessageBox::Exibir(const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes, TBotaoPadrao padrao) {
    FBoxes.push_back({texto, tipo, botoes, padrao});
    if (FRespostas.empty())
        return rmOK;
    const int resposta = FRespostas.front();
    FRespostas.pop_front();
    return resposta;
}

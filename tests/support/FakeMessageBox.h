#pragma once

#include <deque>
#include <vector>

#include "Infra/IMessageBox.h"

// A message box for tests: records every box and answers from a queue
// (OK when the queue is empty).
class FakeMessageBox : public IMessageBox {
public:
    struct TBox {
        QString Texto;
        TTipoMensagem Tipo;
        TBotoesMensagem Botoes;
        TBotaoPadrao Padrao;
    };

    int Exibir(const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes, TBotaoPadrao padrao) override;

    void QueueAnswer(int resposta) { FRespostas.push_back(resposta); }
    const std::vector<TBox> &Boxes() const { return FBoxes; }

private:
    std::deque<int> FRespostas;
    std::vector<TBox> FBoxes;
};

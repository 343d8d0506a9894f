#pragma once

#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TMyList.h"

class TAvaliacao;

// The sheets of one evaluation.
class TFolhasDeTeste : public TMyList<TFolhaDeTeste> {
public:
    explicit TFolhasDeTeste(TAvaliacao *avaliacao) : FAvaliacao(avaliacao) {}

    // The evaluation that owns the list.
    TAvaliacao *Avaliacao() const { return FAvaliacao; }

    // The largest Sequencia among the live sheets and those waiting for
    // deletion; 0 when there are none. So a number is never reused while the
    // deletion of its sheet is pending.
    int GetMaxSequencia() const;
    // The number of live sheets whose top margin is marked.
    int QuantidadeMargensSuperiores() const;
    bool PossuiMargemSuperior() const { return QuantidadeMargensSuperiores() > 0; }

private:
    TAvaliacao *FAvaliacao;
};

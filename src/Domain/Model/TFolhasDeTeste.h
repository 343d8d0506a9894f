#pragma once

#include <cstdint>

#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TMyList.h"

class TAvaliacao;

// The sheets of one evaluation. Every addition or removal of a live sheet
// moves a change counter on, so that a form holding a sheet can tell whether
// the list changed since it last looked, without ever following the address
// of a sheet that may have been freed.
class TFolhasDeTeste : public TMyList<TFolhaDeTeste> {
public:
    explicit TFolhasDeTeste(TAvaliacao *avaliacao) : FAvaliacao(avaliacao) {}

    // Moves on with every Add, Clear, Delete and Remove, whatever they find:
    // each marks the list, and every mark moves the counter on.
    std::uint64_t Alteracoes() const { return FAlteracoes; }
    void MarkDirty() override;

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
    std::uint64_t FAlteracoes = 0;
};

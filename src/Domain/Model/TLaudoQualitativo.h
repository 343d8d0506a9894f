#pragma once

#include <array>
#include <memory>

#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TLaudoQualitativoItemAbstract.h"

class TAvaliacao;

// The qualitative checklist of one evaluation, one item per group. It is
// not stored: DefinirAvaliacao rebuilds it from the evaluation's answers,
// and every option marked through an item is written straight back into
// them. The evaluation must outlive the binding.
class TLaudoQualitativo {
public:
    TLaudoQualitativo();
    ~TLaudoQualitativo();
    TLaudoQualitativo(const TLaudoQualitativo &) = delete;
    TLaudoQualitativo &operator=(const TLaudoQualitativo &) = delete;

    // Binds every item to the evaluation's answer list, resets them and shows
    // the stored answers. An answer of a group outside the checklist is
    // ignored; a single choice outside the group's options shows unanswered.
    void DefinirAvaliacao(TAvaliacao &avaliacao);
    TLaudoQualitativoItemAbstract &GetItems(TGrupoQualitativo index) const;
    // Whether every item is marked; the hooks item counts only when the
    // evaluation assesses hooks qualitatively. EAssertionFailed before
    // DefinirAvaliacao.
    bool TodosEstaoMarcados() const;

private:
    std::array<std::unique_ptr<TLaudoQualitativoItemAbstract>, kGrupoQualitativoCount>
        FGruposQualitativos;
    TAvaliacao *FAvaliacao = nullptr;
};

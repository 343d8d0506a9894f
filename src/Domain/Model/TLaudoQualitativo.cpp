#include "Domain/Model/TLaudoQualitativo.h"

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TLaudoQualitativoItemEmotividade.h"
#include "Domain/Model/TLaudoQualitativoItemPadrao.h"
#include "Domain/Model/TLaudoQualitativoOutrasIrregularidades.h"
#include "Domain/Model/TQualitativoLista.h"

namespace {

// Every item class takes the same four arguments, all looked up from the group's tables, so one
// template serves every case.
template <typename TItem>
std::unique_ptr<TLaudoQualitativoItemAbstract> NovoItem(TGrupoQualitativo grupo) {
    return std::make_unique<TItem>(grupo, QuantidadeDeOpcoesDoGrupo(grupo), OpcoesDoGrupo(grupo),
                                   LaudosDoGrupo(grupo));
}

std::unique_ptr<TLaudoQualitativoItemAbstract> NovoItemDoGrupo(TGrupoQualitativo grupo) {
    // gqPressaoQualidade is a plain multiple choice, two groups have their own subclasses, and any
    // other group is a single choice.
    switch (grupo) {
    case gqPressaoQualidade:
        return NovoItem<TLaudoQualitativoItemMultiplaEscolha>(grupo);
    case gqOutrasIrregularidades:
        return NovoItem<TLaudoQualitativoOutrasIrregularidades>(grupo);
    case gqEmotividade:
        return NovoItem<TLaudoQualitativoItemEmotividade>(grupo);
    default:
        return NovoItem<TLaudoQualitativoItemPadrao>(grupo);
    }
}

} // namespace

TLaudoQualitativo::TLaudoQualitativo() {
    // Group numbers run from 0 to kGrupoQualitativoCount-1, so the loop index is both the enum
    // value and the array slot.
    for (int g = 0; g < kGrupoQualitativoCount; ++g)
        FGruposQualitativos[static_cast<std::size_t>(g)] =
            NovoItemDoGrupo(static_cast<TGrupoQualitativo>(g));
}

TLaudoQualitativo::~TLaudoQualitativo() = default;

void TLaudoQualitativo::DefinirAvaliacao(TAvaliacao &avaliacao) {
    FAvaliacao = &avaliacao;
    TQualitativoLista &respostas = avaliacao.Qualitativos();
    // The reset is needed because a group with no stored answer must show unanswered rather than
    // keep the previous evaluation's selection; binding first sends later marks into this
    // evaluation's list.
    for (auto &item : FGruposQualitativos) {
        item->SetQualitativoLista(&respostas);
        item->Reset();
    }
    // When the list holds two answers for one group, the one read later wins, since
    // CarregarResposta overwrites the selection.
    for (const TQualitativo &resposta : respostas) {
        const int grupo = resposta.NumeroGrupo();
        // The range check protects the unchecked array index.
        if (grupo >= 0 && grupo < kGrupoQualitativoCount)
            FGruposQualitativos[static_cast<std::size_t>(grupo)]->CarregarResposta(
                resposta.ValorGrupo());
    }
}

TLaudoQualitativoItemAbstract &TLaudoQualitativo::GetItems(TGrupoQualitativo index) const {
    // at throws std::out_of_range for an index outside the array instead of reading past it.
    return *FGruposQualitativos.at(index);
}

bool TLaudoQualitativo::TodosEstaoMarcados() const {
    WUMO_ASSERT(FAvaliacao != nullptr,
                QStringLiteral("Defina a Avaliação antes de chamar o método TodosEstaoMarcados."));
    // The hooks item is skipped unless the hook analysis type is tagQualitativo; every other item
    // must be marked.
    const bool contaGanchos = FAvaliacao->TipoAnaliseGancho() == tagQualitativo;
    for (const auto &item : FGruposQualitativos)
        if ((item->Grupo() != gqGanchos || contaGanchos) && !item->Marcado())
            return false;
    return true;
}

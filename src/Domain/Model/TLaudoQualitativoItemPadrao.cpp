/*
 * Implements the single-choice item, whose selected value is one option index or -1.
 * SetOpcaoSelecionada validates the index, writes it to the bound answer list and then keeps it.
 * Clearing the choice removes the answer instead of writing one.
 */
#include "Domain/Model/TLaudoQualitativoItemPadrao.h"

TLaudoQualitativoItemPadrao::TLaudoQualitativoItemPadrao(TGrupoQualitativo grupo, int qtdOpcoes,
                                                         const TMyArray &opcoes,
                                                         const TMyArray &laudos)
    : TLaudoQualitativoItemAbstract(grupo, qtdOpcoes, opcoes, laudos) {
    // -1 means unanswered, so Marcado is false after construction.
    Reset();
}

void TLaudoQualitativoItemPadrao::SetOpcaoSelecionada(int value) {
    if (value < 0 || value >= Count())
        RaiseOpcaoInvalida(value);
    DefinirResposta(value);
    GuardarOpcaoSelecionada(value);
}

bool TLaudoQualitativoItemPadrao::SelecaoValida() const {
    return OpcaoSelecionada() >= 0 && OpcaoSelecionada() < Count();
}

QString TLaudoQualitativoItemPadrao::NomeOpcaoSelecionada() const {
    // SelecaoValida guards the table index, so -1 gives an empty name.
    return SelecaoValida() ? Opcoes()[static_cast<std::size_t>(OpcaoSelecionada())] : QString();
}

QString TLaudoQualitativoItemPadrao::Laudo() const {
    return SelecaoValida() ? Laudos()[static_cast<std::size_t>(OpcaoSelecionada())] : QString();
}

bool TLaudoQualitativoItemPadrao::Marcado() const {
    // 0 is a real option here, so only a negative value counts as unmarked.
    return OpcaoSelecionada() >= 0;
}

void TLaudoQualitativoItemPadrao::Reset() {
    GuardarOpcaoSelecionada(-1);
}

void TLaudoQualitativoItemPadrao::LigarOpcao(int opcao) {
    SetOpcaoSelecionada(opcao);
}

void TLaudoQualitativoItemPadrao::DesligarOpcao(int) {
    // The answer is removed before the item is reset, because Reset alone would leave it in the
    // list.
    ExcluirResposta();
    Reset();
}

bool TLaudoQualitativoItemPadrao::OpcaoLigada(int opcao) const {
    return opcao >= 0 && opcao < Count() && opcao == OpcaoSelecionada();
}

int TLaudoQualitativoItemPadrao::OpcaoDeUmaResposta(int valorGrupo) const {
    // A stored value outside 0..Count-1, such as 7 for three options, loads as -1 and shows as
    // unanswered.
    return valorGrupo >= 0 && valorGrupo < Count() ? valorGrupo : -1;
}

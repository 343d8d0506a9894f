/*
 * Keeps the qualitative answers findable by group: FindByGrupo is a linear scan over the live
 * answers, and DefinirValorGrupo and ExcluirValorGrupo both go through it, so each group keeps a
 * single answer.
 */
#include "Domain/Model/TQualitativoLista.h"

TQualitativoLista::TQualitativoLista(TAvaliacao *avaliacao) : FAvaliacao(avaliacao) {
}

TQualitativo *TQualitativoLista::FindByGrupo(int numeroGrupo) const {
    for (TQualitativo &qualitativo : *this)
        if (qualitativo.NumeroGrupo() == numeroGrupo)
            return &qualitativo;
    return nullptr;
}

void TQualitativoLista::DefinirValorGrupo(int numeroGrupo, int valorGrupo) {
    TQualitativo *qualitativo = FindByGrupo(numeroGrupo);
    if (qualitativo == nullptr) {
        qualitativo = &TQualitativo::Create(*this);
        qualitativo->SetNumeroGrupo(numeroGrupo);
        // The group number is set before sorting because it is the sort key; a new answer still
        // holds group 0 and would be placed wrongly if sorted first.
        Sort();
    }
    qualitativo->SetValorGrupo(valorGrupo);
}

void TQualitativoLista::ExcluirValorGrupo(int numeroGrupo) {
    if (TQualitativo *qualitativo = FindByGrupo(numeroGrupo))
        Remove(qualitativo);
}

void TQualitativoLista::Sort() {
    TMyList<TQualitativo>::Sort([](const TQualitativo &a, const TQualitativo &b) {
        return a.NumeroGrupo() < b.NumeroGrupo() ? -1 : (a.NumeroGrupo() > b.NumeroGrupo() ? 1 : 0);
    });
}

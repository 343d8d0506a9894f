#pragma once

#include "Domain/Model/TMyList.h"
#include "Domain/Model/TQualitativo.h"

class TAvaliacao;

// The qualitative answers of an evaluation: at most one per group, kept in
// ascending group order by DefinirValorGrupo.
class TQualitativoLista : public TMyList<TQualitativo> {
public:
    explicit TQualitativoLista(TAvaliacao *avaliacao);

    // The evaluation that owns the list; may be null.
    TAvaliacao *Avaliacao() const { return FAvaliacao; }

    // The first live answer of the group, or null.
    TQualitativo *FindByGrupo(int numeroGrupo) const;
    // Sets the group's answer, creating it (and re-sorting the list) when the
    // group has none; the answer is marked dirty only when its value changes.
    void DefinirValorGrupo(int numeroGrupo, int valorGrupo);
    // Removes the group's answer, if any: a new answer is freed, a stored one
    // waits in the deleted list for the next save.
    void ExcluirValorGrupo(int numeroGrupo);
    // Sorts the live answers by group, ascending.
    void Sort();

private:
    TAvaliacao *FAvaliacao;
};

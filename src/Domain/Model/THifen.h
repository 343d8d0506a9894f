#pragma once

#include <QString>

#include "Domain/Model/TMyObject.h"
#include "Domain/Model/TReta.h"

class TConjuntoDePalos;
class THifenLista;

// The short horizontal mark that closes an interval on a row. The segment's
// Owner is the hyphen and any change of it marks the hyphen dirty.
class THifen : public TMyObject {
public:
    // A free hyphen, in no list.
    THifen();

    // A new hyphen added to `lista`, which owns it. Raises
    // EConjuntoDePalosJaPossuiHifen, and adds nothing, when the list already
    // holds two hyphens.
    static THifen &Create(THifenLista &lista);

    // The list that owns the hyphen; null for a free hyphen.
    THifenLista *HifenLista() const { return FHifenLista; }

    TReta &Reta() { return FReta; }
    const TReta &Reta() const { return FReta; }

    // The rounded coordinates, as stored.
    int x1() const;
    int y1() const;
    int x2() const;
    int y2() const;

    // The right and the left end of the segment, as its own point objects
    // (P1 is right and P2 left on equal X).
    TPonto &PontoDireito();
    const TPonto &PontoDireito() const;
    TPonto &PontoEsquerdo();
    const TPonto &PontoEsquerdo() const;

    // The distance from the right end to the right margin. Raises
    // ETesteInvalido when the right end lies on the margin or beyond it.
    double DistanciaMargemDireita(const TReta &margem) const;
    // The distance from the left end to the left margin. Raises
    // ETesteInvalido when the left end lies beyond it; on it gives 0.
    double DistanciaMargemEsquerda(const TReta &margem) const;

    // The hyphen's middle lies left of the middle of the set's line or level
    // with it.
    bool EstaAEsquerda(const TConjuntoDePalos &conjunto) const;
    // This hyphen's left end lies strictly left of the other's.
    bool EstaMaisAEsquerda(const THifen &hifen) const;

    bool IsClear() const { return FReta.IsClear(); }

    bool Equals(const TMyObject *value) const override;
    QString ToString(int identity) const override;

private:
    explicit THifen(THifenLista *lista);

    THifenLista *FHifenLista = nullptr;
    TReta FReta;
};

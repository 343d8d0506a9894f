#pragma once

#include <QString>

#include "Domain/Model/THifenLista.h"
#include "Domain/Model/TMyObject.h"
#include "Domain/Model/TPalos.h"
#include "Domain/Model/TReta.h"

class TConjuntoDePalosLista;

// The strokes of one interval on one row: the line the user drew through the
// row, the interval, the strokes found along it and up to two hyphens. A
// change of the line or of the interval marks the set dirty; changes of its
// lists mark only the lists. The line has no Owner, so its drawn object
// carries no entity.
class TConjuntoDePalos : public TMyObject {
public:
    // A free set, in no list.
    TConjuntoDePalos();

    // A new set added to `lista`, which owns it.
    static TConjuntoDePalos &Create(TConjuntoDePalosLista &lista);

    // The list that owns the set; null for a free set.
    TConjuntoDePalosLista *ConjuntoDePalosLista() const { return FConjuntoDePalosLista; }

    THifenLista &HifenLista() { return FHifenLista; }
    const THifenLista &HifenLista() const { return FHifenLista; }
    TPalos &Palos() { return FPalos; }
    const TPalos &Palos() const { return FPalos; }
    TReta &Reta() { return FReta; }
    const TReta &Reta() const { return FReta; }

    // The sheet row of the set, written by the line identification; not
    // stored, marks nothing.
    int Linha() const { return FLinha; }
    void SetLinha(int value) { FLinha = value; }

    // Whether the set has been through stroke detection, in this run or, for
    // a set read from the database, in the correction that stored it.
    // Detection adds no stroke to such a set, so it keeps exactly the strokes
    // the user left in it. Not stored, marks nothing.
    bool Detectado() const { return FDetectado; }
    void MarcarDetectado() { FDetectado = true; }

    // The interval, 1 to 5 in use; marks the set dirty when it changes.
    int Tempo() const { return FTempo; }
    void SetTempo(int value);

    // The rounded coordinates of the line, as stored.
    int x1() const;
    int y1() const;
    int x2() const;
    int y2() const;

    // The left end of the row part the set covers: the first stroke's base, or
    // the left end of a hyphen on the left of the set that lies strictly
    // further left. The very point object, not a copy. Raises the list index
    // error when the set has no strokes.
    const TPonto &LimiteEsquerda() const;
    // The right end: the last stroke's base, or the right end of a hyphen not
    // on the left of the set that lies right of it or level with it.
    const TPonto &LimiteDireita() const;

    // Equal interval and line; strokes, hyphens and row are not compared.
    bool Equals(const TMyObject *value) const override;
    QString ToString(int identity) const override;

private:
    explicit TConjuntoDePalos(TConjuntoDePalosLista *lista);

    TConjuntoDePalosLista *FConjuntoDePalosLista = nullptr;
    // Destroyed in reverse order: hyphens, line, strokes.
    TPalos FPalos;
    TReta FReta;
    THifenLista FHifenLista;
    int FLinha = 0;
    int FTempo = 0;
    bool FDetectado = false;
};

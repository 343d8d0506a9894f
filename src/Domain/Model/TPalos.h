#pragma once

#include <memory>

#include "Domain/Model/TMyList.h"
#include "Domain/Model/TPalo.h"

class TConjuntoDePalos;

// The strokes of one stroke set. Taking a stroke out of the list also removes
// the suspect entries that flag it.
class TPalos : public TMyList<TPalo> {
public:
    explicit TPalos(TConjuntoDePalos *conjuntoDePalos) : FConjuntoDePalos(conjuntoDePalos) {}

    // The stroke set that holds the list.
    TConjuntoDePalos *ConjuntoDePalos() const { return FConjuntoDePalos; }

    void Delete(int index) override;
    int Remove(TPalo *item) override;

    // Orders the strokes left to right: by the whole-pixel column of the base,
    // then of the upper end. Strokes that compare equal keep no defined order.
    void Sort();

private:
    TConjuntoDePalos *FConjuntoDePalos;
};

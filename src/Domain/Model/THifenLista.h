#pragma once

#include <memory>

#include "Domain/Model/THifen.h"
#include "Domain/Model/TMyList.h"

class TConjuntoDePalos;

// The hyphens of one stroke set: at most two live ones.
class THifenLista : public TMyList<THifen> {
public:
    explicit THifenLista(TConjuntoDePalos *conjuntoDePalos) : FConjuntoDePalos(conjuntoDePalos) {}

    // The stroke set that holds the list.
    TConjuntoDePalos *ConjuntoDePalos() const { return FConjuntoDePalos; }

    // Raises EConjuntoDePalosJaPossuiHifen, and frees the hyphen, when the list
    // already holds two live hyphens.
    int Add(std::unique_ptr<THifen> item) override;

private:
    TConjuntoDePalos *FConjuntoDePalos;
};

#pragma once

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TMyList.h"

class TFolhaDeTeste;

// The stroke sets of one sheet.
class TConjuntoDePalosLista : public TMyList<TConjuntoDePalos> {
public:
    explicit TConjuntoDePalosLista(TFolhaDeTeste *folhaDeTeste) : FFolhaDeTeste(folhaDeTeste) {}

    // The sheet that holds the list.
    TFolhaDeTeste *FolhaDeTeste() const { return FFolhaDeTeste; }

private:
    TFolhaDeTeste *FFolhaDeTeste;
};

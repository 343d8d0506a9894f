#pragma once

#include "Domain/Model/TLinhaDaFolha.h"
#include "Domain/Model/TMyList.h"

class TFolhaDeTeste;

// The written lines of one sheet.
class TListaLinhas : public TMyList<TLinhaDaFolha> {
public:
    explicit TListaLinhas(TFolhaDeTeste *folhaDeTeste) : FFolhaDeTeste(folhaDeTeste) {}

    // The sheet that holds the list.
    TFolhaDeTeste *FolhaDeTeste() const { return FFolhaDeTeste; }

private:
    TFolhaDeTeste *FFolhaDeTeste;
};

#pragma once

#include <QString>

#include "Infra/TipoMensagem.h"

// The message box as the layers below the forms see it; the user interface
// implements it over its modal box, tests over a recording fake.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;

    // Shows texto modally and answers the code of the button pressed
    // (TRespostaMensagem).
    virtual int Exibir(const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes,
                       TBotaoPadrao padrao) = 0;
};

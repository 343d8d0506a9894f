#pragma once

#include "Infra/IMessageBox.h"

// The message box of the layers below the forms, shown with ExibirMensagem.
class TQtMessageBox final : public IMessageBox {
public:
    int Exibir(const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes, TBotaoPadrao padrao) override;
};

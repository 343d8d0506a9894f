/*
 * Shows a message by passing every argument unchanged to ExibirMensagem and returning its result.
 */
#include "UI/TQtMessageBox.h"

#include "UI/FormCommon.h"

int TQtMessageBox::Exibir(const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes, TBotaoPadrao padrao) {
    return ExibirMensagem(texto, tipo, botoes, padrao);
}

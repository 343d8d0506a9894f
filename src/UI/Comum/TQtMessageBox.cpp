/*
 * Forwards each call unchanged to ExibirMensagem and answers its result.
 */
#include "UI/Comum/TQtMessageBox.h"

#include "UI/Comum/FormCommon.h"

int TQtMessageBox::Exibir(const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes, TBotaoPadrao padrao) {
    return ExibirMensagem(texto, tipo, botoes, padrao);
}

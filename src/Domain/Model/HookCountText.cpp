/*
 * Converts hook counts to and from box text; -1 stands for empty or unparsable text.
 */
#include "Domain/Model/HookCountText.h"

QString InteiroParaTexto(int valor) {
    return valor == -1 ? QString() : QString::number(valor);
}

int TextoParaInteiro(const QString &texto) {
    bool ok = false;
    const int valor = texto.toInt(&ok, 10);
    return ok ? valor : -1;
}

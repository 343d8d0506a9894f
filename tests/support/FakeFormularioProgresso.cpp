/*
 * Each call appends a line to FEventos, except SetProgresso, whose percentages go to the separate
 * FProgresso list.
 */
#include "FakeFormularioProgresso.h"

void FakeFormularioProgresso::HabilitarFormularioPrincipal(bool habilitar) {
    // The flag is written as 1 or 0, so disabling records "principal 0".
    FEventos << QStringLiteral("principal %1").arg(habilitar ? 1 : 0);
}

void FakeFormularioProgresso::Mostrar() { FEventos << QStringLiteral("mostrar"); }

void FakeFormularioProgresso::Fechar() { FEventos << QStringLiteral("fechar"); }

void FakeFormularioProgresso::SetMensagem(const QString &mensagem) {
    FEventos << QStringLiteral("mensagem ") + mensagem;
}

void FakeFormularioProgresso::SetProgresso(int percentual) { FProgresso << percentual; }

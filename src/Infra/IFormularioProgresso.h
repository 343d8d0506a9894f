#pragma once

#include <QString>

// The small window a long operation shows while it works, with the main
// window it belongs to. Showing it sets the busy cursor and paints it;
// closing it restores the cursor. SetProgresso repaints the window (and
// handles no user input), so the work can call it as it goes.
class IFormularioProgresso {
public:
    virtual ~IFormularioProgresso() = default;

    // Whether the progress form belongs to a main window.
    virtual bool TemFormularioPrincipal() const = 0;
    virtual void HabilitarFormularioPrincipal(bool habilitar) = 0;

    virtual void Mostrar() = 0;
    virtual void Fechar() = 0;
    virtual void SetMensagem(const QString &mensagem) = 0;
    // percentual from 0 to 100.
    virtual void SetProgresso(int percentual) = 0;
};

#pragma once

#include "UI/Comum/TLabelClicavel.h"

// A command panel: a caption in a bevelled box that acts on a left click
// (press and release inside it, Clicado) while it is enabled. Lowered shows
// the active command.
class TPainelDeComando final : public TLabelClicavel {
public:
    TPainelDeComando(const QString &nome, const QString &legenda, QWidget *parent);

    // A lowered bevel on this background, or a raised one.
    void DefinirAparencia(bool rebaixado, const QColor &fundo);
    void SetCorDaFonte(const QColor &cor);
};

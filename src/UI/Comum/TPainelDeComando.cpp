/*
 * Sets up a command panel's caption and name, then changes its look. DefinirAparencia picks the
 * bevel and the background colour, and SetCorDaFonte picks the caption colour, each by editing a
 * copy of the widget's palette and setting it back.
 */
#include "UI/Comum/TPainelDeComando.h"

TPainelDeComando::TPainelDeComando(const QString &nome, const QString &legenda, QWidget *parent)
    : TLabelClicavel(parent) {
    setText(legenda);
    setObjectName(nome);
    // Without an auto-filled background, the Window colour set by DefinirAparencia would not be
    // painted.
    setAutoFillBackground(true);
    setLineWidth(1);
}

void TPainelDeComando::DefinirAparencia(bool rebaixado, const QColor &fundo) {
    setFrameStyle(QFrame::Panel | (rebaixado ? QFrame::Sunken : QFrame::Raised));
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, fundo);
    setPalette(paleta);
}

void TPainelDeComando::SetCorDaFonte(const QColor &cor) {
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, cor);
    // A disabled label paints its text in the disabled group's colour.
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, cor);
    setPalette(paleta);
}

/*
 * Implements the command panel. The constructor sets the name, background fill, 1 px line and hand
 * cursor. DefinirAparencia and SetCorDaFonte each change a copy of the current palette and set it
 * back. The press and release handlers share FPressionado to decide when Clicado is emitted.
 */
#include "UI/TPainelDeComando.h"

#include <QMouseEvent>

TPainelDeComando::TPainelDeComando(const QString &nome, const QString &legenda, QWidget *parent)
    : QLabel(legenda, parent) {
    setObjectName(nome);
    setAutoFillBackground(true);
    setLineWidth(1);
    setCursor(Qt::PointingHandCursor);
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

void TPainelDeComando::mousePressEvent(QMouseEvent *event) {
    // A press with any other button clears the flag, so a left release that follows it alone is
    // not taken as a click.
    FPressionado = event->button() == Qt::LeftButton;
    event->accept();
}

void TPainelDeComando::mouseReleaseEvent(QMouseEvent *event) {
    // A click needs three things: a left press recorded above, a left release, and a release point
    // still inside the panel. Dragging out before letting go cancels the click.
    const bool clicou = FPressionado && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    FPressionado = false;
    event->accept();
    if (clicou)
        emit Clicado();
}

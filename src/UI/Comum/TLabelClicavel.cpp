/*
 * Turns mouse presses on a label into two signals: Pressionado for any button, and Clicado only
 * for a left press followed by a left release inside the label.
 */
#include "UI/Comum/TLabelClicavel.h"

#include <QMouseEvent>

TLabelClicavel::TLabelClicavel(QWidget *parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

void TLabelClicavel::mousePressEvent(QMouseEvent *event) {
    FPressionado = event->button() == Qt::LeftButton;
    event->accept();
    emit Pressionado(event->button(), event->modifiers());
}

void TLabelClicavel::mouseReleaseEvent(QMouseEvent *event) {
    // A release outside the label's rect cancels the click, as it does on a button.
    const bool clique = FPressionado && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressionado = false;
    event->accept();
    if (clique)
        emit Clicado();
}

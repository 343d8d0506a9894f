#include "UI/Comum/CoresJanela.h"

#include <QPalette>
#include <QWidget>

// A copy of the palette is edited so the other roles stay as they are. Without autoFillBackground,
// a child widget would not paint the Window colour.
void PintarFundo(QWidget &widget, const QColor &cor) {
    QPalette paleta = widget.palette();
    paleta.setColor(QPalette::Window, cor);
    widget.setPalette(paleta);
    widget.setAutoFillBackground(true);
}

void PintarTexto(QWidget &widget, const QColor &cor) {
    QPalette paleta = widget.palette();
    paleta.setColor(QPalette::WindowText, cor);
    widget.setPalette(paleta);
}

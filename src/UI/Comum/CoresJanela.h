#pragma once

#include <QColor>

class QWidget;

// The colours the windows share (RGB).

// The background of the windows and of the main panel.
inline const QColor kCorFundoJanela(0xCF, 0xDB, 0xDD);
// The main window's top bar; the logos' lettering.
inline const QColor kCorAzulEscuro(0x24, 0x22, 0x58);
// The switches and the selected rows; the logos' accents.
inline const QColor kCorAzulClaro(0xA2, 0xC7, 0xE4);
// The side items of the wizard's steps and the panels of an unchosen table.
inline const QColor kCorCinzaPainel(0xE1, 0xE1, 0xE1);

// Fills the widget's own background with cor.
void PintarFundo(QWidget &widget, const QColor &cor);
// Gives the widget and what it holds the text colour cor.
void PintarTexto(QWidget &widget, const QColor &cor);

#pragma once

#include <QImage>
#include <QSize>

// The product's and the maker's logos: wordmarks drawn by the program (no
// artwork of anyone else), on a transparent background, at any size, so the
// side menu shows them crisp and the report places them at print resolution.

// A rounded mark with three strokes and the name "Wumo".
QImage LogoWumo(const QSize &tamanho);

// A mark of two rings and the name "Lumbe Zivivur".
QImage LogoLumbeZivivur(const QSize &tamanho);

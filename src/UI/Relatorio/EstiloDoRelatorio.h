#pragma once

#include <QColor>

#include "UI/Relatorio/ReportFont.h"

// The look shared by every part of the evaluation report.

// The dark blue of titles and labels (RGB 00 1E 62).
inline const QColor kCorDoRelatorio{0x00, 0x1E, 0x62};

// The report's font (Carlito) at `pontos` points, black unless a colour is given.
ReportFont FonteDoRelatorio(double pontos, bool negrito = false, bool italico = false,
                            const QColor &cor = Qt::black);

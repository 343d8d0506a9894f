#include "UI/Relatorio/ReportFont.h"

QFont ReportFont::ToQFont() const {
    QFont font(Family);
    font.setPointSizeF(PointSize);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Any letter spacing keeps the shaper from joining letters into
    // ligatures ("ti", "fi"), which the PDF would give back as other
    // characters when its text is searched or copied. A sixty-fourth of a
    // device pixel is the least spacing there is, invisible on the page.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return font;
}

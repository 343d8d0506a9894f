#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// A font of the report pages: a family by name, a size in points, the style
// and the colour the text is drawn in.
struct ReportFont {
    QString Family = QStringLiteral("Carlito");
    double PointSize = 10;
    bool Bold = false;
    bool Italic = false;
    QColor Color = Qt::black;

    // The font to measure and draw with: no hinting, so that what is
    // measured for the layout is what the PDF draws, and no ligatures, so
    // that the PDF's text reads back as it was written.
    QFont ToQFont() const;
};

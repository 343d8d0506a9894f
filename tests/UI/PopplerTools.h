#pragma once

#include <vector>

#include <QRectF>
#include <QString>
#include <QStringList>

// Reading a PDF back with poppler's command-line tools, for the tests of
// the report.

struct ToolRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs `program` with `arguments` and waits (at most a minute) for it to end.
ToolRun RunTool(const QString &program, const QStringList &arguments);

// A word as pdftotext -bbox finds it, its box in points from the page's
// top-left corner.
struct PdfWord {
    QString Text;
    QRectF Box;
};

// The words of every page, page by page.
std::vector<std::vector<PdfWord>> PdfWords(const QString &pdf);

// The text of page `page` (from 1) as pdftotext -layout lays it out.
QString PdfPageText(const QString &pdf, int page);

// One row of pdfimages -list.
struct PdfImageUse {
    int Page;
    QString Type; // "image" or "smask"
    int Width;
    int Height;
    int Object;
};
std::vector<PdfImageUse> PdfImages(const QString &pdf);

// One row of pdffonts.
struct PdfFont {
    QString Name;
    bool Embedded;
};
std::vector<PdfFont> PdfFonts(const QString &pdf);

// The "Key: value" lines of pdfinfo as pairs, in order.
std::vector<std::pair<QString, QString>> PdfInfoFields(const QString &pdf);

constexpr double kPointsPerMm = 72.0 / 25.4;

#pragma once

#include <vector>

#include <QImage>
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

// Pictures of the first `pages` pages at `dpi`, made by pdftoppm; each is
// also kept as <keptPrefix>-<page>.png (for review) when a prefix is given.
std::vector<QImage> PdfPagePictures(const QString &pdf, int pages, int dpi, const QString &keptPrefix = {});

// The rows of a page picture crossed by a rule: dark over most of the width
// between `leftMm` and `rightMm` (from the paper's left edge). In points
// from the page's top.
std::vector<double> PdfRuleRows(const QImage &page, double dpi, double leftMm, double rightMm);

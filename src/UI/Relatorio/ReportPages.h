#pragma once

#include <variant>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "UI/Relatorio/PdfInfoUpdate.h"
#include "UI/Relatorio/ReportCell.h"
#include "UI/Relatorio/ReportFont.h"
#include "UI/Relatorio/ReportTextLayout.h"

class QPainter;

// The report document: A4 portrait pages laid out in millimetres, measured
// from the paper's top-left corner, and saved as a PDF.
//
// Set the page margins, the header and the footer first; then draw the body
// from top to bottom. Each drawing operation places its lines at the current
// position and moves it down; a line that does not fit above the footer
// goes to a new page. The lines drawn between BeginGroup and EndGroup stay
// on one page: a group that does not fit where it starts is moved whole to a
// new page (a group taller than a page breaks like ordinary lines).
//
// The body is laid out into pages as it is drawn; the header and footer are
// painted on every page only when the document is saved, so their texts can
// carry the page number and the page count.
class ReportPages {
public:
    ReportPages() = default;
    ReportPages(const ReportPages &) = delete;
    ReportPages &operator=(const ReportPages &) = delete;

    static QSizeF PaperSize() { return {210, 297}; }

    // The page margins in mm (10 on every side until set). Only before the
    // header, footer or body; the current left margin follows the left one.
    void SetPageMargins(const QMarginsF &margins);
    const QMarginsF &PageMargins() const { return FMargins; }

    // The font of what DrawText and NewLine draw from now on.
    void SetFont(const ReportFont &font) { FFont = font; }
    const ReportFont &Font() const { return FFont; }

    // Where the body's lines start, in mm from the paper's left edge.
    void SetLeftMargin(double mm) { FLeftMargin = mm; }
    double LeftMargin() const { return FLeftMargin; }

    // Header rows stack down from the top margin and footer rows up to the
    // bottom margin, in the order they are added; a rule is a thin line
    // across the page margins. Only before the body.
    void AddHeaderRow(const QList<ReportCell> &cells);
    void AddHeaderRule();
    void AddFooterRow(const QList<ReportCell> &cells);
    void AddFooterRule();
    // An image painted on every page, fitted into `rect` (mm) keeping its
    // proportions. The image is stored once in the PDF.
    void AddPageImage(const QImage &image, const QRectF &rect);

    // One paragraph in the current font, from the left margin to the right
    // page margin, wrapped; then the position moves below it.
    void DrawText(const QString &text, ReportAlign align = ReportAlign::Left);
    // Cells side by side with their tops at the current position; then the
    // position moves below the tallest. Lines of the cells at the same rank
    // share a baseline.
    void DrawRow(const QList<ReportCell> &cells);
    // Moves down by one line (half a line) of the current font.
    void NewLine();
    void NewHalfLine();
    // A thin line across the page margins.
    void DrawRule();
    // The image with its top-left corner at (left, current position) and
    // `width` mm wide, as high as its proportions make it.
    void DrawImage(const QImage &image, double left, double width);
    void BeginGroup();
    void EndGroup();

    // Pages laid out so far (at least one).
    int PageCount() const;

    void SetInfo(const PdfInfo &info) { FInfo = info; }

    // Paints every page and writes the PDF with its document information
    // through a temporary file renamed over `fileName`, readable and
    // writable by the user only. Raises EFalhaAoGravarRelatorio when the
    // pages cannot be painted or the file cannot be written; the file that
    // existed under that name is then untouched.
    void Save(const QString &fileName) const;

private:
    struct TextItem {
        QPointF Baseline;
        QString Text;
        ReportFont Font;
    };
    struct RuleItem {
        double Y;
    };
    struct ImageItem {
        QRectF Rect;
        int Image; // index in FImages
    };
    using Item = std::variant<TextItem, RuleItem, ImageItem>;
    using Page = std::vector<Item>;
    using Band = std::vector<std::variant<QList<ReportCell>, RuleItem>>;
    // The lines of a row's cells; slice i holds line i of every cell.
    struct Slice {
        double Ascent = 0;
        double Height = 0;
    };
    struct RowLines {
        std::vector<QList<ReportRun>> Runs; // per cell, page numbers filled in
        std::vector<std::vector<ReportTextLayout::Line>> Lines; // per cell
        std::vector<Slice> Slices;
    };

    void CheckNoBody(const QString &what) const;
    // `empty`: the font of a cell without runs.
    RowLines LayoutRow(const QList<ReportCell> &cells, double defaultLeft,
                       const ReportFont &empty, int page, int count) const;
    // Appends the texts of slice i with its top at `top`.
    static void PlaceSlice(const RowLines &row, std::size_t i, double top,
                           std::vector<Item> &items);
    double BandHeight(const Band &band) const;
    // The items of a band with its top at `top`.
    std::vector<Item> LayoutBand(const Band &band, double top, int page, int count) const;
    void StartBody();
    // Makes room for `height` mm at the current position: a new page when
    // it does not fit, with the open group moved along.
    void Reserve(double height);
    void NewPage();
    void Place(Item item);
    int ImageIndex(const QImage &image);
    QByteArray Paint(const QString &fileName) const;
    void PaintItems(QPainter &painter, const std::vector<Item> &items) const;

    QMarginsF FMargins{10, 10, 10, 10};
    ReportFont FFont;
    double FLeftMargin = 10;
    Band FHeader;
    Band FFooter;
    std::vector<ImageItem> FPageImages;
    std::vector<QImage> FImages;
    PdfInfo FInfo;

    mutable ReportTextLayout FLayout;
    bool FBodyStarted = false;
    double FBodyTop = 0;
    double FBodyBottom = 0;
    std::vector<Page> FPages;
    double FY = 0;
    int FGroupDepth = 0;
    std::size_t FGroupPage = 0;
    std::size_t FGroupItem = 0;
    double FGroupTop = 0;
};

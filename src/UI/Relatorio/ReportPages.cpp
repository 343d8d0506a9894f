/*
 * Collects a report's margins, header, footer, page images and body into pages of positioned items
 * in millimetres, then paints them into a PDF in memory and writes it to disk. Setup calls must
 * come before the body. The first body call runs StartBody, which fixes the body area between
 * header and footer and opens the first page. Each body call lays its lines out through
 * ReportTextLayout, asks Reserve for room (which may open a page or move an open group), appends
 * items to the last page and advances FY. Save runs Paint, which lays the header and footer out
 * again on each page with its number and the page count.
 */
#include "UI/Relatorio/ReportPages.h"

#include <algorithm>
#include <utility>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "Domain/Model/ConfirmarGravacao.h"
#include "Domain/Model/Formatar.h"
#include "Domain/Model/PlatformExceptions.h"
#include "UI/Relatorio/EFalhaAoGravarRelatorio.h"

namespace {

constexpr double kMmPorPolegada = 25.4;
// A rule takes this much height, drawn across its middle.
constexpr double kAlturaDaRegua = 2.0;
// Pen width of a rule, in mm; about 9.4 px at kDpi.
constexpr double kEspessuraDaRegua = 0.2;
// Heights are compared with this slack, so a line that fits exactly is not
// pushed to the next page by a rounding error.
constexpr double kFolga = 1e-6;

// Millimetres to painter pixels at kDpi: 10 mm gives 10 × 1200 / 25.4 ≈ 472.4 px.
double EmPixels(double mm) { return mm * ReportTextLayout::kDpi / kMmPorPolegada; }

QPointF EmPixels(const QPointF &mm) { return {EmPixels(mm.x()), EmPixels(mm.y())}; }

QRectF EmPixels(const QRectF &mm) {
    return {EmPixels(mm.topLeft()), QSizeF(EmPixels(mm.width()), EmPixels(mm.height()))};
}

// The rectangle of `size` fitted into `box` keeping its proportions, centred.
QRectF Encaixar(const QSizeF &size, const QRectF &box) {
    // For a 400×200 image in a 50×50 box the scaled size is 50×25, and the centring below puts its
    // top 12.5 mm below the box's top.
    const QSizeF scaled = size.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled};
}

[[noreturn]] void RaiseFalha(const QString &fileName, const QString &causa) {
    // The message names the file in brackets, then the cause.
    throw EFalhaAoGravarRelatorio(
        QStringLiteral("Falha ao gravar o relatório [%1]. %2").arg(fileName, causa));
}

// Why the file could not be opened: Qt tells only "Unknown error" when the
// name is a folder's or the folder is missing.
QString CausaAoAbrir(const QString &fileName, const QSaveFile &file) {
    // These checks run only after the open has failed; a folder with that name is reported before
    // a missing folder, and anything else falls back to Qt's own message.
    const QFileInfo info(fileName);
    if (info.isDir())
        return QStringLiteral("Já existe uma pasta com esse nome.");
    if (!info.absoluteDir().exists())
        return QStringLiteral("A pasta do arquivo não existe.");
    return file.errorString();
}

} // namespace

// Setup calls go through this, so nothing the body area was derived from changes after StartBody
// fixed it.
void ReportPages::CheckNoBody(const QString &what) const {
    WUMO_ASSERT(!FBodyStarted, what + QStringLiteral(" depois do corpo do relatório."));
}

void ReportPages::SetPageMargins(const QMarginsF &margins) {
    CheckNoBody(QStringLiteral("Margens"));
    WUMO_ASSERT(FHeader.empty() && FFooter.empty(),
                QStringLiteral("Margens depois do cabeçalho ou do rodapé."));
    FMargins = margins;
    // The current left margin is reset as well, so a SetLeftMargin made earlier is lost.
    FLeftMargin = margins.left();
}

void ReportPages::AddHeaderRow(const QList<ReportCell> &cells) {
    CheckNoBody(QStringLiteral("Cabeçalho"));
    // Cells are stored unlaid; Paint lays them out again for each page so page-number runs get
    // that page's numbers.
    FHeader.emplace_back(cells);
}

void ReportPages::AddHeaderRule() {
    CheckNoBody(QStringLiteral("Cabeçalho"));
    // The Y here is a placeholder; LayoutBand gives each rule its position when the band is laid
    // out.
    FHeader.emplace_back(RuleItem{0});
}

void ReportPages::AddFooterRow(const QList<ReportCell> &cells) {
    CheckNoBody(QStringLiteral("Rodapé"));
    FFooter.emplace_back(cells);
}

void ReportPages::AddFooterRule() {
    CheckNoBody(QStringLiteral("Rodapé"));
    FFooter.emplace_back(RuleItem{0});
}

void ReportPages::AddPageImage(const QImage &image, const QRectF &rect) {
    // The fit is computed once, here; the image itself goes through ImageIndex so every page
    // refers to one stored copy.
    FPageImages.push_back({Encaixar(image.size(), rect), ImageIndex(image)});
}

// Returns the image's index in FImages, adding it on first sight. Matching is by QImage cacheKey,
// so copies of one QImage share an index while equal pixels from separate images get separate
// entries.
int ReportPages::ImageIndex(const QImage &image) {
    WUMO_ASSERT(!image.isNull(), QStringLiteral("Imagem vazia no relatório."));
    // Drawing the same image object on every page lets the PDF hold it once.
    for (std::size_t i = 0; i < FImages.size(); ++i)
        if (FImages[i].cacheKey() == image.cacheKey())
            return static_cast<int>(i);
    FImages.push_back(image);
    return static_cast<int>(FImages.size() - 1);
}

// Each cell is laid out between its own Left and Right, or defaultLeft and the right page margin
// when unset. Slice i then takes the largest ascent and height among the cells' line i. Example:
// cells of 3 lines and 1 line give 3 slices; slice 0 is the larger of both first lines, slices 1
// and 2 come from the first cell alone.
ReportPages::RowLines ReportPages::LayoutRow(const QList<ReportCell> &cells, double defaultLeft,
                                             const ReportFont &empty, int page, int count) const {
    const double rightMargin = PaperSize().width() - FMargins.right();
    RowLines row;
    for (const ReportCell &cell : cells) {
        // Copied so the stored cell keeps its format text for the next page's numbers.
        QList<ReportRun> runs = cell.Runs;
        for (ReportRun &run : runs)
            if (run.PageNumber)
                run.Text = Formatar(run.Text, {page, count});
        row.Lines.push_back(FLayout.Layout(runs, cell.Left.value_or(defaultLeft),
                                           cell.Right.value_or(rightMargin), cell.Align, empty));
        // Kept because fragments refer to runs by index and PlaceSlice needs the run's font.
        row.Runs.push_back(std::move(runs));
        const auto &lines = row.Lines.back();
        if (row.Slices.size() < lines.size())
            row.Slices.resize(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            row.Slices[i].Ascent = std::max(row.Slices[i].Ascent, lines[i].Ascent);
            row.Slices[i].Height = std::max(row.Slices[i].Height, lines[i].Height);
        }
    }
    return row;
}

void ReportPages::PlaceSlice(const RowLines &row, std::size_t i, double top,
                             std::vector<Item> &items) {
    // One baseline from the tallest ascent at this rank lines up texts of different sizes across
    // the cells.
    const double baseline = top + row.Slices[i].Ascent;
    for (std::size_t c = 0; c < row.Lines.size(); ++c) {
        // A cell with fewer lines adds nothing to the later slices.
        if (i >= row.Lines[c].size())
            continue;
        for (const ReportTextLayout::Fragment &fragment : row.Lines[c][i].Fragments)
            items.push_back(TextItem{QPointF(fragment.X, baseline), fragment.Text,
                                     row.Runs[c][fragment.Run].Font});
    }
}

// Rows are measured as on page 1 of 1, with a default font for cells without runs. Example: a row
// of two 5 mm lines and one rule give 12 mm.
double ReportPages::BandHeight(const Band &band) const {
    double height = 0;
    for (const auto &entry : band) {
        if (std::holds_alternative<RuleItem>(entry)) {
            height += kAlturaDaRegua;
            continue;
        }
        for (const Slice &slice :
             LayoutRow(std::get<QList<ReportCell>>(entry), FMargins.left(), {}, 1, 1).Slices)
            height += slice.Height;
    }
    return height;
}

std::vector<ReportPages::Item> ReportPages::LayoutBand(const Band &band, double top, int page,
                                                       int count) const {
    std::vector<Item> items;
    double y = top;
    for (const auto &entry : band) {
        if (std::holds_alternative<RuleItem>(entry)) {
            // A rule's Y is the middle of its 2 mm height.
            items.push_back(RuleItem{y + kAlturaDaRegua / 2});
            y += kAlturaDaRegua;
            continue;
        }
        const RowLines row =
            LayoutRow(std::get<QList<ReportCell>>(entry), FMargins.left(), {}, page, count);
        for (std::size_t i = 0; i < row.Slices.size(); ++i) {
            PlaceSlice(row, i, y, items);
            y += row.Slices[i].Height;
        }
    }
    return items;
}

// Runs once; later calls return at once. Example: with 10 mm margins, a 12 mm header and an 8 mm
// footer the body runs from 22 to 279 mm, and more than 20 mm of it is required.
void ReportPages::StartBody() {
    if (FBodyStarted)
        return;
    FBodyTop = FMargins.top() + BandHeight(FHeader);
    FBodyBottom = PaperSize().height() - FMargins.bottom() - BandHeight(FFooter);
    WUMO_ASSERT(FBodyBottom - FBodyTop > 20,
                QStringLiteral("Cabeçalho e rodapé não deixam espaço para o relatório."));
    FBodyStarted = true;
    FPages.emplace_back();
    FY = FBodyTop;
}

void ReportPages::NewPage() {
    FPages.emplace_back();
    FY = FBodyTop;
}

void ReportPages::Reserve(double height) {
    StartBody();
    // The slack lets a height that ends exactly at the body bottom stay on this page.
    if (FY + height <= FBodyBottom + kFolga)
        return;
    // The open group moves only when it began on the current page and not already at the body top.
    // Example: body 10–287 mm, group started at 250, FY 280, reserving 10 mm: dy is −240, the
    // group's items shift up, FY becomes 40, and 50 fits.
    if (FGroupDepth > 0 && FGroupPage == FPages.size() - 1 && FGroupTop > FBodyTop + kFolga) {
        Page &from = FPages[FGroupPage];
        // Items from FGroupItem on are the group's; they are cut from the old page, which keeps
        // everything placed before the group.
        Page moved(std::make_move_iterator(from.begin() + static_cast<std::ptrdiff_t>(FGroupItem)),
                   std::make_move_iterator(from.end()));
        from.resize(FGroupItem);
        const double dy = FBodyTop - FGroupTop;
        for (Item &item : moved)
            std::visit(
                [dy](auto &placed) {
                    using T = std::decay_t<decltype(placed)>;
                    if constexpr (std::is_same_v<T, TextItem>)
                        placed.Baseline.ry() += dy;
                    else if constexpr (std::is_same_v<T, RuleItem>)
                        placed.Y += dy;
                    else
                        placed.Rect.translate(0, dy);
                },
                item);
        FPages.push_back(std::move(moved));
        FY += dy;
        // The group now starts the new page at the body top, so if it overflows again the check
        // above fails and it breaks like ordinary lines.
        FGroupPage = FPages.size() - 1;
        FGroupItem = 0;
        FGroupTop = FBodyTop;
        // A group taller than the body still does not fit after the move; NewPage then leaves it
        // on the page it moved to and continues on another one.
        if (FY + height <= FBodyBottom + kFolga)
            return;
    }
    NewPage();
}

void ReportPages::Place(Item item) { FPages.back().push_back(std::move(item)); }

void ReportPages::DrawText(const QString &text, ReportAlign align) {
    // One cell from the current left margin to the right page margin, holding one run in the
    // current font.
    DrawRow({ReportCell{FLeftMargin, std::nullopt, align, {ReportRun{text, FFont}}}});
}

void ReportPages::DrawRow(const QList<ReportCell> &cells) {
    // Body rows are laid out once, with no page number known, so page-number runs are refused and
    // LayoutRow gets 0 for page and count.
    for (const ReportCell &cell : cells)
        for (const ReportRun &run : cell.Runs)
            WUMO_ASSERT(!run.PageNumber,
                        QStringLiteral("Número de página fora do cabeçalho e do rodapé."));
    StartBody();
    const RowLines row = LayoutRow(cells, FLeftMargin, FFont, 0, 0);
    for (std::size_t i = 0; i < row.Slices.size(); ++i) {
        // Each slice is reserved on its own, so a row can break between its lines; after Reserve,
        // FY may be the top of a new page.
        Reserve(row.Slices[i].Height);
        PlaceSlice(row, i, FY, FPages.back());
        FY += row.Slices[i].Height;
    }
}

void ReportPages::NewLine() {
    StartBody();
    // No Reserve here: FY may pass the body bottom, and only the next drawing call opens a new
    // page, so trailing new lines add no page.
    FY += FLayout.LineHeight(FFont);
}

void ReportPages::NewHalfLine() {
    StartBody();
    FY += FLayout.LineHeight(FFont) / 2;
}

void ReportPages::DrawRule() {
    Reserve(kAlturaDaRegua);
    Place(RuleItem{FY + kAlturaDaRegua / 2});
    FY += kAlturaDaRegua;
}

void ReportPages::DrawImage(const QImage &image, double left, double width) {
    const int index = ImageIndex(image);
    // ImageIndex runs first so a null image is refused before its width divides. Example: a
    // 300×200 image drawn 60 mm wide is 40 mm high.
    const double height = width * image.height() / image.width();
    Reserve(height);
    Place(ImageItem{QRectF(left, FY, width, height), index});
    FY += height;
}

void ReportPages::BeginGroup() {
    StartBody();
    // Only the outermost group records where it starts; nested pairs just count depth.
    if (FGroupDepth++ > 0)
        return;
    FGroupPage = FPages.size() - 1;
    // The group's first item is the next one placed on this page.
    FGroupItem = FPages.back().size();
    FGroupTop = FY;
}

void ReportPages::EndGroup() {
    WUMO_ASSERT(FGroupDepth > 0, QStringLiteral("Fim de um grupo que não foi aberto."));
    // Once the depth is back to 0, Reserve no longer reads the recorded group start.
    --FGroupDepth;
}

// With no body drawn FPages is empty, yet one page is painted with the header, footer and page
// images.
int ReportPages::PageCount() const { return std::max(1, static_cast<int>(FPages.size())); }

void ReportPages::PaintItems(QPainter &painter, const std::vector<Item> &items) const {
    const double left = EmPixels(FMargins.left());
    // Rules span from the left to the right page margin, whatever the current left margin.
    const double right = EmPixels(PaperSize().width() - FMargins.right());
    for (const Item &item : items) {
        if (const auto *text = std::get_if<TextItem>(&item)) {
            painter.setFont(text->Font.ToQFont());
            painter.setPen(text->Font.Color);
            // The point is where the text's baseline starts.
            painter.drawText(EmPixels(text->Baseline), text->Text);
        } else if (const auto *rule = std::get_if<RuleItem>(&item)) {
            painter.setPen(QPen(Qt::black, EmPixels(kEspessuraDaRegua)));
            painter.drawLine(QPointF(left, EmPixels(rule->Y)), QPointF(right, EmPixels(rule->Y)));
        } else {
            const auto &image = std::get<ImageItem>(item);
            painter.drawImage(EmPixels(image.Rect), FImages[static_cast<std::size_t>(image.Image)]);
        }
    }
}

QByteArray ReportPages::Paint(const QString &fileName) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The resolution makes a painter unit the pixel EmPixels converts to, and zero page margins
    // put the paper's corner at the painter's origin, matching positions measured from the paper's
    // top-left.
    QPdfWriter writer(&buffer);
    writer.setResolution(ReportTextLayout::kDpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(FInfo.Title);
    writer.setCreator(FInfo.Creator);

    QPainter painter;
    if (!painter.begin(&writer))
        RaiseFalha(fileName, QStringLiteral("Não foi possível começar a desenhar as páginas."));
    const int count = PageCount();
    // The same formula StartBody uses for the body bottom, so the footer starts where the body
    // ends.
    const double footerTop = PaperSize().height() - FMargins.bottom() - BandHeight(FFooter);
    const Page empty;
    std::vector<Item> pageImages(FPageImages.begin(), FPageImages.end());
    for (int page = 1; page <= count; ++page) {
        if (page > 1 && !writer.newPage())
            RaiseFalha(fileName, QStringLiteral("Não foi possível começar a página %1.").arg(page));
        // Page images are painted first, so the header, body and footer draw over them.
        PaintItems(painter, pageImages);
        PaintItems(painter, LayoutBand(FHeader, FMargins.top(), page, count));
        // With no body the single page has only its header, footer and images.
        PaintItems(painter, FPages.empty() ? empty : FPages[static_cast<std::size_t>(page - 1)]);
        PaintItems(painter, LayoutBand(FFooter, footerTop, page, count));
    }
    if (!painter.end())
        RaiseFalha(fileName, QStringLiteral("Não foi possível terminar o desenho das páginas."));
    return buffer.data();
}

void ReportPages::Save(const QString &fileName) const {
    // The PDF is painted and given its document information before the file is opened, so a
    // painting failure never touches the file on disk.
    const QByteArray pdf = AppendPdfInfo(Paint(fileName), FInfo);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFalha(fileName, CausaAoAbrir(fileName, file));
    // Owner-only read and write are set on the file being written, before its contents.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(pdf) != pdf.size())
        RaiseFalha(fileName, file.errorString());
    // A non-empty cause from ConfirmarGravacao is raised as a failure like the others.
    const QString causa = ConfirmarGravacao(file);
    if (!causa.isEmpty())
        RaiseFalha(fileName, causa);
}

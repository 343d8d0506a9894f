/*
 * Shows each sheet of an evaluation as a thumbnail in one horizontal row of a list widget, and
 * keeps the thumbnail tied to its sheet rather than to its position. Adding a sheet stores three
 * things in its list item: the sheet's address, a copy of its image reduced to 640 pixels high,
 * and a flag that marks a placeholder page. Ajustar scales that stored copy to the current icon
 * size and puts the result in the item's decoration. A resize recomputes the icon size from the
 * widget's height and refits every item, so the sheets are never read again. The delegate paints
 * only the decoration and draws the red frame of the selection.
 */
#include "UI/Assistente/Passo2/TGradeDeMiniaturas.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Service/WorkingImage.h"

namespace {

// Starting at Qt::UserRole keeps these roles clear of the roles Qt itself uses, such as
// DecorationRole, which Ajustar fills.
enum TPapel : int {
    ppFolha = Qt::UserRole,
    ppMiniatura,
    ppAusente,
};

// The pictures behind the thumbnails are kept this high, enough for any
// thumbnail the grid shows, so a resize never reads the sheets again.
constexpr int kAlturaMiniatura = 640;
// Thumbnail height as a fraction of the grid's height; the width is then this height times
// kLarguraRelativa.
constexpr double kAlturaRelativa = 0.9;
constexpr double kLarguraRelativa = 0.73;
// Room around each thumbnail for the selection frame.
constexpr int kMargem = 4;
constexpr int kEspessuraSelecao = 3;
const QColor kFundo(0x80, 0x80, 0x80);
const QColor kSelecao(0xFF, 0x00, 0x00);

// A sheet page drawn in place of an image that could not be read.
QImage PaginaAusente() {
    // 640 × 0.73 = 467.2, and the cast truncates it, so the placeholder is 467 × 640, in the same
    // proportions as a real thumbnail.
    constexpr int largura = static_cast<int>(kAlturaMiniatura * kLarguraRelativa);
    QImage pagina(largura, kAlturaMiniatura, QImage::Format_RGB32);
    pagina.fill(QColor(0xE6, 0xE6, 0xE6));
    QPainter pintor(&pagina);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 6));
    pintor.drawRect(pagina.rect().adjusted(3, 3, -3, -3));
    const QRect marca(largura / 4, kAlturaMiniatura / 2 - largura / 4, largura / 2, largura / 2);
    pintor.setPen(QPen(QColor(0xB0, 0x30, 0x30), 10, Qt::SolidLine, Qt::RoundCap));
    pintor.drawLine(marca.topLeft(), marca.bottomRight());
    pintor.drawLine(marca.topRight(), marca.bottomLeft());
    return pagina;
}

// The sheet's image reduced to the height the thumbnails are kept at.
QImage Reduzida(const WorkingImage &imagem) {
    const cv::Mat &pixels = imagem.Pixels();
    // A 3508-row scan gives 640 / 3508 ≈ 0.18, so the reduced copy is about 640 rows high. The
    // max(1, …) keeps an empty Mat from dividing by zero.
    const double escala = static_cast<double>(kAlturaMiniatura) / std::max(1, pixels.rows);
    cv::Mat reduzida;
    // An image already 640 rows high or less is kept as it is, so small images are never enlarged.
    if (escala < 1.0)
        cv::resize(pixels, reduzida, cv::Size(), escala, escala, cv::INTER_AREA);
    else
        reduzida = pixels;
    // One channel is treated as greyscale; any other Mat is read as 8-bit BGR, the order OpenCV
    // stores colour in.
    const bool cinza = reduzida.channels() == 1;
    // The QImage only wraps the Mat's buffer. copy() gives it its own pixels before reduzida, and
    // possibly the sheet's buffer, goes away.
    const QImage envolta(reduzida.data, reduzida.cols, reduzida.rows,
                         static_cast<qsizetype>(reduzida.step),
                         cinza ? QImage::Format_Grayscale8 : QImage::Format_BGR888);
    return envolta.copy();
}

// Paints a thumbnail without text, framed in red when selected.
class TDesenhoDaMiniatura final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const auto pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
        // The thumbnail is centred inside the cell less the margin, so a picture narrower than the
        // icon size still sits in the middle.
        const QRect area = option.rect.adjusted(kMargem, kMargem, -kMargem, -kMargem);
        QRect destino(QPoint(), pixmap.size());
        destino.moveCenter(area.center());
        painter->drawPixmap(destino, pixmap);
        if (option.state & QStyle::State_Selected) {
            painter->save();
            painter->setPen(
                QPen(kSelecao, kEspessuraSelecao, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter->setBrush(Qt::NoBrush);
            // The frame follows the pixmap's own rectangle, not the cell, so it hugs the page
            // whatever its proportions.
            painter->drawRect(destino.adjusted(-1, -1, 0, 0));
            painter->restore();
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &option,
                   const QModelIndex & /*index*/) const override {
        // Each cell is the icon plus kMargem on every side, e.g. a 131 × 180 icon gives a 139 ×
        // 188 cell.
        return option.decorationSize + QSize(2 * kMargem, 2 * kMargem);
    }
};

} // namespace

TGradeDeMiniaturas::TGradeDeMiniaturas(QWidget *parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    // Left to right with no wrapping gives a single row; with the vertical bar off, any overflow
    // scrolls only sideways.
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every cell has the same size, so the view can lay items out without asking each one for its
    // size hint.
    setUniformItemSizes(true);
    setSpacing(kMargem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TDesenhoDaMiniatura(this));
    QPalette paleta = palette();
    paleta.setColor(QPalette::Base, kFundo);
    setPalette(paleta);
    viewport()->setCursor(Qt::PointingHandCursor);
}

void TGradeDeMiniaturas::Adicionar(TFolhaDeTeste &folha, const WorkingImage &imagem) {
    Adicionar(folha, Reduzida(imagem), false);
}

void TGradeDeMiniaturas::AdicionarAusente(TFolhaDeTeste &folha) {
    // Built once, on the first missing image, and then shared by every placeholder item.
    static const QImage pagina = PaginaAusente();
    Adicionar(folha, pagina, true);
}

void TGradeDeMiniaturas::Adicionar(TFolhaDeTeste &folha, const QImage &miniatura, bool ausente) {
    auto *item = new QListWidgetItem(this);
    // Only the address is stored, so the sheet must outlive its item; Remover or clear() must drop
    // the item before the sheet goes away.
    item->setData(ppFolha, QVariant::fromValue(static_cast<void *>(&folha)));
    item->setData(ppMiniatura, miniatura);
    item->setData(ppAusente, ausente);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Fits the new item to the current icon size at once, since resizeEvent refits only when the
    // size changes.
    Ajustar(*item);
}

// This is a linear search by address. takeItem detaches the item from the list, and delete frees
// it.
void TGradeDeMiniaturas::Remover(const TFolhaDeTeste &folha) {
    for (int i = 0; i < count(); ++i)
        if (Folha(i) == &folha) {
            delete takeItem(i);
            return;
        }
}

TFolhaDeTeste *TGradeDeMiniaturas::Folha(int indice) const {
    // item() returns null for an index out of range, so indice must be below count().
    return static_cast<TFolhaDeTeste *>(item(indice)->data(ppFolha).value<void *>());
}

TFolhaDeTeste *TGradeDeMiniaturas::FolhaSelecionada() const {
    const QList<QListWidgetItem *> selecionados = selectedItems();
    if (selecionados.isEmpty())
        return nullptr;
    return static_cast<TFolhaDeTeste *>(selecionados.first()->data(ppFolha).value<void *>());
}

QImage TGradeDeMiniaturas::Miniatura(int indice) const {
    return item(indice)->data(ppMiniatura).value<QImage>();
}

bool TGradeDeMiniaturas::ImagemAusente(int indice) const {
    return item(indice)->data(ppAusente).toBool();
}

void TGradeDeMiniaturas::AjustarTamanhoDasMiniaturas() {
    // A grid 200 pixels high gives icons 180 high and qRound(131.4) = 131 wide. The max(1, …)
    // keeps a collapsed widget from asking for a zero size.
    const int altura = std::max(1, qRound(height() * kAlturaRelativa));
    const QSize tamanho(std::max(1, qRound(altura * kLarguraRelativa)), altura);
    // An unchanged size skips rescaling every item, which is the costly part of a resize.
    if (tamanho == iconSize())
        return;
    setIconSize(tamanho);
    setGridSize(tamanho + QSize(2 * kMargem, 2 * kMargem));
    for (int i = 0; i < count(); ++i)
        Ajustar(*item(i));
}

void TGradeDeMiniaturas::resizeEvent(QResizeEvent *event) {
    // The base handles the event first so that height() already holds the new value.
    QListWidget::resizeEvent(event);
    AjustarTamanhoDasMiniaturas();
}

void TGradeDeMiniaturas::Ajustar(QListWidgetItem &item) const {
    // The source is always the stored reduced copy, never the previous pixmap, so repeated resizes
    // do not lose quality.
    const QImage miniatura = item.data(ppMiniatura).value<QImage>();
    item.setData(Qt::DecorationRole,
                 QPixmap::fromImage(
                     miniatura.scaled(iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

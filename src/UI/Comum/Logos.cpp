/*
 * Paints both logos with QPainter onto transparent images. A square mark as tall as the image sits
 * on the left, and the name fills the remaining width to its right. Every coordinate is a fraction
 * of the height h, so the drawing scales with the requested size. EscreverNome fits the name first
 * to the area's height and then to its width.
 */
#include "UI/Comum/Logos.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/Fontes.h"

namespace {

QImage Transparente(const QSize &tamanho) {
    // A new QImage holds undefined pixels, so it is filled with transparent before anything is
    // painted.
    QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    return imagem;
}

// Draws the name in the area, as large as its height allows and shrunk to
// its width, vertically centred.
void EscreverNome(QPainter &pintor, const QRectF &area, const QString &nome, bool negrito,
                  double alturaRelativa) {
    // The size starts from the height: a 40-pixel area at 0.62 gives 24 pixels. The minimum of 1
    // keeps the pixel size valid for a tiny image.
    int pixels = std::max(1, static_cast<int>(area.height() * alturaRelativa));
    QFont fonte = FonteMontserrat(pixels, negrito);
    const double largura = QFontMetricsF(fonte).horizontalAdvance(nome);
    if (largura > area.width()) {
        // The size is scaled by the width ratio: a name 120 pixels wide at 24 pixels, in a
        // 90-pixel area, becomes 18 pixels. The int cast rounds down, so the name does not exceed
        // the width.
        pixels = std::max(1, static_cast<int>(pixels * area.width() / largura));
        fonte = FonteMontserrat(pixels, negrito);
    }
    pintor.setFont(fonte);
    pintor.setPen(kCorAzulEscuro);
    pintor.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, nome);
}

} // namespace

QImage LogoWumo(const QSize &tamanho) {
    QImage imagem = Transparente(tamanho);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    const double h = tamanho.height();
    const QRectF marca(0, 0, h, h);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(kCorAzulEscuro);
    // The mark is inset by 4% of h on every side, and its corners are rounded with a radius of 22%
    // of h.
    pintor.drawRoundedRect(marca.adjusted(h * 0.04, h * 0.04, -h * 0.04, -h * 0.04), h * 0.22,
                           h * 0.22);
    // Three strokes of a palographic row, the last one leaning, and the
    // short time mark beside them.
    QPen traco(kCorAzulClaro, h * 0.09, Qt::SolidLine, Qt::RoundCap);
    pintor.setPen(traco);
    pintor.drawLine(QPointF(h * 0.30, h * 0.26), QPointF(h * 0.30, h * 0.74));
    pintor.drawLine(QPointF(h * 0.47, h * 0.22), QPointF(h * 0.47, h * 0.74));
    pintor.drawLine(QPointF(h * 0.64, h * 0.28), QPointF(h * 0.60, h * 0.74));
    traco.setColor(Qt::white);
    pintor.setPen(traco);
    pintor.drawLine(QPointF(h * 0.74, h * 0.50), QPointF(h * 0.80, h * 0.50));
    // The name starts at 1.18 h, leaving a gap after the square mark of width h, and takes the
    // rest of the image's width.
    EscreverNome(pintor, QRectF(h * 1.18, 0, tamanho.width() - h * 1.18, h), QStringLiteral("Wumo"),
                 true, 0.62);
    return imagem;
}

QImage LogoLumbeZivivur(const QSize &tamanho) {
    QImage imagem = Transparente(tamanho);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    const double h = tamanho.height();
    pintor.setBrush(Qt::NoBrush);
    pintor.setPen(QPen(kCorAzulClaro, h * 0.11));
    // The ring centres are 0.22 h apart with a radius of 0.30 h, so the rings overlap. The dark
    // ring is drawn second and lies over the light one.
    pintor.drawEllipse(QPointF(h * 0.62, h * 0.5), h * 0.30, h * 0.30);
    pintor.setPen(QPen(kCorAzulEscuro, h * 0.11));
    pintor.drawEllipse(QPointF(h * 0.40, h * 0.5), h * 0.30, h * 0.30);
    EscreverNome(pintor, QRectF(h * 1.12, 0, tamanho.width() - h * 1.12, h),
                 QStringLiteral("Lumbe Zivivur"), false, 0.42);
    return imagem;
}

/*
 * Draws the report's two header logos as images in code. Each image is a solid background at its
 * nominal size times kEscala, with a bold white name centred in the upper part and a smaller plain
 * line of text along the bottom. CarregarLogotiposDoRelatorio builds both, each with its own size,
 * colour and name.
 */
#include "UI/LogotiposDoRelatorio.h"

#include <QFont>
#include <QPainter>

namespace {

// Drawn at three times the pictures' nominal size, so the names stay sharp
// at the size the report prints them.
constexpr int kEscala = 3;

QImage Desenhar(const QSize &tamanho, const QColor &fundo, const QString &nome) {
    QImage imagem(tamanho * kEscala, QImage::Format_RGB32);
    imagem.fill(fundo);
    QPainter pintor(&imagem);
    pintor.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The text area is inset 6 nominal pixels at the sides and 4 at the top and bottom, scaled;
    // e.g. 250 x 65 gives a 750 x 195 image and a 714 x 171 area.
    const QRect area = imagem.rect().adjusted(6 * kEscala, 4 * kEscala, -6 * kEscala, -4 * kEscala);
    QFont fonte(QStringLiteral("Carlito"));
    fonte.setBold(true);
    // The name's height is 11/20 of the area's height in integer arithmetic: 171 * 11 / 20 = 94
    // pixels.
    fonte.setPixelSize(area.height() * 11 / 20);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    // The name is centred in the area minus its bottom quarter (171 / 4 = 42 pixels), which leaves
    // the bottom free for the smaller line.
    pintor.drawText(area.adjusted(0, 0, 0, -area.height() / 4), Qt::AlignCenter, nome);
    fonte.setBold(false);
    fonte.setPixelSize(area.height() / 5);
    pintor.setFont(fonte);
    pintor.drawText(area, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("logotipo provisório"));
    return imagem;
}

} // namespace

LogotiposDoRelatorio CarregarLogotiposDoRelatorio() {
    return {Desenhar(QSize(250, 65), QColor(0x00, 0x1E, 0x62), QStringLiteral("Lumbe Zivivur")),
            Desenhar(QSize(137, 77), QColor(0x00, 0x6E, 0x8C), QStringLiteral("Wumo"))};
}

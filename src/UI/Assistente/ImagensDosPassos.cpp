/*
 * Paints a numbered circle into a transparent square pixmap: blue with white digits for the
 * current step, light grey with dark grey digits for the others.
 */
#include "UI/Assistente/ImagensDosPassos.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

namespace {

const QColor kCirculoAtual(0x1F, 0x6F, 0xB2);
const QColor kNumeroAtual(Qt::white);
const QColor kCirculoOutro(0xDD, 0xE3, 0xE9);
const QColor kNumeroOutro(0x6B, 0x77, 0x83);

} // namespace

QPixmap ImagemDoPasso(int numero, int lado, bool atual) {
    QPixmap imagem(lado, lado);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(atual ? kCirculoAtual : kCirculoOutro);
    // The circle is inset 1 pixel on each side and the digits are half the side high. With lado 40
    // the circle is 38 pixels wide and the digits 20 pixels high.
    pintor.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
    QFont fonte(QStringLiteral("Montserrat"));
    fonte.setBold(true);
    fonte.setPixelSize(lado / 2);
    pintor.setFont(fonte);
    pintor.setPen(atual ? kNumeroAtual : kNumeroOutro);
    pintor.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QString::number(numero));
    return imagem;
}

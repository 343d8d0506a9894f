/*
 * Paints each tool-button icon with vector shapes on a transparent 24 x 24 pixmap with
 * antialiasing. An enabled and a disabled rendering are packed into one QIcon. Enabled icons use a
 * blue main colour, plus red for the drawing tools' stroke; disabled icons draw every part in one
 * grey.
 */
#include "UI/Assistente/Passo3/IconesPasso3.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

constexpr int kLado = 24;
const QColor kCorAtiva(0x1F, 0x6F, 0xB2);
const QColor kCorDestaque(0xD0, 0x30, 0x30);
const QColor kCorDesabilitada(0xB4, 0xB4, 0xB4);

// Magnifier: a lens circle centred at (10, 10), a thicker handle from (15, 15) to (21, 21) and a
// horizontal bar across the lens. mais adds the vertical bar that turns the bar into a plus.
void Lupa(QPainter &p, const QColor &cor, bool mais) {
    p.setPen(QPen(cor, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(cor, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(cor, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (mais)
        p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

// A small plus in the top-right corner marks the two tools that add an object.
void Mais(QPainter &p, const QColor &cor) {
    p.setPen(QPen(cor, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 3), QPointF(17, 11));
    p.drawLine(QPointF(13, 7), QPointF(21, 7));
}

// A filled triangle 14 pixels high, from y 5 to y 19, with its base on x and its tip 8 pixels to
// the left or right at y 12. For example, x 17 pointing left puts the tip at 9.
void Triangulo(QPainter &p, const QColor &cor, bool paraDireita, double x) {
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    const double ponta = paraDireita ? x + 8 : x - 8;
    p.drawPolygon(QPolygonF({QPointF(x, 5), QPointF(ponta, 12), QPointF(x, 19)}));
}

// A bar 2.5 pixels wide with the same height as the triangles, so the first and last icons line
// up.
void Barra(QPainter &p, const QColor &cor, double x) {
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRect(QRectF(x, 5, 2.5, 14));
}

// destaque is used only by the stroke of the palo and hyphen tools; every other shape uses cor.
void Desenhar(QPainter &p, TIconePasso3 icone, const QColor &cor, const QColor &destaque) {
    switch (icone) {
    // An arc curving to the right from (7, 10), with a filled arrowhead at its start pointing up
    // and left.
    case TIconePasso3::Desfazer: {
        p.setPen(QPen(cor, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath arco;
        arco.moveTo(7, 10);
        arco.cubicTo(12, 5, 21, 7, 20, 14);
        arco.cubicTo(19, 19, 13, 20, 10, 19);
        p.drawPath(arco);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawPolygon(QPolygonF({QPointF(3, 5), QPointF(11, 6), QPointF(5, 13)}));
        break;
    }
    case TIconePasso3::Ampliar:
        Lupa(p, cor, true);
        break;
    case TIconePasso3::Reduzir:
        Lupa(p, cor, false);
        break;
    case TIconePasso3::Selecionar:
        p.setPen(QPen(cor, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(cor);
        p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(6, 19), QPointF(10, 15), QPointF(13, 21),
                                 QPointF(15.5, 20), QPointF(12.5, 14), QPointF(18, 14)}));
        break;
    case TIconePasso3::DesenharPalo:
        // The palo is a near-vertical red stroke and the hyphen, below, a horizontal one; each
        // gets the blue plus.
        p.setPen(QPen(destaque, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 5), QPointF(7, 21));
        Mais(p, cor);
        break;
    case TIconePasso3::DesenharHifen:
        p.setPen(QPen(destaque, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 16), QPointF(15, 16));
        Mais(p, cor);
        break;
    case TIconePasso3::Analisar: {
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        // A filled disc with a white bar and dot cut into it, forming an exclamation mark.
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(10.5, 5, 3, 9.5), 1.2, 1.2);
        p.drawEllipse(QPointF(12, 17.5), 1.7, 1.7);
        break;
    }
    // The bar sits at x 5 to 7.5, just left of the triangle's tip at 9. Ultimo mirrors this, with
    // a triangle from 7 to a tip at 15 and the bar at 16.5.
    case TIconePasso3::Primeiro:
        Barra(p, cor, 5);
        Triangulo(p, cor, false, 17);
        break;
    case TIconePasso3::Anterior:
        Triangulo(p, cor, false, 15);
        break;
    case TIconePasso3::Proximo:
        Triangulo(p, cor, true, 9);
        break;
    case TIconePasso3::Ultimo:
        Triangulo(p, cor, true, 7);
        Barra(p, cor, 16.5);
        break;
    }
}

QPixmap Imagem(TIconePasso3 icone, bool habilitado) {
    QPixmap imagem(kLado, kLado);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    Desenhar(pintor, icone, habilitado ? kCorAtiva : kCorDesabilitada,
             habilitado ? kCorDestaque : kCorDesabilitada);
    return imagem;
}

} // namespace

// Giving an explicit Disabled pixmap makes Qt show the grey drawing for a disabled button instead
// of deriving one from the normal picture.
QIcon IconeDoPasso3(TIconePasso3 icone) {
    QIcon resultado;
    resultado.addPixmap(Imagem(icone, true), QIcon::Normal);
    resultado.addPixmap(Imagem(icone, false), QIcon::Disabled);
    return resultado;
}

/*
 * Paints the main window's icons and illustrations in code, each into a fresh image: one icon per
 * TMenuItemOpcao, the list-row icons, the side-menu, filter and search icons, and the
 * IlustracaoTutorial and IlustracaoAutores pictures. Shapes are laid out on a 24 x 24 grid and
 * multiplied by a scale e, the side in pixels divided by 24, so one drawing serves any size. Icons
 * start from a transparent image with antialiasing set by Preparar. The illustrations fill their
 * whole size with a background and carry the MarcarPlaceholder banner across the top.
 */
#include "UI/Principal/IlustracoesPrincipal.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/Fontes.h"

namespace {

const QColor kVerde(0x2E, 0x9B, 0x4F);
const QColor kLaranja(0xE0, 0x8A, 0x1E);
const QColor kCinza(0x80, 0x86, 0x8C);
const QColor kCinzaClaro(0xE4, 0xE9, 0xEC);
const QColor kVermelho(0xC6, 0x28, 0x28);

// Premultiplied ARGB filled transparent, so everything outside the painted shapes lets the
// background behind the icon show through.
QImage Transparente(int largura, int altura) {
    QImage imagem(largura, altura, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    return imagem;
}

void Preparar(QPainter &pintor) {
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
}

// A pen of the given width in units of a 24-pixel design grid.
QPen Traco(const QColor &cor, double escala, double largura = 2.0) {
    // The width scales with the grid: the default 2 units at e = 16 / 24 gives a pen about 1.33
    // pixels wide. Round caps and joins keep the ends and corners of short strokes rounded.
    return QPen(cor, largura * escala, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The icons are designed on a 24 x 24 grid and scaled to the side asked for.
void DesenharIconeMenu(QPainter &p, TMenuItemOpcao opcao, double e) {
    // Every case draws with this outline pen and no fill; the cases that fill a part set
    // kCorAzulEscuro as the brush right before that part.
    p.setPen(Traco(kCorAzulEscuro, e));
    p.setBrush(Qt::NoBrush);
    switch (opcao) {
    case mioInicio: {
        QPainterPath casa;
        // The roof is an open path from (3, 11) up to (12, 3.5) and down to (21, 11); the walls
        // and the door follow as rectangles.
        casa.moveTo(3 * e, 11 * e);
        casa.lineTo(12 * e, 3.5 * e);
        casa.lineTo(21 * e, 11 * e);
        p.drawPath(casa);
        p.drawRect(QRectF(6 * e, 10 * e, 12 * e, 10 * e));
        p.drawRect(QRectF(10.5 * e, 14 * e, 3 * e, 6 * e));
        break;
    }
    case mioAdicionar:
        p.drawEllipse(QRectF(3 * e, 3 * e, 18 * e, 18 * e));
        p.drawLine(QPointF(12 * e, 7.5 * e), QPointF(12 * e, 16.5 * e));
        p.drawLine(QPointF(7.5 * e, 12 * e), QPointF(16.5 * e, 12 * e));
        break;
    case mioVideos: {
        // The frame is drawn before the brush is set, so only the triangle is filled.
        p.drawRoundedRect(QRectF(2.5 * e, 5 * e, 19 * e, 14 * e), 3 * e, 3 * e);
        QPainterPath play;
        play.moveTo(10 * e, 9 * e);
        play.lineTo(15.5 * e, 12 * e);
        play.lineTo(10 * e, 15 * e);
        play.closeSubpath();
        p.setBrush(kCorAzulEscuro);
        p.drawPath(play);
        break;
    }
    case mioManual:
        p.drawRoundedRect(QRectF(5 * e, 3 * e, 14 * e, 18 * e), 1.5 * e, 1.5 * e);
        p.drawLine(QPointF(8.5 * e, 8 * e), QPointF(15.5 * e, 8 * e));
        p.drawLine(QPointF(8.5 * e, 12 * e), QPointF(15.5 * e, 12 * e));
        p.drawLine(QPointF(8.5 * e, 16 * e), QPointF(13 * e, 16 * e));
        break;
    case mioConfiguracao: {
        const QPointF centro(12 * e, 12 * e);
        // Eight teeth, one every 45 degrees (M_PI / 4), each a radial stroke from radius 6.5 to
        // 9.5 grid units; the circle of radius 6.5 joins their inner ends.
        for (int i = 0; i < 8; ++i) {
            const double angulo = i * M_PI / 4;
            p.drawLine(centro + QPointF(std::cos(angulo), std::sin(angulo)) * 6.5 * e,
                       centro + QPointF(std::cos(angulo), std::sin(angulo)) * 9.5 * e);
        }
        p.drawEllipse(centro, 6.5 * e, 6.5 * e);
        p.drawEllipse(centro, 2.5 * e, 2.5 * e);
        break;
    }
    case mioSobre:
        p.drawEllipse(QRectF(3 * e, 3 * e, 18 * e, 18 * e));
        // An upright stroke with a dot above it; the dot is filled because the brush is set just
        // before it.
        p.drawLine(QPointF(12 * e, 11 * e), QPointF(12 * e, 16.5 * e));
        p.setBrush(kCorAzulEscuro);
        p.drawEllipse(QPointF(12 * e, 7.8 * e), 0.6 * e, 0.6 * e);
        break;
    case mioSobreOsAutores:
        p.drawEllipse(QPointF(9 * e, 8.5 * e), 3.2 * e, 3.2 * e);
        // drawArc takes angles in sixteenths of a degree: 0 to 180 * 16 draws the upper half of
        // the ellipse, a shoulder below each head.
        p.drawArc(QRectF(3 * e, 13 * e, 12 * e, 12 * e), 0, 180 * 16);
        p.drawEllipse(QPointF(16.5 * e, 9.5 * e), 2.6 * e, 2.6 * e);
        p.drawArc(QRectF(12.5 * e, 14.5 * e, 8.5 * e, 9 * e), 0, 180 * 16);
        break;
    case mioSair:
        // An open bracket on the left made of three strokes, and an arrow pointing right out of
        // it.
        p.drawLine(QPointF(10 * e, 4 * e), QPointF(5 * e, 4 * e));
        p.drawLine(QPointF(5 * e, 4 * e), QPointF(5 * e, 20 * e));
        p.drawLine(QPointF(5 * e, 20 * e), QPointF(10 * e, 20 * e));
        p.drawLine(QPointF(10 * e, 12 * e), QPointF(20 * e, 12 * e));
        p.drawLine(QPointF(16 * e, 8 * e), QPointF(20 * e, 12 * e));
        p.drawLine(QPointF(16 * e, 16 * e), QPointF(20 * e, 12 * e));
        break;
    }
}

// A 16-pixel picture chosen by indice: 0, 1 and 3 have their own, and every other value, 2
// included, gets the grey circle with two hands.
QPixmap IconeDaLinha(int indice) {
    constexpr int lado = 16;
    QImage imagem = Transparente(lado, lado);
    QPainter p(&imagem);
    Preparar(p);
    // e = 16 / 24, about 0.667, so the 21-unit disc of case 0 is 14 pixels across.
    const double e = lado / 24.0;
    switch (indice) {
    case 0:
        p.setPen(Qt::NoPen);
        p.setBrush(kVerde);
        p.drawEllipse(QRectF(1.5 * e, 1.5 * e, 21 * e, 21 * e));
        p.setPen(Traco(Qt::white, e, 3));
        p.drawPolyline(QPolygonF({QPointF(7 * e, 12.5 * e), QPointF(10.5 * e, 16 * e), QPointF(17 * e, 8.5 * e)}));
        break;
    case 1:
        p.setPen(Traco(kLaranja, e, 2.5));
        p.setBrush(Qt::NoBrush);
        // The upper half-arc and its two legs make the shackle over a filled rounded body.
        p.drawArc(QRectF(7 * e, 2.5 * e, 10 * e, 12 * e), 0, 180 * 16);
        p.drawLine(QPointF(7 * e, 8.5 * e), QPointF(7 * e, 11 * e));
        p.drawLine(QPointF(17 * e, 8.5 * e), QPointF(17 * e, 11 * e));
        p.setPen(Qt::NoPen);
        p.setBrush(kLaranja);
        p.drawRoundedRect(QRectF(4 * e, 10.5 * e, 16 * e, 11.5 * e), 2 * e, 2 * e);
        break;
    case 3:
        p.setPen(Qt::NoPen);
        p.setBrush(kVermelho);
        p.drawPolygon(QPolygonF({QPointF(12 * e, 1.5 * e), QPointF(23 * e, 21.5 * e), QPointF(1 * e, 21.5 * e)}));
        p.setPen(Traco(Qt::white, e, 2.5));
        p.drawLine(QPointF(12 * e, 8 * e), QPointF(12 * e, 14 * e));
        // With the round-cap pen, a point is drawn as a dot 2.5 grid units wide.
        p.drawPoint(QPointF(12 * e, 18 * e));
        break;
    default:
        p.setPen(Traco(kCinza, e, 2));
        p.setBrush(kCinzaClaro);
        p.drawEllipse(QRectF(2.5 * e, 2.5 * e, 19 * e, 19 * e));
        p.drawLine(QPointF(12 * e, 12 * e), QPointF(12 * e, 6.5 * e));
        p.drawLine(QPointF(12 * e, 12 * e), QPointF(16 * e, 14.5 * e));
        break;
    }
    // Painting is ended before the image is turned into a pixmap.
    p.end();
    return QPixmap::fromImage(imagem);
}

// Height in pixels of the banner at the top of each illustration; IlustracaoTutorial lays out its
// picture below it.
constexpr double kAlturaFaixa = 20;

// The banner that tells a placeholder apart, across its top.
void MarcarPlaceholder(QPainter &p, const QRectF &area) {
    // The banner spans the area's full width, whatever the illustration's size.
    const QRectF faixa(area.left(), area.top(), area.width(), kAlturaFaixa);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF4, 0xD6));
    p.drawRect(faixa);
    p.setPen(QColor(0x8A, 0x6D, 0x1E));
    p.setFont(FonteMontserrat(11, false, true));
    p.drawText(faixa, Qt::AlignCenter, QStringLiteral("Imagem provisória"));
}

} // namespace

// Wraps the row picture in an icon; indice picks the picture as in IconeDaLinha.
QIcon IconeAvaliacao(int indice) {
    return QIcon(IconeDaLinha(indice));
}

QImage IconeMenu(TMenuItemOpcao opcao, int lado) {
    QImage imagem = Transparente(lado, lado);
    QPainter p(&imagem);
    Preparar(p);
    // The grid scale is lado / 24: a 36-pixel icon draws its 2-unit strokes 3 pixels wide.
    DesenharIconeMenu(p, opcao, lado / 24.0);
    return imagem;
}

QImage IconeMenuLateral(int lado) {
    QImage imagem = Transparente(lado, lado);
    QPainter p(&imagem);
    Preparar(p);
    const double e = lado / 24.0;
    p.setPen(Traco(Qt::white, e, 2.4));
    // Three white bars at grid rows 6, 12 and 18, each from x 4 to 20.
    for (const double y : {6.0, 12.0, 18.0})
        p.drawLine(QPointF(4 * e, y * e), QPointF(20 * e, y * e));
    return imagem;
}

QImage IconeLimparFiltro(int lado) {
    QImage imagem = Transparente(lado, lado);
    QPainter p(&imagem);
    Preparar(p);
    const double e = lado / 24.0;
    p.setPen(Traco(kCorAzulEscuro, e));
    // A funnel crossed out.
    QPainterPath funil;
    funil.moveTo(3 * e, 4 * e);
    funil.lineTo(17 * e, 4 * e);
    funil.lineTo(11.5 * e, 11 * e);
    funil.lineTo(11.5 * e, 18 * e);
    funil.lineTo(8.5 * e, 16 * e);
    funil.lineTo(8.5 * e, 11 * e);
    funil.closeSubpath();
    p.drawPath(funil);
    // A red cross of two 2.2-unit strokes at the funnel's lower right.
    p.setPen(Traco(QColor(0xC0, 0x39, 0x2B), e, 2.2));
    p.drawLine(QPointF(15 * e, 14 * e), QPointF(21 * e, 20 * e));
    p.drawLine(QPointF(21 * e, 14 * e), QPointF(15 * e, 20 * e));
    return imagem;
}

// A fixed 18-pixel magnifier: a circle with a handle leaving it at 45 degrees.
QIcon IconeBuscar() {
    constexpr int lado = 18;
    QImage imagem = Transparente(lado, lado);
    QPainter p(&imagem);
    Preparar(p);
    const double e = lado / 24.0;
    p.setPen(Traco(kCorAzulEscuro, e, 2.4));
    p.drawEllipse(QRectF(4 * e, 4 * e, 11 * e, 11 * e));
    p.drawLine(QPointF(13.5 * e, 13.5 * e), QPointF(20 * e, 20 * e));
    p.end();
    return QIcon(QPixmap::fromImage(imagem));
}

QImage IlustracaoTutorial(const QString &titulo, const QSize &tamanho) {
    QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(kCorAzulEscuro);
    QPainter p(&imagem);
    Preparar(p);
    const QRectF area(QPointF(0, 0), QSizeF(tamanho));
    MarcarPlaceholder(p, area);
    // The title on one line at the bottom, the play button centred above it.
    const QFont fonte = FonteMontserrat(11, true);
    // For 320 x 180, area.bottom() is 180 for a QRectF, so the title strip spans y 156 to 176 and
    // x 8 to 312.
    const QRectF faixaTitulo(8, area.bottom() - 24, area.width() - 16, 20);
    // The picture area lies between the banner and the title strip: y 20 to 156, 136 high in that
    // example.
    const QRectF tela(0, kAlturaFaixa, area.width(), faixaTitulo.top() - kAlturaFaixa);
    const QPointF centro = tela.center();
    // The disc's radius is 0.28 of the area's smaller side: 0.28 * 136, about 38 pixels, in that
    // example.
    const double raio = std::min(tela.width(), tela.height()) * 0.28;
    p.setPen(Qt::NoPen);
    p.setBrush(kCorAzulClaro);
    p.drawEllipse(centro, raio, raio);
    QPainterPath play;
    // The triangle's base lies 0.35 radius left of the disc's centre and its tip 0.55 radius right
    // of it.
    play.moveTo(centro + QPointF(-raio * 0.35, -raio * 0.5));
    play.lineTo(centro + QPointF(raio * 0.55, 0));
    play.lineTo(centro + QPointF(-raio * 0.35, raio * 0.5));
    play.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(play);
    p.setPen(Qt::white);
    p.setFont(fonte);
    // A title too long for the strip is cut with an ellipsis at the right.
    p.drawText(faixaTitulo, Qt::AlignCenter,
               QFontMetricsF(fonte).elidedText(titulo, Qt::ElideRight, faixaTitulo.width()));
    return imagem;
}

QImage IlustracaoAutores(const QSize &tamanho) {
    QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(kCinzaClaro);
    QPainter p(&imagem);
    Preparar(p);
    const QRectF area(QPointF(0, 0), QSizeF(tamanho));
    MarcarPlaceholder(p, area);
    // An open book: the test's manual, not a portrait of anyone.
    const double e = std::min(area.width(), area.height()) / 24.0;
    // The translation puts grid point (12, 10) of the book at the area's centre.
    p.translate(area.center() - QPointF(12 * e, 10 * e));
    p.setPen(Traco(kCorAzulEscuro, e, 1.2));
    p.setBrush(Qt::white);
    QPainterPath esquerda;
    // Each page is a closed path from the spine at x 12 out to its edge, with curved top and
    // bottom edges.
    esquerda.moveTo(12 * e, 5 * e);
    esquerda.cubicTo(9 * e, 3.5 * e, 5 * e, 3.5 * e, 2 * e, 5 * e);
    esquerda.lineTo(2 * e, 18 * e);
    esquerda.cubicTo(5 * e, 16.5 * e, 9 * e, 16.5 * e, 12 * e, 18 * e);
    esquerda.closeSubpath();
    p.drawPath(esquerda);
    QPainterPath direita;
    direita.moveTo(12 * e, 5 * e);
    direita.cubicTo(15 * e, 3.5 * e, 19 * e, 3.5 * e, 22 * e, 5 * e);
    direita.lineTo(22 * e, 18 * e);
    direita.cubicTo(19 * e, 16.5 * e, 15 * e, 16.5 * e, 12 * e, 18 * e);
    direita.closeSubpath();
    p.drawPath(direita);
    p.setPen(Traco(kCorAzulClaro, e, 0.9));
    // Six short upright strokes, three on each page.
    for (const double x : {5.0, 7.0, 9.0, 15.0, 17.0, 19.0})
        p.drawLine(QPointF(x * e, 8 * e), QPointF(x * e, 14 * e));
    return imagem;
}

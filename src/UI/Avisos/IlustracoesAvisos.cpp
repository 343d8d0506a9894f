/*
 * Paints three placeholder illustrations with QPainter: an identity card with a CPF field, a video
 * player, and a test sheet whose lot and sheet numbers are boxed and named. Each public function
 * makes its own white image and painter, and draws with the file's colours and small helpers. It
 * then stamps the placeholder mark in the lower right and returns the image. The calls share
 * nothing but the constant colours.
 */
#include "UI/Avisos/IlustracoesAvisos.h"

#include <initializer_list>
#include <tuple>

#include <QPainter>
#include <QPainterPath>

#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/Fontes.h"

namespace {

const QColor kCinzaLinha(0xC5, 0xC6, 0xC5);
const QColor kCinzaTexto(0x80, 0x80, 0x80);
const QColor kCartao(0xEE, 0xF3, 0xF7);
const QColor kDestaque(0xE8, 0x6A, 0x10);

// A white picture with antialiased drawing.
QImage Tela(int largura, int altura) {
    // Filling with white leaves no transparent area in the premultiplied ARGB image.
    QImage imagem(largura, altura, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::white);
    return imagem;
}

void Preparar(QPainter &pintor) {
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
}

// The mark that tells a placeholder apart, in the lower right corner.
void MarcarProvisoria(QPainter &pintor, const QRect &area) {
    pintor.setFont(FonteMontserrat(10, false, true));
    pintor.setPen(kCinzaTexto);
    // The mark sits 4 pixels in from the right edge and 2 up from the bottom.
    pintor.drawText(area.adjusted(0, 0, -4, -2), Qt::AlignRight | Qt::AlignBottom,
                    QStringLiteral("Ilustração provisória"));
}

void Texto(QPainter &pintor, const QRectF &area, const QString &texto, int pixels, bool negrito,
           const QColor &cor, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
    pintor.setFont(FonteMontserrat(pixels, negrito));
    pintor.setPen(cor);
    pintor.drawText(area, alinhamento, texto);
}

// Grey bars in place of written lines.
void Linhas(QPainter &pintor, double x, double y, const std::initializer_list<double> &larguras,
            double passo) {
    // Each bar is 6 high with a radius of 3, so its ends are half circles. For example, Linhas(…,
    // 100, 44, {100, 76, 88}, 13) draws bars at y 44, 57 and 70.
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(kCinzaLinha);
    for (const double largura : larguras) {
        pintor.drawRoundedRect(QRectF(x, y, largura, 6), 3, 3);
        y += passo;
    }
}

} // namespace

QImage IlustracaoCPF() {
    QImage imagem = Tela(240, 150);
    QPainter pintor(&imagem);
    Preparar(pintor);
    const QRectF cartao(20, 10, 200, 120);
    pintor.setPen(QPen(kCorAzulEscuro, 2));
    pintor.setBrush(kCartao);
    pintor.drawRoundedRect(cartao, 10, 10);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(kCorAzulEscuro);
    // The 22-high band is rounded at all four corners. The 10-high rectangle from top + 12 squares
    // off its lower corners, so only the card's top corners stay round.
    pintor.drawRoundedRect(QRectF(cartao.left(), cartao.top(), cartao.width(), 22), 10, 10);
    pintor.drawRect(QRectF(cartao.left(), cartao.top() + 12, cartao.width(), 10));
    // A figure without a face: a head and shoulders.
    pintor.setBrush(kCorAzulClaro);
    pintor.drawEllipse(QPointF(60, 60), 13, 13);
    QPainterPath ombros;
    ombros.moveTo(36, 104);
    // The curve runs from (36, 104) to (84, 104) and bulges upward. closeSubpath adds the straight
    // base below the head, which is centred at (60, 60).
    ombros.cubicTo(36, 78, 84, 78, 84, 104);
    ombros.closeSubpath();
    pintor.drawPath(ombros);
    Linhas(pintor, 100, 44, {100, 76, 88}, 13);
    // The bars end at y 76, so the CPF label starts just below them at 82.
    Texto(pintor, QRectF(100, 82, 110, 16), QStringLiteral("CPF"), 13, true, kCorAzulEscuro);
    Texto(pintor, QRectF(100, 98, 115, 16), QStringLiteral("000.000.000-00"), 12, false,
          kCorAzulEscuro);
    MarcarProvisoria(pintor, imagem.rect());
    return imagem;
}

QImage IlustracaoVideo() {
    QImage imagem = Tela(240, 150);
    QPainter pintor(&imagem);
    Preparar(pintor);
    const QRectF tela(35, 8, 170, 104);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(kCorAzulEscuro);
    pintor.drawRoundedRect(tela, 8, 8);
    // The stand's neck (112 to 128) and foot (88 to 152) are both centred on x 120, the screen's
    // centre (35 + 170 / 2).
    pintor.drawRect(QRectF(112, 112, 16, 12));
    pintor.drawRoundedRect(QRectF(88, 122, 64, 6), 3, 3);
    pintor.setBrush(kCorAzulClaro);
    pintor.drawEllipse(tela.center(), 26, 26);
    QPainterPath play;
    // The triangle's points have x offsets -9, 15 and -9, so its centroid falls one pixel left of
    // the circle's centre.
    play.moveTo(tela.center() + QPointF(-9, -14));
    play.lineTo(tela.center() + QPointF(15, 0));
    play.lineTo(tela.center() + QPointF(-9, 14));
    play.closeSubpath();
    pintor.setBrush(Qt::white);
    pintor.drawPath(play);
    // The time line of the player.
    pintor.setBrush(kCinzaLinha);
    pintor.drawRoundedRect(QRectF(47, 98, 146, 4), 2, 2);
    pintor.setBrush(kCorAzulClaro);
    // The progress part covers 48 of the line's 146 pixels.
    pintor.drawRoundedRect(QRectF(47, 98, 48, 4), 2, 2);
    MarcarProvisoria(pintor, imagem.rect());
    return imagem;
}

QImage IlustracaoLoteFolha() {
    QImage imagem = Tela(560, 320);
    QPainter pintor(&imagem);
    Preparar(pintor);
    // The whole sheet, its foot in view.
    const QRectF folha(30, 14, 500, 282);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(kCinzaLinha);
    // The shadow is offset by 4 and drawn first, so the sheet covers all of it except a 4-pixel
    // edge to the lower right.
    pintor.drawRect(folha.translated(4, 4));
    pintor.setPen(QPen(kCinzaTexto, 1));
    pintor.setBrush(Qt::white);
    pintor.drawRect(folha);
    Texto(pintor, QRectF(50, 24, 260, 20), QStringLiteral("TESTE PALOGRÁFICO"), 15, true,
          kCorAzulEscuro);
    Texto(pintor, QRectF(50, 44, 260, 16), QStringLiteral("Folha de aplicação (exemplo)"), 11,
          false, kCinzaTexto);

    // Rows of strokes, each a little uneven as drawn by hand.
    pintor.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap));
    // Five rows, 26 pixels apart, starting at y 70, 96, 122, 148 and 174.
    for (int linha = 0; linha < 5; ++linha) {
        const double y = 70 + linha * 26;
        int passo = linha;
        // Strokes are 8.5 apart from x 54 while x is below 504, which gives 53 strokes per row.
        // Starting passo at the row number shifts the pattern from row to row.
        for (double x = 54; x < 504; x += 8.5, ++passo) {
            // passo 0 gives a slant of (0 - 2) × 0.35 = -0.7 and a height of 15. passo 1 gives 7 %
            // 5 - 2 = 0 and a height of 18. Slants stay within ±0.7 and heights within 15 to 18.
            const double inclinacao = ((passo * 7) % 5 - 2) * 0.35;
            const double altura = 15 + (passo * 3) % 4;
            // Every stroke ends at y + 18, so the strokes in a row stand on a common base while
            // their tops vary.
            pintor.drawLine(QPointF(x, y + 18 - altura), QPointF(x + inclinacao, y + 18));
        }
    }

    // The two numbers printed at the foot of the sheet, the lot at the lower
    // left and the sheet at the lower right, each boxed and named.
    const QRectF lote(48, 256, 170, 24);
    const QRectF numeroFolha(342, 256, 170, 24);
    // Both boxes are drawn by the same body. Only the area, texts and side of the name above
    // differ.
    for (const auto &[area, rotulo, numero, nome, alinhamento] :
         {std::tuple{lote, QStringLiteral("Lote"), QStringLiteral("000123"),
                     QStringLiteral("Número do Lote"), Qt::AlignLeft},
          std::tuple{numeroFolha, QStringLiteral("Folha"), QStringLiteral("0000456"),
                     QStringLiteral("Número da Folha"), Qt::AlignRight}}) {
        Texto(pintor, area.adjusted(8, 0, 0, 0), rotulo, 12, false, kCinzaTexto);
        // The label is set 8 pixels in from the box's left and the number 10 in from its right,
        // inside the same area.
        Texto(pintor, area.adjusted(0, 0, -10, 0), numero, 14, true, Qt::black,
              Qt::AlignRight | Qt::AlignVCenter);
        pintor.setPen(QPen(kDestaque, 2.5));
        // Clearing the brush matters: the sheet's white brush is still set and would fill the box
        // over the text just written.
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRoundedRect(area.adjusted(-3, -3, 3, 3), 6, 6);
        // The name sits 26 pixels above the box, on the left for the lot and on the right for the
        // sheet.
        Texto(pintor, QRectF(area.left(), area.top() - 26, area.width(), 18), nome, 11, true,
              kDestaque, alinhamento | Qt::AlignVCenter);
    }
    MarcarProvisoria(pintor, imagem.rect());
    return imagem;
}

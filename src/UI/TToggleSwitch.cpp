/*
 * Draws and sizes the switch. The constructor makes it checkable, with a fixed size and a hand
 * cursor. SetCores stores new colours and repaints. sizeHint reserves room for the caption.
 * paintEvent draws the track, thumb and caption from the checked state and the enabled state.
 */
#include "UI/TToggleSwitch.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "UI/CoresJanela.h"

namespace {

constexpr int kLarguraTrilha = 44;
constexpr int kAlturaTrilha = 22;
constexpr int kEspacoLegenda = 8;
// The track's background when off; SetCores does not change it.
const QColor kCinzaDesligado(0xE6, 0xE6, 0xE6);

} // namespace

TToggleSwitch::TToggleSwitch(QWidget *parent)
    : QAbstractButton(parent), FTrilha(kCorAzulClaro), FPolegar(Qt::white), FMoldura(0xC5, 0xC6, 0xC5) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TToggleSwitch::SetCores(const QColor &trilha, const QColor &polegar, const QColor &moldura) {
    FTrilha = trilha;
    FPolegar = polegar;
    FMoldura = moldura;
    update();
}

QString TToggleSwitch::Legenda() const {
    return isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QSize TToggleSwitch::sizeHint() const {
    // Room for the wider caption, so the switch keeps its size when flipped.
    const QFontMetrics metricas(font());
    const int legenda = std::max(metricas.horizontalAdvance(QStringLiteral("Sim")),
                                 metricas.horizontalAdvance(QStringLiteral("Não")));
    // The width is track 44, plus gap 8, plus the caption, plus 2. The height is the larger of 22
    // and the font height, plus 2. For example, a 25 px caption and a 16 px font give 79 by 24.
    return {kLarguraTrilha + kEspacoLegenda + legenda + 2, std::max(kAlturaTrilha, metricas.height()) + 2};
}

// Clicks anywhere in the widget count, the caption included, not only on the track.
bool TToggleSwitch::hitButton(const QPoint &pos) const {
    return rect().contains(pos);
}

void TToggleSwitch::paintEvent(QPaintEvent *) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The track starts 1 px from the left and is centred vertically; a radius of half its height,
    // 11, makes its ends fully round.
    const QRectF trilha(1, (height() - kAlturaTrilha) / 2.0, kLarguraTrilha, kAlturaTrilha);
    const double raio = kAlturaTrilha / 2.0;
    QColor fundo = isChecked() ? FTrilha : kCinzaDesligado;
    // When disabled, the background is drawn lighter (lighter(115)).
    if (!isEnabled())
        fundo = fundo.lighter(115);
    pintor.setPen(QPen(FMoldura, 1));
    pintor.setBrush(fundo);
    pintor.drawRoundedRect(trilha, raio, raio);

    const double lado = kAlturaTrilha - 6;
    // The thumb is 16 px square, inset 3 px from the track. It sits at x 4 when off, and at x 45 -
    // 3 - 16 = 26 when on, since the track's right edge is 1 + 44 = 45.
    const double x = isChecked() ? trilha.right() - 3 - lado : trilha.left() + 3;
    pintor.setPen(QPen(FMoldura, 1));
    pintor.setBrush(FPolegar);
    pintor.drawEllipse(QRectF(x, trilha.top() + 3, lado, lado));

    // The caption takes the disabled text colour when the switch is disabled; its box runs from 8
    // px past the track to the widget's right edge.
    pintor.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRectF legenda(trilha.right() + kEspacoLegenda, 0, width() - trilha.right() - kEspacoLegenda, height());
    pintor.drawText(legenda, Qt::AlignLeft | Qt::AlignVCenter, Legenda());
}

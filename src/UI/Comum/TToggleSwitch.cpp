/*
 * Paints and sizes an on/off switch built on a checkable QAbstractButton, so clicks, the space bar
 * and toggled come from the base class. The constants give a 44-by-20 track with a 2-pixel margin
 * and 8 pixels before the caption. DefinirCores stores the three colours and repaints. paintEvent
 * draws the track, thumb, focus ring and caption from isChecked each time.
 */
#include "UI/Comum/TToggleSwitch.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kLarguraTrilho = 44;
constexpr int kAlturaTrilho = 20;
constexpr int kEspacoLegenda = 8;
constexpr int kFolga = 2;

QString Legenda(bool ligado) {
    return ligado ? QStringLiteral("Sim") : QStringLiteral("Não");
}

} // namespace

TToggleSwitch::TToggleSwitch(QWidget *parent)
    : QAbstractButton(parent), FCor(Qt::darkGray), FPolegar(Qt::white), FMoldura(Qt::gray) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TToggleSwitch::DefinirCores(const QColor &cor, const QColor &polegar, const QColor &moldura) {
    FCor = cor;
    FPolegar = polegar;
    FMoldura = moldura;
    update();
}

QSize TToggleSwitch::sizeHint() const {
    const QFontMetrics metricas = fontMetrics();
    const int legenda = std::max(metricas.horizontalAdvance(Legenda(true)),
                                 metricas.horizontalAdvance(Legenda(false)));
    // The width fits the wider of the two captions, so the switch keeps its size when toggled. The
    // height is the taller of track and text plus margins; for example, a 16-pixel font gives 20 +
    // 4 + 4 = 28.
    return {kFolga + kLarguraTrilho + kEspacoLegenda + legenda + kFolga,
            std::max(kAlturaTrilho, metricas.height()) + 2 * kFolga + 4};
}

QSize TToggleSwitch::minimumSizeHint() const {
    // Together with the fixed size policy, a minimum equal to the hint keeps layouts from
    // shrinking the switch.
    return sizeHint();
}

bool TToggleSwitch::hitButton(const QPoint &pos) const {
    // The whole widget, caption included, counts as the button, not only the track.
    return rect().contains(pos);
}

void TToggleSwitch::paintEvent(QPaintEvent * /*event*/) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    const bool ligado = isChecked();
    // The track is centred vertically, and the half-pixel offset puts its 1-pixel frame on pixel
    // centres.
    const QRectF trilho(kFolga + 0.5, (height() - kAlturaTrilho) / 2.0 + 0.5, kLarguraTrilho,
                        kAlturaTrilho);
    const double raio = kAlturaTrilho / 2.0;
    pintor.setPen(QPen(FMoldura, 1));
    // A track that is off or disabled is white; FCor shows only when the switch is enabled and on.
    pintor.setBrush(isEnabled() && ligado ? FCor : QColor(Qt::white));
    pintor.drawRoundedRect(trilho, raio, raio);

    const double lado = kAlturaTrilho - 6;
    // The thumb is a circle 14 pixels across, inset 3 pixels from the track's left end when off
    // and from its right end when on.
    const double x = ligado ? trilho.right() - 3 - lado : trilho.left() + 3;
    pintor.setBrush(FPolegar);
    pintor.drawEllipse(QRectF(x, trilho.top() + 3, lado, lado));

    if (hasFocus()) {
        QPen foco(palette().color(QPalette::Highlight), 1, Qt::DotLine);
        pintor.setPen(foco);
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRoundedRect(trilho.adjusted(-2, -2, 2, 2), raio + 2, raio + 2);
    }

    pintor.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // The caption takes the rest of the width to the right of the track.
    const QRect legenda(static_cast<int>(trilho.right()) + kEspacoLegenda, 0,
                        width() - static_cast<int>(trilho.right()) - kEspacoLegenda, height());
    pintor.drawText(legenda, Qt::AlignLeft | Qt::AlignVCenter, Legenda(ligado));
}

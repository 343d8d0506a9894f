/*
 * Builds one item selector: a fixed-height grey framed panel holding a drawn icon and a caption
 * label in a row. The selected state is kept in FSelecionado and shown through the frame shadow
 * and the cursor. The answered state lives only in the caption's text colour, which CorDaLegenda
 * reads back. A left press emits Clicado before the base handler runs.
 */
#include "UI/Comum/TSeletorDeItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "UI/Comum/CoresJanela.h"

namespace {

const QColor kRespondido(0x00, 0x80, 0x00);
const QColor kIcone(0x1F, 0x6F, 0xB2);
constexpr int kAltura = 30;
constexpr int kLadoDoIcone = 16;

// The selectors' icon: a small list of three lines, a placeholder for the
// product's artwork.
QPixmap Icone() {
    QPixmap icone(kLadoDoIcone, kLadoDoIcone);
    icone.fill(Qt::transparent);
    QPainter pintor(&icone);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(kIcone);
    // Three rows 4.5 pixels apart start at y 3. Each has a 3-pixel dot at x 1 and a 9-by-2 bar
    // from x 6, centred on the dot; for example, the last row's dot spans y 12 to 15 inside the
    // 16-pixel icon.
    for (int linha = 0; linha < 3; ++linha) {
        const double y = 3 + linha * 4.5;
        pintor.drawEllipse(QRectF(1, y, 3, 3));
        pintor.drawRect(QRectF(6, y + 0.5, 9, 2));
    }
    return icone;
}

} // namespace

TSeletorDeItem::TSeletorDeItem(const QString &nome, const QString &legenda, QWidget *parent)
    : QFrame(parent), FLegenda(new QLabel(legenda, this)) {
    setObjectName(nome);
    setFixedHeight(kAltura);
    PintarFundo(*this, kCorCinzaPainel);
    setFrameShape(QFrame::Panel);
    setLineWidth(1);

    auto *icone = new QLabel(this);
    icone->setPixmap(Icone());
    FLegenda->setObjectName(nome + QStringLiteral("Legenda"));
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(4, 0, 2, 0);
    linha->setSpacing(3);
    linha->addWidget(icone);
    linha->addWidget(FLegenda, 1);
    // Sets the raised look, the hand cursor and the black caption explicitly, so a new selector
    // starts unselected and unanswered.
    SetSelecionado(false);
    SetRespondido(false);
}

void TSeletorDeItem::SetSelecionado(bool value) {
    FSelecionado = value;
    setFrameShadow(value ? QFrame::Sunken : QFrame::Raised);
    setCursor(value ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void TSeletorDeItem::SetRespondido(bool value) {
    // The colour goes through PintarTexto; CorDaLegenda reports it by reading the label's
    // WindowText palette entry.
    PintarTexto(*FLegenda, value ? kRespondido : QColor(Qt::black));
}

QColor TSeletorDeItem::CorDaLegenda() const {
    return FLegenda->palette().color(QPalette::WindowText);
}

QString TSeletorDeItem::Legenda() const {
    return FLegenda->text();
}

void TSeletorDeItem::mousePressEvent(QMouseEvent *event) {
    // Clicado comes on the press, not on the release, and also for a selector that is already
    // selected; other buttons only reach the base handler.
    if (event->button() == Qt::LeftButton)
        emit Clicado();
    QFrame::mousePressEvent(event);
}

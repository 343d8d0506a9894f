#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

// An on/off switch: a rounded track with a round thumb, and the caption of
// the state beside it ("Sim" when on, "Não" when off). A click anywhere on
// it, or the space bar, switches it; toggled reports the change.
class TToggleSwitch : public QAbstractButton {
public:
    explicit TToggleSwitch(QWidget *parent = nullptr);

    // The track's colour when on, the thumb's and the frame's.
    void DefinirCores(const QColor &cor, const QColor &polegar, const QColor &moldura);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QColor FCor;
    QColor FPolegar;
    QColor FMoldura;
};

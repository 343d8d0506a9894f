#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

// A toggle switch drawn as a rounded track with a round thumb and, beside it,
// the caption of its state ("Sim" when on, "Não" when off). Checkable: a
// click flips it and emits toggled/clicked as a check box does.
class TToggleSwitch final : public QAbstractButton {
public:
    explicit TToggleSwitch(QWidget *parent = nullptr);

    // The track's colour when on; the thumb is white and the frame grey.
    void SetCores(const QColor &trilha, const QColor &polegar, const QColor &moldura);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QString Legenda() const;

    QColor FTrilha;
    QColor FPolegar;
    QColor FMoldura;
};

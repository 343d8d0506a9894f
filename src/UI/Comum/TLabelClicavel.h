#pragma once

#include <QLabel>

// A label (text or picture) that reacts to the mouse: the side menu's rows,
// the logos, the tutorial panels, the search bar's images, the command
// panels of the sheet step.
class TLabelClicavel : public QLabel {
    Q_OBJECT

public:
    explicit TLabelClicavel(QWidget *parent = nullptr);

signals:
    // A mouse button went down on the label, with the keys held.
    void Pressionado(Qt::MouseButton botao, Qt::KeyboardModifiers teclas);
    // A left click: pressed and released over the label.
    void Clicado();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool FPressionado = false;
};

#pragma once

#include <QLabel>

class QMouseEvent;

// A command panel: a caption in a bevelled box that acts on a left click
// (press and release inside it) while it is enabled. Lowered shows the
// active command.
class TPainelDeComando final : public QLabel {
    Q_OBJECT

public:
    TPainelDeComando(const QString &nome, const QString &legenda, QWidget *parent);

    // A lowered bevel on this background, or a raised one.
    void DefinirAparencia(bool rebaixado, const QColor &fundo);
    void SetCorDaFonte(const QColor &cor);

signals:
    void Clicado();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool FPressionado = false;
};

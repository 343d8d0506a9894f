#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QMouseEvent;

// One selector of the qualitative checklist's item column: a grey panel with
// an icon and the item's caption. The selected one is lowered with the
// default cursor, the others raised with the hand cursor; the caption is
// green once the item is answered. A left click reports Clicado.
class TSeletorDeItem : public QFrame {
    Q_OBJECT

public:
    TSeletorDeItem(const QString &nome, const QString &legenda, QWidget *parent = nullptr);

    void SetSelecionado(bool value);
    bool Selecionado() const { return FSelecionado; }
    void SetRespondido(bool value);
    // The caption's colour: green when answered, black otherwise.
    QColor CorDaLegenda() const;
    QString Legenda() const;

signals:
    void Clicado();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *FLegenda;
    bool FSelecionado = false;
};

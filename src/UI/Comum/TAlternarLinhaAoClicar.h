#pragma once

#include <QObject>

class QListWidget;
class QWidget;

// Makes a check list toggle an option by a left click anywhere on its row,
// the check box and the text alike, exactly once per press of the button
// (the second press of a double click is a press too). The list reports the
// change by itemChanged, as for a click on the box itself; the keyboard keeps
// the list's own behaviour. Installed on the list's viewport, owned by the
// list.
class TAlternarLinhaAoClicar : public QObject {
public:
    explicit TAlternarLinhaAoClicar(QListWidget &lista);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget &FLista;
    QWidget *FViewport;
};

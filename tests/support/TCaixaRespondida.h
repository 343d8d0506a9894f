#pragma once

#include <QString>
#include <QTimer>

// Answers the next message box that opens with its default button, keeping
// its caption, its text and the default button's text. A test makes one
// before the action that opens the box.
class TCaixaRespondida {
public:
    TCaixaRespondida();
    TCaixaRespondida(const TCaixaRespondida &) = delete;
    TCaixaRespondida &operator=(const TCaixaRespondida &) = delete;

    QString Titulo;
    QString Texto;
    QString Padrao;

private:
    QTimer FTimer;
};

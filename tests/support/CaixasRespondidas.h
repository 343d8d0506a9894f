#pragma once

#include <QStringList>
#include <QTimer>

// While it lives, answers every application message box that opens with
// its default button and keeps the boxes' texts in order, so that a test
// sees what the user would have read without a box ever blocking it.
class TCaixasRespondidas {
public:
    TCaixasRespondidas();
    TCaixasRespondidas(const TCaixasRespondidas &) = delete;
    TCaixasRespondidas &operator=(const TCaixasRespondidas &) = delete;

    const QStringList &Textos() const { return FTextos; }

private:
    QTimer FTimer;
    QStringList FTextos;
};

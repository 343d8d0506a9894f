#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QTimer>

// While it lives, answers every application message box that opens with its
// default button and keeps what each box showed, in order, so that a test
// sees what the user would have read without a box ever blocking it.
class TCaixasRespondidas {
public:
    struct TCaixa {
        QString Titulo;
        QString Texto;
        // The text of the default button, the one Enter would press.
        QString Padrao;
    };

    TCaixasRespondidas();
    TCaixasRespondidas(const TCaixasRespondidas &) = delete;
    TCaixasRespondidas &operator=(const TCaixasRespondidas &) = delete;

    const std::vector<TCaixa> &Caixas() const { return FCaixas; }
    // The texts of the boxes answered so far.
    QStringList Textos() const;
    // The last box answered; an empty one when none opened.
    TCaixa Ultima() const;

private:
    QTimer FTimer;
    std::vector<TCaixa> FCaixas;
};

/*
 * Polls every 10 ms for the active modal message box, records it and presses its default button.
 * The timer is never stopped, so every box the application opens while the object lives is
 * answered and recorded in order.
 */
#include "TCaixasRespondidas.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

TCaixasRespondidas::TCaixasRespondidas() {
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A modal box that is not yet visible is left for a later tick, so it is recorded only
        // once it is shown.
        if (caixa == nullptr || !caixa->isVisible())
            return;
        FCaixas.push_back({caixa->windowTitle(), caixa->text(), caixa->defaultButton()->text()});
        caixa->defaultButton()->click();
    });
    FTimer.start(10);
}

QStringList TCaixasRespondidas::Textos() const {
    QStringList textos;
    for (const TCaixa &caixa : FCaixas)
        textos << caixa.Texto;
    return textos;
}

TCaixasRespondidas::TCaixa TCaixasRespondidas::Ultima() const {
    // With no box answered, the result is a default TCaixa whose three texts are empty.
    return FCaixas.empty() ? TCaixa{} : FCaixas.back();
}

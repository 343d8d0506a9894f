/*
 * Polls every 10 ms for a modal QMessageBox. It answers the first one it finds with its default
 * button, keeps its caption and text, and then stops the timer, so later boxes are left alone.
 */
#include "TCaixaRespondida.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

TCaixaRespondida::TCaixaRespondida() {
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (caixa == nullptr)
            return;
        FTimer.stop();
        Titulo = caixa->windowTitle();
        Texto = caixa->text();
        Padrao = caixa->defaultButton()->text();
        caixa->defaultButton()->click();
    });
    FTimer.start(10);
}

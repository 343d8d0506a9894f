/*
 * A 10 ms timer polls the active modal widget; a visible message box has its text kept and its
 * default button clicked.
 */
#include "CaixasRespondidas.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

TCaixasRespondidas::TCaixasRespondidas() {
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (caixa == nullptr || !caixa->isVisible())
            return;
        FTextos << caixa->text();
        caixa->defaultButton()->click();
    });
    FTimer.start(10);
}

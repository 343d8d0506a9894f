#include "UI/Comum/TCursorOcupado.h"

#include <QApplication>

TCursorOcupado::TCursorOcupado() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TCursorOcupado::~TCursorOcupado() {
    Restaurar();
}

// FAtivo lets this run only once. Qt stacks override cursors, so a second restore would remove a
// cursor set by someone else.
void TCursorOcupado::Restaurar() {
    if (FAtivo)
        QApplication::restoreOverrideCursor();
    FAtivo = false;
}

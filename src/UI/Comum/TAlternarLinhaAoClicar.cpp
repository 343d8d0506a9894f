#include "UI/Comum/TAlternarLinhaAoClicar.h"

#include <QListWidget>
#include <QMouseEvent>

TAlternarLinhaAoClicar::TAlternarLinhaAoClicar(QListWidget &lista)
    : QObject(&lista), FLista(lista), FViewport(lista.viewport()) {
    FViewport->installEventFilter(this);
}

bool TAlternarLinhaAoClicar::eventFilter(QObject *watched, QEvent *event) {
    // Only the type and the watched object's address are looked at first:
    // while the list is being destroyed its viewport still gets events.
    const QEvent::Type tipo = event->type();
    if ((tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick &&
         tipo != QEvent::MouseButtonRelease) ||
        watched != FViewport)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    QListWidgetItem *opcao = FLista.itemAt(mouse->position().toPoint());
    if (opcao == nullptr || !opcao->flags().testFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable))
        return false;
    // The list never sees the button on a row: its own handling would
    // toggle a second time on a release over the box.
    if (tipo != QEvent::MouseButtonRelease) {
        FLista.setCurrentItem(opcao);
        opcao->setCheckState(opcao->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    return true;
}

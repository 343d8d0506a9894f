#include "UI/TAlternarLinhaAoClicar.h"

#include <QListWidget>
#include <QMouseEvent>

TAlternarLinhaAoClicar::TAlternarLinhaAoClicar(QListWidget &lista)
    : QObject(&lista), FLista(lista) {
    FLista.viewport()->installEventFilter(this);
}

bool TAlternarLinhaAoClicar::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type tipo = event->type();
    if (watched != FLista.viewport() ||
        (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick &&
         tipo != QEvent::MouseButtonRelease))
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

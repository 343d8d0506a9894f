#include "UI/Comum/TMemoSemCopia.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

TMemoSemCopia::TMemoSemCopia(const QString &nome, QWidget *parent) : QPlainTextEdit(parent) {
    setObjectName(nome);
    setReadOnly(true);
}

void TMemoSemCopia::contextMenuEvent(QContextMenuEvent *event) {
    event->accept();
}

void TMemoSemCopia::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Copy)) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->mimeData() != nullptr && clipboard->mimeData()->hasText())
            clipboard->clear();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData *TMemoSemCopia::createMimeDataFromSelection() const {
    // Every other way out of the memo (a drag, the selection buffer) asks
    // for the selection through here.
    return new QMimeData;
}

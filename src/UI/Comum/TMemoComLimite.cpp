/*
 * A plain-text editor with a character limit that is enforced both on typing and on pasting; Tab
 * moves the focus instead of inserting a tab.
 */
#include "UI/Comum/TMemoComLimite.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

TMemoComLimite::TMemoComLimite(int maxLength, QWidget *parent)
    : QPlainTextEdit(parent), FMaxLength(maxLength) {
    setTabChangesFocus(true);
}

int TMemoComLimite::Espaco() const {
    // characterCount includes the final paragraph separator, hence the minus 1. A selection would
    // be replaced, so its length counts as free. With a limit of 10, 8 characters and 3 selected,
    // the result is 10 - (8 - 3) = 5.
    const qsizetype usados = document()->characterCount() - 1 - textCursor().selectedText().size();
    return FMaxLength - static_cast<int>(usados);
}

void TMemoComLimite::keyPressEvent(QKeyEvent *event) {
    const QString texto = event->text();
    const bool quebra = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool insere = quebra || (!texto.isEmpty() && texto.at(0).isPrint());
    // A line break needs one free place and typed text needs its own length; otherwise the key is
    // swallowed. Deletion and navigation keys carry no printable text and pass through.
    if (insere && !isReadOnly() && Espaco() < (quebra ? 1 : texto.size())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemoComLimite::insertFromMimeData(const QMimeData *source) {
    if (isReadOnly() || source == nullptr || !source->hasText())
        return;
    const int espaco = Espaco();
    // The pasted text is cut to the free space; when there is no room, nothing is inserted.
    if (espaco > 0)
        textCursor().insertText(source->text().left(espaco));
}

/*
 * Gives a group node a QLineEdit for its name and reports the result by EdicaoConcluida instead of
 * writing it to the model. The view calls createEditor, then setEditorData, and setModelData on
 * commit. eventFilter, which Qt runs on each editor, turns Up and Down into a commit followed by a
 * move in the tree.
 */
#include "UI/Principal/TPropertyEditLink.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "UI/Principal/TGruposModel.h"

TPropertyEditLink::TPropertyEditLink(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *TPropertyEditLink::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const {
    const auto *modelo = qobject_cast<const TGruposModel *>(index.model());
    // Any other model, or a node not of vtString, gets no editor, so the cell cannot be edited.
    if (modelo == nullptr || modelo->Dados(index).ValueType != vtString)
        return nullptr;
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("edPropriedade"));
    editor->setMaxLength(kTamanhoMaximo);
    return editor;
}

void TPropertyEditLink::setEditorData(QWidget *editor, const QModelIndex &index) const {
    const auto *modelo = qobject_cast<const TGruposModel *>(index.model());
    // This is reached only for editors that createEditor made, so modelo is a TGruposModel here.
    static_cast<QLineEdit *>(editor)->setText(modelo->Dados(index).Value);
}

void TPropertyEditLink::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const {
    // The model is left untouched, and the text is cut to kTamanhoMaximo characters.
    emit EdicaoConcluida(index, static_cast<QLineEdit *>(editor)->text().left(kTamanhoMaximo));
}

void TPropertyEditLink::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const {
    // The node's cell: from the text's start to the column's right edge.
    editor->setGeometry(option.rect);
}

QSize TPropertyEditLink::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    QSize tamanho = QStyledItemDelegate::sizeHint(option, index);
    tamanho.setHeight(kAlturaLinha);
    return tamanho;
}

bool TPropertyEditLink::eventFilter(QObject *object, QEvent *event) {
    auto *editor = qobject_cast<QLineEdit *>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // Shift, Ctrl or Alt together with an arrow leave the key to the line edit.
        const bool semModificadores =
            (tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        if ((tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) && semModificadores) {
            // The edit ends with the text stored, then the tree moves its
            // focus as if the key had been pressed on it.
            // The editor lives in the tree's viewport.
            QWidget *arvore = editor->parentWidget()->parentWidget();
            const int key = tecla->key();
            // commitData comes before closeEditor so the text is read while the editor still
            // exists. The key is posted rather than sent so the tree handles it after the editor
            // has closed.
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            QCoreApplication::postEvent(arvore, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

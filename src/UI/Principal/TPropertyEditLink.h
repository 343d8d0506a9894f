#pragma once

#include <QStyledItemDelegate>

// The cell editor of the group tree: a single-line edit over the node's name.
// Enter, or Up and Down, end the edit and report the name typed with
// EdicaoConcluida (also an unchanged one), leaving the node as it was: the
// window stores the name in the node once the group was updated. Escape
// cancels the edit and reports nothing; Up and Down then move the tree's
// focus.
class TPropertyEditLink final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kTamanhoMaximo = 1024;
    static constexpr int kAlturaLinha = 30;

    explicit TPropertyEditLink(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // Every node is a row of kAlturaLinha pixels.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    // The edit of the node ended with nome typed (changed or not).
    void EdicaoConcluida(const QModelIndex &index, const QString &nome) const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

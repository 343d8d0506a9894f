#pragma once

#include <QPlainTextEdit>

class QContextMenuEvent;
class QKeyEvent;
class QMimeData;

// A read-only memo whose text cannot be copied: it shows no context menu,
// Ctrl+C empties the clipboard of any text instead of copying, and neither
// a drag nor the mouse selection carries the text away.
class TMemoSemCopia final : public QPlainTextEdit {
public:
    explicit TMemoSemCopia(const QString &nome, QWidget *parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
};

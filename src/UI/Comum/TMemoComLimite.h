#pragma once

#include <QPlainTextEdit>

// A memo that takes at most MaxLength characters from the user (typing,
// pasting, dropping); text set by the program is kept whole. The tab key
// moves the focus on, as in the other fields of a form.
class TMemoComLimite : public QPlainTextEdit {
public:
    explicit TMemoComLimite(int maxLength, QWidget *parent = nullptr);

    int MaxLength() const { return FMaxLength; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // How many more characters the text takes in place of the selection.
    int Espaco() const;

    int FMaxLength;
};

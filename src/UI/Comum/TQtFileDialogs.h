#pragma once

#include <QPointer>
#include <QWidget>

#include "Infra/IFileDialogs.h"

// The file dialogs of a form over QFileDialog. Saving never asks about an
// existing file: the caller asks its own question.
class TQtFileDialogs final : public IFileDialogs {
public:
    // parent: the window the dialogs belong to; may be null.
    explicit TQtFileDialogs(QWidget *parent = nullptr) : FParent(parent) {}

    std::optional<QString> SaveFileName(const QString &title, const QString &folder, const QString &proposedName,
                                        const QString &filter, const QString &defaultSuffix) override;
    std::optional<QString> OpenFileName(const QString &title, const QString &folder, const QString &filter,
                                        const QString &defaultSuffix) override;

private:
    QPointer<QWidget> FParent;
};

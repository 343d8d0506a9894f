/*
 * Builds a QFileDialog for saving or opening one file, parented to the stored window, and shows it
 * through TModalRunner. Both methods answer the first selected path, or nothing when the user
 * cancels or selects no file.
 */
#include "UI/Comum/TQtFileDialogs.h"

#include <QFileDialog>

#include "UI/Comum/TModalRunner.h"

namespace {

// Through the modal seam, so that tests can choose the file.
std::optional<QString> Escolher(QFileDialog &dialog) {
    if (TModalRunner::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> TQtFileDialogs::SaveFileName(const QString &title, const QString &folder,
                                                    const QString &proposedName, const QString &filter,
                                                    const QString &defaultSuffix) {
    // FParent is a QPointer, so a parent window that has already been destroyed gives a null
    // parent here.
    QFileDialog dialog(FParent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets defaultSuffix appended.
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposedName);
    return Escolher(dialog);
}

std::optional<QString> TQtFileDialogs::OpenFileName(const QString &title, const QString &folder,
                                                    const QString &filter, const QString &defaultSuffix) {
    QFileDialog dialog(FParent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    return Escolher(dialog);
}

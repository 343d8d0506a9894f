#pragma once

#include <optional>
#include <vector>

#include "Infra/IFileDialogs.h"

// File dialogs for tests: every dialog answers the file set with Choose (or
// cancels when none is set) and is recorded.
class FakeFileDialogs : public IFileDialogs {
public:
    struct TDialog {
        bool Save;
        QString Title;
        QString Folder;
        QString ProposedName;
        QString Filter;
        QString DefaultSuffix;
    };

    std::optional<QString> SaveFileName(const QString &title, const QString &folder, const QString &proposedName,
                                        const QString &filter, const QString &defaultSuffix) override;
    std::optional<QString> OpenFileName(const QString &title, const QString &folder, const QString &filter,
                                        const QString &defaultSuffix) override;

    void Choose(std::optional<QString> fileName) { FEscolha = std::move(fileName); }
    const std::vector<TDialog> &Dialogs() const { return FDialogs; }

private:
    std::optional<QString> FEscolha;
    std::vector<TDialog> FDialogs;
};

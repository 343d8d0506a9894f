#pragma once

#include <optional>

#include <QString>

// The file dialogs of a long operation, owned by its progress form.
// filter is in the "Description (*.ext)" form; defaultSuffix is added to a
// name typed without extension. Each answers the chosen file's full path,
// or nothing when the user cancels.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;

    virtual std::optional<QString> SaveFileName(const QString &title, const QString &folder,
                                                const QString &proposedName, const QString &filter,
                                                const QString &defaultSuffix) = 0;
    virtual std::optional<QString> OpenFileName(const QString &title, const QString &folder,
                                                const QString &filter,
                                                const QString &defaultSuffix) = 0;
};

/*
 * Each call records its arguments and returns the current choice. The choice stays set until
 * Choose replaces it, so repeated dialogs get the same answer.
 */
#include "FakeFileDialogs.h"

std::optional<QString> FakeFileDialogs::SaveFileName(const QString &title, const QString &folder,
                                                     const QString &proposedName, const QString &filter,
                                                     const QString &defaultSuffix) {
    FDialogs.push_back({true, title, folder, proposedName, filter, defaultSuffix});
    return FEscolha;
}

std::optional<QString> FakeFileDialogs::OpenFileName(const QString &title, const QString &folder,
                                                     const QString &filter, const QString &defaultSuffix) {
    // Open dialogs have no proposed name, so it is recorded as empty, with Save false.
    FDialogs.push_back({false, title, folder, {}, filter, defaultSuffix});
    return FEscolha;
}

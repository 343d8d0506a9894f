#pragma once

#include <QString>

#include "TempProgramFolder.h"

// A temporary program folder as the build stages it: the configuration
// template, an empty evaluations folder and the demonstration norm database;
// no main database yet. Its log file and main database are those the
// template names.
class InstalledProgramFolder : public TempProgramFolder {
public:
    InstalledProgramFolder();

    QString MainDatabase() const { return FilePath(QStringLiteral("Wumo.dat")); }
    QString NormDatabase() const { return FilePath(QStringLiteral("WumoClassificacao.dat")); }
    // The log file's text; empty while there is none.
    QString Log() const;
    // Replaces the value of key in the configuration file.
    void SetConfiguration(const QString &key, const QString &value) const;
};

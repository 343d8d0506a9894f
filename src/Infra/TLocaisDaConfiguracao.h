#pragma once

#include <QString>

// The main database and the evaluations folder that Wumo.ini in a program
// folder names now, as absolute, clean paths resolved as the configuration
// service resolves them; read without checking that they exist, since a
// restore cut short may have moved them. Empty where the file or key is
// missing.
struct TLocaisDaConfiguracao {
    QString Banco;
    QString Pasta;

    // Raises EInOutError when the file exists but cannot be read.
    static TLocaisDaConfiguracao Ler(const QString &programFolder);
};

#pragma once

#include <QString>

#include "App/TConfiguracao.h"

// The program's configuration: one object, owned by the service, loaded once
// at start-up; its users change the fields and call Save to keep the
// user-state fields for the next run.
class IConfiguracaoService {
public:
    virtual ~IConfiguracaoService() = default;

    // The one configuration object (never freed by callers).
    virtual TConfiguracao &Value() = 0;
    // Reads the configuration file into Value(); raises EConfiguracaoException
    // when the file is missing or names no evaluations folder.
    virtual void Load() = 0;
    // Writes the user-state fields into the configuration file; raises
    // EFalhaAoGravarArquivo when the file cannot be written, leaving it as it
    // was.
    virtual void Save() = 0;
    // The full path of a file of the evaluations folder.
    virtual QString NomeArquivoCompleto(const QString &nomeArquivo) const = 0;
};

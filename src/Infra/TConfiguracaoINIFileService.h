#pragma once

#include "App/IConfiguracaoService.h"
#include "App/TConfiguracao.h"

class TIniDocument;

// The configuration kept in "Wumo.ini" in the program folder. Loads the file
// when created; Save writes only the user-state keys of section "Geral" and
// keeps every other line of the file.
class TConfiguracaoINIFileService final : public IConfiguracaoService {
public:
    // programFolder: where "Wumo.ini" lives and what relative paths in it are
    // relative to (the executable's folder in the program).
    explicit TConfiguracaoINIFileService(QString programFolder);

    TConfiguracao &Value() override { return FValue; }
    void Load() override;
    void Save() override;
    // Raises EFolhaDeTesteFileError for a name that is not a plain file name
    // (empty, ".", "..", or holding "/", "\\" or NUL).
    QString NomeArquivoCompleto(const QString &nomeArquivo) const override;

private:
    // Reads every key after "DirAvaliacao" into config.
    void LerChaves(const TIniDocument &ini, TConfiguracao &config) const;

    QString FProgramFolder;
    TConfiguracao FValue;
};

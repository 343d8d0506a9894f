#pragma once

#include "Infra/TAbstractProcessoBackupRestore.h"

class TZipReader;

// Puts the main database and the evaluations folder back from a ".bwumo"
// archive. Nothing live is touched until the archive has been checked whole:
// every entry must be the database or a plain file of the evaluations
// folder, under the names a back-up gives them; everything is extracted
// into a staging folder beside the live data; the staged database must be
// a sound SQLite file at a version this program can open. Only then are the
// live database (with its journal) and folder moved aside and the staged
// ones moved in, each move checked; a failure moves back exactly what was
// moved. The old data goes to the trash.
class TProcessoRestore final : public TAbstractProcessoBackupRestore {
public:
    // versaoRequerida: the newest schema version this program opens.
    TProcessoRestore(IFormularioProgresso &formularioProgresso, IFileDialogs &dialogos,
                     std::shared_ptr<IMessageBox> mensagens, std::shared_ptr<ILoggerService> logger,
                     std::shared_ptr<IConfiguracaoService> configuracaoService,
                     std::shared_ptr<IUtilityService> utilityService, QString programFolder, int versaoRequerida);

protected:
    bool ExecutarAntes() override;
    void ExecutarOperacao() override;
    void ExecutarDepois() override;

private:
    void Restaurar();
    void VerificarBanco(const QString &arquivo) const;

    int FVersaoRequerida;
};

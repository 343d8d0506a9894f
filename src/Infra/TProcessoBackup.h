#pragma once

#include "Infra/TAbstractProcessoBackupRestore.h"

// Packs the main database and the files directly inside the evaluations
// folder into a ".bwumo" zip archive chosen by the user. The archive is
// written under a temporary name beside the chosen one and renamed over it
// only when complete, so an existing archive is never lost to a failure.
// Archives are readable by their owner only.
class TProcessoBackup final : public TAbstractProcessoBackupRestore {
public:
    using TAbstractProcessoBackupRestore::TAbstractProcessoBackupRestore;

protected:
    bool ExecutarAntes() override;
    void ExecutarOperacao() override;
    void ExecutarDepois() override;

private:
    void GravarArquivo(const TLocais &locais);
};

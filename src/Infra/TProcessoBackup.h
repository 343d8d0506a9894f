#pragma once

#include <QFileInfo>

#include "Infra/TAbstractProcessoBackupRestore.h"

// Packs the main database and the files directly inside the evaluations
// folder into a ".bwumo" zip archive chosen by the user. The archive is
// written under a temporary name beside the chosen one and renamed over it
// only when complete and on the disk, so an existing archive is never lost
// to a failure; the temporary archives of that name that a crash left in
// that folder go first. Archives are readable by their owner only.
class TProcessoBackup final : public TAbstractProcessoBackupRestore {
public:
    using TAbstractProcessoBackupRestore::TAbstractProcessoBackupRestore;

protected:
    bool ExecutarAntes() override;
    void ExecutarOperacao() override;
    void ExecutarDepois() override;

private:
    void GravarArquivo(const TLocais &locais);
    // Removes, beside destino, the hidden temporary archives that back-ups
    // into that very name left when they died: ".<name>.XXXXXX" and libzip's
    // ".<name>.XXXXXX.XXXXXX".
    void RemoverTemporariosAbandonados(const QFileInfo &destino);
};

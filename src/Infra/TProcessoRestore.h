#pragma once

#include <cstdint>
#include <exception>
#include <optional>

#include <QStringList>

#include "Infra/TAbstractProcessoBackupRestore.h"

class TTrocaDeRestauracao;

// What a restore accepts from an archive, in bytes.
struct TLimitesDaRestauracao {
    // Of the database entry and of any other entry.
    std::uint64_t Banco = 2ULL * 1024 * 1024 * 1024;
    std::uint64_t Arquivo = 200ULL * 1024 * 1024;
    // Free space beyond the declared sizes that the disk must keep.
    std::uint64_t MargemLivre = 64ULL * 1024 * 1024;
};

// Puts the main database and the evaluations folder back from a ".bwumo"
// archive. Nothing live is touched until the archive has been checked whole:
// every entry must be the database or a plain file of the evaluations
// folder, under the names a back-up gives them; everything is extracted
// into a staging folder beside the live data; the staged database must be
// a sound SQLite file at a version this program can open. Entries are held
// to their declared sizes and to the limits, and the declared sizes must
// fit in the free space. Only then, with every staged file and folder
// synced, are the live database (with its journal) and folder moved aside
// and the staged ones moved in, each move checked, synced and journaled (a
// crash is undone or finished at the next start); a failure moves back
// exactly what was moved. When that move back fails too, the swap stays
// pending for the next start to undo, the database stays closed and
// ERestauracaoNaoDesfeita ends the program; any other failure's box says
// whether the data from before or the archive's is in place. Once the moves
// are synced, the old data goes to the trash, or to a dated folder beside
// the database; the final message names every folder that holds part of it,
// and the trash when part went there too. The swap's renames, syncs and
// journal writes go through the file operations.
class TProcessoRestore final : public TAbstractProcessoBackupRestore {
public:
    // versaoRequerida: the newest schema version this program opens.
    TProcessoRestore(IFormularioProgresso &formularioProgresso, IFileDialogs &dialogos,
                     std::shared_ptr<IMessageBox> mensagens, std::shared_ptr<ILoggerService> logger,
                     std::shared_ptr<IConfiguracaoService> configuracaoService,
                     std::shared_ptr<IUtilityService> utilityService, QString programFolder,
                     int versaoRequerida, TLimitesDaRestauracao limites = {},
                     std::shared_ptr<IOperacoesDeArquivo> operacoes = nullptr);

protected:
    bool ExecutarAntes() override;
    void ExecutarOperacao() override;
    void ExecutarDepois() override;
    // While the swap is pending, the database the live path holds is not
    // the user's to work in, or there is none.
    std::optional<QString> MotivoParaNaoAbrirBancoDeDados() const override;

private:
    // Where the data the restore replaced is.
    struct TGuardados {
        // The folders that hold part of it.
        QStringList Pastas;
        // Whether part of it went to the trash.
        bool Lixeira = false;
    };

    TGuardados Restaurar();
    // Puts back what the swap moved after falha and discards the staging
    // folders. Raises ERestauracaoNaoDesfeita, wrapping falha, when the old
    // data cannot be put back.
    void DesfazerTroca(TTrocaDeRestauracao &troca, const std::exception_ptr &falha);
    void VerificarBanco(const QString &arquivo) const;

    int FVersaoRequerida;
    TLimitesDaRestauracao FLimites;
    // The undo of a failed swap failed: its journal stays for the next start.
    bool FTrocaPendente = false;
    // The archive's data is in place: a failure from here on leaves it there.
    bool FTrocaConcluida = false;
};

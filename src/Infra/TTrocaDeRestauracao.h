#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "Infra/TIdentidadeDeArquivo.h"

class ILoggerService;
class IOperacoesDeArquivo;
class TDadosSubstituidos;

// The swap of a restore's staged data with the live data, recorded in a
// journal ".wumo-restauracao.json" in the program folder, so that a crash
// at any point is undone or finished at the next start.
//
// Each staging folder ".wumo-restauracao-XXXXXX" lies beside the live data
// it replaces (every move is then a rename on one disk): it receives the
// archive's data under the live names, and in "anterior" the live data
// moved aside. The journal holds the absolute paths of the live database,
// the live evaluations folder and the staging folders, and a step: -1 while
// the archive is extracted (nothing live moved), 0 just before the first
// rename (the staged data complete and on disk), then the number of each
// move once its rename is done and on disk, and 6 once the swap is undone
// or finished (the staging folders are then only discarded):
//   1. the database's SQLite journal, when there is one, into "anterior";
//   2. the database into "anterior";
//   3. the evaluations folder into "anterior";
//   4. the staged database into the live place;
//   5. the staged evaluations folder into the live place.
// From step 0 on, the journal also holds the identity of what each move
// moves (none for live data that was not there), so that the files prove
// which moves were done, and that of each staging folder, which no move
// touches: when a staging folder no longer has it, the disk numbers its
// files anew after a remount and no identity can be trusted. Each journal is written to a new file, synced and
// renamed over the last. Every rename, sync and write goes through the file
// operations given.
class TTrocaDeRestauracao {
public:
    static constexpr int kUltimoPasso = 5;
    static constexpr int kResolvida = 6;

    struct TLocais {
        QString Banco;
        // Without a trailing separator.
        QString Pasta;
        QString PreparacaoDoBanco;
        // The same as PreparacaoDoBanco when both live in one folder.
        QString PreparacaoDaPasta;
    };

    // What the files say about the moves of a swap under way (step 0 to 5).
    struct TDiagnostico {
        // Every item is proven in one of its two places, and the moves done
        // are the first ones, none after the one following the journal's
        // step (an undo cut short leaves fewer than the step says).
        bool Confere = true;
        // Every move proven done.
        bool TodasFeitas = true;
        // The live data that was there when the swap began is still in its
        // live places.
        bool DadosNoLugar = true;
        // Where each item was found, in words for the user.
        QStringList Encontrado;
        // Where the data from before the restore was found.
        QStringList Anteriores;
        // Where something is that may be part of that data, unproven.
        QStringList PossiveisAnteriores;
    };

    // Makes the staging folders beside banco and pasta (absolute paths) and
    // writes the journal at step -1.
    static TTrocaDeRestauracao Iniciar(const QString &programFolder, const QString &banco,
                                       const QString &pasta, ILoggerService &logger,
                                       IOperacoesDeArquivo &operacoes);
    // The swap a journal in the program folder records; none without one.
    // Raises EInOutError when the journal cannot be read.
    static std::optional<TTrocaDeRestauracao>
    Ler(const QString &programFolder, ILoggerService &logger, IOperacoesDeArquivo &operacoes);

    // Whether a folder's name is that of a staging folder.
    static bool EhPreparacao(const QString &nome);
    // Discards a staging folder that no journal names: what its "anterior"
    // holds goes to the dated folder of substituidos; whatever else is left
    // goes, in the staging folder, to the trash or the dated folder, since
    // nothing proves it to be the archive's staged copy. When something
    // cannot be put away, the folder stays as it is and the failure is
    // logged.
    static void Descartar(const QString &preparacao, TDadosSubstituidos &substituidos,
                          ILoggerService &logger);

    const TLocais &Locais() const { return FLocais; }
    // The journal's path.
    QString Diario() const;
    // Where the archive's database and evaluations folder are extracted.
    QString NovoBanco() const;
    QString NovaPasta() const;

    // Syncs every staged file and folder, records the identities and step 0,
    // then makes the five moves, each rename checked and synced before the
    // journal records it. A failure is raised as it is: Desfazer puts back
    // what was moved.
    void Trocar();
    // Before step 0: nothing live was moved.
    bool Iniciada() const { return FPasso >= 0; }
    // Every rename done and recorded.
    bool Concluida() const { return FPasso == kUltimoPasso; }
    // Undone or finished: only the staging folders are left to discard.
    bool Resolvida() const { return FPasso == kResolvida; }
    // Only for a swap under way. A journal without identities proves the
    // moves aside by the existence of their data, and a staged move never.
    // Where the identities cannot be trusted, only a journal at step 0 is
    // followed, by where things are: its first move counts as done when its
    // live place is empty and its data in "anterior".
    TDiagnostico Diagnosticar() const;
    // Puts back every move proven done, the last first. Where the user's
    // data is proven in "anterior" and its live place is taken by something
    // else (a database created there meanwhile), that occupant goes to the
    // dated folder beside the database first, so that it never hides the
    // user's data. Nothing before step 0 or once the swap is resolved.
    // Raises EInOutError, moving nothing, when the files do not fit the
    // journal, and when a rename or sync fails.
    void Desfazer();
    // Once the live places are proven to hold the staged copies and what
    // the moves changed is synced, puts the data moved into "anterior" away
    // into substituidos. Raises EInOutError when the proof or a move fails.
    void Concluir(TDadosSubstituidos &substituidos);
    // The "anterior" folders that still hold data.
    QStringList AnterioresComDados() const;
    // Records the swap as resolved, discards the staging folders (only what
    // is proven to be the archive's staged copy is deleted; the rest is put
    // away as Descartar does) and removes the journal.
    void Encerrar();

private:
    struct TMovimento {
        QString De;
        QString Para;
        bool EhPasta;
    };
    enum class TEstado { NaoPlanejado, Feito, NaoFeito, Incerto };
    // What each move moves, by its number less one; none for live data that
    // was not there.
    using TIdentidades = std::array<std::optional<TIdentidadeDeArquivo>, kUltimoPasso>;

    TTrocaDeRestauracao(QString programFolder, TLocais locais, int passo,
                        std::optional<TIdentidades> identidades, ILoggerService &logger,
                        IOperacoesDeArquivo &operacoes);

    static void DescartarPasta(const QString &preparacao, TDadosSubstituidos &substituidos,
                               ILoggerService &logger,
                               const std::function<bool(const QString &)> &copiaPreparada);

    TMovimento Movimento(int passo) const;
    TEstado Estado(int passo) const;
    // False when a staging folder is there without the identity recorded.
    bool IdentidadesConfiaveis() const;
    // What the user is told of a move's item found nowhere proven.
    QString NaoComprovado(int passo) const;
    // What caminho holds, never through a link within a staging folder.
    std::optional<TIdentidadeDeArquivo> Ali(const QString &caminho) const;
    bool EhCopiaPreparada(const QString &caminho) const;
    void SincronizarPreparacao();
    // Renames and syncs the folders whose entries changed.
    void Mover(const QString &de, const QString &para);
    void Gravar();

    QString FProgramFolder;
    TLocais FLocais;
    int FPasso;
    std::optional<TIdentidades> FIdentidades;
    // The staging folders' identities, of the database's and the folder's;
    // none in a journal of an earlier version.
    std::array<std::optional<TIdentidadeDeArquivo>, 2> FPreparacoes;
    // The staging folders were made by this run, which alone knows what it
    // extracted into them before the identities are recorded.
    bool FPreparadaNestaExecucao = false;
    ILoggerService *FLogger;
    IOperacoesDeArquivo *FOperacoes;
};

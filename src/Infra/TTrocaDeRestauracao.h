#pragma once

#include <optional>

#include <QString>

class ILoggerService;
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
// rename (the staged data complete), then the number of each move once its
// rename is done, and 6 once the swap is undone or finished (the staging
// folders are then only discarded, never read again):
//   1. the database's SQLite journal, when there is one, into "anterior";
//   2. the database into "anterior";
//   3. the evaluations folder into "anterior";
//   4. the staged database into the live place;
//   5. the staged evaluations folder into the live place.
// Each journal is written to a new file, synced and renamed over the last.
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

    // Makes the staging folders beside banco and pasta (absolute paths) and
    // writes the journal at step -1.
    static TTrocaDeRestauracao Iniciar(const QString &programFolder, const QString &banco,
                                       const QString &pasta, ILoggerService &logger);
    // The swap a journal in the program folder records; none without one.
    // Raises EInOutError when the journal cannot be read.
    static std::optional<TTrocaDeRestauracao> Ler(const QString &programFolder,
                                                  ILoggerService &logger);

    // Whether a folder's name is that of a staging folder.
    static bool EhPreparacao(const QString &nome);
    // What a staging folder's "anterior" holds goes to the dated folder of
    // substituidos; then the folder goes with the rest (extracted data).
    // When something cannot be put away, the folder stays as it is and the
    // failure is logged.
    static void Descartar(const QString &preparacao, TDadosSubstituidos &substituidos,
                          ILoggerService &logger);

    const TLocais &Locais() const { return FLocais; }
    // Where the archive's database and evaluations folder are extracted.
    QString NovoBanco() const;
    QString NovaPasta() const;

    // The five moves, each rename checked, the journal written before the
    // first and after each. A failure is raised as it is: Desfazer puts
    // back what was moved.
    void Trocar();
    // Every rename done and recorded.
    bool Concluida() const { return FPasso == kUltimoPasso; }
    // Undone or finished: only the staging folders are left to discard.
    bool Resolvida() const { return FPasso == kResolvida; }
    // Puts back every move whose rename is done, the last first; a move is
    // done when its destination exists and its source does not (so one done
    // just before a crash, without its journal, is put back too). A move
    // aside (1 to 3) is done too when its data is in "anterior" and its live
    // place is taken by something else (a database created there
    // meanwhile): that occupant goes to the dated folder beside the
    // database, and the data from "anterior" back in its place. Nothing
    // when the staged data was not yet complete or the swap is resolved.
    // Raises EInOutError when a rename fails.
    void Desfazer();
    // Puts the data moved into "anterior" away (the trash or the dated
    // folder beside the database); answers the dated folder, or empty when
    // everything went to the trash. Raises EInOutError when something
    // cannot be put away.
    QString Concluir();
    // Records the swap as resolved, discards the staging folders and
    // removes the journal.
    void Encerrar();

private:
    struct TMovimento {
        QString De;
        QString Para;
        bool EhPasta;
    };

    TTrocaDeRestauracao(QString programFolder, TLocais locais, int passo, ILoggerService &logger);

    TMovimento Movimento(int passo) const;
    void Gravar();

    QString FProgramFolder;
    TLocais FLocais;
    int FPasso;
    ILoggerService *FLogger;
};

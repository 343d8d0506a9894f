#pragma once

#include <QString>

class ILoggerService;
class IOperacoesDeArquivo;

// Where the data a restore replaced is put: the user's trash when it takes
// it, else a dated folder "Substituídos-AAAAMMDD-HHMMSS" beside the
// database. Nothing is deleted, and nothing lands in the working directory.
// Every write, move and sync goes through the file operations given, so
// that the data is on disk in its new place before its old folder goes.
class TDadosSubstituidos {
public:
    // pastaDoBanco: the folder of the live database, where the dated folder
    // is made when one is needed; operacoes: what the moves into it go
    // through.
    TDadosSubstituidos(QString pastaDoBanco, ILoggerService &logger,
                       IOperacoesDeArquivo &operacoes);

    // Moves caminho to the trash, whose folders are made when missing; when
    // the trash refuses it, into the dated folder. Either way the folders
    // the move changed are synced, the one that received it first, before
    // this returns. Raises EInOutError when neither takes it.
    void Guardar(const QString &caminho);

    // Moves caminho into the dated folder and syncs the folders the move
    // changed; raises EInOutError on failure.
    void GuardarNaPasta(const QString &caminho);

    // The dated folder, once something went there; empty before.
    const QString &Pasta() const { return FPasta; }
    // Whether something went to the trash.
    bool Lixeira() const { return FLixeira; }
    // What the moves go through, for removing the folders they emptied.
    IOperacoesDeArquivo &Operacoes() const { return FOperacoes; }

private:
    bool MoverParaALixeira(const QString &caminho);
    // Writes the note of caminho into the trash's info folder under the
    // first name free in both of its folders, which that note reserves;
    // answers the name, empty when no note could be written.
    QString ReservarNaLixeira(const QString &lixeira, const QString &caminho);

    QString FPastaDoBanco;
    ILoggerService &FLogger;
    IOperacoesDeArquivo &FOperacoes;
    QString FPasta;
    bool FLixeira = false;
};

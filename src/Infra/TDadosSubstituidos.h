#pragma once

#include <QString>

class ILoggerService;
class IOperacoesDeArquivo;

// Where the data a restore replaced is put: the user's trash when it really
// lands there, else a dated folder "Substituídos-AAAAMMDD-HHMMSS" beside the
// database. Nothing is deleted, and nothing lands in the working directory.
class TDadosSubstituidos {
public:
    // pastaDoBanco: the folder of the live database, where the dated folder
    // is made when one is needed; operacoes: what the moves into it go
    // through.
    TDadosSubstituidos(QString pastaDoBanco, ILoggerService &logger,
                       IOperacoesDeArquivo &operacoes);

    // Moves caminho to the trash, whose folders are made when missing; when
    // the trash refuses it or puts it anywhere but there, into the dated
    // folder. Raises EInOutError when neither takes it.
    void Guardar(const QString &caminho);

    // Moves caminho into the dated folder; raises EInOutError on failure.
    void GuardarNaPasta(const QString &caminho);

    // The dated folder, once something went there; empty before.
    const QString &Pasta() const { return FPasta; }
    // Whether something went to the trash.
    bool Lixeira() const { return FLixeira; }

private:
    bool MoverParaALixeira(const QString &caminho);

    QString FPastaDoBanco;
    ILoggerService &FLogger;
    IOperacoesDeArquivo &FOperacoes;
    QString FPasta;
    bool FLixeira = false;
};

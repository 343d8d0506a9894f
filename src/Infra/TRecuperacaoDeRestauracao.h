#pragma once

#include <QString>

#include "Infra/TOperacoesDeArquivo.h"

class ILoggerService;
class TTrocaDeRestauracao;

// Run at start-up, before the configuration is read, from the program
// folder alone. A journal of a restore is followed only when it names the
// database and evaluations folder that Wumo.ini names now, with staging
// folders of their own shape, real folders directly beside them; any other
// journal refuses the start, touching nothing. A restore that a crash
// interrupted is then undone when the files prove which moves were done
// (the old database and evaluations folder go back where they were;
// whatever took their place meanwhile is kept in a dated folder
// "Substituídos-AAAAMMDD-HHMMSS") and finished when every move is proven
// done (the replaced data is put away). When the files do not fit the
// journal nothing live is moved: with the user's data in its places, the
// staging folders are put aside and the start goes on; without, the start
// is refused with what was found. Staging folders left in the program
// folder without a journal are discarded, what their "anterior" holds kept
// in a dated folder beside them and the rest, which nothing proves to be
// the archive's, in the trash or that folder. The log says what was done.
class TRecuperacaoDeRestauracao {
public:
    TRecuperacaoDeRestauracao(QString programFolder, ILoggerService &logger);

    // Raises EInOutError when the journal names other folders, when an
    // interrupted swap cannot be undone, and when the user's data is not in
    // place and the files do not fit the journal: the start must not go on
    // without the user's data.
    void Executar();

private:
    void VerificarLocais(const TTrocaDeRestauracao &troca) const;
    void Resolver(TTrocaDeRestauracao &troca);

    QString FProgramFolder;
    ILoggerService &FLogger;
    TOperacoesDeArquivo FOperacoes;
};

#pragma once

#include <QString>

class ILoggerService;

// Run at start-up, before the configuration is read, from the program
// folder alone: a restore that a crash interrupted is undone when its
// journal shows the swap unfinished (the old database and evaluations
// folder go back where they were; whatever took their place meanwhile is
// kept in a dated folder "Substituídos-AAAAMMDD-HHMMSS") and finished when
// every rename was done
// (the replaced data is put away); staging folders left in the program
// folder without a journal are discarded, what their "anterior" holds kept
// in a dated folder "Substituídos-AAAAMMDD-HHMMSS" beside them. The log says
// what was done.
class TRecuperacaoDeRestauracao {
public:
    TRecuperacaoDeRestauracao(QString programFolder, ILoggerService &logger);

    // Raises EInOutError when an interrupted swap cannot be undone: the
    // start must not go on without the user's data.
    void Executar();

private:
    QString FProgramFolder;
    ILoggerService &FLogger;
};

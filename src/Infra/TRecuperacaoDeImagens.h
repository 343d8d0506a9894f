#pragma once

#include <memory>

class IConfiguracaoService;
class IDAOFacade;
class ILoggerService;
class IOperacoesDeArquivo;

// Puts the evaluations folder back in agreement with the sheet rows after a
// save that a crash or a fault stopped half-way, or after a start over a
// database that is not the folder's own. Run once at start-up, after the main
// database opens and before the main window is shown. Only the files directly
// in the folder named as the program names sheet images, those names followed
// by ".excluindo" (a deleted sheet's image waiting for its commit), and the
// files directly in "Recuperadas" are looked at:
// - "<name>.excluindo" that a row names <name>: renamed back when <name> is
//   missing (the deletion rolled back), else moved to "Recuperadas";
// - "<name>.excluindo" that no row names: moved to "Recuperadas" as <name>,
//   never removed, since a committed deletion looks the same as an image of
//   another database;
// - an image no row names (of a save that did not commit, or of another
//   database): moved to "Recuperadas";
// - a file in "Recuperadas" that a row names: moved back to its place in the
//   folder when nothing is there, so the images set aside beside another
//   database come back with their own; else it stays and is logged.
// Every other file stays where it is. Each file that cannot be handled is
// logged as a warning and left for the next start.
class TRecuperacaoDeImagens {
public:
    TRecuperacaoDeImagens(std::shared_ptr<IDAOFacade> daoFacade,
                          std::shared_ptr<IConfiguracaoService> configuracaoService,
                          std::shared_ptr<IOperacoesDeArquivo> operacoes,
                          std::shared_ptr<ILoggerService> logger);

    // bancoCriado: whatever the main database holds was made by this start
    // (there was no file, or one with no table yet), so it names no file of
    // the folder. Its rows then tell nothing and nothing is moved.
    void Executar(bool bancoCriado);

private:
    std::shared_ptr<IDAOFacade> FDAOFacade;
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IOperacoesDeArquivo> FOperacoes;
    std::shared_ptr<ILoggerService> FLogger;
};

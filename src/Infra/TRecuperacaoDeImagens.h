#pragma once

#include <memory>

class IConfiguracaoService;
class IDAOFacade;
class ILoggerService;
class IOperacoesDeArquivo;

// Finishes, after a crash or a fault, what a save left half-way in the
// evaluations folder: the images of deleted sheets set aside as
// "<name>.excluindo" until the deletion's commit. Run once at start-up,
// after the main database opens and before the main window is shown. Only
// the files directly in the folder whose name is a sheet image's name (as
// the program names them) followed by ".excluindo" are looked at:
// - no sheet row names <name>: the deletion committed and the file is
//   removed;
// - a row names <name> and <name> is missing: the deletion rolled back and
//   the file is renamed back;
// - a row names <name> and <name> exists too: the file is moved to
//   "Recuperadas".
// Every other file is left alone: an image no row names may be the user's
// (beside a database that is not the one it was saved with), and a file
// the program did not set aside is not the program's to remove. Each file
// that cannot be handled is logged as a warning and left for the next start.
class TRecuperacaoDeImagens {
public:
    TRecuperacaoDeImagens(std::shared_ptr<IDAOFacade> daoFacade,
                          std::shared_ptr<IConfiguracaoService> configuracaoService,
                          std::shared_ptr<IOperacoesDeArquivo> operacoes,
                          std::shared_ptr<ILoggerService> logger);

    // bancoCriado: the main database did not exist before this start and
    // names no file of the folder. Its rows then tell nothing: each file set
    // aside goes back under its own name when that name is free, and
    // nothing is removed or moved.
    void Executar(bool bancoCriado);

private:
    std::shared_ptr<IDAOFacade> FDAOFacade;
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IOperacoesDeArquivo> FOperacoes;
    std::shared_ptr<ILoggerService> FLogger;
};

#pragma once

#include <memory>

class IConfiguracaoService;
class IDAOFacade;
class ILoggerService;
class IOperacoesDeArquivo;

// Puts the evaluations folder back in agreement with the sheet rows after a
// save that a crash or a fault stopped half-way. Run once at start-up, after
// the main database opens and before the main window is shown. Only the
// files directly in the folder are looked at:
// - "<name>.excluindo" (a deleted sheet's image waiting for its commit):
//   when no sheet row names <name> the deletion committed and the file is
//   removed; when a row names it and <name> is missing the deletion rolled
//   back and the file is renamed back; when both exist it is moved to
//   "Recuperadas";
// - a file named as the program names sheet images that no sheet row names
//   (written for a save that did not commit) is moved to "Recuperadas";
// - anything else, and every file a row names, is left alone.
// Each file that cannot be handled is logged as a warning and left for the
// next start.
class TRecuperacaoDeImagens {
public:
    TRecuperacaoDeImagens(std::shared_ptr<IDAOFacade> daoFacade,
                          std::shared_ptr<IConfiguracaoService> configuracaoService,
                          std::shared_ptr<IOperacoesDeArquivo> operacoes,
                          std::shared_ptr<ILoggerService> logger);

    void Executar();

private:
    std::shared_ptr<IDAOFacade> FDAOFacade;
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IOperacoesDeArquivo> FOperacoes;
    std::shared_ptr<ILoggerService> FLogger;
};

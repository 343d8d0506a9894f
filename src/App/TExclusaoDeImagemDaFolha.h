#pragma once

#include <memory>

class IConfiguracaoService;
class IConnection;
class ILoggerService;
class IOperacoesDeArquivo;
class TFolhaDeTeste;

// The image files of deleted sheets inside a save's transaction on the main
// connection: a file goes with its sheet's row only when the transaction
// commits, and comes back when it rolls back. The candidate service attaches
// Excluir to each sheet right before deleting its row, so every image
// deletion passes through here.
class TExclusaoDeImagemDaFolha {
public:
    TExclusaoDeImagemDaFolha(std::shared_ptr<IConfiguracaoService> configuracaoService,
                             std::shared_ptr<IConnection> connection,
                             std::shared_ptr<IOperacoesDeArquivo> operacoes,
                             std::shared_ptr<ILoggerService> logger);

    // Sets the sheet's OnDelete to Excluir.
    void Anexar(TFolhaDeTeste &folha) const;

    // Moves the sheet's image file aside, to its name with ".excluindo"
    // added (a missing file is no error); the file moved aside is removed
    // once the transaction commits and moved back when it rolls back. A
    // removal that fails after the commit is logged as a warning and left to
    // the start-up recovery: the deletion is committed all the same. Raises
    // EAppBusinessException naming the file when it cannot be moved (or is no
    // plain file), and EFolhaDeTesteFileError when the sheet's file name is
    // not a plain name. Needs an open transaction.
    void Excluir(const TFolhaDeTeste &folha) const;

private:
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IConnection> FConnection;
    std::shared_ptr<IOperacoesDeArquivo> FOperacoes;
    std::shared_ptr<ILoggerService> FLogger;
};

#pragma once

#include <memory>

#include <QByteArray>

class IConfiguracaoService;
class IConnection;
class IDAOFacade;
class ILoggerService;
class IOperacoesDeArquivo;
class TFolhaDeTeste;

// Writes the image file of a new sheet while its row is inserted by a save
// (the sheet's OnInsert), inside the save's transaction on the main
// connection: the file is on the disk before the row can commit, and is
// removed again when the transaction rolls back.
class TGravacaoDeImagemDaFolha {
public:
    TGravacaoDeImagemDaFolha(std::shared_ptr<IDAOFacade> daoFacade,
                             std::shared_ptr<IConfiguracaoService> configuracaoService,
                             std::shared_ptr<IOperacoesDeArquivo> operacoes,
                             std::shared_ptr<ILoggerService> logger);

    // Writes conteudo as the sheet's image file. A file already at that
    // name that another sheet row names refuses the write with
    // EFolhaDeTesteFileError "Falha ao incluir o arquivo [...]. Já existe um
    // arquivo com este nome na pasta."; one that no other row names is a
    // leftover of an earlier failure and is moved to "Recuperadas" first.
    // A failed write raises EFolhaDeTesteFileError that tells a full disk and
    // a read-only file system from other causes, keeping the failure as its
    // inner exception. Needs an open transaction.
    void Gravar(const TFolhaDeTeste &folha, const QByteArray &conteudo) const;

private:
    std::shared_ptr<IDAOFacade> FDAOFacade;
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IConnection> FConnection;
    std::shared_ptr<IOperacoesDeArquivo> FOperacoes;
    std::shared_ptr<ILoggerService> FLogger;
};

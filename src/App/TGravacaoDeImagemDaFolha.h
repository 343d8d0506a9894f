#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

class IConfiguracaoService;
class ILoggerService;
class IOperacoesDeArquivo;
class TFolhaDeTeste;

// Writes the image file of a new sheet while its row is inserted by a save
// (the sheet's OnInsert): the file is on the disk, synced with its folder,
// before the row can commit.
class TGravacaoDeImagemDaFolha {
public:
    TGravacaoDeImagemDaFolha(std::shared_ptr<IConfiguracaoService> configuracaoService,
                             std::shared_ptr<IOperacoesDeArquivo> operacoes,
                             std::shared_ptr<ILoggerService> logger);

    // Writes conteudo as the sheet's image file and returns its path. A file
    // already at that name refuses the write with EFolhaDeTesteFileError
    // "Falha ao incluir o arquivo [...]. Já existe um arquivo com este nome na
    // pasta." when outraFolhaUsaONome; otherwise it is a leftover of an
    // earlier failure and is moved to "Recuperadas" first. A failed write
    // leaves no file and raises EFolhaDeTesteFileError that tells a full disk
    // and a read-only file system from other causes, keeping the failure as
    // its inner exception.
    QString Gravar(const TFolhaDeTeste &folha, const QByteArray &conteudo,
                   bool outraFolhaUsaONome) const;

private:
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IOperacoesDeArquivo> FOperacoes;
    std::shared_ptr<ILoggerService> FLogger;
};

/*
 * Writes a new sheet's image file, synced to disk with its folder, and turns file failures into
 * user messages. Gravar resolves the full path from the configuration, refuses a name another
 * sheet uses, and moves an unused file found at that name aside before writing. A write that fails
 * after the data is on disk removes the file again; the error then becomes an
 * EFolhaDeTesteFileError whose text depends on the errno of the failure.
 */
#include "App/TGravacaoDeImagemDaFolha.h"

#include <cerrno>
#include <utility>

#include <QFileInfo>

#include "App/ArquivosDeImagem.h"
#include "App/EFalhaDeArquivo.h"
#include "App/IConfiguracaoService.h"
#include "App/IOperacoesDeArquivo.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TFolhaDeTeste.h"

namespace {

// The message the user reads for a file operation that failed while
// writing arquivo into pasta.
EFolhaDeTesteFileError FalhaAoGravar(const QString &arquivo, const QString &pasta,
                                     const EFalhaDeArquivo &falha) {
    // Full disk and exceeded quota share one message naming the file; a read-only file system
    // names the folder; any other errno gets the generic copy message.
    QString mensagem;
    switch (falha.Erro()) {
    case ENOSPC:
    case EDQUOT:
        mensagem = QStringLiteral("Não há espaço livre suficiente no disco para gravar o arquivo "
                                  "[%1]. Libere espaço e tente novamente.")
                       .arg(arquivo);
        break;
    case EROFS:
        mensagem = QStringLiteral("A pasta [%1] está protegida contra gravação. Verifique o disco "
                                  "ou a permissão de acesso.")
                       .arg(pasta);
        break;
    default:
        mensagem = QStringLiteral("Falha ao copiar o arquivo [%1]. Verifique a permissão de acesso "
                                  "a esta pasta.")
                       .arg(arquivo);
    }
    // std::current_exception captures the failure being handled, so this must be called from
    // inside a catch block, as Gravar does.
    return EFolhaDeTesteFileError(mensagem, std::current_exception());
}

} // namespace

TGravacaoDeImagemDaFolha::TGravacaoDeImagemDaFolha(
    std::shared_ptr<IConfiguracaoService> configuracaoService,
    std::shared_ptr<IOperacoesDeArquivo> operacoes, std::shared_ptr<ILoggerService> logger)
    : FConfiguracaoService(std::move(configuracaoService)), FOperacoes(std::move(operacoes)),
      FLogger(std::move(logger)) {
}

QString TGravacaoDeImagemDaFolha::Gravar(const TFolhaDeTeste &folha, const QByteArray &conteudo,
                                         bool outraFolhaUsaONome) const {
    const QString arquivo = FConfiguracaoService->NomeArquivoCompleto(folha.NomeArquivo());
    const QFileInfo info(arquivo);
    const QString pasta = info.absolutePath();
    // exists() is false for a symbolic link whose target is missing; isSymLink still counts such a
    // link as taking the name.
    const bool ocupado = info.exists() || info.isSymLink();
    if (ocupado && outraFolhaUsaONome)
        throw EFolhaDeTesteFileError(QStringLiteral("Falha ao incluir o arquivo [%1]. Já existe um "
                                                    "arquivo com este nome na pasta.")
                                         .arg(arquivo));
    // Set only once Gravar returns, so the cleanup below removes only a file this call wrote,
    // never the leftover moved aside or a file it failed to create.
    bool gravado = false;
    try {
        if (ocupado) {
            const QString destino = MoverParaRecuperadas(*FOperacoes, arquivo);
            FLogger->Warn(QStringLiteral("O arquivo [%1], que nenhuma folha usa, foi movido para "
                                         "[%2] para dar lugar à imagem nova.")
                              .arg(arquivo, destino));
        }
        // Syncing the file and then its folder makes both the data and the directory entry durable
        // before the method returns.
        FOperacoes->Gravar(arquivo, conteudo);
        gravado = true;
        // The image reaches the disk before the row that names it commits.
        FOperacoes->Sincronizar(arquivo);
        FOperacoes->Sincronizar(pasta);
    } catch (const EFalhaDeArquivo &erro) {
        FLogger->Error(QStringLiteral("Erro ao salvar a imagem"), erro);
        if (gravado) {
            try {
                // A failed removal is logged, not thrown, so the original write failure is the one
                // reported.
                FOperacoes->Remover(arquivo);
            } catch (const EFalhaDeArquivo &remocao) {
                // Left where it is: the next start, or the next write of a
                // new image under this name, moves it to Recuperadas.
                FLogger->Warn(QStringLiteral("O arquivo [%1] não pôde ser excluído e fica na "
                                             "pasta. %2")
                                  .arg(arquivo, remocao.Message()));
            }
        }
        throw FalhaAoGravar(arquivo, pasta, erro);
    }
    return arquivo;
}

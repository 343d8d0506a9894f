/*
 * Takes a deleted sheet's image out of the way inside the running transaction, renaming it beside
 * itself rather than removing it. It then registers two hooks on the connection: on rollback the
 * rename is undone, and on commit the renamed file is removed. A failed removal after commit is
 * only logged, so the committed deletion stands. Anexar binds this to a sheet's OnDelete, so the
 * rename happens exactly when the sheet's row is deleted.
 */
#include "App/TExclusaoDeImagemDaFolha.h"

#include <utility>

#include <QFileInfo>

#include "App/ArquivosDeImagem.h"
#include "App/EFalhaDeArquivo.h"
#include "App/IConfiguracaoService.h"
#include "App/IOperacoesDeArquivo.h"
#include "App/Repository/IConnection.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TFolhaDeTeste.h"

namespace {

// The cause is optional: it is left null when the path is not a plain file, and carries the
// rename's error when the move itself failed.
EAppBusinessException FalhaAoExcluir(const QString &arquivo, std::exception_ptr causa = nullptr) {
    return EAppBusinessException(
        QStringLiteral("Falha ao excluir o arquivo [%1]. Verifique a permissão de acesso a este "
                       "arquivo.")
            .arg(arquivo),
        std::move(causa));
}

// Where a deleted sheet's image waits for the end of the transaction: beside
// it, so that moving it is a rename within one folder.
QString NomeAoLado(const QString &arquivo) {
    // A plain concatenation, so the waiting file stays in the image's own folder under the image's
    // full name plus the suffix.
    return arquivo + kSufixoExcluindo;
}

} // namespace

TExclusaoDeImagemDaFolha::TExclusaoDeImagemDaFolha(
    std::shared_ptr<IConfiguracaoService> configuracaoService,
    std::shared_ptr<IConnection> connection, std::shared_ptr<IOperacoesDeArquivo> operacoes,
    std::shared_ptr<ILoggerService> logger)
    : FConfiguracaoService(std::move(configuracaoService)), FConnection(std::move(connection)),
      FOperacoes(std::move(operacoes)), FLogger(std::move(logger)) {
}

void TExclusaoDeImagemDaFolha::Anexar(TFolhaDeTeste &folha) const {
    // The lambda captures a copy of this object, and with it shared ownership of the
    // configuration, connection, file operations and logger. The handler therefore keeps working
    // even if the sheet outlives the object that attached it.
    folha.SetOnDelete([exclusao = *this](TAbstractObject *sender) {
        const auto *excluida = dynamic_cast<const TFolhaDeTeste *>(sender);
        WUMO_ASSERT(excluida != nullptr,
                    QStringLiteral("A exclusão da imagem recebeu um objeto que não é uma folha."));
        exclusao.Excluir(*excluida);
    });
}

void TExclusaoDeImagemDaFolha::Excluir(const TFolhaDeTeste &folha) const {
    // The sheet holds only a file name. The configuration service turns it into the full path, and
    // that step is where a name that is not plain gets refused.
    const QString arquivo = FConfiguracaoService->NomeArquivoCompleto(folha.NomeArquivo());
    const QFileInfo info(arquivo);
    // A missing image is no error, and in that case no hook is registered, so neither commit nor
    // rollback touches any file.
    if (!info.exists())
        return;
    // Something exists under that name but is not a regular file, for example a folder. It is
    // refused without a cause.
    if (!info.isFile())
        throw FalhaAoExcluir(arquivo);
    const QString aoLado = NomeAoLado(arquivo);
    try {
        // Only EInOutError is wrapped into the business message, keeping the original as the
        // cause; any other exception passes through unchanged.
        FOperacoes->Renomear(arquivo, aoLado);
    } catch (const EInOutError &) {
        throw FalhaAoExcluir(arquivo, std::current_exception());
    }
    try {
        // The rollback hook swaps the two names back, so a failed save finds the image where it
        // was and a retry can delete it again.
        FConnection->AfterRollback(
            [operacoes = FOperacoes, arquivo, aoLado] { operacoes->Renomear(aoLado, arquivo); });
        FConnection->AfterCommit([operacoes = FOperacoes, logger = FLogger, aoLado] {
            try {
                // A removal failure is caught inside the hook, so it never turns a committed
                // transaction into an error. The file left behind keeps its suffix, which is what
                // the start-up recovery looks for.
                operacoes->Remover(aoLado);
            } catch (const EInOutError &erro) {
                logger->Warn(QStringLiteral("O arquivo [%1] não pôde ser excluído após a "
                                            "gravação e fica para a recuperação na próxima "
                                            "abertura do programa. %2")
                                 .arg(aoLado, erro.Message()));
            }
        });
    } catch (...) {
        // If registering either hook fails, the file is renamed back before the error is rethrown.
        // Otherwise it would stay aside with nothing left to restore it.
        FOperacoes->Renomear(aoLado, arquivo);
        throw;
    }
}

#include "App/TExclusaoDeImagemDaFolha.h"

#include <utility>

#include <QFile>
#include <QFileInfo>

#include "App/IConfiguracaoService.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Infra/RenomearArquivo.h"
#include "Infra/Repository/IConnection.h"

namespace {

EAppBusinessException FalhaAoExcluir(const QString &arquivo, std::exception_ptr causa = nullptr) {
    return EAppBusinessException(
        QStringLiteral("Falha ao excluir o arquivo [%1]. Verifique a permissão de acesso a este "
                       "arquivo.")
            .arg(arquivo),
        std::move(causa));
}

void Remover(const QString &arquivo) {
    if (!QFile::remove(arquivo) && QFileInfo::exists(arquivo))
        throw FalhaAoExcluir(arquivo);
}

// Where a deleted sheet's image waits for the end of the transaction: beside
// it, so that moving it is a rename within one folder.
QString NomeAoLado(const QString &arquivo) {
    return arquivo + QStringLiteral(".excluindo");
}

} // namespace

TExclusaoDeImagemDaFolha::TExclusaoDeImagemDaFolha(
    std::shared_ptr<IConfiguracaoService> configuracaoService,
    std::shared_ptr<IConnection> connection)
    : FConfiguracaoService(std::move(configuracaoService)), FConnection(std::move(connection)) {
}

void TExclusaoDeImagemDaFolha::Anexar(TFolhaDeTeste &folha) const {
    folha.SetOnDelete([exclusao = *this](TAbstractObject *sender) {
        const auto *excluida = dynamic_cast<const TFolhaDeTeste *>(sender);
        WUMO_ASSERT(excluida != nullptr,
                    QStringLiteral("A exclusão da imagem recebeu um objeto que não é uma folha."));
        exclusao.Excluir(*excluida);
    });
}

void TExclusaoDeImagemDaFolha::Excluir(const TFolhaDeTeste &folha) const {
    const QString arquivo = FConfiguracaoService->NomeArquivoCompleto(folha.NomeArquivo());
    const QFileInfo info(arquivo);
    if (!info.exists())
        return;
    if (!info.isFile())
        throw FalhaAoExcluir(arquivo);
    const QString aoLado = NomeAoLado(arquivo);
    try {
        RenomearArquivo(arquivo, aoLado);
    } catch (const EInOutError &) {
        throw FalhaAoExcluir(arquivo, std::current_exception());
    }
    try {
        FConnection->AfterRollback([arquivo, aoLado] { RenomearArquivo(aoLado, arquivo); });
        FConnection->AfterCommit([aoLado] { Remover(aoLado); });
    } catch (...) {
        RenomearArquivo(aoLado, arquivo);
        throw;
    }
}

void TExclusaoDeImagemDaFolha::RegistrarGravacao(const TFolhaDeTeste &folha) const {
    const QString arquivo = FConfiguracaoService->NomeArquivoCompleto(folha.NomeArquivo());
    FConnection->AfterRollback([arquivo] { Remover(arquivo); });
}

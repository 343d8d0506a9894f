#include "App/TExclusaoDeImagemDaFolha.h"

#include <utility>

#include <QFile>

#include "App/IConfiguracaoService.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TFolhaDeTeste.h"

TExclusaoDeImagemDaFolha::TExclusaoDeImagemDaFolha(
    std::shared_ptr<IConfiguracaoService> configuracaoService)
    : FConfiguracaoService(std::move(configuracaoService)) {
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
    if (QFile::exists(arquivo) && !QFile::remove(arquivo) && QFile::exists(arquivo))
        throw EAppBusinessException(
            QStringLiteral("Falha ao excluir o arquivo [%1]. Verifique a permissão de acesso a "
                           "este arquivo.")
                .arg(arquivo));
}

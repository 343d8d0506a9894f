#include "Infra/TRecuperacaoDeRestauracao.h"

#include <exception>
#include <optional>
#include <utility>

#include <QDir>
#include <QFileInfo>

#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Infra/TDadosSubstituidos.h"
#include "Infra/TTrocaDeRestauracao.h"

TRecuperacaoDeRestauracao::TRecuperacaoDeRestauracao(QString programFolder, ILoggerService &logger)
    : FProgramFolder(std::move(programFolder)), FLogger(logger) {
}

void TRecuperacaoDeRestauracao::Executar() {
    if (std::optional<TTrocaDeRestauracao> troca =
            TTrocaDeRestauracao::Ler(FProgramFolder, FLogger)) {
        const TTrocaDeRestauracao::TLocais &locais = troca->Locais();
        if (troca->Resolvida()) {
            FLogger.InfoFmt(QStringLiteral("Descartando as pastas de uma restauração já resolvida "
                                           "do banco de dados [%s]."),
                            {locais.Banco});
        } else if (troca->Concluida()) {
            FLogger.InfoFmt(QStringLiteral("Concluindo a restauração interrompida do banco de "
                                           "dados [%s] e da pasta [%s]."),
                            {locais.Banco, locais.Pasta});
            try {
                troca->Concluir();
            } catch (const std::exception &e) {
                // The restored data is in place; what was not put away stays
                // in the staging folder.
                FLogger.ErrorFmt(
                    QStringLiteral("Falha ao guardar os dados substituídos. Mensagem [%s]."),
                    {QString::fromUtf8(e.what())});
            }
        } else {
            FLogger.InfoFmt(QStringLiteral("Desfazendo a restauração interrompida do banco de "
                                           "dados [%s] e da pasta [%s]."),
                            {locais.Banco, locais.Pasta});
            try {
                troca->Desfazer();
            } catch (const std::exception &e) {
                throw EInOutError(
                    QStringLiteral("Não foi possível desfazer a restauração interrompida: %1")
                        .arg(QString::fromUtf8(e.what())));
            }
        }
        troca->Encerrar();
        FLogger.Info(QStringLiteral("Restauração interrompida resolvida."));
    }

    for (const QFileInfo &pasta :
         QDir(FProgramFolder)
             .entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!TTrocaDeRestauracao::EhPreparacao(pasta.fileName()))
            continue;
        FLogger.InfoFmt(QStringLiteral("Descartando a pasta de restauração sem diário [%s]."),
                        {pasta.absoluteFilePath()});
        // One dated folder for each: two may hold the same names.
        TDadosSubstituidos substituidos(FProgramFolder, FLogger);
        TTrocaDeRestauracao::Descartar(pasta.absoluteFilePath(), substituidos, FLogger);
    }
}

#include "Infra/TDadosSubstituidos.h"

#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "App/IOperacoesDeArquivo.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"

namespace {

const QFileDevice::Permissions kSoDoDono =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The user's trash, "$XDG_DATA_HOME/Trash"; empty when its folders cannot be
// made (the trash then takes nothing).
QString PastaDaLixeira() {
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dados.isEmpty() || !QDir().mkpath(dados))
        return {};
    const QDir pasta(dados);
    const QString lixeira = pasta.filePath(QStringLiteral("Trash"));
    if (!QFileInfo::exists(lixeira))
        pasta.mkdir(QStringLiteral("Trash"), kSoDoDono);
    const QDir trash(lixeira);
    if (!trash.mkpath(QStringLiteral("files")) || !trash.mkpath(QStringLiteral("info")))
        return {};
    return lixeira;
}

} // namespace

TDadosSubstituidos::TDadosSubstituidos(QString pastaDoBanco, ILoggerService &logger,
                                       IOperacoesDeArquivo &operacoes)
    : FPastaDoBanco(std::move(pastaDoBanco)), FLogger(logger), FOperacoes(operacoes) {
}

void TDadosSubstituidos::Guardar(const QString &caminho) {
    FLogger.InfoFmt(QFileInfo(caminho).isDir() ? QStringLiteral("Excluindo a pasta [%s].")
                                               : QStringLiteral("Excluindo o arquivo [%s]."),
                    {caminho});
    if (!MoverParaALixeira(caminho))
        GuardarNaPasta(caminho);
}

bool TDadosSubstituidos::MoverParaALixeira(const QString &caminho) {
    const QString lixeira = PastaDaLixeira();
    QString noLixo;
    if (lixeira.isEmpty() || !QFile::moveToTrash(caminho, &noLixo)) {
        FLogger.WarnFmt(QStringLiteral("Não foi possível enviar [%s] para a lixeira."), {caminho});
        return false;
    }
    const QFileInfo destino(noLixo);
    const QString arquivos = QFileInfo(lixeira + QStringLiteral("/files")).canonicalFilePath();
    if (QFileInfo(destino.absolutePath()).canonicalFilePath() == arquivos) {
        FLixeira = true;
        return true;
    }
    // Another trash took it (one of another disk): it is brought out of
    // there, with the note that trash keeps beside it.
    FLogger.WarnFmt(QStringLiteral("A lixeira guardou [%s] fora de [%s]."), {noLixo, arquivos});
    GuardarNaPasta(noLixo);
    QFile::remove(destino.dir().filePath(QStringLiteral("../info/")) + destino.fileName() +
                  QStringLiteral(".trashinfo"));
    return true;
}

void TDadosSubstituidos::GuardarNaPasta(const QString &caminho) {
    if (FPasta.isEmpty()) {
        const QDir pai(FPastaDoBanco);
        const QString nome =
            QStringLiteral("Substituídos-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // A second restore within the same second gets a folder of its own.
        for (int n = 1; FPasta.isEmpty() && n <= 100; ++n) {
            const QString candidato = n == 1 ? nome : nome + QStringLiteral("-%1").arg(n);
            if (pai.mkdir(candidato, kSoDoDono))
                FPasta = pai.filePath(candidato);
        }
        if (FPasta.isEmpty())
            throw EInOutError(
                QStringLiteral("Não foi possível criar a pasta [%1].").arg(pai.filePath(nome)));
    }
    const QString destino = QDir(FPasta).filePath(QFileInfo(caminho).fileName());
    if (QFileInfo::exists(destino))
        throw EInOutError(
            QStringLiteral("Não foi possível guardar [%1]: [%2] já existe.").arg(caminho, destino));
    FLogger.InfoFmt(QStringLiteral("Guardando [%s] em [%s]."), {caminho, destino});
    FOperacoes.Renomear(caminho, destino);
}

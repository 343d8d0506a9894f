#include "Infra/TDadosSubstituidos.h"

#include <cerrno>
#include <exception>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "App/EFalhaDeArquivo.h"
#include "App/IOperacoesDeArquivo.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"

namespace {

const QFileDevice::Permissions kSoDoDono =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The numbered names tried in the trash after the item's own.
constexpr int kNomesNumerados = 9999;

QString Pai(const QString &caminho) {
    return QFileInfo(caminho).absolutePath();
}

// Makes pasta and the missing folders above it; the folders that gain an
// entry go into alteradas, so that the new names can be put on disk.
bool CriarCaminho(const QString &pasta, QStringList &alteradas) {
    QStringList novas;
    for (QString acima = pasta; !QFileInfo::exists(acima) && acima != Pai(acima);
         acima = Pai(acima))
        novas << acima;
    if (!QDir().mkpath(pasta))
        return false;
    for (const QString &nova : std::as_const(novas))
        alteradas << Pai(nova);
    return true;
}

// The user's trash, "$XDG_DATA_HOME/Trash"; empty when its folders cannot be
// made (the trash then takes nothing). The folders that gained an entry
// while they were made go into alteradas.
QString PastaDaLixeira(QStringList &alteradas) {
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dados.isEmpty() || !CriarCaminho(dados, alteradas))
        return {};
    const QDir pasta(dados);
    const QString lixeira = pasta.filePath(QStringLiteral("Trash"));
    if (!QFileInfo::exists(lixeira) && pasta.mkdir(QStringLiteral("Trash"), kSoDoDono))
        alteradas << dados;
    if (!CriarCaminho(lixeira + QStringLiteral("/files"), alteradas) ||
        !CriarCaminho(lixeira + QStringLiteral("/info"), alteradas))
        return {};
    alteradas.removeDuplicates();
    return lixeira;
}

QString Arquivos(const QString &lixeira) {
    return lixeira + QStringLiteral("/files");
}

QString Informacoes(const QString &lixeira) {
    return lixeira + QStringLiteral("/info");
}

QString Nota(const QString &lixeira, const QString &nome) {
    return Informacoes(lixeira) + QLatin1Char('/') + nome + QStringLiteral(".trashinfo");
}

// Whether anything, a dangling link too, has that name.
bool Ocupado(const QString &caminho) {
    const QFileInfo info(caminho);
    return info.exists() || info.isSymLink();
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

QString TDadosSubstituidos::ReservarNaLixeira(const QString &lixeira, const QString &caminho) {
    const QByteArray nota =
        QByteArrayLiteral("[Trash Info]\nPath=") +
        QUrl::toPercentEncoding(QFileInfo(caminho).absoluteFilePath(), "/") +
        QByteArrayLiteral("\nDeletionDate=") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toUtf8() +
        QByteArrayLiteral("\n");
    const QString proprio = QFileInfo(caminho).fileName();
    for (int n = 0; n <= kNomesNumerados; ++n) {
        const QString nome =
            n == 0 ? proprio : QStringLiteral("%1-%2").arg(proprio).arg(n, 4, 10, QLatin1Char('0'));
        if (Ocupado(Arquivos(lixeira) + QLatin1Char('/') + nome))
            continue;
        try {
            // Created only when absent: the note holds the name against
            // any other program putting something in the trash.
            FOperacoes.Gravar(Nota(lixeira, nome), nota);
            return nome;
        } catch (const EFalhaDeArquivo &e) {
            if (e.Erro() != EEXIST)
                return {};
        }
    }
    return {};
}

bool TDadosSubstituidos::MoverParaALixeira(const QString &caminho) {
    QStringList alteradas;
    QString lixeira = PastaDaLixeira(alteradas);
    try {
        // A trash made now is named on disk before anything is put in it.
        for (const QString &pasta : std::as_const(alteradas))
            FOperacoes.Sincronizar(pasta);
    } catch (const std::exception &) {
        lixeira.clear();
    }
    const QString nome = lixeira.isEmpty() ? QString() : ReservarNaLixeira(lixeira, caminho);
    bool movido = false;
    if (!nome.isEmpty()) {
        try {
            FOperacoes.Sincronizar(Nota(lixeira, nome));
            // A trash on another disk than caminho's refuses it here.
            FOperacoes.Renomear(caminho, Arquivos(lixeira) + QLatin1Char('/') + nome);
            movido = true;
        } catch (const std::exception &) {
            try {
                FOperacoes.Remover(Nota(lixeira, nome));
            } catch (const std::exception &) {
                FLogger.WarnFmt(QStringLiteral("Não foi possível excluir o arquivo [%s]."),
                                {Nota(lixeira, nome)});
            }
        }
    }
    if (!movido) {
        FLogger.WarnFmt(QStringLiteral("Não foi possível enviar [%s] para a lixeira."), {caminho});
        return false;
    }
    FLixeira = true;
    // The trash's folders hold it on disk before the folder it left loses
    // it.
    FOperacoes.Sincronizar(Arquivos(lixeira));
    FOperacoes.Sincronizar(Informacoes(lixeira));
    FOperacoes.Sincronizar(Pai(caminho));
    return true;
}

void TDadosSubstituidos::GuardarNaPasta(const QString &caminho) {
    if (FPasta.isEmpty()) {
        const QDir pai(FPastaDoBanco);
        const QString nome =
            QStringLiteral("Substituídos-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // A second restore within the same second gets a folder of its own.
        QString criada;
        for (int n = 1; criada.isEmpty() && n <= 100; ++n) {
            const QString candidato =
                pai.filePath(n == 1 ? nome : nome + QStringLiteral("-%1").arg(n));
            try {
                FOperacoes.CriarPasta(candidato);
                criada = candidato;
            } catch (const EFalhaDeArquivo &) {
                // Taken, or refused: the next name is tried.
            }
        }
        if (criada.isEmpty())
            throw EInOutError(
                QStringLiteral("Não foi possível criar a pasta [%1].").arg(pai.filePath(nome)));
        // Its name is on disk before anything is moved into it.
        FOperacoes.Sincronizar(FPastaDoBanco);
        FPasta = criada;
    }
    const QString destino = QDir(FPasta).filePath(QFileInfo(caminho).fileName());
    if (QFileInfo::exists(destino))
        throw EInOutError(
            QStringLiteral("Não foi possível guardar [%1]: [%2] já existe.").arg(caminho, destino));
    FLogger.InfoFmt(QStringLiteral("Guardando [%s] em [%s]."), {caminho, destino});
    FOperacoes.Renomear(caminho, destino);
    FOperacoes.Sincronizar(FPasta);
    FOperacoes.Sincronizar(Pai(caminho));
}

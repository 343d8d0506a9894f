#include "Infra/TProcessoBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "App/IConfiguracaoService.h"
#include "App/IOperacoesDeArquivo.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Infra/IFileDialogs.h"
#include "Infra/IFormularioProgresso.h"
#include "Infra/IMessageBox.h"
#include "Infra/TZipWriter.h"

bool TProcessoBackup::ExecutarAntes() {
    Logger().Info(QStringLiteral("Iniciando backup..."));
    const TConfiguracao &config = ConfiguracaoService().Value();
    const std::optional<QString> escolhido =
        Dialogos().SaveFileName(QStringLiteral("Escolha o local onde deseja salvar o arquivo de backup"),
                                config.DirUltimoBackup, NomePadrao(QDate::currentDate()), kFiltro, kExtensao);
    if (!escolhido)
        return false;
    FNomeArquivoBackup = *escolhido;
    if (!NomeArquivoValido())
        return false;
    if (QFileInfo::exists(FNomeArquivoBackup)) {
        Logger().WarnFmt(QStringLiteral("Arquivo de backup com o nome [%s] já existe."), {FNomeArquivoBackup});
        const int resposta =
            Mensagens().Exibir(QStringLiteral("Já existe um arquivo de backup com esse nome. Deseja sobrescrevê-lo?"),
                               tmConfirmacao, bmSimNao, bpSegundo);
        if (resposta == rmNao)
            return false;
        // The old archive is replaced only once the new one is complete.
        Logger().Info(QStringLiteral("Arquivo de backup será sobrescrito."));
    }
    FormularioProgresso().SetMensagem(QStringLiteral("Aguarde até que a Cópia de Segurança seja concluída..."));
    FormularioProgresso().SetProgresso(0);
    return true;
}

void TProcessoBackup::ExecutarOperacao() {
    try {
        GravarArquivo(Locais());
        const QString naoGravada = SalvarConfiguracao([this](TConfiguracao &config) {
            config.DirUltimoBackup = QFileInfo(FNomeArquivoBackup).absolutePath() + QLatin1Char('/');
            config.DataUltimoBackup = QDateTime::currentDateTime();
        });
        Logger().Info(QStringLiteral("Backup concluido."));
        QString mensagem = QStringLiteral("Processo de cópia de segurança finalizado!");
        if (!naoGravada.isEmpty())
            mensagem += QStringLiteral("\n\nA data desta cópia de segurança não foi registrada. ") + naoGravada;
        Mensagens().Exibir(mensagem, tmInformacao, bmOK, bpPrimeiro);
    } catch (const std::exception &e) {
        const QString mensagem = QString::fromUtf8(e.what());
        Logger().ErrorFmt(QStringLiteral("Falha ao realizar o backup. Mensagem de erro [%s]."), {mensagem});
        Mensagens().Exibir(QStringLiteral("Falha ao realizar a cópia de segurança! ") + mensagem, tmErro, bmOK,
                           bpPrimeiro);
    }
}

void TProcessoBackup::GravarArquivo(const TLocais &locais) {
    Logger().InfoFmt(QStringLiteral("Realizando o backup no arquivo: [%s]."), {FNomeArquivoBackup});
    Logger().InfoFmt(QStringLiteral("Utilizando o diretorio base: [%s]."), {Base()});

    const QFileInfo destino(FNomeArquivoBackup);
    RemoverTemporariosAbandonados(destino);
    // Made here, owner-only, so the archive written over it keeps that mode.
    QTemporaryFile temporario(destino.absolutePath() + QStringLiteral("/.") + destino.fileName() +
                              QStringLiteral(".XXXXXX"));
    if (!temporario.open())
        throw EInOutError(QStringLiteral("Não foi possível criar um arquivo em [%1]: %2")
                              .arg(destino.absolutePath(), temporario.errorString()));
    temporario.close();

    TZipWriter zip(temporario.fileName());
    Logger().InfoFmt(QStringLiteral("Adicionando arquivos: [%s]."), {locais.EntradaPasta + QStringLiteral("/*.*")});
    // Only the files directly inside the folder, not its sub-folders; an
    // archive saved there (this one while it is written too) is no sheet.
    // Recuperadas stays out: an image a row names never stays there, as the
    // start-up puts it back in its place.
    const QFileInfoList imagens =
        QDir(locais.Pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    const QString proprio = QFileInfo(temporario.fileName()).absoluteFilePath();
    for (const QFileInfo &imagem : imagens)
        if (imagem.absoluteFilePath() != locais.Banco && imagem.absoluteFilePath() != proprio &&
            imagem.suffix().compare(kExtensao, Qt::CaseInsensitive) != 0)
            zip.AddFile(locais.EntradaPasta + QLatin1Char('/') + imagem.fileName(), imagem.absoluteFilePath(), false);
    Logger().InfoFmt(QStringLiteral("Adicionando arquivos: [%s]."), {locais.EntradaBanco});
    zip.AddFile(locais.EntradaBanco, locais.Banco, true);
    zip.Close([this](double fracao) { FormularioProgresso().SetProgresso(static_cast<int>(fracao * 100)); });

    if (!temporario.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EInOutError(QStringLiteral("Não foi possível proteger o arquivo [%1]: %2")
                              .arg(temporario.fileName(), temporario.errorString()));
    // The archive reaches the disk before it takes the chosen name, and that
    // name before the back-up is reported done: the folder may be on a stick
    // pulled out right after.
    Operacoes().Sincronizar(temporario.fileName());
    Operacoes().Renomear(temporario.fileName(), FNomeArquivoBackup);
    temporario.setAutoRemove(false);
    Operacoes().Sincronizar(destino.absolutePath());
}

void TProcessoBackup::RemoverTemporariosAbandonados(const QFileInfo &destino) {
    // Only the temporaries of the archive chosen now, in the exact shape and
    // case they are made: QTemporaryFile's placeholder takes letters only,
    // libzip's digits and lower-case letters. The folder is the user's and
    // may hold anything else.
    const QString nome = QRegularExpression::escape(destino.fileName());
    // Anchored whole: "$" would also match before a final line break.
    const QRegularExpression padrao(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.%1\\.[A-Za-z]{6}(\\.[0-9a-z]{6})?").arg(nome)));
    const QDir pasta(destino.absolutePath());
    for (const QFileInfo &arquivo :
         pasta.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!padrao.match(arquivo.fileName()).hasMatch())
            continue;
        Logger().InfoFmt(QStringLiteral("Excluindo o arquivo temporário abandonado [%s]."),
                         {arquivo.absoluteFilePath()});
        if (!QFile::remove(arquivo.absoluteFilePath()))
            Logger().WarnFmt(QStringLiteral("Não foi possível excluir o arquivo [%s]."),
                             {arquivo.absoluteFilePath()});
    }
}

void TProcessoBackup::ExecutarDepois() { Logger().Info(QStringLiteral("Backup finalizado.")); }

/*
 * Holds what back-up and restore share: the archive's extension check, its default name, and the
 * database and evaluations-folder paths taken from the configuration with the names they get
 * inside the archive. The program folder is cleaned once in the constructor, so NomeNoArquivo and
 * Base work on one form of it. SalvarConfiguracao wraps a configuration change so that a failed
 * write is logged and reported rather than ending the operation.
 */
#include "Infra/TAbstractProcessoBackupRestore.h"

#include <utility>

#include <QDir>
#include <QFileInfo>

#include "App/AlterarConfiguracao.h"
#include "App/EConfiguracaoNaoGravada.h"
#include "App/IConfiguracaoService.h"
#include "Domain/Model/ILoggerService.h"
#include "Infra/IMessageBox.h"
#include "Infra/TOperacoesDeArquivo.h"

namespace {

// path relative to the program folder when it lies inside it, else its name.
QString NomeNoArquivo(const QString &programFolder, const QString &path) {
    // With folder "/opt/w", "/opt/w/dados/b.db" gives "dados/b.db". "/home/u/b.db" gives
    // "../../home/u/b.db", which leads out, so its name "b.db" is used. The folder itself gives
    // "." or empty and also falls back to its own name, as does an absolute answer such as a path
    // on another drive.
    const QString relativo = QDir(programFolder).relativeFilePath(path);
    const bool dentro = !relativo.isEmpty() && relativo != QLatin1String(".") &&
                        !relativo.startsWith(QLatin1String("../")) && relativo != QLatin1String("..") &&
                        !QDir::isAbsolutePath(relativo);
    return dentro ? relativo : QFileInfo(path).fileName();
}

const QString kConfiguracaoNaoGravada =
    QStringLiteral("Não foi possível gravar o arquivo de configuração. Mensagem [%s].");

} // namespace

const QString TAbstractProcessoBackupRestore::kFiltro = QStringLiteral("Backup Wumo (*.bwumo)");
const QString TAbstractProcessoBackupRestore::kExtensao = QStringLiteral("bwumo");

// cleanPath drops a trailing separator and "..", so Base adds exactly one separator and relative
// paths are taken from a like form.
TAbstractProcessoBackupRestore::TAbstractProcessoBackupRestore(
    IFormularioProgresso &formularioProgresso, IFileDialogs &dialogos, std::shared_ptr<IMessageBox> mensagens,
    std::shared_ptr<ILoggerService> logger, std::shared_ptr<IConfiguracaoService> configuracaoService,
    std::shared_ptr<IUtilityService> utilityService, QString programFolder,
    std::shared_ptr<IOperacoesDeArquivo> operacoes)
    : TAbstractProcessoDesligaBancoDeDados(formularioProgresso, std::move(logger), std::move(configuracaoService),
                                           std::move(utilityService)),
      FDialogos(dialogos), FMensagens(std::move(mensagens)), FProgramFolder(QDir::cleanPath(programFolder)),
      FOperacoes(operacoes ? std::move(operacoes) : std::make_shared<TOperacoesDeArquivo>()) {}

QString TAbstractProcessoBackupRestore::NomePadrao(const QDate &dia) {
    // Each field is zero-padded to a fixed width (month 3 becomes "03"), so the names sort by day.
    return QStringLiteral("Wumo Backup_%1_%2_%3.bwumo")
        .arg(dia.year(), 4, 10, QLatin1Char('0'))
        .arg(dia.month(), 2, 10, QLatin1Char('0'))
        .arg(dia.day(), 2, 10, QLatin1Char('0'));
}

TAbstractProcessoBackupRestore::TLocais TAbstractProcessoBackupRestore::Locais() const {
    const TConfiguracao &config = ConfiguracaoService().Value();
    TLocais locais;
    // Both paths are cleaned, so a trailing separator or a ".." in the configuration does not
    // change the entry name, and Pasta ends without a separator.
    locais.Banco = QDir::cleanPath(config.ArquivoDados);
    locais.EntradaBanco = NomeNoArquivo(FProgramFolder, locais.Banco);
    locais.Pasta = QDir::cleanPath(config.DirAvaliacao);
    locais.EntradaPasta = NomeNoArquivo(FProgramFolder, locais.Pasta);
    return locais;
}

bool TAbstractProcessoBackupRestore::NomeArquivoValido() {
    // suffix is the text after the last dot: "x.BWUMO" passes, while "x.bwumo.zip" and a name with
    // no dot fail.
    if (QFileInfo(FNomeArquivoBackup).suffix().toLower() == kExtensao)
        return true;
    Mensagens().Exibir(QStringLiteral("O arquivo escolhido não é um arquivo de backup do Wumo!"), tmAlerta, bmOK,
                       bpPrimeiro);
    Logger().WarnFmt(QStringLiteral("Arquivo de backup com o nome [%s] não possui extensão .bwumo."),
                     {FNomeArquivoBackup});
    return false;
}

QString TAbstractProcessoBackupRestore::SalvarConfiguracao(
    const std::function<void(TConfiguracao &)> &alterar) {
    try {
        // Only EConfiguracaoNaoGravada carries a message for the user. A failure not derived from
        // std::exception is not caught and leaves this method.
        AlterarConfiguracao(ConfiguracaoService(), alterar);
    } catch (const EConfiguracaoNaoGravada &e) {
        Logger().WarnFmt(kConfiguracaoNaoGravada, {e.Message()});
        return e.Message();
    } catch (const std::exception &e) {
        Logger().WarnFmt(kConfiguracaoNaoGravada, {QString::fromUtf8(e.what())});
    }
    return {};
}

QString TAbstractProcessoBackupRestore::Base() const { return FProgramFolder + QLatin1Char('/'); }

/*
 * Reads and writes the program's configuration, an INI file in the program folder. Load stops with
 * EConfiguracaoException when the file is missing or its evaluations folder is empty or not a
 * folder. It then reads the other keys through small readers that turn missing or unreadable text
 * into defaults. The exception is the one ISO date, whose bad value raises EConvertError. Save
 * reads the file again, overwrites only the user-state keys of section Geral, and writes it back.
 * NomeArquivoCompleto joins a plain file name to the evaluations folder read by Load.
 */
#include "Infra/TConfiguracaoINIFileService.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "Domain/Model/AppExceptions.h"
#include "Infra/ProgramFolder.h"
#include "Infra/TIniDocument.h"

namespace {

const QString kGeral = QStringLiteral("Geral");
const QString kAvancado = QStringLiteral("Avancado");
// The form older files used for dates and times, tried last.
const QString kFormatoDataAlternativo = QStringLiteral("dd/MM/yyyy HH:mm:ss");

QString LerTexto(const TIniDocument &ini, const QString &section, const QString &key,
                 const QString &padrao = {}) {
    // padrao is used only when ini holds no value for the key; each reader below builds on this.
    return ini.Value(section, key).value_or(padrao);
}

// Any integer other than 0 is true; a text that is not an integer gives the default.
bool LerBoolean(const TIniDocument &ini, const QString &section, const QString &key, bool padrao) {
    bool ok = false;
    // "2" and "-1" are true and "0" false. "S", or a missing key, which reads as empty, fails
    // toInt and gives padrao.
    const int value = LerTexto(ini, section, key).toInt(&ok);
    return ok ? value != 0 : padrao;
}

// Written as "1" or "0", which LerBoolean reads back.
QString BooleanComoTexto(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// ISO 8601, else the user's short date-time format, else the form older
// files were written in; a text that converts under none of them is "never".
QDateTime LerDataHora(const TIniDocument &ini, const QString &key) {
    const QString text = LerTexto(ini, kGeral, key);
    // A missing or empty value gives a null QDateTime at once, without trying any format.
    if (text.isEmpty())
        return {};
    QDateTime value = QDateTime::fromString(text, Qt::ISODate);
    if (!value.isValid())
        value = QLocale::system().toDateTime(text, QLocale::ShortFormat);
    if (!value.isValid())
        value = QDateTime::fromString(text, kFormatoDataAlternativo);
    return value.isValid() ? value : QDateTime();
}

QDate LerDataIso(const TIniDocument &ini, const QString &key, const QString &padrao) {
    // The default text goes through the same parse, so a missing key gives padrao's date. A
    // present but malformed value raises, and that fails the whole Load.
    const QString text = LerTexto(ini, kAvancado, key, padrao);
    const QDate value = QDate::fromString(text, Qt::ISODate);
    if (!value.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return value;
}

} // namespace

TConfiguracaoINIFileService::TConfiguracaoINIFileService(QString programFolder)
    : FProgramFolder(std::move(programFolder)) {
    // Loading at construction makes a missing or bad file throw from the constructor, so no object
    // exists without a configuration.
    Load();
}

void TConfiguracaoINIFileService::Load() {
    const QString fileName = ConfigurationFile(FProgramFolder);
    // isFile is false for a folder of that name as well as for a missing path.
    if (!QFileInfo(fileName).isFile())
        throw EConfiguracaoException(
            QStringLiteral("Arquivo de configuração [%1] inexistente.").arg(fileName));
    const TIniDocument ini = TIniDocument::FromFile(fileName);

    const QString dirAvaliacao = LerTexto(ini, kGeral, QStringLiteral("DirAvaliacao"));
    const QString pasta = ResolveInProgramFolder(FProgramFolder, dirAvaliacao);
    // The raw text is tested as well as the resolved path, so an empty value fails whatever it
    // resolves to.
    if (dirAvaliacao.isEmpty() || !QFileInfo(pasta).isDir())
        throw EConfiguracaoException(
            QStringLiteral(
                "Propriedade \"%1\" inválida no arquivo de configuração da aplicação.")
                .arg(QStringLiteral("DirAvaliacao")));

    // Read into a fresh record and take it over only when every key was read,
    // so a failed reload leaves the configuration in use as it was.
    TConfiguracao config;
    // Stored resolved: NomeArquivoCompleto joins names to this path as it stands.
    config.DirAvaliacao = pasta;
    LerChaves(ini, config);
    FValue = config;
}

void TConfiguracaoINIFileService::LerChaves(const TIniDocument &ini, TConfiguracao &config) const {
    // These paths are resolved like DirAvaliacao but not checked to exist; a missing database file
    // is only found when it is opened.
    config.ArquivoDados =
        ResolveInProgramFolder(FProgramFolder, LerTexto(ini, kGeral, QStringLiteral("DATFile")));
    config.ArquivoClassificacoes = ResolveInProgramFolder(
        FProgramFolder, LerTexto(ini, kGeral, QStringLiteral("DATCLFile")));
    // These two keep the text as written, "S" when absent; they are not read as booleans.
    config.ApresentarMensagemCPF =
        LerTexto(ini, kGeral, QStringLiteral("ApresentarMensagemCPF"), QStringLiteral("S"));
    config.ApresentarMensagemVideos =
        LerTexto(ini, kGeral, QStringLiteral("ApresentarMensagemVideos"), QStringLiteral("S"));
    // The Avancado keys are read here but never written by Save, so only editing the file changes
    // them.
    config.ApresentarTodosOsScanners =
        LerBoolean(ini, kAvancado, QStringLiteral("ApresentarTodosOsScanners"), false);
    // The one key in this method that can fail Load: a present but malformed date raises
    // EConvertError.
    config.DataInicioNovasTabelas =
        LerDataIso(ini, QStringLiteral("DataInicioNovasTabelas"), QStringLiteral("2019-09-02"));
    config.ApresentarUltimoAvaliador =
        LerBoolean(ini, kGeral, QStringLiteral("ApresentarUltimoAvaliador"), true);
    config.UltimoAvaliador = LerTexto(ini, kGeral, QStringLiteral("UltimoAvaliador"));
    config.UltimoPsicologoResponsavel =
        LerTexto(ini, kGeral, QStringLiteral("UltimoPsicologoResponsavel"));
    config.UltimoCRP = LerTexto(ini, kGeral, QStringLiteral("UltimoCRP"));
    config.ApresentarExportacaoEstatistica =
        LerBoolean(ini, kAvancado, QStringLiteral("ApresentarExportacaoEstatistica"), false);
    config.ApresentarUltimoScanner =
        LerBoolean(ini, kGeral, QStringLiteral("ApresentarUltimoScanner"), true);
    config.UltimoScannerUtilizado = LerTexto(ini, kGeral, QStringLiteral("UltimoScannerUtilizado"));
    config.DirUltimoBackup = LerTexto(ini, kGeral, QStringLiteral("DirUltimoBackup"));
    // Unlike DataInicioNovasTabelas, a bad date here does not fail Load; it reads as a null
    // QDateTime.
    config.DataUltimoBackup = LerDataHora(ini, QStringLiteral("DataUltimoBackup"));
    config.DataUltimoRestore = LerDataHora(ini, QStringLiteral("DataUltimoRestore"));
    config.HabilitarDigitalizacaoAlternativa_WIA =
        LerBoolean(ini, kAvancado, QStringLiteral("HabilitarDigitalizacaoAlternativa_WIA"), false);
    config.ServidorAtualizacao = LerTexto(ini, kAvancado, QStringLiteral("ServidorAtualizacao"));
    config.ServidorAjuda = LerTexto(ini, kAvancado, QStringLiteral("ServidorAjuda"));
}

void TConfiguracaoINIFileService::Save() {
    const QString fileName = ConfigurationFile(FProgramFolder);
    // The file is read again rather than rebuilt from FValue, so keys Save does not own, other
    // sections and other lines stay as the file has them.
    TIniDocument ini = TIniDocument::FromFile(fileName);
    // DirAvaliacao, the file paths and every Avancado key are left untouched: this service only
    // reads them.
    ini.SetValue(kGeral, QStringLiteral("ApresentarMensagemCPF"), FValue.ApresentarMensagemCPF);
    ini.SetValue(kGeral, QStringLiteral("ApresentarMensagemVideos"),
                 FValue.ApresentarMensagemVideos);
    ini.SetValue(kGeral, QStringLiteral("ApresentarUltimoAvaliador"),
                 BooleanComoTexto(FValue.ApresentarUltimoAvaliador));
    ini.SetValue(kGeral, QStringLiteral("UltimoAvaliador"), FValue.UltimoAvaliador);
    ini.SetValue(kGeral, QStringLiteral("UltimoPsicologoResponsavel"),
                 FValue.UltimoPsicologoResponsavel);
    ini.SetValue(kGeral, QStringLiteral("UltimoCRP"), FValue.UltimoCRP);
    ini.SetValue(kGeral, QStringLiteral("UltimoScannerUtilizado"), FValue.UltimoScannerUtilizado);
    ini.SetValue(kGeral, QStringLiteral("ApresentarUltimoScanner"),
                 BooleanComoTexto(FValue.ApresentarUltimoScanner));
    ini.SetValue(kGeral, QStringLiteral("DirUltimoBackup"), FValue.DirUltimoBackup);
    // When FezAlgumBackup is false the key is left as the file has it. Otherwise it is written in
    // ISO 8601, the first form LerDataHora tries.
    if (FValue.FezAlgumBackup())
        ini.SetValue(kGeral, QStringLiteral("DataUltimoBackup"),
                     FValue.DataUltimoBackup.toString(Qt::ISODate));
    if (FValue.FezAlgumRestore())
        ini.SetValue(kGeral, QStringLiteral("DataUltimoRestore"),
                     FValue.DataUltimoRestore.toString(Qt::ISODate));
    // The file keeps the last evaluator's name and CRP: readable by its owner only.
    ini.SaveToFile(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString TConfiguracaoINIFileService::NomeArquivoCompleto(const QString &nomeArquivo) const {
    // File names come from the database: only a plain name may reach a path,
    // never one that leads out of the evaluations folder or that the file
    // system would read otherwise. A bad name is a business error: the user
    // sees it and the program goes on.
    if (nomeArquivo.isEmpty() || nomeArquivo.contains(QLatin1Char('/')) ||
        nomeArquivo.contains(QLatin1Char('\\')) || nomeArquivo.contains(QChar(u'\0')) ||
        nomeArquivo == QLatin1String(".") || nomeArquivo == QLatin1String(".."))
        throw EFolhaDeTesteFileError(
            QStringLiteral("Nome de arquivo inválido [%1].").arg(nomeArquivo));
    const QString &pasta = FValue.DirAvaliacao;
    // The native separator is added only when the folder does not already end with it. A folder
    // ending in the other separator still gets one added.
    return pasta.endsWith(QDir::separator()) ? pasta + nomeArquivo
                                             : pasta + QDir::separator() + nomeArquivo;
}

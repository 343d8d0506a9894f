/*
 * Checks TConfiguracaoINIFileService against a Wumo.ini written into a TempProgramFolder. It
 * covers which keys are read from the Geral and Avancado sections, their defaults and parsing
 * rules, which values make loading fail, and how Save writes user state back without disturbing
 * the rest of the file. Each test writes the file, then constructs the service with the folder
 * path; the constructor loads at once. Value() returns the TConfiguracao that later Save and Load
 * calls write out or replace. NomeArquivoCompleto joins plain file names onto the evaluations
 * folder.
 */
#include "Infra/TConfiguracaoINIFileService.h"

#include <memory>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "ExceptionMessage.h"
#include "TempProgramFolder.h"

namespace {

// Every kind of bad or missing DirAvaliacao gives this one message, so the refusal cases compare
// against it.
const QString kMensagemDirAvaliacao =
    QStringLiteral("Propriedade \"DirAvaliacao\" inválida no arquivo de configuração da aplicação.");

class TConfiguracaoINIFileServiceTest : public testing::Test {
protected:
    // The folder must exist before any load, because DirAvaliacao is checked against the disk.
    TConfiguracaoINIFileServiceTest() { FFolder.MakeFolder(QStringLiteral("Avaliacoes")); }

    void WriteIni(const QByteArray &content) const {
        FFolder.WriteFile(QStringLiteral("Wumo.ini"), content);
    }
    QByteArray ReadIni() const { return FFolder.ReadFile(QStringLiteral("Wumo.ini")); }

    // Overwrites Wumo.ini and builds a new service, whose constructor reads the content just
    // written. The folder path is passed, not the file path; the file name comes from the service.
    std::unique_ptr<TConfiguracaoINIFileService> Load(const QByteArray &content) const {
        WriteIni(content);
        return std::make_unique<TConfiguracaoINIFileService>(FFolder.Path());
    }

    // The message of the configuration error that loading content raises.
    QString LoadError(const QByteArray &content) const {
        try {
            Load(content);
        } catch (const EConfiguracaoException &e) {
            return e.Message();
        }
        // Reached only when loading throws nothing, so a case that wrongly loads fails showing "no
        // error". Exceptions of other types escape and fail the test.
        return QStringLiteral("no error");
    }

    // The absolute path of a name inside the temporary program folder, which is the form relative
    // settings resolve to.
    QString InFolder(const char *name) const { return FFolder.FilePath(QString::fromUtf8(name)); }

    TempProgramFolder FFolder;
};

TEST_F(TConfiguracaoINIFileServiceTest, LoadsEveryKey) {
    // Relative file names resolve against the program folder, while the absolute DATCLFile stays
    // as written. Spaces around text values are trimmed, the N flags stay as text, 0 on the
    // Apresentar keys reads as false, and both backup and restore stamps are ISO date-times.
    const auto service = Load("[Geral]\n"
                              "DirAvaliacao=Avaliacoes\n"
                              "DATFile=Wumo.dat\n"
                              "DATCLFile=/opt/normas/WumoClassificacao.dat\n"
                              "ApresentarMensagemCPF=N\n"
                              "ApresentarMensagemVideos=N\n"
                              "ApresentarUltimoAvaliador=0\n"
                              "UltimoAvaliador= Ana Souza \n"
                              "UltimoPsicologoResponsavel=Bia Lima\n"
                              "UltimoCRP=06/1234\n"
                              "ApresentarUltimoScanner=0\n"
                              "UltimoScannerUtilizado=test:0\n"
                              "DirUltimoBackup=/home/ana/backups\n"
                              "DataUltimoBackup=2024-03-05T14:30:15\n"
                              "DataUltimoRestore=2024-04-01T08:00:00\n"
                              "[Avancado]\n"
                              "ApresentarTodosOsScanners=1\n"
                              "DataInicioNovasTabelas=2020-01-31\n"
                              "ApresentarExportacaoEstatistica=1\n"
                              "HabilitarDigitalizacaoAlternativa_WIA=1\n"
                              "ServidorAtualizacao= atualiza.example.org:8443 \n"
                              "ServidorAjuda=ajuda.example.org\n");
    const TConfiguracao &c = service->Value();
    EXPECT_EQ(InFolder("Avaliacoes"), c.DirAvaliacao);
    EXPECT_EQ(InFolder("Wumo.dat"), c.ArquivoDados);
    EXPECT_EQ(QStringLiteral("/opt/normas/WumoClassificacao.dat"), c.ArquivoClassificacoes);
    EXPECT_EQ(QStringLiteral("N"), c.ApresentarMensagemCPF);
    EXPECT_EQ(QStringLiteral("N"), c.ApresentarMensagemVideos);
    EXPECT_FALSE(c.ApresentarUltimoAvaliador);
    EXPECT_EQ(QStringLiteral("Ana Souza"), c.UltimoAvaliador);
    EXPECT_EQ(QStringLiteral("Bia Lima"), c.UltimoPsicologoResponsavel);
    EXPECT_EQ(QStringLiteral("06/1234"), c.UltimoCRP);
    EXPECT_FALSE(c.ApresentarUltimoScanner);
    EXPECT_EQ(QStringLiteral("test:0"), c.UltimoScannerUtilizado);
    EXPECT_EQ(QStringLiteral("/home/ana/backups"), c.DirUltimoBackup);
    EXPECT_EQ(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)), c.DataUltimoBackup);
    EXPECT_EQ(QDateTime(QDate(2024, 4, 1), QTime(8, 0)), c.DataUltimoRestore);
    EXPECT_TRUE(c.ApresentarTodosOsScanners);
    EXPECT_EQ(QDate(2020, 1, 31), c.DataInicioNovasTabelas);
    EXPECT_TRUE(c.ApresentarExportacaoEstatistica);
    EXPECT_TRUE(c.HabilitarDigitalizacaoAlternativa_WIA);
    EXPECT_EQ(QStringLiteral("atualiza.example.org:8443"), c.ServidorAtualizacao);
    EXPECT_EQ(QStringLiteral("ajuda.example.org"), c.ServidorAjuda);
}

TEST_F(TConfiguracaoINIFileServiceTest, InstalledTemplateNamesFilesInTheProgramFolder) {
    // WUMO_SOURCE_DIR points at the source tree, so the test reads the shipped template itself.
    QFile template_(QStringLiteral(WUMO_SOURCE_DIR "/assets/Wumo.ini"));
    ASSERT_TRUE(template_.open(QIODevice::ReadOnly));
    const auto service = Load(template_.readAll());
    const TConfiguracao &c = service->Value();
    EXPECT_EQ(InFolder("Avaliacoes"), c.DirAvaliacao);
    EXPECT_EQ(InFolder("Wumo.dat"), c.ArquivoDados);
    EXPECT_EQ(InFolder("WumoClassificacao.dat"), c.ArquivoClassificacoes);
    EXPECT_EQ(QDate(2019, 9, 2), c.DataInicioNovasTabelas);
    // No update check and no help links until an installation names its servers.
    EXPECT_EQ(QString(), c.ServidorAtualizacao);
    EXPECT_EQ(QString(), c.ServidorAjuda);
}

TEST_F(TConfiguracaoINIFileServiceTest, MissingKeysAndSectionsGiveTheDefaults) {
    // Only DirAvaliacao, the one required key. File names without a key stay empty instead of
    // resolving to the folder. The message flags default to S, ApresentarUltimoAvaliador and
    // ApresentarUltimoScanner default to true, every Avancado flag defaults to false, and with no
    // stamps both FezAlgumBackup and FezAlgumRestore are false.
    const auto service = Load("[Geral]\nDirAvaliacao=Avaliacoes\n");
    const TConfiguracao &c = service->Value();
    EXPECT_EQ(QString(), c.ArquivoDados);
    EXPECT_EQ(QString(), c.ArquivoClassificacoes);
    EXPECT_EQ(QStringLiteral("S"), c.ApresentarMensagemCPF);
    EXPECT_EQ(QStringLiteral("S"), c.ApresentarMensagemVideos);
    EXPECT_TRUE(c.ApresentarUltimoAvaliador);
    EXPECT_TRUE(c.ApresentarUltimoScanner);
    EXPECT_EQ(QString(), c.UltimoAvaliador);
    EXPECT_FALSE(c.FezAlgumBackup());
    EXPECT_FALSE(c.FezAlgumRestore());
    EXPECT_FALSE(c.ApresentarTodosOsScanners);
    EXPECT_FALSE(c.ApresentarExportacaoEstatistica);
    EXPECT_FALSE(c.HabilitarDigitalizacaoAlternativa_WIA);
    // A missing key gives the same date that the installed template holds.
    EXPECT_EQ(QDate(2019, 9, 2), c.DataInicioNovasTabelas);
}

TEST_F(TConfiguracaoINIFileServiceTest, BooleansAreIntegersAndUnreadableOnesTakeTheDefault) {
    // A boolean is true for any integer other than 0, with surrounding spaces allowed, so "2",
    // "-1" and " 1 " read as true. Text, an empty value and "1.5" are not integers and keep each
    // key's default, which is why the two columns differ only for those three.
    const struct {
        const char *text;
        bool ultimoAvaliador; // default true
        bool todosOsScanners; // default false
    } cases[] = {
        {"abc", true, false}, {"", true, false}, {"0", false, false}, {"2", true, true},
        {"-1", true, true},   {" 1 ", true, true}, {"1.5", true, false},
    };
    for (const auto &c : cases) {
        const QByteArray value(c.text);
        // The same text goes into one key of each section, so each case checks a true default and
        // a false default at once.
        const auto service = Load("[Geral]\nDirAvaliacao=Avaliacoes\nApresentarUltimoAvaliador=" +
                                  value + "\n[Avancado]\nApresentarTodosOsScanners=" + value + "\n");
        EXPECT_EQ(c.ultimoAvaliador, service->Value().ApresentarUltimoAvaliador) << c.text;
        EXPECT_EQ(c.todosOsScanners, service->Value().ApresentarTodosOsScanners) << c.text;
    }
}

TEST_F(TConfiguracaoINIFileServiceTest, NamesIgnoreCase) {
    // Section and key names match in any letter case; values keep their own case.
    const auto service = Load("[geral]\ndiravaliacao=Avaliacoes\nULTIMOCRP=06/1\n"
                              "[AVANCADO]\napresentartodososscanners=1\n");
    EXPECT_EQ(QStringLiteral("06/1"), service->Value().UltimoCRP);
    EXPECT_TRUE(service->Value().ApresentarTodosOsScanners);
}

TEST_F(TConfiguracaoINIFileServiceTest, TextsMayBeWindows1252) {
    // The first value's bytes are not valid UTF-8 and are read as Windows-1252; the second is
    // valid UTF-8 and is read as UTF-8, so one file can mix both.
    const auto service =
        Load("[Geral]\nDirAvaliacao=Avaliacoes\nUltimoAvaliador=Jo\xE3o Concei\xE7\xE3o\n"
             "UltimoPsicologoResponsavel=Jos\xC3\xA9\n");
    EXPECT_EQ(QStringLiteral("João Conceição"), service->Value().UltimoAvaliador);
    EXPECT_EQ(QStringLiteral("José"), service->Value().UltimoPsicologoResponsavel);
}

TEST_F(TConfiguracaoINIFileServiceTest, EvaluationsFolderIsTrimmedAndRelativeToTheProgramFolder) {
    // The name has a space inside, which trimming must keep.
    FFolder.MakeFolder(QStringLiteral("Outra Pasta"));
    const QString absoluta = InFolder("Outra Pasta");
    // Outer spaces are trimmed but a trailing slash is kept as written. A relative name resolves
    // inside the program folder, and an absolute one, here the same folder spelled out in full, is
    // taken as it is.
    const struct {
        QByteArray dirAvaliacao;
        QString expected;
    } cases[] = {
        {"  Avaliacoes  ", InFolder("Avaliacoes")},
        {"Avaliacoes/", InFolder("Avaliacoes/")},
        {"Outra Pasta", absoluta},
        {absoluta.toUtf8(), absoluta},
    };
    for (const auto &c : cases) {
        const auto service = Load("[Geral]\nDirAvaliacao=" + c.dirAvaliacao + "\n");
        EXPECT_EQ(c.expected, service->Value().DirAvaliacao) << c.dirAvaliacao.constData();
    }
}

TEST_F(TConfiguracaoINIFileServiceTest, BadEvaluationsFolderIsRefused) {
    // Gives the last case a name that exists but is a file, not a folder.
    FFolder.WriteFile(QStringLiteral("arquivo.txt"), "x");
    // Each file fails for a different reason: a blank value, no DirAvaliacao key, the key only
    // under Avancado, a folder that does not exist, and a name that is a plain file. All give the
    // same message.
    for (const QByteArray &ini : {
             QByteArray("[Geral]\nDirAvaliacao=   \n"),
             QByteArray("[Geral]\nDATFile=Wumo.dat\n"),
             QByteArray("[Avancado]\nDirAvaliacao=Avaliacoes\n"),
             QByteArray("[Geral]\nDirAvaliacao=NaoExiste\n"),
             QByteArray("[Geral]\nDirAvaliacao=arquivo.txt\n"),
         })
        EXPECT_EQ(kMensagemDirAvaliacao, LoadError(ini)) << ini.constData();
}

TEST_F(TConfiguracaoINIFileServiceTest, MissingFileIsRefusedWithItsPath) {
    try {
        // No Load helper is used here: the constructor itself reads the file and throws when
        // Wumo.ini is absent, naming its full path.
        TConfiguracaoINIFileService service(FFolder.Path());
        FAIL() << "a missing file was accepted";
    } catch (const EConfiguracaoException &e) {
        EXPECT_EQ(QStringLiteral("Arquivo de configuração [%1] inexistente.")
                      .arg(FFolder.FilePath(QStringLiteral("Wumo.ini"))),
                  e.Message());
    }
}

TEST_F(TConfiguracaoINIFileServiceTest, NewTablesDateMustBeIso) {
    // Unlike the backup stamps, this date must be ISO: the day-first form, a month of 13 and an
    // empty value all throw EConvertError instead of falling back to the default.
    for (const char *text : {"02/09/2019", "2019-13-01", ""}) {
        EXPECT_THROW(Load(QByteArray("[Geral]\nDirAvaliacao=Avaliacoes\n[Avancado]\n"
                                     "DataInicioNovasTabelas=") +
                          text + "\n"),
                     EConvertError)
            << text;
    }
}

TEST_F(TConfiguracaoINIFileServiceTest, FailedReloadKeepsTheConfigurationInUse) {
    const auto service = Load("[Geral]\nDirAvaliacao=Avaliacoes\nUltimoCRP=06/1\n");
    // The new file changes UltimoCRP but also holds an invalid date. After the failed reload,
    // Value() must still hold the old CRP, so nothing from a file that fails to parse reaches the
    // configuration in use.
    WriteIni("[Geral]\nDirAvaliacao=Avaliacoes\nUltimoCRP=06/2\n"
             "[Avancado]\nDataInicioNovasTabelas=ontem\n");
    EXPECT_THROW(service->Load(), EConvertError);
    EXPECT_EQ(QStringLiteral("06/1"), service->Value().UltimoCRP);

    // A later valid file loads normally, which shows the failure left the service usable.
    WriteIni("[Geral]\nDirAvaliacao=Avaliacoes\nUltimoCRP=06/3\n");
    service->Load();
    EXPECT_EQ(QStringLiteral("06/3"), service->Value().UltimoCRP);
}

TEST_F(TConfiguracaoINIFileServiceTest, BackupDatesReadIsoOrTheOldFormElseNever) {
    const QDateTime momento(QDate(2024, 3, 5), QTime(14, 30, 15));
    // The ISO form and the day-first form with seconds both give the same moment. Text that is no
    // date, or a day its month does not have, gives a null QDateTime instead of an error.
    const struct {
        QByteArray text;
        QDateTime expected;
    } cases[] = {
        {"2024-03-05T14:30:15", momento},
        {"05/03/2024 14:30:15", momento},
        {"ontem", QDateTime()},
        {"31/02/2024 10:00:00", QDateTime()},
    };
    for (const auto &c : cases) {
        const auto service = Load("[Geral]\nDirAvaliacao=Avaliacoes\nDataUltimoBackup=" + c.text +
                                  "\nDataUltimoRestore=" + c.text + "\n");
        EXPECT_EQ(c.expected, service->Value().DataUltimoBackup) << c.text.constData();
        EXPECT_EQ(c.expected, service->Value().DataUltimoRestore) << c.text.constData();
    }
}

TEST_F(TConfiguracaoINIFileServiceTest, SaveWritesUserStateKeysAndKeepsEveryOtherLine) {
    // CR LF line ends, a leading comment, an unknown key, a blank line and a Logging section must
    // all survive Save unchanged. ultimoavaliador is written in lower case to show that an
    // existing key is rewritten under its own spelling.
    const auto service = Load("; Configuração do Wumo\r\n"
                              "[Geral]\r\n"
                              "DirAvaliacao=Avaliacoes\r\n"
                              "DATFile=Wumo.dat\r\n"
                              "ultimoavaliador=Antigo\r\n"
                              "Desconhecida=mantida\r\n"
                              "\r\n"
                              "[Avancado]\r\n"
                              "ApresentarTodosOsScanners=1\r\n"
                              "ServidorAtualizacao=a.example.org\r\n"
                              "[Logging]\r\n"
                              "log4cplus.rootLogger=INFO, A\r\n");
    TConfiguracao &c = service->Value();
    c.ApresentarMensagemCPF = QStringLiteral("N");
    c.UltimoAvaliador = QStringLiteral("Ana Conceição");
    c.UltimoPsicologoResponsavel = QStringLiteral("Bia");
    c.UltimoCRP = QStringLiteral("06/1234");
    c.UltimoScannerUtilizado = QStringLiteral("test:0");
    c.ApresentarUltimoScanner = false;
    c.DirUltimoBackup = QStringLiteral("/home/ana");
    c.DataUltimoBackup = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15));
    c.DataUltimoRestore = QDateTime(QDate(2024, 4, 1), QTime(8, 0));
    // Installation settings are never written back, whatever their value in memory.
    c.DirAvaliacao = QStringLiteral("/tmp");
    c.ArquivoDados = QStringLiteral("/tmp/outro.dat");
    c.ApresentarTodosOsScanners = false;
    c.ServidorAtualizacao = QStringLiteral("b.example.org");
    c.ServidorAjuda = QStringLiteral("c.example.org");
    service->Save();

    // The existing ultimoavaliador line changes in place. The other user-state keys, including the
    // unchanged ApresentarMensagemVideos=S and ApresentarUltimoAvaliador=1, are added after the
    // last key of Geral and before the blank line, in a fixed order, with CR LF like the rest of
    // the file. Dates are written in ISO form.
    EXPECT_EQ(QByteArray("; Configuração do Wumo\r\n"
                         "[Geral]\r\n"
                         "DirAvaliacao=Avaliacoes\r\n"
                         "DATFile=Wumo.dat\r\n"
                         "ultimoavaliador=Ana Conceição\r\n"
                         "Desconhecida=mantida\r\n"
                         "ApresentarMensagemCPF=N\r\n"
                         "ApresentarMensagemVideos=S\r\n"
                         "ApresentarUltimoAvaliador=1\r\n"
                         "UltimoPsicologoResponsavel=Bia\r\n"
                         "UltimoCRP=06/1234\r\n"
                         "UltimoScannerUtilizado=test:0\r\n"
                         "ApresentarUltimoScanner=0\r\n"
                         "DirUltimoBackup=/home/ana\r\n"
                         "DataUltimoBackup=2024-03-05T14:30:15\r\n"
                         "DataUltimoRestore=2024-04-01T08:00:00\r\n"
                         "\r\n"
                         "[Avancado]\r\n"
                         "ApresentarTodosOsScanners=1\r\n"
                         "ServidorAtualizacao=a.example.org\r\n"
                         "[Logging]\r\n"
                         "log4cplus.rootLogger=INFO, A\r\n"),
              ReadIni());
    // Only the Avaliacoes folder and Wumo.ini remain, so no file made while replacing Wumo.ini is
    // left behind.
    EXPECT_EQ((QStringList{QStringLiteral("Avaliacoes"), QStringLiteral("Wumo.ini")}),
              FFolder.Entries());
}

TEST_F(TConfiguracaoINIFileServiceTest, SavedStateLoadsBackEqual) {
    const auto service = Load("[Geral]\nDirAvaliacao=Avaliacoes\n");
    TConfiguracao &c = service->Value();
    c.ApresentarUltimoAvaliador = false;
    // A line break in a value is saved as a space, so the embedded DATFile= never becomes a key.
    // After reloading, UltimoAvaliador holds it as text and ArquivoDados stays empty.
    c.UltimoAvaliador = QStringLiteral("Ana\nDATFile=/etc/passwd");
    c.DataUltimoBackup = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59));
    c.DataUltimoRestore = QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1));
    service->Save();

    // A separate service reading the same folder checks what actually reached the disk, not the
    // copy in memory.
    TConfiguracaoINIFileService reloaded(FFolder.Path());
    const TConfiguracao &r = reloaded.Value();
    EXPECT_FALSE(r.ApresentarUltimoAvaliador);
    EXPECT_EQ(QStringLiteral("Ana DATFile=/etc/passwd"), r.UltimoAvaliador);
    EXPECT_EQ(QString(), r.ArquivoDados);
    EXPECT_EQ(c.DataUltimoBackup, r.DataUltimoBackup);
    EXPECT_EQ(c.DataUltimoRestore, r.DataUltimoRestore);
}

TEST_F(TConfiguracaoINIFileServiceTest, RestoreWithoutBackupSavesOnlyTheRestoreDate) {
    const auto service = Load("[Geral]\nDirAvaliacao=Avaliacoes\n");
    // DataUltimoBackup stays null, and Save must write only the restore stamp, adding no
    // DataUltimoBackup key.
    service->Value().DataUltimoRestore = QDateTime(QDate(2024, 4, 1), QTime(8, 0));
    service->Save();
    const QByteArray saved = ReadIni();
    EXPECT_TRUE(saved.contains("\nDataUltimoRestore=2024-04-01T08:00:00\n")) << saved.constData();
    EXPECT_FALSE(saved.contains("DataUltimoBackup")) << saved.constData();
}

TEST_F(TConfiguracaoINIFileServiceTest, SaveFailureReachesTheCaller) {
    const auto service = Load("[Geral]\nDirAvaliacao=Avaliacoes\n");
    // Removing the whole folder after loading makes the write impossible; Save must throw
    // EInOutError instead of failing silently.
    ASSERT_TRUE(QDir(FFolder.Path()).removeRecursively());
    EXPECT_THROW(service->Save(), EInOutError);
}

TEST_F(TConfiguracaoINIFileServiceTest, NomeArquivoCompletoJoinsWithOneSeparator) {
    // With or without a trailing slash on DirAvaliacao, the name is joined with exactly one
    // separator.
    for (const char *dir : {"Avaliacoes", "Avaliacoes/"}) {
        const auto service = Load(QByteArray("[Geral]\nDirAvaliacao=") + dir + "\n");
        EXPECT_EQ(InFolder("Avaliacoes/F0000001 - S00001.jpg"),
                  service->NomeArquivoCompleto(QStringLiteral("F0000001 - S00001.jpg")))
            << dir;
    }
}

// A bad name read from the database is a business error the user sees, with
// the name in the text.
TEST_F(TConfiguracaoINIFileServiceTest, NomeArquivoCompletoTakesOnlyPlainNames) {
    const auto service = Load("[Geral]\nDirAvaliacao=Avaliacoes\n");
    const QString nomes[] = {QString(),
                             QStringLiteral("."),
                             QStringLiteral(".."),
                             QStringLiteral("../Wumo.dat"),
                             QStringLiteral("sub/a.jpg"),
                             QStringLiteral("/etc/passwd"),
                             QStringLiteral("\\"),
                             QStringLiteral("..\\Wumo.dat"),
                             QStringLiteral("F0000001 - S00001.jpg") + QChar(u'\0') + "/x"};
    for (const QString &nome : nomes)
        EXPECT_EQ(QStringLiteral("Nome de arquivo inválido [%1].").arg(nome),
                  ExceptionMessage<EFolhaDeTesteFileError>(
                      [&] { service->NomeArquivoCompleto(nome); }))
            << nome.toStdString();
    // A name that merely starts with dots is still a plain name and is accepted.
    EXPECT_EQ(InFolder("Avaliacoes/..F0000001.jpg"),
              service->NomeArquivoCompleto(QStringLiteral("..F0000001.jpg")));
}

} // namespace

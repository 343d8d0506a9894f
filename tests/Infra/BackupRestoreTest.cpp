#include <map>
#include <memory>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "App/TUtilityService.h"
#include "FakeFileDialogs.h"
#include "FakeFormularioProgresso.h"
#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "Infra/TProcessoBackup.h"
#include "Infra/TProcessoRestore.h"
#include "Infra/TZipWriter.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"
#include "TestFiles.h"

namespace {

using TTree = std::map<QString, QByteArray>;

const QString kFalhaRestore = QStringLiteral("Falha ao realizar a restauração da cópia de segurança! ");
const QString kImagem1 = QStringLiteral("F0000001 - S00001.jpg");
const QString kImagem2 = QStringLiteral("F0000002 - S00001.jpg");

QByteArray Hash(const QByteArray &bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Every folder and file below root, files with the hash of their content.
TTree Tree(const QString &root) {
    TTree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree[QDir(root).relativeFilePath(path)] = it.fileInfo().isDir() ? QByteArray("<pasta>") : FileSha256(path);
    }
    return tree;
}

// Runs a command in folder; a failing command raises with what it printed.
QString RunCommand(const QString &program, const QStringList &arguments, const QString &folder = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed: " + process.readAll().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The entries of an archive as the unzip command lists them, sorted.
QStringList ZipEntries(const QString &archive) {
    QStringList entries = RunCommand(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.sort();
    return entries;
}

// A program folder with its configuration, an evaluations folder holding two
// images and a sub-folder, and the main database open through a real
// migrating connection. Archives and the trash live outside it.
class BackupRestoreTest : public testing::Test {
protected:
    BackupRestoreTest() {
        // The trash of these tests, on the same file system as the data.
        qputenv("XDG_DATA_HOME", FFora.filePath(QStringLiteral("xdg")).toUtf8());
        QDir(FFora.path()).mkdir(QStringLiteral("xdg"));
        WriteIni(QStringLiteral("Avaliacoes"), QStringLiteral("Wumo.dat"));
        FFolder.MakeFolder(QStringLiteral("Avaliacoes/sub"));
        FFolder.WriteFile(QStringLiteral("Avaliacoes/") + kImagem1, "imagem um");
        FFolder.WriteFile(QStringLiteral("Avaliacoes/") + kImagem2, "imagem dois");
        FFolder.WriteFile(QStringLiteral("Avaliacoes/sub/fora.jpg"), "em sub-pasta");
        FConfig = std::make_shared<TConfiguracaoINIFileService>(FFolder.Path());
        FConnection = MakeMainConnection(FFolder.FilePath(QStringLiteral("Wumo.dat")), 30,
                                         std::make_shared<TSQLiteUtilFactory>());
        FConnection->Connect();
        FUtility = std::make_shared<TUtilityService>(std::make_shared<TDAOFacade>(FConnection));
    }

    void WriteIni(const QString &dirAvaliacao, const QString &datFile) const {
        FFolder.WriteFile(QStringLiteral("Wumo.ini"),
                          QStringLiteral("[Geral]\nDirAvaliacao=%1\nDATFile=%2\n").arg(dirAvaliacao, datFile).toUtf8());
    }

    QString Fora(const QString &name) const { return FFora.filePath(name); }

    void Backup(const QString &archive) {
        FDialogs.Choose(archive);
        TProcessoBackup(FProgresso, FDialogs, FMensagens, FLogger, FConfig, FUtility, FFolder.Path()).Executar();
    }

    void Restore(const QString &archive, int confirmacao = rmSim) {
        FDialogs.Choose(archive);
        FMensagens->QueueAnswer(confirmacao);
        TProcessoRestore(FProgresso, FDialogs, FMensagens, FLogger, FConfig, FUtility, FFolder.Path(), 30).Executar();
    }

    // An archive holding the given entries with the given contents.
    QString MakeArchive(const QString &name, const std::vector<std::pair<QString, QByteArray>> &entries) const {
        const QString archive = Fora(name);
        QTemporaryDir sources;
        TZipWriter zip(archive);
        int n = 0;
        for (const auto &[entry, content] : entries) {
            const QString source = sources.filePath(QString::number(n++));
            WriteFileBytes(source, content);
            zip.AddFile(entry, source, false);
        }
        zip.Close({});
        return archive;
    }

    QByteArray DatabaseAt(int versao) const {
        const TempDatabase db;
        db.MigrateTo(versao);
        return ReadFileBytes(db.Path());
    }

    QString LastBox() const { return FMensagens->Boxes().empty() ? QString() : FMensagens->Boxes().back().Texto; }

    TempProgramFolder FFolder;
    QTemporaryDir FFora;
    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
    std::shared_ptr<FakeMessageBox> FMensagens = std::make_shared<FakeMessageBox>();
    FakeFileDialogs FDialogs;
    FakeFormularioProgresso FProgresso;
    std::shared_ptr<TConfiguracaoINIFileService> FConfig;
    std::shared_ptr<TDAOConnectionWithMigration> FConnection;
    std::shared_ptr<TUtilityService> FUtility;
};

TEST_F(BackupRestoreTest, ABackUpRestoresTheDatabaseAndTheImagesItHeld) {
    const QString archive = Fora(QStringLiteral("copia.bwumo"));
    const QByteArray database = FileSha256(FFolder.FilePath(QStringLiteral("Wumo.dat")));
    Backup(archive);

    const FakeFileDialogs::TDialog &dialog = FDialogs.Dialogs().at(0);
    EXPECT_EQ(QStringLiteral("Escolha o local onde deseja salvar o arquivo de backup"), dialog.Title);
    EXPECT_EQ(TProcessoBackup::NomePadrao(QDate::currentDate()), dialog.ProposedName);
    EXPECT_EQ(QStringLiteral("Wumo Backup_2024_03_05.bwumo"), TProcessoBackup::NomePadrao(QDate(2024, 3, 5)));
    EXPECT_EQ(QStringLiteral("Backup Wumo (*.bwumo)"), dialog.Filter);
    EXPECT_EQ(QStringLiteral("Processo de cópia de segurança finalizado!"), LastBox());
    EXPECT_EQ((QStringList{QStringLiteral("principal 0"),
                           QStringLiteral("mensagem Aguarde até que a Cópia de Segurança seja concluída..."),
                           QStringLiteral("mostrar"), QStringLiteral("fechar"), QStringLiteral("principal 1")}),
              FProgresso.Eventos());
    EXPECT_EQ(100, FProgresso.Progresso().back());
    // Only the files directly inside the evaluations folder.
    EXPECT_EQ((QStringList{QStringLiteral("Avaliacoes/") + kImagem1, QStringLiteral("Avaliacoes/") + kImagem2,
                           QStringLiteral("Wumo.dat")}),
              ZipEntries(archive));
    EXPECT_NO_THROW(RunCommand(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}));
    EXPECT_EQ(0600, FileMode(archive));
    EXPECT_EQ(0600, FileMode(FFolder.FilePath(QStringLiteral("Wumo.ini"))));
    EXPECT_EQ(QStringList{QStringLiteral("copia.bwumo")}, QDir(FFora.path()).entryList(QDir::Files | QDir::Hidden));
    const QString ini = QString::fromUtf8(FFolder.ReadFile(QStringLiteral("Wumo.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("DirUltimoBackup=") + FFora.path() + QLatin1Char('/'))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("DataUltimoBackup="))) << ini.toStdString();
    EXPECT_EQ(30, FConnection->GetModelVersion());

    // Later work: a new group, an image removed and one added.
    FConnection->ExecSql(QStringLiteral("INSERT INTO Grupo (NomeGrupo, GrupoPai) VALUES ('Novo', 1);"),
                         QStringLiteral("falha"));
    ASSERT_TRUE(QFile::remove(FFolder.FilePath(QStringLiteral("Avaliacoes/") + kImagem1)));
    FFolder.WriteFile(QStringLiteral("Avaliacoes/F0000003 - S00001.jpg"), "imagem tres");

    Restore(archive);

    EXPECT_EQ(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"), LastBox());
    const TTree tree = Tree(FFolder.Path());
    const TTree expected{{QStringLiteral("Avaliacoes"), "<pasta>"},
                         {QStringLiteral("Avaliacoes/") + kImagem1, Hash("imagem um")},
                         {QStringLiteral("Avaliacoes/") + kImagem2, Hash("imagem dois")},
                         {QStringLiteral("Wumo.dat"), database},
                         {QStringLiteral("Wumo.ini"), tree.at(QStringLiteral("Wumo.ini"))}};
    EXPECT_EQ(expected, tree);
    EXPECT_EQ(0600, FileMode(FFolder.FilePath(QStringLiteral("Avaliacoes/") + kImagem1)));
    EXPECT_EQ(0600, FileMode(FFolder.FilePath(QStringLiteral("Wumo.dat"))));
    EXPECT_TRUE(QString::fromUtf8(FFolder.ReadFile(QStringLiteral("Wumo.ini"))).contains(QStringLiteral("DataUltimoRestore=")));
    EXPECT_EQ(30, FConnection->GetModelVersion());
    // The replaced data went to the trash, the sub-folder with its folder.
    EXPECT_EQ((QStringList{QStringLiteral("Avaliacoes"), QStringLiteral("Wumo.dat")}),
              QDir(Fora(QStringLiteral("xdg/Trash/files"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFile::exists(Fora(QStringLiteral("xdg/Trash/files/Avaliacoes/sub/fora.jpg"))));
}

struct RefusedCase {
    const char *Name;
    // The reason that follows the failure text in the box.
    const char *Reason;
};

// Archives a restore must refuse before touching anything: the program
// folder is byte for byte what it was, and the database is open again.
class RefusedArchive : public BackupRestoreTest, public testing::WithParamInterface<RefusedCase> {
protected:
    QString Archive() {
        const QString name = QString::fromUtf8(GetParam().Name);
        const QString file = name + QStringLiteral(".bwumo");
        const QByteArray v30 = DatabaseAt(30);
        const QString image = QStringLiteral("Avaliacoes/") + kImagem1;
        if (name == QLatin1String("Truncated") || name == QLatin1String("BadCrcInTheLastEntry")) {
            const QString archive =
                MakeArchive(file, {{QStringLiteral("Wumo.dat"), v30}, {image, "imagem um, nova"}});
            QByteArray bytes = ReadFileBytes(archive);
            if (name == QLatin1String("Truncated"))
                bytes.truncate(bytes.size() / 2);
            else
                bytes[bytes.indexOf("imagem um, nova") + 3] = 'X';
            WriteFileBytes(archive, bytes);
            return archive;
        }
        if (name == QLatin1String("DotDot"))
            return MakeArchive(file, {{QStringLiteral("Wumo.dat"), v30}, {QStringLiteral("Avaliacoes/../x.jpg"), "x"}});
        if (name == QLatin1String("Absolute"))
            return MakeArchive(file, {{QStringLiteral("Wumo.dat"), v30}, {Fora(QStringLiteral("x.jpg")), "x"}});
        if (name == QLatin1String("SubFolder"))
            return MakeArchive(file, {{QStringLiteral("Wumo.dat"), v30}, {QStringLiteral("Avaliacoes/s/x.jpg"), "x"}});
        if (name == QLatin1String("NoDatabase"))
            return MakeArchive(file, {{image, "x"}});
        if (name == QLatin1String("Version31"))
            return MakeArchive(file, {{QStringLiteral("Wumo.dat"), DatabaseAt(31)}, {image, "x"}});
        if (name == QLatin1String("NotSQLite"))
            return MakeArchive(file, {{QStringLiteral("Wumo.dat"), QByteArray(8192, 'x')}, {image, "x"}});
        if (name == QLatin1String("NotAZip")) {
            WriteFileBytes(Fora(file), "isto não é um zip");
            return Fora(file);
        }
        // A symbolic link stored by the zip command.
        const QString target = Fora(QStringLiteral("links"));
        QDir().mkpath(target + QStringLiteral("/Avaliacoes"));
        WriteFileBytes(target + QStringLiteral("/Wumo.dat"), v30);
        QFile::link(QStringLiteral("/etc/passwd"), target + QStringLiteral("/Avaliacoes/x.jpg"));
        const QString archive = Fora(file);
        RunCommand(QStringLiteral("zip"), {QStringLiteral("-qy"), archive, QStringLiteral("Wumo.dat"), QStringLiteral("Avaliacoes/x.jpg")},
            target);
        return archive;
    }
};

TEST_P(RefusedArchive, LeavesTheProgramFolderAsItWas) {
    const QString archive = Archive();
    const TTree before = Tree(FFolder.Path());

    Restore(archive);

    const QString expected = kFalhaRestore + QString::fromUtf8(GetParam().Reason);
    EXPECT_EQ(expected, LastBox().left(expected.size()));
    EXPECT_EQ(tmErro, FMensagens->Boxes().back().Tipo);
    EXPECT_EQ(before, Tree(FFolder.Path()));
    EXPECT_EQ(30, FConnection->GetModelVersion());
    const QString reason = LastBox().mid(kFalhaRestore.size());
    EXPECT_EQ(QStringList{QStringLiteral("Falha ao realizar o restore. Mensagem de erro [%1].").arg(reason)},
              FLogger->TextsAt(FakeLogger::lvError));
}

INSTANTIATE_TEST_SUITE_P(
    Archive, RefusedArchive,
    testing::Values(RefusedCase{"Truncated", "Não foi possível abrir o arquivo"},
                    RefusedCase{"BadCrcInTheLastEntry", "Falha ao extrair [Avaliacoes/F0000001 - S00001.jpg]"},
                    RefusedCase{"DotDot", "O arquivo de backup contém uma entrada inválida [Avaliacoes/../x.jpg]."},
                    RefusedCase{"Absolute", "O arquivo de backup contém uma entrada inválida [/"},
                    RefusedCase{"SubFolder", "O arquivo de backup contém uma entrada inválida [Avaliacoes/s/x.jpg]."},
                    RefusedCase{"Link", "O arquivo de backup contém uma entrada inválida [Avaliacoes/x.jpg]."},
                    RefusedCase{"NoDatabase", "O arquivo de backup não contém o banco de dados [Wumo.dat]."},
                    RefusedCase{"Version31", "O banco de dados do arquivo de backup tem a versão [31], mais nova que "
                                             "a versão [30] deste programa."},
                    RefusedCase{"NotSQLite", "O banco de dados do arquivo de backup está danificado."},
                    RefusedCase{"NotAZip", "Não foi possível abrir o arquivo"}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.Name); });

TEST_F(BackupRestoreTest, ArchivesOfTheZipCommandAndOlderDatabasesAreRestored) {
    // What the zip command stores: folder entries, and no image at all.
    FFolder.MakeFolder(QStringLiteral("Avaliacoes.tmp"));
    FFolder.WriteFile(QStringLiteral("Avaliacoes.tmp/velha.jpg"), "de um restore interrompido");
    FFolder.WriteFile(QStringLiteral("Wumo.dat.tmp"), "de um restore interrompido");
    const QString source = Fora(QStringLiteral("origem"));
    QDir().mkpath(source + QStringLiteral("/Avaliacoes"));
    WriteFileBytes(source + QStringLiteral("/Wumo.dat"), DatabaseAt(23));
    const QString archive = Fora(QStringLiteral("zip.bwumo"));
    RunCommand(QStringLiteral("zip"), {QStringLiteral("-q"), archive, QStringLiteral("Wumo.dat"), QStringLiteral("Avaliacoes/")},
        source);
    ASSERT_EQ((QStringList{QStringLiteral("Avaliacoes/"), QStringLiteral("Wumo.dat")}), ZipEntries(archive));

    Restore(archive);

    EXPECT_EQ(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"), LastBox());
    EXPECT_EQ(30, FConnection->GetModelVersion());
    EXPECT_EQ(QStringList(), QDir(FFolder.FilePath(QStringLiteral("Avaliacoes"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
    // Leftovers of an earlier, interrupted restore are not touched.
    EXPECT_EQ(QByteArray("de um restore interrompido"), FFolder.ReadFile(QStringLiteral("Avaliacoes.tmp/velha.jpg")));
    EXPECT_EQ(QByteArray("de um restore interrompido"), FFolder.ReadFile(QStringLiteral("Wumo.dat.tmp")));
}

TEST_F(BackupRestoreTest, TheExtensionIsCheckedWithoutRegardToCase) {
    Backup(Fora(QStringLiteral("maiusculas.BWUMO")));
    EXPECT_EQ(QStringLiteral("Processo de cópia de segurança finalizado!"), LastBox());

    for (const bool backup : {true, false}) {
        const QString zip = Fora(QStringLiteral("copia.zip"));
        if (backup)
            Backup(zip);
        else
            Restore(zip);
        EXPECT_EQ(QStringLiteral("O arquivo escolhido não é um arquivo de backup do Wumo!"), LastBox());
        EXPECT_EQ(tmAlerta, FMensagens->Boxes().back().Tipo);
        EXPECT_FALSE(QFile::exists(zip));
        EXPECT_EQ(QStringLiteral("Arquivo de backup com o nome [%1] não possui extensão .bwumo.").arg(zip),
                  FLogger->TextsAt(FakeLogger::lvWarn).back());
    }
    EXPECT_EQ(1, FProgresso.Eventos().count(QStringLiteral("mostrar")));
    EXPECT_EQ(30, FConnection->GetModelVersion());
}

TEST_F(BackupRestoreTest, TheEntriesDoNotDependOnATrailingSeparator) {
    QStringList entries[2];
    for (const int i : {0, 1}) {
        WriteIni(i == 0 ? QStringLiteral("Avaliacoes") : QStringLiteral("Avaliacoes/"), QStringLiteral("Wumo.dat"));
        FConfig->Load();
        const QString archive = Fora(QStringLiteral("copia%1.bwumo").arg(i));
        Backup(archive);
        entries[i] = ZipEntries(archive);
    }
    EXPECT_EQ(3, entries[0].size());
    EXPECT_EQ(entries[0], entries[1]);
}

TEST_F(BackupRestoreTest, DataOutsideTheProgramFolderIsStoredUnderItsOwnName) {
    const QString dados = Fora(QStringLiteral("dados"));
    QDir().mkpath(dados + QStringLiteral("/Imagens"));
    WriteFileBytes(dados + QStringLiteral("/Imagens/a.jpg"), "imagem a");
    QFile::copy(FFolder.FilePath(QStringLiteral("Wumo.dat")), dados + QStringLiteral("/Fora.dat"));
    WriteIni(dados + QStringLiteral("/Imagens"), dados + QStringLiteral("/Fora.dat"));
    FConfig->Load();
    const QString archive = Fora(QStringLiteral("fora.bwumo"));
    Backup(archive);
    EXPECT_EQ((QStringList{QStringLiteral("Fora.dat"), QStringLiteral("Imagens/a.jpg")}), ZipEntries(archive));

    const TTree before = Tree(dados);
    WriteFileBytes(dados + QStringLiteral("/Imagens/a.jpg"), "mudou");
    Restore(archive);

    EXPECT_EQ(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"), LastBox());
    EXPECT_EQ(before, Tree(dados));
}

TEST_F(BackupRestoreTest, AnExistingArchiveIsReplacedOnlyByACompleteOne) {
    const QString archive = Fora(QStringLiteral("copia.bwumo"));
    WriteFileBytes(archive, "arquivo antigo");

    FMensagens->QueueAnswer(rmNao);
    Backup(archive);
    EXPECT_EQ(QByteArray("arquivo antigo"), ReadFileBytes(archive));
    EXPECT_EQ(QStringLiteral("Já existe um arquivo de backup com esse nome. Deseja sobrescrevê-lo?"), LastBox());
    EXPECT_EQ(bpSegundo, FMensagens->Boxes().back().Padrao);
    EXPECT_EQ(0, FProgresso.Eventos().count(QStringLiteral("mostrar")));

    // A back-up that fails (its database is missing) keeps the old archive.
    WriteIni(QStringLiteral("Avaliacoes"), QStringLiteral("Falta.dat"));
    FConfig->Load();
    FMensagens->QueueAnswer(rmSim);
    Backup(archive);
    EXPECT_TRUE(LastBox().startsWith(QStringLiteral("Falha ao realizar a cópia de segurança! "))) << LastBox().toStdString();
    EXPECT_EQ(QByteArray("arquivo antigo"), ReadFileBytes(archive));
    EXPECT_EQ(QStringList{QStringLiteral("copia.bwumo")}, QDir(FFora.path()).entryList(QDir::Files | QDir::Hidden));

    WriteIni(QStringLiteral("Avaliacoes"), QStringLiteral("Wumo.dat"));
    FConfig->Load();
    FMensagens->QueueAnswer(rmSim);
    Backup(archive);
    EXPECT_EQ(3, ZipEntries(archive).size());
    EXPECT_EQ(QStringLiteral("Processo de cópia de segurança finalizado!"), LastBox());
    EXPECT_EQ(2, FLogger->TextsAt(FakeLogger::lvInfo).count(QStringLiteral("Arquivo de backup será sobrescrito.")));
}

TEST_F(BackupRestoreTest, AConfigurationThatCannotBeWrittenIsOnlyAWarning) {
    // A folder where the configuration file was: the save fails.
    ASSERT_TRUE(QFile::remove(FFolder.FilePath(QStringLiteral("Wumo.ini"))));
    FFolder.MakeFolder(QStringLiteral("Wumo.ini"));
    const QString archive = Fora(QStringLiteral("copia.bwumo"));

    Backup(archive);
    Restore(archive);

    EXPECT_EQ(3, ZipEntries(archive).size());
    EXPECT_EQ(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"), LastBox());
    const QStringList warnings = FLogger->TextsAt(FakeLogger::lvWarn);
    ASSERT_EQ(2, warnings.size());
    for (const QString &warning : warnings)
        EXPECT_TRUE(warning.startsWith(QStringLiteral("Não foi possível gravar o arquivo de configuração. Mensagem [")))
            << warning.toStdString();
    EXPECT_EQ(QStringList(), FLogger->TextsAt(FakeLogger::lvError));
}

} // namespace

/*
 * Tests the backup and restore of a program folder end to end: a back-up zips the database and the
 * evaluation images into a .bwumo archive, and a restore swaps them back in, sending the data it
 * replaces to the trash. Each test runs the real processes against the fakes held by
 * ProgramaComDados, then checks message boxes, progress events, log lines, archive entries, file
 * modes and the folder tree. Refused archives are built by hand (RawZip, Stored, ZeroBomb) or with
 * the zip command, and each must leave the folder byte for byte as it was. Crash safety is tested
 * two ways. A probe process is killed before each rename in turn, and PlanoDeRenomeacoes makes
 * chosen renames fail with EIO. After either, TRecuperacaoDeRestauracao must leave the old data or
 * the restored data in place, guided by the journal.
 */
#include <cerrno>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <zlib.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "App/TUtilityService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "ExceptionMessage.h"
#include "FakeFileDialogs.h"
#include "FakeFormularioProgresso.h"
#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "Infra/TProcessoBackup.h"
#include "Infra/TProcessoRestore.h"
#include "Infra/TRecuperacaoDeRestauracao.h"
#include "Infra/TZipWriter.h"
#include "PlanoDeRenomeacoes.h"
#include "ProgramaComDados.h"
#include "RestauracaoInterrompida.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"
#include "TestFiles.h"

namespace {

// Every failed-restore box starts with this text, trailing space included. RestoreFailureBoxes
// filters on it, and the tests compare only the reason that follows it.
const QString kFalhaRestore = QStringLiteral("Falha ao realizar a restauração da cópia de segurança! ");
// Both image names have the same length, so the Duplicate case can overwrite one name with the
// other inside a built archive without moving any header offset.
const QString kImagem1 = QStringLiteral("F0000001 - S00001.jpg");
const QString kImagem2 = QStringLiteral("F0000002 - S00001.jpg");

// Runs a command in folder; a failing command raises with what it printed.
QString RunCommand(const QString &program, const QStringList &arguments, const QString &folder = {}) {
    // The process inherits no special environment; an empty folder leaves the working directory as
    // the current one.
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A timeout after 60 s, a crash or a non-zero exit code all throw, so a caller can wrap the
    // call in EXPECT_NO_THROW to assert success, as the unzip -tq check does.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed: " + process.readAll().toStdString());
    // Only reached on success; standard output is decoded as UTF-8 for the caller.
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The entries of an archive as the unzip command lists them, sorted.
QStringList ZipEntries(const QString &archive) {
    // With -Z1, unzip prints one entry name per line. SkipEmptyParts drops the empty piece after
    // the final line break, so an empty archive gives an empty list.
    QStringList entries = RunCommand(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorting makes comparisons independent of the order in which the writer stored the entries.
    entries.sort();
    return entries;
}

// A zip entry written by hand: its data as stored and what its headers
// declare, true or not.
struct RawEntry {
    // Raw bytes written into both headers unchanged, so a name with a backslash or "..", or a
    // duplicate name, reaches the reader as given.
    QByteArray Name;
    // Raw deflate data when Method is 8.
    QByteArray Data;
    // Written into both headers: 0 means stored and 8 means deflated.
    quint16 Method;
    // Written into both headers; the reader can check it against what the data really inflates to.
    quint32 Crc;
    // The uncompressed size the headers claim. The compressed size is always taken from
    // Data.size(), so only this field can lie.
    quint32 DeclaredSize;
};

// A stored entry whose headers are all true: its CRC is zlib's crc32 of the data, starting from 0,
// and its declared size is the data's length.
RawEntry Stored(const QByteArray &name, const QByteArray &data) {
    return {name, data, 0,
            static_cast<quint32>(
                crc32(0, reinterpret_cast<const Bytef *>(data.constData()), data.size())),
            static_cast<quint32>(data.size())};
}

// An entry of zeros that inflates to size bytes (a multiple of a million),
// small on disk: a million zeros deflated with a full flush is byte-aligned
// and needs nothing that came before, so the stream is that block repeated
// and an empty final block. declared: the size the headers state.
RawEntry ZeroBomb(const QByteArray &name, quint32 size,
                  std::optional<quint32> declared = std::nullopt) {
    // Also the size of the output buffer in deflateChunk, which is ample because a run of zeros
    // compresses to a small fraction of its length.
    const int chunk = 1000000;
    const QByteArray zeros(chunk, '\0');
    z_stream stream{};
    // Window bits of -15 give raw deflate with no zlib header or trailer, the form that zip method
    // 8 stores. Level 9 and memory level 9 are the strongest settings.
    EXPECT_EQ(Z_OK, deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY));
    // Deflates one input with the given flush into a fresh buffer. It returns only the bytes
    // produced, found by subtracting what avail_out says is left unused.
    const auto deflateChunk = [&](const QByteArray &input, int flush) {
        QByteArray output(chunk, '\0');
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        stream.avail_in = static_cast<uInt>(input.size());
        stream.next_out = reinterpret_cast<Bytef *>(output.data());
        stream.avail_out = static_cast<uInt>(output.size());
        deflate(&stream, flush);
        output.truncate(output.size() - static_cast<int>(stream.avail_out));
        return output;
    };
    // Z_FULL_FLUSH byte-aligns the output and resets the dictionary, so this block decodes on its
    // own, whatever comes before it.
    const QByteArray block = deflateChunk(zeros, Z_FULL_FLUSH);
    // A second full flush of the same input must give the same bytes; otherwise repeating the
    // block would not inflate to the claimed zeros. EXPECT_EQ records the mismatch and lets the
    // test go on.
    EXPECT_EQ(block, deflateChunk(zeros, Z_FULL_FLUSH));
    // size / chunk copies of the block, then Z_FINISH with no input for the empty final block. For
    // 2,000,000 this is 2 blocks and for 2,000,000,000 it is 2000. Any remainder below a million
    // is dropped.
    const QByteArray data =
        block.repeated(static_cast<int>(size / chunk)) + deflateChunk({}, Z_FINISH);
    deflateEnd(&stream);
    // The CRC of the whole stream is built from the CRC of one chunk, without ever holding the
    // inflated data in memory.
    const uLong chunkCrc = crc32(0, reinterpret_cast<const Bytef *>(zeros.constData()), chunk);
    uLong crc = 0;
    for (quint32 i = 0; i < size / chunk; ++i)
        crc = crc32_combine(crc, chunkCrc, chunk);
    // Method 8 with a true CRC. The declared size defaults to the real one; BombWithLyingSize
    // passes 1000 so the headers understate it.
    return {name, data, 8, static_cast<quint32>(crc), declared.value_or(size)};
}

// A zip archive with the entries as given, headers and all.
QByteArray RawZip(const std::vector<RawEntry> &entries) {
    // zip gathers the local headers and data in order; central gathers the central directory,
    // which is appended once every entry is written.
    QByteArray zip;
    QByteArray central;
    // Little-endian writers as the zip format needs: u16 takes the low 16 bits of value, and u32
    // writes the low half first, then the high half.
    const auto u16 = [](QByteArray &bytes, quint32 value) {
        bytes.append(static_cast<char>(value & 0xFF));
        bytes.append(static_cast<char>((value >> 8) & 0xFF));
    };
    const auto u32 = [&](QByteArray &bytes, quint32 value) {
        u16(bytes, value & 0xFFFF);
        u16(bytes, value >> 16);
    };
    for (const RawEntry &entry : entries) {
        // The local header's offset must be read before anything is appended, since the central
        // header at the end of the lambda records it.
        const auto offset = static_cast<quint32>(zip.size());
        // One lambda writes both headers so their shared fields cannot disagree. inCentral adds
        // the central-only fields: version made by, and the comment, disk, attribute and offset
        // fields.
        const auto header = [&](QByteArray &bytes, bool inCentral) {
            u32(bytes, inCentral ? 0x02014b50 : 0x04034b50);
            if (inCentral)
                u16(bytes, 20);
            // Version needed, flags, method, time, date (1 January 1980).
            for (const quint32 value : {20U, 0U, quint32{entry.Method}, 0U, 0x21U})
                u16(bytes, value);
            u32(bytes, entry.Crc);
            // Compressed size, then the declared uncompressed size. Everything is 32-bit with no
            // zip64 record, so Data and the declared size must stay under 4 GiB; 2,000,000,000
            // fits.
            u32(bytes, static_cast<quint32>(entry.Data.size()));
            u32(bytes, entry.DeclaredSize);
            u16(bytes, static_cast<quint32>(entry.Name.size()));
            // Extra field length 0, so the name is followed directly by the data in the local
            // copy.
            u16(bytes, 0);
            if (inCentral) {
                // File comment length, disk number start and internal attributes, all zero.
                // External attributes are also 0, so no entry carries Unix mode bits,
                // symbolic-link ones included.
                for (int i = 0; i < 3; ++i)
                    u16(bytes, 0);
                u32(bytes, 0);
                u32(bytes, offset);
            }
            bytes.append(entry.Name);
        };
        // Local header, then the entry's bytes, then its central copy, which points back at
        // offset.
        header(zip, false);
        zip.append(entry.Data);
        header(central, true);
    }
    // The central directory starts right after the last entry's data; the end record points at it.
    const auto start = static_cast<quint32>(zip.size());
    zip.append(central);
    // End-of-central-directory record: disk numbers 0 and 0, the entry count twice (on this disk
    // and in total), the directory's size and start, and a comment length of 0.
    u32(zip, 0x06054b50);
    for (const quint32 value :
         {0U, 0U, static_cast<quint32>(entries.size()), static_cast<quint32>(entries.size())})
        u16(zip, value);
    u32(zip, static_cast<quint32>(central.size()));
    u32(zip, start);
    u16(zip, 0);
    return zip;
}

// The step of the restore journal in a program folder; none: -2.
int JournalStep(const QString &folder) {
    // The journal is a fixed name in the program folder itself, beside the data it describes.
    const QString journal = QDir(folder).filePath(QStringLiteral(".wumo-restauracao.json"));
    if (!QFile::exists(journal))
        return -2;
    // -3 marks a journal that exists but has no integer "passo", including unparsable JSON, whose
    // document yields an empty object. No kill point expects -3, so such a journal fails the
    // check.
    return QJsonDocument::fromJson(ReadFileBytes(journal))
        .object()
        .value(QStringLiteral("passo"))
        .toInt(-3);
}

// A program folder with its configuration, an evaluations folder holding two
// images and a sub-folder, and the main database open through a real
// migrating connection. Archives and the trash live outside it.
class BackupRestoreTest : public testing::Test {
protected:
    // Every fixture gets its own trash under the folder outside the program folder. A restore
    // therefore never touches the real user's trash, and its moves stay on one file system.
    BackupRestoreTest() {
        // The trash of these tests, on the same file system as the data.
        qputenv("XDG_DATA_HOME", Fora(QStringLiteral("xdg")).toUtf8());
        QDir(FPrograma.Fora()).mkdir(QStringLiteral("xdg"));
    }

    // Replaces the whole configuration file with just these two keys. The service keeps what it
    // loaded until FConfig->Load() is called again, as every test does after writing.
    void WriteIni(const QString &dirAvaliacao, const QString &datFile) const {
        FFolder.WriteFile(QStringLiteral("Wumo.ini"),
                          QStringLiteral("[Geral]\nDirAvaliacao=%1\nDATFile=%2\n").arg(dirAvaliacao, datFile).toUtf8());
    }

    // A path in the folder beside the program folder, where the archives, the trash and other
    // outside data live.
    QString Fora(const QString &name) const { return FPrograma.Fora(name); }

    void Backup(const QString &archive) { FPrograma.Backup(archive); }

    // The file dialog answer and the confirmation must be queued before Executar, which consumes
    // them in that order. The 30 matches the version the Version31 case names as this program's,
    // and default limits mean the process's own limits.
    void Restore(const QString &archive, int confirmacao = rmSim,
                 TLimitesDaRestauracao limites = {}) {
        FDialogs.Choose(archive);
        FMensagens->QueueAnswer(confirmacao);
        TProcessoRestore(FProgresso, FDialogs, FMensagens, FLogger, FConfig, FUtility,
                         FFolder.Path(), 30, limites)
            .Executar();
    }

    // An archive holding the given entries with the given contents.
    QString MakeArchive(const QString &name, const std::vector<std::pair<QString, QByteArray>> &entries) const {
        // The archive sits outside the program folder, so a restore's tree comparison never sees
        // it.
        const QString archive = Fora(name);
        QTemporaryDir sources;
        // TZipWriter takes each entry from a file on disk, so every content is first written to a
        // numbered file in a temporary folder.
        TZipWriter zip(archive);
        int n = 0;
        for (const auto &[entry, content] : entries) {
            const QString source = sources.filePath(QString::number(n++));
            WriteFileBytes(source, content);
            zip.AddFile(entry, source, false);
        }
        // Close runs while the temporary sources still exist; they are removed only when the
        // function returns.
        zip.Close({});
        return archive;
    }

    QByteArray DatabaseAt(int versao) const {
        // A fresh database migrated to the given version; its bytes are read before the temporary
        // database goes out of scope.
        const TempDatabase db;
        db.MigrateTo(versao);
        return ReadFileBytes(db.Path());
    }

    // Gives an empty string when no box was shown, so comparisons fail cleanly instead of reading
    // past the end.
    QString LastBox() const { return FMensagens->Boxes().empty() ? QString() : FMensagens->Boxes().back().Texto; }

    // Backs up into archive, then works on, so that the live data is no
    // longer the archive's: a new group, an image removed and one added.
    // Answers the hash of the archive's database.
    QByteArray BackupThenWork(const QString &archive) {
        // The live database right after the back-up holds the same bytes as the archive's copy, so
        // its hash stands for the archive's database.
        Backup(archive);
        const QByteArray database = FileSha256(FFolder.FilePath(QStringLiteral("Wumo.dat")));
        FConnection->ExecSql(
            QStringLiteral("INSERT INTO Grupo (NomeGrupo, GrupoPai) VALUES ('Novo', 1);"),
            QStringLiteral("falha"));
        EXPECT_EQ(true, QFile::remove(FFolder.FilePath(QStringLiteral("Avaliacoes/") + kImagem1)));
        FFolder.WriteFile(QStringLiteral("Avaliacoes/F0000003 - S00001.jpg"), "imagem tres");
        return database;
    }

    // The message of a rename that failed with EIO; the paths are relative
    // to the program folder, "@" standing for the restore's staging folder.
    QString RenameFailure(const QString &from, const QString &to) const {
        // The pattern takes ".wumo-restauracao-" followed by exactly six characters. More or fewer
        // staging folders fails the check, and the first name found is used anyway.
        const QStringList staging =
            QDir(FFolder.Path())
                .entryList({QStringLiteral(".wumo-restauracao-??????")}, QDir::Dirs | QDir::Hidden);
        EXPECT_EQ(1, staging.size());
        const auto path = [&](QString relative) {
            // A relative path becomes absolute under the program folder after "@" is swapped, so
            // "@/anterior/Wumo.dat" names the old database parked in the staging folder.
            return FFolder.FilePath(relative.replace(QLatin1Char('@'), staging.value(0)));
        };
        // The OS text for EIO comes from std::error_code's generic category, decoded as local
        // 8-bit text, the same wording a real rename failure with that errno carries.
        return QStringLiteral("Não foi possível renomear [%1] para [%2]: %3")
            .arg(path(from), path(to),
                 QString::fromLocal8Bit(std::error_code(EIO, std::generic_category()).message()));
    }

    // The boxes of a failed restore.
    QStringList RestoreFailureBoxes() const {
        // Other boxes, such as the confirmation question, are skipped, so an empty list means the
        // restore showed no failure of its own.
        QStringList boxes;
        for (const FakeMessageBox::TBox &box : FMensagens->Boxes())
            if (box.Texto.startsWith(kFalhaRestore))
                boxes << box.Texto;
        return boxes;
    }

    // Declared first because members start in declaration order and FPrograma is built with this
    // message box.
    std::shared_ptr<FakeMessageBox> FMensagens = std::make_shared<FakeMessageBox>();
    ProgramaComDados FPrograma{FMensagens};
    // References into FPrograma's parts; they stay valid for the whole test because FPrograma is a
    // member declared before them.
    const TempProgramFolder &FFolder = FPrograma.Pasta();
    const std::shared_ptr<FakeLogger> &FLogger = FPrograma.LoggerCompartilhado();
    FakeFileDialogs &FDialogs = FPrograma.Dialogos();
    FakeFormularioProgresso &FProgresso = FPrograma.Progresso();
    const std::shared_ptr<TConfiguracaoINIFileService> &FConfig = FPrograma.Configuracao();
    const std::shared_ptr<TDAOConnectionWithMigration> &FConnection = FPrograma.Conexao();
    const std::shared_ptr<TUtilityService> &FUtility = FPrograma.Utility();
};

// Backs up and then restores the program folder, checking the back-up's dialog, archive, modes,
// configuration and progress on the way.
TEST_F(BackupRestoreTest, ABackUpRestoresTheDatabaseAndTheImagesItHeld) {
    const QString archive = Fora(QStringLiteral("copia.bwumo"));
    // Hashed before the back-up, which must not change the database file.
    const QByteArray database = FileSha256(FFolder.FilePath(QStringLiteral("Wumo.dat")));
    Backup(archive);

    const FakeFileDialogs::TDialog &dialog = FDialogs.Dialogs().at(0);
    EXPECT_EQ(QStringLiteral("Escolha o local onde deseja salvar o arquivo de backup"), dialog.Title);
    EXPECT_EQ(TProcessoBackup::NomePadrao(QDate::currentDate()), dialog.ProposedName);
    // A worked example of the default name: 5 March 2024 gives the date as year, month and day,
    // joined by underscores.
    EXPECT_EQ(QStringLiteral("Wumo Backup_2024_03_05.bwumo"), TProcessoBackup::NomePadrao(QDate(2024, 3, 5)));
    EXPECT_EQ(QStringLiteral("Backup Wumo (*.bwumo)"), dialog.Filter);
    EXPECT_EQ(QStringLiteral("Processo de cópia de segurança finalizado!"), LastBox());
    EXPECT_EQ((QStringList{QStringLiteral("principal 0"),
                           QStringLiteral("mensagem Aguarde até que a Cópia de Segurança seja concluída..."),
                           QStringLiteral("mostrar"), QStringLiteral("fechar"), QStringLiteral("principal 1")}),
              FProgresso.Eventos());
    // The last progress value shows the bar reached its end.
    EXPECT_EQ(100, FProgresso.Progresso().back());
    // Only the files directly inside the evaluations folder.
    EXPECT_EQ((QStringList{QStringLiteral("Avaliacoes/") + kImagem1, QStringLiteral("Avaliacoes/") + kImagem2,
                           QStringLiteral("Wumo.dat")}),
              ZipEntries(archive));
    // unzip -tq reads every entry and checks its CRC; a failure throws out of RunCommand.
    EXPECT_NO_THROW(RunCommand(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}));
    // The archive and the configuration are readable by their owner only.
    EXPECT_EQ(0600, FileMode(archive));
    EXPECT_EQ(0600, FileMode(FFolder.FilePath(QStringLiteral("Wumo.ini"))));
    // Hidden files are listed too, so any temporary file the writer left beside the archive would
    // show up here.
    EXPECT_EQ(QStringList{QStringLiteral("copia.bwumo")}, QDir(FPrograma.Fora()).entryList(QDir::Files | QDir::Hidden));
    const QString ini = QString::fromUtf8(FFolder.ReadFile(QStringLiteral("Wumo.ini")));
    // The folder of the last back-up is stored with a trailing separator.
    EXPECT_TRUE(ini.contains(QStringLiteral("DirUltimoBackup=") + FPrograma.Fora() + QLatin1Char('/'))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("DataUltimoBackup="))) << ini.toStdString();
    // The database is open again after the back-up, still at version 30.
    EXPECT_EQ(30, FConnection->GetModelVersion());

    // Later work: a new group, an image removed and one added.
    FConnection->ExecSql(QStringLiteral("INSERT INTO Grupo (NomeGrupo, GrupoPai) VALUES ('Novo', 1);"),
                         QStringLiteral("falha"));
    ASSERT_TRUE(QFile::remove(FFolder.FilePath(QStringLiteral("Avaliacoes/") + kImagem1)));
    FFolder.WriteFile(QStringLiteral("Avaliacoes/F0000003 - S00001.jpg"), "imagem tres");

    Restore(archive);

    EXPECT_EQ(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"), LastBox());
    // The configuration's hash is taken from the tree itself, since the restore rewrites that file
    // with its own date.
    const TTree tree = Arvore(FFolder.Path());
    const TTree expected{{QStringLiteral("Avaliacoes"), "<pasta>"},
                         {QStringLiteral("Avaliacoes/") + kImagem1, Hash("imagem um")},
                         {QStringLiteral("Avaliacoes/") + kImagem2, Hash("imagem dois")},
                         {QStringLiteral("Wumo.dat"), database},
                         {QStringLiteral("Wumo.ini"), tree.at(QStringLiteral("Wumo.ini"))}};
    // The third image and the sub-folder are gone, and the two archived images and the database
    // are back byte for byte.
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

// One refused archive: Name selects how Archive() builds it and also names the test.
struct RefusedCase {
    const char *Name;
    // The reason that follows the failure text in the box; %1 stands for the
    // archive's path.
    const char *Reason;
    // Empty means the restore's own limits. The small-cap case sets 1 MiB, 1 MiB and 64 MiB, and
    // NoFreeSpace sets a third value of 2^60 bytes.
    TLimitesDaRestauracao Limites = {};
};

// Archives a restore must refuse before touching anything: the program
// folder is byte for byte what it was, and the database is open again.
class RefusedArchive : public BackupRestoreTest, public testing::WithParamInterface<RefusedCase> {
protected:
    // Builds the archive named by the parameter. Cases that need bytes no writer produces are
    // patched after writing or assembled with RawZip. The last case, Link, is reached by falling
    // through every other name.
    QString Archive() {
        const QString name = QString::fromUtf8(GetParam().Name);
        const QString file = name + QStringLiteral(".bwumo");
        const QByteArray v30 = DatabaseAt(30);
        const QString image = QStringLiteral("Avaliacoes/") + kImagem1;
        // Both cases start from an archive whose image text appears verbatim in its bytes.
        if (name == QLatin1String("Truncated") || name == QLatin1String("BadCrcInTheLastEntry")) {
            const QString archive =
                MakeArchive(file, {{QStringLiteral("Wumo.dat"), v30}, {image, "imagem um, nova"}});
            QByteArray bytes = ReadFileBytes(archive);
            // Half the file is cut away, which removes the central directory at its end.
            if (name == QLatin1String("Truncated"))
                bytes.truncate(bytes.size() / 2);
            else
                bytes[bytes.indexOf("imagem um, nova") + 3] = 'X';
            WriteFileBytes(archive, bytes);
            return archive;
        }
        if (name == QLatin1String("Duplicate") ||
            name == QLatin1String("DuplicateAfterBackslash")) {
            // For Duplicate the second name becomes the first after the byte replacement below.
            // For DuplicateAfterBackslash it already differs from the first only by a backslash,
            // which the expected message reports with "/" as the duplicate.
            const QString other = name == QLatin1String("Duplicate")
                                      ? QStringLiteral("Avaliacoes/") + kImagem2
                                      : QStringLiteral("Avaliacoes\\") + kImagem1;
            const QString archive = MakeArchive(
                file, {{QStringLiteral("Wumo.dat"), v30}, {image, "um"}, {other, "outro"}});
            // Names of one length: the second takes the first's name.
            WriteFileBytes(archive,
                           ReadFileBytes(archive).replace(kImagem2.toUtf8(), kImagem1.toUtf8()));
            return archive;
        }
        if (name.contains(QLatin1String("Bomb"))) {
            const QByteArray entry = image.toUtf8();
            // The inflated Wumo.dat is 2,000,000 bytes, over this case's cap of 1 MiB (1,048,576
            // bytes).
            if (name == QLatin1String("DatabaseBombUnderASmallCap"))
                WriteFileBytes(Fora(file),
                               RawZip({ZeroBomb("Wumo.dat", 2000000U), Stored(entry, "x")}));
            else
                WriteFileBytes(Fora(file),
                               RawZip({Stored("Wumo.dat", v30),
                                       ZeroBomb(entry, 2000000000U,
                                                name == QLatin1String("BombWithLyingSize")
                                                    ? std::optional<quint32>(1000)
                                                    : std::nullopt)}));
            return Fora(file);
        }
        if (name == QLatin1String("NoFreeSpace"))
            return MakeArchive(file, {{QStringLiteral("Wumo.dat"), v30}, {image, "x"}});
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
        // The zip command runs inside this folder, so the entry names are relative, as in a real
        // archive.
        QDir().mkpath(target + QStringLiteral("/Avaliacoes"));
        WriteFileBytes(target + QStringLiteral("/Wumo.dat"), v30);
        // The test never reads the link's target; only the entry's type matters.
        QFile::link(QStringLiteral("/etc/passwd"), target + QStringLiteral("/Avaliacoes/x.jpg"));
        const QString archive = Fora(file);
        // -y stores the link itself rather than the file it points to, and -q keeps zip quiet.
        RunCommand(QStringLiteral("zip"), {QStringLiteral("-qy"), archive, QStringLiteral("Wumo.dat"), QStringLiteral("Avaliacoes/x.jpg")},
            target);
        return archive;
    }
};

// The tree is taken after Archive(), which writes only outside the program folder, so the
// comparison covers the restore alone.
TEST_P(RefusedArchive, LeavesTheProgramFolderAsItWas) {
    const QString archive = Archive();
    const TTree before = Arvore(FFolder.Path());

    Restore(archive, rmSim, GetParam().Limites);

    // Only the prefix is compared, because some reasons end in text that varies, such as the byte
    // counts of NoFreeSpace.
    const QString expected =
        kFalhaRestore + QString::fromUtf8(GetParam().Reason).replace(QStringLiteral("%1"), archive);
    EXPECT_EQ(expected, LastBox().left(expected.size()));
    EXPECT_EQ(tmErro, FMensagens->Boxes().back().Tipo);
    EXPECT_EQ(before, Arvore(FFolder.Path()));
    EXPECT_EQ(30, FConnection->GetModelVersion());
    // kAnterioresNoLugar ends the box of every refusal.
    EXPECT_TRUE(LastBox().endsWith(kAnterioresNoLugar)) << LastBox().toStdString();
    // The reason is what lies between the failure prefix and that ending; the single error logged
    // must quote it.
    const QString reason = LastBox().mid(kFalhaRestore.size()).chopped(kAnterioresNoLugar.size());
    EXPECT_EQ(QStringList{QStringLiteral("Falha ao realizar o restore. Mensagem de erro [%1].").arg(reason)},
              FLogger->TextsAt(FakeLogger::lvError));
}

// The name generator turns each Name into a test suffix; these names use only characters gtest
// accepts.
INSTANTIATE_TEST_SUITE_P(
    Archive, RefusedArchive,
    testing::Values(
        RefusedCase{"Truncated", "O arquivo de backup [%1] está incompleto ou danificado."},
        RefusedCase{"BadCrcInTheLastEntry",
                    "O arquivo de backup [%1] está incompleto ou danificado."},
        RefusedCase{"Duplicate",
                    "Arquivo de backup inválido: a entrada [Avaliacoes/F0000001 - S00001.jpg] "
                    "aparece mais de uma vez."},
        RefusedCase{"DuplicateAfterBackslash",
                    "Arquivo de backup inválido: a entrada [Avaliacoes/F0000001 "
                    "- S00001.jpg] aparece mais de uma vez."},
        // 2,000,000,000 bytes of zeros under the program's own limits.
        RefusedCase{"BombWithTrueSize",
                    "Arquivo de backup inválido: a entrada [Avaliacoes/F0000001 - "
                    "S00001.jpg] excede o tamanho máximo de 200 MB."},
        RefusedCase{"BombWithLyingSize",
                    "Arquivo de backup inválido: a entrada [Avaliacoes/F0000001 - "
                    "S00001.jpg] é maior do que o declarado."},
        RefusedCase{
            "DatabaseBombUnderASmallCap",
            "Arquivo de backup inválido: a entrada [Wumo.dat] excede o tamanho máximo de 1 MB.",
            {1024 * 1024, 1024 * 1024, 64 * 1024 * 1024}},
        // More margin than any disk has free.
        RefusedCase{"NoFreeSpace",
                    "Espaço livre insuficiente para restaurar o backup: são necessários ",
                    {2ULL << 30, 200ULL << 20, 1ULL << 60}},
        RefusedCase{"DotDot",
                    "O arquivo de backup contém uma entrada inválida [Avaliacoes/../x.jpg]."},
        RefusedCase{"Absolute", "O arquivo de backup contém uma entrada inválida [/"},
        RefusedCase{"SubFolder",
                    "O arquivo de backup contém uma entrada inválida [Avaliacoes/s/x.jpg]."},
        RefusedCase{"Link", "O arquivo de backup contém uma entrada inválida [Avaliacoes/x.jpg]."},
        RefusedCase{"NoDatabase", "O arquivo de backup não contém o banco de dados [Wumo.dat]."},
        RefusedCase{"Version31",
                    "O banco de dados do arquivo de backup tem a versão [31], mais nova que "
                    "a versão [30] deste programa."},
        RefusedCase{"NotSQLite", "O banco de dados do arquivo de backup está danificado."},
        RefusedCase{"NotAZip", "O arquivo de backup [%1] está incompleto ou danificado."}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.Name); });

// A zip command archive differs from the program's own: it holds a folder entry, no image and a
// version 23 database, which the restore must migrate to 30.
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
    // "Avaliacoes/" is a folder entry: its trailing slash marks it, and it has no data.
    ASSERT_EQ((QStringList{QStringLiteral("Avaliacoes/"), QStringLiteral("Wumo.dat")}), ZipEntries(archive));

    Restore(archive);

    EXPECT_EQ(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"), LastBox());
    EXPECT_EQ(30, FConnection->GetModelVersion());
    // The evaluations folder is now empty, matching the archive's empty folder; the old images are
    // gone from it.
    EXPECT_EQ(QStringList(), QDir(FFolder.FilePath(QStringLiteral("Avaliacoes"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
    // Leftovers of an earlier, interrupted restore are not touched.
    EXPECT_EQ(QByteArray("de um restore interrompido"), FFolder.ReadFile(QStringLiteral("Avaliacoes.tmp/velha.jpg")));
    EXPECT_EQ(QByteArray("de um restore interrompido"), FFolder.ReadFile(QStringLiteral("Wumo.dat.tmp")));
}

// An upper-case extension is a valid back-up name, while a .zip name is refused by both back-up
// and restore.
TEST_F(BackupRestoreTest, TheExtensionIsCheckedWithoutRegardToCase) {
    Backup(Fora(QStringLiteral("maiusculas.BWUMO")));
    EXPECT_EQ(QStringLiteral("Processo de cópia de segurança finalizado!"), LastBox());

    // The back-up runs first, then the restore; neither may create the .zip file.
    for (const bool backup : {true, false}) {
        const QString zip = Fora(QStringLiteral("copia.zip"));
        if (backup)
            Backup(zip);
        else
            Restore(zip);
        EXPECT_EQ(QStringLiteral("O arquivo escolhido não é um arquivo de backup do Wumo!"), LastBox());
        EXPECT_EQ(tmAlerta, FMensagens->Boxes().back().Tipo);
        EXPECT_FALSE(QFile::exists(zip));
        // Each refusal logs a warning that names the file.
        EXPECT_EQ(QStringLiteral("Arquivo de backup com o nome [%1] não possui extensão .bwumo.").arg(zip),
                  FLogger->TextsAt(FakeLogger::lvWarn).back());
    }
    // Only the first, accepted back-up opened the progress form.
    EXPECT_EQ(1, FProgresso.Eventos().count(QStringLiteral("mostrar")));
    EXPECT_EQ(30, FConnection->GetModelVersion());
}

TEST_F(BackupRestoreTest, TheEntriesDoNotDependOnATrailingSeparator) {
    QStringList entries[2];
    for (const int i : {0, 1}) {
        // The first pass has no trailing separator and the second has one; the configuration is
        // reloaded for each.
        WriteIni(i == 0 ? QStringLiteral("Avaliacoes") : QStringLiteral("Avaliacoes/"), QStringLiteral("Wumo.dat"));
        FConfig->Load();
        const QString archive = Fora(QStringLiteral("copia%1.bwumo").arg(i));
        Backup(archive);
        entries[i] = ZipEntries(archive);
    }
    // Three entries: the two images and the database, as in the first test.
    EXPECT_EQ(3, entries[0].size());
    EXPECT_EQ(entries[0], entries[1]);
}

// With data outside the program folder, the database and images are archived under their own
// folder and file names, and restored to their own places.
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

    const TTree before = Arvore(dados);
    // A change to the outside image after the back-up; the restore must undo it.
    WriteFileBytes(dados + QStringLiteral("/Imagens/a.jpg"), "mudou");
    Restore(archive);

    EXPECT_EQ(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"), LastBox());
    EXPECT_EQ(before, Arvore(dados));
}

TEST_F(BackupRestoreTest, AnExistingArchiveIsReplacedOnlyByACompleteOne) {
    const QString archive = Fora(QStringLiteral("copia.bwumo"));
    WriteFileBytes(archive, "arquivo antigo");

    // Answered No to the overwrite question: the old archive stays and no progress form opens.
    FMensagens->QueueAnswer(rmNao);
    Backup(archive);
    EXPECT_EQ(QByteArray("arquivo antigo"), ReadFileBytes(archive));
    EXPECT_EQ(QStringLiteral("Já existe um arquivo de backup com esse nome. Deseja sobrescrevê-lo?"), LastBox());
    // The second button, No, is the box's default.
    EXPECT_EQ(bpSegundo, FMensagens->Boxes().back().Padrao);
    EXPECT_EQ(0, FProgresso.Eventos().count(QStringLiteral("mostrar")));

    // A back-up that fails (its database is missing) keeps the old archive.
    WriteIni(QStringLiteral("Avaliacoes"), QStringLiteral("Falta.dat"));
    FConfig->Load();
    FMensagens->QueueAnswer(rmSim);
    Backup(archive);
    EXPECT_TRUE(LastBox().startsWith(QStringLiteral("Falha ao realizar a cópia de segurança! "))) << LastBox().toStdString();
    EXPECT_EQ(QByteArray("arquivo antigo"), ReadFileBytes(archive));
    // The failed back-up left no temporary file beside the archive it kept.
    EXPECT_EQ(QStringList{QStringLiteral("copia.bwumo")}, QDir(FPrograma.Fora()).entryList(QDir::Files | QDir::Hidden));

    WriteIni(QStringLiteral("Avaliacoes"), QStringLiteral("Wumo.dat"));
    FConfig->Load();
    FMensagens->QueueAnswer(rmSim);
    Backup(archive);
    EXPECT_EQ(3, ZipEntries(archive).size());
    EXPECT_EQ(QStringLiteral("Processo de cópia de segurança finalizado!"), LastBox());
    // Both confirmed overwrites logged the same line, the failed one included.
    EXPECT_EQ(2, FLogger->TextsAt(FakeLogger::lvInfo).count(QStringLiteral("Arquivo de backup será sobrescrito.")));
}

// A folder where the configuration file should be makes every save fail. Back-up and restore each
// log one warning and still succeed, with no error logged.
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

// The trash folders are created when the user's data folder does not exist. The restore must also
// write nothing into the current working directory.
TEST_F(BackupRestoreTest, WithoutTheUsersDataFolderTheTrashIsMadeAndTheWorkingDirectoryStaysEmpty) {
    const QString archive = Fora(QStringLiteral("copia.bwumo"));
    Backup(archive);
    const QByteArray database = FileSha256(FFolder.FilePath(QStringLiteral("Wumo.dat")));
    const TTree images = Arvore(FFolder.FilePath(QStringLiteral("Avaliacoes")));
    const QString data = Fora(QStringLiteral("nao/existe"));
    // A path that does not exist yet; the trash, with its files and info folders, must be made
    // under it.
    qputenv("XDG_DATA_HOME", data.toUtf8());
    const QTemporaryDir working;
    const QString previous = QDir::currentPath();
    // The empty working directory is current during the restore, so any file written by relative
    // path would show up in it.
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    // The guard restores the previous directory even when a later assertion ends the test early.
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });

    Restore(archive);

    EXPECT_EQ(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"),
              LastBox());
    EXPECT_EQ(
        QStringList(),
        QDir(working.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    const QString trash = data + QStringLiteral("/Trash");
    EXPECT_EQ(
        (QStringList{QStringLiteral("Avaliacoes"), QStringLiteral("Wumo.dat")}),
        QDir(trash + QStringLiteral("/files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
    EXPECT_EQ(database, FileSha256(trash + QStringLiteral("/files/Wumo.dat")));
    EXPECT_EQ(images, Arvore(trash + QStringLiteral("/files/Avaliacoes")));
    // Each item in the trash has its own .trashinfo note under info.
    EXPECT_EQ(
        (QStringList{QStringLiteral("Avaliacoes.trashinfo"), QStringLiteral("Wumo.dat.trashinfo")}),
        QDir(trash + QStringLiteral("/info")).entryList(QDir::Files));
}

// When the trash cannot be made, the replaced data is kept in a dated folder in the program
// folder, readable only by its owner, and the box names it.
TEST_F(BackupRestoreTest,
       WhenTheTrashCannotBeMadeTheReplacedDataGoesToADatedFolderBesideTheDatabase) {
    const QString archive = Fora(QStringLiteral("copia.bwumo"));
    Backup(archive);
    const QByteArray database = FileSha256(FFolder.FilePath(QStringLiteral("Wumo.dat")));
    const TTree images = Arvore(FFolder.FilePath(QStringLiteral("Avaliacoes")));
    // A file where the data folder's parent should be.
    WriteFileBytes(Fora(QStringLiteral("arquivo")), "x");
    // The data folder would have to live under a plain file, so creating it fails.
    qputenv("XDG_DATA_HOME", Fora(QStringLiteral("arquivo/xdg")).toUtf8());

    Restore(archive);

    const QStringList kept = PastasDeSubstituidos(FFolder.Path());
    ASSERT_EQ(1, kept.size());
    EXPECT_EQ(
        QStringLiteral(
            "Processo de restauração da cópia de segurança finalizado! Os dados substituídos foram "
            "guardados em [%1].")
            .arg(kept[0]),
        LastBox());
    EXPECT_EQ(database, FileSha256(kept[0] + QStringLiteral("/Wumo.dat")));
    EXPECT_EQ(images, Arvore(kept[0] + QStringLiteral("/Avaliacoes")));
    EXPECT_EQ(0700, FileMode(kept[0]));
    // Besides the live data and the configuration, only the dated folder remains: no staging
    // folder and no journal.
    QStringList entries =
        QDir(FFolder.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    EXPECT_EQ((QStringList{QStringLiteral("Avaliacoes"), QFileInfo(kept[0]).fileName(),
                           QStringLiteral("Wumo.dat"), QStringLiteral("Wumo.ini")}),
              entries);
}

// An archive saved into the evaluations folder must not include itself or other archives, and a
// back-up removes the hidden temporary files a dead back-up left there, and only those.
TEST_F(BackupRestoreTest,
       ABackUpSavedInTheEvaluationsFolderHoldsOnlySheetsAndClearsWhatADeadBackUpLeft) {
    // Upper case still counts as a back-up archive, so this file is kept on disk but left out of
    // the archive.
    FFolder.WriteFile(QStringLiteral("Avaliacoes/antiga.BWUMO"), "um backup guardado aqui");
    const QString dead = FFolder.FilePath(QStringLiteral("Avaliacoes/.copia.bwumo.AbxyCd"));
    WriteFileBytes(dead, "de um backup que morreu");
    // libzip's own temporary archive, named after the one above.
    const QString deadZip = dead + QStringLiteral(".k3x9q0");
    WriteFileBytes(deadZip, "de um backup que morreu enquanto a libzip gravava");
    // Same prefix but a different ending: this is a user's file, and it is archived.
    const QString notTemporary = dead + QStringLiteral(".txt");
    WriteFileBytes(notTemporary, "um arquivo do usuário");
    // A dead back-up's temporary file in another folder is not touched.
    const QString elsewhere = Fora(QStringLiteral(".outra.bwumo.Xy34Zw"));
    WriteFileBytes(elsewhere, "de outra pasta");
    const QString archive = FFolder.FilePath(QStringLiteral("Avaliacoes/copia.bwumo"));

    Backup(archive);

    EXPECT_EQ(QStringLiteral("Processo de cópia de segurança finalizado!"), LastBox());
    // The new archive itself is not among its entries.
    EXPECT_EQ((QStringList{QStringLiteral("Avaliacoes/.copia.bwumo.AbxyCd.txt"),
                           QStringLiteral("Avaliacoes/") + kImagem1,
                           QStringLiteral("Avaliacoes/") + kImagem2, QStringLiteral("Wumo.dat")}),
              ZipEntries(archive));
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_FALSE(QFile::exists(deadZip));
    EXPECT_TRUE(QFile::exists(notTemporary));
    EXPECT_TRUE(QFile::exists(elsewhere));
    EXPECT_TRUE(QFile::exists(FFolder.FilePath(QStringLiteral("Avaliacoes/antiga.BWUMO"))));

    Restore(archive);

    EXPECT_EQ(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"),
              LastBox());
    // The restored folder holds exactly the archived files; both archives left with the old
    // folder.
    EXPECT_EQ((QStringList{QStringLiteral(".copia.bwumo.AbxyCd.txt"), kImagem1, kImagem2}),
              QDir(FFolder.FilePath(QStringLiteral("Avaliacoes")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A staging folder with no journal came from a restore that never started its swap. Its old data
// goes to a dated folder, its extracted data is dropped, and the live data is kept.
TEST_F(BackupRestoreTest, AStagingFolderLeftWithoutAJournalKeepsItsOldDataInADatedFolderAndGoes) {
    const TTree live = Arvore(FFolder.Path());
    const QString staging = QStringLiteral(".wumo-restauracao-Ab12Cd/");
    FFolder.MakeFolder(staging + QStringLiteral("anterior/Avaliacoes"));
    FFolder.WriteFile(staging + QStringLiteral("anterior/Wumo.dat"), "banco anterior");
    FFolder.WriteFile(staging + QStringLiteral("anterior/Avaliacoes/a.jpg"), "imagem anterior");
    FFolder.MakeFolder(staging + QStringLiteral("Avaliacoes"));
    FFolder.WriteFile(staging + QStringLiteral("Avaliacoes/b.jpg"), "extraída do arquivo");
    FFolder.WriteFile(staging + QStringLiteral("Wumo.dat"), "extraído do arquivo");

    TRecuperacaoDeRestauracao(FFolder.Path(), *FLogger).Executar();

    const QStringList kept = PastasDeSubstituidos(FFolder.Path());
    ASSERT_EQ(1, kept.size());
    EXPECT_EQ((TTree{{QStringLiteral("Avaliacoes"), "<pasta>"},
                     {QStringLiteral("Avaliacoes/a.jpg"), Hash("imagem anterior")},
                     {QStringLiteral("Wumo.dat"), Hash("banco anterior")}}),
              Arvore(kept[0]));
    TTree after = Arvore(FFolder.Path());
    // Leaves out the dated folder and everything in it, whose name is found by prefix, before
    // comparing with the live data.
    std::erase_if(after, [&](const auto &entry) {
        return entry.first.startsWith(QFileInfo(kept[0]).fileName());
    });
    EXPECT_EQ(live, after);
    // The discard is the first info line, and it names the staging folder without its trailing
    // slash.
    EXPECT_EQ(QStringLiteral("Descartando a pasta de restauração sem diário [%1].")
                  .arg(FFolder.FilePath(staging.chopped(1))),
              FLogger->TextsAt(FakeLogger::lvInfo).value(0));
}

// Folders of a user's whose names only come near a staging folder's shape
// (a final line break among them) stay as they are at a start.
TEST_F(BackupRestoreTest, AStartLeavesFoldersNamedNearlyLikeAStagingFolder) {
    // A trailing line break, a five-character suffix and a missing leading dot: none of these
    // matches a staging folder's name.
    for (const QString &nome : {QStringLiteral(".wumo-restauracao-Ab12Cd\n"),
                               QStringLiteral(".wumo-restauracao-Ab12C"),
                               QStringLiteral("wumo-restauracao-Ab12Cd")}) {
        FFolder.MakeFolder(nome + QStringLiteral("/anterior"));
        FFolder.WriteFile(nome + QStringLiteral("/anterior/Wumo.dat"), "do usuário");
    }
    const TTree antes = Arvore(FFolder.Path());

    TRecuperacaoDeRestauracao(FFolder.Path(), *FLogger).Executar();

    EXPECT_EQ(antes, Arvore(FFolder.Path()));
}

// A kill while the staging folder of a resolved swap was being discarded:
// what is left of it goes, and the live data, whose staged twin is gone
// already, stays where it is.
TEST_F(BackupRestoreTest, AJournalOfAResolvedSwapOnlyDiscardsWhatIsLeftOfItsStaging) {
    // Taken before the staging folder and the journal exist, so the final comparison also shows
    // that both are gone.
    const TTree live = Arvore(FFolder.Path());
    const QString staging = FFolder.FilePath(QStringLiteral(".wumo-restauracao-Ab12Cd"));
    FFolder.MakeFolder(QStringLiteral(".wumo-restauracao-Ab12Cd/anterior"));
    // Step 6, with both staging paths naming the one staging folder, which holds only an empty
    // "anterior".
    FFolder.WriteFile(QStringLiteral(".wumo-restauracao.json"),
                      QStringLiteral(R"({"banco": "%1", "pasta": "%2", "preparacaoDoBanco": "%3",
                                         "preparacaoDaPasta": "%3", "passo": 6})")
                          .arg(FFolder.FilePath(QStringLiteral("Wumo.dat")),
                               FFolder.FilePath(QStringLiteral("Avaliacoes")), staging)
                          .toUtf8());

    TRecuperacaoDeRestauracao(FFolder.Path(), *FLogger).Executar();

    EXPECT_EQ(live, Arvore(FFolder.Path()));
}

// Where a restore killed just before its Nth rename leaves the journal, and
// what the next start then finds: the data from before or the restored data.
struct KillPoint {
    // Describes the rename before which the probe was killed.
    const char *Before;
    // The journal's step on disk; -2: no journal.
    int Step;
    // True when the next start must leave the restored data rather than the old.
    bool Restored;
};

// One row per kill before the n-th rename, in order. Steps up to 4 undo to the old data and step 5
// finishes the restore, while -2 at the end means the journal was already removed. After the 14th
// row the probe runs to its end.
const KillPoint kKillPoints[] = {
    {"the journal's first write (archive not yet extracted)", -2, false},
    {"the journal's write of step 0 (archive extracted)", -1, false},
    {"moving the database aside", 0, false},
    {"the journal's write of step 2", 0, false},
    {"moving the evaluations folder aside", 2, false},
    {"the journal's write of step 3", 2, false},
    {"moving the restored database in", 3, false},
    {"the journal's write of step 4", 3, false},
    {"moving the restored evaluations folder in", 4, false},
    {"the journal's write of step 5", 4, false},
    {"the old evaluations folder's move to the trash", 5, true},
    {"the old database's move to the trash", 5, true},
    {"the journal's write of the swap resolved", 5, true},
    {"the configuration's save", -2, true},
};

// Kills a restore before each rename in turn, on a fresh copy of the folder, then checks that the
// next start leaves whole old or whole restored data.
TEST_F(BackupRestoreTest, ARestoreKilledAtAnyRenameLeavesTheOldOrTheRestoredDataAtTheNextStart) {
    const QString archive = Fora(QStringLiteral("copia.bwumo"));
    Backup(archive);
    const TTree restored{
        {QStringLiteral("Avaliacoes"), "<pasta>"},
        {QStringLiteral("Avaliacoes/") + kImagem1, Hash("imagem um")},
        {QStringLiteral("Avaliacoes/") + kImagem2, Hash("imagem dois")},
        {QStringLiteral("Wumo.dat"), HashDoArquivo(FFolder.FilePath(QStringLiteral("Wumo.dat")))}};
    // The configuration differs between runs, and a kill during its save can leave files beginning
    // with its name, so all of them are dropped before comparing.
    const auto withoutConfiguration = [](TTree tree) {
        // The configuration, and what a kill in its save leaves.
        std::erase_if(tree, [](const auto &entry) {
            return entry.first.startsWith(QStringLiteral("Wumo.ini"));
        });
        return tree;
    };
    // Later work, which the restore replaces.
    FConnection->ExecSql(
        QStringLiteral("INSERT INTO Grupo (NomeGrupo, GrupoPai) VALUES ('Novo', 1);"),
        QStringLiteral("falha"));
    ASSERT_TRUE(QFile::remove(FFolder.FilePath(QStringLiteral("Avaliacoes/") + kImagem1)));
    FFolder.WriteFile(QStringLiteral("Avaliacoes/F0000003 - S00001.jpg"), "imagem tres");
    // Closed so that the copies below hold a settled database file.
    FConnection->Disconnect();
    const TTree old = withoutConfiguration(Arvore(FFolder.Path()));

    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        // Bounds the loop at one pass past the last kill point, in case the probe never exits
        // normally.
        ASSERT_LE(n, static_cast<int>(std::size(kKillPoints)) + 1);
        // Each pass gets its own root holding a folder copy and its own trash, so passes cannot
        // affect each other.
        const QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Wumo"));
        CopyTree(FFolder.Path(), folder);
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("xdg")).toUtf8());
        QProcess probe;
        // RESTORE_KILL_PROBE is a path given at build time. A normal exit means no kill happened;
        // any other exit counts as a kill.
        probe.start(QStringLiteral(RESTORE_KILL_PROBE), {folder, archive, QString::number(n)});
        ASSERT_TRUE(probe.waitForFinished(60000));
        if (probe.exitStatus() == QProcess::NormalExit) {
            // Past the last rename: the restore ran to its end.
            EXPECT_EQ(0, probe.exitCode()) << probe.readAllStandardError().toStdString();
            // Finishing is only correct once every kill point has been passed.
            EXPECT_EQ(static_cast<int>(std::size(kKillPoints)) + 1, n);
            EXPECT_EQ(restored, withoutConfiguration(Arvore(folder)));
            break;
        }
        const KillPoint &point = kKillPoints[n - 1];
        SCOPED_TRACE(point.Before);
        // The journal's step is checked before recovery, which may remove the journal.
        EXPECT_EQ(point.Step, JournalStep(folder));

        FakeLogger logger;
        TRecuperacaoDeRestauracao(folder, logger).Executar();

        EXPECT_EQ(point.Restored ? restored : old, withoutConfiguration(Arvore(folder)));
        // With a journal, the first info line tells whether recovery finished the restore or undid
        // it.
        if (point.Step != -2) {
            const QString done =
                point.Restored ? QStringLiteral("Concluindo") : QStringLiteral("Desfazendo");
            EXPECT_TRUE(logger.TextsAt(FakeLogger::lvInfo).value(0).startsWith(done))
                << logger.TextsAt(FakeLogger::lvInfo).join(QLatin1Char('\n')).toStdString();
        }
        if (point.Restored) {
            // The data replaced is in the trash, every file of it.
            // (A kill inside the trash's move leaves its note behind, so the
            // next move may get a numbered name.)
            QStringList trash;
            // Compared by hash, since trash names may be numbered; each file and folder of the old
            // data must be somewhere in the trash.
            for (const auto &[path, hash] : Arvore(root.filePath(QStringLiteral("xdg/Trash/files"))))
                trash << hash;
            for (const auto &[path, hash] : old)
                EXPECT_TRUE(trash.contains(hash)) << path.toStdString();
        }
    }
}

// A restore whose swap fails at one rename and whose undo then fails at
// another, both counted from the restore's start (the journal's first write
// is the first); From and To name what each moves, as RenameFailure takes
// them.
struct UndoFailure {
    // Names the case in gtest's output.
    const char *Name;
    // The ordinal of the rename that fails first, in the swap; counting starts at the journal's
    // first write, which is 1.
    int Swap;
    const char *SwapFrom;
    const char *SwapTo;
    // The later rename that fails while the swap is being undone.
    int Undo;
    const char *UndoFrom;
    const char *UndoTo;
    // The journal's step left on disk.
    int Step;
    // The undo failed with the archive's database at the live path.
    bool RestoredLeftLive;
};

// Prints the case's name instead of raw bytes when gtest reports a failing parameter.
void PrintTo(const UndoFailure &failure, std::ostream *os) {
    *os << failure.Name;
}

// The old data is not all back in place and the journal stays: the program
// must end with the database closed, never building a fresh one at the live
// path nor working in the archive's, so that the next start puts every bit of
// the old data back.
class RestoreWhoseUndoFails : public BackupRestoreTest,
                              public testing::WithParamInterface<UndoFailure> {};

// Makes the swap fail and then its undo, and checks the message, the closed database, the journal
// and the next start's recovery.
TEST_P(RestoreWhoseUndoFails, EndsWithTheDatabaseClosedAndTheNextStartPutsTheOldDataBack) {
    const UndoFailure &failure = GetParam();
    const QString archive = Fora(QStringLiteral("copia.bwumo"));
    // The hash of the database the archive holds, which some cases expect to find at the live
    // path.
    const QByteArray restored = BackupThenWork(archive);
    const TTree before = Arvore(FFolder.Path());

    // Placeholders keep the comparisons meaningful when no exception, or no inner one, arrives.
    QString message = QStringLiteral("<nenhuma exceção>");
    QString inner = QStringLiteral("<nenhuma exceção interna>");
    {
        // The failures are planned only inside this block, so the recovery below renames normally.
        PlanoDeRenomeacoes renames;
        // Both renames fail with EIO; the numbers count every rename from the restore's start.
        renames.Falhar(failure.Swap, EIO);
        renames.Falhar(failure.Undo, EIO);
        try {
            // In this case the restore throws EInOutError out of Executar instead of showing a
            // box. The inner exception carries the swap's own failure.
            Restore(archive);
        } catch (const EInOutError &e) {
            message = e.Message();
            if (e.InnerException())
                inner = ExceptionMessage<EException>(
                    [&] { std::rethrow_exception(e.InnerException()); });
        }
    }

    const QString swapFailure =
        RenameFailure(QString::fromUtf8(failure.SwapFrom), QString::fromUtf8(failure.SwapTo));
    // The swap's failure, then the undo's, then the notice that the program closes and puts the
    // old data back at its next start.
    const QString expected =
        kFalhaRestore + swapFailure +
        QStringLiteral("\n\nNão foi possível recolocar os dados anteriores no lugar: ") +
        RenameFailure(QString::fromUtf8(failure.UndoFrom), QString::fromUtf8(failure.UndoTo)) +
        QStringLiteral("\n\nO Wumo será fechado; ao ser aberto novamente, ele recoloca os dados "
                       "anteriores no lugar.");
    EXPECT_EQ(expected, message);
    EXPECT_EQ(swapFailure, inner);
    // The exception handler shows the message; the restore shows no box of its own.
    EXPECT_EQ(QStringList(), RestoreFailureBoxes());
    // The connection stays closed, so no fresh database is made at the live path and the archive's
    // database is not used.
    EXPECT_EQ(false, FConnection->Connection().IsOpen());
    const QString live = FFolder.FilePath(QStringLiteral("Wumo.dat"));
    // The live database is either the archive's, when the undo had already moved it in, or
    // missing.
    EXPECT_EQ(QString::fromLatin1(failure.RestoredLeftLive ? restored : "<nenhum>"),
              QString::fromLatin1(QFile::exists(live) ? FileSha256(live) : "<nenhum>"));
    EXPECT_EQ(failure.Step, JournalStep(FFolder.Path()));
    // Two errors are logged: the failure with the full message, then the note that the database
    // stays closed.
    EXPECT_EQ(
        (QStringList{
            QStringLiteral("Falha ao realizar o restore. Mensagem de erro [%1].").arg(expected),
            QStringLiteral("O banco de dados fica fechado: a restauração fica "
                           "pendente até o Wumo ser aberto novamente.")}),
        FLogger->TextsAt(FakeLogger::lvError));

    FakeLogger logger;
    TRecuperacaoDeRestauracao(FFolder.Path(), logger).Executar();

    // Recovery restores the tree exactly as it was before the restore, later work included.
    EXPECT_EQ(before, Arvore(FFolder.Path()));
}

// Rename numbers follow the kill point list: 1 is the journal's first write, 3 moves the database
// aside, 5 the folder aside, 7 the database in, 8 the journal of step 4 and 9 the folder in. The
// undo renames, 6, 10 and 12, come after the swap's failure.
INSTANTIATE_TEST_SUITE_P(
    Restore, RestoreWhoseUndoFails,
    testing::Values(UndoFailure{"FolderAsideThenOldDatabaseBack", 5, "Avaliacoes",
                                "@/anterior/Avaliacoes", 6, "@/anterior/Wumo.dat", "Wumo.dat", 2,
                                false},
                    UndoFailure{"RestoredFolderInThenOldDatabaseBack", 9, "@/Avaliacoes",
                                "Avaliacoes", 12, "@/anterior/Wumo.dat", "Wumo.dat", 4, false},
                    UndoFailure{"RestoredFolderInThenRestoredDatabaseOut", 9, "@/Avaliacoes",
                                "Avaliacoes", 10, "Wumo.dat", "@/Wumo.dat", 4, true},
                    UndoFailure{"JournalOfStep4ThenRestoredDatabaseOut", 8,
                                ".wumo-restauracao.json.novo", ".wumo-restauracao.json", 9,
                                "Wumo.dat", "@/Wumo.dat", 3, true}),
    [](const testing::TestParamInfo<UndoFailure> &info) { return std::string(info.param.Name); });

// The undo puts the old data back, and only the journal's last write fails:
// a failed restore as any other, whose staging folders the next start discards.
TEST_F(BackupRestoreTest, AnUndoneRestoreWhoseJournalCannotBeClosedReopensTheOldDatabase) {
    const QString archive = Fora(QStringLiteral("copia.bwumo"));
    BackupThenWork(archive);
    const TTree before = Arvore(FFolder.Path());

    {
        PlanoDeRenomeacoes renames;
        // The evaluations folder's move aside, then the journal's write of the swap resolved.
        renames.Falhar(5, EIO);
        renames.Falhar(7, EIO);
        Restore(archive);
    }

    const QString failure =
        RenameFailure(QStringLiteral("Avaliacoes"), QStringLiteral("@/anterior/Avaliacoes"));
    // A single ordinary failure box, ending like any refusal.
    EXPECT_EQ(QStringList{kFalhaRestore + failure + kAnterioresNoLugar}, RestoreFailureBoxes());
    EXPECT_EQ(30, FConnection->GetModelVersion());
    TTree live = Arvore(FFolder.Path());
    // Drops the staging folder and the journal, which both start with this name and stay until the
    // next start.
    std::erase_if(live, [](const auto &entry) {
        return entry.first.startsWith(QStringLiteral(".wumo-restauracao"));
    });
    EXPECT_EQ(before, live);
    EXPECT_EQ(
        QStringList{
            QStringLiteral("Falha ao realizar o restore. Mensagem de erro [%1].").arg(failure)},
        FLogger->TextsAt(FakeLogger::lvError));
    // The failed journal write is only a warning: the data is back and the staging folders wait
    // for the next start.
    EXPECT_EQ(
        QStringList{QStringLiteral("A restauração foi desfeita; suas pastas serão descartadas "
                                   "quando o Wumo for aberto novamente. Mensagem [%1].")
                        .arg(RenameFailure(QStringLiteral(".wumo-restauracao.json.novo"),
                                           QStringLiteral(".wumo-restauracao.json")))},
        FLogger->TextsAt(FakeLogger::lvWarn));

    FakeLogger logger;
    // The next start discards the staging folder and the journal, leaving the tree exactly as it
    // was before.
    TRecuperacaoDeRestauracao(FFolder.Path(), logger).Executar();

    EXPECT_EQ(before, Arvore(FFolder.Path()));
}

} // namespace

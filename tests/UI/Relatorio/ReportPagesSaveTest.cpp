/*
 * Tests how ReportPages::Save writes a PDF to a path where something may already exist. A save
 * that succeeds replaces an existing file with one that starts with the PDF signature, has
 * owner-only read and write, and leaves no other entry beside it. A save that fails throws
 * EFalhaAoGravarRelatorio with a message that starts with the path, and leaves the old content as
 * it was. Failures are forced with a folder that cannot be written, a folder standing under the
 * target name, a missing parent folder, and a file size limit of zero held by
 * LimiteDeTamanhoDeArquivo during the save. Each case uses its own TempProgramFolder and draws one
 * line through UmaPagina.
 */
#include "UI/Relatorio/ReportPages.h"

#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ExceptionMessage.h"
#include "FilePermissionsEnforced.h"
#include "LimiteDeTamanhoDeArquivo.h"
#include "TempProgramFolder.h"
#include "UI/Relatorio/EFalhaAoGravarRelatorio.h"

namespace {

// The permissions a saved report must have: read and write for the owner, nothing for group or
// others.
constexpr auto kSomenteDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Clears the flags Qt gives for the user running the test, so only the owner, group and other
// flags are compared.
QFileDevice::Permissions Modo(const QString &path) {
    return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser |
                                             QFileDevice::ExeUser);
}

// Returns the same object, so the call can be chained straight into Save.
ReportPages &UmaPagina(ReportPages &pages) {
    pages.DrawText(QStringLiteral("Resultado"));
    return pages;
}

TEST(ReportPagesSave, OverwritesAnExistingFileWithOwnerOnlyAccess) {
    TempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("r.pdf"));
    folder.WriteFile(QStringLiteral("r.pdf"), "antigo");
    // Group and others can read the old file, so the check below shows that Save does not keep the
    // old file's wider permissions.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ReportPages pages;
    UmaPagina(pages).Save(path);
    EXPECT_TRUE(folder.ReadFile(QStringLiteral("r.pdf")).startsWith("%PDF-"));
    EXPECT_EQ(kSomenteDono, Modo(path));
    // Only r.pdf remains in the folder: no temporary file or backup is left beside it.
    EXPECT_EQ(QStringList{QStringLiteral("r.pdf")}, folder.Entries());
}

TEST(ReportPagesSave, FailedWriteRaisesAndLeavesWhatWasThere) {
    const struct {
        const char *name;
        // Prepares the folder and returns the file name to save under.
        std::function<QString(const TempProgramFolder &)> prepare;
        const char *oldFile; // what was there, to be found unchanged
        // An empty cause means the message only has to go on past the prefix, because the wording
        // comes from the operating system.
        const char *cause;   // empty: the system's text
    } cases[] = {
        {"folder not writable",
         [](const TempProgramFolder &folder) {
             folder.MakeFolder(QStringLiteral("pasta"));
             folder.WriteFile(QStringLiteral("pasta/r.pdf"), "antigo");
             const QString dir = folder.FilePath(QStringLiteral("pasta"));
             // Read and enter only: no new entry can be made in the folder, neither the report nor
             // a temporary file.
             EXPECT_TRUE(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
             return dir + QStringLiteral("/r.pdf");
         },
         "pasta/r.pdf", ""},
        {"name of a folder",
         [](const TempProgramFolder &folder) {
             // A folder takes the target name, with a file inside it so the test can show the
             // folder's content is left alone.
             folder.MakeFolder(QStringLiteral("pasta/r.pdf"));
             folder.WriteFile(QStringLiteral("pasta/r.pdf/dentro.txt"), "antigo");
             return folder.FilePath(QStringLiteral("pasta/r.pdf"));
         },
         "pasta/r.pdf/dentro.txt", "Já existe uma pasta com esse nome."},
        {"folder missing",
         [](const TempProgramFolder &folder) {
             folder.MakeFolder(QStringLiteral("pasta"));
             folder.WriteFile(QStringLiteral("pasta/r.pdf"), "antigo");
             // The path runs through a subfolder that does not exist, while a file named r.pdf
             // sits in its parent.
             return folder.FilePath(QStringLiteral("pasta/falta/r.pdf"));
         },
         "pasta/r.pdf", "A pasta do arquivo não existe."},
    };
    for (const auto &c : cases) {
        TempProgramFolder folder;
        const QString path = c.prepare(folder);
        QString message;
        {
            // The save runs while FilePermissionsEnforced and ReportPages live; both are gone
            // before the message and the folder are checked.
            FilePermissionsEnforced enforced;
            ReportPages pages;
            message = ExceptionMessage<EFalhaAoGravarRelatorio>([&] { UmaPagina(pages).Save(path); });
        }
        const QString prefix = QStringLiteral("Falha ao gravar o relatório [%1]. ").arg(path);
        EXPECT_EQ(prefix, message.left(prefix.size())) << c.name;
        if (*c.cause == '\0') {
            EXPECT_GT(message.size(), prefix.size()) << c.name << ": no cause";
        } else {
            EXPECT_EQ(prefix + QString::fromUtf8(c.cause), message) << c.name;
        }
        // Write access is given back to pasta, which every case creates, so it can be listed and
        // the temporary folder can be removed.
        QFile::setPermissions(folder.FilePath(QStringLiteral("pasta")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Nothing left beside it: no temporary file.
        EXPECT_EQ(QStringList{QStringLiteral("r.pdf")},
                  QDir(folder.FilePath(QStringLiteral("pasta")))
                      .entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
            << c.name;
        // For the folder case the unchanged file is the one inside that folder, not a file named
        // r.pdf.
        EXPECT_EQ(QByteArray("antigo"), folder.ReadFile(QString::fromLatin1(c.oldFile))) << c.name;
    }
}

// A report whose bytes cannot all reach the disk is not saved, even when the
// failure shows only as the buffer is flushed: the old file stays.
TEST(ReportPagesSave, AWriteThatCannotReachTheDiskLeavesWhatWasThere) {
    TempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("r.pdf"));
    folder.WriteFile(QStringLiteral("r.pdf"), "antigo");
    ReportPages pages;
    QString message;
    {
        // The file size limit of zero holds only inside this block, so reading the old file back
        // afterwards is not affected.
        const LimiteDeTamanhoDeArquivo limite(0);
        message = ExceptionMessage<EFalhaAoGravarRelatorio>([&] { UmaPagina(pages).Save(path); });
    }
    // The cause after the prefix must be exactly the text LimiteDeTamanhoDeArquivo::Motivo gives.
    EXPECT_EQ(QStringLiteral("Falha ao gravar o relatório [%1]. %2")
                  .arg(path, LimiteDeTamanhoDeArquivo::Motivo()),
              message);
    EXPECT_EQ(QByteArray("antigo"), folder.ReadFile(QStringLiteral("r.pdf")));
    EXPECT_EQ(QStringList{QStringLiteral("r.pdf")}, folder.Entries());
}

} // namespace

/*
 * Times a full backup and a full restore of a program installation holding about 500 MB of sheet
 * images. Installation builds everything in one temporary root: the program folder with its INI
 * file and images, the main database and its connection, and the configuration and utility
 * services that the backup and restore processes use. Every user interaction is replaced: progress
 * is silent, both file dialogs return the same archive path, and message boxes answer Yes but
 * throw on an error. The restore benchmark backs up first, so the archive exists before the timed
 * restore reads it.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "App/TUtilityService.h"
#include "Infra/IFileDialogs.h"
#include "Infra/IFormularioProgresso.h"
#include "Infra/IMessageBox.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "Infra/TProcessoBackup.h"
#include "Infra/TProcessoRestore.h"
#include "SheetGenerator.h"
#include "SilentLogger.h"
#include "TempDatabase.h"

namespace {

// 500 MB of sheet images: a few distinct synthetic 200-dpi sheets, each
// written many times under its own sheet name.
const qint64 kTotalImagens = 500LL * 1024 * 1024;
const int kFolhasDistintas = 8;

class SilentProgress final : public IFormularioProgresso {
public:
    bool TemFormularioPrincipal() const override { return false; }
    void HabilitarFormularioPrincipal(bool) override {}
    void Mostrar() override {}
    void Fechar() override {}
    void SetMensagem(const QString &) override {}
    void SetProgresso(int) override {}
};

// Every dialog chooses the same archive.
class FixedDialogs final : public IFileDialogs {
public:
    explicit FixedDialogs(QString archive) : FArchive(std::move(archive)) {}
    std::optional<QString> SaveFileName(const QString &, const QString &, const QString &, const QString &,
                                        const QString &) override {
        return FArchive;
    }
    std::optional<QString> OpenFileName(const QString &, const QString &, const QString &, const QString &) override {
        return FArchive;
    }

private:
    QString FArchive;
};

// Answers Yes to every question; fails the benchmark on an error box.
class YesMessageBox final : public IMessageBox {
public:
    // An error box throws with its text, so a failed backup or restore ends the run instead of
    // being timed as a success.
    int Exibir(const QString &texto, TTipoMensagem tipo, TBotoesMensagem, TBotaoPadrao) override {
        if (tipo == tmErro)
            throw std::runtime_error(texto.toStdString());
        return rmSim;
    }
};

// Throws with the given path or name when a setup step fails, so no benchmark runs on a half-built
// installation.
void Check(bool ok, const QString &what) {
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

// A program folder with its configuration, the main database and the
// images, the archive beside it, and the trash on the same file system.
class Installation {
public:
    // FArchive is built from FRoot and then passed to FDialogs; this works because the members are
    // declared in that order.
    Installation() : FArchive(FRoot.filePath(QStringLiteral("copia.bwumo"))), FDialogs(FArchive) {
        // Points the data folder inside the temporary root, which keeps the trash on the same file
        // system as the program folder.
        qputenv("XDG_DATA_HOME", FRoot.filePath(QStringLiteral("xdg")).toUtf8());
        const QDir root(FRoot.path());
        Check(root.mkpath(QStringLiteral("xdg")) && root.mkpath(QStringLiteral("Wumo/Avaliacoes")), FRoot.path());
        FProgram = FRoot.filePath(QStringLiteral("Wumo"));
        // The INI file must exist before FConfig is created, because FConfig reads the program
        // folder.
        QFile ini(FProgram + QStringLiteral("/Wumo.ini"));
        Check(ini.open(QIODevice::WriteOnly) && ini.write("[Geral]\nDirAvaliacao=Avaliacoes\nDATFile=Wumo.dat\n") > 0,
              ini.fileName());
        ini.close();
        WriteImages(FProgram + QStringLiteral("/Avaliacoes"));

        FConnection = MakeMainConnection(FProgram + QStringLiteral("/Wumo.dat"), 30,
                                         std::make_shared<TSQLiteUtilFactory>());
        FConnection->Connect();
        FConfig = std::make_shared<TConfiguracaoINIFileService>(FProgram);
        FUtility = std::make_shared<TUtilityService>(std::make_shared<TDAOFacade>(FConnection));
    }

    void Backup() {
        TProcessoBackup(FProgress, FDialogs, FMensagens, FLogger, FConfig, FUtility, FProgram).Executar();
    }

    void Restore() {
        TProcessoRestore(FProgress, FDialogs, FMensagens, FLogger, FConfig, FUtility, FProgram, 30).Executar();
    }

private:
    static void WriteImages(const QString &folder) {
        // Each generated sheet is written to a scratch file, read back as bytes, and then removed,
        // so that only the F-named files remain in the folder.
        QByteArray sheets[kFolhasDistintas];
        for (int i = 0; i < kFolhasDistintas; ++i) {
            const QString path = folder + QStringLiteral("/gerada.jpg");
            // Seeds 1 to 8 give the distinct 200-dpi sheets.
            SheetGenerator({static_cast<std::uint64_t>(i + 1), 200, false}).Save(path);
            QFile file(path);
            Check(file.open(QIODevice::ReadOnly), path);
            sheets[i] = file.readAll();
            file.remove();
        }
        qint64 written = 0;
        // Keeps writing until the total reaches kTotalImagens, so the last file can take it
        // slightly over. For example, n = 1 writes sheets[1] as "F0000001 - S00001.jpg", and n = 8
        // writes sheets[0].
        for (int n = 1; written < kTotalImagens; ++n) {
            const QByteArray &sheet = sheets[n % kFolhasDistintas];
            QFile file(folder + QStringLiteral("/F%1 - S00001.jpg").arg(n, 7, 10, QLatin1Char('0')));
            Check(file.open(QIODevice::WriteOnly) && file.write(sheet) == sheet.size(), file.fileName());
            written += sheet.size();
        }
    }

    QTemporaryDir FRoot;
    QString FProgram;
    QString FArchive;
    SilentProgress FProgress;
    FixedDialogs FDialogs;
    std::shared_ptr<YesMessageBox> FMensagens = std::make_shared<YesMessageBox>();
    std::shared_ptr<SilentLogger> FLogger = std::make_shared<SilentLogger>();
    std::shared_ptr<TDAOConnectionWithMigration> FConnection;
    std::shared_ptr<TConfiguracaoINIFileService> FConfig;
    std::shared_ptr<TUtilityService> FUtility;
};

// Budget: under 20 s for 500 MB of images.
void BM_Backup500MB(benchmark::State &state) {
    Installation installation;
    for (auto _ : state)
        installation.Backup();
    // Reports the throughput as the nominal 500 MB per iteration, not the exact number of bytes
    // written.
    state.SetBytesProcessed(state.iterations() * kTotalImagens);
}
// A single wall-clock iteration, because the work is dominated by disk input and output.
BENCHMARK(BM_Backup500MB)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Budget: under 20 s for 500 MB of images.
void BM_Restore500MB(benchmark::State &state) {
    Installation installation;
    // The archive must exist before the timed restore, since both dialogs point to copia.bwumo.
    installation.Backup();
    for (auto _ : state)
        installation.Restore();
    state.SetBytesProcessed(state.iterations() * kTotalImagens);
}
BENCHMARK(BM_Restore500MB)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

/*
 * End-to-end start-up tests that run the program's whole start, ExecutarPrograma, inside this
 * process on a fresh installed program folder and a temporary runtime directory. Executar drives
 * one run and reports its exit code, the boxes shown and whether the main window appeared. A
 * polling timer hands that window to the test's callback and then closes it, and a watchdog closes
 * everything after a minute. A parameterised suite breaks the folder in one way per case and
 * expects one error box, exit code 1 and an unchanged database. The other tests cover a locked
 * database, a fresh folder, Qt's own translations, undoing an interrupted restore, and a second
 * instance.
 */
#include "UI/ProgramaPrincipal.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/TIdentidadeDeArquivo.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "InstalledProgramFolder.h"
#include "TCaixasRespondidas.h"
#include "TempDatabase.h"
#include "TestFiles.h"
#include "TravaDoBanco.h"
#include "UI/Comum/TWumoApplication.h"

namespace {

TWumoApplication &Application() {
    // The application object of this test process must be a TWumoApplication, because the result
    // is dereferenced without a check.
    return *dynamic_cast<TWumoApplication *>(QCoreApplication::instance());
}

// Sixty seconds, used both by the watchdog of a run and for waiting on other processes.
const int kEsperaMs = 60000;

// What a run of the program showed and answered.
struct TExecucao {
    // Stays -1 until ExecutarPrograma returns.
    int Codigo = -1;
    // "<caption>: <text>" of each box.
    QStringList Caixas;
    bool JanelaPrincipal = false;
};

// Runs the program in the folder until it ends. Every box it shows is
// answered with its default button; its main window, once shown, is handed
// to comJanela and then closed, which ends the event loop. A watchdog closes
// every window of a run that would not end.
TExecucao Executar(const QString &pasta, const QString &runtime,
                   const std::function<void(QWidget &janela)> &comJanela = {}) {
    TExecucao execucao;
    // Created before the run so that it sees every box, and read after the run to list them.
    const TCaixasRespondidas caixas;
    QTimer observador;
    QObject::connect(&observador, &QTimer::timeout, [&] {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            // Once the flag is set the callback is skipped, so it runs only once even if the
            // window is still listed on a later tick.
            if (execucao.JanelaPrincipal ||
                janela->objectName() != QStringLiteral("frmPrincipal") || !janela->isVisible())
                continue;
            execucao.JanelaPrincipal = true;
            if (comJanela)
                comJanela(*janela);
            janela->close();
        }
    });
    // Polls every 10 ms, so the window is caught soon after its first showing.
    observador.start(10);
    QTimer vigia;
    vigia.setSingleShot(true);
    // Closing every window ends the event loop, so a run that hangs comes back and fails its
    // checks instead of blocking the suite.
    QObject::connect(&vigia, &QTimer::timeout, [] { QApplication::closeAllWindows(); });
    vigia.start(kEsperaMs);
    execucao.Codigo = ExecutarPrograma(Application(), pasta, runtime);
    for (const TCaixasRespondidas::TCaixa &caixa : caixas.Caixas())
        execucao.Caixas << caixa.Titulo + QStringLiteral(": ") + caixa.Texto;
    return execucao;
}

// A main database at a version, made by the real migration.
void CriarBanco(const InstalledProgramFolder &pasta, int versao) {
    // Connecting migrates a new or older file to the given version. Disconnecting releases the
    // file before the program opens it and before its hash is taken.
    const auto connection =
        MakeMainConnection(pasta.MainDatabase(), versao, std::make_shared<TSQLiteUtilFactory>());
    connection->Connect();
    connection->Disconnect();
}

// Preparar breaks the folder before the run, and Mensagem gives the expected error text for that
// folder.
struct TFalhaCase {
    const char *Name;
    void (*Preparar)(const InstalledProgramFolder &pasta);
    QString (*Mensagem)(const InstalledProgramFolder &pasta);
    // The logger found its configuration and wrote its start lines.
    bool ComLog;
};

// A failure before the event loop: the message in an error box, exit code
// 1, no main window, and a main database that existed left byte-identical.
class FalhaAntesDoLaco : public testing::TestWithParam<TFalhaCase> {};

TEST_P(FalhaAntesDoLaco, ShowsTheMessageAndEndsWithOne) {
    const InstalledProgramFolder pasta;
    const QTemporaryDir runtime;
    GetParam().Preparar(pasta);
    // The hash is taken only when a database file exists, because some cases run without one.
    const bool comBanco = QFile::exists(pasta.MainDatabase());
    const QByteArray antes = comBanco ? FileSha256(pasta.MainDatabase()) : QByteArray();

    const TExecucao execucao = Executar(pasta.Path(), runtime.path());

    EXPECT_EQ(1, execucao.Codigo);
    EXPECT_EQ(QStringList{QStringLiteral("Erro: ") + GetParam().Mensagem(pasta)}, execucao.Caixas);
    EXPECT_FALSE(execucao.JanelaPrincipal);
    if (comBanco) {
        EXPECT_EQ(antes, FileSha256(pasta.MainDatabase()));
    }
    const QString log = pasta.Log();
    // The configuration case is excluded because without Wumo.ini the logger has nowhere to write
    // its start lines.
    if (GetParam().ComLog) {
        EXPECT_TRUE(log.contains(QStringLiteral("[INFO ] Sistema Operacional [")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("impressoras instaladas."))) << log.toStdString();
    }
}

// Each case's Name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    Startup, FalhaAntesDoLaco,
    testing::Values(
        TFalhaCase{"NoConfiguration",
                   [](const InstalledProgramFolder &p) {
                       QFile::remove(p.FilePath(QStringLiteral("Wumo.ini")));
                   },
                   [](const InstalledProgramFolder &p) {
                       return QStringLiteral("Arquivo de configuração [%1] inexistente.")
                           .arg(p.FilePath(QStringLiteral("Wumo.ini")));
                   },
                   false},
        TFalhaCase{"NoEvaluationsFolder",
                   [](const InstalledProgramFolder &p) {
                       p.SetConfiguration(QStringLiteral("DirAvaliacao"),
                                          QStringLiteral("Inexistente"));
                   },
                   [](const InstalledProgramFolder &) {
                       return QStringLiteral("Propriedade \"DirAvaliacao\" inválida no arquivo de "
                                             "configuração da aplicação.");
                   },
                   true},
        TFalhaCase{
            "DatabaseAtVersion31",
            [](const InstalledProgramFolder &p) {
                // The database is built at the required version 30, and then a version 31 row is
                // added, so the file appears newer than the program.
                CriarBanco(p, 30);
                RunSqlite3(p.MainDatabase(),
                           QStringLiteral("INSERT INTO Versao (NumVersao, DataVersao) "
                                          "VALUES (31, '2030-01-01 00:00:00');"));
            },
            [](const InstalledProgramFolder &) {
                return QStringLiteral(
                    "Versão [31] incompatível com a versão necessária do banco de dados [30].");
            },
            true},
        TFalhaCase{"EmptyDatabase",
                   [](const InstalledProgramFolder &p) { WriteFileBytes(p.MainDatabase(), {}); },
                   [](const InstalledProgramFolder &p) {
                       return QStringLiteral("O arquivo do banco de dados [%1] está vazio. "
                                             "Restaure uma cópia de segurança.")
                           .arg(p.MainDatabase());
                   },
                   true},
        TFalhaCase{"GarbagePage",
                   [](const InstalledProgramFolder &p) {
                       CriarBanco(p, 30);
                       QByteArray bytes = ReadFileBytes(p.MainDatabase());
                       // Overwrites the third 4096-byte block of a valid database with a repeated
                       // byte, keeping the file's size.
                       bytes.replace(2 * 4096, 4096, QByteArray(4096, '\xA5'));
                       WriteFileBytes(p.MainDatabase(), bytes);
                   },
                   [](const InstalledProgramFolder &p) {
                       return QStringLiteral("O arquivo do banco de dados [%1] está danificado. "
                                             "Restaure uma cópia de segurança.")
                           .arg(p.MainDatabase());
                   },
                   true},
        TFalhaCase{
            "MigrationFailingAtVersion29",
            [](const InstalledProgramFolder &p) {
                // Built at 27, so the program must migrate it. The trigger aborts the insert of
                // the version 29 row, and its text appears in the expected message.
                CriarBanco(p, 27);
                RunSqlite3(
                    p.MainDatabase(),
                    QStringLiteral(
                        "CREATE TRIGGER Falha BEFORE INSERT ON Versao WHEN NEW.NumVersao = 29 "
                        "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END;"));
            },
            [](const InstalledProgramFolder &) {
                return QStringLiteral("Falha ao inserir na tabela Versao. [falha injetada]");
            },
            true},
        TFalhaCase{
            "NoNormDatabase",
            [](const InstalledProgramFolder &p) { QFile::remove(p.NormDatabase()); },
            [](const InstalledProgramFolder &) {
                return QStringLiteral(
                    "Erro ao conectar no banco de dados. Mensagem [unable to open database file].");
            },
            true}),
    [](const testing::TestParamInfo<TFalhaCase> &info) { return std::string(info.param.Name); });

// Another program in an exclusive transaction on the main database for
// longer than the program waits: start-up says the file is in use (not
// damaged), ends with 1 and leaves the file byte-identical.
TEST(ExecutarPrograma, ADatabaseThatAnotherProgramKeepsLockedIsRefusedAsInUse) {
    const InstalledProgramFolder pasta;
    const QTemporaryDir runtime;
    CriarBanco(pasta, 30);
    const QByteArray antes = FileSha256(pasta.MainDatabase());

    TExecucao execucao;
    {
        // The exclusive transaction is held for the whole run. Leaving the block releases it
        // before the file is hashed again.
        const TravaDoBanco trava(pasta.MainDatabase(), QStringLiteral("BEGIN EXCLUSIVE;"));
        execucao = Executar(pasta.Path(), runtime.path());
    }

    EXPECT_EQ(1, execucao.Codigo);
    EXPECT_EQ(QStringList{QStringLiteral("Erro: O banco de dados [%1] está em uso por outro programa. Feche-o e "
                                         "inicie o Wumo novamente.")
                              .arg(pasta.MainDatabase())},
              execucao.Caixas);
    EXPECT_FALSE(execucao.JanelaPrincipal);
    EXPECT_EQ(antes, FileSha256(pasta.MainDatabase()));
}

TEST(ExecutarPrograma, OpensTheMainWindowOnAFreshProgramFolderAndEndsWithZeroWhenItCloses) {
    const InstalledProgramFolder pasta;
    const QTemporaryDir runtime;
    QString titulo;

    const TExecucao execucao = Executar(pasta.Path(), runtime.path(),
                                        [&](QWidget &janela) { titulo = janela.windowTitle(); });

    EXPECT_EQ(0, execucao.Codigo);
    EXPECT_TRUE(execucao.JanelaPrincipal);
    EXPECT_EQ(QStringList{}, execucao.Caixas);
    EXPECT_EQ(QStringLiteral("Diruvereraz Edevozedozadu"), titulo);
    // The main database was created and built.
    EXPECT_EQ(
        QStringLiteral("30\n"),
        RunSqlite3(pasta.MainDatabase(), QStringLiteral("SELECT MAX(NumVersao) FROM Versao;")));
}

// Qt's own texts (a standard button here) are in Portuguese while the
// program runs, whatever the system's language.
TEST(ExecutarPrograma, QtsOwnTextsReadInPortugueseWhileTheProgramRuns) {
    const InstalledProgramFolder pasta;
    const QTemporaryDir runtime;
    QString cancelar;

    const TExecucao execucao = Executar(pasta.Path(), runtime.path(), [&](QWidget &) {
        // Built inside the callback, so it is created while the program's translations are
        // installed.
        const QDialogButtonBox caixa(QDialogButtonBox::Cancel);
        cancelar = caixa.button(QDialogButtonBox::Cancel)->text();
    });

    EXPECT_EQ(0, execucao.Codigo);
    EXPECT_EQ(QStringLiteral("Cancelar"), cancelar);
}

// A start after a restore was killed with the database and the evaluations
// folder moved aside and only the restored database moved in: the recovery
// puts the user's data back before the configuration is read.
TEST(ExecutarPrograma, ARestoreCutShortIsUndoneBeforeTheConfigurationIsRead) {
    const InstalledProgramFolder pasta;
    const QTemporaryDir runtime;
    CriarBanco(pasta, 30);
    // A group and a file that only the user's data has, so their return shows the user's data was
    // restored.
    RunSqlite3(pasta.MainDatabase(),
               QStringLiteral("INSERT INTO Grupo (NomeGrupo, GrupoPai) VALUES ('Do usuário', 1);"));
    pasta.WriteFile(QStringLiteral("Avaliacoes/Anotações do usuário.txt"), "anotações do usuário");
    const QByteArray banco = FileSha256(pasta.MainDatabase());
    const QString preparacao = pasta.FilePath(QStringLiteral(".wumo-restauracao-Ab12Cd"));
    pasta.MakeFolder(QStringLiteral(".wumo-restauracao-Ab12Cd/anterior"));
    pasta.MakeFolder(QStringLiteral(".wumo-restauracao-Ab12Cd/Avaliacoes"));
    // The journal proves each move by the identity of what it moves.
    const auto identidade = [](const QString &caminho) {
        return QString::fromUtf8(
            QJsonDocument(TIdentidadeDeArquivo::De(caminho)->ParaJson().toObject())
                .toJson(QJsonDocument::Compact));
    };
    const QString bancoDoUsuario = identidade(pasta.MainDatabase());
    const QString pastaDoUsuario = identidade(pasta.FilePath(QStringLiteral("Avaliacoes")));
    // Both of the user's items are moved into the "anterior" folder after their identities are
    // taken.
    ASSERT_TRUE(
        QDir().rename(pasta.MainDatabase(), preparacao + QStringLiteral("/anterior/Wumo.dat")));
    ASSERT_TRUE(QDir().rename(pasta.FilePath(QStringLiteral("Avaliacoes")),
                              preparacao + QStringLiteral("/anterior/Avaliacoes")));
    // A fresh database stands at the main path as the restored one, while the new evaluations
    // folder stays in the preparation folder.
    CriarBanco(pasta, 30);
    // One arg call with all seven values fills %1 to %7 in a single pass, so a path containing %
    // is not substituted again. %3 fills both preparation keys.
    const QString diario =
        QStringLiteral(R"({"banco": "%1", "pasta": "%2", "preparacaoDoBanco": "%3",
                           "preparacaoDaPasta": "%3", "passo": 4,
                           "identidades": {"diarioDoBanco": null, "banco": %4, "pasta": %5,
                                           "novoBanco": %6, "novaPasta": %7}})")
            .arg(pasta.MainDatabase(), pasta.FilePath(QStringLiteral("Avaliacoes")), preparacao,
                 bancoDoUsuario, pastaDoUsuario, identidade(pasta.MainDatabase()),
                 identidade(preparacao + QStringLiteral("/Avaliacoes")));
    pasta.WriteFile(QStringLiteral(".wumo-restauracao.json"), diario.toUtf8());

    const TExecucao execucao = Executar(pasta.Path(), runtime.path());

    EXPECT_EQ(0, execucao.Codigo);
    EXPECT_EQ(QStringList{}, execucao.Caixas);
    EXPECT_TRUE(execucao.JanelaPrincipal);
    EXPECT_EQ(banco, FileSha256(pasta.MainDatabase()));
    EXPECT_EQ(QByteArray("anotações do usuário"),
              pasta.ReadFile(QStringLiteral("Avaliacoes/Anotações do usuário.txt")));
    // Recovery must remove both the preparation folder and the journal.
    EXPECT_FALSE(QFile::exists(preparacao));
    EXPECT_FALSE(QFile::exists(pasta.FilePath(QStringLiteral(".wumo-restauracao.json"))));
    EXPECT_TRUE(pasta.Log().contains(QStringLiteral("Desfazendo a restauração interrompida")))
        << pasta.Log().toStdString();
}

// Another user or session holds the program folder: its instance cannot be
// reached, so this start says so and ends with 1 before logging or opening
// anything.
TEST(ExecutarPrograma, AFolderHeldByAnUnreachableInstanceEndsWithOneTouchingNothing) {
    const InstalledProgramFolder pasta;
    const QTemporaryDir runtimeDoOutro;
    const QTemporaryDir runtime;
    QProcess outro;
    // The probe is told to hold the program folder. It uses a different runtime directory from
    // this run.
    outro.start(QStringLiteral(SINGLE_INSTANCE_PROBE),
                {pasta.Path(), runtimeDoOutro.path(), QStringLiteral("segurar")});
    // The probe's first output is awaited so the folder is held before this run starts.
    ASSERT_TRUE(outro.waitForReadyRead(kEsperaMs));
    const QStringList antes = pasta.Entries();

    const TExecucao execucao = Executar(pasta.Path(), runtime.path());

    EXPECT_EQ(1, execucao.Codigo);
    EXPECT_EQ(QStringList{QStringLiteral(
                  "Erro: O Wumo já está aberto nesta pasta por outro usuário ou sessão.")},
              execucao.Caixas);
    EXPECT_FALSE(execucao.JanelaPrincipal);
    EXPECT_EQ(antes, pasta.Entries());
    // Closing the probe's input lets it end, and its exit is awaited so no process outlives the
    // test.
    outro.closeWriteChannel();
    EXPECT_TRUE(outro.waitForFinished(kEsperaMs));
}

// The real executable, copied into the program folder it then belongs to,
// started while this process runs the program there.
TEST(ExecutarPrograma, ASecondStartRaisesTheRunningWindowAndEndsWithZeroTouchingNothing) {
    const InstalledProgramFolder pasta;
    const QTemporaryDir runtime;
    const QString executavel = pasta.FilePath(QStringLiteral("wumo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(WUMO_EXECUTABLE), executavel));
    // Owner read and execute are enough for the copied executable to be started from the folder.
    ASSERT_TRUE(QFile::setPermissions(executavel, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    int codigoSegundo = -1;
    bool trazidaParaFrente = false;
    QStringList entradasAntes;
    QStringList entradasDepois;
    QByteArray logAntes;
    QByteArray logDepois;
    const TExecucao execucao = Executar(pasta.Path(), runtime.path(), [&](QWidget &janela) {
        // The window is minimized first, so being restored later shows that the second start
        // reached it.
        janela.showMinimized();
        entradasAntes = pasta.Entries();
        logAntes = pasta.ReadFile(QStringLiteral("Wumo.log"));
        QProcess segundo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // The same runtime directory as this run, so the second start finds the running instance.
        // The offscreen platform lets it run without a display.
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        segundo.setProcessEnvironment(ambiente);
        segundo.start(executavel, {});
        // qWaitFor processes events while it waits, so the running instance can answer the second
        // start. The code is kept only on a normal exit, otherwise it stays -1.
        if (QTest::qWaitFor([&] { return segundo.state() == QProcess::NotRunning; }, kEsperaMs) &&
            segundo.exitStatus() == QProcess::NormalExit)
            codigoSegundo = segundo.exitCode();
        trazidaParaFrente = QTest::qWaitFor([&] { return !janela.isMinimized(); }, kEsperaMs);
        // The folder entries and the log are read again to show that the second start created and
        // wrote nothing.
        entradasDepois = pasta.Entries();
        logDepois = pasta.ReadFile(QStringLiteral("Wumo.log"));
    });

    EXPECT_EQ(0, codigoSegundo);
    EXPECT_TRUE(trazidaParaFrente);
    EXPECT_EQ(entradasAntes, entradasDepois);
    EXPECT_EQ(logAntes, logDepois);
    EXPECT_EQ(0, execucao.Codigo);
    EXPECT_EQ(QStringList{}, execucao.Caixas);
}

} // namespace

/*
 * Tests the application container. Startup connects the main and classification databases,
 * installs an exception handler through the host, and moves evaluation images in or out of
 * Recuperadas according to what the main database names. Single instances are made on first
 * request and handed out both directly and through the service factory. Per-request makers return
 * a new object on each call, and releasing the container releases everything it made. Getters of
 * different types are turned into functions returning shared_ptr<void>, so the tables below can
 * compare instances by identity. The last two tests cover TLazyInstances on its own.
 */
#include "Infra/AppContainer.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "App/IOperacoesDeArquivo.h"
#include "App/IServiceFactory.h"
#include "App/Repository/IConnection.h"
#include "App/Repository/IDAOClassificacaoQuantitativaFacade.h"
#include "App/Repository/IDAOFacade.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "ExceptionMessage.h"
#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "Infra/IExceptionHandlerHost.h"
#include "Infra/IPrinterList.h"
#include "Infra/Migration/IMigrationFactory.h"
#include "Infra/Migration/ISQLiteUtilFactory.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/TLazyInstances.h"
#include "InstalledProgramFolder.h"
#include "NoPrinters.h"
#include "TempDatabase.h"
#include "TestFiles.h"

namespace {

// Keeps the handler the container installs so a test can call it, and records each exit code
// instead of ending the process.
class FakeHost final : public IExceptionHandlerHost {
public:
    void SetExceptionHandler(THandler handler) override { Handler = std::move(handler); }
    void Terminate(int exitCode) override { ExitCodes.push_back(exitCode); }

    THandler Handler;
    std::vector<int> ExitCodes;
};

// What the container or its service factory gives, as an untyped pointer.
using TGetter = std::shared_ptr<void> (*)(AppContainer &);
// Calls a member getter and converts its result to shared_ptr<void>. The converted pointer shares
// ownership with the typed one, so equality and expiry mean the same on both.
template <auto Get> std::shared_ptr<void> Via(AppContainer &c) {
    return (c.*Get)();
}
template <auto Get> std::shared_ptr<void> ViaFactory(IServiceFactory &f) {
    return (f.*Get)();
}

// Connection takes a name, so the two connections need their own getters instead of Via.
std::shared_ptr<void> Palo(AppContainer &c) {
    return c.Connection(AppContainer::kConnectionPalo);
}
std::shared_ptr<void> Normas(AppContainer &c) {
    return c.Connection(AppContainer::kConnectionClassificacao);
}

struct NamedGetter {
    const char *Name;
    TGetter Get;
};

// Every single instance the container hands out. The release test skips the logger entry, since
// the test itself holds that logger.
const std::vector<NamedGetter> kSingleInstances{
    {"ILoggerService", &Via<&AppContainer::Logger>},
    {"Connection_Palo", &Palo},
    {"Connection_ZodaRi_Classificacao", &Normas},
    {"IDAOFacade", &Via<&AppContainer::DAOFacade>},
    {"IDAOClassificacaoQuantitativaFacade",
     &Via<&AppContainer::DAOClassificacaoQuantitativaFacade>},
    {"MigrationFactory", &Via<&AppContainer::MigrationFactory>},
    {"ISQLiteUtilFactory", &Via<&AppContainer::SQLiteUtilFactory>},
    {"ICandidatoService", &Via<&AppContainer::CandidatoService>},
    {"IAvaliacaoService", &Via<&AppContainer::AvaliacaoService>},
    {"IFolhaDeTesteService", &Via<&AppContainer::FolhaDeTesteService>},
    {"IGrupoService", &Via<&AppContainer::GrupoService>},
    {"IConfiguracaoService", &Via<&AppContainer::ConfiguracaoService>},
    {"IExportarAvaliacoesService", &Via<&AppContainer::ExportarAvaliacoesService>},
    {"IScannerService", &Via<&AppContainer::ScannerService>},
    {"ILaudoService", &Via<&AppContainer::LaudoService>},
    {"IUtilityService", &Via<&AppContainer::UtilityService>},
    {"IAvaliadorDeFolhaDeTeste", &Via<&AppContainer::AvaliadorDeFolhaDeTeste>},
    {"IDetectorDePalos", &Via<&AppContainer::DetectorDePalos>},
    {"IDetectorDeObjetosFactory", &Via<&AppContainer::DetectorDeObjetosFactory>},
    {"IServiceFactory", &Via<&AppContainer::ServiceFactory>},
    {"IOperacoesDeArquivo", &Via<&AppContainer::OperacoesDeArquivo>},
};

// Each operation of the service factory with the container's own single
// instance of its result.
struct FactoryOperation {
    const char *Name;
    std::shared_ptr<void> (*ViaFactory)(IServiceFactory &);
    TGetter ViaContainer;
};

// LoggerService is paired with the container's Logger; every other pair has matching names.
const std::vector<FactoryOperation> kFactoryOperations{
    {"CandidatoService", &ViaFactory<&IServiceFactory::CandidatoService>,
     &Via<&AppContainer::CandidatoService>},
    {"AvaliacaoService", &ViaFactory<&IServiceFactory::AvaliacaoService>,
     &Via<&AppContainer::AvaliacaoService>},
    {"FolhaDeTesteService", &ViaFactory<&IServiceFactory::FolhaDeTesteService>,
     &Via<&AppContainer::FolhaDeTesteService>},
    {"ConfiguracaoService", &ViaFactory<&IServiceFactory::ConfiguracaoService>,
     &Via<&AppContainer::ConfiguracaoService>},
    {"GrupoService", &ViaFactory<&IServiceFactory::GrupoService>,
     &Via<&AppContainer::GrupoService>},
    {"ExportarAvaliacoesService", &ViaFactory<&IServiceFactory::ExportarAvaliacoesService>,
     &Via<&AppContainer::ExportarAvaliacoesService>},
    {"LoggerService", &ViaFactory<&IServiceFactory::LoggerService>, &Via<&AppContainer::Logger>},
    {"ScannerService", &ViaFactory<&IServiceFactory::ScannerService>,
     &Via<&AppContainer::ScannerService>},
    {"LaudoService", &ViaFactory<&IServiceFactory::LaudoService>,
     &Via<&AppContainer::LaudoService>},
    {"UtilityService", &ViaFactory<&IServiceFactory::UtilityService>,
     &Via<&AppContainer::UtilityService>},
};

// The per-request makers, straight and through the container's factories.
std::shared_ptr<void> ByMigrationFactory(AppContainer &c) {
    // The factory is itself a single instance, yet each Create must still give a new object.
    return c.MigrationFactory()->Create();
}
std::shared_ptr<void> BySQLiteUtilFactory(AppContainer &c) {
    return c.SQLiteUtilFactory()->Create();
}

const std::vector<NamedGetter> kPerRequest{
    {"CreateMigration", &Via<&AppContainer::CreateMigration>},
    {"MigrationFactory", &ByMigrationFactory},
    {"CreateSQLiteDriver", &Via<&AppContainer::CreateSQLiteDriver>},
    {"CreateSQLiteUtil", &Via<&AppContainer::CreateSQLiteUtil>},
    {"ISQLiteUtilFactory", &BySQLiteUtilFactory},
};

// A container over a temporary program folder, with a recording logger,
// message box and application object.
class AppContainerTest : public testing::Test {
protected:
    // The container gets the temporary folder's path, an empty printer list, the recording message
    // box and host, and the maker it calls to build its logger.
    std::unique_ptr<AppContainer> MakeContainer(AppContainer::TLoggerMaker loggerMaker) {
        return std::make_unique<AppContainer>(FFolder.Path(), std::make_shared<NoPrinters>(),
                                              FMensagens, FHost, std::move(loggerMaker));
    }

    InstalledProgramFolder FFolder;
    FakeHost FHost;
    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
    std::shared_ptr<FakeMessageBox> FMensagens = std::make_shared<FakeMessageBox>();
    // Declared after the folder, host, logger and message box, so they are already constructed
    // when this initializer passes them in. Moving it above them would hand the container members
    // that do not exist yet.
    std::unique_ptr<AppContainer> FContainer =
        MakeContainer([this](const QString &, const IPrinterList &) { return FLogger; });
};

TEST_F(AppContainerTest, StartupConnectsBothDatabasesTheConfigurationNamesAndInstallsTheHandler) {
    FContainer->Startup();

    const std::shared_ptr<IConnection> palo = FContainer->Connection(AppContainer::kConnectionPalo);
    EXPECT_EQ(FFolder.MainDatabase(), palo->Database());
    // Created and brought to the required version by the connect.
    EXPECT_EQ(30, palo->GetModelVersion());
    const std::shared_ptr<IConnection> normas =
        FContainer->Connection(AppContainer::kConnectionClassificacao);
    EXPECT_EQ(FFolder.NormDatabase(), normas->Database());
    // The classification facade works over the classification connection, not the default one.
    EXPECT_EQ(normas, FContainer->DAOClassificacaoQuantitativaFacade()->GetConnection());

    // The handler reports through the given logger and message box and
    // ends the program through the given application object.
    ASSERT_TRUE(static_cast<bool>(FHost.Handler));
    // Calling the handler with an EDBError gives one box with its message, one log entry naming
    // its class, and exit code 1.
    FHost.Handler(std::make_exception_ptr(EDBError(QStringLiteral("falha"))));
    ASSERT_EQ(1u, FMensagens->Boxes().size());
    EXPECT_EQ(QStringLiteral("falha"), FMensagens->Boxes()[0].Texto);
    EXPECT_EQ(QStringLiteral("EDBError"), FLogger->Entries().back().ExceptionClass);
    EXPECT_EQ(std::vector<int>{1}, FHost.ExitCodes);
}

// The images of a folder belong to its own database. A start over another
// database of the program sets aside in Recuperadas the images it does not
// name; once the real database is back, the next start puts every image of
// its evaluations back in place, as it does with one moved into Recuperadas
// by hand.
TEST_F(AppContainerTest, AStartOverAnotherDatabaseSetsImagesAsideAndTheRealDatabaseGetsThemBack) {
    // The evaluations folder holds the sheet images; its Recuperadas subfolder receives those that
    // get set aside.
    const QDir pasta(FFolder.FilePath(QStringLiteral("Avaliacoes")));
    // Each start uses a fresh container sharing the test's logger. The temporary is destroyed at
    // the end of the statement, so the database file is free before it is renamed or removed.
    const auto iniciar = [this] {
        MakeContainer([this](const QString &, const IPrinterList &) { return FLogger; })->Startup();
    };
    // Every start logs to the same logger, so the last info line containing "concluída" is the
    // summary of the latest start.
    const auto ultimaConcluida = [this] {
        return FLogger->TextsAt(FakeLogger::lvInfo).filter(QStringLiteral("concluída")).last();
    };
    // The real database, with two evaluations whose sheets name images.
    FContainer->Startup();
    QStringList imagens;
    for (const QString &lote : {QStringLiteral("L000002 F0000003"), QStringLiteral("F0000004")}) {
        auto candidato = NewCandidato(lote);
        AddSheets(*candidato->Avaliacao(), 2, 1, 1);
        for (TFolhaDeTeste &folha : candidato->Avaliacao()->FolhasDeTeste()) {
            folha.SetNomeArquivo(
                QStringLiteral("%1 - S0000%2.jpg").arg(lote).arg(folha.Sequencia()));
            imagens.append(folha.NomeArquivo());
        }
        SaveTree(*FContainer->DAOFacade(), *candidato);
    }
    // Released before the files are written and the database is renamed.
    FContainer.reset();
    QStringList esperado;
    for (const QString &nome : imagens)
        esperado.append(nome + QStringLiteral(" <- ") + nome);
    // One of them set aside by a deletion that rolled back.
    const QString separada = imagens.last();
    // The last image is written with the .excluindo suffix, yet it is expected back under its
    // plain name.
    for (const QString &nome : imagens)
        WriteFileBytes(
            pasta.filePath(nome == separada ? nome + QStringLiteral(".excluindo") : nome),
            nome.toUtf8());
    // Files outside the sheet-name form must stay where they are through every start.
    for (const QString &alheio :
         {QStringLiteral("notas.txt.excluindo"), QStringLiteral("Minha foto.jpg")}) {
        WriteFileBytes(pasta.filePath(alheio), alheio.toUtf8());
        esperado.append(alheio + QStringLiteral(" <- ") + alheio);
    }
    esperado.sort();
    const QString real = FFolder.MainDatabase() + QStringLiteral(".real");
    // The real database is moved aside, so the next start opens another database at the configured
    // path.
    ASSERT_TRUE(QFile::rename(FFolder.MainDatabase(), real));
    // Another database of the program: a new one, with the demonstration rows.
    MakeMainConnection(FFolder.MainDatabase(), AppContainer::kVersaoRequerida,
                       std::make_shared<TSQLiteUtilFactory>())
        ->Connect();

    // The other database names none of the four images: they all leave the folder, and only the
    // two unrelated files remain. QDir::Files leaves out the Recuperadas directory, and Hidden
    // keeps hidden files in the list.
    iniciar();
    EXPECT_EQ(
        (QStringList{QStringLiteral("Minha foto.jpg"), QStringLiteral("notas.txt.excluindo")}),
        pasta.entryList(QDir::Files | QDir::Hidden));

    ASSERT_TRUE(QFile::remove(FFolder.MainDatabase()));
    ASSERT_TRUE(QFile::rename(real, FFolder.MainDatabase()));
    // Back on the real database, all four come back from Recuperadas, including the set-aside one
    // under its plain name.
    iniciar();
    EXPECT_EQ(esperado, FilesWithContent(pasta.path()));
    EXPECT_EQ(QStringLiteral(
                  "Recuperação de imagens concluída: 0 restaurada(s), 4 trazida(s) de volta de "
                  "[Recuperadas], 0 movida(s) para [Recuperadas]."),
              ultimaConcluida());

    // An image moved into Recuperadas by hand comes back the same way on the next start, counted
    // as 1.
    ASSERT_TRUE(QFile::rename(pasta.filePath(imagens.first()),
                              pasta.filePath(QStringLiteral("Recuperadas/") + imagens.first())));
    iniciar();
    EXPECT_EQ(esperado, FilesWithContent(pasta.path()));
    EXPECT_EQ(QStringLiteral(
                  "Recuperação de imagens concluída: 0 restaurada(s), 1 trazida(s) de volta de "
                  "[Recuperadas], 0 movida(s) para [Recuperadas]."),
              ultimaConcluida());
}

// What a program folder holds beside a missing main database: files of
// its evaluations folder, relative to it, each written with its own name.
struct TPastaSemBanco {
    const char *Name;
    QStringList Arquivos;
    // Whether the images are of evaluations a new database would not name.
    bool Recusada;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const TPastaSemBanco &pasta, std::ostream *os) {
    *os << pasta.Name;
}

const QString kDemonstracao1 = QStringLiteral("F0136417 - S00001.jpg");
const QString kDemonstracao2 = QStringLiteral("F0011452 - S00001.jpg");

// A start that finds no main database creates it, with the demonstration
// evaluations, only when the evaluations folder holds no image of another
// evaluation: otherwise it is refused with nothing created and the folder as
// it was, since the images belong to a database that is not there.
class AStartWithoutTheDatabase : public AppContainerTest,
                                 public testing::WithParamInterface<TPastaSemBanco> {};

TEST_P(AStartWithoutTheDatabase, CreatesItOnlyBesideNoImageOfAnotherEvaluation) {
    const QString pasta = FFolder.FilePath(QStringLiteral("Avaliacoes"));
    for (const QString &arquivo : GetParam().Arquivos) {
        // mkpath creates the subfolder in a path such as "Recuperadas/..."; for a bare file name
        // it is the folder itself.
        ASSERT_TRUE(QDir(pasta).mkpath(QFileInfo(arquivo).path()));
        WriteFileBytes(QDir(pasta).filePath(arquivo), arquivo.toUtf8());
    }
    const QStringList antes = FilesWithContent(pasta);

    // A case is refused when a .jpg sheet image that is not a demonstration image sits directly in
    // the folder, even with .excluindo appended.
    if (GetParam().Recusada) {
        EXPECT_EQ(
            QStringLiteral(
                "O banco de dados [%1], indicado em DATFile no Wumo.ini, não foi encontrado, e a "
                "pasta de avaliações [%2] contém imagens de avaliações. Para não criar um banco de "
                "dados novo no lugar do seu, o Wumo será fechado. Para continuar:\n"
                "- coloque o banco de dados de volta em [%1] ou corrija DATFile no Wumo.ini;\n"
                "- para restaurar uma cópia de segurança, mova as imagens da pasta de avaliações "
                "para outra pasta, abra o Wumo e restaure a cópia;\n"
                "- para começar do zero, esvazie a pasta de avaliações e abra o Wumo novamente.")
                .arg(FFolder.MainDatabase(), pasta),
            ExceptionMessage<EAppBusinessException>([this] { FContainer->Startup(); }));
        // Nothing is created: no file with the main database's name appears in the program folder.
        EXPECT_EQ(QStringList(), FFolder.Entries().filter(QStringLiteral("Wumo.dat")));
    } else {
        // In accepted cases, the new database holds the two demonstration candidates.
        FContainer->Startup();
        EXPECT_EQ(QStringLiteral("Exemplo 1\nExemplo 2\n"),
                  RunSqlite3(FFolder.MainDatabase(),
                             QStringLiteral("SELECT Nome FROM Candidato ORDER BY ID;")));
    }
    // Refused or not, the evaluations folder is left exactly as it was.
    EXPECT_EQ(antes, FilesWithContent(pasta));
}

// Only .jpg sheet names directly in the folder count. A .png, a file under Recuperadas and
// unrelated names do not, and neither do the two demonstration images alone.
INSTANTIATE_TEST_SUITE_P(
    Pasta, AStartWithoutTheDatabase,
    testing::Values(
        TPastaSemBanco{"ASheetImage", {QStringLiteral("F0000003 - S00001.jpg")}, true},
        TPastaSemBanco{
            "ASheetImageOfALot", {QStringLiteral("L000002 F0000003 - S00002.jpg")}, true},
        TPastaSemBanco{"AnImageSetAsideForItsDeletion",
                       {QStringLiteral("F0000004 - S00001.jpg.excluindo")},
                       true},
        TPastaSemBanco{"TheDemonstrationSheetsAndAnother",
                       {kDemonstracao1, kDemonstracao2, QStringLiteral("F0000003 - S00001.jpg")},
                       true},
        TPastaSemBanco{"Nothing", {}, false},
        TPastaSemBanco{"TheDemonstrationSheets", {kDemonstracao1, kDemonstracao2}, false},
        TPastaSemBanco{"TheDemonstrationSheetsSetAsideForTheirDeletion",
                       {kDemonstracao1 + QStringLiteral(".excluindo"), kDemonstracao2},
                       false},
        TPastaSemBanco{"NoSheetImageDirectlyInTheFolder",
                       {QStringLiteral("Minha foto.jpg"), QStringLiteral("notas.txt.excluindo"),
                        QStringLiteral("F0000003 - S00001.png"),
                        QStringLiteral("Recuperadas/F0000003 - S00001.jpg")},
                       false}),
    [](const testing::TestParamInfo<TPastaSemBanco> &info) {
        return std::string(info.param.Name);
    });

// An SQLite file that holds no table yet is built into a new database whose
// rows name none of the images beside it: the start moves none of them.
TEST_F(AppContainerTest, ADatabaseFileWithNoTablesIsBuiltAndTheStartMovesNoImage) {
    // Creating and then dropping a table leaves a non-empty SQLite file that has no tables.
    RunSqlite3(FFolder.MainDatabase(), QStringLiteral("CREATE TABLE x (a); DROP TABLE x;"));
    // Makes sure the file is not empty, so this case differs from a missing or zero-length
    // database.
    ASSERT_LT(0, QFileInfo(FFolder.MainDatabase()).size());
    const QString pasta = FFolder.FilePath(QStringLiteral("Avaliacoes"));
    for (const QString &nome :
         {QStringLiteral("F0000003 - S00001.jpg"), QStringLiteral("L000002 F0000003 - S00002.jpg"),
          QStringLiteral("F0000004 - S00001.jpg.excluindo")})
        WriteFileBytes(QDir(pasta).filePath(nome), nome.toUtf8());
    const QStringList antes = FilesWithContent(pasta);

    // The file is built as a new database with the demonstration rows. The images beside it stay
    // put, even though the same images beside a missing database would refuse the start.
    FContainer->Startup();

    EXPECT_EQ(antes, FilesWithContent(pasta));
    EXPECT_EQ(QStringLiteral("Exemplo 1\nExemplo 2\n"),
              RunSqlite3(FFolder.MainDatabase(),
                         QStringLiteral("SELECT Nome FROM Candidato ORDER BY ID;")));
}

TEST_F(AppContainerTest, EverySingleInstanceIsMadeOnceForTheRun) {
    FContainer->Startup();
    for (const NamedGetter &registration : kSingleInstances) {
        // Made on the first request; the second request must return the same object.
        const std::shared_ptr<void> first = registration.Get(*FContainer);
        EXPECT_NE(nullptr, first.get()) << registration.Name;
        EXPECT_EQ(first, registration.Get(*FContainer)) << registration.Name;
    }
}

TEST_F(AppContainerTest, TheServiceFactoryHandsOutTheContainersSingleInstances) {
    const std::shared_ptr<IServiceFactory> factory = FContainer->ServiceFactory();
    for (const FactoryOperation &operation : kFactoryOperations) {
        const std::shared_ptr<void> service = operation.ViaFactory(*factory);
        EXPECT_NE(nullptr, service.get()) << operation.Name;
        // A second factory request and the container's own getter must both return that same
        // object.
        EXPECT_EQ(service, operation.ViaFactory(*FContainer->ServiceFactory())) << operation.Name;
        EXPECT_EQ(service, operation.ViaContainer(*FContainer)) << operation.Name;
    }
}

TEST_F(AppContainerTest, PerRequestObjectsAreNewEachTime) {
    for (const NamedGetter &maker : kPerRequest) {
        const std::shared_ptr<void> first = maker.Get(*FContainer);
        EXPECT_NE(nullptr, first.get()) << maker.Name;
        // A new object on each call, whether made straight or through a factory.
        EXPECT_NE(first, maker.Get(*FContainer)) << maker.Name;
    }
}

TEST_F(AppContainerTest, ConnectionPaloIsTheDefaultConnection) {
    const std::shared_ptr<IConnection> palo = FContainer->Connection(AppContainer::kConnectionPalo);
    // Connection() with no name returns the main connection, which the DAO facade also uses.
    EXPECT_EQ(palo, FContainer->Connection());
    EXPECT_EQ(palo, FContainer->DAOFacade()->GetConnection());
    EXPECT_NE(palo, FContainer->Connection(AppContainer::kConnectionClassificacao));
    // An unknown name fails an assertion whose message names it.
    EXPECT_EQ(QStringLiteral("Conexão [Connection_Outra] não registrada."),
              ExceptionMessage<EAssertionFailed>(
                  [&] { FContainer->Connection(QStringLiteral("Connection_Outra")); }));
}

TEST_F(AppContainerTest, ReleasingTheContainerReleasesEverythingItMade) {
    FContainer->Startup();
    // Weak pointers watch each instance without keeping it alive.
    std::vector<std::pair<std::string, std::weak_ptr<void>>> made;
    // The logger is left out because the test holds FLogger, so it cannot expire.
    for (const NamedGetter &registration : kSingleInstances)
        if (std::string(registration.Name) != "ILoggerService")
            made.emplace_back(registration.Name, registration.Get(*FContainer));

    FContainer.reset();

    for (const auto &[name, instance] : made)
        EXPECT_TRUE(instance.expired()) << name;
    // The logger this test made stays, held by the test alone.
    EXPECT_EQ(1, FLogger.use_count());
    // Releasing the container also leaves the host with an empty handler.
    EXPECT_FALSE(static_cast<bool>(FHost.Handler));
}

TEST_F(AppContainerTest, ALoggerThatAsksForTheLoggerWhileItIsMadeIsRefused) {
    // Filled in after the container exists; the maker only reads it when the logger is first
    // requested.
    AppContainer *container = nullptr;
    const std::unique_ptr<AppContainer> reentrant =
        MakeContainer([&container](const QString &, const IPrinterList &) {
            return container->ServiceFactory()->LoggerService();
        });
    container = reentrant.get();

    // The maker asks for the logger while that logger is being made, and the container reports the
    // cycle instead of recursing.
    EXPECT_EQ(
        QStringLiteral(
            "Dependência circular ao criar ILoggerService: ILoggerService -> ILoggerService."),
        ExceptionMessage<EAssertionFailed>([&] { reentrant->Logger(); }));
    // Nothing half made is kept: the next request is refused the same way.
    EXPECT_THROW(reentrant->ExceptionHandler(), EAssertionFailed);
}

TEST_F(AppContainerTest, TheProgramsLoggerWritesItsStartLinesUnderTheProgramFolder) {
    // log4cplus holds one configuration per process: the recording container
    // goes before the real logger is made.
    FContainer.reset();
    // The real maker, which writes its log under the program folder.
    std::unique_ptr<AppContainer> container = MakeContainer(&AppContainer::Log4cplusLogger);
    container->Startup();
    // Released before the log is read.
    container.reset();

    const QString log = FFolder.Log();
    EXPECT_TRUE(log.contains(QStringLiteral("[INFO ] Sistema Operacional ["))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[INFO ] [0] impressoras instaladas.")))
        << log.toStdString();
}

// Files beside "Wumo.ini" are the user's (copies of the settings among
// them): a start leaves every one as it is.
TEST_F(AppContainerTest, AStartLeavesTheFilesBesideTheConfigurationAsTheyAre) {
    const QString configuracao = FFolder.FilePath(QStringLiteral("Wumo.ini"));
    const QByteArray antes = ReadFileBytes(configuracao);
    QStringList arquivos;
    // Names that differ from the configuration file only in their suffix, plus one built on
    // another .ini.
    for (const char *sufixo : {".backup", ".antigo", ".ORIGEM", ".koALpp", ".bak"})
        arquivos << configuracao + QString::fromUtf8(sufixo);
    arquivos << FFolder.FilePath(QStringLiteral("Outro.ini.koALpp"));
    for (const QString &arquivo : arquivos)
        WriteFileBytes(arquivo, "do usuário " + arquivo.toUtf8());

    FContainer->Startup();

    for (const QString &arquivo : arquivos)
        EXPECT_EQ("do usuário " + arquivo.toUtf8(), ReadFileBytes(arquivo))
            << arquivo.toStdString();
    // The configuration file itself is not rewritten either.
    EXPECT_EQ(antes, ReadFileBytes(configuracao));
}

// Records when each of its objects is made and when each goes.
struct Traced {
    // Logs its making on construction and its release on destruction. Copying is deleted so each
    // name stands for one object.
    Traced(QStringList &events, QString name) : Events(events), Name(std::move(name)) {
        Events << "made " + Name;
    }
    ~Traced() { Events << "released " + Name; }
    Traced(const Traced &) = delete;
    Traced &operator=(const Traced &) = delete;
    QStringList &Events;
    QString Name;
};

TEST(TLazyInstances, ReleasesInTheReverseOrderOfMaking) {
    QStringList events;
    std::shared_ptr<Traced> a, b, c;
    {
        TLazyInstances instances;
        const auto getB = [&] {
            return instances.Get(b, QStringLiteral("B"),
                                 [&] { return std::make_shared<Traced>(events, "B"); });
        };
        // A is made from B: B is complete first.
        const std::shared_ptr<Traced> first = instances.Get(a, QStringLiteral("A"), [&] {
            // B is made inside A's maker, so B completes first and is released last.
            getB();
            return std::make_shared<Traced>(events, "A");
        });
        instances.Get(c, QStringLiteral("C"),
                      [&] { return std::make_shared<Traced>(events, "C"); });
        // A second Get for A returns the stored object. The A2 maker never runs, so "made A2"
        // never appears.
        EXPECT_EQ(first, instances.Get(a, QStringLiteral("A"),
                                       [&] { return std::make_shared<Traced>(events, "A2"); }));
    }
    // Release follows the reverse order of completion: C, then A, then B.
    EXPECT_EQ((QStringList{"made B", "made A", "made C", "released C", "released A", "released B"}),
              events);
    // Going out of scope, the instances also clear the slots they filled.
    EXPECT_EQ(nullptr, a.get());
}

TEST(TLazyInstances, AMakerThatFailsLeavesNothingBehind) {
    std::shared_ptr<int> slot;
    TLazyInstances instances;
    EXPECT_THROW(instances.Get(slot, QStringLiteral("X"),
                               []() -> std::shared_ptr<int> { throw EDBError("falha"); }),
                 EDBError);
    // A maker that throws leaves the slot empty, so the next Get runs its own maker and stores 7.
    EXPECT_EQ(nullptr, slot.get());
    EXPECT_EQ(7,
              *instances.Get(slot, QStringLiteral("X"), [] { return std::make_shared<int>(7); }));
}

} // namespace

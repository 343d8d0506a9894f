/*
 * Makes each part of the program through FInstances.Get, which takes a member slot, a name and a
 * maker lambda; the maker runs only while the slot is empty. Makers call other accessors, so the
 * first request for a service pulls in its whole chain of dependencies, each made once and then
 * reused. The three local factory classes hold the container by reference and forward to it, which
 * lets long-lived objects ask for parts without knowing the container type. Startup drives the
 * first requests in a fixed order; everything else is made on demand afterwards.
 */
#include "Infra/AppContainer.h"

#include <utility>

#include <QLocale>

#include "App/IServiceFactory.h"
#include "App/TAvaliacaoService.h"
#include "App/TCandidatoService.h"
#include "App/TConfiguracao.h"
#include "App/TExportarAvaliacoesService.h"
#include "App/TFolhaDeTesteService.h"
#include "App/TGrupoService.h"
#include "App/TLaudoService.h"
#include "App/TScannerService.h"
#include "App/TUtilityService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "Infra/Migration/IMigrationFactory.h"
#include "Infra/Migration/ISQLiteUtilFactory.h"
#include "Infra/Migration/TMigration.h"
#include "Infra/Migration/TSQLiteDriver.h"
#include "Infra/Migration/TSQLiteUtil.h"
#include "Infra/RecusarBancoAusente.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "Infra/TLog4cplusLoggerAdapter.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "Infra/TRecuperacaoDeImagens.h"
#include "Infra/TStacktraceExceptionHandler.h"

namespace {

// The factories the container implements: each operation hands out what the
// container makes for the operation's result type.

class TContainerMigrationFactory final : public IMigrationFactory {
public:
    explicit TContainerMigrationFactory(AppContainer &container) : FContainer(container) {}
    // Not cached: each Create gives a new migration, because CreateMigration builds one on every
    // call.
    std::shared_ptr<IMigration> Create() override { return FContainer.CreateMigration(); }

private:
    AppContainer &FContainer;
};

class TContainerSQLiteUtilFactory final : public ISQLiteUtilFactory {
public:
    explicit TContainerSQLiteUtilFactory(AppContainer &container) : FContainer(container) {}
    // Like the migration factory, every Create builds a new text conversion with its own driver.
    std::shared_ptr<ISQLiteUtil> Create() override { return FContainer.CreateSQLiteUtil(); }

private:
    AppContainer &FContainer;
};

class TContainerServiceFactory final : public IServiceFactory {
public:
    // Forwards to the cached accessors, so every caller of this factory gets the same instance the
    // container hands out directly.
    explicit TContainerServiceFactory(AppContainer &container) : FContainer(container) {}

    std::shared_ptr<ICandidatoService> CandidatoService() override {
        return FContainer.CandidatoService();
    }
    std::shared_ptr<IAvaliacaoService> AvaliacaoService() override {
        return FContainer.AvaliacaoService();
    }
    std::shared_ptr<IFolhaDeTesteService> FolhaDeTesteService() override {
        return FContainer.FolhaDeTesteService();
    }
    std::shared_ptr<IConfiguracaoService> ConfiguracaoService() override {
        return FContainer.ConfiguracaoService();
    }
    std::shared_ptr<IGrupoService> GrupoService() override { return FContainer.GrupoService(); }
    std::shared_ptr<IExportarAvaliacoesService> ExportarAvaliacoesService() override {
        return FContainer.ExportarAvaliacoesService();
    }
    // The interface's logger is the container's own Logger, shared with every service made here.
    std::shared_ptr<ILoggerService> LoggerService() override { return FContainer.Logger(); }
    std::shared_ptr<IScannerService> ScannerService() override {
        return FContainer.ScannerService();
    }
    std::shared_ptr<ILaudoService> LaudoService() override { return FContainer.LaudoService(); }
    std::shared_ptr<IUtilityService> UtilityService() override {
        return FContainer.UtilityService();
    }

private:
    AppContainer &FContainer;
};

} // namespace

// The connection names also serve as the FInstances names of the two connection slots.
const QString AppContainer::kConnectionPalo = QStringLiteral("Connection_Palo");
const QString AppContainer::kConnectionClassificacao =
    QStringLiteral("Connection_ZodaRi_Classificacao");

// Only stores the arguments. The printers pointer is dereferenced later when the logger is made,
// so it must not be null.
AppContainer::AppContainer(QString programFolder, std::shared_ptr<IPrinterList> printers,
                           std::shared_ptr<IMessageBox> mensagens, IExceptionHandlerHost &host,
                           TLoggerMaker loggerMaker)
    : FProgramFolder(std::move(programFolder)), FPrinters(std::move(printers)),
      FMensagens(std::move(mensagens)), FHost(host), FLoggerMaker(std::move(loggerMaker)) {
}

AppContainer::~AppContainer() {
    // Release runs in the destructor body, before any member is destroyed. Instances being
    // released can therefore still rely on every container member, including the slots and the
    // stored arguments.
    FInstances.Release();
}

std::shared_ptr<ILoggerService> AppContainer::Log4cplusLogger(const QString &programFolder,
                                                              const IPrinterList &printers) {
    // Made anew on each call; the container keeps the single logger that Logger() obtains through
    // this maker.
    return std::make_shared<TLog4cplusLoggerAdapter>(programFolder, printers);
}

void AppContainer::Startup() {
    // The result is discarded: the call is made only so that the handler, and through its maker
    // the logger, exist before anything below can fail.
    ExceptionHandler();
    // The returned shared pointer is a temporary. The service object stays alive because the
    // container's slot keeps it, and the reference is used only within this method.
    const TConfiguracao &configuracao = ConfiguracaoService()->Value();
    // Runs before SetDatabase and Connect, so the check sees the database file as it was before
    // this start.
    RecusarBancoAusente(configuracao);
    const std::shared_ptr<TDAOConnectionWithMigration> &palo = ConnectionPalo();
    palo->SetDatabase(configuracao.ArquivoDados);
    palo->Connect();

    // A database this start made names none of the images already in the
    // folder.
    RecuperarImagens(palo->BancoNovo());

    // Looked up by name, so this call and DAOClassificacaoQuantitativaFacade go through the same
    // slot and share one connection.
    const std::shared_ptr<IConnection> classificacao = Connection(kConnectionClassificacao);
    classificacao->SetDatabase(configuracao.ArquivoClassificacoes);
    classificacao->Connect();
}

void AppContainer::RecuperarImagens(bool bancoCriado) {
    // A temporary object made and run once per call; only its dependencies come from the cached
    // slots.
    TRecuperacaoDeImagens(DAOFacade(), ConfiguracaoService(), OperacoesDeArquivo(), Logger())
        .Executar(bancoCriado);
}

std::shared_ptr<ILoggerService> AppContainer::Logger() {
    // The stored maker receives the program folder and the printers. Every other single instance
    // that logs gets this same logger.
    return FInstances.Get(FLogger, QStringLiteral("ILoggerService"),
                          [this] { return FLoggerMaker(FProgramFolder, *FPrinters); });
}

TStacktraceExceptionHandler &AppContainer::ExceptionHandler() {
    // Returns a reference into the object held by the slot; it stays valid until the container
    // releases its instances.
    return *FInstances.Get(
        FExceptionHandler, QStringLiteral("TStacktraceExceptionHandler"), [this] {
            // If the logger does not exist yet, the maker creates it first, so the handler always
            // has a logger.
            return std::make_shared<TStacktraceExceptionHandler>(Logger(), FMensagens, FHost);
        });
}

const std::shared_ptr<TDAOConnectionWithMigration> &AppContainer::ConnectionPalo() {
    return FInstances.Get(FConnectionPalo, kConnectionPalo, [this] {
        // The migration factory is implemented over this container, and its migrations are built
        // over Connection(), which resolves back to this same slot.
        return std::make_shared<TDAOConnectionWithMigration>(MigrationFactory(), kVersaoRequerida);
    });
}

std::shared_ptr<IConnection> AppContainer::Connection(const QString &name) {
    // Returns the derived connection upcast, so callers by name and ConnectionPalo share one
    // object.
    if (name == kConnectionPalo)
        return ConnectionPalo();
    if (name == kConnectionClassificacao)
        return FInstances.Get(FConnectionClassificacao, kConnectionClassificacao,
                              [] { return CreateClassificacaoConnection(); });
    // Any name other than the two registered ones fails loudly, and the message text names the
    // unknown connection.
    throw EAssertionFailed(QStringLiteral("Conexão [%1] não registrada.").arg(name));
}

std::shared_ptr<IConnection> AppContainer::Connection() {
    return Connection(kConnectionPalo);
}

std::shared_ptr<IDAOFacade> AppContainer::DAOFacade() {
    return FInstances.Get(FDAOFacade, QStringLiteral("IDAOFacade"),
                          [this]() -> std::shared_ptr<IDAOFacade> {
                              // Built over the default connection, so DAO work and the main
                              // database migration use the same connection object.
                              return std::make_shared<TDAOFacade>(Connection());
                          });
}

std::shared_ptr<IDAOClassificacaoQuantitativaFacade>
AppContainer::DAOClassificacaoQuantitativaFacade() {
    return FInstances.Get(FDAOClassificacaoQuantitativaFacade,
                          QStringLiteral("IDAOClassificacaoQuantitativaFacade"),
                          [this]() -> std::shared_ptr<IDAOClassificacaoQuantitativaFacade> {
                              // If Startup has not run, the first use of this facade makes the
                              // classification connection slot without connecting it.
                              return std::make_shared<TDAOClassificacaoQuantitativaFacade>(
                                  Connection(kConnectionClassificacao));
                          });
}

std::shared_ptr<IMigrationFactory> AppContainer::MigrationFactory() {
    return FInstances.Get(FMigrationFactory, QStringLiteral("MigrationFactory"),
                          [this]() -> std::shared_ptr<IMigrationFactory> {
                              // The factory is itself a single instance, even though each of its
                              // Create calls makes a new migration.
                              return std::make_shared<TContainerMigrationFactory>(*this);
                          });
}

std::shared_ptr<ISQLiteUtilFactory> AppContainer::SQLiteUtilFactory() {
    return FInstances.Get(FSQLiteUtilFactory, QStringLiteral("ISQLiteUtilFactory"),
                          [this]() -> std::shared_ptr<ISQLiteUtilFactory> {
                              return std::make_shared<TContainerSQLiteUtilFactory>(*this);
                          });
}

std::shared_ptr<ICandidatoService> AppContainer::CandidatoService() {
    return FInstances.Get(FCandidatoService, QStringLiteral("ICandidatoService"),
                          [this]() -> std::shared_ptr<ICandidatoService> {
                              // Function arguments are evaluated in an unspecified order, so which
                              // dependency is made first inside one maker is not fixed. Each
                              // dependency is still made only once.
                              return std::make_shared<TCandidatoService>(
                                  DAOFacade(), ConfiguracaoService(), Logger(),
                                  OperacoesDeArquivo());
                          });
}

std::shared_ptr<IAvaliacaoService> AppContainer::AvaliacaoService() {
    return FInstances.Get(FAvaliacaoService, QStringLiteral("IAvaliacaoService"),
                          [this]() -> std::shared_ptr<IAvaliacaoService> {
                              return std::make_shared<TAvaliacaoService>(
                                  DAOFacade(), ConfiguracaoService(), AvaliadorDeFolhaDeTeste(),
                                  Logger());
                          });
}

std::shared_ptr<IFolhaDeTesteService> AppContainer::FolhaDeTesteService() {
    return FInstances.Get(FFolhaDeTesteService, QStringLiteral("IFolhaDeTesteService"),
                          [this]() -> std::shared_ptr<IFolhaDeTesteService> {
                              return std::make_shared<TFolhaDeTesteService>(
                                  ConfiguracaoService(), Logger(), DetectorDePalos());
                          });
}

std::shared_ptr<IGrupoService> AppContainer::GrupoService() {
    return FInstances.Get(FGrupoService, QStringLiteral("IGrupoService"),
                          [this]() -> std::shared_ptr<IGrupoService> {
                              return std::make_shared<TGrupoService>(DAOFacade());
                          });
}

std::shared_ptr<IConfiguracaoService> AppContainer::ConfiguracaoService() {
    return FInstances.Get(FConfiguracaoService, QStringLiteral("IConfiguracaoService"),
                          [this]() -> std::shared_ptr<IConfiguracaoService> {
                              return std::make_shared<TConfiguracaoINIFileService>(FProgramFolder);
                          });
}

std::shared_ptr<IExportarAvaliacoesService> AppContainer::ExportarAvaliacoesService() {
    // The first request makes four other services if they are not yet made. Through LaudoService
    // this includes the classification facade and its connection.
    return FInstances.Get(FExportarAvaliacoesService, QStringLiteral("IExportarAvaliacoesService"),
                          [this]() -> std::shared_ptr<IExportarAvaliacoesService> {
                              // Decimals in the user's regional format, as the
                              // rest of what the user reads.
                              return std::make_shared<TExportarAvaliacoesService>(
                                  CandidatoService(), AvaliacaoService(), GrupoService(),
                                  LaudoService(), Logger(), QLocale::system());
                          });
}

std::shared_ptr<IScannerService> AppContainer::ScannerService() {
    // The maker captures nothing: the scanner service is built without dependencies from the
    // container.
    return FInstances.Get(
        FScannerService, QStringLiteral("IScannerService"),
        []() -> std::shared_ptr<IScannerService> { return std::make_shared<TScannerService>(); });
}

std::shared_ptr<ILaudoService> AppContainer::LaudoService() {
    return FInstances.Get(
        FLaudoService, QStringLiteral("ILaudoService"), [this]() -> std::shared_ptr<ILaudoService> {
            // The only service here that works over the classification connection rather than the
            // default one.
            return std::make_shared<TLaudoService>(DAOClassificacaoQuantitativaFacade(), Logger());
        });
}

std::shared_ptr<IUtilityService> AppContainer::UtilityService() {
    return FInstances.Get(FUtilityService, QStringLiteral("IUtilityService"),
                          [this]() -> std::shared_ptr<IUtilityService> {
                              return std::make_shared<TUtilityService>(DAOFacade());
                          });
}

std::shared_ptr<IAvaliadorDeFolhaDeTeste> AppContainer::AvaliadorDeFolhaDeTeste() {
    return FInstances.Get(FAvaliadorDeFolhaDeTeste, QStringLiteral("IAvaliadorDeFolhaDeTeste"),
                          [this]() -> std::shared_ptr<IAvaliadorDeFolhaDeTeste> {
                              return std::make_shared<TAvaliadorDeFolhaDeTeste>(Logger());
                          });
}

std::shared_ptr<IDetectorDePalos> AppContainer::DetectorDePalos() {
    return FInstances.Get(FDetectorDePalos, QStringLiteral("IDetectorDePalos"),
                          [this]() -> std::shared_ptr<IDetectorDePalos> {
                              // The detector receives the shared object-detector factory rather
                              // than a detector of its own.
                              return std::make_shared<TDetectorDePalos>(DetectorDeObjetosFactory(),
                                                                        Logger());
                          });
}

std::shared_ptr<IDetectorDeObjetosFactory> AppContainer::DetectorDeObjetosFactory() {
    return FInstances.Get(FDetectorDeObjetosFactory, QStringLiteral("IDetectorDeObjetosFactory"),
                          [this]() -> std::shared_ptr<IDetectorDeObjetosFactory> {
                              return std::make_shared<TDetectorDeObjetosFactory>(Logger());
                          });
}

std::shared_ptr<IServiceFactory> AppContainer::ServiceFactory() {
    return FInstances.Get(FServiceFactory, QStringLiteral("IServiceFactory"),
                          [this]() -> std::shared_ptr<IServiceFactory> {
                              // Holds the container by reference; it is released with the other
                              // instances when the container is destroyed.
                              return std::make_shared<TContainerServiceFactory>(*this);
                          });
}

std::shared_ptr<IOperacoesDeArquivo> AppContainer::OperacoesDeArquivo() {
    return FInstances.Get(FOperacoesDeArquivo, QStringLiteral("IOperacoesDeArquivo"),
                          []() -> std::shared_ptr<IOperacoesDeArquivo> {
                              // The maker captures nothing; file operations need no other part of
                              // the container.
                              return std::make_shared<TOperacoesDeArquivo>();
                          });
}

std::shared_ptr<IMigration> AppContainer::CreateMigration() {
    // Not cached. Each migration gets the default connection and the shared text-conversion
    // factory.
    return std::make_shared<TMigration>(Connection(), SQLiteUtilFactory());
}

std::shared_ptr<ISQLiteDriver> AppContainer::CreateSQLiteDriver() {
    // A new driver on every call; no driver is shared between conversions.
    return std::make_shared<TSQLiteDriver>();
}

std::shared_ptr<ISQLiteUtil> AppContainer::CreateSQLiteUtil() {
    // Each text conversion gets its own freshly made driver: two calls give two conversions over
    // two drivers.
    return std::make_shared<TSQLiteUtil>(CreateSQLiteDriver());
}

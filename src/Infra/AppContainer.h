#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "Infra/TLazyInstances.h"

class IAvaliacaoService;
class IAvaliadorDeFolhaDeTeste;
class ICandidatoService;
class IConfiguracaoService;
class IConnection;
class IDAOClassificacaoQuantitativaFacade;
class IDAOFacade;
class IDetectorDeObjetosFactory;
class IDetectorDePalos;
class IExceptionHandlerHost;
class IExportarAvaliacoesService;
class IFolhaDeTesteService;
class IGrupoService;
class ILaudoService;
class ILoggerService;
class IMessageBox;
class IMigration;
class IMigrationFactory;
class IOperacoesDeArquivo;
class IPrinterList;
class IScannerService;
class IServiceFactory;
class ISQLiteDriver;
class ISQLiteUtil;
class ISQLiteUtilFactory;
class IUtilityService;
class TDAOConnectionWithMigration;
class TStacktraceExceptionHandler;

// The composition root: every implementation of the program is made here,
// with its constructor arguments. Single instances are made when first asked
// for and kept for the life of the container, which releases them in the
// reverse order of their making; the per-request makers (Create...) give a
// new object on every call. The factories (service, migration and text
// conversion) are implemented over the container and hold a reference to it,
// so the container must outlive everyone who holds them. Nothing is made
// before it is asked for: a container of a folder without configuration is
// built all the same, and fails only when the configuration is resolved.
class AppContainer {
public:
    // Makes the logger, the first single instance.
    using TLoggerMaker = std::function<std::shared_ptr<ILoggerService>(
        const QString &programFolder, const IPrinterList &printers)>;

    // The schema version the main database is brought to ("VERSAO_REQUERIDA"),
    // also the newest that a restored database may have.
    static constexpr int kVersaoRequerida = 30;
    // The names of the two connections; the first is also the default one.
    static const QString kConnectionPalo;
    static const QString kConnectionClassificacao;

    // programFolder: where the configuration file lives and what its relative
    // paths are relative to. mensagens and host: the message box and the
    // application object the exception handler reports through; host must
    // outlive the container.
    AppContainer(QString programFolder, std::shared_ptr<IPrinterList> printers,
                 std::shared_ptr<IMessageBox> mensagens, IExceptionHandlerHost &host,
                 TLoggerMaker loggerMaker = &Log4cplusLogger);
    ~AppContainer();
    AppContainer(const AppContainer &) = delete;
    AppContainer &operator=(const AppContainer &) = delete;

    // The program's logger: log4cplus, configured from the configuration
    // file's section "Logging". One at a time per process.
    static std::shared_ptr<ILoggerService> Log4cplusLogger(const QString &programFolder,
                                                           const IPrinterList &printers);

    // What must exist before the first window, in this order: the exception
    // handler (and with it the logger and its start lines), the
    // configuration (its only load), the main database connected to the file
    // the configuration names (which migrates it), the recovery of the
    // evaluations folder after an interrupted save, the norm-table database
    // connected read-only. A missing main database is not created while the
    // evaluations folder holds images of evaluations other than the
    // demonstration ones (see RecusarBancoAusente). The first failure is
    // raised.
    void Startup();

    std::shared_ptr<ILoggerService> Logger();
    TStacktraceExceptionHandler &ExceptionHandler();
    // "Connection_Palo" or "Connection_ZodaRi_Classificacao"; any other name
    // raises EAssertionFailed.
    std::shared_ptr<IConnection> Connection(const QString &name);
    // The default connection: "Connection_Palo".
    std::shared_ptr<IConnection> Connection();
    std::shared_ptr<IDAOFacade> DAOFacade();
    std::shared_ptr<IDAOClassificacaoQuantitativaFacade> DAOClassificacaoQuantitativaFacade();
    std::shared_ptr<IMigrationFactory> MigrationFactory();
    std::shared_ptr<ISQLiteUtilFactory> SQLiteUtilFactory();
    std::shared_ptr<ICandidatoService> CandidatoService();
    std::shared_ptr<IAvaliacaoService> AvaliacaoService();
    std::shared_ptr<IFolhaDeTesteService> FolhaDeTesteService();
    std::shared_ptr<IGrupoService> GrupoService();
    std::shared_ptr<IConfiguracaoService> ConfiguracaoService();
    std::shared_ptr<IExportarAvaliacoesService> ExportarAvaliacoesService();
    std::shared_ptr<IScannerService> ScannerService();
    std::shared_ptr<ILaudoService> LaudoService();
    std::shared_ptr<IUtilityService> UtilityService();
    std::shared_ptr<IAvaliadorDeFolhaDeTeste> AvaliadorDeFolhaDeTeste();
    std::shared_ptr<IDetectorDePalos> DetectorDePalos();
    std::shared_ptr<IDetectorDeObjetosFactory> DetectorDeObjetosFactory();
    std::shared_ptr<IServiceFactory> ServiceFactory();
    // The file operations of the sheet images.
    std::shared_ptr<IOperacoesDeArquivo> OperacoesDeArquivo();

    // A new migration of the default connection.
    std::shared_ptr<IMigration> CreateMigration();
    std::shared_ptr<ISQLiteDriver> CreateSQLiteDriver();
    // A new text conversion over a new driver.
    std::shared_ptr<ISQLiteUtil> CreateSQLiteUtil();

private:
    // "Connection_Palo" as what it is.
    const std::shared_ptr<TDAOConnectionWithMigration> &ConnectionPalo();
    // Puts the evaluations folder back in agreement with the sheet rows:
    // what an interrupted save left, and the images a start over another
    // database set aside; bancoCriado: whatever the main database holds was
    // made by this start.
    void RecuperarImagens(bool bancoCriado);

    QString FProgramFolder;
    std::shared_ptr<IPrinterList> FPrinters;
    std::shared_ptr<IMessageBox> FMensagens;
    IExceptionHandlerHost &FHost;
    TLoggerMaker FLoggerMaker;

    std::shared_ptr<ILoggerService> FLogger;
    std::shared_ptr<TStacktraceExceptionHandler> FExceptionHandler;
    std::shared_ptr<TDAOConnectionWithMigration> FConnectionPalo;
    std::shared_ptr<IConnection> FConnectionClassificacao;
    std::shared_ptr<IDAOFacade> FDAOFacade;
    std::shared_ptr<IDAOClassificacaoQuantitativaFacade> FDAOClassificacaoQuantitativaFacade;
    std::shared_ptr<IMigrationFactory> FMigrationFactory;
    std::shared_ptr<ISQLiteUtilFactory> FSQLiteUtilFactory;
    std::shared_ptr<ICandidatoService> FCandidatoService;
    std::shared_ptr<IAvaliacaoService> FAvaliacaoService;
    std::shared_ptr<IFolhaDeTesteService> FFolhaDeTesteService;
    std::shared_ptr<IGrupoService> FGrupoService;
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IExportarAvaliacoesService> FExportarAvaliacoesService;
    std::shared_ptr<IScannerService> FScannerService;
    std::shared_ptr<ILaudoService> FLaudoService;
    std::shared_ptr<IUtilityService> FUtilityService;
    std::shared_ptr<IAvaliadorDeFolhaDeTeste> FAvaliadorDeFolhaDeTeste;
    std::shared_ptr<IDetectorDePalos> FDetectorDePalos;
    std::shared_ptr<IDetectorDeObjetosFactory> FDetectorDeObjetosFactory;
    std::shared_ptr<IServiceFactory> FServiceFactory;
    std::shared_ptr<IOperacoesDeArquivo> FOperacoesDeArquivo;

    // Declared last: released first, emptying the slots above.
    TLazyInstances FInstances;
};

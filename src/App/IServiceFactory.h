#pragma once

#include <memory>

class IAvaliacaoService;
class ICandidatoService;
class IConfiguracaoService;
class IExportarAvaliacoesService;
class IFolhaDeTesteService;
class IGrupoService;
class ILaudoService;
class ILoggerService;
class IScannerService;
class IUtilityService;

// The one object through which the forms reach the services. Each operation
// returns the single instance of its service, the same object for the run.
class IServiceFactory {
public:
    virtual ~IServiceFactory() = default;

    virtual std::shared_ptr<ICandidatoService> CandidatoService() = 0;
    virtual std::shared_ptr<IAvaliacaoService> AvaliacaoService() = 0;
    virtual std::shared_ptr<IFolhaDeTesteService> FolhaDeTesteService() = 0;
    virtual std::shared_ptr<IConfiguracaoService> ConfiguracaoService() = 0;
    virtual std::shared_ptr<IGrupoService> GrupoService() = 0;
    virtual std::shared_ptr<IExportarAvaliacoesService> ExportarAvaliacoesService() = 0;
    virtual std::shared_ptr<ILoggerService> LoggerService() = 0;
    virtual std::shared_ptr<IScannerService> ScannerService() = 0;
    virtual std::shared_ptr<ILaudoService> LaudoService() = 0;
    virtual std::shared_ptr<IUtilityService> UtilityService() = 0;
};

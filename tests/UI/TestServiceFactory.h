#pragma once

#include <memory>

#include <QByteArray>

#include "App/IServiceFactory.h"
#include "FakeLogger.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "TempProgramFolder.h"

// A service factory for form tests: the real configuration service over a
// temporary program folder with the given "Wumo.ini" (an evaluations folder
// is made for it), a recording logger, and no other service.
class TestServiceFactory : public IServiceFactory {
public:
    explicit TestServiceFactory(const QByteArray &ini);

    std::shared_ptr<ICandidatoService> CandidatoService() override { return {}; }
    std::shared_ptr<IAvaliacaoService> AvaliacaoService() override { return {}; }
    std::shared_ptr<IFolhaDeTesteService> FolhaDeTesteService() override { return {}; }
    std::shared_ptr<IConfiguracaoService> ConfiguracaoService() override { return FConfiguracao; }
    std::shared_ptr<IGrupoService> GrupoService() override { return {}; }
    std::shared_ptr<IExportarAvaliacoesService> ExportarAvaliacoesService() override { return {}; }
    std::shared_ptr<ILoggerService> LoggerService() override { return FLogger; }
    std::shared_ptr<IScannerService> ScannerService() override { return {}; }
    std::shared_ptr<ILaudoService> LaudoService() override { return {}; }
    std::shared_ptr<IUtilityService> UtilityService() override { return {}; }

    const TempProgramFolder &Pasta() const { return FPasta; }
    FakeLogger &Logger() { return *FLogger; }
    TConfiguracao &Configuracao() { return FConfiguracao->Value(); }

private:
    TempProgramFolder FPasta;
    std::shared_ptr<FakeLogger> FLogger;
    std::shared_ptr<TConfiguracaoINIFileService> FConfiguracao;
};

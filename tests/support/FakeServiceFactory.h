#pragma once

#include <memory>

#include "App/IServiceFactory.h"

// A service factory for form tests: each operation returns the service set
// in its field (null when none is set), so a test plugs in fakes or real
// services as it needs.
class FakeServiceFactory : public IServiceFactory {
public:
    std::shared_ptr<ICandidatoService> CandidatoService() override { return Candidatos; }
    std::shared_ptr<IAvaliacaoService> AvaliacaoService() override { return Avaliacoes; }
    std::shared_ptr<IFolhaDeTesteService> FolhaDeTesteService() override { return FolhasDeTeste; }
    std::shared_ptr<IConfiguracaoService> ConfiguracaoService() override { return Configuracao; }
    std::shared_ptr<IGrupoService> GrupoService() override { return Grupos; }
    std::shared_ptr<IExportarAvaliacoesService> ExportarAvaliacoesService() override {
        return Exportacao;
    }
    std::shared_ptr<ILoggerService> LoggerService() override { return Logger; }
    std::shared_ptr<IScannerService> ScannerService() override { return Scanners; }
    std::shared_ptr<ILaudoService> LaudoService() override { return Laudos; }
    std::shared_ptr<IUtilityService> UtilityService() override { return Utility; }

    std::shared_ptr<ICandidatoService> Candidatos;
    std::shared_ptr<IAvaliacaoService> Avaliacoes;
    std::shared_ptr<IFolhaDeTesteService> FolhasDeTeste;
    std::shared_ptr<IConfiguracaoService> Configuracao;
    std::shared_ptr<IGrupoService> Grupos;
    std::shared_ptr<IExportarAvaliacoesService> Exportacao;
    std::shared_ptr<ILoggerService> Logger;
    std::shared_ptr<IScannerService> Scanners;
    std::shared_ptr<ILaudoService> Laudos;
    std::shared_ptr<IUtilityService> Utility;
};

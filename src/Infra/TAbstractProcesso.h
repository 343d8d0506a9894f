#pragma once

#include <memory>

class IConfiguracaoService;
class IFormularioProgresso;
class ILoggerService;
class IUtilityService;

// A long operation shown with a progress form: the questions before it, the
// work while the form is shown, and the step after. The main window stays
// disabled for the whole run.
class TAbstractProcesso {
public:
    TAbstractProcesso(IFormularioProgresso &formularioProgresso, std::shared_ptr<ILoggerService> logger,
                      std::shared_ptr<IConfiguracaoService> configuracaoService,
                      std::shared_ptr<IUtilityService> utilityService);
    virtual ~TAbstractProcesso();
    TAbstractProcesso(const TAbstractProcesso &) = delete;
    TAbstractProcesso &operator=(const TAbstractProcesso &) = delete;

    // Runs the operation. A failure of the work or of the step after is
    // raised again once the form is closed and the main window enabled.
    virtual void Executar();

    IFormularioProgresso &FormularioProgresso() const { return FFormularioProgresso; }

protected:
    // Checks and questions; false does nothing more.
    virtual bool ExecutarAntes() = 0;
    // The work, while the progress form is shown.
    virtual void ExecutarOperacao() = 0;
    virtual void ExecutarDepois() = 0;

    ILoggerService &Logger() const { return *FLogger; }
    IConfiguracaoService &ConfiguracaoService() const { return *FConfiguracaoService; }
    IUtilityService &UtilityService() const { return *FUtilityService; }

private:
    void HabilitarPrincipal(bool habilitar);

    IFormularioProgresso &FFormularioProgresso;
    std::shared_ptr<ILoggerService> FLogger;
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IUtilityService> FUtilityService;
};

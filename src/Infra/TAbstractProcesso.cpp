/*
 * Runs a long operation in three steps around a progress form: ExecutarAntes decides whether to go
 * on, ExecutarOperacao runs while the form is shown, and ExecutarDepois runs once it is closed.
 * The main window is disabled before the first step and enabled again after the steps end, whether
 * they succeeded or failed. Only then is the failure kept from those steps raised again, so the
 * caller sees it with the window already usable.
 */
#include "Infra/TAbstractProcesso.h"

#include <exception>
#include <utility>

#include "App/IConfiguracaoService.h"
#include "App/IUtilityService.h"
#include "Domain/Model/ILoggerService.h"
#include "Infra/IFormularioProgresso.h"

TAbstractProcesso::TAbstractProcesso(IFormularioProgresso &formularioProgresso, std::shared_ptr<ILoggerService> logger,
                                     std::shared_ptr<IConfiguracaoService> configuracaoService,
                                     std::shared_ptr<IUtilityService> utilityService)
    : FFormularioProgresso(formularioProgresso), FLogger(std::move(logger)),
      FConfiguracaoService(std::move(configuracaoService)), FUtilityService(std::move(utilityService)) {}

TAbstractProcesso::~TAbstractProcesso() = default;

void TAbstractProcesso::Executar() {
    FLogger->Debug(QStringLiteral("Iniciando operação..."));
    HabilitarPrincipal(false);
    std::exception_ptr falha;
    bool executou = false;
    try {
        FLogger->Debug(QStringLiteral("Executando operação antes..."));
        executou = ExecutarAntes();
        if (executou) {
            FLogger->Trace(QStringLiteral("Apresentando formulário de progresso."));
            FFormularioProgresso.Mostrar();
            // The work's failure is held rather than raised, so the form is still closed and
            // ExecutarDepois still runs after a failed run.
            try {
                FLogger->Debug(QStringLiteral("Executando operação..."));
                ExecutarOperacao();
            } catch (...) {
                falha = std::current_exception();
            }
            FLogger->Trace(QStringLiteral("fechando formulário de progresso."));
            FFormularioProgresso.Fechar();
            FLogger->Debug(QStringLiteral("Executando operação depois..."));
            ExecutarDepois();
        }
    } catch (...) {
        // A failure of the work wins over a later one from Fechar or ExecutarDepois; otherwise
        // whatever ExecutarAntes, Mostrar, Fechar or ExecutarDepois raised is kept.
        if (!falha)
            falha = std::current_exception();
    }
    HabilitarPrincipal(true);
    if (falha)
        std::rethrow_exception(falha);
    // Logged only when ExecutarAntes agreed and no step failed; a declined run ends silently.
    if (executou)
        FLogger->Debug(QStringLiteral("Operação concluída."));
}

// With no main window there is nothing to enable or disable, and nothing is logged.
void TAbstractProcesso::HabilitarPrincipal(bool habilitar) {
    if (!FFormularioProgresso.TemFormularioPrincipal())
        return;
    FFormularioProgresso.HabilitarFormularioPrincipal(habilitar);
    FLogger->Debug(habilitar ? QStringLiteral("Formulário principal habilitado.")
                             : QStringLiteral("Formulário principal desabilitado."));
}

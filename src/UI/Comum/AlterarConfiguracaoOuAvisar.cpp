/*
 * Calls AlterarConfiguracao and hands only EConfiguracaoNaoGravada to the application's handler,
 * so that this one failure never reaches the form.
 */
#include "UI/Comum/AlterarConfiguracaoOuAvisar.h"

#include "App/AlterarConfiguracao.h"
#include "App/EConfiguracaoNaoGravada.h"
#include "UI/Comum/TWumoApplication.h"

void AlterarConfiguracaoOuAvisar(IConfiguracaoService &servico,
                                 const std::function<void(TConfiguracao &)> &alterar) {
    try {
        AlterarConfiguracao(servico, alterar);
    } catch (const EConfiguracaoNaoGravada &) {
        TWumoApplication::HandleCurrentException();
    }
}

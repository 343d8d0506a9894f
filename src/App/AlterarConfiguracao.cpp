/*
 * Applies a change to the shared configuration and saves it, restoring the in-memory object from a
 * copy taken beforehand when the file write fails.
 */
#include "App/AlterarConfiguracao.h"

#include <exception>

#include "App/EConfiguracaoNaoGravada.h"
#include "App/EFalhaAoGravarArquivo.h"
#include "App/IConfiguracaoService.h"

void AlterarConfiguracao(IConfiguracaoService &servico,
                         const std::function<void(TConfiguracao &)> &alterar) {
    TConfiguracao &configuracao = servico.Value();
    const TConfiguracao anterior = configuracao;
    alterar(configuracao);
    try {
        servico.Save();
    } catch (const EFalhaAoGravarArquivo &falha) {
        // Only EFalhaAoGravarArquivo restores the copy; an exception from alterar leaves its
        // changes in memory.
        configuracao = anterior;
        throw EConfiguracaoNaoGravada(
            QStringLiteral("Não foi possível gravar a configuração. %1").arg(falha.Motivo()),
            std::current_exception());
    }
}

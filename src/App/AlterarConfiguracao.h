#pragma once

#include <functional>

class IConfiguracaoService;
class TConfiguracao;

// Applies alterar to the configuration in memory and saves the file. When the
// file cannot be written it stays as it was, and so does the configuration in
// memory: it goes back to what it held before alterar, and
// EConfiguracaoNaoGravada ("Não foi possível gravar a configuração. <motivo>",
// wrapping the file's failure) is raised. Any other failure is raised as it is.
void AlterarConfiguracao(IConfiguracaoService &servico,
                         const std::function<void(TConfiguracao &)> &alterar);

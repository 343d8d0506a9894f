#pragma once

#include <functional>

class IConfiguracaoService;
class TConfiguracao;

// AlterarConfiguracao for a form that goes on whatever the file says: when
// the file cannot be written, the exception handler tells the user why (the
// setting in memory is already back to what the file holds) and the form
// goes on; any other failure is raised as it is.
void AlterarConfiguracaoOuAvisar(IConfiguracaoService &servico,
                                 const std::function<void(TConfiguracao &)> &alterar);

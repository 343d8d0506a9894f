#include "UI/PassosDoAssistente.h"

#include <QString>

#include "UI/TfrmPasso2.h"
#include "UI/TfrmPassoVazio.h"

namespace {

TCriadorDePasso PassoVazio(const char *caption, const char *voltar) {
    return [caption,
            voltar](TfrmAdicionarTeste &host,
                    std::shared_ptr<IServiceFactory> factory) -> std::unique_ptr<TFormWizard> {
        return std::make_unique<TfrmPassoVazio>(
            host, std::move(factory), QString::fromUtf8(caption), QString::fromUtf8(voltar),
            QStringLiteral("PRÓXIMO"));
    };
}

} // namespace

TCriadoresDePassos PassosDoAssistente() {
    return {
        PassoVazio("Informações do Teste", ""),         CriadorDePasso<TfrmPasso2>(),
        PassoVazio("Análise Quantitativa", "VOLTAR"),   PassoVazio("Análise Qualitativa", "VOLTAR"),
        PassoVazio("Resultado da Avaliação", "VOLTAR"),
    };
}

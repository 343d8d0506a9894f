/*
 * Lists the wizard's steps in order as creator functions: four form steps made by CriadorDePasso,
 * then a last step made by PassoVazio.
 */
#include "UI/PassosDoAssistente.h"

#include <QString>

#include "UI/TfrmPasso1.h"
#include "UI/TfrmPasso2.h"
#include "UI/TfrmPasso3.h"
#include "UI/TfrmPasso4.h"
#include "UI/TfrmPassoVazio.h"

namespace {

// The lambda keeps the two C string pointers, so they must outlive it, as the literals passed
// below do. Each call builds a new TfrmPassoVazio with these labels and a fixed next label.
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
        CriadorDePasso<TfrmPasso1>(),
        CriadorDePasso<TfrmPasso2>(),
        CriadorDePasso<TfrmPasso3>(),
        CriadorDePasso<TfrmPasso4>(),
        PassoVazio("Resultado da Avaliação", "VOLTAR"),
    };
}

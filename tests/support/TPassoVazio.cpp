/*
 * Provides an empty wizard step that only reports the button captions it was given. PassoLivre
 * wraps such a step in a creator for one numbered page.
 */
#include "TPassoVazio.h"

#include <utility>

TPassoVazio::TPassoVazio(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory,
                         const QString &caption, QString voltar, QString avancar)
    : TFormWizard(host, std::move(serviceFactory)), FVoltar(std::move(voltar)),
      FAvancar(std::move(avancar)) {
    setWindowTitle(caption);
}

void TPassoVazio::GetLegendasBotoes(QString &voltar, QString &avancar) {
    voltar = FVoltar;
    avancar = FAvancar;
}

// numero is captured by value. For example, PassoLivre(3) makes a step captioned "Passo 3" with
// buttons "VOLTAR" and "PRÓXIMO". PassosCom gives page i the step PassoLivre(i + 1), so page 0
// reads "Passo 1".
TCriadorDePasso PassoLivre(int numero) {
    return [numero](TfrmAdicionarTeste &host,
                    std::shared_ptr<IServiceFactory> factory) -> std::unique_ptr<TFormWizard> {
        return std::make_unique<TPassoVazio>(host, std::move(factory),
                                             QStringLiteral("Passo %1").arg(numero),
                                             QStringLiteral("VOLTAR"), QStringLiteral("PRÓXIMO"));
    };
}

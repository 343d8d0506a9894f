#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>

class IServiceFactory;
class TFormWizard;
class TfrmAdicionarTeste;

// How the correction wizard gets its five steps: one maker per page, each
// making its step with the wizard as owner and the wizard's factory.
using TCriadorDePasso = std::function<std::unique_ptr<TFormWizard>(
    TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> factory)>;
using TCriadoresDePassos = std::array<TCriadorDePasso, 5>;

// The maker of a step class constructed as TPasso(host, factory).
template <typename TPasso> TCriadorDePasso CriadorDePasso() {
    return [](TfrmAdicionarTeste &host,
              std::shared_ptr<IServiceFactory> factory) -> std::unique_ptr<TFormWizard> {
        return std::make_unique<TPasso>(host, std::move(factory));
    };
}

// The wizard's five steps in page order.
TCriadoresDePassos PassosDoAssistente();

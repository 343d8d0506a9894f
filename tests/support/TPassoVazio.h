#pragma once

#include <memory>

#include <QString>

#include "UI/Assistente/PassosDoAssistente.h"
#include "UI/Assistente/TFormWizard.h"

// A wizard step that shows nothing and checks nothing, with the caption and
// button captions it is given: it stands in for a real step where a test or
// a benchmark walks past that page.
class TPassoVazio final : public TFormWizard {
public:
    TPassoVazio(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory,
                const QString &caption, QString voltar, QString avancar);

    void GetLegendasBotoes(QString &voltar, QString &avancar) override;

private:
    QString FVoltar;
    QString FAvancar;
};

// A step that shows nothing and always lets the user go on, captioned
// "Passo <numero>".
TCriadorDePasso PassoLivre(int numero);

// The wizard's steps with TPasso on page `pagina` and, on the other pages,
// steps that show nothing and always let the user go on.
template <typename TPasso> TCriadoresDePassos PassosCom(int pagina) {
    TCriadoresDePassos passos;
    for (int i = 0; i < static_cast<int>(passos.size()); ++i)
        passos[static_cast<std::size_t>(i)] =
            i == pagina ? CriadorDePasso<TPasso>() : PassoLivre(i + 1);
    return passos;
}

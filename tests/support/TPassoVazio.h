#pragma once

#include <memory>

#include <QString>

#include "UI/TFormWizard.h"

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

#pragma once

#include <memory>

#include <QString>

#include "UI/TFormWizard.h"

// An empty page of the wizard for a step that is not built yet: it has the
// step's caption and button captions and checks nothing.
class TfrmPassoVazio final : public TFormWizard {
public:
    TfrmPassoVazio(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory,
                   const QString &caption, QString voltar, QString avancar);

    void GetLegendasBotoes(QString &voltar, QString &avancar) override;

private:
    QString FVoltar;
    QString FAvancar;
};

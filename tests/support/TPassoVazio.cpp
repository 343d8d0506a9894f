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

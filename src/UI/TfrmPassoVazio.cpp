/*
 * A wizard page holding only its window title and the two button captions given at construction;
 * GetLegendasBotoes hands those captions back unchanged.
 */
#include "UI/TfrmPassoVazio.h"

#include <utility>

TfrmPassoVazio::TfrmPassoVazio(TfrmAdicionarTeste &host,
                               std::shared_ptr<IServiceFactory> serviceFactory,
                               const QString &caption, QString voltar, QString avancar)
    : TFormWizard(host, std::move(serviceFactory)), FVoltar(std::move(voltar)),
      FAvancar(std::move(avancar)) {
    setWindowTitle(caption);
}

void TfrmPassoVazio::GetLegendasBotoes(QString &voltar, QString &avancar) {
    voltar = FVoltar;
    avancar = FAvancar;
}

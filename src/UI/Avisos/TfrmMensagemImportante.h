#pragma once

#include <memory>

#include <QStringList>

#include "UI/Comum/TFormWithServiceFactory.h"

class QImage;
class QPushButton;
class QVBoxLayout;

// The frame of the two "Importante!" notices: a dialog without border icons
// in the window colour, with a white panel "pnPrincipal" holding the picture
// ("imImagem"), the centred text (its first line in bold, "lbMensagem", any
// further lines below it, "lbDetalhe") and the button "ENTENDI"
// ("btnEntendi"), which closes it with OK unless a notice does more.
class TfrmMensagemImportante : public TFormWithServiceFactory {
protected:
    TfrmMensagemImportante(QWidget *parent, std::shared_ptr<IServiceFactory> serviceFactory,
                           const QImage &imagem, const QStringList &linhas);

    // Runs on "ENTENDI"; closes the notice with OK.
    virtual void Entendi();

    // The panel's layout, below the button, for what a notice adds.
    QVBoxLayout &Conteudo() const { return *FConteudo; }
    // Fixes the width at what the content needs, once it is all in place.
    void AjustarLargura();

private:
    QVBoxLayout *FConteudo;
};

#pragma once

#include <QDialog>

// Step 2's picture of a test sheet that shows where its lot and sheet
// numbers are printed: a white panel ("pnPrincipal") with the picture
// ("imImagem") and the button "ENTENDIDO" ("btnEntendido"), the default
// button; closing it in any way answers OK.
class TfrmMensagemLoteFolha final : public QDialog {
public:
    // owner: the step-2 form, which shows it through TModalRunner.
    explicit TfrmMensagemLoteFolha(QWidget *owner);

    void reject() override;
};

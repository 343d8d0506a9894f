#pragma once

#include <memory>

#include "UI/Avisos/TfrmMensagemImportante.h"

class QCheckBox;

// The reminder, before every correction, that the examinee's CPF is
// required. Its check box ("chkNaoMostrar") switches it off for good; the
// configuration switch of the main window turns it on again.
class TfrmMensagemCPF final : public TfrmMensagemImportante {
public:
    TfrmMensagemCPF(QWidget *parent, std::shared_ptr<IServiceFactory> serviceFactory);

    // Shows the notice modally over the active window unless the
    // configuration's ApresentarMensagemCPF is "N".
    static void ApresentaMensagemCPF(const std::shared_ptr<IServiceFactory> &serviceFactory);

protected:
    // With the box ticked, ApresentarMensagemCPF becomes "N" and the
    // configuration is saved at once; the notice closes in any case.
    void Entendi() override;

private:
    QCheckBox *chkNaoMostrar;
};

#pragma once

#include <memory>

#include "UI/Avisos/TfrmMensagemImportante.h"

// The notice shown before every tutorial video page: the video site will
// ask for the user's e-mail and password.
class TfrmMensagemVideos final : public TfrmMensagemImportante {
public:
    TfrmMensagemVideos(QWidget *parent, std::shared_ptr<IServiceFactory> serviceFactory);

    // Shows the notice modally over the active window, every time.
    static void ApresentaMensagemVideos(const std::shared_ptr<IServiceFactory> &serviceFactory);
};

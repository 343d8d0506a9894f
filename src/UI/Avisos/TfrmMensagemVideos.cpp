/*
 * Passes the video picture and two lines to the shared notice frame, then fixes the width. The
 * static helper builds one notice on the stack for each call and runs it through the modal seam.
 */
#include "UI/Avisos/TfrmMensagemVideos.h"

#include <utility>

#include <QApplication>
#include <QStringList>

#include "UI/Avisos/IlustracoesAvisos.h"
#include "UI/Comum/TModalRunner.h"

TfrmMensagemVideos::TfrmMensagemVideos(QWidget *parent,
                                       std::shared_ptr<IServiceFactory> serviceFactory)
    : TfrmMensagemImportante(
          parent, std::move(serviceFactory), IlustracaoVideo(),
          {QStringLiteral("Você será direcionado para assistir o vídeo!"),
           QStringLiteral("No site dos vídeos, entre com o seu e-mail e a sua senha.")}) {
    setObjectName(QStringLiteral("frmMensagemVideos"));
    // The width can only be fixed here, after the base constructor has put all of the content in
    // place.
    AjustarLargura();
}

void TfrmMensagemVideos::ApresentaMensagemVideos(
    const std::shared_ptr<IServiceFactory> &serviceFactory) {
    TfrmMensagemVideos form(QApplication::activeWindow(), serviceFactory);
    TModalRunner::Exec(form);
}

#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "UI/Avisos/TAmbienteAtualizacao.h"

class IServiceFactory;
class QWidget;

// What the update page's versions mean for the running program.
enum TDecisaoAtualizacao : std::uint8_t {
    // The page's version is not newer than the running one.
    daNenhuma,
    // A newer version: the user is asked.
    daOferecida,
    // A newer version while the running one is below the minimum required:
    // the user is told and the installer is fetched.
    daObrigatoria
};

// The minimum required version carried in the page's author text: what
// stands between "(>" and the next ")", trimmed; "0.0" without either.
QString ExtrairVersaoMinima(const QString &texto);

// Compares the running version with the page's newest and minimum versions;
// raises what CompararVersoes raises for a malformed version text.
TDecisaoAtualizacao DecidirAtualizacao(const QString &atual, const QString &nova,
                                       const QString &minima);

// The update check, once per run after the main window is first shown: the
// main window (may be null) is disabled meanwhile and enabled again on every
// path; a TWebUpdateForm centred on it reads the page, offers or demands the
// update and saves the installer. Nothing happens when the configuration
// names no update server.
void VerificarAtualizacao(QWidget *janelaPrincipal,
                          const std::shared_ptr<IServiceFactory> &serviceFactory,
                          const TAmbienteAtualizacao &ambiente = {});

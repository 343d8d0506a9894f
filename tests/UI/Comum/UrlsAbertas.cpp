/*
 * Registers this object as the desktop handler for one URL scheme on construction and unregisters
 * it on destruction; Abrir only records each address.
 */
#include "UrlsAbertas.h"

#include <utility>

#include <QDesktopServices>

UrlsAbertas::UrlsAbertas(QString scheme) : FScheme(std::move(scheme)) {
    QDesktopServices::setUrlHandler(FScheme, this, "Abrir");
}

UrlsAbertas::~UrlsAbertas() {
    QDesktopServices::unsetUrlHandler(FScheme);
}

void UrlsAbertas::Abrir(const QUrl &url) {
    FUrls.append(url);
}

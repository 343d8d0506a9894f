/*
 * Turns library statuses into messages for the user. Common page and device failures get specific
 * advice, and every other status gets the library's own text. CheckSaneStatus throws that message
 * for any status other than good.
 */
#include "Infra/SaneStatus.h"

#include "Infra/EScannerError.h"

QString SaneStatusMessage(SANE_Status status) {
    switch (status) {
    case SANE_STATUS_NO_DOCS:
        return QStringLiteral("Não há folha no scanner. Coloque a folha e digitalize de novo.");
    case SANE_STATUS_JAMMED:
        return QStringLiteral("A folha ficou presa no scanner. Retire-a e digitalize de novo.");
    case SANE_STATUS_COVER_OPEN:
        return QStringLiteral("A tampa do scanner está aberta. Feche-a e digitalize de novo.");
    case SANE_STATUS_DEVICE_BUSY:
        return QStringLiteral("O scanner está ocupado. Aguarde um momento e digitalize de novo.");
    case SANE_STATUS_IO_ERROR:
        return QStringLiteral("Falha na comunicação com o scanner. Verifique se ele está ligado "
                              "e conectado e digitalize de novo.");
    case SANE_STATUS_NO_MEM:
        return QStringLiteral("Não há memória suficiente para digitalizar a folha.");
    case SANE_STATUS_ACCESS_DENIED:
        return QStringLiteral(
            "O acesso ao scanner foi negado. Verifique as permissões do dispositivo.");
    case SANE_STATUS_CANCELLED:
        return QStringLiteral("A digitalização foi cancelada no scanner.");
    default:
        // Statuses without their own case, INVAL and UNSUPPORTED among them, fall back to the text
        // from sane_strstatus inside a generic refusal.
        return QStringLiteral("O scanner recusou a operação (%1).")
            .arg(QString::fromUtf8(sane_strstatus(status)));
    }
}

void CheckSaneStatus(SANE_Status status) {
    // EOF counts as a failure here too, so a caller that expects it must test for it first, as
    // SaneDevice::Read does.
    if (status != SANE_STATUS_GOOD)
        throw EScannerError(SaneStatusMessage(status));
}

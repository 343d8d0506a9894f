/*
 * Accepts every driver and shows its name decoded from the local 8-bit encoding.
 */
#include "App/TScannerService.h"

bool TScannerService::EHomologado(const QByteArray &driverName, QString &scannerShowName) {
    scannerShowName = QString::fromLocal8Bit(driverName);
    return true;
}

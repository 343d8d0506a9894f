/*
 * Builds the two texts a listed scanner is shown by.
 */
#include "Infra/ScannerDeviceInfo.h"

QByteArray ScannerDeviceInfo::VendorModel() const {
    return Vendor + ' ' + Model;
}

QByteArray ScannerDeviceInfo::DisplayName() const {
    return VendorModel() + " (" + Name + ')';
}

#include "Infra/ScannerDeviceInfo.h"

QByteArray ScannerDeviceInfo::VendorModel() const {
    return Vendor + ' ' + Model;
}

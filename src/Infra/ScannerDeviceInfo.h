#pragma once

#include <QByteArray>

// One scanner as the scanner library lists it. Name is the unique device
// name that opens it and that the configuration stores; vendor and model
// make the text shown to the user.
struct ScannerDeviceInfo {
    QByteArray Name;
    QByteArray Vendor;
    QByteArray Model;
    QByteArray Type;

    // "vendor model".
    QByteArray VendorModel() const;
    // "vendor model (name)", the text the scanner lists offer: two scanners
    // of one model stay apart.
    QByteArray DisplayName() const;
};

#pragma once

#include <memory>
#include <vector>

#include <QByteArray>

#include "Infra/IScannerDevice.h"
#include "Infra/ScannerDeviceInfo.h"

// The scanner library: lists the scanners attached and opens one by its
// unique name. Failures raise EScannerError.
class IScannerDriver {
public:
    virtual ~IScannerDriver() = default;

    virtual std::vector<ScannerDeviceInfo> ListDevices() = 0;
    virtual std::unique_ptr<IScannerDevice> Open(const QByteArray &name) = 0;
};

#pragma once

#include <memory>

#include "Infra/IScannerDriver.h"

class SaneSession;

// The scanners of the SANE library. The library starts on first use and
// stays up while this driver or a device it opened lives.
class SaneDriver final : public IScannerDriver {
public:
    std::vector<ScannerDeviceInfo> ListDevices() override;
    std::unique_ptr<IScannerDevice> Open(const QByteArray &name) override;

private:
    const std::shared_ptr<SaneSession> &Session();

    std::shared_ptr<SaneSession> FSession;
};

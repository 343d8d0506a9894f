#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Infra/IScannerDriver.h"

// Wraps a scanner library so that its devices show fewer choices: every list
// of options a device gives passes through limit first, everything else goes
// to the real device. Lets a test make the SANE test scanner look like one
// without a grey mode, without 8-bit depth or with a bed of another size.
class LimitedScannerDriver final : public IScannerDriver {
public:
    using Limit = std::function<void(std::vector<ScannerOption> &options)>;

    LimitedScannerDriver(std::shared_ptr<IScannerDriver> driver, Limit limit);

    std::vector<ScannerDeviceInfo> ListDevices() override;
    std::unique_ptr<IScannerDevice> Open(const QByteArray &name) override;

private:
    std::shared_ptr<IScannerDriver> FDriver;
    Limit FLimit;
};

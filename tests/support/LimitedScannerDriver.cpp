/*
 * Open wraps each device that the inner driver opens in a LimitedScannerDevice. That device
 * forwards every call unchanged except Options, whose result is handed to the limit function for
 * editing before it is returned. The device list passes through untouched.
 */
#include "LimitedScannerDriver.h"

#include <utility>

namespace {

class LimitedScannerDevice final : public IScannerDevice {
public:
    LimitedScannerDevice(std::unique_ptr<IScannerDevice> device,
                         const LimitedScannerDriver::Limit &limit)
        : FDevice(std::move(device)), FLimit(limit) {}

    std::vector<ScannerOption> Options() override {
        auto options = FDevice->Options();
        // The limit edits this vector in place. The wrapped device's own list is not affected,
        // because Options returns it by value.
        FLimit(options);
        return options;
    }
    double SetNumber(const QByteArray &name, double value) override {
        return FDevice->SetNumber(name, value);
    }
    void SetText(const QByteArray &name, const QByteArray &value) override {
        FDevice->SetText(name, value);
    }
    double GetNumber(const QByteArray &name) override { return FDevice->GetNumber(name); }
    ScanFrameFormat Start() override { return FDevice->Start(); }
    std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override {
        return FDevice->Read(buffer);
    }
    void Cancel() noexcept override { FDevice->Cancel(); }

private:
    std::unique_ptr<IScannerDevice> FDevice;
    // This is a reference to the driver's limit, not a copy, so the driver must outlive the
    // devices it opens.
    const LimitedScannerDriver::Limit &FLimit;
};

} // namespace

LimitedScannerDriver::LimitedScannerDriver(std::shared_ptr<IScannerDriver> driver, Limit limit)
    : FDriver(std::move(driver)), FLimit(std::move(limit)) {
}

std::vector<ScannerDeviceInfo> LimitedScannerDriver::ListDevices() {
    return FDriver->ListDevices();
}

std::unique_ptr<IScannerDevice> LimitedScannerDriver::Open(const QByteArray &name) {
    return std::make_unique<LimitedScannerDevice>(FDriver->Open(name), FLimit);
}

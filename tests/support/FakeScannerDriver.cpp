/*
 * The driver holds all test state: options, their values, the page, the failure plan and the call
 * log. Each FakeScannerDevice it opens works on that state through a reference, so a value set on
 * one device is still seen by the next. A scan is a Start followed by Reads that copy the page out
 * in chunks until Read returns nullopt. The device's destructor logs "close".
 */
#include "FakeScannerDriver.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Infra/EScannerError.h"

// One device opened on the fake driver; its state lives in the driver.
class FakeScannerDevice final : public IScannerDevice {
public:
    explicit FakeScannerDevice(FakeScannerDriver &driver) : FDriver(driver) {}
    ~FakeScannerDevice() override { FDriver.Record(QStringLiteral("close")); }
    FakeScannerDevice(const FakeScannerDevice &) = delete;
    FakeScannerDevice &operator=(const FakeScannerDevice &) = delete;

    // Every device reports the same option list the driver holds, copied out on each call.
    std::vector<ScannerOption> Options() override { return FDriver.FOptions; }

    // The value is stored and returned exactly as given, with no clamping to the option's range
    // and no quantization.
    double SetNumber(const QByteArray &name, double value) override {
        FDriver.Record(QStringLiteral("set %1=%2").arg(QString::fromUtf8(name)).arg(value));
        FDriver.FNumbers[name] = value;
        return value;
    }

    void SetText(const QByteArray &name, const QByteArray &value) override {
        FDriver.Record(
            QStringLiteral("set %1=%2").arg(QString::fromUtf8(name), QString::fromUtf8(value)));
        FDriver.FTexts[name] = value;
    }

    // at() throws std::out_of_range for a name that was never added or set as a number.
    double GetNumber(const QByteArray &name) override { return FDriver.FNumbers.at(name); }

    ScanFrameFormat Start() override {
        FDriver.Record(QStringLiteral("start"));
        // Start logs before it may fail, so a failed start still shows in Calls.
        FDriver.FailIf(FakeScannerDriver::Step::Start);
        // The offset is reset, so each Start sends the page again from its first byte.
        FOffset = 0;
        ScanFrameFormat format;
        // The page is treated as one byte per pixel (8-bit, single channel), so the bytes in a
        // line equal its columns.
        format.BytesPerLine = FDriver.FPage.cols;
        format.PixelsPerLine = FDriver.FPage.cols;
        format.Lines = FDriver.FPage.rows;
        return format;
    }

    std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override {
        FDriver.Record(QStringLiteral("read"));
        // The hook runs on every read, before any failure check, and that includes the final read
        // that returns nullopt.
        if (FDriver.FWhileScanning)
            FDriver.FWhileScanning();
        // The check waits until one chunk has been sent, so a planned read failure always comes
        // after some data.
        if (FOffset > 0)
            FDriver.FailIf(FakeScannerDriver::Step::Read);
        const cv::Mat &page = FDriver.FPage;
        const std::size_t total = page.total();
        if (FOffset == total)
            return std::nullopt;
        // For example, a 100x100 page (10000 bytes) with chunk 4096 and a large buffer gives reads
        // of 4096, 4096 and 1808 bytes, then nullopt.
        const std::size_t count = std::min({buffer.size(), FDriver.FChunk, total - FOffset});
        std::memcpy(buffer.data(), page.data + FOffset, count);
        FOffset += count;
        return count;
    }

    void Cancel() noexcept override { FDriver.Record(QStringLiteral("cancel")); }

private:
    FakeScannerDriver &FDriver;
    std::size_t FOffset = 0;
};

std::shared_ptr<FakeScannerDriver> FakeScannerDriver::OneDevice(const cv::Mat &page,
                                                                std::size_t chunk) {
    auto driver = std::make_shared<FakeScannerDriver>();
    driver->AddDevice({"fake:0", "Fake", "Scanner", "flatbed scanner"});
    ScannerOption resolution;
    resolution.Name = "resolution";
    resolution.Type = ScannerOption::Kind::Number;
    resolution.Active = resolution.Settable = true;
    resolution.IsRange = true;
    resolution.Min = 50;
    resolution.Max = 600;
    resolution.Quant = 1;
    driver->AddOption(resolution, 200.0);
    driver->SetPage(page, chunk);
    return driver;
}

void FakeScannerDriver::AddDevice(const ScannerDeviceInfo &device) {
    FDevices.push_back(device);
}

void FakeScannerDriver::AddOption(const ScannerOption &option, double value) {
    FOptions.push_back(option);
    FNumbers[option.Name] = value;
}

void FakeScannerDriver::AddOption(const ScannerOption &option, const QByteArray &value) {
    FOptions.push_back(option);
    FTexts[option.Name] = value;
}

void FakeScannerDriver::SetPage(const cv::Mat &grey, std::size_t chunk) {
    // clone gives the driver its own pixels, so later changes to the caller's Mat do not reach any
    // scan.
    FPage = grey.clone();
    FChunk = chunk;
}

void FakeScannerDriver::FailAt(Step step, const QString &message) {
    FFails = true;
    FFailStep = step;
    FFailMessage = message;
}

void FakeScannerDriver::SetWhileScanning(std::function<void()> action) {
    FWhileScanning = std::move(action);
}

std::vector<ScannerDeviceInfo> FakeScannerDriver::ListDevices() {
    return FDevices;
}

std::unique_ptr<IScannerDevice> FakeScannerDriver::Open(const QByteArray &name) {
    Record(QStringLiteral("open %1").arg(QString::fromUtf8(name)));
    FailIf(Step::Open);
    // The name is only logged, so any name opens a device, whether it is listed or not.
    return std::make_unique<FakeScannerDevice>(*this);
}

void FakeScannerDriver::Record(const QString &call) {
    // Consecutive "read" entries collapse into one, so a run of reads appears once. Any other call
    // is always appended, even when it repeats.
    if (call != QStringLiteral("read") || FCalls.isEmpty() || FCalls.last() != call)
        FCalls.append(call);
}

void FakeScannerDriver::FailIf(Step step) const {
    // The plan is never cleared, so once it is armed the step fails on every later call.
    if (FFails && FFailStep == step)
        throw EScannerError(FFailMessage);
}

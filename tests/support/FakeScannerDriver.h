#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <opencv2/core/mat.hpp>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Infra/IScannerDriver.h"

// A scanner library for tests. The test lists its devices, gives the options
// every opened device has and the grey page a scan sends, and may make one
// step fail or run code while the page is being read. Every call on a device
// is recorded in order: "open NAME", "set NAME=VALUE", "start", "read" (once
// for a run of reads), "cancel", "close". The driver must outlive the devices
// it opens.
class FakeScannerDriver final : public IScannerDriver {
public:
    enum class Step { Open, Start, Read };

    // One device, "fake:0" ("Fake Scanner"), that takes any resolution from
    // 50 to 600 dpi (200 at first) and sends page in chunks of chunk bytes.
    static std::shared_ptr<FakeScannerDriver> OneDevice(const cv::Mat &page,
                                                        std::size_t chunk = 4096);

    void AddDevice(const ScannerDeviceInfo &device);
    // An option with its starting value.
    void AddOption(const ScannerOption &option, double value);
    void AddOption(const ScannerOption &option, const QByteArray &value);
    // The page every scan sends, as one grey 8-bit frame read in chunks of
    // chunk bytes.
    void SetPage(const cv::Mat &grey, std::size_t chunk = 4096);
    // The step raises EScannerError with message (a read fails after the
    // first chunk came).
    void FailAt(Step step, const QString &message);
    // Runs at every read, while the device is scanning.
    void SetWhileScanning(std::function<void()> action);

    const QStringList &Calls() const { return FCalls; }

    std::vector<ScannerDeviceInfo> ListDevices() override;
    std::unique_ptr<IScannerDevice> Open(const QByteArray &name) override;

private:
    friend class FakeScannerDevice;

    void Record(const QString &call);
    void FailIf(Step step) const;

    std::vector<ScannerDeviceInfo> FDevices;
    std::vector<ScannerOption> FOptions;
    std::map<QByteArray, double> FNumbers;
    std::map<QByteArray, QByteArray> FTexts;
    cv::Mat FPage;
    std::size_t FChunk = 4096;
    bool FFails = false;
    Step FFailStep = Step::Open;
    QString FFailMessage;
    std::function<void()> FWhileScanning;
    QStringList FCalls;
};

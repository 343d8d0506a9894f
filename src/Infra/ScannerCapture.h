#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>

#include "Domain/Service/WorkingImage.h"
#include "Infra/ScannerDeviceInfo.h"

class ILoggerService;
class IScannerDriver;

// Captures one sheet from a scanner as an 8-bit grey image at 200 dpi.
//
// The device is asked for grey 8-bit at 200 dpi over its whole area, with
// brightness and contrast at 0 where it has those options and 0 is their
// middle setting; the resolution it took is read back. A device without 200 dpi scans at the
// nearest resolution above (the highest it has when none is above), and the page is scaled by
// exactly 200/dpi. Colour, 1-bit and 16-bit frames become 8-bit grey. The scan is always cancelled
// and the device closed, on every path.
//
// The capture runs on the caller's thread: progress receives the percentage
// read so far (100 at the end) and pump is called between reads, at least
// every 50 ms and at each new percentage, so that the caller can repaint.
// Device failures raise EScannerError.
class ScannerCapture {
public:
    using Progress = std::function<void(int percent)>;
    using Pump = std::function<void()>;

    static constexpr int kDpi = 200;

    ScannerCapture(std::shared_ptr<IScannerDriver> driver, std::shared_ptr<ILoggerService> logger);

    std::vector<ScannerDeviceInfo> ListDevices() const;

    // Either callback may be empty.
    WorkingImage Capture(const QByteArray &deviceName, const Progress &progress,
                         const Pump &pump) const;

private:
    std::shared_ptr<IScannerDriver> FDriver;
    std::shared_ptr<ILoggerService> FLogger;
};

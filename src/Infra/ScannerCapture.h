#pragma once

#include <memory>

#include "Infra/IScanner.h"

class ILoggerService;
class IScannerDriver;

// IScanner over a scanner library.
//
// The device is asked for grey 8-bit at 200 dpi over its whole area, with
// brightness and contrast at 0 where it has those options and 0 is their
// middle setting; the resolution it took is read back. A device without
// 200 dpi scans at the nearest resolution above (the highest it has when
// none is above), and the page is scaled by exactly 200/dpi. Colour, 1-bit
// and 16-bit frames become 8-bit grey. The scan is always cancelled and the
// device closed, on every path. The pump runs at each new percentage and at
// least every 50 ms while data comes in.
class ScannerCapture final : public IScanner {
public:
    static constexpr int kDpi = 200;

    ScannerCapture(std::shared_ptr<IScannerDriver> driver, std::shared_ptr<ILoggerService> logger);

    std::vector<ScannerDeviceInfo> ListDevices() const override;
    WorkingImage Capture(const QByteArray &deviceName, const Progress &progress,
                         const Pump &pump) const override;

private:
    std::shared_ptr<IScannerDriver> FDriver;
    std::shared_ptr<ILoggerService> FLogger;
};

#pragma once

#include <functional>
#include <vector>

#include <QByteArray>

#include "Domain/Service/WorkingImage.h"
#include "Infra/ScannerDeviceInfo.h"

// What step 2 asks of the scanners: the list of devices and one sheet
// captured from one of them as an 8-bit grey image at 200 dpi. The capture
// runs on the caller's thread; progress receives the percentage read so far
// (100 at the end) and pump is called between reads so that the caller can
// repaint (paint events only). Device failures raise EScannerError.
class IScanner {
public:
    using Progress = std::function<void(int percent)>;
    using Pump = std::function<void()>;

    virtual ~IScanner() = default;

    virtual std::vector<ScannerDeviceInfo> ListDevices() const = 0;
    // Either callback may be empty.
    virtual WorkingImage Capture(const QByteArray &deviceName, const Progress &progress,
                                 const Pump &pump) const = 0;
};

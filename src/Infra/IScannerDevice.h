#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QByteArray>

#include "Infra/ScanFrameFormat.h"
#include "Infra/ScannerOption.h"

// An open scanner. Destroying it closes the device. Every failure the device
// reports raises EScannerError with a text for the user.
class IScannerDevice {
public:
    virtual ~IScannerDevice() = default;

    // The options as they stand now: setting one option may change others.
    virtual std::vector<ScannerOption> Options() = 0;
    // Sets a number option and returns the value the device took.
    virtual double SetNumber(const QByteArray &name, double value) = 0;
    virtual void SetText(const QByteArray &name, const QByteArray &value) = 0;
    virtual double GetNumber(const QByteArray &name) = 0;

    // Starts the next frame of the scan and returns its layout.
    virtual ScanFrameFormat Start() = 0;
    // Reads the frame's next bytes into buffer and returns how many came;
    // nullopt at the end of the frame.
    virtual std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) = 0;
    // Ends the scan, finished or not; safe to call at any time.
    virtual void Cancel() noexcept = 0;
};

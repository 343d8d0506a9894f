#pragma once

#include <memory>

#include <sane/sane.h>

#include "Infra/IScannerDevice.h"

class SaneSession;

// One scanner opened through the SANE library; closed when destroyed. Holds
// the library session, so the library stays up while the device is open.
// Opening a name the library does not know raises EScannerError.
class SaneDevice final : public IScannerDevice {
public:
    SaneDevice(std::shared_ptr<SaneSession> session, const QByteArray &name);
    ~SaneDevice() override;
    SaneDevice(const SaneDevice &) = delete;
    SaneDevice &operator=(const SaneDevice &) = delete;

    std::vector<ScannerOption> Options() override;
    double SetNumber(const QByteArray &name, double value) override;
    void SetText(const QByteArray &name, const QByteArray &value) override;
    double GetNumber(const QByteArray &name) override;

    ScanFrameFormat Start() override;
    std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override;
    void Cancel() noexcept override;

private:
    // The index and descriptor of the option of that name; raises
    // EScannerError when the device has none.
    std::pair<SANE_Int, const SANE_Option_Descriptor *> Descriptor(const QByteArray &name) const;
    SANE_Int OptionCount() const;

    std::shared_ptr<SaneSession> FSession;
    SANE_Handle FHandle = nullptr;
};

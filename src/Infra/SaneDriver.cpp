/*
 * Lists and opens scanners through one session acquired on first use. Each opened device gets the
 * same session, so the library stays up while the driver or any of its devices lives.
 */
#include "Infra/SaneDriver.h"

#include <sane/sane.h>

#include "Infra/SaneDevice.h"
#include "Infra/SaneSession.h"
#include "Infra/SaneStatus.h"

std::vector<ScannerDeviceInfo> SaneDriver::ListDevices() {
    // Called only for its effect: sane_get_devices needs the library to be running.
    Session();
    const SANE_Device **devices = nullptr;
    CheckSaneStatus(sane_get_devices(&devices, SANE_FALSE));
    std::vector<ScannerDeviceInfo> result;
    // The device array ends at a null entry; a null array yields no devices.
    for (const SANE_Device **device = devices; device != nullptr && *device != nullptr; ++device)
        result.push_back({QByteArray((*device)->name), QByteArray((*device)->vendor),
                          QByteArray((*device)->model), QByteArray((*device)->type)});
    return result;
}

std::unique_ptr<IScannerDevice> SaneDriver::Open(const QByteArray &name) {
    return std::make_unique<SaneDevice>(Session(), name);
}

const std::shared_ptr<SaneSession> &SaneDriver::Session() {
    if (!FSession)
        FSession = SaneSession::Acquire();
    return FSession;
}

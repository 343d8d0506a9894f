#pragma once

#include "App/IScannerService.h"

// Offers every scanner source the acquisition layer reports, under its own
// driver name.
class TScannerService final : public IScannerService {
public:
    bool EHomologado(const QByteArray &driverName, QString &scannerShowName) override;
};

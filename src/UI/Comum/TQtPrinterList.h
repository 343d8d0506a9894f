#pragma once

#include "Infra/IPrinterList.h"

// The printers that Qt's print support reports.
class TQtPrinterList final : public IPrinterList {
public:
    std::vector<TPrinter> Printers() const override;
};

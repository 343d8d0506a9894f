#pragma once

#include <vector>

#include "Infra/IPrinterList.h"

// A machine without printers, for a composition root made in a test.
class NoPrinters final : public IPrinterList {
public:
    std::vector<TPrinter> Printers() const override { return {}; }
};

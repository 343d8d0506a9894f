#pragma once

#include <vector>

#include <QString>

// One installed printer.
struct TPrinter {
    QString Name;
    bool IsDefault = false;
};

// The printers installed on the machine, which the logger lists at start-up.
// The executable implements it over the platform's printer support, so the
// services need not link it.
class IPrinterList {
public:
    virtual ~IPrinterList() = default;

    // In the platform's order.
    virtual std::vector<TPrinter> Printers() const = 0;
};

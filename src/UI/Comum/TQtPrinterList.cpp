/*
 * Lists every printer name Qt reports, in Qt's order, and flags the one whose name equals the
 * system default.
 */
#include "UI/Comum/TQtPrinterList.h"

#include <QPrinterInfo>

std::vector<TPrinter> TQtPrinterList::Printers() const {
    const QString padrao = QPrinterInfo::defaultPrinterName();
    std::vector<TPrinter> printers;
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        printers.push_back({name, name == padrao});
    return printers;
}

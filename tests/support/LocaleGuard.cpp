/*
 * The constructor saves both global locales before switching, and it sets Ok only when both
 * switches succeed. If the C++ locale is refused, the C locale is put back at once. Both locales
 * are restored at the end either way.
 */
#include "LocaleGuard.h"

#include <clocale>
#include <stdexcept>

LocaleGuard::LocaleGuard(const char *name)
    : FPreviousC(std::setlocale(LC_ALL, nullptr)), FPreviousCpp(std::locale()) {
    if (std::setlocale(LC_ALL, name) == nullptr)
        return;
    try {
        std::locale::global(std::locale(name));
        FOk = true;
    } catch (const std::runtime_error &) {
        std::setlocale(LC_ALL, FPreviousC.c_str());
    }
}

LocaleGuard::~LocaleGuard() {
    std::locale::global(FPreviousCpp);
    std::setlocale(LC_ALL, FPreviousC.c_str());
}

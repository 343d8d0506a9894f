#pragma once

#include <locale>
#include <string>

// Switches the C and C++ global locales for the lifetime of the guard and
// restores the previous ones. Ok() tells whether the locale could be set.
class LocaleGuard {
public:
    explicit LocaleGuard(const char *name);
    ~LocaleGuard();
    LocaleGuard(const LocaleGuard &) = delete;
    LocaleGuard &operator=(const LocaleGuard &) = delete;

    bool Ok() const { return FOk; }

private:
    std::string FPreviousC;
    std::locale FPreviousCpp;
    bool FOk = false;
};

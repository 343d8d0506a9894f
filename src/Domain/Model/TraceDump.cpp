/*
 * Formats trace pieces without using the locale: std::to_chars for numbers and fixed words for
 * booleans.
 */
#include "Domain/Model/TraceDump.h"

#include <array>
#include <charconv>

// A negative level gives no indentation.
QString DumpIndent(int identity) { return QString(2 * qMax(identity, 0), QLatin1Char(' ')); }

QString DumpFloat(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 15);
    // to_chars writes no terminator, so the length comes from result.ptr.
    return QString::fromLatin1(buffer.data(), static_cast<int>(result.ptr - buffer.data()));
}

QString DumpBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

/*
 * Rounds doubles by scaling, adding a signed bias and truncating through int64, and rounds half to
 * even with nearbyint. Each path checks that the value is finite and within int64 range before
 * casting.
 */
#include "Domain/Model/Arredondar.h"

#include <cmath>

#include "Domain/Model/PlatformExceptions.h"

namespace {

constexpr double kBias = 0.5000001;
// 2^63: every double t with -2^63 <= t < 2^63 truncates into an int64.
constexpr double kTwoTo63 = 9223372036854775808.0;

// Converting a double outside this range to int64 is undefined, which is why every cast in this
// file is guarded by it.
bool TruncatesToInt64(double t) { return t >= -kTwoTo63 && t < kTwoTo63; }

double Sign(double value) { return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0); }

double PowerOfTen(int digits) {
    double p = 1.0;
    for (int i = 0; i < std::abs(digits); ++i)
        p *= 10.0;
    // A negative digits count yields a fraction, so rounding goes to tens or hundreds instead of
    // decimals.
    return digits < 0 ? 1.0 / p : p;
}

[[noreturn]] void RaiseNotAnInteger(double value) {
    throw EArgumentOutOfRangeException(
        QStringLiteral("O valor %1 não pode ser arredondado para um inteiro de 64 bits.")
            .arg(value));
}

} // namespace

double Arredondar(std::int8_t digits, double value) {
    const double p = PowerOfTen(digits);
    // Example: digits 1 and value -2.25 scale to -22.5, the bias makes -23.0000001, truncation
    // gives -23, and dividing back yields -2.3.
    const double t = value * p + Sign(value) * kBias;
    if (!std::isfinite(t) || !TruncatesToInt64(t))
        return value;
    const auto n = static_cast<std::int64_t>(t);
    return static_cast<double>(n) / p;
}

std::int64_t ArredondarInteiro(double value) {
    const double t = value + Sign(value) * kBias;
    if (!std::isfinite(t) || !TruncatesToInt64(t))
        RaiseNotAnInteger(value);
    return static_cast<std::int64_t>(t);
}

std::int64_t RoundHalfEven(double value) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || !TruncatesToInt64(r))
        RaiseNotAnInteger(value);
    return static_cast<std::int64_t>(r);
}

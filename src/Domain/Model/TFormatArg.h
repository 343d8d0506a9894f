#pragma once

#include <concepts>
#include <cstdint>

#include <QString>

// One argument of a Formatar call: an integer, a floating-point number, a
// text or a pointer. Built implicitly from the caller's values, so that
// Formatar("Palo %d: %g", {index, length}) reads like the format calls of
// the original program.
class TFormatArg {
public:
    enum TKind : std::uint8_t { fkInteger, fkUnsigned, fkFloat, fkText, fkPointer };

    template <std::signed_integral T>
    TFormatArg(T value)
        : FKind(fkInteger), FInteger(value), FBits(8 * sizeof(T)) {}

    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    TFormatArg(T value)
        : FKind(fkUnsigned), FUnsigned(value), FBits(8 * sizeof(T)) {}

    template <std::floating_point T>
    TFormatArg(T value)
        : FKind(fkFloat), FFloat(static_cast<double>(value)) {}

    TFormatArg(const QString &value);
    // UTF-8 text.
    TFormatArg(const char *value);
    TFormatArg(const void *value);
    // A Boolean has no placeholder of its own: refuse it at compile time.
    TFormatArg(bool) = delete;

    TKind Kind() const { return FKind; }
    std::int64_t Integer() const { return FInteger; }
    std::uint64_t Unsigned() const { return FUnsigned; }
    double Float() const { return FFloat; }
    const QString &Text() const { return FText; }
    const void *Pointer() const { return FPointer; }
    // Width in bits of the integer type the value came from (for %x of a
    // negative number, which shows its two's complement in that width).
    int Bits() const { return FBits; }

private:
    TKind FKind;
    std::int64_t FInteger = 0;
    std::uint64_t FUnsigned = 0;
    double FFloat = 0.0;
    QString FText;
    const void *FPointer = nullptr;
    int FBits = 0;
};

/*
 * Builds text from a printf-like template. Formatar copies literal text and turns "%%" into "%".
 * For every other "%", it parses a placeholder, converts the next argument and pads the result to
 * the width. A placeholder takes an optional "-" for left justification, a width, an optional "."
 * with a precision, and one type letter out of d, x, f, g, p or s in either case. Arguments are
 * consumed in order and extra ones are ignored. A malformed placeholder, a missing argument, or a
 * type that does not match the argument's kind raises EFormatError quoting the whole template.
 */
#include "Domain/Model/Formatar.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "Domain/Model/PlatformExceptions.h"

namespace {

// Widths and precisions above this are taken for a broken template.
constexpr int kMaxWidth = 1000;

// Precision stays empty when no "." was given, which lets each type choose its own default.
struct TPlaceholder {
    bool LeftJustify = false;
    int Width = 0;
    std::optional<int> Precision;
    QChar Type;
};

[[noreturn]] void RaiseInvalid(const QString &format) {
    throw EFormatError(
        QStringLiteral("Formato '%1' inválido ou incompatível com o argumento").arg(format));
}

bool IsDigitAt(const QString &format, qsizetype pos) {
    return pos < format.size() && format[pos] >= QLatin1Char('0') && format[pos] <= QLatin1Char('9');
}

// Reads a run of decimal digits at pos; nullopt when there is none.
std::optional<int> ReadNumber(const QString &format, qsizetype &pos) {
    if (!IsDigitAt(format, pos))
        return std::nullopt;
    int value = 0;
    while (IsDigitAt(format, pos)) {
        value = value * 10 + (format[pos].unicode() - '0');
        // Checked after every digit, so a long run raises before the value can overflow int;
        // "1001" raises at its fourth digit.
        if (value > kMaxWidth)
            RaiseInvalid(format);
        ++pos;
    }
    return value;
}

// Parses the placeholder after the "%" at pos and leaves pos after its type.
TPlaceholder ReadPlaceholder(const QString &format, qsizetype &pos) {
    // Example: "-8.3f" yields LeftJustify true, Width 8, Precision 3 and Type 'f', with pos left
    // after the 'f'.
    TPlaceholder p;
    if (pos < format.size() && format[pos] == QLatin1Char('-')) {
        p.LeftJustify = true;
        ++pos;
    }
    p.Width = ReadNumber(format, pos).value_or(0);
    if (pos < format.size() && format[pos] == QLatin1Char('.')) {
        ++pos;
        p.Precision = ReadNumber(format, pos);
        // A "." with no digits, as in "%.f", raises instead of meaning precision 0.
        if (!p.Precision)
            RaiseInvalid(format);
    }
    // A template ending in "%", or in flags and numbers without a type letter, raises here.
    if (pos >= format.size())
        RaiseInvalid(format);
    // Lowered, so "%D" acts like "%d"; hex digits come out uppercase either way, because Digits
    // uppercases them.
    p.Type = format[pos++].toLower();
    return p;
}

QString Digits(std::uint64_t value, int base) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base);
    // to_chars writes lowercase letters, so toUpper is what makes 255 in base 16 read "FF".
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data()).toUpper();
}

QString FloatText(double value, std::chars_format form, int precision) {
    // Room for the largest double in fixed notation with the largest precision.
    std::array<char, 400 + kMaxWidth> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, form, precision);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

// Pads the digits to the minimum count, after a minus sign.
QString MinimumDigits(QString digits, bool negative, std::optional<int> precision) {
    // Example: digits "42" with precision 5 give "00042", or "-00042" when negative, so the sign
    // is not counted in the precision.
    if (precision && digits.size() < *precision)
        digits.prepend(QString(*precision - digits.size(), QLatin1Char('0')));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString Integer(const TFormatArg &arg, const TPlaceholder &p) {
    if (arg.Kind() == TFormatArg::fkUnsigned)
        return MinimumDigits(Digits(arg.Unsigned(), 10), false, p.Precision);
    const std::int64_t value = arg.Integer();
    // The magnitude of the most negative value does not fit a signed type.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                  : static_cast<std::uint64_t>(value);
    return MinimumDigits(Digits(magnitude, 10), value < 0, p.Precision);
}

QString Hexadecimal(const TFormatArg &arg, const TPlaceholder &p) {
    std::uint64_t bits = arg.Unsigned();
    if (arg.Kind() == TFormatArg::fkInteger) {
        // Signed values print their two's-complement bits, masked to the low arg.Bits() bits: with
        // Bits() 8, -1 gives "FF", not sixteen F's.
        bits = static_cast<std::uint64_t>(arg.Integer());
        if (arg.Bits() < 64)
            bits &= (std::uint64_t{1} << arg.Bits()) - 1;
    }
    return MinimumDigits(Digits(bits, 16), false, p.Precision);
}

QString Convert(const QString &format, const TPlaceholder &p, const TFormatArg &arg) {
    const bool isInteger =
        arg.Kind() == TFormatArg::fkInteger || arg.Kind() == TFormatArg::fkUnsigned;
    switch (p.Type.unicode()) {
    case 'd':
        if (isInteger)
            return Integer(arg, p);
        break;
    case 'x':
        if (isInteger)
            return Hexadecimal(arg, p);
        break;
    case 'f':
        if (arg.Kind() == TFormatArg::fkFloat)
            return FloatText(arg.Float(), std::chars_format::fixed, p.Precision.value_or(2));
        break;
    case 'g':
        if (arg.Kind() == TFormatArg::fkFloat)
            return FloatText(arg.Float(), std::chars_format::general,
                             qMax(1, p.Precision.value_or(15)));
        break;
    case 'p':
        if (arg.Kind() == TFormatArg::fkPointer)
            return Digits(reinterpret_cast<std::uintptr_t>(arg.Pointer()), 16)
                .rightJustified(2 * sizeof(void *), QLatin1Char('0'));
        break;
    case 's':
        if (arg.Kind() == TFormatArg::fkText)
            return p.Precision ? arg.Text().left(*p.Precision) : arg.Text();
        break;
    default:
        break;
    }
    // Reached for an unknown type letter and for every type whose argument kind does not match.
    RaiseInvalid(format);
}

} // namespace

QString Formatar(const QString &format, std::initializer_list<TFormatArg> args) {
    QString result;
    result.reserve(format.size() + 16 * static_cast<qsizetype>(args.size()));
    auto next = args.begin();
    qsizetype pos = 0;
    while (pos < format.size()) {
        const qsizetype percent = format.indexOf(QLatin1Char('%'), pos);
        if (percent < 0) {
            result += QStringView(format).mid(pos);
            break;
        }
        result += QStringView(format).mid(pos, percent - pos);
        pos = percent + 1;
        // "%%" consumes no argument.
        if (pos < format.size() && format[pos] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++pos;
            continue;
        }
        const TPlaceholder p = ReadPlaceholder(format, pos);
        // The placeholder is parsed before arguments are checked, so a malformed one raises its
        // own message even when the arguments have run out.
        if (next == args.end())
            throw EFormatError(QStringLiteral("Nenhum argumento para o formato '%1'").arg(format));
        const QString text = Convert(format, p, *next++);
        // The width pads with blanks and never truncates, since neither justification call is
        // asked to cut longer text.
        result += p.LeftJustify ? text.leftJustified(p.Width) : text.rightJustified(p.Width);
    }
    return result;
}

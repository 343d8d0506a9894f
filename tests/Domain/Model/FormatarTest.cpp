/*
 * Tests Formatar, a printf-style formatter taking a template and a braced list of TFormatArg
 * values of mixed types. Each row of ExpectCases is formatted while the list is built, so an
 * exception in one row stops the whole test rather than one check. The tests cover integer width,
 * precision and hexadecimal, floats, texts, pointers, the literal percent, independence from the C
 * locale, and EFormatError for placeholders that do not match their argument or are malformed.
 */
#include "Domain/Model/Formatar.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "LocaleGuard.h"

namespace {

// expected is a UTF-8 literal decoded at comparison time; actual already holds the formatted text.
struct Case {
    const char *expected;
    QString actual;
};

void ExpectCases(std::initializer_list<Case> cases) {
    for (const Case &c : cases)
        EXPECT_EQ(QString::fromUtf8(c.expected), c.actual);
}

TEST(Formatar, IntegersWithWidthPrecisionAndHexadecimal) {
    const std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    // Precision on %d is a minimum digit count, zero-padded after the sign, so -5 with .4 gives
    // -0005, and it never cuts, so 123456 with .2 stays whole. Width pads with spaces on the left,
    // or on the right after '-'. Hexadecimal digits are upper case. Both int64 minimum and uint64
    // maximum print in full.
    ExpectCases({
        {"Palo 7 de 12", Formatar(QStringLiteral("Palo %d de %d"), {7, 12})},
        {"-5", Formatar(QStringLiteral("%d"), {-5})},
        {"S00042.jpg", Formatar(QStringLiteral("S%5.5d.jpg"), {42})},
        {"0001234", Formatar(QStringLiteral("%7.7d"), {1234})},
        {"-0005", Formatar(QStringLiteral("%.4d"), {-5})},
        {"123456", Formatar(QStringLiteral("%.2d"), {123456})},
        {"#7  |", Formatar(QStringLiteral("#%-3d|"), {7})},
        {"   7|", Formatar(QStringLiteral("%4d|"), {7})},
        {"-9223372036854775808", Formatar(QStringLiteral("%d"), {int64Min})},
        {"18446744073709551615",
         Formatar(QStringLiteral("%d"), {std::numeric_limits<std::uint64_t>::max()})},
        {"FF", Formatar(QStringLiteral("%x"), {255})},
        {"00FF", Formatar(QStringLiteral("%.4x"), {255})},
        // A negative number shows its two's complement in the width of its type.
        {"FFFFFFFF", Formatar(QStringLiteral("%x"), {-1})},
        {"FFFFFFFFFFFFFFFF", Formatar(QStringLiteral("%x"), {std::int64_t{-1}})},
    });
}

// %f without a precision shows two decimals, so 2.5 gives 2.50; %g drops trailing zeros and
// switches to exponent form for 1e20. A precision on %s cuts the text to that length. %% prints
// one percent sign, a template with no placeholders comes back unchanged, an extra argument is
// ignored, and the upper-case G and S act as g and s.
TEST(Formatar, FloatsTextsPointersAndPercent) {
    // %p pads the address to 16 hexadecimal digits, so 0xABC prints as 0000000000000ABC.
    const void *pointer = reinterpret_cast<const void *>(std::uintptr_t{0xABC});
    ExpectCases({
        {"2.50", Formatar(QStringLiteral("%f"), {2.5})},
        {"10.3", Formatar(QStringLiteral("%.1f"), {10.25000001})},
        {"-0.3", Formatar(QStringLiteral("%.1f"), {-0.25000001})},
        {"3", Formatar(QStringLiteral("%.0f"), {3.2})},
        {"0.3", Formatar(QStringLiteral("%g"), {0.1 + 0.2})},
        {"100", Formatar(QStringLiteral("%g"), {100.0})},
        {"1e+20", Formatar(QStringLiteral("%g"), {1e20})},
        {"0.333", Formatar(QStringLiteral("%.3g"), {1.0 / 3.0})},
        {"1.5", Formatar(QStringLiteral("%g"), {1.5F})},
        {"[Impressora] (Padrao)", Formatar(QStringLiteral("[%s]%s"),
                                           {QStringLiteral("Impressora"), " (Padrao)"})},
        {"Inclinação", Formatar(QStringLiteral("%s"), {"Inclinação"})},
        {"abc|", Formatar(QStringLiteral("%.3s|"), {"abcdef"})},
        {"ab   |", Formatar(QStringLiteral("%-5s|"), {"ab"})},
        {"0000000000000ABC", Formatar(QStringLiteral("%p"), {pointer})},
        {"100% de 3", Formatar(QStringLiteral("100%% de %d"), {3})},
        {"sem argumentos", Formatar(QStringLiteral("sem argumentos"), {})},
        {"1", Formatar(QStringLiteral("%d"), {1, 2})},
        {"5.5 A", Formatar(QStringLiteral("%G %S"), {5.5, "A"})},
    });
}

// The pt_BR locale uses a comma as decimal separator; with it active, %f and %g must still print a
// point.
TEST(Formatar, NumbersIgnoreTheUserLocale) {
    LocaleGuard locale("pt_BR.UTF-8");
    // ASSERT rather than EXPECT, so the test stops when the locale cannot be set.
    ASSERT_TRUE(locale.Ok()) << "the pt_BR.UTF-8 locale is not installed";
    EXPECT_EQ(QStringLiteral("1234567.50 1234.5"),
              Formatar(QStringLiteral("%f %g"), {1234567.5, 1234.5}));
}

// Each row pairs a placeholder with an argument of the wrong type or gives a malformed spec: a
// bare %, a width without a conversion, a dot without digits, an index prefix, a * width or an
// oversized width. %e and %u are refused as well. Each must raise EFormatError whose message
// contains the invalid text.
TEST(Formatar, MismatchedOrMalformedPlaceholdersRaise) {
    const QString invalid = QStringLiteral("inválido ou incompatível com o argumento");
    const struct {
        const char *format;
        TFormatArg arg;
    } mismatches[] = {
        {"%d", 1.5},        {"%d", "12"},  {"%f", 1},   {"%g", 1},       {"%s", 1},
        {"%s", 2.0},        {"%p", 1},     {"%x", 1.0}, {"%e", 1.0},     {"%u", 1},
        {"%", 1},           {"%5", 1},     {"%.d", 1},  {"%0:d", 1},     {"%*d", 1},
        {"%99999d", 1},
    };
    for (const auto &m : mismatches) {
        const QString format = QString::fromUtf8(m.format);
        try {
            Formatar(format, {m.arg});
            ADD_FAILURE() << m.format << " did not raise";
        } catch (const EFormatError &e) {
            EXPECT_TRUE(e.Message().contains(invalid)) << m.format << ": " << e.what();
        }
    }
    try {
        // Running out of arguments raises with a different message that quotes the whole template.
        Formatar(QStringLiteral("%d e %d"), {1});
        ADD_FAILURE() << "a missing argument did not raise";
    } catch (const EFormatError &e) {
        EXPECT_EQ(QStringLiteral("Nenhum argumento para o formato '%d e %d'"), e.Message());
    }
}

} // namespace

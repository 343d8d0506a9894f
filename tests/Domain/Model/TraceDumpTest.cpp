/*
 * Checks the text helpers of the trace dump. Numbers appear in the shortest general form with at
 * most 15 significant digits, and the output must not change under a pt_BR locale. Each indent
 * level is two spaces, bools are written as words, and lines break with CRLF.
 */
#include "Domain/Model/TraceDump.h"

#include <limits>

#include <gtest/gtest.h>

#include "LocaleGuard.h"

namespace {

struct FloatCase {
    double value;
    const char *text;
};

// 0.1 + 0.2 shows as 0.3 because only 15 significant digits are kept; very large and very small
// values switch to exponent form.
const FloatCase kFloatCases[] = {
    {2.5, "2.5"},
    {100.0, "100"},
    {0.0, "0"},
    {-0.5, "-0.5"},
    {0.1 + 0.2, "0.3"},
    {1.0 / 3.0, "0.333333333333333"},
    {1234567.25, "1234567.25"},
    {123456789012345678.0, "1.23456789012346e+17"},
    {1e20, "1e+20"},
    {0.0001, "0.0001"},
    {0.00001, "1e-05"},
    {10.2, "10.2"},
};

void ExpectFloatCases() {
    for (const FloatCase &c : kFloatCases)
        EXPECT_EQ(QString::fromLatin1(c.text), DumpFloat(c.value)) << c.text;
}

TEST(TraceDump, FloatsInTheShortestGeneralFormUpTo15Digits) { ExpectFloatCases(); }

TEST(TraceDump, FloatsIgnoreTheUserLocale) {
    // pt_BR uses a decimal comma, so this case catches any formatting that follows the user's
    // locale.
    LocaleGuard locale("pt_BR.UTF-8");
    ASSERT_TRUE(locale.Ok()) << "the pt_BR.UTF-8 locale is not installed";
    ExpectFloatCases();
}

TEST(TraceDump, IndentBoolsAndLineBreak) {
    EXPECT_EQ(QString(), DumpIndent(0));
    EXPECT_EQ(QStringLiteral("    "), DumpIndent(2));
    EXPECT_EQ(QStringLiteral("true"), DumpBool(true));
    EXPECT_EQ(QStringLiteral("false"), DumpBool(false));
    EXPECT_EQ(QStringLiteral("\r\n"), kDumpLineBreak);
}

} // namespace

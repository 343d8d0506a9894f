#include "UI/Comum/FormatarUmDecimal.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatarUmDecimal, RoundsHalfAwayFromZeroAndWritesTheLocaleFormat) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const struct {
        double value;
        const char *br;
        const char *us;
    } cases[] = {
        {12.25, "12,3", "12.3"},      // half away from zero, not to even
        {2.45, "2,5", "2.5"},         // 2.45 is stored a little below: still up
        {0.15, "0,2", "0.2"},
        {-12.25, "-12,3", "-12.3"},
        {-0.04, "0,0", "0.0"},        // no negative zero
        {3, "3,0", "3.0"},            // always one decimal
        {1234.56, "1234,6", "1234.6"}, // no thousands separator
        {12.24, "12,2", "12.2"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QString::fromLatin1(c.br), FormatarUmDecimal(c.value, br)) << c.value;
        EXPECT_EQ(QString::fromLatin1(c.us), FormatarUmDecimal(c.value, us)) << c.value;
    }
}

} // namespace

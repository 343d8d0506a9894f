/*
 * Tests the rounding helpers: Arredondar rounds a double to a number of decimal digits, half away
 * from zero, with a small upward bias; ArredondarInteiro does the same to an int64 and raises when
 * no int64 exists; RoundHalfEven sends ties to the even neighbour. The table cases run through a
 * parameterized suite.
 */
#include "Domain/Model/Arredondar.h"

#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"

namespace {

struct RoundingCase {
    int digits;
    double value;
    double expected;
};

// gtest calls this to print a parameter in failure output instead of dumping its bytes.
void PrintTo(const RoundingCase &c, std::ostream *os) {
    *os << "(" << c.digits << ", " << c.value << ") -> " << c.expected;
}

class ArredondarCases : public testing::TestWithParam<RoundingCase> {};

TEST_P(ArredondarCases, RoundsHalfAwayFromZeroWithBias) {
    const RoundingCase c = GetParam();
    EXPECT_EQ(c.expected, Arredondar(static_cast<std::int8_t>(c.digits), c.value))
        << "digits " << c.digits << ", value " << c.value;
}

// Negative digits round to tens: -1 turns 149 into 150. The bias lets values just under a half
// round up: 0.49999995 gives 1 while 0.4999998 gives 0, and 1.005, stored slightly below that in
// binary, still gives 1.01 at two digits. 12.345 gives 12.3 because the next digit is 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ArredondarCases,
    testing::Values(RoundingCase{1, 2.25, 2.3}, RoundingCase{1, -2.25, -2.3},
                    RoundingCase{1, 0.15, 0.2}, RoundingCase{1, 1.15, 1.2},
                    RoundingCase{1, 12.345, 12.3}, RoundingCase{0, 2.5, 3.0},
                    RoundingCase{0, -2.5, -3.0}, RoundingCase{1, 0.0, 0.0},
                    // 23 / 80 * 100 is 28.749999999999996 in binary floating point.
                    RoundingCase{1, 23.0 / 80.0 * 100.0, 28.8},
                    RoundingCase{0, 0.49999995, 1.0}, RoundingCase{0, 0.4999998, 0.0},
                    RoundingCase{2, 1.005, 1.01}, RoundingCase{-1, 149.0, 150.0}));

// When the scaled value cannot be rounded in 64 bits, the input comes back as is; NaN and
// infinities are passed through the same way.
TEST(Arredondar, ValuesThatCannotBeScaledComeBackUnchanged) {
    EXPECT_TRUE(std::isnan(Arredondar(1, std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(std::numeric_limits<double>::infinity(),
              Arredondar(1, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(-std::numeric_limits<double>::infinity(),
              Arredondar(1, -std::numeric_limits<double>::infinity()));
    EXPECT_EQ(1e300, Arredondar(1, 1e300));
    EXPECT_EQ(-1e300, Arredondar(1, -1e300));
    // 1e18 * 10 does not fit in 64 bits, 1e17 * 10 does.
    EXPECT_EQ(1e18, Arredondar(1, 1e18));
    // 1e17 scaled by 10 is 1e18, under the int64 maximum of about 9.22e18, so it is rounded
    // normally and is already whole.
    EXPECT_EQ(1e17, Arredondar(1, 1e17));
}

TEST(ArredondarInteiro, RoundsLikeArredondarWithNoDigits) {
    EXPECT_EQ(1, ArredondarInteiro(0.49999995));
    EXPECT_EQ(0, ArredondarInteiro(0.4999998));
    EXPECT_EQ(3, ArredondarInteiro(2.5));
    EXPECT_EQ(-3, ArredondarInteiro(-2.5));
    EXPECT_EQ(-2, ArredondarInteiro(-2.4));
    // Negative zero comes back as plain 0.
    EXPECT_EQ(0, ArredondarInteiro(-0.0));
    // 4e9 is above the 32-bit range, showing the result is 64-bit.
    EXPECT_EQ(std::int64_t{4'000'000'000}, ArredondarInteiro(4e9));
}

// 9.3e18 is just above the int64 maximum of about 9.22e18, so like NaN, infinity and 1e300 it has
// no integer result.
TEST(ArredondarInteiro, RaisesForValuesWithoutAnInteger) {
    for (double v : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), 1e300, -1e300, 9.3e18}) {
        EXPECT_THROW(ArredondarInteiro(v), EArgumentOutOfRangeException) << v;
    }
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    EXPECT_EQ(2, RoundHalfEven(2.5));
    EXPECT_EQ(4, RoundHalfEven(3.5));
    EXPECT_EQ(-2, RoundHalfEven(-2.5));
    EXPECT_EQ(3, RoundHalfEven(2.51));
    // Values that are not ties round to the nearest integer as usual.
    EXPECT_EQ(120, RoundHalfEven(120.4));
    EXPECT_EQ(121, RoundHalfEven(120.6));
    // NaN raises the same out-of-range exception as ArredondarInteiro.
    EXPECT_THROW(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()),
                 EArgumentOutOfRangeException);
}

} // namespace

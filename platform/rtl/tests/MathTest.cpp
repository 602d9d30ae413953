// Rounding decided on the decimal form: ties as a person sees them on paper, the rest as the
// binary value says.
#include "Exceptions.h"
#include "Math.h"

#include <gtest/gtest.h>

namespace {

// The name goes into SCOPED_TRACE, so a failing row says which case it was.
struct RoundRow {
    const char *name;
    double value;
    qint64 expected;
};

TEST(Math, RoundIsHalfToEvenOnTheDecimalForm)
{
    // 1.015 * 100 is stored just below 101.5, so rounding the binary value would give 101; read as
    // the decimal 101.5 it is a tie and goes to the even 102. The rows above 1e15 have 16 digits
    // before the point: a 15-digit decimal form would drop their half and even the last unit. From
    // 2^52 on a double has no fraction left, so the value itself must come back.
    const RoundRow rows[] = {
        {"2.5 ties down to even", 2.5, 2},
        {"3.5 ties up to even", 3.5, 4},
        {"-2.5 ties to even", -2.5, -2},
        {"-3.5 ties to even", -3.5, -4},
        {"12.5 ties to even", 12.5, 12},
        {"0.5 ties to zero", 0.5, 0},
        {"1.5 ties to two", 1.5, 2},
        {"just below a tie", 2.4999, 2},
        {"just above a tie", 2.5001, 3},
        {"negative below half", -0.4, 0},
        {"zero", 0.0, 0},
        {"0.125 * 100 is the tie 12.5", 0.125 * 100, 12},
        {"0.375 * 100 is the tie 37.5", 0.375 * 100, 38},
        {"1.005 * 100 reads 100.5, a tie", 1.005 * 100, 100},
        {"1.015 * 100 reads 101.5 though binary is 101.4999...", 1.015 * 100, 102},
        {"-1.015 * 100", -1.015 * 100, -102},
        {"2.675 * 100", 2.675 * 100, 268},
        {"0.29 * 100 reads 29", 0.29 * 100, 29},
        {"largest double below one half", 0.49999999999999994, 0},
        {"15-digit tie to even", 123456789012344.5, 123456789012344},
        {"15-digit tie to even upwards", 123456789012345.5, 123456789012346},
        {"above 1e15 a tie keeps its half", 1000000000000000.5, 1000000000000000},
        {"above 1e15 odd tie", 1000000000000001.5, 1000000000000002},
        {"above 1e15 not a tie", 1000000000000000.375, 1000000000000000},
        {"2^52 + 1 is kept exactly", 4503599627370497.0, 4503599627370497},
        {"1e18", 1e18, 1000000000000000000},
        {"-9.2e18 fits", -9.2e18, -9200000000000000000},
    };
    for (const RoundRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Round(row.value), row.expected);
    }
}

TEST(Math, RoundRaisesWhenTheResultDoesNotFit)
{
    // The largest qint64 is about 9.22e18, so 1e19 is just too big, while the -9.2e18 row above
    // still fits. NaN and infinity have no integer at all and must raise too, not return some
    // number.
    EXPECT_THROW(Round(1e19), EInvalidOp);
    EXPECT_THROW(Round(-1e30), EInvalidOp);
    EXPECT_THROW(Round(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(Trunc(std::numeric_limits<double>::infinity()), EInvalidOp);
}

TEST(Math, TruncIntFracWorkOnTheBinaryValue)
{
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    // Round gives 29 for this same product: Trunc does not read the decimal form, it cuts what is
    // stored.
    EXPECT_EQ(Trunc(0.29 * 100), 28);  // as the original: 28.999999999999996
    // 10.5 / 4 is 2.625 and the sum 3.124, cut to 3.
    EXPECT_EQ(Trunc(10.5 / 4 + 0.499), 3);
    EXPECT_DOUBLE_EQ(Int(-2.75), -2.0);
    EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
    // Frac keeps the sign of its argument, so Int and Frac add up to the value again: -2.0 + -0.75
    // = -2.75.
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_DOUBLE_EQ(Frac(46373.5), 0.5);
}

// Every amount with three decimals, scaled or rounded, behaves as the written decimal: the
// binary noise of i / 1000.0 never moves a tie.
TEST(Math, ThreeDecimalAmountsRoundAsWritten)
{
    // i counts thousandths, so it is also the tenths of amount * 100: i = 125 is 12.5, whole 12
    // and rest 5, and stays 12, while 135 goes up to 14. It holds for i >= 0 only, which is why
    // the negative check negates the result instead.
    auto halfEven = [](qint64 tenths) {
        const qint64 whole = tenths / 10, rest = tenths % 10;
        return rest > 5 || (rest == 5 && whole % 2 == 1) ? whole + 1 : whole;
    };
    // 125 gives 130 / 10 = 13. This also needs tenths >= 0, since integer division cuts toward
    // zero.
    auto halfAway = [](qint64 tenths) { return (tenths + 5) / 10; };
    for (qint64 i = 0; i < 200000; ++i) {
        const double amount = double(i) / 1000.0;
        SCOPED_TRACE(amount);
        // ASSERT leaves the test at the first wrong amount; EXPECT could report up to 200000 of
        // them.
        ASSERT_EQ(Round(amount * 100), halfEven(i));
        ASSERT_EQ(Round(-amount * 100), -halfEven(i));
        // Dividing a whole number by 100.0 gives the double nearest to the two-decimal value, and
        // == asks RoundTo for exactly that double.
        ASSERT_EQ(RoundTo(amount, -2), double(halfEven(i)) / 100.0);
        ASSERT_EQ(SimpleRoundTo(amount, -2), double(halfAway(i)) / 100.0);
    }
}

// digits is a power of ten: -2 rounds to hundredths, 0 to units, 3 to thousands.
struct RoundToRow {
    const char *name;
    double value;
    int digits;
    double roundTo;        // ties to even
    double simpleRoundTo;  // ties away from zero
};

TEST(Math, RoundToAndSimpleRoundToDifferOnlyOnTies)
{
    // The two columns differ only where the digit kept before the tie is even: 0.125 gives 0.12
    // and 0.13, but 0.375 gives 0.38 in both.
    const RoundToRow rows[] = {
        {"0.125 tie", 0.125, -2, 0.12, 0.13},
        {"0.375 tie", 0.375, -2, 0.38, 0.38},
        {"-0.125 tie", -0.125, -2, -0.12, -0.13},
        {"2.675 reads as a tie", 2.675, -2, 2.68, 2.68},
        {"2.665 reads as a tie", 2.665, -2, 2.66, 2.67},
        {"1.005 reads as a tie", 1.005, -2, 1.0, 1.01},
        {"1.235", 1.235, -2, 1.24, 1.24},
        {"1.245", 1.245, -2, 1.24, 1.25},
        {"not a tie", 1.234, -2, 1.23, 1.23},
        {"four decimals", 10.00005, -4, 10.0, 10.0001},
        {"thousands", 1234567, 3, 1235000, 1235000},
        {"thousands tie", 1234500, 3, 1234000, 1235000},
        {"unit tie", 2.5, 0, 2, 3},
        {"zero", 0.0, -2, 0.0, 0.0},
        {"carry into a new digit", 9.995, -2, 10.0, 10.0},
        {"retention 12% of 1234.565", 1234.565 * 0.12, -2, 148.15, 148.15},
    };
    for (const RoundToRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RoundTo(row.value, row.digits), row.roundTo);
        EXPECT_EQ(SimpleRoundTo(row.value, row.digits), row.simpleRoundTo);
    }
}

TEST(Math, SameValueUsesARelativeTolerance)
{
    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
    // Doubles near 1e15 are 0.125 apart, so the sums land on 1e15 + 0.125 and 1e15 + 0.25: two
    // different values, equal only by the tolerance.
    EXPECT_TRUE(SameValue(1e15 + 0.1, 1e15 + 0.2));  // within 1e-12 of the magnitude
    EXPECT_FALSE(SameValue(0.3, 0.3000001));
    EXPECT_FALSE(SameValue(100.0, 100.01));
    // The third argument replaces the default tolerance: the difference of 0.01 refused above
    // passes with 0.011.
    EXPECT_TRUE(SameValue(100.0, 100.01, 0.011));
    // A tolerance purely relative to 1e-13 would refuse this pair, so near zero there has to be a
    // floor.
    EXPECT_TRUE(SameValue(0, 1e-13));
    EXPECT_EQ(Sign(-0.5), -1);
    EXPECT_EQ(Sign(0.0), 0);
    EXPECT_EQ(Sign(3.0), 1);
}

}  // namespace

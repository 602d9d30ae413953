// Fixed-point money and the Variant helpers.
#include "Currency.h"
#include "Exceptions.h"
#include "Format.h"
#include "Variants.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Currency, FromDoubleRoundsHalfAwayAtTheFourthDecimal)
{
    const struct {
        const char *name;
        double value;
        qint64 raw;
    } rows[] = {
        {"tie up", 1.23455, 12346},
        {"negative tie", -1.23455, -12346},
        {"binary noise", 0.1 + 0.2, 3000},
        {"fourth decimal", 1.00005, 10001},
        {"2.675 exactly", 2.675, 26750},
        {"zero", 0.0, 0},
        {"near the top", 922337203685477.0, 9223372036854770000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Currency::fromDouble(row.value).raw(), row.raw);
    }
    EXPECT_THROW(Currency::fromDouble(1e15), EOverflow);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

TEST(Currency, SumsDoNotDrift)
{
    Currency total;
    double drifting = 0;
    for (int i = 0; i < 10; ++i) {
        total += Currency::fromDouble(0.1);
        drifting += 0.1;
    }
    EXPECT_EQ(total, Currency::fromDouble(1.0));
    EXPECT_NE(drifting, 1.0);
    EXPECT_EQ((Currency::fromDouble(10.0) * 0.125).raw(), 12500);
    EXPECT_EQ((Currency::fromDouble(10.0) / 3).raw(), 33333);
    EXPECT_LT(Currency::fromCents(-1), Currency());
}

TEST(Currency, SumsAndDifferencesPastTheRangeRaiseOverflow)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();     // 922337203685477.5807
    constexpr qint64 bottom = std::numeric_limits<qint64>::min();  // -922337203685477.5808
    const Currency max = Currency::fromRaw(top), min = Currency::fromRaw(bottom);
    const Currency tick = Currency::fromRaw(1);  // 0,0001
    // At the edges the results still fit: max - 0,0001 + 0,0001 is max again, min + max is -0,0001.
    EXPECT_EQ((Currency::fromRaw(top - 1) + tick).raw(), top);
    EXPECT_EQ((Currency::fromRaw(bottom + 1) - tick).raw(), bottom);
    EXPECT_EQ((min + max).raw(), -1);
    EXPECT_EQ((-max).raw(), -top);
    // One tick past either edge does not wrap round to the other sign.
    EXPECT_THROW(max + tick, EOverflow);
    EXPECT_THROW(min - tick, EOverflow);
    EXPECT_THROW(max - (-tick), EOverflow);
    EXPECT_THROW(-min, EOverflow);  // 922337203685477.5808 has no positive form
    Currency total = max;
    EXPECT_THROW(total += tick, EOverflow);
    EXPECT_EQ(total, max);  // a refused sum leaves the total as it was
    total = min;
    EXPECT_THROW(total -= tick, EOverflow);
    EXPECT_EQ(total, min);
}

TEST(Currency, CentsRoundHalfToEven)
{
    const struct {
        qint64 raw, cents;
    } rows[] = {{1250, 12}, {1350, 14}, {-1250, -12}, {1251, 13}, {-1351, -14}, {12345678, 123457}, {-50, 0}, {-150, -2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(Currency::fromRaw(row.raw).cents(), row.cents);
    }
}

TEST(Currency, Texts)
{
    EXPECT_EQ(FormatCurr(QStringLiteral(",0.00"), 1234.565), QStringLiteral("1.234,57"));
    EXPECT_EQ(FormatCurr(QStringLiteral("0.0000"), Currency::fromRaw(123456789012345678)),
              QStringLiteral("12345678901234,5678"));
    EXPECT_EQ(FormatCurr(QStringLiteral(",0.00"), Currency::fromRaw(-50)), QStringLiteral("-0,01"));
    EXPECT_EQ(CurrToStr(Currency::fromRaw(12345000)), QStringLiteral("1234,5"));
    EXPECT_EQ(CurrToStr(Currency()), QStringLiteral("0"));
}

TEST(Variants, NullEmptyAndNumbers)
{
    EXPECT_TRUE(VarIsNull(QVariant()));
    EXPECT_TRUE(VarIsNull(Null()));
    EXPECT_TRUE(VarIsNull(QVariant(QMetaType::fromType<int>())));  // a typed null, as the database gives
    EXPECT_FALSE(VarIsNull(QVariant(0)));
    EXPECT_FALSE(VarIsNull(QVariant(QStringLiteral(""))));
    EXPECT_TRUE(VarIsEmpty(QVariant()));
    EXPECT_FALSE(VarIsEmpty(Null()));
    EXPECT_TRUE(VarIsNumeric(QVariant(5)));
    EXPECT_TRUE(VarIsNumeric(QVariant(2.5)));
    EXPECT_FALSE(VarIsNumeric(QVariant(QStringLiteral("5"))));
    EXPECT_FALSE(VarIsNumeric(QVariant(true)));
}

TEST(Variants, VarToStr)
{
    const struct {
        const char *name;
        QVariant value;
        const char *expected;
    } rows[] = {
        {"null", Null(), ""},
        {"invalid", QVariant(), ""},
        {"decimal comma", QVariant(2.5), "2,5"},
        {"binary noise", QVariant(0.1 + 0.2), "0,3"},
        {"integer", QVariant(qint64(42)), "42"},
        {"date", QVariant(QDate(2026, 12, 17)), "17/12/2026"},
        {"date and time", QVariant(QDateTime(QDate(2026, 12, 17), QTime(12, 0))), "17/12/2026 12:00:00"},
        {"text", QVariant(QStringLiteral("abc")), "abc"},
        {"boolean", QVariant(true), "True"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VarToStr(row.value), QString::fromUtf8(row.expected));
    }
    EXPECT_EQ(VarToStrDef(Null(), QStringLiteral("-")), QStringLiteral("-"));
}

TEST(Variants, VarToNumberOrNull)
{
    EXPECT_TRUE(VarIsNull(VarToNumberOrNull(Null())));
    EXPECT_TRUE(VarIsNull(VarToNumberOrNull(QVariant(QStringLiteral(" ")))));
    EXPECT_EQ(VarToNumberOrNull(QVariant(QStringLiteral("1,5"))), QVariant(1.5));
    EXPECT_EQ(VarToNumberOrNull(QVariant(QStringLiteral("1234.50"))), QVariant(1234.5));
    EXPECT_EQ(VarToNumberOrNull(QVariant(3)), QVariant(3.0));
    EXPECT_THROW(VarToNumberOrNull(QVariant(QStringLiteral("abc"))), EConvertError);
    EXPECT_THROW(VarToNumberOrNull(QVariant(QDate(2026, 1, 1))), EConvertError);
}

}  // namespace

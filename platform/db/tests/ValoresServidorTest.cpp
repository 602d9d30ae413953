// The server's text of a numeric or integer column read as a Currency, without a database: the
// amounts the money type holds read exactly, those past its range (+-922.337.203.685.477,5807)
// raise the overflow error instead of wrapping to another amount. Built once more with the
// sanitizers, which fail the test on any signed overflow of the readers.
#include "Exceptions.h"
#include "Values_p.h"

#include <gtest/gtest.h>

using namespace erp::db;

namespace {

struct Caso {
    const char *texto;
    TFieldType tipo;
    bool estouro;
    qint64 raw;  // 1/10000
};

// Worked from the text: the whole digits times 10.000 plus the first four decimals, the fifth
// rounding half away from zero; an integer column's value times 10.000.
const Caso kCasos[] = {
    {"1234567890123456789", ftFMTBcd, true, 0},
    {"99999999999999999999.99", ftFMTBcd, true, 0},
    {"-99999999999999999999.99", ftFMTBcd, true, 0},
    {"18446744073709551616", ftFMTBcd, true, 0},            // 2^64: wraps to 0 in 64 bits
    {"922337203685477.5808", ftFMTBcd, true, 0},
    {"922337203685477.58075", ftFMTBcd, true, 0},
    {"-922337203685477.5809", ftFMTBcd, true, 0},
    {"922337203685477.5807", ftFMTBcd, false, INT64_MAX},
    {"-922337203685477.5808", ftFMTBcd, false, INT64_MIN},
    {"00000000000000000012.5", ftFMTBcd, false, 125000},
    {"12345678901234.56785", ftFMTBcd, false, 123456789012345679},
    {"-0.00005", ftFMTBcd, false, -1},
    {"1000000000000000", ftLargeint, true, 0},
    {"-1000000000000000", ftLargeint, true, 0},
    {"9223372036854775807", ftLargeint, true, 0},
    {"922337203685477", ftLargeint, false, 9223372036854770000LL},
    {"-2147483648", ftInteger, false, -21474836480000LL},
};

TEST(ValoresServidor, AmountsPastTheMoneyTypeRaiseTheOverflowError)
{
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.texto);
        Currency v;
        if (c.estouro) {
            EXPECT_THROW(serverTextAsCurrency(c.tipo, c.texto, v), EOverflow);
            // The edited copy of the row holds the same value as text or as an integer.
            const QVariant interno = isDecimalType(c.tipo) ? QVariant(QString::fromLatin1(c.texto))
                                                           : QVariant(QByteArray(c.texto).toLongLong());
            EXPECT_THROW(toAsCurrency(c.tipo, interno), EOverflow);
            continue;
        }
        ASSERT_TRUE(serverTextAsCurrency(c.tipo, c.texto, v));
        EXPECT_EQ(v.raw(), c.raw);
        EXPECT_EQ(currencyFromDecimalText(QString::fromLatin1(c.texto)).raw(), c.raw);
    }
}

// A numeric column's special values are no amounts: PostgreSQL writes them "NaN", "Infinity" and
// "-Infinity", and each raises as the money type does for them, never reads as 0,00.
TEST(ValoresServidor, SpecialNumericValuesRaiseInsteadOfReadingAsZero)
{
    for (const char *texto : {"NaN", "Infinity", "-Infinity"}) {
        SCOPED_TRACE(texto);
        Currency v;
        EXPECT_THROW(serverTextAsCurrency(ftFMTBcd, texto, v), EInvalidOp);
        EXPECT_THROW(toAsCurrency(ftFMTBcd, QVariant(QString::fromLatin1(texto))), EInvalidOp);
    }
}

}  // namespace

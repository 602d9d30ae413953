// Number texts with Brazilian settings, as bank files, invoices and screens print them.
#include "Currency.h"
#include "Exceptions.h"
#include "Format.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatFloatRow {
    const char *name;
    const char *mask;
    double value;
    const char *expected;
};

TEST(FormatFloat, MasksAsTheOriginalWritesThem)
{
    const FormatFloatRow rows[] = {
        // grouping and decimals
        {"grouped amount", ",0.00", 1234.5, "1.234,50"},
        {"grouped negative amount", ",0.00", -1234.5, "-1.234,50"},
        {"grouping from a long mask", "#,###,##0.00", 1234567.891, "1.234.567,89"},
        {"grouping with no mask digit", ",0", 1234567, "1.234.567"},
        {"carry reaches a new group", "#,##0.00", 999.995, "1.000,00"},
        {"sum of binary fractions", ",0.00", 0.1 + 0.2, "0,30"},
        {"optional integer digits", "###,##0.0000", 0.5, "0,5000"},
        {"three decimals", "###,###,##0.000", 5.4321, "5,432"},
        // fixed-width numbers of bank files
        {"bank file amount rounds", "000000000000000", 1234.56, "000000000001235"},
        {"bank file amount in cents", "000000000000000", 1234.56 * 100, "000000000123456"},
        {"bank file zero", "000000000000000", 0, "000000000000000"},
        {"two digits", "00", 7, "07"},
        {"digits beyond the mask", "00", 123, "123"},
        {"digits beyond the mask, grouped", "0,0", 1234567, "1.234.567"},
        // rounding: half away from zero on the 15-digit decimal form
        {"0.125 rounds up", "0.00", 0.125, "0,13"},
        {"0.375 rounds up", "0.00", 0.375, "0,38"},
        {"2.675 reads 2.67500000000000", "0.00", 2.675, "2,68"},
        {"1.005 reads 1.00500000000000", "0.00", 1.005, "1,01"},
        {"negative tie away from zero", ",0.000", -0.0005, "-0,001"},
        {"integer mask tie 0.5", "0", 0.5, "1"},
        {"integer mask tie 2.5", "0", 2.5, "3"},
        {"integer mask tie -2.5", "0", -2.5, "-3"},
        {"negative tenth", "0.0", -0.05, "-0,1"},
        {"15 significant digits", "#,##0.00", 123456789012.345, "123.456.789.012,35"},
        {"1e15 keeps its digits", "0", 1e15, "1000000000000000"},
        {"integer beyond 15 digits", "0", 1234567890123456.0, "1234567890123456"},
        // zero and values that round to zero
        {"# of zero is empty", "#", 0, ""},
        {"0 of zero", "0", 0, "0"},
        {"grouped zero", "#,##0.00", 0, "0,00"},
        {"rounds to zero", "##,###,##0.00", 0.004, "0,00"},
        {"negative rounds to zero without sign", "0.00", -0.004, "0,00"},
        {"optional integer of zero", "###.00", 0, ",00"},
        // optional and mandatory positions
        {"leftmost 0 sets the width", "00#.###", 5, "005"},
        {"optional decimal", "00#.###", 5.5, "005,5"},
        {"optional decimals rounded", "00#.###", 12.3456, "012,346"},
        {"no leading zero before the point", "#####.00", 0.5, ",50"},
        {"#0 of zero", "#0", 0, "0"},
        {"one decimal", "#0.0", 12, "12,0"},
        {"no decimal point when no decimal digit", "0.##", 5, "5"},
        {"one optional decimal", "0.##", 5.1, "5,1"},
        {"text after a dropped point", "0.## kg", 5, "5 kg"},
        {"optional after mandatory decimals", "#,##0.00####", 1.5, "1,50"},
        {"optional decimals filled", "#,##0.00####", 1.123456789, "1,123457"},
        {"mandatory up to the last 0", "##0.000#", 1.2, "1,200"},
        {"optional last decimal", "##0.000#", 1.23456, "1,2346"},
        // literals and sections
        {"percent is a literal", "0%", 5, "5%"},
        {"percent after decimals", "##0.00%", 12.5, "12,50%"},
        {"minus goes before literal text", "\"R$ \"#,##0.00", -5, "-R$ 5,00"},
        {"quoted placeholder", "'#'0", 5, "#5"},
        {"negative section has no sign", "0.00;(0.00);zero", -1.5, "(1,50)"},
        {"zero section", "0.00;(0.00);zero", 0, "zero"},
        {"rounds to zero: zero section", "0.00;(0.00);zero", 0.001, "zero"},
        {"negative rounds to zero: zero section", "0.00;(0.00);zero", -0.001, "zero"},
        {"positive section", "#,0.00;0", 1234.5, "1.234,50"},
        {"negative section of one digit", "#,0.00;0", -3.4, "3"},
        {"empty negative section uses the first", "0.00;;\"-\"", -2, "-2,00"},
        {"zero section of a dash", "0.00;;\"-\"", 0, "-"},
        {"quoted semicolon is no section", "\"a;b\"0", -1, "-a;b1"},
        // scientific
        {"scientific", "0.00E+00", 1234.5, "1,23E+03"},
        {"scientific without plus", "0.00E-00", 1234.5, "1,23E03"},
        {"scientific small", "0.0E+0", 0.000123, "1,2E-4"},
        {"scientific zero", "0.00E+00", 0, "0,00E+00"},
        // beyond the masks
        {"1e18 as FloatToStr", "0.00", 1e18, "1E18"},
        {"empty mask as FloatToStr", "", 1.5, "1,5"},
    };
    for (const FormatFloatRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(row.mask), row.value), QString::fromUtf8(row.expected));
    }
}

TEST(FormatFloat, ThreeDecimalAmountsRoundHalfAwayAsWritten)
{
    for (qint64 i = 0; i < 200000; ++i) {
        const qint64 cents = (i + 5) / 10;
        const QString expected = QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(i);
        ASSERT_EQ(FormatFloat(QStringLiteral("0.00"), double(i) / 1000.0), expected);
    }
}

struct FloatToStrRow {
    const char *name;
    double value;
    const char *expected;
};

TEST(FloatToStr, FifteenSignificantDigitsWithTheDecimalComma)
{
    const FloatToStrRow rows[] = {
        {"fraction", 1234.5, "1234,5"},
        {"binary noise dropped", 0.1 + 0.2, "0,3"},
        {"one third", 1.0 / 3, "0,333333333333333"},
        {"two thirds rounds", 2.0 / 3, "0,666666666666667"},
        {"integer", 100, "100"},
        {"negative", -5, "-5"},
        {"zero", 0, "0"},
        {"fifteen integer digits", 999999999999999.0, "999999999999999"},
        {"sixteen integer digits", 1e15, "1E15"},
        {"large", 123456789012345678.0, "1,23456789012346E17"},
        {"1e20", 1e20, "1E20"},
        {"smallest fixed", 0.00001, "0,00001"},
        {"fixed small", 0.000012, "0,000012"},
        {"scientific small", 0.0000012, "1,2E-6"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"infinity", -std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const FloatToStrRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FloatToStr(row.value), QString::fromUtf8(row.expected));
    }
}

TEST(StrToFloat, AcceptsOnlyTheDecimalComma)
{
    const struct {
        const char *text;
        double expected;
    } valid[] = {
        {"1,5", 1.5}, {" 1,5 ", 1.5}, {"-1,5", -1.5}, {"+2", 2},   {"1,5E3", 1500},
        {",5", 0.5},  {"1,", 1},      {"1e-2", 0.01}, {"0", 0},    {"1234,56", 1234.56},
    };
    for (const auto &row : valid) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(StrToFloat(QString::fromUtf8(row.text)), row.expected);
        double out = -1;
        EXPECT_TRUE(TryStrToFloat(QString::fromUtf8(row.text), out));
        EXPECT_EQ(out, row.expected);
    }
    const char *invalid[] = {"1.5", "1.234,5", "", " ", "abc", "1,5x", "1 5", "-", ",", "1E", "1,2,3", "1e999"};
    for (const char *text : invalid) {
        SCOPED_TRACE(text);
        double out = 7;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(text), out));
        EXPECT_EQ(out, 7);
        EXPECT_EQ(StrToFloatDef(QString::fromUtf8(text), -1), -1);
    }
    try {
        StrToFloat(QStringLiteral("1.234,5"));
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'1.234,5' is not a valid floating point value"));
    }
}

TEST(StrToFloat, StrToCurrRoundsToFourDecimals)
{
    EXPECT_EQ(StrToCurr(QStringLiteral("1,23456")), 1.2346);
    EXPECT_EQ(StrToCurr(QStringLiteral("-1,23455")), -1.2346);
    EXPECT_EQ(StrToCurrDef(QStringLiteral("1.5"), 0), 0);
    EXPECT_THROW(StrToCurr(QStringLiteral("abc")), EConvertError);
}

struct FormatRow {
    const char *name;
    const char *format;
    QVariantList args;
    const char *expected;
};

// Amounts read as a person types them in the session's language (1 Portuguese, 2 Spanish,
// 3 English) and written back the same way; the expected raw values are the amounts in 1/10000.
TEST(ValorIdioma, AnAmountTypedInTheSessionsLanguageIsReadOrRefused)
{
    struct Caso {
        const char *texto;
        int idioma;
        bool lido;
        qint64 bruto;
    } casos[] = {
        {"19.606,03", 1, true, 196060300},
        {"19606,03", 1, true, 196060300},
        {" 1.234.567,5 ", 1, true, 12345675000},
        {"1.000", 1, true, 10000000},        // a thousands group, not a decimal
        {",5", 1, true, 5000},
        {"-502,03", 1, true, -5020300},
        {"+7", 1, true, 70000},
        {"0,00005", 1, true, 1},             // the fifth decimal rounds half away from zero
        {"0,00004", 1, true, 0},
        {"19.606,03", 2, true, 196060300},   // Spanish writes as Portuguese
        {"19,606.03", 3, true, 196060300},
        {"19606.03", 3, true, 196060300},
        {"19,606.03", 9, false, 0},          // an unknown language is Portuguese
        {"19606.03", 1, false, 0},           // the English point is a group of two digits
        {"19.60,03", 1, false, 0},
        {"1.2345", 1, false, 0},
        {"1234.567", 1, false, 0},           // a first group of four digits
        {".567", 1, false, 0},
        {"1,2,3", 1, false, 0},
        {"19,606.03", 1, false, 0},
        {"19.606,03", 3, false, 0},
        {"5,", 1, false, 0},
        {"R$ 5", 1, false, 0},
        {"5 kg", 1, false, 0},
        {"1e3", 1, false, 0},
        {"", 1, false, 0},
        {"-", 1, false, 0},
        {"abc", 1, false, 0},
        {"922337203685477,5807", 1, true, std::numeric_limits<qint64>::max()},
        {"922337203685477,5808", 1, false, 0},  // beyond Currency's range
        {"99999999999999999999999", 1, false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " in language " + std::to_string(c.idioma));
        Currency v = Currency::fromRaw(-42);
        EXPECT_EQ(TryStrToCurrIdioma(QString::fromUtf8(c.texto), c.idioma, v), c.lido);
        EXPECT_EQ(v.raw(), c.lido ? c.bruto : -42) << "a refused text leaves the value as it was";
    }
    const Currency valor = Currency::fromRaw(196060300);
    EXPECT_EQ(FormatCurrIdioma(QStringLiteral(",0.00"), valor, 1), QStringLiteral("19.606,03"));
    EXPECT_EQ(FormatCurrIdioma(QStringLiteral(",0.00"), valor, 2), QStringLiteral("19.606,03"));
    EXPECT_EQ(FormatCurrIdioma(QStringLiteral(",0.00"), valor, 3), QStringLiteral("19,606.03"));
    EXPECT_EQ(FormatCurrIdioma(QStringLiteral(",0.00"), -valor, 3), QStringLiteral("-19,606.03"));
    EXPECT_EQ(FormatCurrIdioma(QStringLiteral("0.0000"), Currency::fromRaw(15), 3), QStringLiteral("0.0015"));
}

TEST(Format, DirectivesTheBusinessCodeUses)
{
    const FormatRow rows[] = {
        {"integer", "%d", {42}, "42"},
        {"width", "%5d", {42}, "   42"},
        {"left justified", "%-5d|", {42}, "42   |"},
        {"minimum digits", "%.5d", {-12}, "-00012"},
        {"64-bit integer", "%d", {qint64(12345678901234)}, "12345678901234"},
        {"hex", "%x", {255}, "FF"},
        {"hex with digits", "%.4x", {255}, "00FF"},
        {"text", "Cliente %s", {QStringLiteral("João")}, "Cliente João"},
        {"text width", "[%6s]", {QStringLiteral("ab")}, "[    ab]"},
        {"text cut", "%.2s", {QStringLiteral("abcdef")}, "ab"},
        {"fixed default two decimals", "%f", {2.675}, "2,68"},
        {"fixed decimals", "%.3f", {1234.5}, "1234,500"},
        {"fixed of an integer", "%.1f", {3}, "3,0"},
        {"fixed no decimals", "%.0f", {2.5}, "3"},
        {"number", "%n", {1234567.891}, "1.234.567,89"},
        {"number no decimals", "%.0n", {1234.5}, "1.235"},
        {"money", "%m", {1234.5}, "R$ 1.234,50"},
        {"negative money", "%m", {-1234.5}, "-R$ 1.234,50"},
        {"scientific", "%e", {1.0}, "1,00000000000000E+000"},
        {"scientific precision", "%.3e", {-1234.5}, "-1,23E+003"},
        {"general", "%g", {0.1 + 0.2}, "0,3"},
        {"percent", "%d%%", {15}, "15%"},
        {"indexes", "%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, "b a b"},
        {"star width", "%*d", {5, 42}, "   42"},
        {"star precision", "%.*f", {1, 2.25}, "2,3"},
        {"mixed", "Título %s: %d parcelas de %m", {QStringLiteral("123"), 3, 100.0}, "Título 123: 3 parcelas de R$ 100,00"},
    };
    for (const FormatRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Format(QString::fromUtf8(row.format), row.args), QString::fromUtf8(row.expected));
    }
}

TEST(Format, MismatchedOrMissingArgumentsRaise)
{
    const FormatRow rows[] = {
        {"text for %d", "%d", {QStringLiteral("abc")}, ""},
        {"float for %d", "%d", {2.5}, ""},
        {"number for %s", "%s", {5}, ""},
        {"missing argument", "%d %d", {1}, ""},
        {"unknown directive", "%y", {1}, ""},
        {"percent at the end", "50%", {}, ""},
    };
    for (const FormatRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(Format(QString::fromUtf8(row.format), row.args), EConvertError);
    }
    try {
        Format(QStringLiteral("%d"), {QStringLiteral("x")});
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Format '%d' invalid or incompatible with argument"));
    }
}

}  // namespace

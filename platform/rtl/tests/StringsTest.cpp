// 1-based string routines with the original's clamping, and integer texts.
#include "Exceptions.h"
#include "Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, CopyPosDeleteInsertClampAsTheOriginal)
{
    // A start below 1 moves to 1 without shortening the count: -3 with count 2 still gives two
    // characters. A start past the end or a count below 1 gives an empty string, not an error.
    const struct {
        const char *name;
        int index, count;
        const char *expected;
    } copies[] = {
        {"start past the end", 5, 2, ""},   {"start 0 starts at 1", 0, 2, "ab"}, {"negative start", -3, 2, "ab"},
        {"count past the end", 2, 100, "bc"}, {"count 0", 2, 0, ""},             {"negative count", 2, -1, ""},
        {"last character", 3, 1, "c"},      {"just past the end", 4, 1, ""},
    };
    for (const auto &row : copies) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Copy(QStringLiteral("abc"), row.index, row.count), QString::fromUtf8(row.expected));
    }

    EXPECT_EQ(Pos(QStringLiteral("b"), QStringLiteral("abc")), 2);
    EXPECT_EQ(Pos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    // An empty pattern is found nowhere. QString::indexOf would find it at 0, which is position 1
    // here, so the case needs its own answer.
    EXPECT_EQ(Pos(QString(), QStringLiteral("abc")), 0);
    EXPECT_EQ(Pos(QStringLiteral("abc"), QStringLiteral("ab")), 0);
    // The a's of banana are at 2, 4 and 6; searching from 3 finds the one at 4, still counted from
    // the start of the string.
    EXPECT_EQ(PosEx(QStringLiteral("a"), QStringLiteral("banana"), 3), 4);
    EXPECT_EQ(PosEx(QStringLiteral("a"), QStringLiteral("banana")), 2);
    EXPECT_EQ(PosEx(QStringLiteral("na"), QStringLiteral("banana"), 4), 5);
    EXPECT_EQ(PosEx(QStringLiteral("a"), QStringLiteral("banana"), 7), 0);
    // An offset of 0 finds nothing; it is not moved to 1 as Copy does with its start.
    EXPECT_EQ(PosEx(QStringLiteral("a"), QStringLiteral("banana"), 0), 0);

    // Unlike Copy, Delete does not move index 0 to 1: it leaves the string alone. Only the count
    // is clipped, so 5 with 10 removes just e and f.
    const struct {
        const char *name;
        int index, count;
        const char *expected;
    } deletes[] = {
        {"middle", 2, 3, "aef"},      {"index 0 does nothing", 0, 2, "abcdef"}, {"past the end", 7, 1, "abcdef"},
        {"count clipped", 5, 10, "abcd"}, {"count 0", 2, 0, "abcdef"},           {"first", 1, 1, "bcdef"},
    };
    for (const auto &row : deletes) {
        SCOPED_TRACE(row.name);
        // Delete changes its argument in place, so each row starts from a new string.
        QString s = QStringLiteral("abcdef");
        Delete(s, row.index, row.count);
        EXPECT_EQ(s, QString::fromUtf8(row.expected));
    }

    const struct {
        int index;
        const char *expected;
    } inserts[] = {{2, "aXbc"}, {1, "Xabc"}, {0, "Xabc"}, {4, "abcX"}, {10, "abcX"}};
    // Insert clamps at both ends: 0 acts as 1, and 10 acts as 4, the position just behind the last
    // character.
    for (const auto &row : inserts) {
        SCOPED_TRACE(row.index);
        QString s = QStringLiteral("abc");
        Insert(QStringLiteral("X"), s, row.index);
        EXPECT_EQ(s, QString::fromUtf8(row.expected));
    }
    // Length counts UTF-16 units, not the 6 bytes this word takes in UTF-8.
    EXPECT_EQ(Length(QStringLiteral("ação")), 4);
}

TEST(Strings, TrimAndCase)
{
    // The blank behind \x01 also ends the escape; an a right there would be read as one more hex
    // digit.
    const QString padded = QStringLiteral("\t\x01 a b \r\n");
    // Control characters go together with the blanks, but only at the ends; the blank between a
    // and b stays.
    EXPECT_EQ(Trim(padded), QStringLiteral("a b"));
    EXPECT_EQ(TrimLeft(padded), QStringLiteral("a b \r\n"));
    EXPECT_EQ(TrimRight(padded), QStringLiteral("\t\x01 a b"));
    EXPECT_EQ(Trim(QStringLiteral("\u00A0a\u00A0")), QStringLiteral("\u00A0a\u00A0"));  // not <= ' '
    // The plain case routines change A to Z only, so ç and ã stay as they are; the Ansi ones
    // change accented letters too. SameText and AnsiSameText differ in the same way.
    EXPECT_EQ(UpperCase(QStringLiteral("ação")), QStringLiteral("AçãO"));
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("ação")), QStringLiteral("AÇÃO"));
    EXPECT_EQ(LowerCase(QStringLiteral("AÇÃO")), QStringLiteral("aÇÃo"));
    EXPECT_EQ(AnsiLowerCase(QStringLiteral("AÇÃO")), QStringLiteral("ação"));
    EXPECT_TRUE(SameText(QStringLiteral("abc"), QStringLiteral("ABC")));
    EXPECT_FALSE(SameText(QStringLiteral("ação"), QStringLiteral("AÇÃO")));
    EXPECT_TRUE(AnsiSameText(QStringLiteral("ação"), QStringLiteral("AÇÃO")));
    EXPECT_TRUE(AnsiContainsText(QStringLiteral("Nota Fiscal"), QStringLiteral("FISCAL")));
    // An empty text is contained in nothing, as with Pos; QString::contains would say true.
    EXPECT_FALSE(AnsiContainsText(QStringLiteral("Nota"), QString()));
}

TEST(Strings, StringReplace)
{
    // The search goes on behind each replacement, so aaa with a replaced by aa ends at six
    // letters; rescanning would never end. An empty pattern returns the text unchanged.
    const struct {
        const char *name;
        const char *s, *oldPattern, *newPattern;
        bool all, ignoreCase;
        const char *expected;
    } rows[] = {
        {"all", "a.b.c", ".", ",", true, false, "a,b,c"},
        {"first only", "a.b.c", ".", ",", false, false, "a,b.c"},
        {"case matters", "Ação ação", "ação", "x", true, false, "Ação x"},
        {"ignore case, accented", "Ação AÇÃO", "ação", "x", true, true, "x x"},
        {"replacement is not rescanned", "aaa", "a", "aa", true, false, "aaaaaa"},
        {"empty pattern", "abc", "", "x", true, false, "abc"},
        {"remove", "1.234.567", ".", "", true, false, "1234567"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StringReplace(QString::fromUtf8(row.s), QString::fromUtf8(row.oldPattern),
                                QString::fromUtf8(row.newPattern), row.all, row.ignoreCase),
                  QString::fromUtf8(row.expected));
    }
}

TEST(Strings, SmallHelpers)
{
    // A quote inside the text is doubled, so it does not end the quoted string.
    EXPECT_EQ(QuotedStr(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    EXPECT_EQ(StringOfChar(QLatin1Char('0'), 3), QStringLiteral("000"));
    // A negative count gives an empty string, as it does for LeftStr below.
    EXPECT_EQ(StringOfChar(QLatin1Char('0'), -1), QString());
    EXPECT_EQ(DupeString(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(LeftStr(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    EXPECT_EQ(RightStr(QStringLiteral("abc"), 2), QStringLiteral("bc"));
    EXPECT_EQ(RightStr(QStringLiteral("abc"), 10), QStringLiteral("abc"));
    EXPECT_EQ(LeftStr(QStringLiteral("abc"), -1), QString());
    EXPECT_EQ(IntToStr(-5), QStringLiteral("-5"));
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    // The digit count is a minimum, not a width to cut to: -1 is written with all 16 digits of its
    // 64-bit form.
    EXPECT_EQ(IntToHex(-1, 4), QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(SplitString(QStringLiteral("a,,b"), QStringLiteral(",")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // Each character of the second argument is a separator by itself, so this gives a, b and c.
    EXPECT_EQ(SplitString(QStringLiteral("a;b,c"), QStringLiteral(";,")).size(), 3);
    EXPECT_EQ(SplitString(QStringLiteral("a,"), QStringLiteral(",")), (QStringList{QStringLiteral("a"), QString()}));
    // An empty text has no pieces at all, although a separator at the end of a text does add an
    // empty last piece.
    EXPECT_TRUE(SplitString(QString(), QStringLiteral(",")).isEmpty());
}

TEST(Strings, StrToIntAsTheOriginalVal)
{
    // Blanks are accepted in front but not behind ("12 " is among the invalid texts). $ and 0x
    // both start a hexadecimal number: $FF is 15 * 16 + 15 = 255.
    const struct {
        const char *text;
        int expected;
    } valid[] = {{"12", 12},    {" 12", 12},  {"-12", -12},           {"+7", 7},
                 {"$FF", 255},  {"0x1A", 26}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}};
    for (const auto &row : valid) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(StrToInt(QString::fromUtf8(row.text)), row.expected);
    }
    // The two long numbers are one beyond each end of int and must fail, not wrap around.
    // Thousands and decimal separators are refused, and so is a sign or $ with no digit behind it.
    const char *invalid[] = {"12 ", "", "abc", "1.000", "2147483648", "-2147483649", "12a", " ", "1,5", "-", "$"};
    for (const char *text : invalid) {
        SCOPED_TRACE(text);
        // 9 stands for the caller's earlier value: a failed TryStrToInt must leave it untouched.
        int out = 9;
        EXPECT_FALSE(TryStrToInt(QString::fromUtf8(text), out));
        EXPECT_EQ(out, 9);
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(text), -1), -1);
    }
    // EXPECT_THROW would check only the type; catching the exception lets the message be compared
    // too. FAIL reports the case where nothing is thrown.
    try {
        StrToInt(QStringLiteral("abc"));
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid integer value"));
    }
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(StrToInt64(QStringLiteral("12345678901234")), 12345678901234);
    // One above INT64_MAX: the default comes back instead of a wrapped negative number.
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775808"), -1), -1);
    EXPECT_THROW(StrToInt64(QStringLiteral("x")), EConvertError);
}

}  // namespace

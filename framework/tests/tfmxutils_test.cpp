// Hexadecimal, accent and URL helpers of the web-API clients.
#include <gtest/gtest.h>

#include "CodificaURL.h"
#include "Exceptions.h"
#include "TFMXUtils.h"

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// The emoji is stored as two UTF-16 units but counts as one character, so it becomes a single
// question mark. Each character without an ASCII counterpart is replaced, not dropped.
TEST(TFMXUtils, RemoveAcentoKeepsOneCharacterPerCharacter)
{
    struct Caso {
        const char *nome;
        QString texto, esperado;
    } casos[] = {
        {"accented letters", Q("ação Índio Müller ñandú ÿ"), Q("acao Indio Muller nandu y")},
        {"compatibility forms", Q("1ª 2º x² Ａ"), Q("1a 2o x2 A")},
        {"no ASCII counterpart", Q("ß æ Ø € ½ 中"), Q("? ? ? ? ? ?")},
        {"character outside the basic plane", Q("a\U0001F600b"), Q("a?b")},
        {"ASCII and controls stay", Q("R$ 10,00\r\n\t\"x\""), Q("R$ 10,00\r\n\t\"x\"")},
        {"empty", Q(""), Q("")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TFMXUtils::RemoveAcento(c.texto), c.esperado);
    }
}

TEST(TFMXUtils, ReplaceCommaTextRemovesDoubleQuotesOnly)
{
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(Q("\"a\",'b',\"\"")), Q("a,'b',"));
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(Q("")), Q(""));
}

TEST(TFMXUtils, StringToHex)
{
    // Each character gives its code in hexadecimal: A is 41, z is 7A and the digit 0 is 30.
    EXPECT_EQ(TFMXUtils::StringToHex(Q("Az0")), Q("417A30"));
    EXPECT_EQ(TFMXUtils::StringToHex(Q("\n")), Q("0A"));
    // The digits come from the character's Unicode code, U+00E9, and not from its UTF-8 bytes C3
    // A9.
    EXPECT_EQ(TFMXUtils::StringToHex(Q("é")), Q("E9"));
    EXPECT_EQ(TFMXUtils::StringToHex(Q("€")), Q("20AC"));  // at least two digits
    EXPECT_EQ(TFMXUtils::StringToHex(Q("")), Q(""));
}

TEST(TFMXUtils, HexToStringDropsTheFirstCharacter)
{
    // Digits are read in pairs and the first decoded character is thrown away: "00e7" gives 00 and
    // E7, leaving U+00E7. With "00414" the pairs are 00, 41 and a lone 4, so the result is A
    // followed by the control character 4.
    struct Caso {
        const char *nome;
        QString hex, esperado;
    } casos[] = {
        {"escape digits", Q("00e7"), Q("ç")},
        {"upper-case digits", Q("00E9"), Q("é")},
        {"several pairs", Q("00414243"), Q("ABC")},
        {"first pair only", Q("41"), Q("")},
        {"odd digit is a pair of its own", Q("00414"), QString(QLatin1Char('A')) + QChar(4)},
        {"empty", Q(""), Q("")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TFMXUtils::HexToString(c.hex), c.esperado);
    }
    // At most 100 characters.
    EXPECT_EQ(TFMXUtils::HexToString(QStringLiteral("41").repeated(150)),
              QString(100, QLatin1Char('A')));
    // Both characters of a pair must be hexadecimal digits; a 0x prefix or a leading blank is an
    // error, not something to skip.
    EXPECT_THROW(TFMXUtils::HexToString(Q("00zz")), EConvertError);
    EXPECT_THROW(TFMXUtils::HexToString(Q("0x41")), EConvertError);
    EXPECT_THROW(TFMXUtils::HexToString(Q(" 041")), EConvertError);
}

TEST(TFMXUtils, ReplaceHexToString)
{
    // An escape's digits are decoded as HexToString does, so the first pair is lost: 4E2D leaves
    // 2D, the hyphen. The text is searched again after each replacement: 005c becomes a backslash,
    // which joins the following u0041 into a new escape and ends as A. An escape cut off at the
    // end of the text disappears.
    struct Caso {
        const char *nome;
        QString texto, esperado;
    } casos[] = {
        {"one escape", Q("Jos\\u00e9"), Q("José")},
        {"every occurrence", Q("\\u00E7\\u00E3o \\u00e7"), Q("ção ç")},
        {"no escape unchanged", Q("S\\ao Paulo"), Q("S\\ao Paulo")},
        {"high byte dropped", Q("\\u4E2D"), Q("-")},
        {"escape made by a replacement", Q("\\u005cu0041"), Q("A")},
        {"short escape at the end", Q("ab\\u00"), Q("ab")},
        {"bare escape", Q("ab\\u"), Q("ab")},
        {"empty", Q(""), Q("")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TFMXUtils::ReplaceHexToString(c.texto), c.esperado);
    }
    // The conversion error reaches the caller; no partly replaced text is returned.
    EXPECT_THROW(TFMXUtils::ReplaceHexToString(Q("a\\uZZZZ")), EConvertError);
}

TEST(CodificaURL, FormEncoding)
{
    // A blank becomes a plus sign, so a real plus has to be written as %2B. Other characters are
    // encoded by their UTF-8 bytes: é takes two escapes and the euro sign three.
    struct Caso {
        const char *nome;
        QString texto, esperado;
    } casos[] = {
        {"letters and digits", Q("abcXYZ019"), Q("abcXYZ019")},
        {"characters kept", Q("@!$'()*-._"), Q("@!$'()*-._")},
        {"blank", Q("a b"), Q("a+b")},
        {"reserved characters", Q("a=1&b=2/3?#%+,;:~"),
         Q("a%3D1%26b%3D2%2F3%3F%23%25%2B%2C%3B%3A%7E")},
        {"UTF-8 bytes", Q("é€"), Q("%C3%A9%E2%82%AC")},
        {"line break", Q("a\r\nb"), Q("a%0D%0Ab")},
        {"empty", Q(""), Q("")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CodificaURL(c.texto), c.esperado);
    }
}

}  // namespace

// What the printer receives of a text under each Acentuacao policy.
#include "Charset.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

using namespace erp::print;

namespace {

TEST(Charset, TransliterationTable)
{
    struct Case {
        const char *name;
        QString text;
        QString semAcento;        // printed under SemAcento
        QByteArray pc850;         // bytes under Transliterate
    };
    const Case cases[] = {
        {"cedilla", "ação", "acao", "a\x87\xC6o"},
        {"capitals", "AÇÃO É Ú", "ACAO E U", "A\x80\xC7O \x90 \xE9"},
        {"ordinal and degree signs", "Nº 5ª 30°", "No 5a 30o", "N\xA7 5\xA6 30\xF8"},
        {"Portuguese vowels", "áàâãéêíóôõúü", "aaaaeeiooouu", "\xA0\x85\x83\xC6\x82\x88\xA1\xA2\x93\xE4\xA3\x81"},
        {"typographic quotes and dashes", "“Sim” – ‘não’", "\"Sim\" - 'nao'", "\"Sim\" - 'n\xC6o'"},
        {"euro sign", "€ 10", "E 10", "E 10"},
        {"no-break space", "R$\u00A010", "R$ 10", "R$ 10"},
        {"control characters become blanks", "A\x1B@\tB\r\nC\x7F", "A @ B  C ", "A @ B  C "},
        {"other Latin letters lose their marks", "Łódź ő", "?odz o", "?\xA2" "dz o"},
        {"no look-alike", "中 ½", "? ?", "? \xAB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printableText(c.text, TAcentuacao::SemAcento), c.semAcento);
        EXPECT_EQ(encodeForPrinter(c.text, TAcentuacao::SemAcento), c.semAcento.toLatin1());
        EXPECT_EQ(encodeForPrinter(c.text, TAcentuacao::Transliterate), c.pc850);
    }
}

TEST(Charset, TransliterateKeepsWhatPc850Has)
{
    EXPECT_EQ(printableText(QStringLiteral("Açúcar “x” €"), TAcentuacao::Transliterate), "Açúcar \"x\" E");
}

TEST(Charset, EveryCharacterGivesOnePrintableCharacter)
{
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString text = QString(QChar(char16_t(c)));
        const QString ascii = printableText(text, TAcentuacao::SemAcento);
        ASSERT_EQ(ascii.size(), 1) << std::hex << unsigned(c);
        ASSERT_TRUE(ascii[0].unicode() >= 0x20 && ascii[0].unicode() < 0x7F) << std::hex << unsigned(c);
        const QByteArray bytes = encodeForPrinter(text, TAcentuacao::Transliterate);
        ASSERT_EQ(bytes.size(), 1) << std::hex << unsigned(c);
        ASSERT_TRUE(uchar(bytes[0]) >= 0x20 && uchar(bytes[0]) != 0x7F) << std::hex << unsigned(c);
    }
}

TEST(Charset, EveryLatin1CharacterIsInPc850)
{
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        EXPECT_TRUE(inCp850(QChar(c))) << std::hex << unsigned(c);
}

}  // namespace

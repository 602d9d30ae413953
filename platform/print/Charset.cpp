#include "Charset.h"

#include <QHash>

namespace erp::print {

namespace {

// PC-850 (IBM code page 850, "Multilingual Latin 1"): the character of each byte 0x80-0xFF.
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // 0xB0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // 0xC8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // 0xD0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // 0xD8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // 0xE0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // 0xE8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // 0xF0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

// U+00A0-U+00FF, each reduced to one ASCII character: the letter without its mark, the
// ordinal indicators "ª"/"º" and the degree sign to "a"/"o"/"o", signs to a look-alike, and "?"
// where nothing fits ("½", "¿").
constexpr char kLatin1ToAscii[] =
    " !cL$Y|S\"Ca\"--R-"  // U+00A0
    "o+23'uP.,1o\"????"  // U+00B0
    "AAAAAAACEEEEIIII"  // U+00C0
    "DNOOOOOxOUUUUYTs"  // U+00D0
    "aaaaaaaceeeeiiii"  // U+00E0
    "dnooooo/ouuuuyty";  // U+00F0
static_assert(sizeof(kLatin1ToAscii) == 96 + 1);

struct Extra {
    char16_t from;
    char to;
};
// Punctuation that word processors put into texts.
constexpr Extra kExtras[] = {
    {0x2010, '-'}, {0x2011, '-'}, {0x2012, '-'}, {0x2013, '-'}, {0x2014, '-'}, {0x2015, '-'},
    {0x2018, '\''}, {0x2019, '\''}, {0x201A, ','}, {0x201B, '\''},
    {0x201C, '"'}, {0x201D, '"'}, {0x201E, '"'}, {0x201F, '"'},
    {0x2022, '*'}, {0x2026, '.'}, {0x2032, '\''}, {0x2033, '"'}, {0x20AC, 'E'},
};

const QHash<char16_t, uchar> &cp850Bytes()
{
    static const QHash<char16_t, uchar> bytes = [] {
        QHash<char16_t, uchar> h;
        for (int i = 0; i < 128; ++i)
            h.insert(kCp850High[i], uchar(0x80 + i));
        return h;
    }();
    return bytes;
}

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

QChar asciiFor(QChar ch)
{
    const char16_t c = ch.unicode();
    if (isControl(c))
        return QLatin1Char(' ');
    if (c < 0x80)
        return ch;
    if (c >= 0xA0 && c <= 0xFF)
        return QLatin1Char(kLatin1ToAscii[c - 0xA0]);
    for (const Extra &e : kExtras)
        if (e.from == c)
            return QLatin1Char(e.to);
    // Other accented Latin letters: their base letter.
    const QString decomposed = QString(ch).normalized(QString::NormalizationForm_D);
    if (!decomposed.isEmpty() && decomposed.at(0).unicode() < 0x80 && decomposed.at(0).isLetter())
        return decomposed.at(0);
    return QLatin1Char('?');
}

bool inCp850(QChar ch)
{
    return ch.unicode() < 0x80 || cp850Bytes().contains(ch.unicode());
}

QString printableText(const QString &text, TAcentuacao policy)
{
    QString out = text;
    for (QChar &ch : out) {
        const char16_t c = ch.unicode();
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (policy == TAcentuacao::Transliterate && c != 0xA0 && !isControl(c) && inCp850(ch))
            continue;
        ch = asciiFor(ch);
    }
    return out;
}

QByteArray encodeForPrinter(const QString &text, TAcentuacao policy)
{
    const QString printable = printableText(text, policy);
    QByteArray out(printable.size(), ' ');
    for (qsizetype i = 0; i < printable.size(); ++i) {
        const char16_t c = printable.at(i).unicode();
        out[i] = c < 0x80 ? char(c) : char(cp850Bytes().value(c, '?'));
    }
    return out;
}

}  // namespace erp::print

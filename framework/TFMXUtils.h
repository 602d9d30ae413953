#pragma once
// TFMXUtils: text helpers of the web-API clients (hexadecimal escapes in JSON answers, accents,
// quotes). Pure; callable from any thread.
#include <QString>

class TFMXUtils {
public:
    // The text converted to US-ASCII and back: each letter with an accent or other mark becomes
    // its base letter (also compatibility forms: "ª" -> "a", "²" -> "2"); any other character
    // without an ASCII counterpart becomes "?". One character out for each character in.
    static QString RemoveAcento(const QString &texto);
    // The text without any double-quote character.
    static QString ReplaceCommaText(const QString &texto);
    // Each character's code as at least two upper-case hexadecimal digits ("A" -> "41").
    static QString StringToHex(const QString &texto);
    // The characters whose codes are the text's hexadecimal digit pairs, without the first of
    // them, at most 100 characters: "00e7" -> "ç". A trailing odd digit counts as a pair of its
    // own. Raises EConvertError for a pair that is not hexadecimal.
    static QString HexToString(const QString &hex);
    // Every "\u" escape replaced by the character HexToString makes of its four digits (the code
    // of the last two): "\u00E9" -> "é". Repeated until no "\u" is left; a text without "\u"
    // comes back unchanged.
    static QString ReplaceHexToString(const QString &texto);
};

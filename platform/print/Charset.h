#pragma once
// What a text printer can print of a text, by the Acentuacao policy.
//
// Every character keeps its place: one character in, one character out, so a text printed at
// a column ends where the layout counted it to end.
//   - Control characters (below U+0020, U+007F-U+009F) become blanks under both policies, so
//     text from the database can never carry printer commands into the byte stream.
//   - SemAcento: ASCII only. Accented letters lose their marks ("ç"->"c", "Ã"->"A"), "º", "ª"
//     and "°" become "o", "a", "o", typographic quotes and dashes become '"', "'" and "-",
//     "€" becomes "E", and anything without an ASCII look-alike becomes "?".
//   - Transliterate: the characters of PC-850 stay (they print through the printer's PC-850
//     table); the no-break space becomes a blank; the rest is reduced as under SemAcento.
#include "PrintTypes.h"

#include <QByteArray>
#include <QString>

namespace erp::print {

// One character reduced to ASCII by the SemAcento rules.
QChar asciiFor(QChar ch);
bool inCp850(QChar ch);

// The text the printer will print, still as Unicode (for the graphic back ends).
QString printableText(const QString &text, TAcentuacao policy);

// The bytes sent to an ESC/P printer: ASCII, plus PC-850 bytes under Transliterate.
QByteArray encodeForPrinter(const QString &text, TAcentuacao policy);

}  // namespace erp::print

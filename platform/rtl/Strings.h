#pragma once
// String routines with the original run-time's semantics. Positions count from 1; a start or
// count outside the text is clamped as the original does:
//   Copy("abc", 5, 2) == "", Copy("abc", 0, 2) == "ab" (start < 1 starts at 1), count < 0 is 0;
//   Delete with index < 1, index > Length or count <= 0 does nothing;
//   Insert with index < 1 inserts at the start, index > Length appends.
#include <QString>
#include <QStringList>

QString Copy(const QString &s, int index, int count);
int Pos(const QString &substr, const QString &s);               // 0 when absent or substr is empty
int PosEx(const QString &substr, const QString &s, int offset = 1);  // from offset (1-based); 0 when offset < 1 or past the end
void Delete(QString &s, int index, int count);
void Insert(const QString &source, QString &s, int index);
int Length(const QString &s);
QString Trim(const QString &s);       // removes characters <= ' ' at both ends
QString TrimLeft(const QString &s);
QString TrimRight(const QString &s);
QString UpperCase(const QString &s);  // ASCII letters only, as the original ("ção" -> "çãO")
QString LowerCase(const QString &s);  // ASCII letters only
QString AnsiUpperCase(const QString &s);  // every letter, accented ones included
QString AnsiLowerCase(const QString &s);
QString StringOfChar(QChar c, int count);  // "" when count <= 0
QString DupeString(const QString &s, int count);
// Replaces the first (or every) occurrence, scanning left to right without rescanning the
// replacement. ignoreCase compares as AnsiUpperCase. An empty oldPattern leaves s unchanged.
QString StringReplace(const QString &s, const QString &oldPattern, const QString &newPattern,
                      bool replaceAll = true, bool ignoreCase = false);
QString QuotedStr(const QString &s);  // 'it''s'
QString AnsiQuotedStr(const QString &s, QChar quote);
QString IntToStr(qint64 value);
// Upper-case hex, at least `digits` digits; a negative value is written as its 64-bit two's
// complement (16 digits).
QString IntToHex(qint64 value, int digits);
// Integer parses as the original's Val: leading blanks allowed, optional sign, decimal digits or
// "$"/"0x" hexadecimal; trailing blanks, thousands dots and out-of-range values are refused.
// EConvertError "'x' is not a valid integer value".
int StrToInt(const QString &s);
int StrToIntDef(const QString &s, int def);
qint64 StrToInt64(const QString &s);
qint64 StrToInt64Def(const QString &s, qint64 def);
bool TryStrToInt(const QString &s, int &out);
bool TryStrToInt64(const QString &s, qint64 &out);
QString LeftStr(const QString &s, int count);   // "" when count <= 0
QString RightStr(const QString &s, int count);
QString MidStr(const QString &s, int index, int count);  // as Copy
bool SameText(const QString &a, const QString &b);  // ASCII case-insensitive, as the original
bool AnsiSameText(const QString &a, const QString &b);  // every letter case-insensitive
bool AnsiContainsText(const QString &text, const QString &sub);  // false when sub is empty
bool AnsiStartsText(const QString &sub, const QString &text);
// Splits at each delimiter character: "a,,b" -> {"a", "", "b"}, "a," -> {"a", ""}, "" -> {}.
QStringList SplitString(const QString &s, const QString &delimiters);

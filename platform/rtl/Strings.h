#pragma once
// String routines with the original run-time's semantics. Positions count from 1; a start or
// count outside the text is clamped as the original does (Copy("abc", 5, 2) == "", Copy with
// start < 1 starts at 1).
#include <QString>
#include <QStringList>

QString Copy(const QString &s, int index, int count);
int Pos(const QString &substr, const QString &s);               // 0 when absent
int PosEx(const QString &substr, const QString &s, int offset);  // search from offset (1-based)
void Delete(QString &s, int index, int count);
void Insert(const QString &source, QString &s, int index);
int Length(const QString &s);
QString Trim(const QString &s);       // removes characters <= ' ' at both ends
QString TrimLeft(const QString &s);
QString TrimRight(const QString &s);
QString UpperCase(const QString &s);  // ASCII letters only, as the original
QString LowerCase(const QString &s);
QString AnsiUpperCase(const QString &s);  // every letter, accented ones included
QString AnsiLowerCase(const QString &s);
QString StringOfChar(QChar c, int count);
QString DupeString(const QString &s, int count);
QString StringReplace(const QString &s, const QString &oldPattern, const QString &newPattern,
                      bool replaceAll = true, bool ignoreCase = false);
QString QuotedStr(const QString &s);
QString IntToStr(qint64 value);
QString IntToHex(qint64 value, int digits);
int StrToInt(const QString &s);          // EConvertError "'x' is not a valid integer value"
int StrToIntDef(const QString &s, int def);
qint64 StrToInt64(const QString &s);
qint64 StrToInt64Def(const QString &s, qint64 def);
bool TryStrToInt(const QString &s, int &out);
bool TryStrToInt64(const QString &s, qint64 &out);
QString LeftStr(const QString &s, int count);
QString RightStr(const QString &s, int count);
bool SameText(const QString &a, const QString &b);
bool AnsiContainsText(const QString &text, const QString &sub);
QStringList SplitString(const QString &s, const QString &delimiters);

#pragma once
// Conversions between the data layer's internal values, the server's text form and the
// original platform's accessors (AsString, AsInteger, ...). Internal values by type family:
//   strings QString; integers qint64; ftFloat double; ftCurrency/ftBCD/ftFMTBcd QString decimal
//   text with '.'; dates/times double (TDateTime); ftBoolean bool; blobs QByteArray;
//   Null an invalid QVariant.
#include "Currency.h"
#include "DbTypes.h"
#include "Exceptions.h"
#include "Math.h"
#include "TypeFamilies_p.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstring>

using TDateTime = double;

namespace erp::db {

inline bool isDecimalType(TFieldType t) { return t == ftCurrency || t == ftBCD || t == ftFMTBcd; }

// From the server's text format of a column of that field type.
QVariant fromServerText(TFieldType type, const char *text, int length);
// To the server's text format (for bound parameters); null QVariant → isNull.
QByteArray toServerText(TFieldType type, const QVariant &internal);

// Accessors over an internal value of a type. Null gives "" / 0 / false.
QString toAsString(TFieldType type, const QVariant &v);
qint64 toAsInteger(TFieldType type, const QVariant &v);
double toAsFloat(TFieldType type, const QVariant &v);
Currency toAsCurrency(TFieldType type, const QVariant &v);
TDateTime toAsDateTime(TFieldType type, const QVariant &v);
bool toAsBoolean(TFieldType type, const QVariant &v);
QByteArray toAsBytes(TFieldType type, const QVariant &v);
QVariant toAsVariant(TFieldType type, const QVariant &v);  // dates → QDateTime, decimals → double

// The server's text of a column as libpq keeps it, ended by its NUL (a value in the text format
// holds none), read without its length where the reading finds its end by itself:
//   - an integer column's text (an optional minus and its digits);
//   - a float column's text as its double;
//   - a numeric column's text as the nearest double (0 when it is no number);
//   - a date, time or timestamp column's text as a TDateTime.
qint64 serverInteger(const char *text);
double serverFloat(const char *text);
double serverDecimal(const char *text);
TDateTime serverDateTime(TFieldType type, const char *text);
// A numeric column's text as a Currency, exact to its fourth decimal (as currencyFromDecimalText).
Currency serverCurrency(const char *text);

// The same accessors straight over the server's text of a column (`text` nullptr: null), as they
// read the internal value fromServerText(type, text, length) gives, without making it: false
// (and `out` untouched) for a type whose reading takes the road through the internal value.
// Inline: the field accessors read every value of a walk through them.
inline bool serverTextAsString(TFieldType type, const char *s, QString &out)
{
    if (isStringFamily(type))
        out = s ? QString::fromUtf8(s, qsizetype(std::strlen(s))) : QString();
    else if (isIntegerFamily(type))
        out = s ? QString::number(serverInteger(s)) : QString();
    else
        return false;
    return true;
}

inline bool serverTextAsInteger(TFieldType type, const char *s, qint64 &out)
{
    if (!s)
        out = 0;
    else if (isIntegerFamily(type))
        out = serverInteger(s);
    else if (type == ftFloat)
        out = Round(serverFloat(s));
    else if (isDecimalType(type))
        out = Round(serverDecimal(s));
    else if (isDateTimeFamily(type))
        out = qint64(serverDateTime(type, s));
    else
        return false;
    return true;
}

inline bool serverTextAsFloat(TFieldType type, const char *s, double &out)
{
    if (!s)
        out = 0;
    else if (isIntegerFamily(type))
        out = double(serverInteger(s));
    else if (isDecimalType(type))
        out = serverDecimal(s);
    else if (type == ftFloat)
        out = serverFloat(s);
    else if (isDateTimeFamily(type))
        out = serverDateTime(type, s);
    else
        return false;
    return true;
}

inline bool serverTextAsDateTime(TFieldType type, const char *s, TDateTime &out)
{
    if (!s)
        out = 0;
    else if (isDateTimeFamily(type))
        out = serverDateTime(type, s);
    else if (type == ftFloat)
        out = serverFloat(s);
    else if (isIntegerFamily(type))
        out = double(serverInteger(s));
    else if (isDecimalType(type))
        out = serverDecimal(s);
    else
        return false;
    return true;
}

// A whole number as a Currency; EOverflow past the Currency's range (+-922.337.203.685.477).
inline Currency currencyFromInteger(qint64 v)
{
    qint64 raw;
    if (Q_UNLIKELY(__builtin_mul_overflow(v, qint64(10000), &raw)))
        throw EOverflow();
    return Currency::fromRaw(raw);
}

inline bool serverTextAsCurrency(TFieldType type, const char *s, Currency &out)
{
    if (!s)
        out = Currency();
    else if (isDecimalType(type))
        out = serverCurrency(s);
    else if (isIntegerFamily(type))
        out = currencyFromInteger(serverInteger(s));
    else
        return false;
    return true;
}

// Internal value of a type from outside values; "" → Null; EConvertError when impossible.
QVariant internalFromString(TFieldType type, const QString &text);
QVariant internalFromInteger(TFieldType type, qint64 value);
QVariant internalFromFloat(TFieldType type, double value);
QVariant internalFromCurrency(TFieldType type, Currency value);
QVariant internalFromDateTime(TFieldType type, TDateTime value);
QVariant internalFromBoolean(TFieldType type, bool value);
QVariant internalFromBytes(TFieldType type, const QByteArray &value);
QVariant internalFromVariant(TFieldType type, const QVariant &value);
// The field type a QVariant suggests (for untyped parameters).
TFieldType typeOfVariant(const QVariant &value);

// Comparison of two internal values of one type: <0, 0, >0; Null sorts first.
int compareValues(TFieldType type, const QVariant &a, const QVariant &b, bool caseInsensitive = false);

// Decimal text helpers.
QString formatDouble15(double value);  // 15 significant digits, '.' decimal point, no exponent when avoidable
Currency currencyFromDecimalText(const QString &text);
QString currencyToDecimalText(Currency value);

// TDateTime ⇄ wall-clock parts, without any time-zone conversion.
TDateTime dateTimeFromParts(int y, int m, int d, int h, int mi, int s, int ms);
void dateTimeToParts(TDateTime v, int &y, int &m, int &d, int &h, int &mi, int &s, int &ms);
TDateTime dateTimeFromQDateTime(const QDateTime &dt);
QDateTime qDateTimeFromDateTime(TDateTime v);

}  // namespace erp::db

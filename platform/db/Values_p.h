#pragma once
// Conversions between the data layer's internal values, the server's text form and the
// original platform's accessors (AsString, AsInteger, ...). Internal values by type family:
//   strings QString; integers qint64; ftFloat double; ftCurrency/ftBCD/ftFMTBcd QString decimal
//   text with '.'; dates/times double (TDateTime); ftBoolean bool; blobs QByteArray;
//   Null an invalid QVariant.
#include "Currency.h"
#include "DbTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

using TDateTime = double;

namespace erp::db {

bool isDecimalType(TFieldType t);  // ftCurrency, ftBCD, ftFMTBcd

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

// The same accessors straight over the server's text of a column (`text` nullptr: null), as they
// read the internal value fromServerText(type, text, length) gives, without making it: false
// (and `out` untouched) for a type whose reading takes the road through the internal value.
bool serverTextAsString(TFieldType type, const char *text, int length, QString &out);
bool serverTextAsInteger(TFieldType type, const char *text, int length, qint64 &out);
bool serverTextAsFloat(TFieldType type, const char *text, int length, double &out);
bool serverTextAsDateTime(TFieldType type, const char *text, int length, TDateTime &out);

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

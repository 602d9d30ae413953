#pragma once
// Variant helpers: QVariant plays the original's Variant. Null is a null QVariant of any type
// (QVariant(), a typed null from the database, or Null()); Unassigned is an invalid QVariant.
#include <QVariant>

inline QVariant Null() { return QVariant::fromValue(nullptr); }
inline QVariant Unassigned() { return QVariant(); }
bool VarIsNull(const QVariant &v);       // invalid, a typed null, or std::nullptr_t
bool VarIsEmpty(const QVariant &v);      // invalid
bool VarIsNumeric(const QVariant &v);    // integer or floating types (not bool, not text)
// "" for Null; integers as IntToStr; floating values as FloatToStr (decimal comma); QDate as
// DateToStr; QDateTime as DateTimeToStr; bool "True"/"False"; text as is.
QString VarToStr(const QVariant &v);
QString VarToStrDef(const QVariant &v, const QString &def);  // def when Null
// Null stays Null (as does an empty or blank text); numbers come back as a double; text is read
// with StrToFloat (decimal comma) or, failing that, the database's "1234.50" form.
// EConvertError when the text is not a number or the type is not numeric.
QVariant VarToNumberOrNull(const QVariant &v);

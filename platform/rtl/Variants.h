#pragma once
// Variant helpers: QVariant plays the original's Variant. Null is a null QVariant of any type
// (QVariant() or a typed null from the database); Unassigned is an invalid QVariant.
#include <QVariant>

inline QVariant Null() { return QVariant::fromValue(nullptr); }
bool VarIsNull(const QVariant &v);       // invalid, null, or std::nullptr_t
bool VarIsEmpty(const QVariant &v);      // invalid
bool VarIsNumeric(const QVariant &v);
QString VarToStr(const QVariant &v);     // "" for Null; numbers with the decimal comma; dates as DateTimeToStr
QVariant VarToNumberOrNull(const QVariant &v);

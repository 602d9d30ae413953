#include "Variants.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "Strings.h"

#include <charconv>

bool VarIsEmpty(const QVariant &v) { return !v.isValid(); }

bool VarIsNull(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.typeId() == QMetaType::Nullptr;
}

bool VarIsNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Char:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString VarToStr(const QVariant &v)
{
    if (VarIsNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(v.toDouble());
    case QMetaType::QDate:
        return DateToStr(QDateToDateTime(v.toDate()));
    case QMetaType::QDateTime:
        return DateTimeToStr(QDateTimeToDateTime(v.toDateTime()));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

QString VarToStrDef(const QVariant &v, const QString &def) { return VarIsNull(v) ? def : VarToStr(v); }

QVariant VarToNumberOrNull(const QVariant &v)
{
    if (VarIsNull(v))
        return Null();
    if (VarIsNumeric(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString text = Trim(v.toString());
        if (text.isEmpty())
            return Null();
        double value;
        if (TryStrToFloat(text, value))
            return value;
        const QByteArray ascii = text.toLatin1();
        const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        if (res.ec == std::errc() && res.ptr == ascii.data() + ascii.size())
            return value;
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Double)")
                            .arg(QString::fromLatin1(v.typeName())));
}

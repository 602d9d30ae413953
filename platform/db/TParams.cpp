#include "TParams.h"

#include "DataSet_p.h"
#include "Exceptions.h"
#include "TField.h"
#include "Values_p.h"

#include <cmath>

using namespace erp::db;

QVariant TParam::Value() const { return toAsVariant(ValueType(), m_value); }
QString TParam::AsString() const { return toAsString(ValueType(), m_value); }
qint32 TParam::AsInteger() const { return qint32(toAsInteger(ValueType(), m_value)); }
qint64 TParam::AsLargeInt() const { return toAsInteger(ValueType(), m_value); }
double TParam::AsFloat() const { return toAsFloat(ValueType(), m_value); }
Currency TParam::AsCurrency() const { return toAsCurrency(ValueType(), m_value); }
TDateTime TParam::AsDateTime() const { return toAsDateTime(ValueType(), m_value); }
bool TParam::AsBoolean() const { return toAsBoolean(ValueType(), m_value); }
QByteArray TParam::AsBytes() const { return toAsBytes(ValueType(), m_value); }

void TParam::SetInternalValue(TFieldType type, const QVariant &value)
{
    m_dataType = type;
    m_value = value;
    m_bound = true;
    m_asText = false;
}

void TParam::SetAsTypedText(TFieldType dataType, const QString &text)
{
    SetInternalValue(dataType, QVariant(text.isNull() ? QString(QLatin1String("")) : text));
    m_asText = true;
}

void TParam::SetAsString(const QString &value) { SetInternalValue(ftString, value.isEmpty() ? QVariant() : QVariant(value)); }
void TParam::SetAsMemo(const QString &value) { SetInternalValue(ftMemo, value.isEmpty() ? QVariant() : QVariant(value)); }
void TParam::SetAsInteger(qint32 value) { SetInternalValue(ftInteger, QVariant(qint64(value))); }
void TParam::SetAsLargeInt(qint64 value) { SetInternalValue(ftLargeint, QVariant(value)); }
void TParam::SetAsSmallInt(qint32 value) { SetInternalValue(ftSmallint, QVariant(qint64(value))); }
void TParam::SetAsFloat(double value) { SetInternalValue(ftFloat, QVariant(value)); }
void TParam::SetAsCurrency(Currency value) { SetInternalValue(ftCurrency, QVariant(currencyToDecimalText(value))); }
void TParam::SetAsBCD(const QString &decimalText) { SetInternalValue(ftFMTBcd, internalFromString(ftFMTBcd, decimalText)); }
void TParam::SetAsDateTime(TDateTime value) { SetInternalValue(ftDateTime, QVariant(value)); }
void TParam::SetAsDate(TDateTime value) { SetInternalValue(ftDate, QVariant(std::trunc(value))); }
void TParam::SetAsBoolean(bool value) { SetInternalValue(ftBoolean, QVariant(value)); }
void TParam::SetAsBytes(const QByteArray &value) { SetInternalValue(ftBlob, value.isEmpty() ? QVariant() : QVariant(value)); }

void TParam::SetAsVariant(const QVariant &value)
{
    const TFieldType t = typeOfVariant(value);
    if (t == ftUnknown || !value.isValid() || value.isNull()) {
        // Null keeps the data type; another kind of value goes as its text.
        if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr)
            SetInternalValue(m_dataType, QVariant());
        else
            SetAsString(value.toString());
        return;
    }
    SetInternalValue(t, internalFromVariant(t, value));
}

void TParam::Clear()
{
    m_value = QVariant();
    m_bound = false;
    m_asText = false;
}

void TParam::AssignField(const TField *field)
{
    SetInternalValue(field->DataType(), field->DataSet()->Private()->fieldValue(field));
}

void TParam::Assign(const TParam &other)
{
    m_name = other.m_name;
    m_dataType = other.m_dataType;
    m_paramType = other.m_paramType;
    m_value = other.m_value;
    m_bound = other.m_bound;
    m_asText = other.m_asText;
}

TParam *TParams::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_items[size_t(index)].get();
}

TParam *TParams::FindParam(const QString &name) const
{
    for (const auto &p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam *TParams::ParamByName(const QString &name) const
{
    if (TParam *p = FindParam(name))
        return p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

TParam *TParams::CreateParam(TFieldType type, const QString &name, TParamType paramType)
{
    m_items.push_back(std::make_unique<TParam>(name, type, paramType));
    return m_items.back().get();
}

void TParams::RemoveParam(TParam *param)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->get() == param) {
            m_items.erase(it);
            return;
        }
}

void TParams::Clear() { m_items.clear(); }

void TParams::Assign(const TParams &other)
{
    if (this == &other)
        return;
    m_items.clear();
    for (const auto &p : other.m_items) {
        m_items.push_back(std::make_unique<TParam>());
        m_items.back()->Assign(*p);
    }
}

void TParams::AssignValues(const TParams &other)
{
    for (const auto &p : m_items)
        if (const TParam *o = other.FindParam(p->Name()))
            p->SetInternalValue(o->ValueType(), o->InternalValue());
}

QVariant TParams::ParamValues(const QString &names) const
{
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (list.size() == 1)
        return ParamByName(list.first().trimmed())->Value();
    QVariantList out;
    for (const QString &n : list)
        out.append(ParamByName(n.trimmed())->Value());
    return out;
}

void TParams::SetParamValues(const QString &names, const QVariant &values)
{
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (list.size() == 1) {
        ParamByName(list.first().trimmed())->SetAsVariant(values);
        return;
    }
    const QVariantList vals = values.toList();
    for (int i = 0; i < list.size(); ++i)
        ParamByName(list[i].trimmed())->SetAsVariant(i < vals.size() ? vals[i] : QVariant());
}

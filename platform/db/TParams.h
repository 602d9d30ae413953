#pragma once
// TParam/TParams: the named parameters of a statement (":NAME" in the SQL text).
#include "Currency.h"
#include "DbTypes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

using TDateTime = double;

// A parameter value with its data type. Every value travels to the server as a bound parameter,
// never inside the SQL text. The setters fix the data type (SetAsInteger → ftInteger, ...), which
// decides the type the server is told:
//   integers → integer (bigint beyond 32 bits), ftFloat/ftCurrency/ftBCD/ftFMTBcd → numeric
//   (floats are sent with 15 significant digits, so 0.1 + 0.2 goes as 0.3), dates →
//   timestamp, booleans → boolean, blobs → bytea; strings and untyped values are left for the
//   server to infer from the context (a date column compared with a string parameter reads it
//   as a date).
// An empty string is Null (Oracle semantics): SetAsString("") leaves IsNull() true.
class TParam {
public:
    TParam(const QString &name = {}, TFieldType type = ftUnknown, TParamType paramType = ptInput)
        : m_name(name), m_dataType(type), m_paramType(paramType) {}

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    TFieldType DataType() const { return m_dataType; }
    void SetDataType(TFieldType type) { m_dataType = type; }
    TParamType ParamType() const { return m_paramType; }
    void SetParamType(TParamType type) { m_paramType = type; }
    // True once a value (Null included) was assigned since creation or Clear().
    bool Bound() const { return m_bound; }
    void SetBound(bool bound) { m_bound = bound; }

    bool IsNull() const { return m_value.isNull() || !m_value.isValid(); }
    QVariant Value() const;  // dates as QDateTime, numbers as int/qlonglong/double
    QVariant AsVariant() const { return Value(); }
    QString AsString() const;     // as TField::AsString
    qint32 AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;

    void SetAsString(const QString &value);    // ftString; "" → Null
    void SetAsMemo(const QString &value);      // ftMemo; "" → Null
    void SetAsInteger(qint32 value);           // ftInteger
    void SetAsLargeInt(qint64 value);          // ftLargeint
    void SetAsSmallInt(qint32 value);          // ftSmallint
    void SetAsFloat(double value);             // ftFloat
    void SetAsCurrency(Currency value);        // ftCurrency (exact)
    void SetAsCurrency(double value) { SetAsCurrency(Currency::fromDouble(value)); }
    void SetAsBCD(const QString &decimalText); // ftFMTBcd, "123.45" or "123,45"; "" → Null
    void SetAsDateTime(TDateTime value);       // ftDateTime
    void SetAsDate(TDateTime value);           // ftDate (time of day dropped)
    void SetAsBoolean(bool value);             // ftBoolean
    void SetAsBytes(const QByteArray &value);  // ftBlob
    void SetAsBlob(const QByteArray &value) { SetAsBytes(value); }
    // Takes the type from the QVariant (QString → ftString, int → ftInteger, double → ftFloat,
    // QDate/QDateTime → ftDate/ftDateTime, bool, QByteArray → ftBlob); a null or invalid
    // QVariant is Null and keeps the current data type.
    void SetAsVariant(const QVariant &value);
    // Keeps `dataType` as the data type but holds the value as the text given, an empty text
    // included (not Null): every reader reads it as that text (AsString, Value as QString; the
    // other As... convert the text), and it is bound as text. Any other setter ends this.
    void SetAsTypedText(TFieldType dataType, const QString &text);
    // The type the value is held and bound as: ftString for a typed text, else DataType().
    TFieldType ValueType() const { return m_asText ? ftString : m_dataType; }
    void SetValue(const QVariant &value) { SetAsVariant(value); }
    void Clear();  // Null, data type kept, Bound() false
    // Copies value and data type of a field's active record.
    void AssignField(const TField *field);
    void Assign(const TParam &other);  // name, type, parameter type and value

    // Internal representation (for the data layer): strings as QString, integers as qint64,
    // float/bcd as QString decimal text with '.', dates as double (TDateTime), booleans as bool,
    // blobs as QByteArray, Null as an invalid QVariant.
    const QVariant &InternalValue() const { return m_value; }
    void SetInternalValue(TFieldType type, const QVariant &value);

private:
    QString m_name;
    TFieldType m_dataType;
    TParamType m_paramType;
    QVariant m_value;
    bool m_bound = false;
    bool m_asText = false;
};

// Parameters by position (0-based, in the order of first appearance in the SQL text) and by
// name (case-insensitive). A name used several times in one statement is one parameter.
class TParams {
public:
    TParams() = default;
    TParams(const TParams &) = delete;
    TParams &operator=(const TParams &) = delete;

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    TParam *operator[](int index) const;  // EDatabaseError "List index out of bounds" when outside
    TParam *Items(int index) const { return (*this)[index]; }
    // Raises EDatabaseError "Parameter '<name>' not found" when absent.
    TParam *ParamByName(const QString &name) const;
    TParam *FindParam(const QString &name) const;  // nullptr when absent
    TParam *CreateParam(TFieldType type, const QString &name, TParamType paramType = ptInput);
    void RemoveParam(TParam *param);
    void Clear();
    // Copies every parameter of other (names, types, values).
    void Assign(const TParams &other);
    // Values of the parameters whose names are in this list and in other; others stay.
    void AssignValues(const TParams &other);
    // "A;B" → the values of those parameters as a QVariantList (one name: the value itself).
    QVariant ParamValues(const QString &names) const;
    void SetParamValues(const QString &names, const QVariant &values);

private:
    friend class TQuery;
    friend class TStoredProc;
    std::vector<std::unique_ptr<TParam>> m_items;
};

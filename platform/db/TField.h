#pragma once
// TField: one column of a dataset, read and written through the dataset's current record.
// TFields: the dataset's field list. TFieldDef/TFieldDefs: field descriptions for in-memory
// tables (TDataSet::CreateDataSet).
#include "Currency.h"
#include "DbTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

using TDateTime = double;  // same alias as the run-time library's DateTime.h

// Provider flags (combine with |): how update generators treat the field.
enum TProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };

// A field reads and writes the dataset's *active record*: the current row in dsBrowse, the edit
// buffer in dsEdit/dsInsert, the row being computed in dsCalcFields/dsFilter.
//
// Reading:
//   - A closed dataset raises EDatabaseError "<dataset>: Cannot perform this operation on a
//     closed dataset".
//   - Null reads as "" (AsString), 0 (AsInteger, AsFloat, AsCurrency, AsDateTime), false.
//   - AsString of numbers uses the decimal comma and no thousands separator ("1234,5");
//     of dates "dd/mm/yyyy" or "dd/mm/yyyy hh:nn:ss" (time shown when not midnight);
//     of booleans "True"/"False".
//   - Conversions that do not apply (AsInteger of "abc", AsDateTime of a number field holding
//     a text that is not a date) raise EConvertError.
//   - numeric columns keep the exact decimal text the server sent; AsCurrency and AsString
//     are exact, AsFloat is the nearest double.
// Writing:
//   - Only in dsEdit/dsInsert (calculated fields also in dsCalcFields); otherwise EDatabaseError
//     "<dataset>: Dataset not in edit or insert mode". A ReadOnly field raises "Field '<name>'
//     cannot be modified".
//   - An empty string sets the field to Null (any type), as Oracle stores '' as NULL.
//   - SetAsString converts with the decimal comma ("12,5") and Brazilian dates; EConvertError
//     when it cannot.
//   - The order of a write: OnValidate (sees the new value; raising there leaves the old
//     value), then the value is stored, OnChange runs, the data sources are told, and
//     calculated fields are recomputed.
class TField {
public:
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;
    ~TField();

    // --- identity and layout ---
    TDataSet *DataSet() const { return m_dataSet; }
    const QString &FieldName() const { return m_fieldName; }  // upper-case for query columns
    // The column's name as the server sent it (its case kept: "codigo", "Tipo de Email"), the
    // name SQL text must quote to refer to it; FieldName for other fields.
    const QString &ColumnName() const { return m_columnName.isEmpty() ? m_fieldName : m_columnName; }
    int Index() const { return m_index; }     // 0-based position in Fields; -1 when not listed
    int FieldNo() const;                      // 1-based among data fields; 0 for calculated ones
    TFieldType DataType() const { return m_dataType; }
    TFieldKind FieldKind() const { return m_kind; }
    bool Calculated() const { return m_kind == fkCalculated || m_kind == fkInternalCalc; }
    int Size() const { return m_size; }       // string length (0 = unlimited); numeric scale
    int Precision() const { return m_precision; }  // numeric precision; 0 when unknown
    bool IsBlob() const { return IsBlobType(m_dataType); }
    bool IsStringField() const { return IsStringType(m_dataType); }
    bool IsNumericField() const { return IsNumericType(m_dataType); }
    bool IsDateTimeField() const { return IsDateTimeType(m_dataType); }

    // --- presentation ---
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void SetDisplayLabel(const QString &label) { m_displayLabel = label; }
    // FormatFloat mask for numbers (",0.00"), FormatDateTime mask for dates ("dd/mm/yyyy").
    // Empty: the AsString text.
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format);
    // Mask for the edit text of numbers (FormatFloat); empty: AsString.
    const QString &EditFormat() const { return m_editFormat; }
    void SetEditFormat(const QString &format) { m_editFormat = format; }
    int DisplayWidth() const;  // characters; default from the type and size
    void SetDisplayWidth(int width) { m_displayWidth = width; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // A required field that is Null when the record is posted raises EDatabaseError
    // "Field '<label>' must have a value" and the record stays in edit.
    bool Required() const { return m_required; }
    void SetRequired(bool required) { m_required = required; }
    int ProviderFlags() const { return m_providerFlags; }
    void SetProviderFlags(int flags) { m_providerFlags = flags; }
    int Tag = 0;

    // --- reading the active record ---
    bool IsNull() const;
    QVariant Value() const;  // Null → null QVariant; dates → QDateTime; numbers → int/qlonglong/double
    QVariant AsVariant() const { return Value(); }
    QString AsString() const;
    qint32 AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;  // blob bytes; strings as UTF-8
    // The value of the active record as the server sent it, in UTF-8, without a copy: true with
    // `text` (empty and null for a Null) while the record is as read; false when there is no such
    // text (the record edited, the field calculated or given by the program): read it otherwise.
    // The view lasts until the dataset moves, closes or changes.
    bool FetchedUtf8(QByteArrayView &text) const;
    // DisplayText: OnGetText(displayText = true) when assigned, else DisplayFormat applied; a
    // decimal number without a display format of its own as the session's language writes amounts
    // and quantities (DecimalDisplayFormat, IdiomaValores).
    QString DisplayText() const;
    // A decimal number: a float, currency or numeric field whose scale is not known to be 0 (a
    // numeric(p) column holds codes and counts, shown as they are).
    bool IsDecimalField() const;
    // A number that reads as a code or an identifier (a CFOP, a bank, a document's number) and
    // lines up on the left as texts do; amounts, quantities and rates line up on the right.
    bool IsCodeField() const;
    bool AlignsRight() const { return IsNumericField() && !IsCodeField(); }
    // The mask a decimal number is shown with when it has no display format: thousands grouped,
    // two decimals at least and up to its scale (four when the scale is not known): ",0.00",
    // ",0.00#" for a scale of 3.
    QString DecimalDisplayFormat() const;
    // Text: the edit text — OnGetText(displayText = false) when assigned, else EditFormat or AsString.
    QString Text() const;
    // The value before the current edit (or, with cached updates, before the first cached
    // change of the row); Null for a new row.
    QVariant OldValue() const;
    // The value of the active record (the edit buffer while editing).
    QVariant NewValue() const { return Value(); }
    // True when the field was written since the record entered dsEdit/dsInsert (the blob
    // "modified" flag of the original, available on every field).
    bool Modified() const;
    void SetModified(bool modified);

    // --- writing the active record ---
    void SetAsString(const QString &value);
    void SetAsInteger(qint32 value);
    void SetAsLargeInt(qint64 value);
    void SetAsFloat(double value);
    void SetAsCurrency(Currency value);
    void SetAsCurrency(double value) { SetAsCurrency(Currency::fromDouble(value)); }
    void SetAsDateTime(TDateTime value);
    void SetAsBoolean(bool value);
    void SetAsBytes(const QByteArray &value);
    void SetAsVariant(const QVariant &value);  // null/invalid QVariant → Null
    void SetValue(const QVariant &value) { SetAsVariant(value); }
    // Through OnSetText when assigned, else SetAsString.
    void SetText(const QString &text);
    void Clear();  // sets Null
    void LoadFromFile(const QString &path);        // blob: the file's bytes; EDatabaseError if unreadable
    void SaveToFile(const QString &path) const;    // blob: writes the bytes; EDatabaseError on failure

    // --- events ---
    TFieldNotifyEvent OnValidate;  // before a write is stored; raise to refuse the value
    TFieldNotifyEvent OnChange;    // after a write was stored
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

private:
    friend class TDataSet;
    friend class TFields;
    friend struct TDataSetPrivate;
    TField(TDataSet *dataSet, const QString &name, TFieldType type, TFieldKind kind, int size);
    void store(const QVariant &internalValue);

    TDataSet *m_dataSet;
    QString m_fieldName;
    QString m_columnName;  // of a query column; empty for other fields
    QString m_displayLabel, m_displayFormat, m_editFormat;
    TFieldType m_dataType;
    TFieldKind m_kind;
    int m_size;
    int m_precision = 0;
    int m_index = -1;      // position in Fields
    int m_column = -1;     // slot in the record buffers
    int m_sourceColumn = -1;  // column of the server's result, -1 for none
    int m_deferredColumn = -1;  // column of the deferred reading (TQuery::SetDeferredColumns), -1 for none
    int m_displayWidth = 0;
    int m_providerFlags = pfInUpdate | pfInWhere;
    bool m_visible = true, m_readOnly = false, m_required = false;
};

// The dataset's fields in order: data fields first (in the order of the result's columns or of
// FieldDefs), then calculated fields in the order they were added. Field objects live as long
// as their dataset: reopening keeps the TField of every name that comes back (pointers taken
// before stay valid, with their display settings and events); a name that no longer comes back
// leaves the list, and reading that field raises EDatabaseError.
class TFields {
public:
    int Count() const { return int(m_list.size()); }
    TField *operator[](int index) const;  // EDatabaseError "List index out of bounds" when outside
    TField *Fields(int index) const { return (*this)[index]; }
    TField *FieldByName(const QString &name) const;  // case-insensitive; raises when absent
    // Case-insensitive; nullptr when absent. A walk asks for the same few names row after row,
    // mostly in the same order and as the dataset spells them: the field after the last one
    // found is looked at first, here, and the others in the library.
    TField *FindField(const QString &name) const
    {
        const size_t i = m_next;
        if (i < m_names.size() && m_names[i].size == name.size() && sameName(m_names[i].data, name.constData(), name.size())) {
            m_next = i + 1 < m_names.size() ? i + 1 : 0;
            return m_list[i];
        }
        return findAnywhere(name);
    }
    TField *FieldByNumber(int fieldNo) const;         // 1-based data field; nullptr when absent
    int IndexOf(const TField *field) const;
    std::vector<TField *>::const_iterator begin() const { return m_list.begin(); }
    std::vector<TField *>::const_iterator end() const { return m_list.end(); }

private:
    friend class TDataSet;
    friend struct TDataSetPrivate;
    explicit TFields(TDataSet *owner) : m_owner(owner) {}
    void layoutChanged();  // after m_list changed
    TField *findAnywhere(const QString &name) const;

    TDataSet *m_owner;
    std::vector<TField *> m_list;  // owned by the dataset
    // The name of each field of m_list, side by side: a lookup compares names without visiting
    // the field objects (a field's name never changes, and the field outlives the list).
    struct Name {
        const QChar *data;
        qsizetype size;
    };
    std::vector<Name> m_names;
    // The field looked at first: the one after the last one found; past the end (no quick look)
    // when two fields share a name, as the first of them is the one found.
    bool m_distinctNames = false;
    mutable size_t m_next = 0;

    // Field names are a few characters long: compared in place, four characters (eight bytes) at
    // a time, the last four overlapping the ones before when the length is not a multiple of
    // four; a name of two or three characters as two overlapping pairs.
    static bool sameName(const QChar *a, const QChar *b, qsizetype len)
    {
        const auto quatro = [](const QChar *p) {
            quint64 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        const auto dois = [](const QChar *p) {
            quint32 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        if (len >= 4) {
            for (qsizetype i = 0; i + 4 < len; i += 4)
                if (quatro(a + i) != quatro(b + i))
                    return false;
            return quatro(a + len - 4) == quatro(b + len - 4);
        }
        if (len >= 2)
            return ((dois(a) ^ dois(b)) | (dois(a + len - 2) ^ dois(b + len - 2))) == 0;
        return len == 0 || a[0] == b[0];
    }
};

// Description of a data field of an in-memory table.
struct TFieldDef {
    QString Name;
    TFieldType DataType = ftString;
    int Size = 0;       // string length (0 = unlimited); decimal places for ftBCD/ftFMTBcd
    bool Required = false;
    int Precision = 0;
};

class TFieldDefs {
public:
    int Count() const { return int(m_defs.size()); }
    const TFieldDef &operator[](int index) const;
    TFieldDef &operator[](int index);
    void Add(const QString &name, TFieldType type, int size = 0, bool required = false);
    void Clear() { m_defs.clear(); }
    int IndexOf(const QString &name) const;  // case-insensitive; -1 when absent
    const TFieldDef *Find(const QString &name) const;
    std::vector<TFieldDef>::const_iterator begin() const { return m_defs.begin(); }
    std::vector<TFieldDef>::const_iterator end() const { return m_defs.end(); }

private:
    std::vector<TFieldDef> m_defs;
};

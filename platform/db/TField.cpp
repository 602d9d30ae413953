#include "TField.h"

#include "DataSet_p.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "TDataSet.h"
#include "Values_p.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstring>

using namespace erp::db;

TField::TField(TDataSet *dataSet, const QString &name, TFieldType type, TFieldKind kind, int size)
    : m_dataSet(dataSet), m_fieldName(name), m_dataType(type), m_kind(kind), m_size(size)
{
}

TField::~TField() = default;

int TField::FieldNo() const
{
    return (!Calculated() && m_column >= 0) ? m_column + 1 : 0;
}

void TField::SetDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    if (m_dataSet->Active())
        m_dataSet->Private()->notify(TDataSource::Event::LayoutChanged);
}

void TField::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    m_dataSet->Private()->notify(TDataSource::Event::LayoutChanged);
}

int TField::DisplayWidth() const
{
    if (m_displayWidth > 0)
        return m_displayWidth;
    if (IsStringType(m_dataType))
        return m_size > 0 ? m_size : 20;
    switch (m_dataType) {
    case ftBoolean: return 5;
    case ftDate: return 10;
    case ftTime: return 8;
    case ftDateTime: case ftTimeStamp: return 19;
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: return 10;
    case ftLargeint: return 15;
    default: return IsFloatType(m_dataType) ? 15 : 10;
    }
}

// --- reading ---

bool TField::IsNull() const
{
    const char *text;
    int length;
    if (m_dataSet->Private()->fetchedText(this, text, length))
        return text == nullptr;
    const QVariant v = m_dataSet->Private()->fieldValue(this);
    return !v.isValid() || v.isNull();
}

bool TField::FetchedUtf8(QByteArrayView &text) const
{
    const char *t;
    int length;
    if (!m_dataSet->Private()->fetchedText(this, t, length))
        return false;
    text = t ? QByteArrayView(t, length) : QByteArrayView();
    return true;
}

QVariant TField::Value() const { return toAsVariant(m_dataType, m_dataSet->Private()->fieldValue(this)); }

// The accessors of a value as fetched read the server's text directly where they can: a walk
// over a large result reads every field of every row. The other values (edited, calculated, given
// by the program, or of a type read through its internal value) are read apart, so that the walk's
// road stays short.
namespace {
template <typename Leitor>
Q_NEVER_INLINE auto peloValor(const TField *f, Leitor leitor)
{
    return leitor(f->DataType(), f->DataSet()->Private()->fieldValue(f));
}
}  // namespace

QString TField::AsString() const
{
    const char *text;
    QString out;
    if (m_dataSet->Private()->fetchedChars(this, text) && serverTextAsString(m_dataType, text, out))
        return out;
    return peloValor(this, toAsString);
}

qint32 TField::AsInteger() const
{
    const char *text;
    qint64 out;
    if (m_dataSet->Private()->fetchedChars(this, text) && serverTextAsInteger(m_dataType, text, out))
        return qint32(out);
    return qint32(peloValor(this, toAsInteger));
}

qint64 TField::AsLargeInt() const
{
    const char *text;
    qint64 out;
    if (m_dataSet->Private()->fetchedChars(this, text) && serverTextAsInteger(m_dataType, text, out))
        return out;
    return peloValor(this, toAsInteger);
}

double TField::AsFloat() const
{
    const char *text;
    double out;
    if (m_dataSet->Private()->fetchedChars(this, text) && serverTextAsFloat(m_dataType, text, out))
        return out;
    return peloValor(this, toAsFloat);
}

Currency TField::AsCurrency() const
{
    const char *text;
    Currency out;
    if (m_dataSet->Private()->fetchedChars(this, text) && serverTextAsCurrency(m_dataType, text, out))
        return out;
    return peloValor(this, toAsCurrency);
}

TDateTime TField::AsDateTime() const
{
    const char *text;
    TDateTime out;
    if (m_dataSet->Private()->fetchedChars(this, text) && serverTextAsDateTime(m_dataType, text, out))
        return out;
    return peloValor(this, toAsDateTime);
}
bool TField::AsBoolean() const { return toAsBoolean(m_dataType, m_dataSet->Private()->fieldValue(this)); }
QByteArray TField::AsBytes() const { return toAsBytes(m_dataType, m_dataSet->Private()->fieldValue(this)); }
QVariant TField::OldValue() const { return toAsVariant(m_dataType, m_dataSet->Private()->oldValue(this)); }

QString TField::DisplayText() const
{
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField *>(this), text, true);
        return text;
    }
    const QVariant v = m_dataSet->Private()->fieldValue(this);
    if (!v.isValid() || v.isNull())
        return {};
    if (!m_displayFormat.isEmpty()) {
        if (IsNumericType(m_dataType))
            return FormatFloat(m_displayFormat, toAsFloat(m_dataType, v));
        if (IsDateTimeType(m_dataType))
            return FormatDateTime(m_displayFormat, toAsDateTime(m_dataType, v));
    } else if (IsDecimalField()) {
        return FormatCurrIdioma(DecimalDisplayFormat(), AsCurrency(), IdiomaValores());
    }
    return toAsString(m_dataType, v);
}

namespace {

// A column's name that names a code, not an amount: its first word is one of a code's, or any of
// its words names a code wherever it stands ("frete_cfop_retencao", "produto_ncm", "cidade_ibge"),
// in any case and with or without accents, as tables name their columns and queries their
// captions ("Cód. Cliente", "Código"). A CFOP, an NCM, a bank, an agency, an account, a series,
// a model or a situation kept in a numeric column shows its digits, never as money; an amount
// whose name only holds such a word later ("valor_conta", "aliquota_origem") stays an amount.
bool NomeDeCodigo(const QString &nome)
{
    // Its words: accents dropped, split at anything but letters and digits.
    QString simples;
    for (const QChar c : nome.normalized(QString::NormalizationForm_KD).toCaseFolded())
        if (c.category() != QChar::Mark_NonSpacing)
            simples += c.isLetterOrNumber() ? c : QLatin1Char(' ');
    const QStringList partes = simples.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return false;
    static const QSet<QString> primeiras{
        QStringLiteral("codigo"),  QStringLiteral("cod"),     QStringLiteral("cfop"),      QStringLiteral("cst"),
        QStringLiteral("sequencial"), QStringLiteral("seq"),  QStringLiteral("id"),        QStringLiteral("numero"),
        QStringLiteral("banco"),   QStringLiteral("agencia"), QStringLiteral("conta"),     QStringLiteral("situacao"),
        QStringLiteral("natureza"), QStringLiteral("digito"), QStringLiteral("carteira"),  QStringLiteral("ncm"),
        QStringLiteral("nosso"),   QStringLiteral("serie"),   QStringLiteral("modelo"),    QStringLiteral("especie"),
        QStringLiteral("tipo"),    QStringLiteral("origem"),  QStringLiteral("chave"),     QStringLiteral("inscricao"),
        QStringLiteral("ano"),     QStringLiteral("mes"),
    };
    static const QSet<QString> quaisquer{
        QStringLiteral("cfop"), QStringLiteral("cst"),  QStringLiteral("csosn"), QStringLiteral("ncm"),
        QStringLiteral("cest"), QStringLiteral("ibge"), QStringLiteral("cnpj"),  QStringLiteral("cpf"),
        QStringLiteral("cep"),  QStringLiteral("codigo"), QStringLiteral("cod"),
    };
    if (primeiras.contains(partes.first()))
        return true;
    for (const QString &p : partes)
        if (quaisquer.contains(p))
            return true;
    return false;
}

}  // namespace

bool TField::IsDecimalField() const
{
    return IsFloatType(m_dataType) && !(m_precision > 0 && m_size == 0) && !NomeDeCodigo(ColumnName());
}

QString TField::DecimalDisplayFormat() const
{
    const bool escalaConhecida = m_precision > 0 || (m_size > 0 && m_dataType != ftFloat);
    const int casas = escalaConhecida ? std::max(2, m_size) : 4;
    return QStringLiteral(",0.00") + QString(casas - 2, QLatin1Char('#'));
}

QString TField::Text() const
{
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField *>(this), text, false);
        return text;
    }
    const QVariant v = m_dataSet->Private()->fieldValue(this);
    if (!v.isValid() || v.isNull())
        return {};
    if (!m_editFormat.isEmpty() && IsNumericType(m_dataType))
        return FormatFloat(m_editFormat, toAsFloat(m_dataType, v));
    return toAsString(m_dataType, v);
}

bool TField::Modified() const
{
    const TDataSetPrivate *d = m_dataSet->Private();
    if ((d->state != dsEdit && d->state != dsInsert) || m_column < 0)
        return false;
    return size_t(m_column) < d->editModified.size() && d->editModified[size_t(m_column)];
}

void TField::SetModified(bool modified)
{
    TDataSetPrivate *d = m_dataSet->Private();
    if ((d->state == dsEdit || d->state == dsInsert) && m_column >= 0 && size_t(m_column) < d->editModified.size())
        d->editModified[size_t(m_column)] = modified ? 1 : 0;
}

// --- writing ---

void TField::store(const QVariant &value)
{
    TDataSetPrivate *d = m_dataSet->Private();
    d->checkField(this);
    const TDataSetState st = m_dataSet->State();
    QVariant *slot = nullptr;
    if (Calculated()) {
        if (st != dsCalcFields && st != dsEdit && st != dsInsert)
            m_dataSet->Error(QStringLiteral("Dataset not in edit or insert mode"));
        const size_t ci = size_t(m_column) - d->dataFields.size();
        std::vector<QVariant> *calc = d->ctx.active ? d->ctx.calc : &d->calcBuf;
        if (!calc)
            m_dataSet->Error(QStringLiteral("Dataset not in edit or insert mode"));
        if (calc->size() < d->calcFields.size())
            calc->resize(d->calcFields.size());
        slot = &(*calc)[ci];
        if (st == dsCalcFields) {
            *slot = value;
            return;
        }
    } else {
        if (d->ctx.active || (st != dsEdit && st != dsInsert))
            m_dataSet->Error(QStringLiteral("Dataset not in edit or insert mode"));
        slot = &d->editBuf[size_t(m_column)];
    }
    if (m_readOnly)
        m_dataSet->Error(QStringLiteral("Field '%1' cannot be modified").arg(DisplayLabel()));
    if (OnValidate) {
        // The handler reads the new value; refusing (raising) brings the old one back.
        QVariant old = *slot;
        *slot = value;
        try {
            OnValidate(this);
        } catch (...) {
            *slot = old;
            throw;
        }
    } else {
        *slot = value;
    }
    if (size_t(m_column) < d->editModified.size())
        d->editModified[size_t(m_column)] = 1;
    if (!Calculated())
        d->modified = true;
    if (OnChange)
        OnChange(this);
    d->notify(TDataSource::Event::FieldChanged, this);
    if (m_dataSet->AutoCalcFields && !Calculated() && !d->calcFields.empty() && m_dataSet->OnCalcFields) {
        d->refreshCurrent();
        d->notify(TDataSource::Event::RecordChanged);
    }
}

void TField::SetAsString(const QString &value) { store(internalFromString(m_dataType, value)); }
void TField::SetAsInteger(qint32 value) { store(internalFromInteger(m_dataType, value)); }
void TField::SetAsLargeInt(qint64 value) { store(internalFromInteger(m_dataType, value)); }
void TField::SetAsFloat(double value) { store(internalFromFloat(m_dataType, value)); }
void TField::SetAsCurrency(Currency value) { store(internalFromCurrency(m_dataType, value)); }
void TField::SetAsDateTime(TDateTime value) { store(internalFromDateTime(m_dataType, value)); }
void TField::SetAsBoolean(bool value) { store(internalFromBoolean(m_dataType, value)); }
void TField::SetAsBytes(const QByteArray &value) { store(internalFromBytes(m_dataType, value)); }
void TField::SetAsVariant(const QVariant &value) { store(internalFromVariant(m_dataType, value)); }
void TField::Clear() { store(QVariant()); }

void TField::SetText(const QString &text)
{
    if (OnSetText)
        OnSetText(this, text);
    else
        SetAsString(text);
}

void TField::LoadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Cannot open file \"%1\": %2").arg(path, f.errorString()));
    SetAsBytes(f.readAll());
}

void TField::SaveToFile(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(AsBytes()) < 0)
        throw EDatabaseError(QStringLiteral("Cannot write file \"%1\": %2").arg(path, f.errorString()));
}

// --- TFields / TFieldDefs ---

TField *TFields::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_list[size_t(index)];
}

void TFields::layoutChanged()
{
    QSet<QString> names;
    names.reserve(qsizetype(m_list.size()));
    m_names.clear();
    m_names.reserve(m_list.size());
    for (TField *f : m_list) {
        names.insert(f->FieldName());
        m_names.push_back({f->FieldName().constData(), f->FieldName().size()});
    }
    m_distinctNames = size_t(names.size()) == m_list.size();
    m_next = m_distinctNames ? 0 : SIZE_MAX;
}

TField *TFields::findAnywhere(const QString &name) const
{
    // Names are mostly asked for as the dataset spells them (upper case): the exact match is
    // the first look.
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].size == name.size() && sameName(m_names[i].data, name.constData(), name.size())) {
            if (m_distinctNames)
                m_next = i + 1 < m_names.size() ? i + 1 : 0;
            return m_list[i];
        }
    for (TField *f : m_list)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

TField *TFields::FieldByName(const QString &name) const
{
    if (TField *f = FindField(name))
        return f;
    return m_owner->FieldByName(name);  // raises with the dataset's name
}

TField *TFields::FieldByNumber(int fieldNo) const
{
    for (TField *f : m_list)
        if (f->FieldNo() == fieldNo && fieldNo > 0)
            return f;
    return nullptr;
}

int TFields::IndexOf(const TField *field) const
{
    for (size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i] == field)
            return int(i);
    return -1;
}

const TFieldDef &TFieldDefs::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_defs[size_t(index)];
}

TFieldDef &TFieldDefs::operator[](int index)
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_defs[size_t(index)];
}

void TFieldDefs::Add(const QString &name, TFieldType type, int size, bool required)
{
    TFieldDef def;
    def.Name = name;
    def.DataType = type;
    def.Size = size;
    def.Required = required;
    m_defs.push_back(def);
}

int TFieldDefs::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const TFieldDef *TFieldDefs::Find(const QString &name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_defs[size_t(i)];
}

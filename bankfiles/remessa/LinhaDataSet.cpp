/*
 * Reads text, amounts, dates and integers from the dataset's current row. Calls with a Coluna go
 * through campo(), which keeps the TField pointer under the column's id, so a walk over many rows
 * searches by name once; calls with a QString name search every time. Moving the cursor changes
 * what a kept field returns, not its pointer, so the dataset's fields must stay in place while the
 * row object is used.
 */
#include "remessa/LinhaDados.h"

#include "Exceptions.h"
#include "TDataSet.h"
#include "TField.h"

namespace bankfiles {

// ---- LinhaDataSet ----

namespace {

QString textoDe(const TField *f)
{
    if (f->IsNull())
        return {};
    // A number leaves with a decimal point, so 1234,5 becomes 1234.5.
    if (f->IsNumericField()) {
        QString s = f->AsString();  // decimal comma, no grouping
        s.replace(u',', u'.');
        return s;
    }
    if (f->IsDateTimeField())
        return f->Value().toDateTime().toString(Qt::ISODate);
    return f->AsString();
}

Decimos4 valorDe(const TField *f)
{
    // Null counts as zero; a caller that must tell them apart asks nulo(). Amounts are integers in
    // ten-thousandths: 12.34 is 123400.
    if (f->IsNull())
        return 0;
    if (f->IsNumericField())
        return f->AsCurrency().raw();
    return decimalDeTexto(f->AsString());
}

std::optional<QDate> dataDe(const TField *f)
{
    if (f->IsNull())
        return std::nullopt;
    if (f->IsDateTimeField())
        return f->Value().toDateTime().date();
    const QString s = f->AsString().trimmed();
    // Only as many characters as the format has are parsed, so a time after the date is dropped:
    // "2024-05-31 10:00" gives 2024-05-31. Text that fits no format, blank text included, raises
    // instead of passing as no date.
    for (const QString &fmt : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyyMMdd")}) {
        const QDate d = QDate::fromString(s.left(fmt.size()), fmt);
        if (d.isValid())
            return d;
    }
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
}

}  // namespace

const TField *LinhaDataSet::campo(const Coluna &coluna) const
{
    const size_t id = size_t(coluna.id());
    if (id < m_campos.size() && m_campos[id])
        return m_campos[id];
    ++m_buscas;
    const TField *f = m_ds.FieldByName(coluna.nome());  // an absent column raises here, every time
    if (id >= m_campos.size())
        m_campos.resize(id + 1, nullptr);
    m_campos[id] = f;
    return f;
}

std::optional<qint64> LinhaDataSet::inteiroGuardado(const Coluna &coluna) const
{
    // No value means a null or a field of a non-integer type; an absent column still raises in
    // campo().
    const TField *f = campo(coluna);
    if (f->IsNull() || !IsIntegerType(f->DataType()))
        return std::nullopt;
    return f->AsLargeInt();
}

bool LinhaDataSet::tem(const Coluna &coluna) const
{
    // Looked up once, present or absent.
    const size_t id = size_t(coluna.id());
    if (id < m_campos.size() && m_campos[id])
        return true;
    if (id < m_ausentes.size() && m_ausentes[id])
        return false;
    ++m_buscas;
    const TField *f = m_ds.FindField(coluna.nome());
    if (id >= m_campos.size())
        m_campos.resize(id + 1, nullptr);
    if (id >= m_ausentes.size())
        m_ausentes.resize(id + 1, false);
    // Both vectors are filled, as a null in m_campos alone cannot tell an absent column from one
    // not searched yet.
    m_campos[id] = f;
    m_ausentes[id] = !f;
    return f;
}

bool LinhaDataSet::nulo(const Coluna &coluna) const { return campo(coluna)->IsNull(); }
QString LinhaDataSet::texto(const Coluna &coluna) const { return textoDe(campo(coluna)); }
Decimos4 LinhaDataSet::valor(const Coluna &coluna) const { return valorDe(campo(coluna)); }
std::optional<QDate> LinhaDataSet::data(const Coluna &coluna) const { return dataDe(campo(coluna)); }
bool LinhaDataSet::nulo(const QString &coluna) const { return m_ds.FieldByName(coluna)->IsNull(); }
QString LinhaDataSet::texto(const QString &coluna) const { return textoDe(m_ds.FieldByName(coluna)); }
Decimos4 LinhaDataSet::valor(const QString &coluna) const { return valorDe(m_ds.FieldByName(coluna)); }
std::optional<QDate> LinhaDataSet::data(const QString &coluna) const { return dataDe(m_ds.FieldByName(coluna)); }

}  // namespace bankfiles

#include "remessa/LinhaDados.h"

#include "Exceptions.h"
#include "TDataSet.h"
#include "TField.h"

namespace bankfiles {

// ---- LinhaDataSet ----

bool LinhaDataSet::nulo(const QString &coluna) const { return m_ds.FieldByName(coluna)->IsNull(); }

QString LinhaDataSet::texto(const QString &coluna) const
{
    const TField *f = m_ds.FieldByName(coluna);
    if (f->IsNull())
        return {};
    if (f->IsNumericField()) {
        QString s = f->AsString();  // decimal comma, no grouping
        s.replace(u',', u'.');
        return s;
    }
    if (f->IsDateTimeField())
        return f->Value().toDateTime().toString(Qt::ISODate);
    return f->AsString();
}

Decimos4 LinhaDataSet::valor(const QString &coluna) const
{
    const TField *f = m_ds.FieldByName(coluna);
    if (f->IsNull())
        return 0;
    if (f->IsNumericField())
        return f->AsCurrency().raw();
    return decimalDeTexto(f->AsString());
}

std::optional<QDate> LinhaDataSet::data(const QString &coluna) const
{
    const TField *f = m_ds.FieldByName(coluna);
    if (f->IsNull())
        return std::nullopt;
    if (f->IsDateTimeField())
        return f->Value().toDateTime().date();
    const QString s = f->AsString().trimmed();
    for (const QString &fmt : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyyMMdd")}) {
        const QDate d = QDate::fromString(s.left(fmt.size()), fmt);
        if (d.isValid())
            return d;
    }
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
}

}  // namespace bankfiles

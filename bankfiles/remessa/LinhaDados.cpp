#include "remessa/LinhaDados.h"

#include "Exceptions.h"

#include <QRegularExpression>

namespace bankfiles {

qint64 centavosDe(Decimos4 valor)
{
    return valor >= 0 ? (valor + 50) / 100 : -((-valor + 50) / 100);
}

qint64 LinhaDados::inteiro(const QString &coluna) const { return valor(coluna) / 10000; }

Decimos4 decimalDeTexto(const QString &textoOriginal)
{
    QString t = textoOriginal.trimmed();
    bool negativo = false;
    if (t.startsWith(u'-')) {
        negativo = true;
        t.remove(0, 1);
    }
    t.replace(u',', u'.');
    const qsizetype ponto = t.indexOf(u'.');
    const QString inteira = ponto < 0 ? t : t.left(ponto);
    const QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    bool ok = !t.isEmpty() && (!inteira.isEmpty() || !fracao.isEmpty()) && inteira.size() <= 14;
    for (QChar c : inteira + fracao)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(textoOriginal));
    qint64 v = inteira.isEmpty() ? 0 : inteira.toLongLong();
    v *= 10000;
    const QString f4 = (fracao + QStringLiteral("0000")).left(4);
    v += f4.toLongLong();
    if (fracao.size() > 4 && fracao.at(4) >= u'5')
        v += 1;
    return negativo ? -v : v;
}

// ---- LinhaMapa ----

LinhaMapa::LinhaMapa(const QVariantMap &valores)
{
    for (auto it = valores.begin(); it != valores.end(); ++it)
        m_valores.insert(it.key().toLower(), it.value());
}

bool LinhaMapa::nulo(const QString &coluna) const
{
    const QVariant v = m_valores.value(coluna.toLower());
    return !v.isValid() || v.isNull();
}

QString LinhaMapa::texto(const QString &coluna) const
{
    const QVariant v = m_valores.value(coluna.toLower());
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

Decimos4 LinhaMapa::valor(const QString &coluna) const
{
    const QVariant v = m_valores.value(coluna.toLower());
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return decimalDeTexto(QString::number(v.toDouble(), 'f', 6));
    return decimalDeTexto(v.toString());
}

std::optional<QDate> LinhaMapa::data(const QString &coluna) const
{
    const QVariant v = m_valores.value(coluna.toLower());
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
    return d;
}

}  // namespace bankfiles

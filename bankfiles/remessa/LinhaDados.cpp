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
    // Read in place: the writers convert every amount of every item this way.
    QStringView t = QStringView(textoOriginal).trimmed();
    bool negativo = false;
    if (t.startsWith(u'-')) {
        negativo = true;
        t = t.mid(1);
    }
    // "," as well as "." before the decimals; the first of them splits the number.
    qsizetype ponto = -1;
    for (qsizetype i = 0; i < t.size() && ponto < 0; ++i)
        if (t.at(i) == u'.' || t.at(i) == u',')
            ponto = i;
    const QStringView inteira = ponto < 0 ? t : t.left(ponto);
    const QStringView fracao = ponto < 0 ? QStringView() : t.mid(ponto + 1);
    bool ok = !t.isEmpty() && (!inteira.isEmpty() || !fracao.isEmpty()) && inteira.size() <= 14;
    for (QStringView parte : {inteira, fracao})
        for (QChar c : parte)
            ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(textoOriginal));
    qint64 v = 0;
    for (QChar c : inteira)
        v = v * 10 + (c.unicode() - u'0');
    for (qsizetype i = 0; i < 4; ++i)
        v = v * 10 + (i < fracao.size() ? fracao.at(i).unicode() - u'0' : 0);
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

const QVariant *LinhaMapa::busca(const QString &coluna) const
{
    // The writers ask in lower case: the name is its own key; another name is looked up again in
    // lower case (a key is never stored otherwise). The value is read where it is kept.
    auto it = m_valores.constFind(coluna);
    if (it != m_valores.constEnd())
        return &*it;
    for (QChar c : coluna)
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z')) {
            it = m_valores.constFind(coluna.toLower());
            return it != m_valores.constEnd() ? &*it : nullptr;
        }
    return nullptr;
}

bool LinhaMapa::nulo(const QString &coluna) const
{
    const QVariant *v = busca(coluna);
    return !v || !v->isValid() || v->isNull();
}

QString LinhaMapa::texto(const QString &coluna) const
{
    const QVariant *v = busca(coluna);
    if (!v || !v->isValid() || v->isNull())
        return {};
    if (v->typeId() == QMetaType::QString)
        return v->toString();
    if (v->typeId() == QMetaType::Double) {
        static const QRegularExpression zerosFinais(QStringLiteral("\\.?0+$"));
        return QString::number(v->toDouble(), 'f', 4).remove(zerosFinais);
    }
    if (v->typeId() == QMetaType::QDate)
        return v->toDate().toString(Qt::ISODate);
    return v->toString();
}

Decimos4 LinhaMapa::valor(const QString &coluna) const
{
    const QVariant *v = busca(coluna);
    if (!v || !v->isValid() || v->isNull())
        return 0;
    if (v->typeId() == QMetaType::Double)
        return decimalDeTexto(QString::number(v->toDouble(), 'f', 6));
    return decimalDeTexto(v->toString());
}

std::optional<QDate> LinhaMapa::data(const QString &coluna) const
{
    const QVariant *v = busca(coluna);
    if (!v || !v->isValid() || v->isNull())
        return std::nullopt;
    if (v->typeId() == QMetaType::QDate)
        return v->toDate();
    if (v->typeId() == QMetaType::QDateTime)
        return v->toDateTime().date();
    const QDate d = QDate::fromString(v->toString().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(v->toString()));
    return d;
}

}  // namespace bankfiles

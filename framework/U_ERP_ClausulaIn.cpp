#include "U_ERP_ClausulaIn.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "TQuery.h"
#include "U_ERP_Texto.h"
#include "Variants.h"

#include <QDate>
#include <QDateTime>

#include <limits>

void LimpaClausulaIn(int chave)
{
    TQuery q(QStringLiteral("Q_LimpaClausulaIn"));
    q.SQL.SetText(QStringLiteral("DELETE FROM erp.clausula_in WHERE chave = :CHAVE"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
    q.ExecSQL();
}

void InsereClausulaIn(int chave, const QVariant &valor)
{
    TQuery q(QStringLiteral("Q_InsereClausulaIn"));
    auto insere = [&](const char *coluna) {
        q.SQL.SetText(QStringLiteral("INSERT INTO erp.clausula_in (chave, %1) VALUES (:CHAVE, :DADOS)")
                          .arg(QLatin1String(coluna)));
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
        return q.ParamByName(QStringLiteral("DADOS"));
    };
    const QString invalido = QStringLiteral("Tipo de dado inválido!");
    if (VarIsNull(valor))
        throw Exception(invalido);

    switch (valor.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        insere("numero")->SetAsLargeInt(valor.toLongLong());
        break;
    case QMetaType::ULongLong: {
        const qulonglong numero = valor.toULongLong();
        if (numero > qulonglong(std::numeric_limits<qint64>::max()))
            insere("numero")->SetAsBCD(QString::number(numero));
        else
            insere("numero")->SetAsLargeInt(qint64(numero));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        insere("numero")->SetAsFloat(valor.toDouble());
        break;
    case QMetaType::QDate:
        insere("data")->SetAsDateTime(QDateToDateTime(valor.toDate()));
        break;
    case QMetaType::QDateTime:
        insere("data")->SetAsDateTime(QDateTimeToDateTime(valor.toDateTime()));
        break;
    case QMetaType::QString:
        insere("caracter")->SetAsString(valor.toString());
        break;
    default:
        if (valor.metaType() != QMetaType::fromType<Currency>())
            throw Exception(invalido);
        insere("numero")->SetAsCurrency(valor.value<Currency>());
        break;
    }
    q.ExecSQL();
}

void InsereClausulaIn(int chave, DataClausulaIn data)
{
    TQuery q(QStringLiteral("Q_InsereClausulaIn"));
    q.SQL.SetText(QStringLiteral("INSERT INTO erp.clausula_in (chave, data) VALUES (:CHAVE, :DADOS)"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
    q.ParamByName(QStringLiteral("DADOS"))->SetAsDateTime(data.valor);
    q.ExecSQL();
}

QString HabilitaCriteriosTexto(const QString &sql, const QStringList &nomes, bool habilita)
{
    QString texto = sql;
    for (const QString &nome : nomes) {
        const QString ligadoInicio = QStringLiteral("/*%1(I)*/").arg(nome);
        const QString ligadoFim = QStringLiteral("/*%1(F)*/").arg(nome);
        const QString desligadoInicio = QStringLiteral("/*%1(R)").arg(nome);
        const QString desligadoFim = QStringLiteral("%1(R)*/").arg(nome);
        const QString &a = habilita ? desligadoInicio : ligadoInicio;
        const QString &b = habilita ? desligadoFim : ligadoFim;
        const QString &c = habilita ? ligadoInicio : desligadoInicio;
        const QString &d = habilita ? ligadoFim : desligadoFim;

        // Each block is rewritten in place and the search goes on from where it began: the text
        // before it holds no opening marker of the name (a statement of many blocks was copied
        // whole and searched from its start again for each one).
        qsizetype desde = 0;
        for (;;) {
            const qsizetype inicio = texto.indexOf(a, desde);
            if (inicio < 0)
                break;
            const qsizetype fim = texto.indexOf(b, inicio + a.size());
            if (fim < 0)
                break;
            const qsizetype depois = fim + b.size();
            QString bloco;
            bloco.reserve(c.size() + (fim - inicio - a.size()) + d.size());
            bloco.append(c).append(QStringView(texto).mid(inicio + a.size(), fim - inicio - a.size())).append(d);
            if (habilita)
                bloco.replace(QLatin1String("::"), QLatin1String(":"));
            else
                bloco.replace(QLatin1String(":"), QLatin1String("::"));
            texto.replace(inicio, depois - inicio, bloco);
            desde = inicio;
        }
    }
    return texto;
}

void HabilitaCriteriosSQL(TQuery *query, const QStringList &nomes, bool habilita)
{
    query->SQL.SetText(HabilitaCriteriosTexto(query->SQL.Text(), nomes, habilita));
}

void SubstituiTextoSQL(TQuery *query, const QString &antigo, const QString &novo)
{
    query->SQL.BeginUpdate();
    for (int i = 0; i < query->SQL.Count(); ++i)
        query->SQL.SetStrings(i, SubstituiTexto(query->SQL[i], antigo, novo));
    query->SQL.EndUpdate();
}

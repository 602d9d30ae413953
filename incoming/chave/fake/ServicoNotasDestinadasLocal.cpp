#include "ServicoNotasDestinadasLocal.h"

#include <QRegularExpression>

void TServicoNotasDestinadasLocal::DefineNota(const QString &chave, const QString &situacao)
{
    QMutexLocker l(&m_mutex);
    m_notas[chave] = situacao;
}

void TServicoNotasDestinadasLocal::DefineNotaADistribuir(const QString &chave, const QString &situacao)
{
    QMutexLocker l(&m_mutex);
    m_aDistribuir[chave] = situacao;
}

void TServicoNotasDestinadasLocal::Distribui()
{
    QMutexLocker l(&m_mutex);
    for (auto it = m_aDistribuir.cbegin(); it != m_aDistribuir.cend(); ++it)
        m_notas[it.key()] = it.value();
    m_aDistribuir.clear();
}

void TServicoNotasDestinadasLocal::DefineSituacaoPadrao(const QString &situacao)
{
    QMutexLocker l(&m_mutex);
    m_padrao = situacao;
}

int TServicoNotasDestinadasLocal::QuantidadeConsultas() const
{
    QMutexLocker l(&m_mutex);
    return m_consultas;
}

QByteArray TServicoNotasDestinadasLocal::Responde(const QByteArray &corpo)
{
    QMutexLocker l(&m_mutex);
    ++m_consultas;
    // A key of 44 characters: digits, the issuer's CNPJ possibly alphanumeric.
    static const QRegularExpression re(
        QStringLiteral("chave like &apos;(\\d{6}[0-9A-Z]{14}\\d{24})&apos;|chave like '(\\d{6}[0-9A-Z]{14}\\d{24})'"));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(corpo));
    const QString chave = m.hasMatch() ? (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)) : QString();
    QByteArray itens;
    const QString situacao = m_notas.value(chave, m_padrao);
    if (!chave.isEmpty() && !situacao.isEmpty())
        itens = ("<item><chave>" + chave + "</chave><situacao>" + situacao + "</situacao><serie>1</serie>"
                 "<nnf>" + chave.mid(25, 9) + "</nnf></item>").toUtf8();
    return R"(<?xml version="1.0" encoding="utf-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">)"
           R"(<SOAP-ENV:Body><NS1:ConsultaNotasDestinadasResponse xmlns:NS1="urn:U_SDM-ISDM"><return>)" +
           itens + "</return></NS1:ConsultaNotasDestinadasResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

#include "ServicoNotasDestinadasLocal.h"

#include "ArvoreXml.h"
#include "LeitorXmlFornecedor.h"

#include <QRegularExpression>

void TServicoNotasDestinadasLocal::DefineNota(const QString &chave, const QString &situacao, const QString &digVal)
{
    QMutexLocker l(&m_mutex);
    m_notas[chave] = {situacao, digVal};
}

void TServicoNotasDestinadasLocal::DefineNotaADistribuir(const QString &chave, const QString &situacao, const QString &digVal)
{
    QMutexLocker l(&m_mutex);
    m_aDistribuir[chave] = {situacao, digVal};
}

bool TServicoNotasDestinadasLocal::DefineDocumento(const QByteArray &xml, const QString &situacao)
{
    using namespace erp::entrada::xml;
    try {
        const ArvoreXml arvore = LeArvoreXml(xml);
        const IdentificacaoXml id = IdentificaXmlFornecedor(arvore);
        const NoXml raiz = arvore.raiz();
        const bool cte = id.tipo == TipoXml::CTe;
        NoXml documento = raiz.nome() == (cte ? u"CTe" : u"NFe") ? raiz : raiz.filho(cte ? u"CTe" : u"NFe");
        if (!documento && !cte)
            documento = raiz.filho(u"NFe");
        const QByteArray resumo = arvore.ResumoCanonico(documento.filho(cte ? u"infCte" : u"infNFe"), QCryptographicHash::Sha1);
        if (resumo.isEmpty() || id.chaveAcesso.isEmpty())
            return false;
        DefineNota(id.chaveAcesso, situacao, QString::fromLatin1(resumo.toBase64()));
        return true;
    } catch (const Exception &) {
        return false;
    }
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
    const Nota nota = m_notas.value(chave, Nota{m_padrao, {}});
    if (!chave.isEmpty() && !nota.situacao.isEmpty())
        itens = ("<item><chave>" + chave + "</chave><situacao>" + nota.situacao + "</situacao><serie>1</serie>"
                 "<nnf>" + chave.mid(25, 9) + "</nnf>" +
                 (nota.digVal.isEmpty() ? QString() : "<digval>" + nota.digVal + "</digval>") + "</item>")
                    .toUtf8();
    return R"(<?xml version="1.0" encoding="utf-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">)"
           R"(<SOAP-ENV:Body><NS1:ConsultaNotasDestinadasResponse xmlns:NS1="urn:U_SDM-ISDM"><return>)" +
           itens + "</return></NS1:ConsultaNotasDestinadasResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

#include "U_AverbacaoSeguro.h"

#include "Exceptions.h"
#include "HttpClient.h"
#include "Soap.h"
#include "TField.h"
#include "TQuery.h"

#include <QDomDocument>
#include <QUrl>

namespace edoc {

namespace {

const QString kNamespace = QStringLiteral("urn:ATMWebSvr");
const QString kOperacao = QStringLiteral("averbaCTe20");

QString Texto(const QDomElement &pai, const QString &nome)
{
    const QDomElement e = pai.firstChildElement(nome);
    if (e.isNull())
        throw Exception(QStringLiteral("Retorno da averbação sem o campo ") + pai.tagName() + QLatin1Char('/') + nome);
    return e.text();
}

}  // namespace

QByteArray AcaoAverbaCTe20()
{
    return erp::net::soap::Action(kNamespace + QStringLiteral("#%operationName%"), kOperacao);
}

QByteArray EnvelopeAverbaCTe20(const QString &usuario, const QString &senha, const QString &codatm, const QString &xmlCTe)
{
    const QString utf8 = QString::fromUtf8(erp::net::soap::Envelope(
        kNamespace, kOperacao,
        {{QStringLiteral("usuario"), usuario}, {QStringLiteral("senha"), senha}, {QStringLiteral("codatm"), codatm},
         {QStringLiteral("xmlCTe"), xmlCTe}}));
    // The insurer reads ISO-8859-1: the declaration says so and characters beyond it travel as
    // character references.
    QString texto = utf8;
    const int fimDeclaracao = texto.startsWith(QLatin1String("<?xml")) ? texto.indexOf(QLatin1String("?>")) + 2 : 0;
    texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + texto.mid(fimDeclaracao);
    QByteArray saida;
    saida.reserve(texto.size());
    for (const QChar c : std::as_const(texto)) {
        if (c.unicode() <= 0xFF)
            saida.append(char(c.unicode()));
        else
            saida.append(QStringLiteral("&#%1;").arg(c.unicode()).toLatin1());
    }
    return saida;
}

TEnvioAverbacao lerDadosAverbacao(qint64 idCte)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"SQL(
SELECT C.ARQUIVO_CTE, C.XML_CANCELAMENTO, NVL(G.UTILIZA_WEB_SERVICE, 0) AS UTILIZA_WEB_SERVICE, G.URL_WEB_SERVICE,
       G.CODIGO_ATM, G.USUARIO_WEB_SERVICE, G.SENHA_WEB_SERVICE
  FROM ERP_FIS.CTE C
  JOIN ERP_FIS.CTE_SEGURO S ON S.ID_CTE = C.ID_CTE
  JOIN ERP_FIS.SEGURADORA G ON G.ID_SEGURADORA = S.ID_SEGURADORA
 WHERE C.ID_CTE = :ID_CTE AND C.TIPO_CTE = 0 AND S.RESPONSAVEL_SEGURO = 4 AND NVL(S.SITUACAO_AVERBACAO, 'P') <> 'C'
 ORDER BY S.ID_CTE_SEGURO)SQL"));
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(idCte);
    q.Open();
    TEnvioAverbacao e;
    if (q.IsEmpty())
        return e;
    const auto t = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
    e.utilizaWebService = q.FieldByName(QStringLiteral("UTILIZA_WEB_SERVICE"))->AsInteger() == 1;
    e.endereco = t("URL_WEB_SERVICE");
    e.usuario = t("USUARIO_WEB_SERVICE");
    e.senha = t("SENHA_WEB_SERVICE");
    e.codAtm = t("CODIGO_ATM");
    e.xmlCte = t("ARQUIVO_CTE");
    e.xmlCteCancel = t("XML_CANCELAMENTO");
    e.retorno = e.utilizaWebService ? 1 : 0;
    return e;
}

TXMLAverbacao averbarCTe(bool cancelamento, qint64 idCte)
{
    const TEnvioAverbacao envio = lerDadosAverbacao(idCte);
    if (!envio.utilizaWebService) {
        TXMLAverbacao r;
        r.tipoRetorno = envio.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora : TTipoRetorno::trNaoUtilizaWebService;
        return r;
    }
    const QUrl endereco(envio.endereco.trimmed());
    if (!endereco.isValid() || endereco.host().isEmpty())
        throw Exception(QStringLiteral("Endereço do serviço de averbação da seguradora não configurado."));
    erp::net::HttpRequest req;
    req.method = "POST";
    req.url = endereco;
    req.headers = {{"Content-Type", "text/xml; charset=ISO-8859-1"}, {"SOAPAction", '"' + AcaoAverbaCTe20() + '"'}};
    req.body = EnvelopeAverbaCTe20(envio.usuario, envio.senha, envio.codAtm,
                                   cancelamento ? envio.xmlCteCancel : envio.xmlCte);
    req.timeoutMs = 60000;
    req.allowPlainHttp = erp::net::PermiteHttpSemTls();
    const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
    if (!resp.answered())
        throw Exception(QStringLiteral("Falha na comunicação com a seguradora: ") + resp.errorText);
    return lerRespostaAverbacao(resp.status, resp.body, resp.errorText);
}

TXMLAverbacao lerRespostaAverbacao(int status, const QByteArray &corpo, const QString &textoErro)
{
    const erp::net::soap::Reply reply = erp::net::soap::Parse(corpo);
    if (!reply.wellFormed)
        throw Exception(QStringLiteral("Resposta inválida da seguradora: ") + (status != 200 ? textoErro : reply.parseError));
    if (reply.fault)
        throw Exception(QStringLiteral("A seguradora recusou a averbação: ")
                        + (reply.faultString.isEmpty() ? reply.faultCode : reply.faultString));
    if (status != 200)
        throw Exception(QStringLiteral("Falha na comunicação com a seguradora: ") + textoErro);
    // RPC style: the operation's answer is the one element of the response.
    const QDomElement retorno = reply.response.firstChildElement();
    if (reply.response.isNull() || retorno.isNull())
        throw Exception(QStringLiteral("Resposta da seguradora sem o retorno da averbação."));
    return lerRetornoAverbacao(retorno.text());
}

TXMLAverbacao lerRetornoAverbacao(const QString &retorno)
{
    TXMLAverbacao r;
    const QString maiusculo = retorno.toUpper();
    QString no;
    if (maiusculo.contains(QLatin1String("<AVERBADO>"))) {
        r.tipoRetorno = TTipoRetorno::trAverbado;
        no = QStringLiteral("AVERBADO");
    } else if (maiusculo.contains(QLatin1String("<TESTE>"))) {
        r.tipoRetorno = TTipoRetorno::trTeste;
        no = QStringLiteral("TESTE");
    } else {
        r.tipoRetorno = TTipoRetorno::trErroAverbacao;
        no = QStringLiteral("ERRO");
    }
    r.XML = retorno;
    QDomDocument documento;
    QString erro;
    if (!documento.setContent(retorno, &erro))
        throw Exception(QStringLiteral("Retorno da averbação inválido: ") + erro);
    const QDomElement e = documento.documentElement().firstChildElement(no);
    if (e.isNull())
        throw Exception(QStringLiteral("Retorno da averbação sem o campo ") + no);
    r.NumDoc = Texto(e, QStringLiteral("NUMDOC"));
    r.SerieDoc = Texto(e, QStringLiteral("SERIEDOC"));
    r.FilialDoc = Texto(e, QStringLiteral("FILIALDOC"));
    r.CNPJEmissor = Texto(e, QStringLiteral("CNPJEMISSOR"));
    if (r.tipoRetorno != TTipoRetorno::trErroAverbacao) {
        const QDomElement p = e.firstChildElement(QStringLiteral("PROTOCOLO"));
        if (p.isNull())
            throw Exception(QStringLiteral("Retorno da averbação sem o campo PROTOCOLO"));
        r.DataAverbacao = Texto(p, QStringLiteral("DATA"));
        r.HoraAverbacao = Texto(p, QStringLiteral("HORA"));
        r.ProtocoloAverbacao = Texto(p, QStringLiteral("PROTOCOLONUMERO"));
        return r;
    }
    const QDomElement d = e.firstChildElement(QStringLiteral("ERRODETALHE"));
    if (d.isNull())
        throw Exception(QStringLiteral("Retorno da averbação sem o campo ERRODETALHE"));
    r.CodigoErro = Texto(d, QStringLiteral("CODIGO"));
    r.ValorEnviado = Texto(d, QStringLiteral("VALORENVIADO"));
    r.ValorEsperado = Texto(d, QStringLiteral("VALORESPERADO"));
    r.Limite = Texto(d, QStringLiteral("LIMITE"));
    r.DescCompletaErro = Texto(d, QStringLiteral("DESCCOMPLETA"));
    // "Already endorsed": the document counts as endorsed with the protocol it had.
    if (r.CodigoErro == QLatin1String("001")) {
        const QDomElement p = d.firstChildElement(QStringLiteral("PROTOCOLO"));
        if (p.isNull())
            throw Exception(QStringLiteral("Retorno da averbação sem o campo ERRODETALHE/PROTOCOLO"));
        r.DataAverbacao = Texto(p, QStringLiteral("DATA"));
        r.HoraAverbacao = Texto(p, QStringLiteral("HORA"));
        r.ProtocoloAverbacao = Texto(p, QStringLiteral("PROTOCOLONUMERO"));
        r.tipoRetorno = TTipoRetorno::trAverbado;
    }
    return r;
}

}  // namespace edoc

#include "PlataformaTransporteDemo.h"

#include <QDomDocument>

namespace demo {

namespace {

QDomElement Filho(const QDomElement &pai, const QString &nome)
{
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == nome)
            return e;
    return {};
}

QString Busca(const QDomElement &e, const QString &nome)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.localName() == nome)
            return c.text();
        const QString t = Busca(c, nome);
        if (!t.isNull())
            return t;
    }
    return QString();
}

}  // namespace

bool AtendeTransporteDemo(const QString &caminho, const QByteArray &corpoPedido, QByteArray &corpo, QByteArray &tipo)
{
    if (caminho.startsWith(QLatin1String("/safetrace"))) {
        corpo = "OK - documento de rastreabilidade recebido";
        tipo = "text/plain; charset=utf-8";
        return true;
    }
    if (!caminho.startsWith(QLatin1String("/multicte/SGT.WebService/")))
        return false;
    QDomDocument d;
    d.setContent(corpoPedido, true);
    const QDomElement op = Filho(d.documentElement(), QStringLiteral("Body")).firstChildElement();
    const QString operacao = op.localName();
    QString objeto;
    if (operacao == QLatin1String("AdicionarCarga"))
        objeto = QStringLiteral("<b:protocoloIntegracaoCarga xmlns:b=\"d\">88000</b:protocoloIntegracaoCarga>"
                                "<b:protocoloIntegracaoPedido xmlns:b=\"d\">%1</b:protocoloIntegracaoPedido>")
                     .arg(88000 + Busca(op, QStringLiteral("NumeroPedidoEmbarcador")).toLongLong() % 1000);
    else if (operacao == QLatin1String("EnviarArquivoXMLNFe"))
        objeto = QStringLiteral("TOKEN-DEMO");
    else if (operacao == QLatin1String("BuscarCTesPorCarga") || operacao == QLatin1String("BuscarMDFesPorCarga"))
        objeto = QStringLiteral("<b:Itens xmlns:b=\"d\"/><b:NumeroTotalDeRegistro xmlns:b=\"d\">0</b:NumeroTotalDeRegistro>");
    else if (operacao == QLatin1String("BuscarSituacaoCarga"))
        objeto = QStringLiteral("<b:CargaSituacao xmlns:b=\"d\"><b:SituacaoCarga>AgNFe</b:SituacaoCarga></b:CargaSituacao>");
    else if (operacao == QLatin1String("ConsultarDetalhesCancelamentoDaCarga"))
        objeto = QStringLiteral("<b:DataCancelamento xmlns:b=\"d\">18/12/2026 10:00:00</b:DataCancelamento>"
                                "<b:MotivoCancelamento xmlns:b=\"d\">Cancelada na demonstracao</b:MotivoCancelamento>"
                                "<b:SituacaoCancelamento xmlns:b=\"d\">Cancelada</b:SituacaoCancelamento>"
                                "<b:UsuarioERP xmlns:b=\"d\">DEMO</b:UsuarioERP>");
    corpo = QStringLiteral("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body>"
                           "<%1Response xmlns=\"http://tempuri.org/\"><%1Result "
                           "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
                           "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>Demonstracao</a:Mensagem>"
                           "<a:Objeto>%2</a:Objeto><a:Status>true</a:Status></%1Result></%1Response></s:Body></s:Envelope>")
                .arg(operacao, objeto)
                .toUtf8();
    tipo = "application/soap+xml; charset=utf-8";
    return true;
}

}  // namespace demo

// erp-servicos-demo: answers on 127.0.0.1 (port 8089, or the first argument) as the outside
// services of billing would, for the demo database (db/demo/63_integracao.sql): the webhook API,
// the card acquirer's checkout, the electronic-document service (its registry query here, every
// other path by the local document service of edoc/fake, which keeps the documents it received)
// the postal-code SOAP service, the Trafegus trip monitoring, the transport-management platform and
// the traceability service. It listens on the loopback address only.
#include <QAbstractHttpServer>
#include <QGuiApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrlQuery>

#include "PlataformaTransporteDemo.h"
#include "ServidorEDocLocal.h"
#ifdef ERP_SERVICO_NOTAS_DESTINADAS
#include "ServicoNotasDestinadasLocal.h"

#include <QDir>
#include <QFile>
#endif

namespace {

QByteArray Cadastro(const QString &cnpj, const QString &uf)
{
    QString csit;
    QString nome;
    if (cnpj == QLatin1String("33000167000101")) {
        csit = QStringLiteral("1");
        nome = QStringLiteral("ACOUGUE BOM CORTE LTDA");
    } else if (cnpj == QLatin1String("60701190000104")) {
        csit = QStringLiteral("0");
        nome = QStringLiteral("MERCADO INATIVO LTDA");
    } else {
        return QStringLiteral("<retConsCad versao=\"2.00\"><infCons><cStat>259</cStat><xMotivo>Rejeicao: CNPJ da "
                              "consulta nao cadastrado como contribuinte na UF</xMotivo><UF>%1</UF></infCons></retConsCad>")
            .arg(uf).toUtf8();
    }
    return QStringLiteral("<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma "
                          "ocorrencia</xMotivo><UF>%1</UF><CNPJ>%2</CNPJ><infCad><IE>110042490114</IE><CNPJ>%2</CNPJ>"
                          "<UF>%1</UF><cSit>%3</cSit><xNome>%4</xNome><xRegApur>NORMAL</xRegApur><CNAE>4722901</CNAE>"
                          "<ender><xLgr>RUA DAS ACACIAS</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"
                          "<xMun>SAO PAULO</xMun><CEP>01310100</CEP></ender></infCad></infCons></retConsCad>")
        .arg(uf, cnpj, csit, nome).toUtf8();
}

QByteArray Cep()
{
    return R"(<?xml version="1.0" encoding="utf-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">)"
           R"(<SOAP-ENV:Body><NS1:ConsultaCepResponse xmlns:NS1="urn:U_SDM-ISDMCep"><return><item>)"
           R"(<cod_munic>3550308</cod_munic><cep>01310100</cep><endereco>AVENIDA PAULISTA</endereco><uf>SP</uf>)"
           R"(<nome_munic>SAO PAULO</nome_munic><bairro>BELA VISTA</bairro></item></return></NS1:ConsultaCepResponse>)"
           R"(</SOAP-ENV:Body></SOAP-ENV:Envelope>)";
}

class Servicos : public QAbstractHttpServer {
protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const QString caminho = request.url().path();
        const QString agora = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        int status = 200;
        QByteArray corpo, tipo = "application/json";
        if (caminho.startsWith(QLatin1String("/webhooks/"))) {
            corpo = R"({"status":"OK","message":"Reclassificação recebida"})";
        } else if (caminho == QLatin1String("/cielo/oauth/token")) {
            corpo = R"({"access_token":"demo-token","token_type":"bearer","expires_in":1200})";
        } else if (caminho.startsWith(QLatin1String("/cielo/products"))) {
            if (caminho.endsWith(QLatin1String("/payments")))
                corpo = QStringLiteral(R"({"orders":[{"orderNumber":"DEMO-ORDER-1","payment":{"createdDate":"%1","status":"Authorized","price":323420}}]})")
                            .arg(agora).toUtf8();
            else
                corpo = R"({"id":"demo-link-1","shortUrl":"https://checkout.example/demo-link-1","price":323420})";
        } else if (caminho.startsWith(QLatin1String("/cielo/orders/"))) {
            if (caminho.contains(QLatin1String("/capture")) || caminho.contains(QLatin1String("/void")))
                corpo = caminho.contains(QLatin1String("/capture")) ? R"({"status":2})" : R"({"status":5})";
            else
                corpo = QStringLiteral(R"({"cart":{"items":[{"unitPrice":323420}]},"payment":{"createdDate":"%1",)"
                                       R"("finishedDate":"%1","status":"Paid","authorizationCode":"123456","brand":"Visa"}})")
                            .arg(agora).toUtf8();
        } else if (caminho == QLatin1String("/DizadazAVODoz/nfe/conscad")) {
            const QUrlQuery q(request.url());
            corpo = Cadastro(q.queryItemValue(QStringLiteral("CNPJConsCad")), q.queryItemValue(QStringLiteral("UF")));
            tipo = "text/xml; charset=utf-8";
        } else if (caminho.startsWith(QLatin1String("/DizadazAVODoz/")) || caminho.startsWith(QLatin1String("/arquivos/"))) {
            edoc::local::TServidorEDocLocal::Atende(edoc, request, socket);
            return true;
        } else if (demo::AtendeTransporteDemo(caminho, request.body(), corpo, tipo)) {
        } else if (caminho.startsWith(QLatin1String("/trafegus/"))) {
            // Trip monitoring: knows every vehicle, person and carrier; accepts the trip.
            if (request.method() == QHttpServerRequest::Method::Get)
                corpo = R"({"codigo":"DEMO-1"})";
            else if (request.method() == QHttpServerRequest::Method::Put)
                status = 201, corpo = "{}";
            else
                corpo = R"({"cod_viagem":"9001"})";
#ifdef ERP_SERVICO_NOTAS_DESTINADAS
        } else if (caminho == QLatin1String("/XmlDbWS.dll/soap/ISDM")) {
            // The NF-e query service: it holds the demo's supplier documents (db/demo/xml, and the
            // copies scripts/demo writes into build/demo/xml-fornecedores, or the folder
            // ERP_DEMO_XML_FORNECEDORES names), authorised with their own digests; any other key is
            // not found.
            static TServicoNotasDestinadasLocal destinadas;
            QString copias = qEnvironmentVariable("ERP_DEMO_XML_FORNECEDORES");
            if (copias.isEmpty())
                copias = QCoreApplication::applicationDirPath() + QStringLiteral("/../demo/xml-fornecedores");
            for (const QString &pasta : {QStringLiteral(ERP_DEMO_XML_DIR), copias}) {
                const QDir d(pasta);
                for (const QString &nome : d.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
                    QFile f(d.filePath(nome));
                    if (f.size() <= 10 * 1024 * 1024 && f.open(QIODevice::ReadOnly))
                        destinadas.DefineDocumento(f.readAll());
                }
            }
            corpo = destinadas.Responde(request.body());
            tipo = "text/xml; charset=utf-8";
#endif
        } else if (caminho.startsWith(QLatin1String("/cep"))) {
            corpo = Cep();
            tipo = "text/xml; charset=utf-8";
        } else {
            status = 404;
        }
        QTextStream(stdout) << request.url().toString(QUrl::RemoveUserInfo) << " -> " << status << Qt::endl;
        QHttpServerResponder r = makeResponder(request, socket);
        r.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(status));
        r.writeHeader("Content-Type", tipo);
        r.writeHeader("Content-Length", QByteArray::number(corpo.size()));
        r.writeBody(corpo);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

public:
    edoc::local::TServicoEDocLocal edoc;
};

}  // namespace

int main(int argc, char **argv)
{
    // The service draws the DANFE of its NF-e (fonts, a painter): an application of the GUI kind, with
    // no window, on the offscreen platform unless one is named.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const quint16 porta = argc > 1 ? quint16(QString::fromLocal8Bit(argv[1]).toUInt()) : 8089;
    Servicos servicos;
    servicos.edoc.DefineEnderecoBase(QStringLiteral("http://127.0.0.1:%1").arg(porta));
    // The NFC-e issuer's CSC and its id, as its state's authority gave them (homologation's, for
    // the demo): settings of the environment, never built in. Without them the NFC-e goes without
    // its QR code.
    servicos.edoc.DefineCscNFCe(qEnvironmentVariable("ERP_DEMO_NFCE_CSC_ID"), qEnvironmentVariable("ERP_DEMO_NFCE_CSC"));
    if (servicos.listen(QHostAddress::LocalHost, porta) == 0) {
        QTextStream(stderr) << "não foi possível escutar em 127.0.0.1:" << porta << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "serviços de demonstração em http://127.0.0.1:" << porta << Qt::endl;
    return app.exec();
}

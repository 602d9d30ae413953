// The demo's web-API service, driven by the real client on 127.0.0.1: a boleto goes through
// include, status and print, remittance and return as the demo shows them; a request without
// the identification headers is refused.
#include "FakePlugBoleto.h"
#include "PlugBoletoDemo.h"
#include "U_PlugBoletoBoletos.h"
#include "U_PlugBoletoRemessa.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QEventLoop>
#include <QTcpServer>

using namespace plugboleto;
using namespace plugboleto::testing;

namespace {

class PlugBoletoDemoTest : public PlugBoletoTest {
protected:
    void SetUp() override
    {
        PlugBoletoTest::SetUp();
        porta = demo.Escuta(0);
        ASSERT_NE(porta, 0);
        cfg.urlBase = QStringLiteral("http://127.0.0.1:%1").arg(porta);
        cfg.urlBaseCobranca = cfg.urlBase + QStringLiteral("/cobranca");
    }
    static TLinhaDados Linha(qint64 titulo, const QString &conta)
    {
        TLinhaDados l;
        l.Define(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo);
        l.Define(QStringLiteral("CONTA_CORRENTE_DEFAULT"), conta);
        l.Define(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"), QStringLiteral("3"));
        l.Define(QStringLiteral("CODIGO_BANCO"), 341);
        l.Define(QStringLiteral("ID_ESPECIE_COBRANCA"), 7);
        l.Define(QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("000%1").arg(titulo));
        l.Define(QStringLiteral("NUMERO_TITULO"), QStringLiteral("DOC-%1").arg(titulo));
        l.Define(QStringLiteral("VALOR"), 150.25);
        return l;
    }

    demo::TServicoPlugBoletoDemo demo;
    quint16 porta = 0;
};

TEST_F(PlugBoletoDemoTest, BoletoGoesThroughIncludePrintRemittanceAndReturn)
{
    const TClientePlugBoleto cliente = Cliente();
    TTituloInclusao aceito{Linha(11, QStringLiteral("55501")), {}, {}};
    TTituloInclusao semConta{Linha(12, QString()), {}, {}};
    const TResultadoInclusao inc = IncluiBoletosPlugBoleto(cliente, {aceito, semConta}, true);
    ASSERT_EQ(inc.boletos.size(), 2);
    EXPECT_EQ(inc.boletos.at(0).situacao, TSituacaoInclusao::Incluido);
    EXPECT_TRUE(inc.boletos.at(0).idIntegracao.startsWith("DEMO-"));
    EXPECT_NE(inc.boletos.at(1).situacao, TSituacaoInclusao::Incluido);
    const QString id = inc.boletos.at(0).idIntegracao;

    TBoletoRequisicao req;
    req.titulo = 11;
    req.valor = 150.25;
    req.idIntegracao = id;
    const TResultadoConsulta c = ConsultaBoletosPlugBoleto(cliente, {req});
    ASSERT_FALSE(c.falha) << c.motivo.toStdString();
    ASSERT_EQ(c.pdfs.size(), 1);
    EXPECT_EQ(c.pdfs.first().pdf, demo::TServicoPlugBoletoDemo::PdfDemo());

    const TResultadoRemessa rem = EnviaRemessaPlugBoleto(cliente, {id}, 0, pasta.path());
    ASSERT_EQ(rem.arquivos.size(), 1);
    EXPECT_EQ(rem.arquivos.first().situacao, "G");
    EXPECT_TRUE(rem.arquivos.first().texto.startsWith("01REMESSA01COBRANCA"));
    EXPECT_TRUE(QFile::exists(rem.arquivos.first().caminho));

    const QString token = EnviaArquivoRetornoPlugBoleto(cliente, "02RETORNO01COBRANCA\r\n9\r\n");
    EXPECT_TRUE(token.startsWith("DEMO-R"));
    const TResultadoRetorno ret = ConsultaRetornoPlugBoleto(cliente, token);
    ASSERT_EQ(ret.conciliados.size(), 1);
    EXPECT_EQ(ret.conciliados.first().idIntegracao, id);
    EXPECT_EQ(ret.conciliados.first().boleto.value("situacao").toString(), "LIQUIDADO");
    EXPECT_TRUE(ret.naoConciliados.isEmpty());
    EXPECT_THROW(ConsultaRetornoPlugBoleto(cliente, "DEMO-R999"), std::exception);
}

TEST_F(PlugBoletoDemoTest, RequestWithoutIdentificationIsRefusedAndOnlyLoopbackListens)
{
    QNetworkAccessManager rede;
    QNetworkRequest pedido(QUrl(cfg.urlBase + "/api/v1/boletos?IdIntegracao=DEMO-1"));
    QNetworkReply *r = rede.get(pedido);
    QEventLoop laco;
    QObject::connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    laco.exec();
    EXPECT_EQ(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 403);
    r->deleteLater();
    for (const QTcpServer *s : demo.servers())
        EXPECT_EQ(s->serverAddress(), QHostAddress(QHostAddress::LocalHost));
}

}  // namespace

// The shared transport of the boleto web-API client: endpoints, identification headers, JSON text
// in member order, reply readers, and every way a request can fail.
#include "FakePlugBoleto.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

using namespace plugboleto;
using namespace plugboleto::testing;
using erp::net::testing::FakeReply;

namespace {

class TransporteTest : public PlugBoletoTest {};

TEST_F(TransporteTest, EndpointsAreTheBasesPlusTheirFixedPaths)
{
    const QString a = cfg.urlBase, b = cfg.urlBaseCobranca;
    const QList<QPair<QUrl, QString>> casos = {
        {UrlBoletosLote(cfg), a + "/api/v1/boletos/lote"},
        {UrlBoletos(cfg, {"a", "b", "c"}), a + "/api/v1/boletos?IdIntegracao=a,b,c"},
        {UrlBoletos(cfg, {"\"x1\""}, "idIntegracao"), a + "/api/v1/boletos?idIntegracao=x1"},
        {UrlImpressaoLote(cfg), a + "/api/v1/boletos/impressao/lote"},
        {UrlImpressaoLoteProtocolo(cfg, "PRT-9f8e"), b + "/api/v1/boletos/impressao/lote/PRT-9f8e"},
        {UrlRemessasLote(cfg), a + "/api/v1/remessas/lote"},
        {UrlRetornos(cfg), a + "/api/v1/retornos"},
        {UrlRetornoToken(cfg, "tk_77"), a + "/api/v1/retornos/tk_77"},
        {UrlContas(cfg), a + "/api/v1/cedentes/contas"},
        {UrlConta(cfg, "123"), a + "/api/v1/cedentes/contas/123"},
        {UrlConvenios(cfg), a + "/api/v1/cedentes/contas/convenios"},
        {UrlConvenio(cfg, "45"), b + "/api/v1/cedentes/contas/convenios/45"},
    };
    for (const auto &[url, esperado] : casos)
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), esperado);

    // A trailing slash on a base does not double the separator.
    TConfiguracaoPlugBoleto barra = cfg;
    barra.urlBase += "/";
    EXPECT_EQ(UrlRetornos(barra).toString(), a + "/api/v1/retornos");
}

TEST_F(TransporteTest, ValuesThatWouldChangeTheAddressAreRefused)
{
    for (const QString &ruim : {QStringLiteral("a&cnpj=1"), QStringLiteral("../x"), QStringLiteral(".."), QStringLiteral("a b"),
                                QStringLiteral("a/b"), QStringLiteral("a?b"), QString()}) {
        EXPECT_THROW(UrlBoletos(cfg, {ruim}), Exception) << ruim.toStdString();
        EXPECT_THROW(UrlImpressaoLoteProtocolo(cfg, ruim), Exception) << ruim.toStdString();
        EXPECT_THROW(UrlRetornoToken(cfg, ruim), Exception) << ruim.toStdString();
    }
    for (const QString &ruim : {QStringLiteral("12a"), QStringLiteral("1/2"), QStringLiteral("-1"), QStringLiteral("1.5")}) {
        EXPECT_THROW(UrlConta(cfg, ruim), Exception);
        EXPECT_THROW(UrlConvenio(cfg, ruim), Exception);
    }
    TConfiguracaoPlugBoleto vazio;
    try {
        UrlContas(vazio);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Endereço do PlugBoleto não configurado.");
    }
}

TEST_F(TransporteTest, EveryRequestCarriesTheJsonTypeAndTheThreeIdentificationHeaders)
{
    fake->setFallback(FakeReply::json("{}"));
    const TClientePlugBoleto c = Cliente();
    c.Envia("GET", UrlBoletos(cfg, {"a"}));
    c.Envia("POST", UrlBoletosLote(cfg), "[{\"a\":1}]");
    c.Envia("PUT", UrlConta(cfg, "7"), "{}");
    ASSERT_EQ(fake->requestCount(), 3);
    const QList<QByteArray> metodos = {"GET", "POST", "PUT"};
    for (int i = 0; i < 3; ++i) {
        const auto r = fake->requests().at(i);
        EXPECT_EQ(r.method, metodos.at(i));
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        EXPECT_EQ(r.header("cnpj-sh"), "11222333000181");
        EXPECT_EQ(r.header("token-sh"), kTokenSh.toLatin1());
        EXPECT_EQ(r.header("cnpj-cedente"), "44555666000199");
        EXPECT_FALSE(r.hasHeader("Authorization"));
        EXPECT_EQ(r.remoteAddress, "127.0.0.1");
    }
    EXPECT_EQ(fake->requests().at(0).path, "/api/v1/boletos");
    EXPECT_EQ(fake->requests().at(0).query, "IdIntegracao=a");
    EXPECT_EQ(fake->requests().at(1).body, "[{\"a\":1}]");
}

TEST_F(TransporteTest, SettingsKeepTheConfiguration)
{
    cfg.Grava();
    const TConfiguracaoPlugBoleto lida = TConfiguracaoPlugBoleto::Le();
    EXPECT_EQ(lida.urlBase, cfg.urlBase);
    EXPECT_EQ(lida.urlBaseCobranca, cfg.urlBaseCobranca);
    EXPECT_EQ(lida.cnpjSh, cfg.cnpjSh);
    EXPECT_EQ(lida.tokenSh, cfg.tokenSh);
    EXPECT_EQ(lida.cnpjCedente, cfg.cnpjCedente);
    EXPECT_EQ(lida.tempoLimiteMs, 5000);
}

TEST_F(TransporteTest, TheTokenIsKeptApartForItsOwnerOnly)
{
    cfg.Grava();
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ModFinanceiro"));
    const QString arquivo = QFileInfo(s.fileName()).absolutePath() + QStringLiteral("/ModFinanceiro-PlugBoleto.token");
    QFile ini(s.fileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(cfg.tokenSh.toUtf8())) << "the shared settings file never holds the token";
    EXPECT_EQ(QFile(arquivo).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadOwner
                                               | QFileDevice::WriteOwner),
              QFileDevice::Permissions{});

    // A token left in the settings file by an older version moves to the protected file.
    QFile::remove(arquivo);
    s.beginGroup(QStringLiteral("PlugBoleto"));
    s.setValue(QStringLiteral("TokenSH"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    s.sync();
    EXPECT_EQ(TConfiguracaoPlugBoleto::Le().tokenSh, "0123456789abcdef0123456789abcdef");
    s.sync();
    EXPECT_FALSE(s.contains(QStringLiteral("TokenSH")));
    EXPECT_TRUE(QFileInfo::exists(arquivo));

    // A token file others may read is refused.
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_THROW(TConfiguracaoPlugBoleto::Le(), Exception);
}

TEST_F(TransporteTest, FailuresWithoutAnAnswerRaiseAndAnHttpErrorComesBackWithItsBody)
{
    auto mensagem = [](auto &&chamada) {
        try {
            chamada();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    };
    // HTTP status: returned, not raised.
    fake->enqueue(FakeReply::json(RespostaErro("Campos obrigatórios"), 400));
    const TRespostaPlugBoleto r = Cliente().Envia("POST", UrlBoletosLote(cfg), "[]");
    EXPECT_TRUE(r.erroHttp());
    EXPECT_EQ(r.status, 400);
    EXPECT_TRUE(r.texto().contains("Campos obrigatórios"));

    // Timeout.
    cfg.tempoLimiteMs = 300;
    fake->enqueue(FakeReply::json("{}").delayed(1500));
    EXPECT_EQ(mensagem([&] { Cliente().Envia("GET", UrlRetornos(cfg)); }), "Falha de comunicação com o PlugBoleto: tempo esgotado");

    // A batch of boletos whose answer is lost: sent once, and the loss is the caller's error (the
    // service may have registered the boletos, so no second batch goes out by itself).
    cfg.tempoLimiteMs = 5000;
    fake->clearRequests();
    fake->enqueue(FakeReply::drop());
    EXPECT_TRUE(mensagem([&] { Cliente().Envia("POST", UrlBoletosLote(cfg), "[{\"x\":1}]"); })
                    .startsWith("Falha de comunicação com o PlugBoleto: Conexão encerrada sem resposta"));
    EXPECT_EQ(fake->requestCount(), 1);

    // Refused connection.
    TConfiguracaoPlugBoleto fechado = cfg;
    fechado.urlBase = QStringLiteral("http://127.0.0.1:%1").arg(erp::net::testing::ClosedPort());
    EXPECT_EQ(mensagem([&] { TClientePlugBoleto(fechado).Envia("GET", UrlRetornos(fechado)); }),
              "Falha de comunicação com o PlugBoleto: conexão recusada");

    // Plain http without the installation's permission: nothing is sent.
    erp::net::DefinePermiteHttpSemTls(false);
    fake->clearRequests();
    EXPECT_TRUE(mensagem([&] { Cliente().Envia("GET", UrlRetornos(cfg)); }).contains("https"));
    EXPECT_EQ(fake->requestCount(), 0);
}

TEST_F(TransporteTest, AServerWhoseCertificateDoesNotVerifyIsRefused)
{
    erp::net::testing::FakeHttpServer tls(QStringLiteral(ERP_NET_TEST_DATA "/autoassinado.crt"),
                                          QStringLiteral(ERP_NET_TEST_DATA "/autoassinado.key"));
    tls.setFallback(FakeReply::json(InclusaoAceita("X")));
    cfg.urlBase = tls.baseUrl();
    ASSERT_TRUE(cfg.urlBase.startsWith("https://"));
    try {
        Cliente().Envia("POST", UrlBoletosLote(cfg), "[]");
        FAIL() << "an unverified certificate was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Falha de comunicação com o PlugBoleto: certificado ou conexão segura inválidos");
    }
}

QMutex gLogMutex;
QStringList gLog;
void Captura(QtMsgType, const QMessageLogContext &, const QString &m)
{
    QMutexLocker l(&gLogMutex);
    gLog << m;
}

TEST_F(TransporteTest, TheTokenNeverReachesTheLogOrAnErrorText)
{
    QLoggingCategory::setFilterRules(QStringLiteral("erp.*=true"));
    gLog.clear();
    const auto anterior = qInstallMessageHandler(Captura);
    QStringList mensagens;
    fake->enqueue(FakeReply::json(RespostaErro("Token inválido"), 403));
    fake->enqueue(FakeReply::text("<html>not json"));
    cfg.tempoLimiteMs = 300;
    fake->enqueue(FakeReply::json("{}").delayed(1500));
    try {
        const auto r = Cliente().Envia("POST", UrlBoletosLote(cfg), "[]");
        mensagens << r.texto();
        LeObjetoResposta(Cliente().Envia("GET", UrlBoletos(cfg, {"a"})).corpo);
    } catch (const Exception &e) {
        mensagens << e.Message();
    }
    try {
        Cliente().Envia("GET", UrlRetornos(cfg));
    } catch (const Exception &e) {
        mensagens << e.Message();
    }
    qInstallMessageHandler(anterior);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(gLog.isEmpty());  // the requests were logged...
    for (const QString &linha : gLog + mensagens)
        EXPECT_FALSE(linha.contains(kTokenSh)) << linha.toStdString();  // ...without the token
}

TEST_F(TransporteTest, JsonIsWrittenInMemberOrderWithCharactersNotEscapes)
{
    TObjetoJson o;
    o.Adiciona("Zeta", "Ação çé \"aspas\" \\ barra\n")
        .Adiciona("Alfa", 12)
        .Adiciona("Beta", 2.5)
        .Adiciona("Nulo", QJsonValue::Null)
        .Adiciona("Sim", true)
        .Adiciona("Lista", QJsonArray{"a", "b"})
        .Adiciona("Simbolos", QStringLiteral("€ – \x01"));
    const QByteArray t = o.Texto();
    EXPECT_EQ(t, QByteArray(R"({"Zeta":"Ação çé \"aspas\" \\ barra\n","Alfa":12,"Beta":2.5,"Nulo":null,"Sim":true,)"
                            R"("Lista":["a","b"],"Simbolos":"€ – \u0001"})"));
    EXPECT_FALSE(t.contains("\\u00e7"));  // accented letters travel as characters
    const QJsonObject lido = QJsonDocument::fromJson(t).object();
    EXPECT_EQ(lido.value("Zeta").toString(), "Ação çé \"aspas\" \\ barra\n");
    EXPECT_EQ(lido.value("Simbolos").toString(), QStringLiteral("€ – \x01"));
}

TEST_F(TransporteTest, ReplyReaders)
{
    const QJsonObject aceita = Objeto(InclusaoAceita("Ab12"));
    EXPECT_EQ(SituacaoRespostaInclusao(aceita), "SUCESSO");
    EXPECT_EQ(LeIdIntegracaoResposta(aceita), "Ab12");
    const QByteArray recusada = InclusaoRecusada(QJsonObject{{"CedenteContaNumero", "Campo obrigatório"}});
    EXPECT_EQ(SituacaoRespostaInclusao(Objeto(recusada)), "ERRO");
    EXPECT_EQ(LeIdIntegracaoResposta(Objeto(recusada)), "");
    EXPECT_EQ(LeErrosResposta(recusada), "\"CedenteContaNumero\":\"Campo obrigatório\"");
    EXPECT_EQ(SituacaoRespostaInclusao(QJsonObject{}), "ERRO");
    EXPECT_EQ(LeIdIntegracaoResposta(QJsonObject{}), "");

    EXPECT_EQ(LeProtocoloResposta(Protocolo("PRT1")), "PRT1");
    EXPECT_EQ(LeProtocoloResposta(RespostaSucesso(QJsonObject{{"protocolo", 987}})), "987");
    EXPECT_EQ(LeProtocoloResposta(RespostaSucesso(QJsonObject{})), "");
    EXPECT_THROW(LeProtocoloResposta("<html>erro</html>"), Exception);
    EXPECT_THROW(LeObjetoResposta("[1,2]"), Exception);
    EXPECT_THROW(LeJsonResposta("{\"_dados\": "), Exception);

    for (const char *s : {"FALHA", "falha", "REJEITADO", " Rejeitado "})
        EXPECT_FALSE(SituacaoBoletoValida(QString::fromLatin1(s))) << s;
    for (const char *s : {"SALVO", "EMITIDO", "REGISTRADO", "LIQUIDADO", ""})
        EXPECT_TRUE(SituacaoBoletoValida(QString::fromLatin1(s))) << s;

    EXPECT_EQ(ListaIds({"\"a\"", "b", "c"}), "a,b,c");
}

}  // namespace

// The boleto generation run over titles of a "PM" account: each title is included through the
// web API (fake service on 127.0.0.1), its id and PDF kept on the title; a refusal is that title's
// failure and the run goes on.
#include "FakePlugBoleto.h"
#include "U_BoletoWebApiPlugBoleto.h"
#include "U_GeracaoBoleto.h"
#include "U_ServicosHomologacao.h"
#include "TDatabase.h"
#include "UiDataBaseFixture.h"

#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace plugboleto;
using namespace plugboleto::testing;
using erp::net::testing::FakeReply;

namespace {

void CarregaDemo()
{
    static bool carregado = false;
    if (carregado)
        return;
    carregado = true;
    QDir pasta(QStringLiteral(ERP_DEMO_DIR));
    for (const QString &nome : pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        erp::test::sql(QString::fromUtf8(f.readAll()));
    }
}

class BoletoWebApiRoadTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        CarregaDemo();
        Local("UPDATE erp_fin.parametros SET n_prefixo_homolog = 'HOM-', codigo_cliente_homolog = 900,"
              " codigo_agente_homolog = 1, codigo_moeda_homolog = 1, conta_contabil_homolog = '1101',"
              " qt_titulos_homolog = 3 WHERE codigo_empresa = 1");
        Local("UPDATE erp_fin.conta_corrente SET seq_conta_correspondente = NULL WHERE sequencial_conta_corrente = 20");
        Local("DELETE FROM erp_fin.titulo_receber WHERE homologacao = 1");
        Local("UPDATE erp_fin.conta_corrente SET tipo_remessa = 'PM' WHERE sequencial_conta_corrente = 20");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<erp::net::testing::FakeHttpServer>();
        cfg.urlBase = fake->baseUrl();
        cfg.urlBaseCobranca = fake->baseUrl() + "/cobranca";
        cfg.cnpjSh = "11222333000181";
        cfg.tokenSh = kTokenSh;
        cfg.cnpjCedente = "44555666000199";
        cfg.tempoLimiteMs = 5000;
        cfg.esperaConsultaMs = 0;
        cfg.esperaImpressaoMs = 0;
        cfg.esperaNovaTentativaMs = 0;
        erp::boleto::DefineBoletoWebApi(&api);
    }
    void TearDown() override
    {
        erp::boleto::DefineBoletoWebApi(nullptr);
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
        Local("UPDATE erp_fin.conta_corrente SET tipo_remessa = NULL WHERE sequencial_conta_corrente = 20");
        UiDataBaseTest::TearDown();
    }
    QString T(const QString &sql) { return Local(sql).toString(); }

    QTemporaryDir pasta;
    std::unique_ptr<erp::net::testing::FakeHttpServer> fake;
    TConfiguracaoPlugBoleto cfg;
    TBoletoWebApiPlugBoleto api{[this] { return TClientePlugBoleto(cfg); }};
};

TEST_F(BoletoWebApiRoadTest, EachTitleIsIncludedAndARefusalDoesNotStopTheRun)
{
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    const QList<qint64> titulos = s.TitulosGerados();
    ASSERT_EQ(titulos.size(), 3);
    auto registrado = [&](const QString &id, const QString &protocolo) {
        fake->enqueue(FakeReply::json(InclusaoAceita(id)));
        fake->enqueue(FakeReply::json(Boletos({Boleto(id, "SALVO")})));
        fake->enqueue(FakeReply::json(Protocolo(protocolo)));
        fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    };
    registrado("ID-A", "P1");
    fake->enqueue(FakeReply::json(RespostaErro("Campos obrigatórios"), 400));
    registrado("ID-C", "P3");

    erp::boleto::TGeracaoBoleto geracao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    const erp::boleto::TResultadoGeracao r = geracao.Gerar(titulos);
    ASSERT_EQ(r.Titulos.size(), 3);

    const QStringList ids = {"ID-A", "", "ID-C"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString t = QString::number(titulos.at(i));
        EXPECT_EQ(r.Titulos.at(i).Titulo, titulos.at(i));
        EXPECT_EQ(r.Titulos.at(i).Gerado, i != 1);
        EXPECT_EQ(r.Titulos.at(i).Erro.isEmpty(), i != 1) << r.Titulos.at(i).Erro.toStdString();
        EXPECT_EQ(T("SELECT coalesce(id_integracao_plugboleto, '') FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t),
                  ids.at(i));
        EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + t).toInt(),
                  i == 1 ? 0 : 1);
        // The web-API road makes no local boleto: no typeable line.
        EXPECT_TRUE(T("SELECT coalesce(linha_digitavel_boleto, '') FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).isEmpty());
    }
    const QString a = QString::number(titulos.at(0));
    EXPECT_EQ(T("SELECT tipo_remessa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + a), "PM");
    EXPECT_EQ(Local("SELECT boleto_impresso FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + a).toByteArray(), Pdf());
    EXPECT_EQ(Local("SELECT origem FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + a).toString(), "M");
    EXPECT_TRUE(r.Titulos.at(1).Erro.contains("Campos obrigatórios") || r.Titulos.at(1).Erro.contains("Cedente"))
        << r.Titulos.at(1).Erro.toStdString();

    // The first include's boleto object, against the title's rows.
    const auto reqs = fake->requests();
    ASSERT_EQ(reqs.size(), 9);
    EXPECT_EQ(reqs.at(0).method, "POST");
    EXPECT_EQ(reqs.at(0).path, "/api/v1/boletos/lote");
    EXPECT_EQ(reqs.at(4).path, "/api/v1/boletos/lote");
    EXPECT_EQ(reqs.at(5).path, "/api/v1/boletos/lote");
    const QJsonArray lote = QJsonDocument::fromJson(reqs.at(0).body).array();
    ASSERT_EQ(lote.size(), 1);
    const QJsonObject b = lote.first().toObject();
    const QString where = " WHERE t.sequencial_titulo_receber = " + a;
    EXPECT_EQ(b.value("TituloNossoNumero").toString(), T("SELECT numero_titulo_banco FROM erp_fin.titulo_receber t" + where));
    EXPECT_FALSE(b.value("TituloNossoNumero").toString().isEmpty());
    EXPECT_EQ(b.value("TituloNumeroDocumento").toString(), T("SELECT numero_titulo FROM erp_fin.titulo_receber t" + where));
    EXPECT_EQ(b.value("TituloValor").toString(), FormataMilhar(Local("SELECT valor FROM erp_fin.titulo_receber t" + where).toDouble()));
    EXPECT_FALSE(b.value("TituloValor").toString().isEmpty());
    EXPECT_EQ(b.value("CedenteContaNumero").toString(), T("SELECT numero_conta FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 20"));
    EXPECT_EQ(b.value("CedenteContaCodigoBanco").toString(), T("SELECT codigo_banco::text FROM erp_fin.titulo_receber t" + where));
    EXPECT_EQ(b.value("CedenteConvenioNumero").toString(), T("SELECT id_especie_cobranca::text FROM erp_fin.titulo_receber t" + where));
    EXPECT_EQ(b.value("SacadoNome").toString(),
              T("SELECT c.razao_social FROM erp_fin.titulo_receber t JOIN erp_fin.cliente c USING (codigo_cliente)" + where));
    EXPECT_EQ(b.value("SacadoCPFCNPJ").toString(),
              T("SELECT regexp_replace(c.cgc, '[^0-9]', '', 'g') FROM erp_fin.titulo_receber t JOIN erp_fin.cliente c USING (codigo_cliente)" + where));
    EXPECT_EQ(b.value("SacadoEnderecoPais").toString(), "Brasil");
    EXPECT_EQ(b.value("TituloCodDesconto").toString(), "");
    EXPECT_EQ(b.keys().size(), 58 + b.keys().filter("TituloMensagem").size());

    // A title that already has an id is not included again: only its PDF is fetched.
    fake->clearRequests();
    Local("DELETE FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + a);
    fake->enqueue(FakeReply::json(Boletos({Boleto("ID-A", "SALVO")})));
    fake->enqueue(FakeReply::json(Protocolo("P9")));
    fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    EXPECT_EQ(api.Pdf(titulos.at(0)), Pdf());
    ASSERT_EQ(fake->requestCount(), 3);
    EXPECT_EQ(fake->requests().at(0).method, "GET");
}

TEST_F(BoletoWebApiRoadTest, ModFinanceiroInstallsTheRoad)
{
    InstalaBoletoWebApiPlugBoleto();
    EXPECT_NE(dynamic_cast<TBoletoWebApiPlugBoleto *>(&erp::boleto::BoletoWebApi()), nullptr);
}

}  // namespace

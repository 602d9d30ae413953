// Meat traceability run against a local traceability service on 127.0.0.1: the document of an
// order compared with a page written by hand, what is stored and sent, and each failure with the
// state and notification it leaves.
#include "FakeHttpServer.h"
#include "HttpClient.h"
#include "ServicoSafeTrace.h"
#include "TestDatabase.h"
#include "U_IntegracaoSafeTrace.h"
#include "UiDataBaseFixture.h"

#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <QFile>

using namespace erp::test;
using erp::net::testing::FakeHttpServer;
using erp::net::testing::FakeReply;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Company 1 (SIF 1234) with traceability on; load list 80 with order 9301 (customer 500, taking
// part; two boxes of product 2020 deboned from two animals of one slaughter lot), order 9302
// (customer 501 of the same head office, not flagged itself; no boxes) and order 9303 (customer
// 502, not taking part).
const char *const kDados = R"SQL(
DELETE FROM erp_ven.safetrace; DELETE FROM erp_ven.safetrace_pedido; DELETE FROM erp.notificacao;
DELETE FROM erp_ven.item_pedido_lote; DELETE FROM erp_ven.item_pedido; DELETE FROM erp_mat.nota_saida;
DELETE FROM erp_ven.pedido; DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.parametros; DELETE FROM erp_ven.produto_ean;
DELETE FROM erp_ven.produto; DELETE FROM erp_pcp.lote_entrada; DELETE FROM erp_pcp.quarteio; DELETE FROM erp_pcp.tabela_pcp;
DELETE FROM erp_pcp.familia; DELETE FROM erp_pcp.ordem_producao; DELETE FROM erp_pec.pesagem_desossa;
DELETE FROM erp_pec.registro_abate; DELETE FROM erp_pec.carcaca_pesagem; DELETE FROM erp_pec.qualidade_carcaca;
DELETE FROM erp_pec.lote_abate; DELETE FROM erp_pec.ordem_compra_gado; DELETE FROM erp_pec.propriedade_rural;
DELETE FROM erp_pec.recebimento_gado; DELETE FROM erp_pec.grupo_especie; DELETE FROM erp_pec.nota_fiscal_produtor;
DELETE FROM erp_pec.gta; DELETE FROM erp_ven.entidade; DELETE FROM erp_fin.cep; DELETE FROM erp_fin.cidade;
DELETE FROM erp.auto_texto; DELETE FROM erp.processo_notificacao; DELETE FROM erp_fis.empresa;
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, sif, cidade, uf)
  VALUES (1, 'FRIGORIFICO TESTE LTDA', '11222333000181', '1234', 'CHAPECO', 'SC');
INSERT INTO erp_ven.parametros (codigo_empresa, integra_safe_trace, url_safe_trace, usuario_safe_trace, senha_safe_trace,
                                destinatario_safe_trace)
  VALUES (1, 1, 'http://x', ' usuario.st ', 'S3nha', 'qualidade@frigo.com.br');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, cgc_matriz, ativo_safe_trace)
  VALUES (500, 'MERCADO MATRIZ', '99888777000166', NULL, 1),
         (501, 'MERCADO FILIAL', '99888777000247', '99888777000166', 0),
         (502, 'OUTRO CLIENTE', '44555666000110', NULL, 0);
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)
  VALUES (9301, 9301, 1, 500, 80), (9302, 9302, 1, 501, 80), (9303, 9303, 1, 502, 80);
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, situacao, nota_saida,
                                sequencial_romaneio)
  VALUES (6101, 1, 9301, 'I', 6001, 80), (6102, 1, 9302, 'I', 6002, 80), (6103, 1, 9303, 'I', 6003, 80);
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (61, '2020', 'CONTRAFILE BOVINO RESFRIADO A VACUO');
INSERT INTO erp_ven.produto_ean (id_produto_ean, codigo_empresa, natureza, codigo, codigo_ean, padrao)
  VALUES (1, 1, 'P', '2020', '7891234567895', '13'), (2, 1, 'P', '2020', '17891234567892', '14');
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES (93011, 9301, 61);
INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso, numero_caixa)
  VALUES (1, 93011, 1234.567, 'CX0000000000000001'), (2, 93011, 18.5, 'CX2');
INSERT INTO erp_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, data_producao, codigo_sif,
                                  id_pallet_expedicao, data_abate, id_tabela_pcp)
  VALUES (701, 'CX0000000000000001', 61, '2026-12-10 08:30:00', '1234', 55, '2026-12-08', 900),
         (702, 'CX2', 61, '2026-12-10 09:00:00', '1234', 55, NULL, 900),
         (800, 'Q800', 61, '2026-12-09 13:00:00', '1234', NULL, NULL, NULL);
INSERT INTO erp_pcp.familia (codigo_familia, descricao) VALUES (3, 'DIANTEIRO');
INSERT INTO erp_pcp.tabela_pcp (id_tabela_pcp, codigo_familia) VALUES (900, 3);
INSERT INTO erp_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data_abate, sif) VALUES (910, 900, '2026-12-07', '4321');
INSERT INTO erp_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, data_movimento)
  VALUES (920, 910, 800, '2026-12-09 14:00:00');
INSERT INTO erp_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda, codigo_sif)
  VALUES (930, 800, 940, 1, '1234'), (931, 800, 941, 2, '1234');
INSERT INTO erp_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, 'MEDIANA');
INSERT INTO erp_pec.registro_abate (id_registro_abate, id_lote_abate, sequencia_abate, sexo, numero_dentes,
                                    id_qualidade_carcaca, codigo_empresa)
  VALUES (940, 950, 17, 'M', 4, 1, 1), (941, 950, 18, 'F', 2, 1, 1);
INSERT INTO erp_pec.carcaca_pesagem (id_registro_abate, peso1, peso2) VALUES (940, 130.25, 129.5), (941, 120, 121.75);
INSERT INTO erp_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado) VALUES (950, '2026-12-08 06:00:00', 3, 960);
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (410, 'JOSE PRODUTOR', '123.456.789-09');
INSERT INTO erp_fin.cidade (id_cidade, descricao, uf, latitude, longitude) VALUES (30, 'SAO MIGUEL DO OESTE', 'SC', '-26.72', '-53.51');
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('89900-000', 30);
INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, cep, cnpj, nirf, numero_car)
  VALUES (970, 410, 'FAZENDA BOA VISTA', '89900-000', NULL, '1234567-8', 'SC-4204202-ABCD');
INSERT INTO erp_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade, id_entidade_proprietario) VALUES (960, 970, 410);
INSERT INTO erp_pec.grupo_especie (id_grupo_especie, descricao) VALUES (1, 'BOVINO'), (2, 'BUBALINO');
INSERT INTO erp_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_grupo_especie) VALUES (980, 960, 1), (981, 960, 2);
INSERT INTO erp_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado, numero_nota_fiscal_produtor)
  VALUES (990, 980, 4455), (991, 981, 4460);
INSERT INTO erp_pec.gta (id_gta, id_recebimento_gado, numero_gta) VALUES (995, 980, 778899), (996, 981, 778800);
INSERT INTO erp.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
  VALUES (5, 'RASTREABILIDADE', 'erp@frigo.com.br');
INSERT INTO erp.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
  VALUES (6, 5, 'Safe Trace com falha', 'O romaneio <sequencial_romaneio> nao foi aceito: ');
)SQL";

QString Esperado(const char *nome)
{
    QFile f(QStringLiteral(SAFETRACE_ESPERADOS_DIR "/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << nome;
    return QString::fromUtf8(f.readAll()).remove(QLatin1Char('\n'));
}

class SafeTraceTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // The installation's settings of this test only.
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        Prepara();
        erp::net::DefinePermiteHttpSemTls(true);
        safetrace::DefineConfiguracaoEnvioSafeTrace(QStringLiteral("http"));
        servico.setFallback(FakeReply::text("OK - documento recebido"));
    }
    void TearDown() override
    {
        erp::net::DefinePermiteHttpSemTls(false);
        safetrace::DefineConfiguracaoEnvioSafeTrace(QStringLiteral("http"));
        UiDataBaseTest::TearDown();
    }
    void Prepara()
    {
        Local(QString::fromUtf8(kDados));
        Local(QStringLiteral("UPDATE erp_ven.parametros SET url_safe_trace = '%1/safetrace/envio'").arg(servico.baseUrl()));
    }
    // The run; the text it raised (empty when it returned normally).
    QString Envia()
    {
        try {
            safetrace::EnviaIntegracaoSafeTrace(true, 1, 80);
        } catch (const Exception &e) {
            return e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
        }
        return {};
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }
    int Numero(const QString &sql) { return Local(sql).toInt(); }

    FakeHttpServer servico;
};

TEST_F(SafeTraceTest, OrderDocumentMatchesTheHandWrittenPageAndEveryQualifyingOrderIsSent)
{
    EXPECT_EQ(Envia(), QString());
    // Order 9301's own document, stored and sent as written by hand.
    const QString esperado = Esperado("pedido_9301.xml");
    EXPECT_EQ(Texto("SELECT xml_remessa FROM erp_ven.safetrace_pedido WHERE sequencial_pedido = 9301").toStdString(),
              esperado.toStdString());
    // The customer of the same head office counts: its order without boxes goes too.
    EXPECT_EQ(Texto("SELECT xml_remessa FROM erp_ven.safetrace_pedido WHERE sequencial_pedido = 9302"),
              U("<?xml version=\"1.0\"?><pedido><tipoProteina/><numeroPedido>9302</numeroPedido>"
                "<emailRetorno>qualidade@frigo.com.br</emailRetorno><sifFrigorifico>1234</sifFrigorifico>"
                "<siglaWebService>SAFETRACE</siglaWebService><entradas/><caixas/></pedido>"));
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_ven.safetrace_pedido WHERE sequencial_pedido = 9303"), 0);

    // The load list's document holds both orders; the load list is marked sent.
    const QString carga = Texto("SELECT xml_remessa FROM erp_ven.safetrace");
    EXPECT_TRUE(carga.startsWith(QStringLiteral("<?xml version=\"1.0\"?><pedidos><pedido><tipoProteina>BUBALINO")));
    EXPECT_TRUE(carga.endsWith(QStringLiteral("<numeroPedido>9302</numeroPedido><emailRetorno>qualidade@frigo.com.br"
                                              "</emailRetorno><sifFrigorifico>1234</sifFrigorifico><siglaWebService>SAFETRACE"
                                              "</siglaWebService><entradas/><caixas/></pedido></pedidos>")));
    EXPECT_EQ(Texto("SELECT situacao || ':' || enviado_manual || ':' || (data_envio IS NOT NULL) || ':' || usuario_envio"
                    " FROM erp_ven.safetrace"),
              QStringLiteral("E:0:true:%1").arg(Texto("SELECT upper(current_user)")));

    // Each order's document goes to the service with a line break after it, the user trimmed.
    const QList<erp::net::testing::RecordedRequest> envios = servico.requests();
    ASSERT_EQ(envios.size(), 2);
    EXPECT_EQ(envios.first().path, QStringLiteral("/safetrace/envio"));
    EXPECT_EQ(QString::fromUtf8(envios.first().body), esperado + QStringLiteral("\r\n"));
    EXPECT_EQ(envios.first().header("Authorization"), "Basic " + QByteArray("usuario.st:S3nha").toBase64());
    EXPECT_EQ(Numero("SELECT count(*) FROM erp.notificacao"), 0);
}

TEST_F(SafeTraceTest, FailedRunMarksTheLoadListPendingQueuesANoticeAndKeepsTheOrdersAlreadySent)
{
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        const char *erro;
        const char *anexo;  // appended to the notice's text
    } casos[] = {
        {"the service refuses the second order",
         [this] {
             servico.enqueue(FakeReply::text("OK"));
             servico.enqueue(FakeReply::text("Falha: estrutura invalida"));
         },
         "Falha no envio do XML. Erro: Falha: estrutura invalida Pedido: 9302", "Falha: estrutura invalida"},
        {"no client installed",
         [] { safetrace::DefineConfiguracaoEnvioSafeTrace(QString()); },
         "Falha no envio do XML. Erro: DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.", ""},
        {"the service fails",
         [this] { servico.enqueue(FakeReply::code(503, "manutencao")); },
         "Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace ", ""},
        {"a box without a product code",
         [this] { Local(QStringLiteral("DELETE FROM erp_ven.produto_ean")); },
         "Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: Código do produto inválido", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara();
        servico.clearRequests();
        c.prepara();
        EXPECT_TRUE(Envia().startsWith(U(c.erro)));
        safetrace::DefineConfiguracaoEnvioSafeTrace(QStringLiteral("http"));
        EXPECT_EQ(Texto("SELECT string_agg(situacao, ',') FROM erp_ven.safetrace"),
                  QString::fromLatin1(QByteArray(c.nome).startsWith("a box") ? "" : "P"));
        EXPECT_EQ(Texto("SELECT assunto || '|' || mensagem || '|' || coalesce(remetente, '') || '|' || destinatario || '|' || tabela || '|' ||"
                        " tipo || '|' || enviado || '|' || codigo_empresa FROM erp.notificacao"),
                  QStringLiteral("Falha envio/estrutura Integração Safe Trace|Falha ao enviar o XML de Integração Safe Trace "
                                 "para o romanenio 80.%1||qualidade@frigo.com.br|ERP_VEN.SAFETRACE|E|0|1")
                      .arg(U(c.anexo)));
    }
    // The first order's answer is lost: the document went out once, and the run fails as when the
    // service fails (the order is not sent again by itself).
    Prepara();
    servico.clearRequests();
    servico.enqueue(FakeReply::drop());
    EXPECT_TRUE(Envia().startsWith(U("Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace ")));
    EXPECT_EQ(servico.requestCount(), 1);
    safetrace::DefineConfiguracaoEnvioSafeTrace(QStringLiteral("http"));
    // The refused run: the first order's document was sent before the refusal.
    Prepara();
    servico.enqueue(FakeReply::text("OK"));
    servico.enqueue(FakeReply::text("FALHA geral"));
    Local(QStringLiteral("UPDATE erp_ven.parametros SET id_auto_texto_safe_trace = 6"));
    Envia();
    EXPECT_EQ(Numero("SELECT count(*) FROM erp_ven.safetrace_pedido"), 2);
    EXPECT_EQ(Texto("SELECT assunto || '|' || mensagem || '|' || remetente || '|' || chave FROM erp.notificacao"),
              QStringLiteral("Safe Trace com falha|O romaneio 80 nao foi aceito: FALHA geral|erp@frigo.com.br|%1")
                  .arg(Texto("SELECT id_safetrace FROM erp_ven.safetrace")));
}

TEST_F(SafeTraceTest, SettingsDecideWhetherAnythingRuns)
{
    struct Caso {
        const char *ajuste;
        const char *erro;
    } casos[] = {
        {"integra_safe_trace = 0", ""},
        {"url_safe_trace = NULL", "URL do webservice não está parametrizado!"},
        {"usuario_safe_trace = NULL", "O Usuário do webservice não está parametrizado!"},
        {"senha_safe_trace = NULL", "A Senha do webservice não está parametrizado!"},
        {"destinatario_safe_trace = NULL",
         "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ajuste);
        Prepara();
        Local(QStringLiteral("UPDATE erp_ven.parametros SET %1").arg(QString::fromLatin1(c.ajuste)));
        EXPECT_EQ(Envia(), U(c.erro));
        EXPECT_EQ(Numero("SELECT (SELECT count(*) FROM erp_ven.safetrace) + (SELECT count(*) FROM erp_ven.safetrace_pedido)"
                         " + (SELECT count(*) FROM erp.notificacao)"),
                  0);
    }
    EXPECT_EQ(servico.requestCount(), 0);
}

TEST_F(SafeTraceTest, WithoutSlaughterRecordsTheBoxTakesItsRawMaterialFromTheProductionOrder)
{
    Local(QStringLiteral("DELETE FROM erp_pec.registro_abate"));
    EXPECT_EQ(Envia(), QString());
    const QString xml = Texto("SELECT xml_remessa FROM erp_ven.safetrace_pedido WHERE sequencial_pedido = 9301");
    // The first box keeps its own slaughter date; the second takes the production order's, and both
    // the production order's SIF. No slaughter record: no entries.
    EXPECT_TRUE(xml.contains(QStringLiteral("<loteDesossa><inter>2026-12-08 UTC</inter></loteDesossa><sifFrigorifico>4321"
                                            "</sifFrigorifico>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<loteDesossa><inter>2026-12-07 UTC</inter></loteDesossa><sifFrigorifico>4321"
                                            "</sifFrigorifico>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tipoProteina/><numeroPedido>9301</numeroPedido>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<entradas/>")));
}

// Cuts made from cuts: a weighing of the order's production without slaughter record, whose lot an
// earlier production made, is traced through the earlier production's weighings: their order
// number and deboning, the purchase order's owner, the SIF of the current production's lot. Without
// a city of the property the row is not traced (postal code and city are required there).
TEST_F(SafeTraceTest, CutsMadeFromCutsAreTracedThroughTheEarlierProduction)
{
    Local(QStringLiteral(
        "INSERT INTO erp_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_sif, id_tabela_pcp) "
        "  VALUES (801, 'Q801', 61, '5555', 899), (802, 'Q802', 61, '1234', NULL);"
        "INSERT INTO erp_pcp.tabela_pcp (id_tabela_pcp, codigo_familia) VALUES (899, 3);"
        "INSERT INTO erp_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) VALUES (911, 899);"
        "INSERT INTO erp_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, data_movimento) "
        "  VALUES (921, 910, 801, '2026-12-09 15:00:00'), (922, 911, 802, '2026-12-05 10:00:00');"
        "INSERT INTO erp_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda, codigo_sif) "
        "  VALUES (932, 802, 940, 1, '1234');"
        "INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (411, 'MARIA DONA', '98765432100');"
        "UPDATE erp_pec.ordem_compra_gado SET id_entidade_proprietario = 411"));
    EXPECT_EQ(Envia(), QString());
    const QString xml = Texto("SELECT xml_remessa FROM erp_ven.safetrace_pedido WHERE sequencial_pedido = 9301");
    EXPECT_TRUE(xml.contains(QStringLiteral("<numeroPedido>899</numeroPedido>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<dataDesossa>2026-12-05 10:00:00 UTC</dataDesossa><loteDesossa>922</loteDesossa>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<razaoSocialPropriedade>MARIA DONA</razaoSocialPropriedade>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<sifDesossa>5555</sifDesossa>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<razaoSocialPropriedade>JOSE PRODUTOR</razaoSocialPropriedade>")))
        << "the local part keeps the property's own entity";

    Local(QStringLiteral("DELETE FROM erp_ven.safetrace_pedido; DELETE FROM erp_ven.safetrace; "
                         "UPDATE erp_pec.propriedade_rural SET cep = NULL"));
    EXPECT_EQ(Envia(), QString());
    const QString semCidade = Texto("SELECT xml_remessa FROM erp_ven.safetrace_pedido WHERE sequencial_pedido = 9301");
    EXPECT_FALSE(semCidade.contains(QStringLiteral("<loteDesossa>922</loteDesossa>")));
    EXPECT_TRUE(semCidade.contains(QStringLiteral("<loteDesossa>920</loteDesossa>")));
}

// The slaughter site's part: the slaughter and cattle records of the raw material received from
// another plant live in that plant's database, a second database of the cluster here. The
// administrator defines its foreign server (postgres_fdw), the user mapping and a schema into which
// the site's tables are imported; the unit's stored link only names that server. The order's
// document is then the same page written by hand, its entries read from the site.
TEST_F(SafeTraceTest, TheSlaughterSitePartReadsTheSitesRecordsOverItsForeignServer)
{
    if (Local(QStringLiteral("SELECT count(*) FROM pg_available_extensions WHERE name = 'postgres_fdw'")).toInt() == 0)
        GTEST_SKIP() << "postgres_fdw is not installed on this server (postgresql-contrib)";
    TestDatabase &t = TestDatabase::instance();
    const QString site = t.name() + QStringLiteral("_abate");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("abate_admin"));
        admin.setHostName(t.host());
        admin.setPort(t.port());
        admin.setUserName(t.superUser());
        admin.setDatabaseName(QStringLiteral("postgres"));
        ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
        QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(site));
        bool criado = false;
        for (int tentativa = 0; tentativa < 50 && !criado; ++tentativa) {  // the template may be busy a moment
            criado = QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE erp_template").arg(site));
            if (!criado)
                QThread::msleep(100);
        }
        ASSERT_TRUE(criado);
        QSqlDatabase abate = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("abate_site"));
        abate.setHostName(t.host());
        abate.setPort(t.port());
        abate.setUserName(t.superUser());
        abate.setDatabaseName(site);
        ASSERT_TRUE(abate.open()) << abate.lastError().text().toStdString();
        QSqlQuery q(abate);
        ASSERT_TRUE(q.exec(QString::fromUtf8(kDados))) << q.lastError().text().toStdString();
        abate.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("abate_site"));
    // Here: the plant's own slaughter is another animal; the deboned lot 800 was received from
    // company 7, whose unit names the site's server (in its own letter case).
    Local(QStringLiteral(
        "DELETE FROM erp_pec.registro_abate; DELETE FROM erp_pec.carcaca_pesagem; DELETE FROM erp_pec.lote_abate;"
        "DELETE FROM erp_pec.ordem_compra_gado; DELETE FROM erp_pec.propriedade_rural; DELETE FROM erp_pec.recebimento_gado;"
        "DELETE FROM erp_pec.nota_fiscal_produtor; DELETE FROM erp_pec.gta; DELETE FROM erp_pec.grupo_especie;"
        "DELETE FROM erp_pec.qualidade_carcaca; DELETE FROM erp.unidade; DELETE FROM erp_ven.consistencia_item_recepcao;"
        "INSERT INTO erp_pec.registro_abate (id_registro_abate, id_lote_abate, sequencia_abate, codigo_empresa) VALUES (1, 1, 1, 1);"
        "UPDATE erp_pcp.lote_entrada SET id_item_recepcao_produto = 77 WHERE id_lote_entrada = 800;"
        "INSERT INTO erp_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, id_item_recepcao_produto,"
        "       codigo_empresa_origem) VALUES (1, 77, 7);"
        "INSERT INTO erp.unidade (codigo_unidade, codigo_empresa, descricao, dblink) VALUES (7, 7, 'ABATEDOURO', 'ABATE_SITE');"));
    auto enviaPedido = [&] {
        Local(QStringLiteral("DELETE FROM erp_ven.safetrace_pedido; DELETE FROM erp_ven.safetrace; DELETE FROM erp.notificacao"));
        return Envia();
    };
    const QString erroGeracao = U("Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: ");
    // Before the administrator defines the server the link names, the stored name is refused.
    EXPECT_TRUE(enviaPedido().startsWith(erroGeracao + U("O link de banco de dados \"ABATE_SITE\" da unidade não corresponde")))
        << enviaPedido().toStdString();

    // The administrator's set-up of the slaughter site.
    Local(QStringLiteral("CREATE EXTENSION IF NOT EXISTS postgres_fdw"));
    Local(QStringLiteral("CREATE SERVER abate_site FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host '%1', port '%2', dbname '%3')")
              .arg(t.host(), QString::number(t.port()), site));
    Local(QStringLiteral("CREATE USER MAPPING FOR CURRENT_USER SERVER abate_site OPTIONS (user '%1')").arg(t.superUser()));
    Local(QStringLiteral("CREATE SCHEMA abate_site"));
    EXPECT_TRUE(enviaPedido().startsWith(erroGeracao + U("As tabelas de abate do servidor externo \"abate_site\" não foram importadas")));
    Local(QStringLiteral(
        "IMPORT FOREIGN SCHEMA erp_pec LIMIT TO (registro_abate, carcaca_pesagem, qualidade_carcaca, lote_abate, ordem_compra_gado,"
        "  propriedade_rural, recebimento_gado, nota_fiscal_produtor, gta, grupo_especie) FROM SERVER abate_site INTO abate_site;"
        "IMPORT FOREIGN SCHEMA erp_ven LIMIT TO (entidade) FROM SERVER abate_site INTO abate_site;"
        "IMPORT FOREIGN SCHEMA erp_fin LIMIT TO (cep, cidade) FROM SERVER abate_site INTO abate_site;"
        "IMPORT FOREIGN SCHEMA erp_fis LIMIT TO (empresa) FROM SERVER abate_site INTO abate_site"));
    EXPECT_EQ(enviaPedido(), QString());
    EXPECT_EQ(Texto("SELECT xml_remessa FROM erp_ven.safetrace_pedido WHERE sequencial_pedido = 9301").toStdString(),
              Esperado("pedido_9301.xml").toStdString());

    // A stored link is a name among the servers, never text of the statement.
    Local(QStringLiteral("UPDATE erp.unidade SET dblink = 'abate_site.registro_abate; DROP TABLE erp_ven.pedido'"));
    EXPECT_TRUE(enviaPedido().startsWith(erroGeracao + U("O link de banco de dados")));
    EXPECT_GT(Numero("SELECT count(*) FROM erp_ven.pedido"), 0);

    Local(QStringLiteral("DROP SCHEMA abate_site CASCADE; DROP SERVER abate_site CASCADE"));
    {
        QSqlDatabase admin = QSqlDatabase::database(QStringLiteral("abate_admin"));
        QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(site));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("abate_admin"));
}

}  // namespace

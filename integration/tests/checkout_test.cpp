// The card checkout against a fake acquirer API: requests of every operation, token renewal,
// the recording on the order and its history, and the failures.
#include "BrumalisCheckout_API_Conn.h"
#include "Cielo_API_Checkout.h"
#include "IntegracaoFixture.h"
#include "U_HistoricoTransacaoPagamento.h"

#include "DBGrids.h"
#include "Forms.h"
#include "TDataSet.h"
#include "TField.h"
#include "TQuery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace erp::net::testing;
using namespace erp::test;

namespace {

class CheckoutTest : public IntegracaoTest {
protected:
    void SetUp() override
    {
        IntegracaoTest::SetUp();
        for (const char *t : {"erp_mat.integracao_log", "erp_mat.integracao_recurso", "erp_mat.integracao_api",
                              "erp_ven.historico_transacao_cartao", "erp_ven.item_pedido", "erp_ven.produto",
                              "erp_ven.pedido", "erp_fin.especie_cobranca", "erp_fin.relacionamento_titulo_receber"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        sql("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (9001, 9002)");
        sql("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token, validade_token) "
            "VALUES (30, 'Cielo', '" + fake->baseUrl() + "/cielo', 'client-id', 'client-Secret9', 'tok-old', "
            "localtimestamp + interval '1 hour')");
        int id = 40;
        for (const auto &[nome, caminho] : QList<QPair<QString, QString>>{
                 {"Token", "oauth/token"}, {"CriarLinkPagamento", "products"}, {"AtualizarLinkPagamento", "products"},
                 {"ConsultarLinkPagamento", "products"}, {"ExcluirLinkPagamento", "products"},
                 {"ConsultarPagamentoIDLink", "products"}, {"ConsultarPagamentoCheckoutOrderNumber", "orders"},
                 {"CapturarTransacao", "orders"}, {"CancelarTransacao", "orders"}})
            sql(QStringLiteral("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                               "nome_recurso, stored_procedure) VALUES (%1, 30, '%2', '%3')").arg(id++).arg(nome, caminho));
        sql("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo_integracao_api, id_integracao_api) "
            "VALUES (1, 'Cartão', 1, 30), (2, 'Boleto', NULL, NULL)");
        sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, id_especie_cobranca, data_entrega) "
            "VALUES (100, 5001, 1, localtimestamp - interval '1 day'), (101, 5002, 2, NULL)");
        sql("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, peso_liquido, tipo_unidade_medida, codigo_unidade_medida) "
            "VALUES (1, '1', 'PICANHA BOVINA EMBALADA A VACUO', 1, 'K', 'KG'), (2, '2', 'LINGUICA', 1.5, 'U', 'UN')");
        sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
            "valor_unitario, peso_medio_estoque) VALUES (1, 100, 1, 2.5, 80, NULL), (2, 100, 2, 3, 10, 1.2)");
    }
    QString Historico()
    {
        return sql("SELECT string_agg(operacao || '/' || status || '/' || coalesce(valor::text, '-'), ' ' "
                   "ORDER BY id_historico_transacao_cartao) FROM erp_ven.historico_transacao_cartao").toString();
    }
    QString Pedido(const QString &colunas = QStringLiteral("coalesce(id_link,'-') || '/' || coalesce(situacao,'-') || '/' || coalesce(cartao_situacao,'-')"))
    {
        return sql("SELECT " + colunas + " FROM erp_ven.pedido WHERE sequencial_pedido = 100").toString();
    }
    void ComLink(const QString &cartao = QStringLiteral("P"))
    {
        sql("UPDATE erp_ven.pedido SET id_link = 'lnk-1', url_link = 'https://link/1', order_number_link = 'ON1', "
            "cartao_situacao = '" + cartao + "' WHERE sequencial_pedido = 100");
    }
    void ValorEnviado(double valor, double titulos)
    {
        sql("INSERT INTO erp_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, "
            "valor, status, vigencia_autorizacao) VALUES (-1, 100, 'A', " + QString::number(valor) + ", 1, "
            "localtimestamp + interval '1 day')");
        if (titulos > 0) {
            sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, valor) VALUES (9001, " + QString::number(titulos) + ")");
            sql("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido) VALUES (9001, 100)");
        }
    }
    TCieloCheckout cielo;
    QString retorno;
};

}  // namespace

TEST_F(CheckoutTest, CreatesThePaymentLinkAndRecordsIt)
{
    fake->enqueue(FakeReply::json(R"({"id":"lnk-9","shortUrl":"https://cielo.link/abc","price":23000,)"
                                  R"("expirationDate":"2026-12-31T12:00:00Z"})", 201));
    EXPECT_EQ(cielo.CriarLinkPagamento(QStringLiteral("100"), retorno), "OK");
    const RecordedRequest r = fake->last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/cielo/products");
    EXPECT_EQ(r.header("Authorization"), "Bearer tok-old");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    // Quantity in the width of "9G999D000" with its sign place, value after the currency symbol.
    const QString descricao = "PICANHA BOVINA EMBAL -      2,500(KG) -     R$200,00|"
                              "LINGUICA             -      3,600(KG) -      R$30,00|";
    const QString corpo = QStringLiteral(R"x({"Type":"Asset","name":"Pedido (5001)","description":")x") + descricao
        + QStringLiteral(R"(","showDescription":"true","price":"23000","weight":"6100","shipping":{"type":"Free"},)")
        + QStringLiteral(R"("SoftDescriptor":"Pedido5001"})");
    EXPECT_EQ(QString::fromUtf8(r.body), corpo);
    EXPECT_EQ(Pedido("id_link || '/' || url_link || '/' || situacao || '/' || cartao_situacao"),
              "lnk-9/https://cielo.link/abc/E/P");
    EXPECT_EQ(Historico(), "A/1/230.00");
    EXPECT_EQ(sql("SELECT to_char(vigencia_autorizacao, 'YYYY-MM-DD HH24:MI') || ' ' || link_preautorizacao "
                  "FROM erp_ven.historico_transacao_cartao").toString(),
              "2026-12-31 09:00 https://cielo.link/abc") << "UTC read as local time";
    EXPECT_EQ(sql("SELECT r.nome_recurso || '/' || l.identificador || '/' || l.situacao || '/' || l.chave "
                  "FROM erp_mat.integracao_log l JOIN erp_mat.integracao_recurso r USING (id_integracao_recurso)").toString(),
              QStringLiteral("CriarLinkPagamento/INCLUSÃO/Integração Concluida/100"));
}

TEST_F(CheckoutTest, ItsRowsStayWhenTheHostRollsBack)
{
    database->StartTransaction();
    Local("UPDATE erp_ven.pedido SET situacao = 'X' WHERE sequencial_pedido = 101");
    fake->enqueue(FakeReply::json(R"({"id":"lnk-9","shortUrl":"u","price":100})"));
    EXPECT_EQ(cielo.CriarLinkPagamento(QStringLiteral("100"), retorno), "OK");
    database->Rollback();
    EXPECT_NE(sql("SELECT situacao FROM erp_ven.pedido WHERE sequencial_pedido = 101").toString(), "X");
    EXPECT_EQ(Pedido(), "lnk-9/E/P");
    EXPECT_EQ(Historico(), "A/1/1.00");
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.integracao_log").toInt(), 1);
}

TEST_F(CheckoutTest, AnExpiredTokenIsRenewedFirstWithoutBeingLogged)
{
    sql("UPDATE erp_mat.integracao_api SET validade_token = localtimestamp - interval '1 minute'");
    fake->enqueue(FakeReply::json(R"({"access_token":"tok-new","token_type":"bearer","expires_in":1200})"));
    fake->enqueue(FakeReply::json(R"({"id":"lnk-9","shortUrl":"u","price":100})"));
    EXPECT_EQ(cielo.CriarLinkPagamento(QStringLiteral("100"), retorno), "OK");
    const auto reqs = fake->requests();
    ASSERT_EQ(reqs.size(), 2);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].path, "/cielo/oauth/token");
    EXPECT_EQ(reqs[0].header("Authorization"), "Basic " + QByteArray("client-id:client-Secret9").toBase64());
    EXPECT_EQ(reqs[0].body, "{}");
    EXPECT_EQ(reqs[1].header("Authorization"), "Bearer tok-new");
    EXPECT_EQ(sql("SELECT token FROM erp_mat.integracao_api").toString(), "tok-new");
    EXPECT_NEAR(sql("SELECT extract(epoch FROM validade_token - localtimestamp) FROM erp_mat.integracao_api").toDouble(),
                1200, 60);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.integracao_log").toInt(), 1) << "the token call is not logged";
    EXPECT_FALSE(sql("SELECT json_retorno FROM erp_mat.integracao_log").toString().contains("tok-new"));

    // A refused token request stops the operation before its call.
    sql("UPDATE erp_mat.integracao_api SET validade_token = NULL");
    fake->clearRequests();
    fake->enqueue(FakeReply::json(R"({"error":"invalid_client"})", 401));
    EXPECT_EQ(cielo.CriarLinkPagamento(QStringLiteral("100"), retorno), "Falha ao gerar novo token.");
    EXPECT_EQ(fake->requestCount(), 1);
    fake->enqueue(FakeReply::json(R"({"access_token":"x","expires_in":10})"));  // token_type missing
    EXPECT_EQ(cielo.CriarLinkPagamento(QStringLiteral("100"), retorno), "Falha ao gerar novo token.");
}

TEST_F(CheckoutTest, CaptureAndVoidPathsAndStatuses)
{
    ComLink();
    struct Caso {
        const char *nome;
        double enviado, titulos;
        bool captura;
        QByteArray resposta;
        QString resultado;
        QString caminho;   // "" when nothing is sent
        QString historico; // rows added
        QString cartao;
    };
    const QString valor = "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.";
    const QList<Caso> casos = {
        {"capture, equal values", 230, 0, true, R"({"status":2})", "OK", "/cielo/orders/ON1/capture", "V/2/230.00", "A"},
        {"capture of a lower invoice total", 230, 199.9, true, R"({"status":7})", "OK",
         "/cielo/orders/ON1/capture?amount=19990", "V/7/199.90", "A"},
        {"capture of a higher invoice total", 100, 150, true, {}, valor, "", "", "P"},
        {"capture still processing", 230, 0, true, R"({"status":1})",
         "Erro ao capturar a transação: Transação em processamento", "/cielo/orders/ON1/capture", "", "P"},
        {"capture refused", 230, 0, true, R"({"status":3})", "Erro ao capturar a transação: Transação não autorizada",
         "/cielo/orders/ON1/capture", "", "P"},
        {"capture, unknown status", 230, 0, true, R"({"status":0})", "Status da transação desconhecido: 0",
         "/cielo/orders/ON1/capture", "", "P"},
        {"void, status 3 recorded", 230, 0, false, R"({"status":3})", "OK", "/cielo/orders/ON1/void", "C/3/230.00", "C"},
        {"void, unknown status", 230, 0, false, R"({"status":12})", "Status da transação desconhecido: 12",
         "/cielo/orders/ON1/void", "", "P"},
        {"void, empty reply", 230, 0, false, "", "Retorno da API vazio. Por favor verifique.", "/cielo/orders/ON1/void", "", "P"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM erp_ven.historico_transacao_cartao");
        sql("DELETE FROM erp_fin.relacionamento_titulo_receber");
        sql("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 9001");
        sql("UPDATE erp_ven.pedido SET cartao_situacao = 'P' WHERE sequencial_pedido = 100");
        ValorEnviado(c.enviado, c.titulos);
        fake->clearRequests();
        if (!c.caminho.isEmpty())
            fake->enqueue(FakeReply::json(c.resposta));
        const QString r = c.captura ? cielo.CapturarTransacao(QStringLiteral("100"), retorno)
                                    : cielo.CancelarTransacao(QStringLiteral("100"), retorno);
        EXPECT_EQ(r, c.resultado);
        if (c.caminho.isEmpty()) {
            EXPECT_EQ(fake->requestCount(), 0);
        } else {
            ASSERT_EQ(fake->requestCount(), 1);
            EXPECT_EQ(fake->last().method, "PUT");
            EXPECT_EQ(fake->last().path + (fake->last().query.isEmpty() ? "" : "?" + fake->last().query), c.caminho);
        }
        const QString historico = Historico();
        const QString base = QStringLiteral("A/1/%1").arg(c.enviado, 0, 'f', 2);
        EXPECT_EQ(historico, c.historico.isEmpty() ? base : base + " " + c.historico);
        EXPECT_EQ(Pedido("cartao_situacao"), c.cartao);
    }
    sql("UPDATE erp_ven.pedido SET cartao_situacao = 'C' WHERE sequencial_pedido = 100");
    EXPECT_EQ(cielo.CancelarTransacao(QStringLiteral("100"), retorno),
              "A Transação já está cancelado no sistema Cielo, Verifique.");
}

TEST_F(CheckoutTest, PaymentsOfTheLinkAfterThePreAuthorisationExpired)
{
    ComLink();
    sql("INSERT INTO erp_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, "
        "valor, status, vigencia_autorizacao) VALUES (-1, 100, 'A', 230, 1, localtimestamp - interval '1 hour')");
    fake->enqueue(FakeReply::code(404));
    EXPECT_EQ(cielo.ConsultarPagamentoIDLink(QStringLiteral("100"), retorno), "OK");
    EXPECT_EQ(fake->last().method, "GET");
    EXPECT_EQ(fake->last().path, "/cielo/products/lnk-1/payments");
    const QJsonObject expirado = QJsonDocument::fromJson(retorno.toUtf8()).object();
    EXPECT_EQ(expirado.value("orders").toArray().first().toObject().value("payment").toObject().value("status").toString(),
              "EXPIRED");
    EXPECT_TRUE(retorno.startsWith(R"({"$id":"1","productId":"","createdDate":")")) << "members in order";
    EXPECT_EQ(Pedido(), "lnk-1/C/C");
    EXPECT_EQ(Historico(), "A/1/230.00 C/4/0.00");
    EXPECT_EQ(Pedido("order_number_link"), "ON1") << "an empty order number keeps the stored one";
    EXPECT_EQ(integracao::Valor(integracao::BancoAutonomo(), "SELECT current_setting('erp.replicacao', true)").toString(),
              "1") << "replication mode switched on again after the writes";
    EXPECT_EQ(sql("SELECT situacao FROM erp_mat.integracao_log").toString(), QStringLiteral("Integração Pendente (Cliente)"));

    // Still in force: the same answer is an error.
    sql("UPDATE erp_ven.historico_transacao_cartao SET vigencia_autorizacao = localtimestamp + interval '1 day'");
    fake->enqueue(FakeReply::code(404));
    EXPECT_EQ(cielo.ConsultarPagamentoIDLink(QStringLiteral("100"), retorno),
              R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})");

    // A payment found: the order number and the authorisation are recorded.
    fake->enqueue(FakeReply::json(R"({"orders":[{"orderNumber":"ON77","payment":{"createdDate":"2026-05-01T15:00:00Z",)"
                                  R"("status":"Paid","price":23000}},{"orderNumber":"ON78"}]})"));
    EXPECT_EQ(cielo.ConsultarPagamentoIDLink(QStringLiteral("100"), retorno), "OK");
    EXPECT_EQ(Pedido("order_number_link || '/' || situacao || '/' || cartao_situacao"), "ON77/A/A");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(retorno, QStringLiteral(" ORDERNUMBER")), "ON77");
}

TEST_F(CheckoutTest, PreconditionsAndDisabledResources)
{
    EXPECT_EQ(cielo.ConsultarLinkPagamento(QStringLiteral("999"), retorno), "Pedido não foi encontrado, Verifique.");
    EXPECT_EQ(cielo.ConsultarLinkPagamento(QStringLiteral("abc"), retorno), "Pedido não foi encontrado, Verifique.");
    EXPECT_EQ(cielo.ConsultarLinkPagamento(QStringLiteral("101"), retorno),
              "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    EXPECT_EQ(cielo.AtualizarLinkPagamento(QStringLiteral("100"), retorno), "ID Link Checkout Cielo não localizado, Verifique.");
    EXPECT_EQ(cielo.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("100"), retorno),
              "Order Number Link não gerado para o pedido, Verifique.");
    EXPECT_EQ(fake->requestCount(), 0);

    // Deleting the link without the resource configured clears it locally.
    ComLink();
    sql("DELETE FROM erp_mat.integracao_recurso WHERE nome_recurso = 'ExcluirLinkPagamento'");
    retorno.clear();
    EXPECT_EQ(cielo.ExcluirLinkPagamento(QStringLiteral("100"), retorno), "OK");
    EXPECT_EQ(fake->requestCount(), 0);
    EXPECT_EQ(Pedido("coalesce(id_link, '-') || '/' || coalesce(url_link, '-') || '/' || cartao_situacao"), "-/-/C");
    EXPECT_EQ(Historico(), "C/5/-");

    // A query whose resource is missing records nothing from an empty reply.
    sql("DELETE FROM erp_mat.integracao_recurso WHERE nome_recurso = 'ConsultarLinkPagamento'");
    ComLink();
    EXPECT_EQ(cielo.ConsultarLinkPagamento(QStringLiteral("100"), retorno), "Retorno da API vazio. Por favor verifique.");
}

TEST_F(CheckoutTest, CheckoutOrderQueryRecordsTheBillingQuery)
{
    ComLink(QStringLiteral("A"));
    fake->enqueue(FakeReply::json(R"({"cart":{"items":[{"unitPrice":23000}]},"payment":{"createdDate":"2026-05-01T15:00:00Z",)"
                                  R"("finishedDate":"2026-05-01T15:05:00Z","status":"AUTHORIZED","authorizationCode":"123456",)"
                                  R"("brand":"Visa"}})"));
    EXPECT_EQ(cielo.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("100"), retorno), "OK");
    EXPECT_EQ(fake->last().path, "/cielo/orders/ON1");
    EXPECT_EQ(sql("SELECT operacao || '/' || status || '/' || valor || '/' || bandeira || '/' || codigo_autorizacao || '/' || "
                  "to_char(data_evento, 'DD HH24:MI') || '/' || to_char(vigencia_autorizacao, 'DD HH24:MI') "
                  "FROM erp_ven.historico_transacao_cartao").toString(),
              "F/7/230.00/Visa/123456/01 12:00/16 12:05");

    // Pending: nothing recorded.
    fake->enqueue(FakeReply::json(R"({"cart":{"items":[]},"payment":{"createdDate":"2026-05-01T15:00:00Z",)"
                                  R"("finishedDate":"2026-05-01T15:05:00Z","status":"pending"}})"));
    EXPECT_EQ(cielo.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("100"), retorno), "OK");
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.historico_transacao_cartao").toInt(), 1);
}

TEST(CheckoutTexts, StatusTextsAndFieldSearch)
{
    const QList<QPair<QString, int>> casos = {{"PaId", 2}, {"pendente", 1}, {"DENIED", 3}, {"expirado", 4},
                                              {"Voided", 5}, {"anulado", 5}, {"não finalizado", 6},
                                              {"NOT FINISHED", 6}, {"autorizado", 7}, {"chargeback", 8},
                                              {"PAGO ", 2}, {"outro", 0}, {"", 0}};
    for (const auto &[texto, codigo] : casos)
        EXPECT_EQ(TCieloCheckout::RetornaStatusTransacao(texto), codigo) << texto.toStdString();
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(R"({"a":{"b":[{"orderNumber":"X1"},{"orderNumber":"X2"}]}})",
                                                  "ordernumber"), "X1");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(R"({"z":{"orderNumber":"Z"},"a":{"orderNumber":"A"}})", "orderNumber"),
              "Z") << "members in the order of the text";
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(R"({"lista":[],"n":12.5,"s":"a\"b"})", "S"), "a\"b");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(R"({"n":12.5})", "n"), "12.5");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(R"({"nome":"São"})", "nome"), "S?o") << "7-bit text";
    EXPECT_EQ(TCieloCheckout::getCamposJsonString("nada", "x"), "");
    EXPECT_EQ(TCieloCheckout::Digitos(1234.5, 2), "123450");
    EXPECT_EQ(TCieloCheckout::Digitos(0, 2), "00");
    EXPECT_EQ(TCieloCheckout::Digitos(6.1, 3), "6100");
}

TEST_F(CheckoutTest, HistoryScreenShowsTheOrdersRowsAsTexts)
{
    sql("INSERT INTO erp_ven.motivo_autorizacao_pagamento (codigo_resposta, significado) VALUES ('57', 'Cartão expirado') "
        "ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, data, "
        "data_evento, valor, status, motivo) VALUES "
        "(1, 100, 'A', '2026-05-01 10:00', '2026-05-01 10:00', 1234.5, 1, NULL),"
        "(2, 100, 'V', '2026-05-02 10:00', '2026-05-02 10:00', 230, 9, '57'),"
        "(3, 101, 'C', '2026-05-01 09:00', NULL, 1, 5, NULL)");
    auto *f = CreateForm<TF_HistoricoTransacaoPagamento>(Application);
    f->SetSequencialPedido(100);
    dialogs.expectModal<TF_HistoricoTransacaoPagamento>([&](TF_HistoricoTransacaoPagamento &h) {
        TQuery *q = h.Q_HistoricoTransacaoPagamento;
        ASSERT_EQ(q->RecordCount(), 2);
        q->First();
        EXPECT_EQ(q->FieldByName("OPERACAO")->AsString(), "Pré-Autorização Crédito");
        EXPECT_EQ(q->FieldByName("STATUS")->AsString(), "Pendente");
        EXPECT_EQ(q->FieldByName("VALOR")->DisplayText(), "1.234,50");
        q->Next();
        EXPECT_EQ(q->FieldByName("OPERACAO")->AsString(), "Captura de Valor");
        EXPECT_EQ(q->FieldByName("STATUS")->AsString(), "Chargeback");
        EXPECT_EQ(q->FieldByName("MOTIVO")->AsString(), "Cartão expirado");
        EXPECT_EQ(h.DBGrid1->Columns(0)->Title(), "Operação");
        EXPECT_EQ(h.DBGrid1->Columns(3)->Title(), "Vigência");
        click("B_Sair");
    });
    f->ShowModal();
    f->Release();
}

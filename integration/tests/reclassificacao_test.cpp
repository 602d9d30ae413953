// The stock-reclassification message of a billed load list, posted to a fake webhook API.
#include "IntegracaoFixture.h"
#include "Webhooks_API_Reclassificacao.h"

#include "Exceptions.h"

using namespace erp::net::testing;
using namespace erp::test;

namespace {

class ReclassificacaoTest : public IntegracaoTest {
protected:
    void SetUp() override
    {
        IntegracaoTest::SetUp();
        for (const char *t : {"erp_mat.integracao_log", "erp_mat.integracao_recurso", "erp_mat.integracao_api",
                              "erp_ven.item_pedido_lote", "erp_ven.item_pedido", "erp_ven.conta_corrente_produto",
                              "erp_ven.produto", "erp_mat.material", "erp_fis.tipo_item_efd", "erp_ven.pedido"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        sql("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES "
            "(10, 'BrumalisWebhooks', '" + fake->baseUrl() + "', 'wh', 'wh-pw')");
        sql("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
            "stored_procedure) VALUES (20, 10, 'Reclassificacao', 'webhook/reclassificacao')");
        sql("INSERT INTO erp_fis.tipo_item_efd VALUES ('04', 'Produto acabado')");
        sql("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_tipo_item_efd) VALUES (100, 'Carcaça', '04')");
        sql("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material) VALUES (10, '10', 'Meia carcaça', 100), "
            "(11, '11', 'Dianteiro', NULL), (12, '12', 'Traseiro', NULL)");
        sql("INSERT INTO erp_ven.conta_corrente_produto (seq_conta_corrente, codigo_produto, operacao) VALUES (1, 10, 'E')");
        // Load list 300: two orders; the later one has two batches of product 11 and one of the
        // entry's own product, the earlier one a batch of product 12.
        sql("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, data_emissao) VALUES "
            "(301, 1, 300, '2026-03-02 08:30'), (302, 1, 300, '2026-03-01 17:45:10'), (303, 1, 300, '2026-02-01')");
        sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
            "seq_conta_corrente_entrada) VALUES (1, 301, 10, 3, 1), (2, 302, 10, 1, 1), (3, 303, 10, 1, NULL)");
        sql("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, codigo_produto, "
            "codigo_almoxarifado, peso) VALUES (1, 1, 11, 2, 10.5), (2, 1, 11, 2, 4.25), (3, 1, 10, 2, 9), (4, 2, 12, 3, 7)");
    }
    TReclassificacao reclassificacao;
};

}  // namespace

TEST_F(ReclassificacaoTest, PostsTheLoadListsReclassification)
{
    fake->enqueue(FakeReply::json(R"({"status":"OK","mensagem":"ok"})"));
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("300", "I", "FAT", "N"), "OK");
    const RecordedRequest r = fake->last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/webhook/reclassificacao");
    EXPECT_EQ(QString::fromUtf8(r.body),
              QStringLiteral(R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":300,"dados":{)"
                             R"("codigo_empresa":1,"data":"2026-03-01 17:45:10","documento":"ROM300","itens":[)"
                             R"({"codigo_produto_origem":11,"codigo_almoxarifado_origem":2,"id_endereco_origem":" ",)"
                             R"("codigo_produto_destino":10,"codigo_almoxarifado_destino":2,"id_endereco_destino":" ",)"
                             R"("quantidade":2,"peso":14.75},)"
                             R"({"codigo_produto_origem":12,"codigo_almoxarifado_origem":3,"id_endereco_origem":" ",)"
                             R"("codigo_produto_destino":10,"codigo_almoxarifado_destino":3,"id_endereco_destino":" ",)"
                             R"("quantidade":1,"peso":7}]}})"));
    EXPECT_EQ(sql("SELECT identificador || '/' || chave FROM erp_mat.integracao_log").toString(),
              QStringLiteral("INCLUSÃO/300"));

    // Deletion: still a POST; the operation names it.
    fake->enqueue(FakeReply::json(R"({"status":"OK","message":""})"));
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("300", "D", "FAT", "N"), "OK");
    EXPECT_EQ(fake->last().method, "POST");
    EXPECT_TRUE(fake->last().body.startsWith(R"({"documento":"Reclassificacao","operacao":"delete",)"));
    EXPECT_EQ(sql("SELECT identificador FROM erp_mat.integracao_log ORDER BY id_integracao_log DESC LIMIT 1").toString(),
              QStringLiteral("EXCLUSÃO"));

    // Refused by the API: its message.
    fake->enqueue(FakeReply::json(R"({"status":"ERRO","mensagem":"Produto 11 sem cadastro"})"));
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("300", "I", "FAT", "N"), "Produto 11 sem cadastro");
}

TEST_F(ReclassificacaoTest, NothingToSendOrNothingFound)
{
    // Items whose batches are all of the entry's own product: a head without items.
    sql("DELETE FROM erp_ven.item_pedido_lote WHERE codigo_produto <> 10");
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("300", "I", "FAT", "N"),
              "Não foi encontrado o item para a Reclassificacao informada: 300");
    // Items without batches: no head.
    sql("DELETE FROM erp_ven.item_pedido_lote");
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("300", "I", "FAT", "N"), "OK");
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("abc", "I", "FAT", "N"), "OK");
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("300", "I", "OP", "N"), "OK");
    // Resource not configured.
    sql("DELETE FROM erp_mat.integracao_recurso");
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("300", "I", "FAT", "N"), "OK");
    EXPECT_EQ(fake->requestCount(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.integracao_log").toInt(), 0);
}

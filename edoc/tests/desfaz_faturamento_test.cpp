// "Desfazer Faturamento" on the console's load-list tab against the database, a local webhook
// API and the local document service: the stock reclassification is withdrawn before the
// database undo; a webhook failure leaves the billing in place; a failure of the database undo
// leaves everything of that invoice as it was (ICMS-ST control included); the refusals before
// anything is changed.
#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "FakeEDocService.h"
#include "FakeHttpServer.h"
#include "HttpClient.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"

#include <QSettings>
#include <QTemporaryDir>

using namespace erp::test;
using erp::net::testing::FakeReply;

namespace {

class DesfazFaturamentoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        edoc = std::make_unique<edoc::testing::FakeEDocService>(QStringLiteral("11222333000181"));
        webhook = std::make_unique<erp::net::testing::FakeHttpServer>();
        // No outer transaction: the undo's own commit is what the tests look at (from another
        // connection); the rows are cleared before and after each test.
        Limpa();
        Local(QStringLiteral(R"SQL(
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, uf) VALUES (81, 'Frigorifico Oito', '11222333000181', 'SC');
INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (81, 1);
INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, edoc_delimitador)
VALUES (81, 'http://127.0.0.1', '%1', 'GRUPO-TESTE', 'usuario-teste', 's3nha-teste', '|');
INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES (810, 'BrumalisWebhooks', '%2', 'wh', 'wh-pw');
INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
VALUES (811, 810, 'Reclassificacao', 'webhook/reclassificacao');
INSERT INTO erp_fis.tipo_item_efd VALUES ('81', 'Produto acabado');
INSERT INTO erp_mat.material (codigo_material, descricao, codigo_tipo_item_efd) VALUES (810, 'Carcaça', '81');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material) VALUES
  (810, '810', 'Meia carcaça', 810), (811, '811', 'Dianteiro', NULL);
INSERT INTO erp_ven.conta_corrente_produto (seq_conta_corrente, codigo_produto, operacao) VALUES (810, 810, 'E');
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (800, 81);
INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, situacao, data_emissao) VALUES
  (8001, 81, 800, 'F', '2026-03-01'), (8002, 81, 800, 'F', '2026-03-01');
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 seq_conta_corrente_entrada) VALUES (8001, 8001, 810, 1, 810);
INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, codigo_produto, codigo_almoxarifado, peso)
VALUES (8001, 8001, 811, 2, 10);
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, numero_documento, serie,
                                 codigo_empresa, chave_acesso, data_emissao) VALUES
  (8101, 'D', 1, 1, 81, '1', 81, '42260311222333000181550010000000811000000811', DATE '2026-03-01'),
  (8102, 'D', 1, 1, 82, '1', 81, '42260311222333000181550010000000821000000820', DATE '2026-03-01');
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio, situacao,
                                nota_saida, serie, sequencial_pedido, origem) VALUES
  (8201, 81, 8101, 800, 'G', 81, '1', 8001, 'F'), (8202, 81, 8102, 800, 'G', 82, '1', 8002, 'F');
-- The retained ICMS-ST of incoming item (invoice 850, material 810; 10 units): 4 used by 8201,
-- 3 by an invoice of another load list.
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade)
VALUES (850, 850, 810, 10);
INSERT INTO erp_ven.controle_icmsst_retido (id_controle_icmsst_retido, sequencial_nota_saida, sequencial_nota_entrada,
                                            codigo_material, unidades_utilizadas, unidades_disponiveis) VALUES
  (1, 8201, 850, 810, 4, 6), (2, 9999, 850, 810, 3, 3);
-- A failure injected on the session's request: console.falha = "table:operation".
CREATE OR REPLACE FUNCTION public.falha_desfaz() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
  IF current_setting('console.falha', true) = TG_TABLE_NAME || ':' || TG_OP THEN
    RAISE EXCEPTION 'falha injetada em %', TG_TABLE_NAME; END IF; RETURN coalesce(NEW, OLD); END $$;
CREATE TRIGGER falha_desfaz BEFORE DELETE ON erp_ven.controle_icmsst_retido FOR EACH ROW EXECUTE FUNCTION public.falha_desfaz();
)SQL").arg(edoc->port()).arg(webhook->baseUrl()));
    }
    void TearDown() override
    {
        Local("RESET console.falha");
        Limpa();
        UiDataBaseTest::TearDown();
        webhook.reset();
        edoc.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    void Limpa()
    {
        Local(QStringLiteral(R"SQL(
DROP TRIGGER IF EXISTS falha_desfaz ON erp_ven.controle_icmsst_retido;
DELETE FROM erp_ven.controle_icmsst_retido WHERE id_controle_icmsst_retido IN (1, 2);
DELETE FROM erp_mat.item_entrada WHERE sequencial_item_entrada = 850;
DELETE FROM erp_mat.nota_saida WHERE sequencial_romaneio = 800;
DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal IN (8101, 8102);
DELETE FROM erp_ven.item_pedido_lote WHERE id_item_pedido_lote = 8001;
DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido IN (8001, 8002);
DELETE FROM erp_ven.pedido WHERE sequencial_pedido IN (8001, 8002);
DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 800;
DELETE FROM erp_ven.conta_corrente_produto WHERE seq_conta_corrente = 810;
DELETE FROM erp_ven.produto WHERE sequencial_produto IN (810, 811);
DELETE FROM erp_mat.material WHERE codigo_material = 810;
DELETE FROM erp_fis.tipo_item_efd WHERE codigo_tipo_item_efd = '81';
DELETE FROM erp_mat.integracao_recurso WHERE id_integracao_recurso = 811;
DELETE FROM erp_mat.integracao_api WHERE id_integracao_api = 810;
DELETE FROM erp_nfe.parametros WHERE codigo_empresa = 81;
DELETE FROM erp_ven.parametros WHERE codigo_empresa = 81;
DELETE FROM erp_fis.empresa WHERE codigo_empresa = 81;
)SQL"));
    }
    // What another connection sees: the undo's work only once it is committed.
    static QString FaturadasComitadas()
    {
        return erp::test::sql("SELECT coalesce(string_agg(nota_saida::text, ' ' ORDER BY nota_saida), '-') FROM erp_mat.nota_saida "
                              "WHERE sequencial_romaneio = 800").toString();
    }

    // Opens the console on load list 800, ticks the invoices `marcadas` and runs `driver`.
    void NoConsole(const QList<int> &marcadas, std::function<void(TF_eDoc &)> driver)
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(800));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
                f.Q_Romaneio->Edit();
                f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))
                    ->SetAsInteger(marcadas.contains(f.Q_Romaneio->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger()));
                f.Q_Romaneio->Post();
            }
            driver(f);
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }

    QString Faturadas()
    {
        return Local("SELECT coalesce(string_agg(nota_saida::text, ' ' ORDER BY nota_saida), '-') FROM erp_mat.nota_saida "
                     "WHERE sequencial_romaneio = 800").toString();
    }
    QString Controle()
    {
        return Local("SELECT string_agg(id_controle_icmsst_retido || ':' || unidades_disponiveis::numeric(10, 0), ' ' "
                     "ORDER BY 1) FROM erp_ven.controle_icmsst_retido").toString();
    }
    int Webhooks() const { return int(webhook->requests().size()); }

    QTemporaryDir ajustes;
    std::unique_ptr<edoc::testing::FakeEDocService> edoc;
    std::unique_ptr<erp::net::testing::FakeHttpServer> webhook;
};

}  // namespace

// The undo of one invoice: the reclassification withdrawn at the webhook, the order's billing
// undone, the incoming item's units given back to the other invoice's control row and its own
// rows deleted.
TEST_F(DesfazFaturamentoTest, UndoesTheBillingAfterWithdrawingTheReclassification)
{
    webhook->enqueue(FakeReply::json(R"({"status":"OK","mensagem":"ok"})"));
    NoConsole({81}, [&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
        click(QStringLiteral("btnDesfazer"));
    });
    EXPECT_EQ(Faturadas(), QStringLiteral("82"));
    EXPECT_EQ(FaturadasComitadas(), QStringLiteral("82"));  // committed, not left in an open transaction
    EXPECT_EQ(erp::test::sql("SELECT situacao FROM erp_ven.pedido WHERE sequencial_pedido = 8001").toString(), QStringLiteral("A"));
    ASSERT_EQ(Webhooks(), 1);
    EXPECT_TRUE(webhook->last().body.contains(R"("operacao":"delete")")) << webhook->last().body.toStdString();
    EXPECT_TRUE(webhook->last().body.contains(R"("id_integracao":800)"));
    EXPECT_EQ(Controle(), QStringLiteral("2:7"));
}

// Failures: nothing of the failing invoice changes; the webhook is asked first.
TEST_F(DesfazFaturamentoTest, AFailureLeavesTheBillingInPlace)
{
    // The webhook refuses: the database undo is not run.
    webhook->enqueue(FakeReply::json(R"({"status":"ERRO","mensagem":"Estoque fechado"})"));
    NoConsole({81}, [&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Erro ao comunicar com o WebHooks \rEstoque fechado"));
        click(QStringLiteral("btnDesfazer"));
        EXPECT_EQ(Faturadas(), QStringLiteral("81 82"));
        EXPECT_EQ(Controle(), QStringLiteral("1:6 2:3"));
        EXPECT_TRUE(f.btnDesfazer->Enabled());

        // The webhook accepts but the database fails after the undo (in the ICMS-ST control):
        // the undo of the order is rolled back with it.
        webhook->enqueue(FakeReply::json(R"({"status":"OK","mensagem":"ok"})"));
        Local("SET console.falha = 'controle_icmsst_retido:DELETE'");
        dialogs.expectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), mrYes);
        dialogs.expectMessage(QStringLiteral("falha injetada em controle_icmsst_retido"));
        click(QStringLiteral("btnDesfazer"));
        Local("RESET console.falha");
        EXPECT_EQ(Webhooks(), 2);
        EXPECT_EQ(Faturadas(), QStringLiteral("81 82"));
        EXPECT_EQ(FaturadasComitadas(), QStringLiteral("81 82"));
        EXPECT_EQ(Controle(), QStringLiteral("1:6 2:3"));
        EXPECT_EQ(Local("SELECT situacao FROM erp_ven.pedido WHERE sequencial_pedido = 8001").toString(), QStringLiteral("F"));
    });
}

// Refusals before anything changes: nothing selected, an authorised invoice; a load list
// without product-account items posts no webhook.
TEST_F(DesfazFaturamentoTest, RefusalsAndLoadListsWithoutReclassification)
{
    Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = 8102");
    NoConsole({}, [&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("Selecione uma nota para prosseguir!"));
        click(QStringLiteral("btnDesfazer"));
    });
    NoConsole({81, 82}, [&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
        click(QStringLiteral("btnDesfazer"));
    });
    EXPECT_EQ(Faturadas(), QStringLiteral("81 82"));
    // A re-invoiced order may be undone although authorised; no product account: no webhook.
    Local("UPDATE erp_mat.nota_saida SET sequencial_pedido_faturado = 7777 WHERE sequencial_nota_saida = 8202");
    Local("DELETE FROM erp_ven.item_pedido");
    NoConsole({82}, [&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
        click(QStringLiteral("btnDesfazer"));
    });
    EXPECT_EQ(Faturadas(), QStringLiteral("81"));
    EXPECT_EQ(FaturadasComitadas(), QStringLiteral("81"));
    EXPECT_EQ(Webhooks(), 0);
}

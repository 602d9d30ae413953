// The shipped-box transfer screen on this database alone (no central site configured): the clerk's
// moves, the refusals of the order fields, and the entry points of invoice cancellation.
#include "Buttons.h"
#include "DBGrids.h"
#include "StdCtrls.h"
#include "Forms.h"
#include "TQuery.h"
#include "U_ExportacaoProdutosExpedidos.h"
#include "U_NumEdit.h"
#include "UiDataBaseFixture.h"

#include <QItemSelectionModel>

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Origin order 900101 (boxes CX1, CX2 of product 900001; CX3 of 900002), destination 900102 with
// an item of 900001 only, 900103 invoiced.
const char *const kCadastro = R"(
DELETE FROM erp_ven.item_pedido_lote WHERE sequencial_item_pedido BETWEEN 900100 AND 900199;
DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 900100 AND 900199;
DELETE FROM erp_ven.pedido WHERE sequencial_pedido BETWEEN 900100 AND 900199;
DELETE FROM erp_ven.produto WHERE sequencial_produto IN (900001, 900002);
DELETE FROM erp_fin.cliente WHERE codigo_cliente = 900001;
DELETE FROM erp_ven.controle_etiqueta;
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (900001, '900001', 'ALCATRA'),
  (900002, '900002', 'PICANHA');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social) VALUES (900001, 'FRIGORIFICO CLIENTE');
INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_cliente, situacao) VALUES
  (900101, 900001, 'A'), (900102, 900001, 'A'), (900103, 900001, 'F');
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES
  (900111, 900101, 900001), (900112, 900101, 900002), (900121, 900102, 900001);
INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto,
  peso, quantidade) VALUES (900131, 900111, 'CX1', 900001, 10.5, 1), (900132, 900111, 'CX2', 900001, 12.25, 1),
  (900133, 900112, 'CX3', 900002, 8, 1);
)";

class ExportacaoTelaTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql(QString::fromUtf8(kCadastro));
    }
    int CaixasNoItem(int item)
    {
        return sql(QStringLiteral("SELECT count(*) FROM erp_ven.item_pedido_lote WHERE sequencial_item_pedido = %1")
                       .arg(item))
            .toInt();
    }
};

TEST_F(ExportacaoTelaTest, ClerkMovesTheSelectedBoxAndTheOrderFieldsRefuseWhatCannotTakeBoxes)
{
    auto *f = CreateForm<TF_ExportacaoProdutosExpedidos>(Application);
    showAndActivate(f);
    type("nedtPedOrigem", "900101");
    type("Edt_ItemOrigem", "0");
    dialogs.expectMessage(U("Pedido Inexistente, Cancelado ou já Faturado!")).withType(mtError);
    type("nedtPedDestino", "900103");
    EXPECT_EQ(f->lblPedidoOrigem->Caption(), "FRIGORIFICO CLIENTE");
    EXPECT_EQ(f->Q_Origem->RecordCount(), 3);
    focus("Edt_ItemDestino");
    EXPECT_EQ(focusedName(), "nedtPedDestino");

    dialogs.expectMessage(U("Pedido de Origem e Destino iguais, verifique!")).withType(mtError);
    retype("nedtPedDestino", "900101");
    focus("Edt_ItemDestino");

    retype("nedtPedDestino", "900102");
    type("Edt_ItemDestino", "0");
    focus("cxGridOrigem");
    EXPECT_TRUE(f->btnOrigemDestino->Enabled());
    EXPECT_FALSE(f->btnDestinoOrigem->Enabled());  // nothing on the destination yet

    f->cxGridOrigem->selectionModel()->select(f->cxGridOrigem->model()->index(1, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    dialogs.expectMessage(U("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido "
                            "origem/destino ?"), mrYes)
        .withCaption(U(".:: Confirmação ::.")).withType(mtConfirmation);
    click("btnOrigemDestino");
    EXPECT_EQ(CaixasNoItem(900121), 1);
    EXPECT_EQ(sql("SELECT numero_caixa FROM erp_ven.item_pedido_lote WHERE sequencial_item_pedido = 900121").toString(),
              "CX2");
    EXPECT_EQ(f->Q_Origem->RecordCount(), 2);
    EXPECT_EQ(f->Q_Destino->RecordCount(), 1);

    // Without a selected row nothing moves.
    dialogs.expectMessage(U("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido "
                            "origem/destino ?"), mrYes);
    dialogs.expectMessage(U("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"))
        .withType(mtError);
    click("btnOrigemDestino");
    EXPECT_EQ(CaixasNoItem(900121), 1);
}

TEST_F(ExportacaoTelaTest, CancellationMovesEveryBoxOnShowAndReportsTheOriginEmptied)
{
    sql("DELETE FROM erp_ven.item_pedido_lote WHERE id_item_pedido_lote = 900133");
    F_ExportacaoProdutosExpedidos = CreateForm<TF_ExportacaoProdutosExpedidos>(Application);
    dialogs.expectModal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos &f) {
        EXPECT_EQ(f.Q_Destino->RecordCount(), 2);  // moved without a question
        EXPECT_FALSE(f.nedtPedOrigem->Enabled());
        click("B_Sair");
    });
    F_ExportacaoProdutosExpedidos->SetarPedidoOrigemDestino(900101, 900102);
    EXPECT_TRUE(F_ExportacaoProdutosExpedidos->vFinalizadaTransferencia);
    F_ExportacaoProdutosExpedidos->Free();
    EXPECT_EQ(CaixasNoItem(900121), 2);

    // The undo brings them back without showing the form.
    sql("UPDATE erp_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 900101");
    F_ExportacaoProdutosExpedidos = CreateForm<TF_ExportacaoProdutosExpedidos>(Application);
    EXPECT_TRUE(F_ExportacaoProdutosExpedidos->DesfazerTransferenciaPedidoOrigemDestino(900101, 900102));
    F_ExportacaoProdutosExpedidos->Free();
    EXPECT_EQ(CaixasNoItem(900111), 2);
    EXPECT_EQ(CaixasNoItem(900121), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.controle_etiqueta").toInt(), 0);
}

TEST_F(ExportacaoTelaTest, CancellationWithComposedProductsLeavesTheMovesToTheClerk)
{
    sql("UPDATE erp_ven.produto SET romaneio_composicao = 1 WHERE sequencial_produto = 900001");
    F_ExportacaoProdutosExpedidos = CreateForm<TF_ExportacaoProdutosExpedidos>(Application);
    dialogs.expectModal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos &f) {
        EXPECT_FALSE(f.Q_Destino->Active());  // nothing moved on show
        EXPECT_TRUE(f.Edt_ItemOrigem->Enabled());
        click("B_Sair");
    });
    F_ExportacaoProdutosExpedidos->SetarPedidoOrigemDestino(900101, 900102);
    EXPECT_FALSE(F_ExportacaoProdutosExpedidos->vFinalizadaTransferencia);
    F_ExportacaoProdutosExpedidos->Free();
    EXPECT_EQ(CaixasNoItem(900111), 2);
}

}  // namespace

// The shipped quantities of a return's re-invoicing order typed by hand: the order comes from key
// 0 of the session's key lists, the quantity to invoice follows the shipped quantity, an unknown
// order leaves the grid as it was.
#include "StdCtrls.h"
#include "TField.h"
#include "U_DevolucaoExportacaoProdutosManual.h"
#include "U_NumEdit.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class ExportacaoManualTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("DELETE FROM erp.clausula_in WHERE chave = 0");
        Local("DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido = 900301");
        Local("DELETE FROM erp_ven.pedido WHERE sequencial_pedido IN (900301, 900302)");
        Local("DELETE FROM erp_ven.produto WHERE sequencial_produto IN (900001, 900002)");
        Local("DELETE FROM erp_fin.cliente WHERE codigo_cliente = 900001");
        Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (900001, '900001', 'ALCATRA'),"
              " (900002, '900002', 'PICANHA')");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social) VALUES (900001, 'FRIGORIFICO CLIENTE')");
        Local("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_cliente) VALUES (900301, 900001), (900302, NULL)");
        Local("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
              " quantidade_expedido, quantidade_peso, quantidade_faturar) VALUES"
              " (900311, 900301, 900001, 2, 20.5, 2), (900312, 900301, 900002, 1, 9, 1)");
    }
};

TEST_F(ExportacaoManualTest, TypedShippedQuantityBecomesTheQuantityToInvoice)
{
    Local("INSERT INTO erp.clausula_in (chave, numero) VALUES (0, 900301)");
    auto *f = CreateForm<TF_DevolucaoExportacaoProdutosManual>(Application);
    showAndActivate(f);
    EXPECT_EQ(f->EditPedido->Value(), 900301);
    EXPECT_EQ(f->Label4->Caption(), "FRIGORIFICO CLIENTE");
    ASSERT_EQ(f->Q_Item_Pedido.RecordCount(), 2);

    f->Q_Item_Pedido.First();
    f->Q_Item_Pedido.Edit();
    f->Q_Item_Pedido.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->SetAsFloat(3);
    f->Q_Item_Pedido.FieldByName(QStringLiteral("QUANTIDADE_PESO"))->SetAsString(QStringLiteral("31,25"));
    f->Q_Item_Pedido.Post();
    EXPECT_EQ(Local("SELECT concat_ws(';', quantidade_expedido, quantidade_peso, quantidade_faturar) "
                    "FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 900311").toString(), "3;31.25;3");

    // No row can be added.
    f->Q_Item_Pedido.Append();
    EXPECT_EQ(f->Q_Item_Pedido.RecordCount(), 2);

    // An order without a customer row leaves the grid on the previous order.
    retype("EditPedido", "900302");
    pressTab();
    EXPECT_EQ(f->Q_Item_Pedido.RecordCount(), 2);
    EXPECT_EQ(f->Label4->Caption(), "FRIGORIFICO CLIENTE");
}

TEST_F(ExportacaoManualTest, WithoutAnOrderInTheKeyListTheFormOpensEmpty)
{
    auto *f = CreateForm<TF_DevolucaoExportacaoProdutosManual>(Application);
    showAndActivate(f);
    EXPECT_EQ(f->EditPedido->Value(), 0);
    EXPECT_FALSE(f->Q_Item_Pedido.Active());
    EXPECT_EQ(f->Label4->Caption(), "-");
}

}  // namespace

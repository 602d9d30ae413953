// Toll vouchers of the transport tab: added and changed through the dialog (written at once),
// refused without both CNPJs, number and value while type and combination stay optional, and
// deleted after the question.
#include "Dialogs.h"
#include "Forms.h"
#include "RomaneioFixture.h"
#include "TField.h"
#include "TQuery.h"
#include "StdCtrls.h"
#include "U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "U_Faturamento_Detalhe_Romaneio_Remessa.h"

using namespace romaneio::test;
using namespace erp::test;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
using Dlg = TF_Faturamento_Detalhe_RomaneioValePedagio;
}  // namespace

TEST_F(RomaneioTest, TollVouchersAreWrittenAtOnceAndNeedCnpjsNumberAndValue)
{
    sql("DELETE FROM erp_fis.romaneio_vale_pedagio");
    romaneio::ValePedagioRomaneio vales;
    vales.Abre(500);

    dialogs.expectModal<Dlg>([&](Dlg &f) {
        EXPECT_EQ(focusedName(), QStringLiteral("edtFornecedorCnpj"));
        EXPECT_EQ(f.Q_ViewTipo->RecordCount(), 4);
        type("edtFornecedorCnpj", "11222333000181");
        type("edtNumComprovante", "ab123");
        type("edtResponsavelCnpj", "44555666000199");
        dialogs.expectMessage(U("Todos os campos são de preenchimento obrigatório")).withType(mtError);
        click("B_Grava");
        type("edtValor", "12,50");
        click("B_Grava");
        click("B_Sair");
    });
    vales.Inclui(Application);
    EXPECT_EQ(sql("SELECT string_agg(sequencial_romaneio || '|' || num_comprovante || '|' || valor || '|' || coalesce(tipo, '-'), ';')"
                  " FROM erp_fis.romaneio_vale_pedagio")
                  .toString(),
              QStringLiteral("500|AB123|12.50|-"));
    EXPECT_EQ(vales.Q_CteValePedagio->RecordCount(), 1);

    dialogs.expectModal<Dlg>([&](Dlg &) {
        retype("edtValor", "20");
        click("B_Grava");
        click("B_Sair");
    });
    vales.Altera(Application);
    EXPECT_EQ(sql("SELECT valor FROM erp_fis.romaneio_vale_pedagio").toDouble(), 20.0);

    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrNo);
    vales.Exclui(Application);
    EXPECT_EQ(Conta("erp_fis.romaneio_vale_pedagio"), 1);
    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    vales.Exclui(Application);
    EXPECT_EQ(Conta("erp_fis.romaneio_vale_pedagio"), 0);
    EXPECT_TRUE(vales.Q_CteValePedagio->IsEmpty());
}

// The storage-shipment detail: every box of the load list's orders, by order and product with the
// newest box first, and the count, total weight and average per unit of all of them.
TEST_F(RomaneioTest, StorageShipmentDetailListsEveryBoxWithTotalsAndAverage)
{
    sql("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso, id_lote, numero_caixa) VALUES"
        " (1, 1241, 10.5, 'L1', '1'), (2, 1231, 9.25, 'L2', '2'), (3, 1231, 11, 'L3', '3'), (4, 1232, 0.5, 'L4', '4')");
    auto *d = new TF_Faturamento_Detalhe_Romaneio_Remessa(Application);
    d->Abre(500);
    QStringList ordem;
    for (d->Q_Item_Pedido_Lote->First(); !d->Q_Item_Pedido_Lote->Eof(); d->Q_Item_Pedido_Lote->Next())
        ordem << d->Q_Item_Pedido_Lote->FieldByName("ID_LOTE")->AsString();
    EXPECT_EQ(ordem.join(','), QStringLiteral("L3,L2,L4,L1"));  // order 123: product 1234 newest first, then 77; then 124
    dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio_Remessa>([&](TF_Faturamento_Detalhe_Romaneio_Remessa &f) {
        EXPECT_EQ(f.lblTotais->Caption(), U("Quantidade: 4   Peso: 31,250   Média: 7,813"));
        click("B_Sair");
    });
    d->ShowModal();
    d->Free();

    auto *vazio = new TF_Faturamento_Detalhe_Romaneio_Remessa(Application);
    vazio->Abre(999);  // a load list without boxes: nothing listed, no division by zero
    EXPECT_TRUE(vazio->Q_Item_Pedido_Lote->IsEmpty());
    vazio->Free();
}

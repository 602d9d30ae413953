// What an incoming invoice takes from the purchase orders it delivers: the items still awaited
// (their balance at the order's price, one per material), the linked orders' totals of goods,
// services, IPI, discounts and additions, and the history of an order item (every invoice its
// order was linked to, with its situation) behind "Histórico OC" of the items.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "ItensOrdemCompra.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

Currency C(qint64 centavos) { return Currency::fromCents(centavos); }

class ItensOrdemCompra : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.categoria_nota_entrada, erp_fis.empresa, "
              "erp.config_erp, erp_mat.fornecedor, erp_mat.material, erp_mat.ordem_compra, erp_mat.item_compra, "
              "erp_mat.ordem_compra_entregue, erp_mat.parametro_materiais, erp_fis.modelo_documento_efd");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, considera_desc_oc_ne) VALUES (1, 1)");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A')");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES "
              "(1, 'Compra de Insumos', 1)");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material) VALUES (100, 'Bandeja isopor', 'M'), "
              "(101, 'Manutenção da seladora', 'S'), (102, 'Filme PVC', 'M')");
        // Order 2026/20: 10 trays at 2.50 (4 received), one service of 80.00, a film item not approved;
        // 5.00 of discount, 1.50 of IPI, 2.00 of additions.
        Local("INSERT INTO erp_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, codigo_empresa, "
              "codigo_fornecedor, valor_descontos, ipi, valor_acrescimos) VALUES (2026, 20, 'OC-20', 1, 10, 5.00, 1.50, 2.00)");
        Local("INSERT INTO erp_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, "
              "quantidade, quantidade_recebida, valor_unitario, valor_total, aprovado, valor_ipi, valor_icms_st, frete) VALUES "
              "(1, 2026, 20, 100, 10, 4, 2.50, 25.00, 1, 1.00, 0.50, 3.00), (2, 2026, 20, 101, 1, 0, 80.00, 80.00, 1, 0, 0, 0), "
              "(3, 2026, 20, 102, 5, 0, 4.00, 20.00, 0, 0, 0, 0)");
        // 800 is being typed; 790 delivered the same order before and was closed after settling warnings.
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, data_baixa_divergencia) VALUES "
              "(800, 1, 10, 912, '1', 'NF', 'A', 'M', '2026-12-01', '2026-12-01', 1, 1, NULL), "
              "(790, 1, 10, 880, '1', 'NF', 'V', 'M', '2026-11-20', '2026-11-21', 1, 1, '2026-11-22')");
        Local("INSERT INTO erp_mat.ordem_compra_entregue VALUES (800, 20, 2026), (790, 20, 2026)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(ItensOrdemCompra, ItemsOfTheBalanceAndTheOrdersTotals)
{
    // 6 trays still awaited (15.00) and the service (80.00); the film is not approved.
    EXPECT_EQ(notaentrada::GeraItensOrdemCompra(database.get(), 800, 2026, 20), 2);
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(' ', codigo_material, quantidade::numeric(15,4), valor_total::numeric(15,2)), "
                    "'|' ORDER BY codigo_material) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = 800")
                  .toString(),
              "100 6.0000 15.00|101 1.0000 80.00");
    EXPECT_EQ(notaentrada::GeraItensOrdemCompra(database.get(), 800, 2026, 20), 0) << "a material the invoice has is not repeated";
    const notaentrada::TotaisOrdens t = notaentrada::TotaisDasOrdens(database.get(), 800);
    EXPECT_EQ(t.produtos, C(4500)) << "the order's goods items: 25.00 + 20.00";
    EXPECT_EQ(t.servicos, C(8000));
    EXPECT_EQ(t.ipi, C(150));
    EXPECT_EQ(t.descontos, C(500));
    EXPECT_EQ(t.acrescimos, C(200));
    Local("UPDATE erp_mat.parametro_materiais SET considera_desc_oc_ne = 0");
    EXPECT_EQ(notaentrada::TotaisDasOrdens(database.get(), 800).descontos, Currency()) << "the company keeps the discount out";
}

TEST_F(ItensOrdemCompra, TheHistoryOfAnOrderItem)
{
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, "
          "valor_total) VALUES (8001, 800, 100, 6, 15.00), (8002, 800, 102, 1, 4.00)");
    Local("DELETE FROM erp_mat.item_compra WHERE id_item_compra = 3");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(800);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.PageControl1->SetActivePage(ed.TabSheetItens);
        ed.PageControl1Change(nullptr);
        THistoricoOrdemCompraEditor &h = *ed.HistoricoOC;
        ASSERT_TRUE(ed.Q_Item_Entrada.Locate("CODIGO_MATERIAL", 102));
        h.ExibeHistoricoOC();
        EXPECT_FALSE(h.b_Historico_OC->isVisible()) << "the film is in no linked order";
        ASSERT_TRUE(ed.Q_Item_Entrada.Locate("CODIGO_MATERIAL", 100));
        h.ExibeHistoricoOC();
        EXPECT_TRUE(h.b_Historico_OC->isVisible());
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_OC_Novo>([&](TF_Nota_Entrada_Detalhe_OC_Novo &j) {
            EXPECT_EQ(j.lbMaterial->Caption(), "Material: 100 - Bandeja isopor");
            EXPECT_EQ(j.lbOrdem->Caption(), "Ordem de Compra: 2026/20");
            EXPECT_EQ(j.lbQuantidades->Caption(), "Quantidade: 10,0000 UN   Recebida: 4,0000 UN   Saldo: 6,0000 UN");
            EXPECT_EQ(j.lbValores->Caption(),
                      "Valor Unitário: 2,50   Impostos: 1,50   Frete: 3,00   Acréscimos: 0,00   Descontos: 0,00   Total: 25,00");
            QStringList linhas;
            for (j.Q_Notas.First(); !j.Q_Notas.Eof(); j.Q_Notas.Next())
                linhas << j.Q_Notas.FieldByName("NOTA_ENTRADA")->AsString() + QLatin1Char(' ') +
                              j.Q_Notas.FieldByName("DESCRICAO_SITUACAO")->AsString() + QLatin1Char(' ') +
                              j.Q_Notas.FieldByName("MODELO")->AsString();
            EXPECT_EQ(linhas, (QStringList{"912 ABERTA 01", "880 FECHADA 01"})) << "newest number first; settled reads FECHADA";
            click("B_Sair", &j);
        });
        click("b_Historico_OC");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

}  // namespace

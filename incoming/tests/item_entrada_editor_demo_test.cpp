// The demo's mixed purchase (goods for resale, raw material, consumption, a fixed asset and a
// service) opened from the incoming-invoice list: an item changed in the item editor and saved,
// the invoice's taxation lines and the item's unit cost following; and the demo's asset purchase,
// whose item registers its asset when saved, then closed.
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "LinhasTributacao.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class ItemEntradaEditorDemo : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        carregaDemoUmaVez();
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
};
}  // namespace

TEST_F(ItemEntradaEditorDemo, TheDemosMixedPurchaseChangedInTheItemEditorKeepsItsTaxationAndTotalsInStep)
{
    // Demo invoice 71001: resale, raw material, consumption, a fixed asset and a service.
    EXPECT_EQ(Local("SELECT string_agg(m.tipo_material || ':' || i.codigo_operacao, ' ' ORDER BY i.sequencial_item_entrada) "
                    "FROM erp_mat.item_entrada i JOIN erp_mat.material m ON m.codigo_material = i.codigo_material "
                    "WHERE i.sequencial_nota_entrada = 71001")
                  .toString(),
              "P:1102 M:1101 M:1556 M:1551 S:1933");
    auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(71001);
    ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TQuery &i = ed.Q_Item_Entrada;
        ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", 710012));
        // The raw material's price goes from 20.00 to 22.00: 50 kg give 1,100.00, and the supplier's
        // IPI with it from 50.00 to 55.00.
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_EQ(i.FieldByName("NOME_MATERIAL")->AsString(), QString::fromUtf8("TRIPA NATURAL BOVINA"));
            retype("DBEdit3", "22", &it);
            retype("DBEdit15", "55", &it);
            focus("DBEditFrete", &it);
            EXPECT_EQ(i.FieldByName("VALOR_MERCADORIA")->AsFloat(), 1100);
            EXPECT_EQ(i.FieldByName("BASE_CALCULO_ICMS")->AsFloat(), 1100);
            EXPECT_EQ(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 132) << "12 % of 1,100.00";
            EXPECT_EQ(i.FieldByName("VALOR_IPI_NFE")->AsFloat(), 55) << "5 % of 1,100.00";
            // PIS and COFINS on 1,100.00 less the purchase's ICMS (Lei 14.592/2023): 968.00 x 1.65 %
            // = 15.972 and x 7.6 % = 73.568
            EXPECT_EQ(i.FieldByName("VALOR_PIS_NFE")->AsFloat(), 15.97);
            EXPECT_EQ(i.FieldByName("VALOR_COFINS_NFE")->AsFloat(), 73.57);
            click("B_Grava", &it);
        });
        click("b_modifica_item", &ed);
        ed.PageControl1->SetActivePage(ed.TabSheetImpostos);
        const QStringList linhas = Tributacao(ed, "1101");
        EXPECT_TRUE(linhas.contains("ICMS Tributado 1.100,00 12,0000 132,00")) << linhas.join('|').toStdString();
        EXPECT_TRUE(linhas.contains("PIS Tributado 968,00 1,6500 15,97")) << linhas.join('|').toStdString();
        click("B_Sair", &ed);
    });
    lista->B_AlteraClick(nullptr);
    // The raw material's unit cost: 1,100.00 (its IPI credited) less ICMS 132.00, PIS 15.97 and
    // COFINS 73.57 = 878.46 over 50 kg.
    EXPECT_EQ(Local("SELECT concat_ws(';', valor_total::numeric(15,2), valor_unitario::numeric(15,4)) FROM erp_mat.item_entrada "
                    "WHERE sequencial_item_entrada = 710012")
                  .toString(),
              "1155.00;17.5692");
    // The invoice's ICMS credits follow: 204.00 (resale) + 132.00 (raw material); the asset's
    // 3,000.00 is credited through the CIAP (LC 87/96 art. 20 §5º), not as a credit of the month.
    EXPECT_EQ(Local("SELECT sum(imposto_creditado)::numeric(15,2)::text FROM erp_mat.tributacao_entrada "
                    "WHERE sequencial_nota_entrada = 71001 AND tipo_imposto = 1")
                  .toString(),
              "336.00");
    lista->Free();
}

TEST_F(ItemEntradaEditorDemo, TheDemosAssetPurchaseRegistersItsAssetWhenTheItemIsSaved)
{
    // Demo invoice 71101: an asset-controlled acquisition whose forklift has no asset yet.
    // The test's own login may use the payables' species as the demo user does.
    Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT 1, upper(session_user) "
          "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = 1 "
          "AND usuario = upper(session_user))");
    ASSERT_EQ(Local("SELECT count(*) FROM erp_fis.bem WHERE sequencial_item_entrada = 711011").toInt(), 0);
    const int proximo = Local("SELECT erp_mat.pkg_item_entrada__proximo_codigo_bem()").toInt();
    auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(71101);
    ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ASSERT_TRUE(ed.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 711011));
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_TRUE(it.TabSheet1->TabVisible()) << "the category controls assets";
            click("B_Grava", &it);
            EXPECT_NE(it.ModalResult(), mrNone) << "saved, the editor closes";
        });
        click("b_modifica_item", &ed);
        click("B_Sair", &ed);
    });
    lista->B_AlteraClick(nullptr);
    // One forklift, one asset: the item's description and category, at the dispatch, 48,000.00
    // bought and to depreciate at 10 % a year over 10 years, under the next free code.
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(';', codigo_bem, descricao, id_categoria, codigo_objeto_custo, valor_aquisicao::numeric(15,2), "
                    "valor_base_depreciacao::numeric(15,2), vida_util::numeric(5,0), taxa_depreciacao::numeric(5,0)), '|') "
                    "FROM erp_fis.bem WHERE sequencial_item_entrada = 711011")
                  .toString(),
              QStringLiteral("%1;EMPILHADEIRA ELÉTRICA 2,5 T;7111;7111;48000.00;48000.00;10;10").arg(proximo));
    // The invoice then closes.
    lista->AbreNota(71101);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
        click("b_conferir_nota");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Reabrir Nota");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    // Closed, the invoice is settled by its payable of the whole 48,000.00.
    EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 71101").toString(), "F");
    EXPECT_EQ(Local("SELECT sum(valor)::numeric(15,2)::text FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = 71101")
                  .toString(),
              "48000.00");
    lista->Free();
}

// The demo's transfer from the Chapecó branch (invoice 71601): its goods keep the batches they left
// the branch with, so its item of a batch-kept material offers no batch page, and leaving it asks
// for no batch total, although the item has no batch of its own for its 20 boxes. The same
// invoice without its transfer row is an ordinary purchase: the page is there and the item cannot
// be left without its batches.
TEST_F(ItemEntradaEditorDemo, TheDemosTransferEntryLeavesItsItemsBatchesToTheTransfer)
{
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.lote_validade WHERE sequencial_item_entrada = 716011").toInt(), 0);
    struct Caso {
        const char *nome;
        bool transferencia;
    };
    for (const Caso &c : {Caso{"the transfer", true}, Caso{"the same invoice as a purchase", false}}) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        if (!c.transferencia)
            Local("DELETE FROM erp_mat.entrada_transferencia WHERE sequencial_nota_entrada = 71601");
        auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        showAndActivate(lista);
        lista->AbreNota(71601);
        ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
        EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName("TRANSFERENCIA")->AsInteger(), c.transferencia ? 1 : 0);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            ASSERT_TRUE(ed.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 716011));
            dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
                EXPECT_EQ(ed.Q_Item_Entrada.FieldByName("UTILIZA_LOTE_VALIDADE")->AsString(), "S");
                EXPECT_EQ(it.TabLoteValidade->TabVisible(), !c.transferencia);
                if (!c.transferencia) {
                    dialogs.expectMessage(QString::fromUtf8("Quantidade da Nota divergente da Quantidade do Lote!"));
                    click("B_Sair", &it);
                    EXPECT_TRUE(it.isVisible()) << "20 boxes and no batch";
                    ed.Q_Item_Entrada.FieldByName("UTILIZA_LOTE_VALIDADE")->SetAsString("N");
                }
                dialogs.expectMessage(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), mrNo);
                click("B_Sair", &it);
                EXPECT_NE(it.ModalResult(), mrNone) << "left";
            });
            click("b_modifica_item", &ed);
            click("B_Sair", &ed);
        });
        lista->B_AlteraClick(nullptr);
        lista->Free();
        Local("ROLLBACK");
    }
}

// The list's row of the demo's mixed purchase (71001) carries what the invoice's editor and items
// read of it beyond the invoice's own columns: its account's and cost object's names, the
// supplier's head office, establishment nature and PIS/COFINS injunction (0 when the supplier has
// none), the company's poverty-fund deductions, and the recipient's last manifestation of the
// access key (an acknowledgement followed by a confirmation: confirmed).
TEST_F(ItemEntradaEditorDemo, TheListsRowCarriesTheAccountTheSuppliersRulesAndTheLastManifestation)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        QStringList esperado;  // DESCRICAO_EMPENHO, DESCRICAO_OBJETO_CUSTO, CGC_MATRIZ, NATUREZA_ESTABELECIMENTO,
                               // LIMINAR_EXCLUIR_ICMS_BASE_PIS, DEDUZ_FECP_BASE_PIS, DEDUZ_FECP_BASE_COFINS, MDE, ULTIMO_EVENTO
    };
    const Caso casos[] = {
        {"nothing recorded", "UPDATE erp_mat.nota_entrada SET codigo_empenho = NULL, codigo_objeto_custo = NULL WHERE sequencial_nota_entrada = 71001",
         {"", "", "", "0", "0", "0", "0", "", ""}},
        {"all recorded",
         "INSERT INTO erp_ger.empenho (codigo_empenho, descricao) VALUES (71901, 'INSUMOS DE PRODUCAO');"
         "INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (71901, 'ABATE BOVINOS');"
         "UPDATE erp_mat.nota_entrada SET codigo_empenho = 71901, codigo_objeto_custo = 71901 WHERE sequencial_nota_entrada = 71001;"
         "UPDATE erp_mat.fornecedor SET cgc_matriz = '67890123000116', natureza_estabelecimento = 2,"
         " liminar_excluir_icms_base_pis = 1 WHERE codigo_fornecedor = 7101;"
         "UPDATE erp_fis.empresa SET deduz_fecp_base_pis = 1, deduz_fecp_base_cofins = 1 WHERE codigo_empresa = 1;"
         "INSERT INTO erp_nfe.historico_manifesto (chave_acesso, codigo_empresa, evento)"
         " SELECT chave_acesso, 1, e FROM erp_mat.nota_entrada, unnest(ARRAY['CC', 'CO']) e WHERE sequencial_nota_entrada = 71001",
         {"INSUMOS DE PRODUCAO", "ABATE BOVINOS", "67890123000116", "2", "1", "1", "1", "Sim/Confirmado",
          QString::fromUtf8("Confirmação da Operação")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QString::fromUtf8(c.preparo));
        auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        showAndActivate(lista);
        lista->AbreNota(71001);
        ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
        QStringList visto;
        for (const char *campo : {"DESCRICAO_EMPENHO", "DESCRICAO_OBJETO_CUSTO", "CGC_MATRIZ", "NATUREZA_ESTABELECIMENTO",
                                  "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS", "MDE",
                                  "ULTIMO_EVENTO"})
            visto << lista->Q_Nota_Entrada.FieldByName(QString::fromLatin1(campo))->AsString();
        EXPECT_EQ(visto, c.esperado);
        lista->Free();
        Local("ROLLBACK");
    }
}

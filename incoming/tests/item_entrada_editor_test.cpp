// The item editor of an incoming invoice driven as a clerk does, from the list's invoice editor:
// items of several kinds typed, their taxes recomputed by the situations, saved with the invoice's
// taxation lines and totals following; the automatic entry-tax rules filling and locking the tax
// fields (and the dialog when a rule is missing); the values a user released kept; the editor's
// states by the invoice's situation and category.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "FechamentoNota.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_MsgRegraNaoLocalizada.h"
#include "U_PesquisaGlobal2.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "U_PesquisaGlobal5.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "LinhasTributacao.h"
#include "ItemEntradaTela.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

// Supplier 10 of São Paulo with packaging, film (blocked) and a service, two purchase categories
// (one distributing its items), ICMS, IPI and PIS/COFINS situations with and without credit, and
// the species of the payable title the closing writes.
class ItemEntradaEditor : public ItemEntradaTela {
protected:
    void Cadastros() override
    {
        Local("TRUNCATE erp_fin.cliente, erp_mat.ordem_compra_entregue, erp_fis.parametro_imp_ent_icms, "
              "erp_fis.parametro_imp_ent_ipi, erp_fis.parametro_imp_ent_piscofins, erp_mat.unidade_medida, "
              "erp_mat.conversao_unidade, erp_mat.material_fornecedor");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa, tipo_entidade) VALUES (10, 'Embalagens Paulista', 1, 'J')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A', 10)");
        // 1 purchase with stock; 2 the same with a cost distribution per item
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
              "estoque, credita_icms, objeto_custo_item_nota_entrada) VALUES (1, 'Compra de Insumos', 1, 1, 1, 1, 0), "
              "(2, 'Compra com Rateio', 1, 1, 1, 1, 1)");
        Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
              "(2101, 'FE', 'COMPRA PARA INDUSTRIALIZACAO', 'E'), (2556, 'FE', 'COMPRA DE MATERIAL PARA USO OU CONSUMO', 'E'), "
              "(5102, 'DE', 'VENDA DE MERCADORIA', 'S')");
        Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
              "codigo_tipo_reducao) VALUES ('020', 'Com redução de base', 1, 1), ('040', 'Isenta', 2, 0)");
        Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao) VALUES "
              "('00', 'Entrada com recuperação de crédito', 'E', 1)");
        Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
              "codigo_tipo_tributacao, incide_custo_medio) VALUES ('70', 'Aquisição sem crédito', 'E', 2, 0), "
              "('50', 'Operação com direito a crédito', 'E', 1, 1)");
        Local("INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao) VALUES "
              "(500, '3923.10.90', 'Embalagens plásticas')");
        Local("INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'Unidade'), ('CX', 'Caixa')");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida, id_classificacao_fiscal, "
              "codigo_almoxarifado, tipo_material, situacao) VALUES (100, 'Bandeja isopor', 'UN', 500, 1, 'M', 'D'), "
              "(101, 'Filme PVC', 'UN', NULL, 1, 'M', 'B'), (102, 'Manutenção câmara fria', 'UN', NULL, 1, 'S', 'D')");
        Local("INSERT INTO erp_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator) VALUES (100, 'UN', 1), "
              "(100, 'CX', 50)");
        Local("INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES "
              "(1, 1, 'Almoxarifado Central')");
        Local("INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material) VALUES (1, 100), (1, 101), (1, 102)");
        // The invoice editor's "Grava" closes the invoice, whose payable title takes species 1.
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT 1, upper(session_user) "
              "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = 1 "
              "AND usuario = upper(session_user))");
    }

    // A supplier invoice of `categoria` with products of `produtos`, saved as the editor saves it.
    void NovaNota(int categoria = 1, double produtos = 150, const QString &situacao = {})
    {
        GravaNota({categoria, "Embalagens Paulista Ltda", 4321, QDate(2026, 12, 1), QVariant(), produtos});
        if (!situacao.isEmpty()) {
            Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = '%1'").arg(situacao));
            H().Edit();
            Campo("SITUACAO", situacao);
            H().Post();
            H().CommitUpdates();
        }
    }
    // Opens the invoice editor on the current invoice and runs `f` in it.
    void NoEditor(const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &f)
    {
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            f(ed);
            click("B_Sair", &ed);
        });
        lista->B_AlteraClick(nullptr);
    }
    // Ten bandejas at 100.00 stored on the current invoice: ICMS base 1,000.00 at `aliquota`.
    void ItemDeMil(int sequencial, const char *cfop, const char *situacao, int aliquota, int icms)
    {
        Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                             "codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, valor_unitario_item, "
                             "valor_mercadoria, valor_total, codigo_operacao, situacao_tributaria, base_calculo_icms, "
                             "aliquota_icms_nfe, valor_icms_nfe, situacao_tributaria_ipi, situacao_tributaria_pis, "
                             "situacao_tributaria_cofins, credita_icms, codigo_empresa, id_classificacao_fiscal) VALUES "
                             "(%1, %2, 100, 1, 10, 10, 10, 100, 1000, 1000, '%3', '%4', 1000, %5, %6, '03', '70', '70', 1, 1, 500)")
                  .arg(sequencial)
                  .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt())
                  .arg(QLatin1String(cfop), QLatin1String(situacao))
                  .arg(aliquota)
                  .arg(icms));
    }
    QString Item(const char *colunas, int material)
    {
        return Local(QStringLiteral("SELECT concat_ws(';', %1) FROM erp_mat.item_entrada WHERE codigo_material = %2")
                         .arg(QLatin1String(colunas))
                         .arg(material))
            .toString();
    }
};

}  // namespace

TEST_F(ItemEntradaEditor, ItemsOfSeveralKindsTypedInTheEditorGiveTheInvoicesTaxationAndTotals)
{
    NovaNota(1, 150);
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        // A taxed packaging bought by the box of 50: 2 boxes x 50.00.
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_EQ(it.Caption(), "Detalhes Item Entrada");
            EXPECT_EQ(it.height(), 515) << "no lower page for this category";
            type("DBEdit1", "100", &it);
            focus("DBEdit2", &it);
            TQuery &i = ed.Q_Item_Entrada;
            EXPECT_EQ(i.FieldByName("NOME_MATERIAL")->AsString(), "Bandeja isopor");
            EXPECT_EQ(i.FieldByName("UNIDADE_ENTRADA")->AsString(), "UN");
            EXPECT_EQ(i.FieldByName("CODIGO_ALMOXARIFADO")->AsInteger(), 1) << "the material's own warehouse";
            EXPECT_EQ(i.FieldByName("NOME_ALMOXARIFADO")->AsString(), "Almoxarifado Central");
            EXPECT_EQ(i.FieldByName("ID_CLASSIFICACAO_FISCAL")->AsInteger(), 500);
            i.FieldByName("CODIGO_UNIDADE_MEDIDA")->SetAsString("CX");
            type("DBEdit2", "2", &it);
            type("DBEdit3", "50", &it);
            focus("DBEditCfop", &it);
            EXPECT_EQ(i.FieldByName("QUANTIDADE_UND")->AsFloat(), 100) << "2 boxes of 50 units";
            EXPECT_EQ(i.FieldByName("VALOR_MERCADORIA")->AsFloat(), 100);
            // The CFOP lookup offers the CFOPs of entries only.
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                EXPECT_EQ(p.Query->RecordCount(), 2) << "2101 and 2556, not 5102";
                ASSERT_TRUE(p.Query->Locate(QStringLiteral("Código"), 2101));
                click(QStringLiteral("B_OK"), &p);
            });
            click("b_cfop", &it);
            EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), "2101");
            focus("DBEditSituacao", &it);
            retype("DBEditSituacao", "000", &it);
            ed.Q_Item_Entrada.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
            focus("DBEdit4", &it);
            retype("DBEdit4", "12", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("BASE_CALCULO_ICMS")->AsFloat(), 100);
            EXPECT_EQ(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 12) << "100.00 x 12 %";
            EXPECT_EQ(i.FieldByName("CREDITA_ICMS")->AsInteger(), 1) << "a taxed situation credits the ICMS";
            click("B_Grava", &it);
        });
        click("b_add_item", &ed);
        // Film exempt from ICMS: 10 x 6.25 with a discount of 20 %.
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            TQuery &i = ed.Q_Item_Entrada;
            dialogs.expectMessage(QString::fromUtf8("Código informado pertence a um material Bloqueado, verifique!"));
            EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "000") << "the situation of the last item";
            type("DBEdit1", "101", &it);
            focus("DBEdit2", &it);
            type("DBEdit2", "10", &it);
            type("DBEdit3", "6,25", &it);
            type("DBEdit12", "20", &it);
            focus("DBEditSituacao", &it);
            EXPECT_EQ(i.FieldByName("VALOR_MERCADORIA")->AsFloat(), 50) << "62.50 less 20 %";
            retype("DBEditSituacao", "040", &it);
            ed.Q_Item_Entrada.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("ICMS")->AsFloat(), 0) << "an exempt situation has no rate";
            EXPECT_EQ(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 0);
            EXPECT_EQ(i.FieldByName("CREDITA_ICMS")->AsInteger(), 0);
            click("B_Grava", &it);
        });
        click("b_add_item", &ed);
        EXPECT_EQ(ed.Q_Item_Entrada.RecordCount(), 2);
        ed.PageControl1->SetActivePage(ed.TabSheetImpostos);
        EXPECT_EQ(Tributacao(ed, "2101"), QStringList({"ICMS Tributado 100,00 12,0000 12,00", "ICMS Isentas 50,00 0,0000 0,00"}));
    });
    EXPECT_EQ(Item("quantidade_conversao, quantidade_und, codigo_unidade_medida, valor_total::numeric(15,2), "
                   "valor_unitario::numeric(15,4), id_classificacao_fiscal, utilizacao", 100),
              "2;100;CX;100.00;0.8800;500;C")
        << "cost 100.00 less the ICMS credit of 12.00, over 100 units";
    EXPECT_EQ(Item("percentual_desconto_item, valor_desconto_item::numeric(15,2), valor_mercadoria::numeric(15,2), "
                   "valor_unitario::numeric(15,2)", 101),
              "20;0.00;50.00;5.00")
        << "the percentage gives the discount; the amount field keeps what was typed";
}

TEST_F(ItemEntradaEditor, TheAutomaticRulesFillAndLockTheTaxesAndAMissingRuleIsShown)
{
    Local("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = current_date - 10");
    Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, "
          "uf_destino, id_classificacao_fiscal, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota, "
          "aliquota_reducao, credita_icms) VALUES (31, 1, 'SP', 'RS', 500, 2101, '020', 12, 10, 1)");
    Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
          "id_classificacao_fiscal, codigo_situacao_tributaria, aliquota_pis, aliquota_cofins, credita_pis, credita_cofins) "
          "VALUES (33, 1, 500, '50', 1.65, 7.6, 1, 1)");
    NovaNota(1, 100);
    H().Edit();
    Campo("DATA_ENTRADA", QDateTime(QDate::currentDate(), QTime(0, 0)));
    H().Post();
    H().CommitUpdates();
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            // A lookup that cannot run is an error, not a missing rule.
            Local("ALTER TABLE erp_fis.parametro_imp_ent_icms RENAME TO parametro_imp_ent_icms_fora");
            dialogs.expectMessage(QString::fromUtf8("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada "
                                                    "desse produto: \r\n"));
            type("DBEdit1", "100", &it);
            focus("DBEdit2", &it);
            Local("ALTER TABLE erp_fis.parametro_imp_ent_icms_fora RENAME TO parametro_imp_ent_icms");
            EXPECT_EQ(focusedName(), "DBEdit1");
            EXPECT_FALSE(it.DBEditCfop->Enabled());
            // Without an IPI rule the dialog names IPI alone and the rule-governed fields are cleared
            // and locked.
            dialogs.expectModal<TF_MsgRegraNaoLocalizada>([&](TF_MsgRegraNaoLocalizada &msg) {
                EXPECT_FALSE(msg.findChild<QWidget *>("gbICMS")->isVisibleTo(&msg));
                EXPECT_TRUE(msg.findChild<QWidget *>("gbIPI")->isVisibleTo(&msg));
                EXPECT_FALSE(msg.findChild<QWidget *>("gbPISCOFINS")->isVisibleTo(&msg));
                msg.Close();
            });
            focus("DBEdit2", &it);
            EXPECT_TRUE(i.FieldByName("CODIGO_NATUREZA_OPERACAO")->IsNull());
            EXPECT_TRUE(i.FieldByName("ID_PARAMETRO_IMP_ENT_ICMS")->IsNull());
            EXPECT_FALSE(it.DBEditCfop->Enabled());
            EXPECT_FALSE(it.DBEditSituacao->Enabled());
            EXPECT_EQ(focusedName(), "DBEdit1");
            // With the IPI rule in place the three rules are applied.
            Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
                  "id_classificacao_fiscal, codigo_situacao_tributaria, aliquota, credita_ipi) VALUES (32, 1, 500, '00', 5, 0)");
            i.FieldByName("NOME_MATERIAL")->Clear();
            type("DBEdit2", "10", &it);
            focus("DBEdit1", &it);
            focus("DBEdit3", &it);
            EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), "2101");
            EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "020");
            EXPECT_EQ(i.FieldByName("ICMS")->AsFloat(), 12);
            EXPECT_EQ(i.FieldByName("REDUCAO_ICMS")->AsFloat(), 10);
            EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_IPI")->AsString(), "00");
            EXPECT_EQ(i.FieldByName("IPI")->AsFloat(), 5);
            EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_PIS")->AsString(), "50");
            EXPECT_EQ(i.FieldByName("ALIQUOTA_PERCENTUAL_COFINS")->AsFloat(), 7.6);
            EXPECT_EQ(i.FieldByName("CREDITA_ICMS")->AsInteger(), 1);
            EXPECT_EQ(i.FieldByName("CREDITA_PIS")->AsInteger(), 1);
            EXPECT_EQ(i.FieldByName("CREDITA_IPI")->AsInteger(), 0);
            EXPECT_FALSE(it.DBEditCfop->Enabled()) << "a field the rules filled is locked";
            EXPECT_FALSE(it.DBEdit4->Enabled());
            EXPECT_FALSE(it.cbIcms->Enabled()) << "a credit the rules give is locked";
            EXPECT_FALSE(it.cbIpi->Enabled()) << "a credit the rules deny: every credit switch is locked in automatic mode";
            type("DBEdit3", "10", &it);
            focus("DBEdit12", &it);
            // 100.00 less 10 % of reduction = 90.00 at 12 % = 10.80; IPI 5 % of 100.00; PIS and
            // COFINS on 100.00 less the purchase's ICMS (Lei 14.592/2023), 89.20: 1.4718 -> 1.47 and
            // 6.7792 -> 6.78.
            EXPECT_EQ(i.FieldByName("BASE_CALCULO_ICMS")->AsFloat(), 90);
            EXPECT_EQ(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 10.8);
            EXPECT_EQ(i.FieldByName("VALOR_IPI_NFE")->AsFloat(), 5);
            EXPECT_EQ(i.FieldByName("BASE_CALCULO_PIS")->AsFloat(), 89.2);
            EXPECT_EQ(i.FieldByName("VALOR_PIS_NFE")->AsFloat(), 1.47);
            EXPECT_EQ(i.FieldByName("VALOR_COFINS_NFE")->AsFloat(), 6.78);
            click("B_Grava", &it);
        });
        click("b_add_item", &ed);
    });
    EXPECT_EQ(Item("id_parametro_imp_ent_icms, id_parametro_imp_ent_ipi, id_parametro_imp_ent_piscofins, "
                   "valor_icms_nfe::numeric(15,2)",
                   100),
              "31;32;33;10.80");
}

TEST_F(ItemEntradaEditor, AReleasedValueIsKeptAndTheSituationsDecideRatesAndBases)
{
    NovaNota(1, 100);
    Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                         "codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, valor_unitario_item, "
                         "valor_mercadoria, valor_total, codigo_operacao, situacao_tributaria, base_calculo_icms, "
                         "aliquota_icms_nfe, valor_icms_nfe, situacao_tributaria_ipi, situacao_tributaria_pis, "
                         "situacao_tributaria_cofins, credita_icms, liberado_valor_icms_nfe, codigo_empresa, valor_ipi) "
                         "VALUES (900, %1, 100, 1, 10, 10, 10, 10, 100, 100, '2101', '000', 100, 12, 11.99, '03', '70', '70', 1, 1, "
                         "1, 4)")
              .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()));
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_FALSE(it.DBEdit1->Enabled() && !i.FieldByName("CODIGO_MATERIAL")->ReadOnly())
                << "a stored item keeps its material";
            EXPECT_FALSE(it.DBEdit11->Enabled()) << "and its warehouse";
            // Leaving the quantity unchanged keeps the ICMS value released by hand.
            focus("DBEdit2", &it);
            focus("DBEdit3", &it);
            EXPECT_EQ(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 11.99) << "released: not recomputed";
            EXPECT_EQ(i.FieldByName("LIBERADO_VALOR_ICMS_NFE")->AsInteger(), 1);
            // A new quantity withdraws the release: base and value follow, 200.00 x 12 %.
            retype("DBEdit2", "20", &it);
            focus("DBEdit3", &it);
            EXPECT_EQ(i.FieldByName("VALOR_MERCADORIA")->AsFloat(), 200);
            EXPECT_EQ(i.FieldByName("BASE_CALCULO_ICMS")->AsFloat(), 200);
            EXPECT_EQ(i.FieldByName("LIBERADO_VALOR_ICMS_NFE")->AsInteger(), 0);
            EXPECT_EQ(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 24);
            // A non-taxed IPI situation: no rate, and the IPI typed on the item enters its base.
            EXPECT_EQ(i.FieldByName("IPI")->AsFloat(), 0);
            EXPECT_EQ(i.FieldByName("BASE_CALCULO_IPI")->AsFloat(), 204) << "200.00 + the item's IPI of 4.00";
            // Released and typed again, it stays while the ICMS base is left as it was; unreleasing
            // recomputes it.
            click("chkLiberadoICMS", &it);
            retype("DBEditValorIcms", "11,99", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 11.99);
            click("chkLiberadoICMS", &it);
            EXPECT_EQ(i.FieldByName("LIBERADO_VALOR_ICMS_NFE")->AsInteger(), 0);
            EXPECT_EQ(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 24);
            dialogs.expectMessage(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), mrNo);
            click("B_Sair", &it);
        });
        click("b_modifica_item", &ed);
        EXPECT_EQ(i.FieldByName("VALOR_MERCADORIA")->AsFloat(), 100) << "No undoes the change";
    });
}

TEST_F(ItemEntradaEditor, RefusalsBeforeTheItemIsStored)
{
    NovaNota(1, 100);
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            dialogs.expectMessage(QString::fromUtf8("Código Informado não é um material cadastrado!"));
            type("DBEdit1", "999", &it);
            focus("DBEdit2", &it);
            EXPECT_EQ(focusedName(), "DBEdit1");
            retype("DBEdit1", "102", &it);
            focus("DBEdit2", &it);
            EXPECT_EQ(i.FieldByName("APLICACAO_DIRETA")->AsInteger(), 1) << "a service is a direct application";
            EXPECT_FALSE(it.cbAplicacaoDireta->Enabled());
            type("DBEdit2", "1", &it);
            type("DBEdit3", "780", &it);
            i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("5102");
            i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("040");
            i.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
            // The shared checks before the item is stored: a CFOP of exit.
            dialogs.expectMessage(QString::fromUtf8("O CFOP informado não é de Entrada! Por favor, verifique! "));
            EXPECT_THROW(it.B_GravaClick(nullptr), EAbort);
            i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2556");
            // A retention asked for without tax and service type.
            i.FieldByName("PREV_POSSUI_CONTRIBUICAO")->SetAsInteger(1);
            dialogs.expectMessage(QString::fromUtf8("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do "
                                                    "item da Nota de Entrada!"));
            EXPECT_THROW(it.B_GravaClick(nullptr), EAbort);
            i.FieldByName("PREV_POSSUI_CONTRIBUICAO")->SetAsInteger(0);
            // A taxed ICMS without rate is refused: nothing is stored and what was typed stays.
            i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
            dialogs.expectMessage(QString::fromUtf8("A alíquota de ICMS deve ser maior que zero"));
            EXPECT_THROW(it.B_GravaClick(nullptr), EAbort);
            EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 0);
            EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "000");
            EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), "2556");
            // The clerk corrects it to the exempt situation, typed in its field: 040 it is.
            focus("DBEditSituacao", &it);
            retype("DBEditSituacao", "040", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "040");
            // A direct application stored without its distribution is told so.
            dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 780,00 ) !"));
            click("B_Grava", &it);
        });
        click("b_add_item", &ed);
    });
    EXPECT_EQ(Item("codigo_operacao, situacao_tributaria, aplicacao_direta, valor_total::numeric(15,2)", 102),
              "2556;040;1;780.00");
}

TEST_F(ItemEntradaEditor, TheEditorsStatesFollowTheInvoiceAndItsCategory)
{
    // A closed invoice: the item is only looked at.
    NovaNota(1, 100, QStringLiteral("F"));
    Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                         "codigo_almoxarifado, quantidade_und, valor_mercadoria, valor_total, codigo_operacao, situacao_tributaria) "
                         "VALUES (901, %1, 100, 1, 1, 100, 100, '2101', '040')")
              .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()));
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        ed.b_modifica_item->SetEnabled(true);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_FALSE(it.B_Grava->Enabled());
            EXPECT_FALSE(it.B_Novo->Enabled());
            EXPECT_FALSE(it.DBEdit2->isEnabled() && !it.DBEdit2->ReadOnly());
            click("B_Sair", &it);
        });
        click("b_modifica_item", &ed);
    });
    // A category with a cost distribution per item shows the lower pages: the taller editor.
    H().Close();
    Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada");
    H().Open();
    NovaNota(2, 100);
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_TRUE(it.TabSheet2->TabVisible());
            EXPECT_EQ(it.height(), 742);
            dialogs.expectMessage(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), mrNo);
            click("B_Sair", &it);
        });
        click("b_add_item", &ed);
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 0) << "a new item given up is not kept";
    });
}

TEST_F(ItemEntradaEditor, TheRateDifferenceFollowsTheRatesAndTheCompanyTicksItsCredit)
{
    // Consumption material from São Paulo: interstate 12 %, internal 18 % (Res. SF 22/89; LC 87/96
    // art. 13 §3º). The company ticks "DIF (+)" by itself; the supplier's form is the single base.
    Local("UPDATE erp_mat.fornecedor SET forma_calculo_difal = 'U' WHERE codigo_fornecedor = 10");
    Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, marcar_auto_nota_entrada_difal) VALUES (1, 1) "
          "ON CONFLICT (codigo_empresa) DO UPDATE SET marcar_auto_nota_entrada_difal = 1");
    NovaNota(1, 1000);
    ItemDeMil(902, "2556", "000", 12, 120);
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_TRUE(it.DBEditAliquotaInterna->isEnabled()) << "a purchase from another state (CFOP of kind FE)";
            type("Edt_AliquotaEstadoOrigem", "12", &it);
            type("DBEdit37", "18", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("DIFERENCIAL_ALIQUOTA")->AsFloat(), 6) << "18 - 12";
            EXPECT_EQ(i.FieldByName("CREDITA_DIFERENCIAL_ALIQUOTA")->AsInteger(), 1);
            // Single base: 1,000.00 x 6 % = 60.00, which enters the cost; material for use or
            // consumption credits no ICMS (LC 87/96 art. 33 I): (1,000.00 + 60.00) / 10.
            EXPECT_EQ(i.FieldByName("FORMA_CALCULO_DIFAL")->AsString(), "U");
            EXPECT_EQ(i.FieldByName("BASE_DIFERENCIAL_ALIQUOTA")->AsFloat(), 1000);
            EXPECT_EQ(i.FieldByName("VALOR_DIFERENCIAL_ALIQUOTA")->AsFloat(), 60);
            EXPECT_EQ(i.FieldByName("CREDITA_ICMS")->AsInteger(), 0);
            EXPECT_NEAR(i.FieldByName("VALOR_UNITARIO")->AsFloat(), 106, 1e-9);
            // The same rates on both sides: no difference, and the switch goes off again.
            retype("DBEdit37", "12", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("DIFERENCIAL_ALIQUOTA")->AsFloat(), 0);
            EXPECT_EQ(i.FieldByName("CREDITA_DIFERENCIAL_ALIQUOTA")->AsInteger(), 0);
            EXPECT_NEAR(i.FieldByName("VALOR_UNITARIO")->AsFloat(), 100, 1e-9);
            click("B_Grava", &it);
        });
        click("b_modifica_item", &ed);
    });
    EXPECT_EQ(Item("diferencial_aliquota, credita_diferencial_aliquota, forma_calculo_difal", 100), "0;0;U");
}

// What the opening reads once of the supplier is read again once the editor shows: the supplier's
// DIFAL form changed meanwhile is the one the next calculation takes.
TEST_F(ItemEntradaEditor, TheSuppliersDifalFormChangedWhileTheEditorShowsIsTheOneTheNextCalculationTakes)
{
    Local("UPDATE erp_mat.fornecedor SET forma_calculo_difal = 'U' WHERE codigo_fornecedor = 10");
    NovaNota(1, 1000);
    ItemDeMil(903, "2556", "000", 12, 120);
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            type("Edt_AliquotaEstadoOrigem", "12", &it);
            type("DBEdit37", "18", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("FORMA_CALCULO_DIFAL")->AsString(), "U") << "the supplier's single base";
            // The supplier now uses the double base: without rules of its own the item takes it.
            Local("UPDATE erp_mat.fornecedor SET forma_calculo_difal = 'D' WHERE codigo_fornecedor = 10");
            retype("DBEdit37", "17", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("FORMA_CALCULO_DIFAL")->AsString(), "D");
            click("B_Grava", &it);
        });
        click("b_modifica_item", &ed);
    });
}

TEST_F(ItemEntradaEditor, BatchesAreWrittenAsTypedAndMustAddUpToTheStockQuantity)
{
    // Trays kept by batch, received in boxes of 50: the box is the product offered (the material's
    // own unit is left out when the material has other products too).
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, codigo_unidade_medida, "
          "quantidade_embalagem) VALUES (9001, 'BAND-CX50', 'Bandeja caixa com 50', 100, 'CX', 50), "
          "(9002, 'BAND-UN', 'Bandeja avulsa', 100, 'UN', 1)");
    Local("UPDATE erp_mat.material SET utiliza_lote_validade = 'S' WHERE codigo_material = 100");
    NovaNota(1, 100);
    Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                         "codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, valor_unitario_item, "
                         "valor_mercadoria, valor_total, codigo_operacao, situacao_tributaria, situacao_tributaria_ipi, "
                         "situacao_tributaria_pis, situacao_tributaria_cofins, codigo_empresa, utiliza_lote_validade, "
                         "codigo_unidade_medida, unidade_entrada) VALUES (903, %1, 100, 1, 100, 2, 100, 50, 100, 100, '2101', "
                         "'040', '03', '70', '70', 1, 'S', 'CX', 'UN')")
              .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()));
    auto lotes = [&] {
        return Local("SELECT coalesce(string_agg(sequencial_produto || ':' || quantidade, ' '), '-') FROM erp_mat.lote_validade "
                     "WHERE sequencial_item_entrada = 903")
            .toString();
    };
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            ASSERT_TRUE(it.TabLoteValidade->TabVisible());
            EXPECT_EQ(it.height(), 742);
            it.PageControl1->SetActivePage(it.TabLoteValidade);
            it.PageControl1Change(nullptr);
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                EXPECT_EQ(p.Query->RecordCount(), 1) << "only the box";
                click(QStringLiteral("B_OK"), &p);
            });
            click("b_AdicionaLote", &it);
            EXPECT_EQ(lotes(), "9001:0") << "a new batch is stored at once, with quantity 0";
            TQuery &l = it.Q_LoteValidade;
            EXPECT_EQ(l.State(), dsEdit);
            click("b_ModificaLote", &it);
            auto posta = [&](const QVariant &quantidade, const QDateTime &validade, const char *mensagem) {
                if (l.State() == dsBrowse)
                    l.Edit();
                l.FieldByName("QUANTIDADE")->SetAsVariant(quantidade);
                l.FieldByName("DATA_VALIDADE")->SetAsDateTime(QDateTimeToDateTime(validade));
                l.FieldByName("NUMERO_LOTE_FABRICA")->SetAsString("L-2612");
                if (mensagem) {
                    dialogs.expectMessage(QString::fromUtf8(mensagem));
                    EXPECT_THROW(l.Post(), EAbort);
                } else {
                    l.Post();
                }
            };
            const QDate hoje = QDate::currentDate();
            posta(3, QDateTime(hoje, QTime(0, 0)), "Data de Validade tem que ser maior que a Data Atual !");
            // Three boxes are 150 units of the item's 100: refused after it is written.
            posta(3, QDateTime(hoje.addDays(90), QTime(0, 0)), "Quantidade do Lote não pode ser maior que a Quantidade da Nota !");
            EXPECT_EQ(lotes(), "9001:3");
            posta(1, QDateTime(hoje.addDays(90), QTime(0, 0)), nullptr);
            EXPECT_EQ(it.Q_TotalLote.FieldByName("QUANTIDADE")->AsFloat(), 50);
            // 50 units of batches for 100 in stock: the editor stays open.
            dialogs.expectMessage(QString::fromUtf8("Quantidade da Nota divergente da Quantidade do Lote!"));
            click("B_Sair", &it);
            EXPECT_TRUE(it.isVisible());
            posta(2, QDateTime(hoje.addDays(90), QTime(0, 0)), nullptr);
            click("B_Sair", &it);
        });
        click("b_modifica_item", &ed);
        // A new item of the material: switching to its batches stores it first.
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            type("DBEdit1", "100", &it);
            focus("DBEdit2", &it);
            type("DBEdit2", "1", &it);
            type("DBEdit3", "50", &it);
            focus("DBEdit12", &it);
            ASSERT_TRUE(it.TabLoteValidade->TabVisible());
            ed.Q_Item_Entrada.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2101");
            ed.Q_Item_Entrada.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("040");
            ed.Q_Item_Entrada.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
            it.PageControl1->SetActivePage(it.TabLoteValidade);
            it.PageControl1Change(nullptr);
            EXPECT_EQ(ed.Q_Item_Entrada.State(), dsEdit) << "stored and back in edit";
            EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 2);
            // Without its batch it cannot be left.
            dialogs.expectMessage(QString::fromUtf8("Quantidade da Nota divergente da Quantidade do Lote!"));
            click("B_Sair", &it);
            EXPECT_TRUE(it.isVisible());
            ed.Q_Item_Entrada.FieldByName("UTILIZA_LOTE_VALIDADE")->SetAsString("N");
            dialogs.expectMessage(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), mrNo);
            click("B_Sair", &it);
        });
        click("b_add_item", &ed);
    });
    EXPECT_EQ(lotes(), "9001:2");
}

TEST_F(ItemEntradaEditor, ABatchTransferredToTheItemCountsAndTheGridStoresARowAsItsColumnsAreLeft)
{
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, codigo_unidade_medida, "
          "quantidade_embalagem) VALUES (9101, 'BAND-CX50-T', 'Bandeja caixa com 50 (transferência)', 100, 'CX', 50)");
    Local("UPDATE erp_mat.material SET utiliza_lote_validade = 'S' WHERE codigo_material = 100");
    NovaNota(1, 100);
    Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                         "codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, valor_unitario_item, "
                         "valor_mercadoria, valor_total, codigo_operacao, situacao_tributaria, situacao_tributaria_ipi, "
                         "situacao_tributaria_pis, situacao_tributaria_cofins, codigo_empresa, utiliza_lote_validade, "
                         "codigo_unidade_medida, unidade_entrada) VALUES (904, %1, 100, 1, 100, 2, 100, 50, 100, 100, '2101', "
                         "'040', '03', '70', '70', 1, 'S', 'CX', 'UN')")
              .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()));
    // Batch 70 of another item (4 boxes) reaches this one with 1 box; batch 71 is the item's own box.
    Local("INSERT INTO erp_mat.lote_validade (id_lote_validade, sequencial_item_entrada, sequencial_produto, quantidade, "
          "data_validade, numero_lote_fabrica) VALUES (70, 950, 9101, 4, current_date + 90, 'L-70'), "
          "(71, 904, 9101, 1, current_date + 90, 'L-71')");
    Local("INSERT INTO erp_mat.lote_validade_transferencia VALUES (70, 904, 1)");
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            it.PageControl1->SetActivePage(it.TabLoteValidade);
            it.PageControl1Change(nullptr);
            TQuery &l = it.Q_LoteValidade;
            EXPECT_EQ(l.RecordCount(), 2);
            EXPECT_EQ(it.Q_TotalLote.FieldByName("QUANTIDADE")->AsFloat(), 100) << "its own box and the box transferred to it";
            // Changing the transferred batch changes its transfer, not the other item's batch.
            ASSERT_TRUE(l.Locate("ID_LOTE_VALIDADE", 70));
            click("b_ModificaLote", &it);
            l.FieldByName("QUANTIDADE")->SetAsInteger(2);
            dialogs.expectMessage(QString::fromUtf8("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"));
            EXPECT_THROW(l.Post(), EAbort);
            EXPECT_EQ(Local("SELECT l.quantidade || '/' || t.quantidade FROM erp_mat.lote_validade l JOIN "
                            "erp_mat.lote_validade_transferencia t ON t.id_lote_validade = l.id_lote_validade WHERE "
                            "l.id_lote_validade = 70").toString(),
                      "4/2");
            it.AbreLotes();
            ASSERT_TRUE(l.Locate("ID_LOTE_VALIDADE", 70));
            l.Edit();
            l.FieldByName("QUANTIDADE")->SetAsInteger(1);
            l.Post();
            // Leaving the factory-batch column stores the row being typed.
            ASSERT_TRUE(l.Locate("ID_LOTE_VALIDADE", 71));
            l.Edit();
            l.FieldByName("NUMERO_LOTE_FABRICA")->SetAsString("L-71B");
            it.DBGrid2->SetSelectedIndex(6);
            it.DBGrid2->SetSelectedIndex(7);
            EXPECT_EQ(l.State(), dsBrowse);
            EXPECT_EQ(Local("SELECT numero_lote_fabrica FROM erp_mat.lote_validade WHERE id_lote_validade = 71").toString(), "L-71B");
            dialogs.expectMessage(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), mrNo);
            click("B_Sair", &it);
        });
        click("b_modifica_item", &ed);
    });
}

TEST_F(ItemEntradaEditor, TheMaterialLookupShowsABlockedMaterialInRed)
{
    NovaNota(1, 100);
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                TDBGrid *g = p.DBGrid1;
                ASSERT_TRUE(g->OnGetCellColors);
                for (int linha = 0; linha < p.Query->RecordCount(); ++linha) {
                    TColor fundo = clWindow, letra = clWindowText;
                    g->OnGetCellColors(g, linha, g->Columns(0), fundo, letra);
                    const bool bloqueado = g->ValueAt(linha, QStringLiteral("Código")).toInt() == 101;
                    EXPECT_EQ(letra, bloqueado ? clRed : clWindowText) << "row " << linha;
                }
                p.Close();
            });
            click("b_fornecedor", &it);
            EXPECT_FALSE(F_PesquisaGlobal2->DBGrid1->OnGetCellColors) << "the colours belong to this lookup only";
            dialogs.expectMessage(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), mrNo);
            it.Close();
        });
        click("b_add_item", &ed);
    });
}

TEST_F(ItemEntradaEditor, TheInvoiceDiscountIsEitherTypedForTheInvoiceOrTheSumOfTheItemDiscounts)
{
    NovaNota(1, 300);
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TQuery &i = ed.Q_Item_Entrada;
        // Three items of 100.00 with discounts of 10.00, 5.00 and 2.50 typed in the editor.
        auto item = [&](int material, const char *desconto) {
            dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
                if (material == 101)
                    dialogs.expectMessage(QString::fromUtf8("Código informado pertence a um material Bloqueado"));
                type("DBEdit1", QString::number(material), &it);
                focus("DBEdit2", &it);
                type("DBEdit2", "10", &it);
                type("DBEdit3", "10", &it);
                ASSERT_TRUE(it.DBEdit17->isEnabled());
                type("DBEdit17", desconto, &it);
                focus("DBEditCfop", &it);
                retype("DBEditCfop", "2101", &it);
                focus("DBEditSituacao", &it);
                retype("DBEditSituacao", "040", &it);
                ed.Q_Item_Entrada.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
                focus("DBEditBaseIcms", &it);
                EXPECT_FALSE(ed.DBEdit_Descontos->isEnabled()) << "an item discount closes the invoice's";
                // The direct application (102) stored without its distribution is told so.
                if (material == 102)
                    dialogs.expectMessage(
                        QString::fromUtf8("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 97,50 ) !"));
                click("B_Grava", &it);
            });
            click("b_add_item", &ed);
        };
        item(100, "10");
        item(101, "5");
        item(102, "2,5");
        EXPECT_EQ(H().FieldByName("DESCONTOS")->AsFloat(), 17.5) << "10.00 + 5.00 + 2.50";
        EXPECT_EQ(Item("valor_mercadoria::numeric(15,2)", 102), "97.50");
        // Deleting the item of 5.00 takes its part off the invoice discount.
        ASSERT_TRUE(i.Locate("CODIGO_MATERIAL", 101));
        i.Edit();
        i.FieldByName("SELECIONADO")->SetAsInteger(1);
        i.Post();
        dialogs.expectMessage(QString::fromUtf8("Deseja excluir todos os registros selecionados?"), mrYes);
        click("b_exclui_item", &ed);
        EXPECT_EQ(H().FieldByName("DESCONTOS")->AsFloat(), 12.5);
        // Saved whole, the invoice is closed by the save, which says so.
        dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
        click("B_Grava", &ed);
    });
    EXPECT_EQ(Local("SELECT descontos::numeric(15,2)::text FROM erp_mat.nota_entrada").toString(), "12.50");

    // An invoice whose discount is typed for the whole invoice: its items take none and keep it.
    H().Close();
    Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.tributacao_entrada");
    H().Open();
    NovaNota(1, 100);
    H().Edit();
    Campo("DESCONTOS", 5);
    H().Post();
    H().CommitUpdates();
    Local("UPDATE erp_mat.nota_entrada SET descontos = 5");
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_TRUE(ed.DBEdit_Descontos->isEnabled());
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_FALSE(it.DBEdit17->isEnabled());
            EXPECT_FALSE(it.DBEdit12->isEnabled());
            type("DBEdit1", "100", &it);
            focus("DBEdit2", &it);
            type("DBEdit2", "10", &it);
            type("DBEdit3", "10", &it);
            focus("DBEditCfop", &it);
            retype("DBEditCfop", "2101", &it);
            focus("DBEditSituacao", &it);
            retype("DBEditSituacao", "040", &it);
            ed.Q_Item_Entrada.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
            focus("DBEditBaseIcms", &it);
            click("B_Grava", &it);
        });
        click("b_add_item", &ed);
        EXPECT_EQ(H().FieldByName("DESCONTOS")->AsFloat(), 5) << "the invoice's own discount is not taken for a sum of nothing";
        dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
        click("B_Grava", &ed);
    });
}

TEST_F(ItemEntradaEditor, TheSocialSecurityRetentionOfAServiceItem)
{
    // INSS withheld on a service (Lei 8.212/91 art. 31: 11 %; 3.5 % for a supplier paying on gross
    // revenue, Lei 12.546/2011; 4, 3 and 2 % more for special retirement after 15, 20, 25 years).
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, reinf_retencao_previdenciaria, "
          "reinf_aliquota_principal, reinf_aliquota_cprb, reinf_aliquota_15_anos, reinf_aliquota_20_anos, reinf_aliquota_25_anos, "
          "permitir_todas_categorias) VALUES (13, 'INSS Retido', 1, 1, 11, 3.5, 4, 3, 2, 1), "
          "(14, 'INSS Outra Categoria', 1, 1, 11, 3.5, 4, 3, 2, 0) ON CONFLICT (tipo_imposto) DO NOTHING");
    // Services of 1,000.00 with expenses of 50.00 and a discount of 30.00 on the invoice.
    NovaNota(1, 1000);
    H().Edit();
    Campo("DESCONTOS", 30);
    Campo("DESPESAS_ACESSORIAS", 50);
    H().Post();
    H().CommitUpdates();
    Local("UPDATE erp_mat.nota_entrada SET descontos = 30, despesas_acessorias = 50");
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            type("DBEdit1", "102", &it);
            focus("DBEdit2", &it);
            type("DBEdit2", "1", &it);
            type("DBEdit3", "1000", &it);
            focus("DBEditCfop", &it);
            retype("DBEditCfop", "2556", &it);
            focus("DBEditSituacao", &it);
            retype("DBEditSituacao", "040", &it);
            ed.Q_Item_Entrada.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("DESPESAS_ACESSORIAS")->AsFloat(), 50);
            EXPECT_EQ(i.FieldByName("DESCONTO_NOTA")->AsFloat(), 30);
            it.PageControl4->SetActivePage(it.tsPrevidencia);
            EXPECT_FALSE(it.DBEditTipoImposto->isEnabled()) << "the tab is closed while the retention is off";
            click("cbPossuiRetencao", &it);
            EXPECT_EQ(i.FieldByName("PREV_BASE_CALCULO")->AsFloat(), 1020) << "1,000.00 + 50.00 - 30.00";
            // A type limited to other categories is refused.
            dialogs.expectMessage(QString::fromUtf8("Código tipo imposto informado não foi encontrado.\r\n Verifique o cadastro de "
                                                    "Tipo Imposto!"));
            type("edtTipoImposto", "14", &it);
            focus("edtTipoServico", &it);
            EXPECT_EQ(focusedName(), "edtTipoImposto");
            retype("edtTipoImposto", "13", &it);
            focus("edtTipoServico", &it);
            EXPECT_EQ(it.txtTipoImposto->Caption(), "INSS Retido");
            EXPECT_EQ(i.FieldByName("PREV_ALIQUOTA")->AsFloat(), 11);
            EXPECT_EQ(i.FieldByName("PREV_RETENCAO_PRINCIPAL")->AsFloat(), 112.2) << "11 % of 1,020.00";
            type("edtTipoServico", "100000020", &it);
            focus("edtPrincipalSub", &it);
            EXPECT_EQ(it.txtTipoServico->Caption(), QString::fromUtf8("Manutenção de instalações, de máquinas ou de equipamentos"));
            type("edtPrincipalSub", "20", &it);
            focus("edtPrevBaseCalculo", &it);
            EXPECT_NEAR(i.FieldByName("PREV_TOTAL_PRINCIPAL")->AsFloat(), 92.2, 1e-9);
            it.pgctrlPrevidRetencoes->SetActivePage(it.tbAdicional);
            type("edt15Anos", "100", &it);
            focus("edt20anos", &it);
            EXPECT_EQ(i.FieldByName("PREV_RETENCAO_ADICIONAL")->AsFloat(), 4) << "4 % of 100.00";
            EXPECT_NEAR(i.FieldByName("PREV_TOTAL_GERAL")->AsFloat(), 96.2, 1e-9);
            // A principal retention released and typed stays when its base changes; withdrawing
            // the release puts the computed one back.
            it.pgctrlPrevidRetencoes->SetActivePage(it.tbPrincipal);
            click("chkLiberaRetencaoPrincipal", &it);
            retype("edtPrincipalRetApurada", "110", &it);
            focus("edtPrevBaseCalculo", &it);
            EXPECT_NEAR(i.FieldByName("PREV_TOTAL_PRINCIPAL")->AsFloat(), 90, 1e-9) << "110 - 20";
            retype("edtPrevBaseCalculo", "1000", &it);
            focus("edtPrincipalSub", &it);
            EXPECT_EQ(i.FieldByName("PREV_RETENCAO_PRINCIPAL")->AsFloat(), 110);
            click("chkLiberaRetencaoPrincipal", &it);
            EXPECT_EQ(i.FieldByName("PREV_RETENCAO_PRINCIPAL")->AsFloat(), 110) << "11 % of 1,000.00";
            // A supplier paying on gross revenue takes the CPRB rate.
            Local("UPDATE erp_mat.fornecedor SET previdencia_sobre_receita_bru = 1 WHERE codigo_fornecedor = 10");
            focus("edtTipoImposto", &it);
            focus("edtTipoServico", &it);
            EXPECT_EQ(i.FieldByName("PREV_ALIQUOTA")->AsFloat(), 3.5);
            EXPECT_EQ(i.FieldByName("PREV_RETENCAO_PRINCIPAL")->AsFloat(), 35);
            // The service, a direct application, stored without its distribution is told so.
            dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 1.020,00 ) !"));
            click("B_Grava", &it);
        });
        click("b_add_item", &ed);
    });
    EXPECT_EQ(Item("prev_possui_contribuicao, codigo_tipo_imposto, codigo_tipo_servico, prev_base_calculo, "
                   "prev_retencao_principal, prev_total_principal, prev_retencao_adicional, prev_total_geral",
                   102),
              "1;13;100000020;1000;35;15;4;19");
}

// The minimum of the social-security retention is the invoice's (IN RFB 971/2009 art. 120 I): 11 %
// of a 90.00 service is 9.90, below R$ 10.00, and nothing is withheld; with a second such service
// the invoice withholds 19.80, of which the item's share is its 9.90. (The items are kept in stock so
// that leaving them asks for no cost distribution.)
TEST_F(ItemEntradaEditor, TheItemShowsItsShareOfWhatTheInvoiceWithholdsForSocialSecurity)
{
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, reinf_retencao_previdenciaria, "
          "reinf_aliquota_principal, permitir_todas_categorias) VALUES (13, 'INSS Retido', 1, 1, 11, 1) "
          "ON CONFLICT (tipo_imposto) DO NOTHING");
    NovaNota(1, 180);
    auto servico = [&](int sequencial) {
        Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                             "codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, valor_unitario_item, "
                             "valor_mercadoria, valor_total, codigo_operacao, codigo_empresa, prev_possui_contribuicao, "
                             "codigo_tipo_imposto, prev_base_calculo, prev_aliquota, prev_retencao_principal, "
                             "prev_total_principal, prev_total_geral) VALUES (%1, %2, 100, 1, 1, 1, 1, 90, 90, 90, '2933', 1, 1, "
                             "13, 90, 11, 9.90, 9.90, 9.90)")
                  .arg(sequencial)
                  .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()));
    };
    auto retido = [&] {
        QString texto;
        NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            ed.AbreItens();
            dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
                texto = it.lbRetidoPrevidencia->Caption();
                dialogs.expectMessage(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), mrNo);
                click("B_Sair", &it);
            });
            click("b_modifica_item", &ed);
        });
        return texto;
    };
    // What each item stores as its total is the share the label shows.
    auto totais = [&] {
        Local(QStringLiteral("SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(%1)")
                  .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()));
        return Local("SELECT string_agg(concat_ws(';', sequencial_item_entrada, prev_total_principal, prev_total_geral), '|' "
                     "ORDER BY sequencial_item_entrada) FROM erp_mat.item_entrada").toString() + QLatin1Char('#') +
               Local("SELECT coalesce(string_agg(imposto_creditado::text, '|'), '') FROM erp_mat.tributacao_entrada "
                     "WHERE tipo_imposto = 13").toString();
    };
    servico(921);
    EXPECT_EQ(retido(), QString::fromUtf8("Retido: 0,00 (a retenção da nota, 9,90, é menor que R$ 10,00 e não é retida)"));
    EXPECT_EQ(totais(), "921;9.90;0#") << "below the minimum nothing is withheld, the item's share is 0.00";
    servico(922);
    EXPECT_EQ(retido(), QString::fromUtf8("Retido: 9,90 (parte do item na retenção de 19,80 da nota)"));
    EXPECT_EQ(totais(), "921;9.90;9.90|922;9.90;9.90#19.80");
}

TEST_F(ItemEntradaEditor, ProcessesOfTheRetentionAreTakenOffItsTotal)
{
    // Company 1 is a branch of company 5: the processes are the head company's.
    Local("INSERT INTO erp_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (5, 1, 0)");
    Local("INSERT INTO erp_fis.reinf_processo (id_reinf_processo, numero_processo, codigo_tipo_processo, codigo_empresa) VALUES "
          "(1, '50012345620254047100', 2, 5), (2, '10880123456202511', 1, 1)");
    Local("INSERT INTO erp_fis.reinf_processo_suspensao (id_reinf_processo_suspensao, id_reinf_processo, codigo_suspensao, "
          "codigo_indicativo_suspensao, data_decisao) VALUES (11, 1, '1', '01', '2025-03-10'), (21, 2, '1', '03', '2025-05-02')");
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, reinf_retencao_previdenciaria, "
          "reinf_aliquota_principal, permitir_todas_categorias) VALUES (13, 'INSS Retido', 1, 1, 11, 1) "
          "ON CONFLICT (tipo_imposto) DO NOTHING");
    NovaNota(1, 1000);
    Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                         "codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, valor_unitario_item, "
                         "valor_mercadoria, valor_total, codigo_operacao, situacao_tributaria, situacao_tributaria_ipi, "
                         "situacao_tributaria_pis, situacao_tributaria_cofins, codigo_empresa, prev_possui_contribuicao, "
                         "codigo_tipo_imposto, codigo_tipo_servico, prev_base_calculo, prev_aliquota, prev_retencao_principal, "
                         "prev_retencao_subcontratado, prev_retencao_adicional) VALUES (904, %1, 102, 1, 1, 1, 1, 1000, 1000, "
                         "1000, '2556', '040', '03', '70', '70', 1, 1, 13, 100000020, 1000, 11, 110, 20, 40)")
              .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()));
    // A row of a process of the branch itself does not count for the head company's list.
    Local("INSERT INTO erp_mat.item_entrada_processo (sequencial_item_entrada, tipo, id_reinf_processo_suspensao, valor) "
          "VALUES (904, 'P', 21, 7)");
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            it.PageControl4->SetActivePage(it.tsPrevidencia);
            dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Processos>([&](TF_Nota_Entrada_Detalhe_Item_Processos &p) {
                EXPECT_EQ(p.Caption(), "Valores não retidos por Processos Administrativos/Judiciais");
                EXPECT_EQ(p.qryItemProcesso.RecordCount(), 0) << "the branch's own process is not the head company's";
                // Cancelling the lookup right after "Adiciona" leaves no row.
                dialogs.expectModal<TF_PesquisaGlobal5>(mrCancel);
                click("b_add_obj_custo_empenho", &p);
                EXPECT_EQ(p.qryItemProcesso.RecordCount(), 0);
                dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &l) {
                    ASSERT_TRUE(l.Query->Locate(QStringLiteral("ID"), 11));
                    click(QStringLiteral("B_OK"), &l);
                });
                click("b_add_obj_custo_empenho", &p);
                EXPECT_EQ(p.qryItemProcesso.FieldByName("NUMERO_PROCESSO")->AsString(), "50012345620254047100");
                EXPECT_EQ(p.qryItemProcesso.FieldByName("DESCRICAO_TIPO_PROCESSO")->AsString(), "Judicial");
                EXPECT_EQ(p.qryItemProcesso.FieldByName("DESCRICAO_INDICATIVO_SUSPENSAO")->AsString(),
                          QString::fromUtf8("Liminar em Mandado de Segurança"));
                dialogs.expectMessage(QString::fromUtf8("O valor retido não foi informado"));
                EXPECT_THROW(p.qryItemProcesso.Post(), EAbort);
                p.qryItemProcesso.FieldByName("VALOR")->SetAsFloat(15);
                p.qryItemProcesso.Post();
                EXPECT_EQ(p.valorTotalDosProcessos(), 15);
                click("B_Sair", &p);
            });
            click("lblPrevProcessoPrincipal", &it);
            // 110.00 less 20.00 of subcontractors and 15.00 not withheld; the additional retention is
            // recomputed from its bases, which are empty.
            EXPECT_EQ(i.FieldByName("PREV_VALOR_PROCESSO_PRINCIPAL")->AsFloat(), 15);
            EXPECT_NEAR(i.FieldByName("PREV_TOTAL_PRINCIPAL")->AsFloat(), 75, 1e-9);
            EXPECT_NEAR(i.FieldByName("PREV_TOTAL_ADICIONAL")->AsFloat(), 0, 1e-9);
            // The service, a direct application, stored without its distribution is told so.
            dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 1.000,00 ) !"));
            click("B_Grava", &it);
        });
        click("b_modifica_item", &ed);
    });
    EXPECT_EQ(Local("SELECT string_agg(tipo || ':' || id_reinf_processo_suspensao || ':' || valor, ' ' ORDER BY "
                    "id_item_entrada_processo) FROM erp_mat.item_entrada_processo WHERE sequencial_item_entrada = 904")
                  .toString(),
              "P:21:7 P:11:15");
    EXPECT_EQ(Item("prev_valor_processo_principal, prev_total_principal", 102), "15;75");
}

TEST_F(ItemEntradaEditor, AnImportDeclarationWithTwoAdditions)
{
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "estoque, importacao) VALUES (3, 'Importação de Insumos', 1, 1, 1, 1)");
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
          "(3101, 'EI', 'COMPRA PARA INDUSTRIALIZACAO DO EXTERIOR', 'E')");
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (30, 'Embalajes del Plata SA', 1), (31, 'Fábrica Inativa', 1)");
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, uf, situacao, id_entidade) VALUES "
          "(30, 'Embalajes del Plata SA', 'EX', 'A', 30), (31, 'Fábrica Inativa', 'EX', 'I', 31)");
    NovaNota(3, 100);
    H().Edit();
    Campo("UF_CLIENTE_FORNECEDOR", "EX");  // an import: a CFOP from abroad suits only a supplier abroad
    H().Post();
    H().CommitUpdates();
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_TRUE(it.TS_Importacao->TabVisible()) << "an import category";
            type("DBEdit1", "100", &it);
            focus("DBEdit2", &it);
            type("DBEdit2", "10", &it);
            type("DBEdit3", "10", &it);
            focus("DBEditCfop", &it);
            retype("DBEditCfop", "3101", &it);
            focus("DBEditSituacao", &it);
            retype("DBEditSituacao", "040", &it);
            ed.Q_Item_Entrada.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
            focus("DBEditBaseIcms", &it);
            it.PageControl1->SetActivePage(it.TS_Importacao);
            it.PageControl2->SetActivePage(it.TS_Declaracao);
            type("DBEdit62", "2612345678", &it);
            type("DBEdit66", "sp", &it);
            focus("DBEdit67", &it);
            EXPECT_EQ(i.FieldByName("UF_DESEMBARACO")->AsString(), "SP");
            EXPECT_EQ(it.lbUfDesembaraco->Caption(), QString::fromUtf8("São Paulo"));
            type("DBEdit67", "Porto de Santos", &it);
            // An inactive exporter is no exporter.
            type("DBEdtExportador", "31", &it);
            focus("DBEdit62", &it);
            EXPECT_TRUE(i.FieldByName("ID_ENTIDADE_EXPORTADOR")->IsNull());
            retype("DBEdtExportador", "30", &it);
            focus("DBEdit62", &it);
            EXPECT_EQ(i.FieldByName("ID_ENTIDADE_EXPORTADOR")->AsInteger(), 30);
            EXPECT_EQ(it.DBTxtEsportador->Caption(), "Embalajes del Plata SA");
            i.FieldByName("TIPO_DI")->SetAsInteger(0);
            i.FieldByName("DATA_REGISTRO_DI")->SetAsDateTime(QDateTimeToDateTime(QDateTime(QDate::currentDate().addDays(-5), QTime())));
            i.FieldByName("DATA_DESEMBARACO")->SetAsDateTime(QDateTimeToDateTime(QDateTime(QDate::currentDate().addDays(-3), QTime())));
            it.PageControl2->SetActivePage(it.TS_Valores);
            type("DBEdit26", "100", &it);
            type("DBEdit36", "12", &it);
            type("DBEdit61", "14", &it);
            type("DBEdit64", "0,38", &it);
            focus("DBEdit26", &it);
            // The intermediary of an import ordered through a third party; none for an import of its own.
            it.PageControl2->SetActivePage(it.TS_Intermediador);
            it.rgViaTransporteIntermediador->SetItemIndex(0);
            ASSERT_TRUE(it.DBEValorAdicionalRenovacao->isVisible()) << "Marítima";
            it.rgTipoIntermediador->SetItemIndex(2);
            EXPECT_EQ(i.FieldByName("IMPORT_TIPO_INTERMEDIADOR")->AsInteger(), 3) << "Importação por encomenda";
            ASSERT_TRUE(it.DBIntermediador->isVisible());
            type("DBIntermediador", "10", &it);
            focus("DBEValorAdicionalRenovacao", &it);
            EXPECT_EQ(it.DBTxtIntermediador->Caption(), "Embalagens Paulista");
            EXPECT_EQ(i.FieldByName("IMPORT_ID_ENTIDADE_INTER")->AsInteger(), 10);
            type("DBEValorAdicionalRenovacao", "25", &it);
            focus("DBIntermediador", &it);
            EXPECT_EQ(i.FieldByName("IMPORT_VALOR_ADICIONAL_RENOV")->AsFloat(), 25);
            it.rgTipoIntermediador->SetItemIndex(0);
            EXPECT_FALSE(it.DBIntermediador->isVisible());
            EXPECT_TRUE(i.FieldByName("IMPORT_ID_ENTIDADE_INTER")->IsNull());
            it.rgViaTransporteIntermediador->SetItemIndex(3);
            EXPECT_FALSE(it.DBEValorAdicionalRenovacao->isVisible()) << "Aérea";
            EXPECT_EQ(i.FieldByName("IMPORT_VALOR_ADICIONAL_RENOV")->AsFloat(), 0);
            it.PageControl2->SetActivePage(it.TS_Adicao);
            // The first addition: refused without its number, then without its manufacturer.
            dialogs.expectModal<TF_NotaEntradaDetalheItemAdicao_Novo>([&](TF_NotaEntradaDetalheItemAdicao_Novo &a) {
                EXPECT_EQ(a.Caption(), QString::fromUtf8("Adição"));
                dialogs.expectMessage(QString::fromUtf8("O campo número adição deve ser informado!"));
                EXPECT_THROW(a.Grava(), EAbort);
                type("DBEdit1", "001", &a);
                dialogs.expectMessage(QString::fromUtf8("Código do Fabricante inválido ou não informado!"));
                EXPECT_THROW(a.Grava(), EAbort);
                type("DBEdtCodFabricante", "30", &a);
                type("DBEdit3", "12,50", &a);
                click("B_Grava", &a);
            });
            click("SpeedButton12", &it);
            EXPECT_EQ(ed.Q_Item_Entrada.State(), dsEdit) << "the item was stored before its addition";
            dialogs.expectModal<TF_NotaEntradaDetalheItemAdicao_Novo>([&](TF_NotaEntradaDetalheItemAdicao_Novo &a) {
                type("DBEdit1", "002", &a);
                type("DBEdtCodFabricante", "30", &a);
                focus("DBEdit3", &a);
                click("B_Grava", &a);
            });
            click("SpeedButton12", &it);
            EXPECT_EQ(it.Q_Adicao.RecordCount(), 2);
            click("B_Grava", &it);
        });
        click("b_add_item", &ed);
    });
    EXPECT_EQ(Item("numero_di, uf_desembaraco, local_desembaraco, id_entidade_exportador, base_calculo_importacao, "
                   "despesas_aduaneiras, valor_imposto_importacao, iof",
                   100),
              "2612345678;SP;Porto de Santos;30;100;12;14;0.38");
    EXPECT_EQ(Item("tpvia_transporte_intermediario, import_tipo_intermediador, import_valor_adicional_renov", 100), "4;1;0");
    EXPECT_EQ(Local("SELECT string_agg(a.numero_adicao || ':' || a.codigo_fabricante || ':' || coalesce(a.desconto, 0), ' ' "
                    "ORDER BY a.numero_adicao) FROM erp_mat.item_entrada_adicao a JOIN erp_mat.item_entrada i ON "
                    "i.sequencial_item_entrada = a.sequencial_item_entrada WHERE i.codigo_material = 100")
                  .toString(),
              "001:30:12.50 002:30:0");
}

TEST_F(ItemEntradaEditor, TheDifalSplitOfAnItemFromAnotherState)
{
    // 1,000.00 from São Paulo (12 %) into a state of 18 % with a poverty fund of 2 %, on the double
    // base (LC 87/96 art. 13 §1º and §6º; the fund on the destination base, Conv. ICMS 93/2015).
    NovaNota(1, 1000);
    ItemDeMil(905, "2556", "000", 12, 120);
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            ASSERT_TRUE(it.tbDifal->TabVisible()) << "a CFOP of another state";
            it.PageControl4->SetActivePage(it.tbDifal);
            dialogs.expectMessage(QString::fromUtf8("A Alíquota UF Término não foi informada.\r\nPor Favor Verifique!"));
            click("btnCalculoDifal", &it);
            EXPECT_EQ(i.FieldByName("DIFAL_BASE_ICMS_DESTINO")->AsFloat(), 0);
            type("edtDifaAliquotaUFDestino", "18", &it);
            type("edtDifaAliquotaInterEstadual", "12", &it);
            type("edtDifaPercentualPobreza", "2", &it);
            focus("edtDifaBaseCalcUFTermino", &it);
            click("btnCalculoDifal", &it);
            // (1,000 - 120) / (1 - 0.20) = 1,100.00; fund 2 % = 22.00; 20 % of 1,100 = 220 less the
            // origin's 120 = 100, less the fund: 78.00, all of it the destination's (share 100 %).
            EXPECT_EQ(i.FieldByName("DIFAL_PERCENTUAL_PARTILHA")->AsFloat(), 100);
            EXPECT_EQ(i.FieldByName("DIFAL_BASE_ICMS_DESTINO")->AsFloat(), 1100);
            EXPECT_EQ(i.FieldByName("DIFAL_VALOR_COMBATE_POBREZA")->AsFloat(), 22);
            EXPECT_EQ(i.FieldByName("DIFAL_VALOR_ICMS_DESTINO")->AsFloat(), 78);
            EXPECT_EQ(i.FieldByName("DIFAL_VALOR_ICMS_INICIO")->AsFloat(), 0);
            EXPECT_NE(i.FieldByName("FORMA_CALCULO_DIFAL")->AsString(), "U") << "the double base";
            // A share of 40 %: 31.20 to the destination, 46.80 to the origin.
            retype("edtDifaPercentualPartilha", "40", &it);
            focus("edtDifaBaseCalcUFTermino", &it);
            click("btnCalculoDifal", &it);
            EXPECT_EQ(i.FieldByName("DIFAL_VALOR_ICMS_DESTINO")->AsFloat(), 31.2);
            EXPECT_EQ(i.FieldByName("DIFAL_VALOR_ICMS_INICIO")->AsFloat(), 46.8);
            // A CFOP within the state has no DIFAL tab (and does not suit a supplier of another state).
            Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
                  "(1556, 'DE', 'COMPRA DE MATERIAL PARA USO OU CONSUMO', 'E')");
            it.PageControl4->SetActivePage(it.tsICMS);
            retype("DBEditCfop", "1556", &it);
            dialogs.expectMessage(QString::fromUtf8("Não pode utilizar este CFOP, pois não é Fora do Estado!"));
            focus("DBEditSituacao", &it);
            dialogs.verify();
            EXPECT_FALSE(it.tbDifal->TabVisible());
            retype("DBEditCfop", "2556", &it);
            focus("DBEditSituacao", &it);
            click("B_Grava", &it);
        });
        click("b_modifica_item", &ed);
    });
    EXPECT_EQ(Item("difal_base_icms_destino, difal_valor_combate_pobreza, difal_valor_icms_destino, difal_valor_icms_inicio", 100),
              "1100;22;31.2;46.8");
}

TEST_F(ItemEntradaEditor, ASpecialRegimeCategorySplitsTheIcmsIntoTheValueDueAndTheRelievedValue)
{
    // Base 1,000.00 at 12 % with 10 % relief: the ICMS due is (1,000 - 100) x 12 % = 108.00 and the
    // relieved value the full 120.00 less that, 12.00.
    Local("UPDATE erp_mat.categoria_nota_entrada SET possui_regime_especial = 1 WHERE sequencial_categoria_entrada = 1");
    NovaNota(1, 1000);
    ItemDeMil(903, "2101", "000", 12, 120);
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_TRUE(it.Edt_AliquotaDesoneracao->isEnabled()) << "a special-regime category";
            EXPECT_FALSE(it.Edt_ValorDesoneracao->isEnabled()) << "the value is computed until released";
            type("Edt_AliquotaDesoneracao", "10", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_NEAR(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 108, 1e-9);
            EXPECT_NEAR(i.FieldByName("VALOR_DESONERACAO")->AsFloat(), 12, 1e-9);
            // Half the price: base 500.00, due (500 - 50) x 12 % = 54.00, relieved 60.00 - 54.00 = 6.00.
            retype("DBEdit3", "50", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_NEAR(i.FieldByName("BASE_CALCULO_ICMS")->AsFloat(), 500, 1e-9);
            EXPECT_NEAR(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 54, 1e-9);
            EXPECT_NEAR(i.FieldByName("VALOR_DESONERACAO")->AsFloat(), 6, 1e-9);
            // Released: the relieved value is typed and stays while the rate is not changed.
            click("chkLiberadaValorDesoneracao", &it);
            EXPECT_TRUE(it.Edt_ValorDesoneracao->isEnabled());
            retype("Edt_ValorDesoneracao", "7,50", &it);
            focus("Edt_AliquotaDesoneracao", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_NEAR(i.FieldByName("VALOR_DESONERACAO")->AsFloat(), 7.5, 1e-9);
            // A new relief rate withdraws the release: 20 % gives due (500 - 100) x 12 % = 48.00
            // and relieved 12.00.
            retype("Edt_AliquotaDesoneracao", "20", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("LIBERA_VALOR_DESONERACAO1")->AsInteger(), 0);
            EXPECT_NEAR(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 48, 1e-9);
            EXPECT_NEAR(i.FieldByName("VALOR_DESONERACAO")->AsFloat(), 12, 1e-9);
            // Released again and withdrawn by hand: the same split; no rate at all, no relief.
            click("chkLiberadaValorDesoneracao", &it);
            retype("Edt_ValorDesoneracao", "7,50", &it);
            click("chkLiberadaValorDesoneracao", &it);
            EXPECT_NEAR(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 48, 1e-9);
            EXPECT_NEAR(i.FieldByName("VALOR_DESONERACAO")->AsFloat(), 12, 1e-9);
            retype("Edt_AliquotaDesoneracao", "0", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_EQ(i.FieldByName("VALOR_DESONERACAO")->AsFloat(), 0);
            retype("Edt_AliquotaDesoneracao", "10", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_NEAR(i.FieldByName("VALOR_DESONERACAO")->AsFloat(), 6, 1e-9);
            // An ICMS value typed by hand stays; the relieved value still follows the rate:
            // 60.00 - (500 - 100) x 12 % = 12.00.
            click("chkLiberadoICMS", &it);
            retype("DBEditValorIcms", "50,00", &it);
            retype("Edt_AliquotaDesoneracao", "20", &it);
            focus("DBEditBaseIcms", &it);
            EXPECT_NEAR(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 50, 1e-9);
            EXPECT_NEAR(i.FieldByName("VALOR_DESONERACAO")->AsFloat(), 12, 1e-9);
            click("B_Grava", &it);
        });
        click("b_modifica_item", &ed);
    });
    EXPECT_EQ(Item("aliquota_desoneracao, valor_desoneracao, valor_icms_nfe::numeric(15,2)", 100), "20;12.00;50.00");
    // A category without the regime: the fields stay closed and a relief without motive goes.
    Local("UPDATE erp_mat.categoria_nota_entrada SET possui_regime_especial = 0 WHERE sequencial_categoria_entrada = 1");
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_FALSE(it.Edt_AliquotaDesoneracao->isEnabled());
            EXPECT_FALSE(it.chkLiberadaValorDesoneracao->isEnabled());
            click("B_Grava", &it);
        });
        click("b_modifica_item", &ed);
    });
    EXPECT_EQ(Item("aliquota_desoneracao, valor_desoneracao", 100), "0;0.00");
}

TEST_F(ItemEntradaEditor, TheIvaPageOfACompanyUnderTheValueAddedTax)
{
    // A company in Paraguay: the IVA is typed over the ICMS columns and is included in the price
    // (Ley 6380/2019): 1,000.00 at 5 % holds 1,000 x 5 / 105 = 47.62 of tax on a base of 952.38.
    Local("UPDATE erp.config_erp SET codigo_pais_empresa = 5860");
    NovaNota(1, 1000);
    ItemDeMil(904, "2101", "020", 10, 100);
    lista->Q_ConfigErp.Close();
    lista->Q_ConfigErp.Open();
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            EXPECT_TRUE(it.tsIVA->isVisible());
            retype("DBEditRubro", "000", &it);
            focus("DBEditInciso", &it);
            EXPECT_EQ(it.lbRubro->Caption(), "Tributada integralmente");
            retype("edtIvaAliquota", "5", &it);
            focus("DBEditInciso", &it);
            EXPECT_NEAR(i.FieldByName("BASE_CALCULO_ICMS")->AsFloat(), 952.38, 1e-9);
            EXPECT_NEAR(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 47.62, 1e-9);
            EXPECT_NE(i.FieldByName("TRIBUTACAO_ALTERADA_MANUAL")->AsInteger(), 1);
            retype("edtIvaBase", "900", &it);
            focus("DBEditInciso", &it);
            EXPECT_EQ(i.FieldByName("TRIBUTACAO_ALTERADA_MANUAL")->AsInteger(), 1);
            // A value typed by hand is not recomputed.
            retype("edtIvaValor", "44,00", &it);
            type("DBEditInciso", "II", &it);
            type("DBEditCasilla", "10", &it);
            EXPECT_NEAR(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), 44, 1e-9);
            click("B_Grava", &it);
        });
        click("b_modifica_item", &ed);
    });
    EXPECT_EQ(Item("situacao_tributaria, aliquota_icms_nfe, valor_icms_nfe::numeric(15,2), iva_inciso, iva_caixa, "
                   "tributacao_alterada_manual", 100),
              "000;5;44.00;II;10;1");
}

// Ten trays at 100.00 bought from São Paulo by a company of Rio Grande do Sul, typed in the item
// editor as a clerk does, then the invoice closed: each case's ICMS base, tax and credit, PIS/COFINS
// base and credit, unit cost, entry-book row and payable, worked by hand from the rule beside it.
// Interstate ICMS 12 % (Res. SF 22/89); PIS 1.65 % and COFINS 7.6 % (Leis 10.637/2002 and
// 10.833/2003).
TEST_F(ItemEntradaEditor, TheTaxesCreditsCostBookAndPayableOfTypedItems)
{
    Local("UPDATE erp_mat.categoria_nota_entrada SET livro_fiscal = 1 WHERE sequencial_categoria_entrada = 1");
    Local("UPDATE erp_fis.situacao_tributaria_pis_cofins SET aliq_pis_nao_cumulativo = 1.65, aliq_cofins_nao_cumulativo = 7.6 "
          "WHERE codigo_situacao_pis_cofins = '50'");
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
          "(2128, 'FE', 'COMPRA PARA UTILIZACAO NA PRESTACAO DE SERVICO SUJEITA AO ISSQN', 'E'), "
          "(2257, 'FE', 'COMPRA DE ENERGIA ELETRICA PARA CONSUMO POR DEMANDA CONTRATADA', 'E')");
    // PIS/COFINS credit base 04 of the EFD-Contribuições for the electricity: "energia elétrica e
    // térmica, inclusive sob a forma de vapor".
    Local("INSERT INTO erp_fis.base_credito_cfop VALUES (2128, 2), (2257, 2), (2257, 4) ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fis.tipo_credito_cfop VALUES (2128, 101), (2257, 101) ON CONFLICT DO NOTHING");
    struct Caso {
        const char *nome;
        const char *cfop, *ipi, *pis;  // CFOP, IPI and PIS/COFINS situations
        const char *desconto, *frete, *valorIpi, *aliquotaIpi;  // empty: not typed
        double baseIcms, icms;
        int creditaIcms;
        double basePis, valorPis, valorCofins, custo;
        const char *livro;   // CFOP;accounting value;ICMS base;ICMS;IPI base;IPI
        const char *titulo;
        const char *tique = nullptr;  // a credit switch the clerk tries to tick last
        const char *cfopDepois = nullptr;  // the CFOP the clerk changes the item to at the end
        bool reaberto = false;             // ... after saving the item and opening it again
        const char *ramo = nullptr;        // the company's branch of activity, when it is not industrial or not
    };
    const Caso casos[] = {
        // Goods for industrialisation: ICMS 120.00 credited; the PIS/COFINS base is the purchase
        // less its ICMS (art. 3º §2º III, Lei 14.592/2023): 880.00, PIS 14.52, COFINS 66.88, both
        // credited; cost (1,000.00 - 120.00 - 14.52 - 66.88) / 10 = 79.86.
        {"industrialisation with PIS/COFINS credit", "2101", "03", "50", "", "", "", "", 1000, 120, 1, 880, 14.52, 66.88,
         79.86, "2101;1000.00;1000.00;120.00;0.00;0.00", "1000.00"},
        // Use and consumption (LC 87/96 art. 33 I): the ICMS highlighted is no credit and stays in
        // the cost, 100.00; the book has it under "Outras".
        {"use and consumption", "2556", "03", "70", "", "", "", "", 1000, 120, 0, 880, 0, 0, 100.00,
         "2556;1000.00;0.00;0.00;0.00;0.00", "1000.00"},
        // An item discount of 50.00: goods 950.00, ICMS 114.00; the discount counted once:
        // (950.00 - 114.00) / 10 = 83.60; the invoice's total and payable 950.00.
        {"item discount", "2101", "03", "70", "50", "", "", "", 950, 114, 1, 836, 0, 0, 83.60,
         "2101;950.00;950.00;114.00;0.00;0.00", "950.00"},
        // Freight of 100.00 in the ICMS base (LC 87/96 art. 13 §1º II b): 1,100.00, ICMS 132.00,
        // credited whole: (1,000.00 + 100.00 - 132.00) / 10 = 96.80; document 1,100.00.
        {"freight", "2101", "03", "70", "", "100", "", "", 1100, 132, 1, 968, 0, 0, 96.80,
         "2101;1100.00;1100.00;132.00;0.00;0.00", "1100.00"},
        // IPI 10 % on goods and freight, 110.00, credited by the industrial buyer (RIPI art. 225) and
        // out of its ICMS base (CF art. 155 §2º XI): (1,000 + 110 - 110 - 132 + 100) / 10 = 96.80;
        // the header's IPI follows the item: document 1,210.00.
        {"IPI credited with freight", "2101", "00", "70", "", "100", "110", "10", 1100, 132, 1, 968, 0, 0, 96.80,
         "2101;1210.00;1100.00;132.00;1100.00;110.00", "1210.00"},
        // Use and consumption with IPI 100.00: no IPI credit (RIPI art. 226), the IPI joins the
        // ICMS base (CF art. 155 §2º XI): 1,100.00 at 12 % = 132.00, not credited either; the PIS
        // base 1,000 + 100 - 132 = 968.00; cost (1,000.00 + 100.00) / 10 = 110.00.
        {"use and consumption with IPI", "2556", "00", "70", "", "", "100", "10", 1100, 132, 0, 968, 0, 0, 110.00,
         "2556;1100.00;0.00;0.00;0.00;0.00", "1100.00"},
        // The purpose decides, not the clerk's tick (LC 87/96 art. 33 I; RIPI art. 226 I): "ICMS (-)"
        // on use and consumption stays off, the ICMS stays in the cost, 100.00, and out of the book.
        {"use and consumption, ICMS (-) ticked", "2556", "03", "70", "", "", "", "", 1000, 120, 0, 880, 0, 0, 100.00,
         "2556;1000.00;0.00;0.00;0.00;0.00", "1000.00", "cbIcms"},
        // "IPI (-)" likewise: the IPI stays in the cost, (1,000.00 + 100.00) / 10 = 110.00.
        {"use and consumption with IPI, IPI (-) ticked", "2556", "00", "70", "", "", "100", "10", 1100, 132, 0, 968, 0, 0,
         110.00, "2556;1100.00;0.00;0.00;0.00;0.00", "1100.00", "cbIpi"},
        // Typed as use and consumption, then changed to industrialisation: the purpose gives the credit
        // again (LC 87/96 arts. 19-20) and the ICMS situation "000" is taxed, so "ICMS (-)" is on and
        // enabled again: ICMS 120.00 credited, cost (1,000.00 - 120.00) / 10 = 88.00.
        {"use and consumption changed back to industrialisation", "2556", "03", "70", "", "", "", "", 1000, 120, 1, 880, 0,
         0, 88.00, "2101;1000.00;1000.00;120.00;0.00;0.00", "1000.00", nullptr, "2101"},
        // The same with IPI 10 % = 100.00 under situation "00": "IPI (-)" is on again (RIPI art. 225)
        // and the IPI leaves the ICMS base (CF art. 155 §2º XI): 1,000.00, ICMS 120.00; PIS base
        // 1,000 - 120 = 880.00; cost (1,000 + 100 - 100 - 120) / 10 = 88.00; document 1,100.00.
        {"use and consumption with IPI changed back to industrialisation", "2556", "00", "70", "", "", "100", "10", 1000, 120,
         1, 880, 0, 0, 88.00, "2101;1100.00;1000.00;120.00;1000.00;100.00", "1100.00", nullptr, "2101"},
        // The same item saved as use and consumption and opened again: it opens with both switches
        // off, and the CFOP changed to 2101 gives both credits back as when it was typed (LC 87/96
        // arts. 19-20; RIPI art. 226 I): ICMS 120.00 and IPI 100.00 in the book, cost 88.00.
        {"saved use and consumption with IPI reopened and changed to industrialisation", "2556", "00", "70", "", "", "100",
         "10", 1000, 120, 1, 880, 0, 0, 88.00, "2101;1100.00;1000.00;120.00;1000.00;100.00", "1100.00", nullptr, "2101",
         true},
        // Goods for use in a service under the ISSQN (x128): the service that follows is not taxed by
        // the ICMS, so neither its ICMS (LC 87/96 art. 20 §3º II) nor its IPI (RIPI art. 226 I) is a
        // credit; the IPI joins the ICMS base (CF art. 155 §2º XI): 1,100.00 at 12 % = 132.00; PIS
        // base 1,000 + 100 - 132 = 968.00; cost (1,000.00 + 100.00) / 10 = 110.00; booked without credit.
        {"goods for a service under the ISSQN", "2128", "00", "70", "", "", "100", "10", 1100, 132, 0, 968, 0, 0, 110.00,
         "2128;1100.00;0.00;0.00;0.00;0.00", "1100.00"},
        // Electricity bought under contracted demand by a meat packer, which slaughters and processes
        // (an industrial establishment, told by its branch where it records nothing): consumed in
        // its industrialisation, its ICMS 120.00 is credited (LC 87/96 art. 33 II b) and leaves the
        // cost, (1,000.00 - 120.00) / 10 = 88.00; booked taxed.
        {"electricity under contracted demand typed by a meat packer", "2257", "03", "70", "", "", "", "", 1000, 120, 1, 880,
         0, 0, 88.00, "2257;1000.00;1000.00;120.00;0.00;0.00", "1000.00", nullptr, nullptr, false, "FRIG"},
        // The same bought by a packaging distributor: no credit before 2033 (art. 33 II d), the
        // ICMS stays in the cost, 100.00, and the book has it under "Outras".
        {"electricity under contracted demand typed by a distributor", "2257", "03", "70", "", "", "", "", 1000, 120, 0, 880,
         0, 0, 100.00, "2257;1000.00;0.00;0.00;0.00;0.00", "1000.00", nullptr, nullptr, false, "OUTR"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        H().Close();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.tributacao_entrada, erp_fis.livro_entrada, "
              "erp_fin.titulo_pagar, erp_mat.titulo_fechamento_nota CASCADE");
        Local(QStringLiteral("UPDATE erp_fis.empresa SET ramo_atividade = %1, estabelecimento_industrial = NULL "
                             "WHERE codigo_empresa = 1")
                  .arg(c.ramo ? QStringLiteral("'%1'").arg(QLatin1String(c.ramo)) : QStringLiteral("NULL")));
        H().Open();
        NovaNota(1, 1000);
        NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            TQuery &i = ed.Q_Item_Entrada;
            auto mudaCfop = [&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
                EXPECT_FALSE(it.cbIcms->isEnabled()) << "locked while the purpose forbids the credit";
                focus("DBEditCfop", &it);
                retype("DBEditCfop", c.cfopDepois, &it);
                focus("DBEditBaseIcms", &it);
                EXPECT_TRUE(it.cbIcms->isEnabled()) << "the purpose gives the credit again";
            };
            auto confere = [&] {
                EXPECT_DOUBLE_EQ(i.FieldByName("BASE_CALCULO_ICMS")->AsFloat(), c.baseIcms);
                EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_ICMS_NFE")->AsFloat(), c.icms);
                EXPECT_EQ(i.FieldByName("CREDITA_ICMS")->AsInteger(), c.creditaIcms);
                EXPECT_DOUBLE_EQ(i.FieldByName("BASE_CALCULO_PIS")->AsFloat(), c.basePis);
                EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_PIS_NFE")->AsFloat(), c.valorPis);
                EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_COFINS_NFE")->AsFloat(), c.valorCofins);
            };
            dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
                type("DBEdit1", "100", &it);
                focus("DBEdit2", &it);
                type("DBEdit2", "10", &it);
                type("DBEdit3", "100", &it);
                if (*c.desconto)
                    type("DBEdit17", c.desconto, &it);
                if (*c.frete)
                    type("DBEditFrete", c.frete, &it);
                if (*c.valorIpi)
                    type("DBEdit15", c.valorIpi, &it);
                focus("DBEditCfop", &it);
                retype("DBEditCfop", c.cfop, &it);
                focus("DBEditSituacao", &it);
                retype("DBEditSituacao", "000", &it);
                it.PageControl4->SetActivePage(it.tsIPI);
                focus("DBEditSituacaoIPI", &it);
                retype("DBEditSituacaoIPI", c.ipi, &it);
                if (*c.aliquotaIpi) {
                    focus("DBEdit5", &it);
                    retype("DBEdit5", c.aliquotaIpi, &it);
                    focus("DBEditBaseIpi", &it);
                }
                it.PageControl4->SetActivePage(it.tsPISCOFINS);
                focus("DBEditSituacaoPIS", &it);
                retype("DBEditSituacaoPIS", c.pis, &it);
                focus("DBEditBasePis", &it);
                it.PageControl4->SetActivePage(it.tsICMS);
                focus("DBEdit4", &it);
                retype("DBEdit4", "12", &it);
                focus("DBEditBaseIcms", &it);
                if (c.tique) {
                    click(c.tique, &it);
                    EXPECT_FALSE(it.findChild<QWidget *>(QLatin1String(c.tique))->isEnabled()) << "the purpose locks it";
                    EXPECT_EQ(i.FieldByName("CREDITA_IPI")->AsInteger(), 0);
                }
                if (c.cfopDepois && !c.reaberto)
                    mudaCfop(it);
                if (!c.reaberto)
                    confere();
                click("B_Grava", &it);
            });
            click("b_add_item", &ed);
            if (c.reaberto) {
                dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
                    EXPECT_FALSE(it.cbIpi->isEnabled()) << "a saved item of use and consumption opens locked";
                    mudaCfop(it);
                    EXPECT_TRUE(it.cbIpi->isEnabled());
                    confere();
                    click("B_Grava", &it);
                });
                click("b_modifica_item", &ed);
            }
        });
        EXPECT_EQ(Item("valor_unitario::numeric(15,2)", 100), QString::number(c.custo, 'f', 2));
        notaentrada::TFechamentoNota f(database.get());
        f.Fecha(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt());
        EXPECT_EQ(Sql("SELECT string_agg(concat_ws(';', codigo_natureza_operacao, valor_contabil, base_calculo_icms, "
                      "valor_icms, base_calculo_ipi, valor_ipi), '|') FROM erp_fis.livro_entrada"),
                  c.livro);
        EXPECT_EQ(Sql("SELECT string_agg(valor::text, '|') FROM erp_fin.titulo_pagar"), c.titulo);
    }
}

// The ST of an item computed from the margin typed on its ST page, shown beside what the supplier's
// document charged, which is kept (Convênio ICMS 142/2018 cl. 13): 10 x 100.00, MVA 40 %, internal
// rate 18 % in Rio Grande do Sul.
TEST_F(ItemEntradaEditor, TheStComputedFromTheMarginIsShownBesideTheDocumentsValue)
{
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
          "codigo_tipo_reducao, substituicao_tributaria) VALUES ('010', 'Tributada e com cobrança do ICMS por ST', 1, 0, 1)");
    NovaNota(1, 1000);
    ItemDeMil(904, "2101", "010", 12, 120);
    Local("UPDATE erp_mat.item_entrada SET valor_icms_st = 132, base_calculo_icms_st = 1400, aliquota_icms_st = 18, "
          "credita_icms_st = 1 "
          "WHERE sequencial_item_entrada = 904");
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.AbreItens();
        TQuery &i = ed.Q_Item_Entrada;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
            it.PageControl4->SetActivePage(it.tsICMSST);
            EXPECT_EQ(it.lbIcmsStCalculado->Caption(), "") << "no margin, nothing computed";
            focus("DBEditMargemSt", &it);
            retype("DBEditMargemSt", "40", &it);
            focus("DBEditBaseSt", &it);
            // From São Paulo at 12 %: MVA 1.40 x 0.88 / 0.82 = 1.502439; base 1,502.44; ST 270.4392 -
            // 120.00 = 150.44; the document's 132.00 is 18.44 short.
            EXPECT_EQ(it.lbIcmsStCalculado->Caption(),
                      QString::fromUtf8("ICMS ST calculado: 150,44 (base 1.502,44) - diferença da nota: -18,44"));
            EXPECT_EQ(i.FieldByName("VALOR_ICMS_ST")->AsFloat(), 132) << "the supplier's document stands";
            // Within the state at 18 %: base 1,000.00 x 1.40 = 1,400.00; ST 252.00 - 180.00 = 72.00.
            TQuery &h = ed.Lista->Q_Nota_Entrada;
            if (h.State() == dsBrowse)
                h.Edit();
            h.FieldByName("UF_CLIENTE_FORNECEDOR")->SetAsString("RS");
            i.FieldByName("ICMS")->SetAsFloat(18);
            i.FieldByName("VALOR_ICMS_NFE")->SetAsFloat(180);
            i.FieldByName("VALOR_ICMS_ST")->SetAsFloat(72);
            it.AtualizaIcmsStCalculado();
            EXPECT_EQ(it.lbIcmsStCalculado->Caption(),
                      QString::fromUtf8("ICMS ST calculado: 72,00 (base 1.400,00) - diferença da nota: 0,00"));
            h.FieldByName("UF_CLIENTE_FORNECEDOR")->SetAsString("SP");
            i.FieldByName("ICMS")->SetAsFloat(12);
            i.FieldByName("VALOR_ICMS_NFE")->SetAsFloat(120);
            i.FieldByName("VALOR_ICMS_ST")->SetAsFloat(132);
            click("B_Grava", &it);
        });
        click("b_modifica_item", &ed);
    });
    EXPECT_EQ(Item("margem_icms_st, valor_icms_st::numeric(15,2)", 100), "40;132.00");
}

// The invoice's total is the supplier's document total (vNF, NT 2016.002): the products plus the
// parts the header keeps beside its fields: 1,000.00 + insurance 30.00 + FCP-ST 5.00 + returned
// goods' IPI 2.00 - relieved ICMS 10.00 = 1,027.00.
TEST_F(ItemEntradaEditor, TheHeadersTotalHoldsThePartsOfTheDocumentTotal)
{
    NovaNota(1, 1000);
    Local("UPDATE erp_mat.nota_entrada SET valor_seguro = 30, valor_fcp_st = 5, valor_ipi_devolvido = 2, "
          "valor_icms_desonerado = 10");
    NoEditor([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.Valor_Total(nullptr);
        EXPECT_EQ(ed.Lista->Q_Nota_Entrada.FieldByName("VALOR_TOTAL")->AsCurrency(), Currency::fromCents(102700));
        ed.Lista->Q_Nota_Entrada.Cancel();
    });
}

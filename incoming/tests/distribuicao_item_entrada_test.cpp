// The financial distribution of an incoming item through the item editor and its line dialog: lines
// that use up the item's value and no more, the accounts and cost objects a line may take, the
// direct-application switch, and an apportionment table applied in one step.
#include "DistribuicaoItemEntrada.h"
#include "ItemEntradaTela.h"
#include "U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

using namespace erp::test;

namespace {

class DistribuicaoItemEntrada : public ItemEntradaTela {
protected:
    void SetUp() override
    {
        ItemEntradaTela::SetUp();
        Local("TRUNCATE erp_mat.objeto_custo_item_entrada, erp_ger.empenho, erp_ger.grupo_empenho, erp_ger.empenho_conta, "
              "erp_ger.objeto_custo_funcionario, erp_ger.tabela_rateio, erp_ger.tabela_rateio_item, erp_fis.conta_contabil, "
              "erp_fis.conta_contabil_objeto_custo");
        // 33 always distributes its items; 34 distributes direct applications only.
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
              "estoque, credita_icms, objeto_custo_item_nota_entrada) VALUES (33, 'Compra com Rateio', 1, 1, 1, 1, 1), "
              "(34, 'Compra para Consumo', 1, 1, 1, 1, 0)");
        Local("INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Despesas', 'D'), (2, 'Receitas', 'R')");
        Local("INSERT INTO erp_ger.empenho VALUES (3101, 'Manutenção de máquinas', 1, 1, 1), (3102, 'Material de limpeza', 1, 1, 1), "
              "(3103, 'Vendas', 1, 1, 2), (3104, 'Conta inativa', 0, 1, 1)");
        // The clerk (the database user) answers for the dispatch and the cold room.
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username) VALUES (77, 'Clara', upper(session_user))");
        Local("INSERT INTO erp_ger.objeto_custo_funcionario VALUES (40, 77), (41, 77)");
        Local("INSERT INTO erp_ger.empenho_conta VALUES (3101, 1, 40), (3101, 1, 41), (3102, 1, 41), (3103, 1, 40)");
        Local("INSERT INTO erp_ger.tabela_rateio VALUES (9, 'Manutenção 60/40')");
        Local("INSERT INTO erp_ger.tabela_rateio_item VALUES (1, 9, 3101, 40, 60), (2, 9, 3101, 41, 40)");
    }
    QString Linhas()
    {
        return Sql("SELECT string_agg(concat_ws(':', codigo_empenho, codigo_objeto_custo, valor), ';' ORDER BY "
                   "id_objeto_custo_item_entrada) FROM erp_mat.objeto_custo_item_entrada");
    }
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
};

}  // namespace

TEST_F(DistribuicaoItemEntrada, TheLinesUseUpTheItemsValueAndNoMore)
{
    NovaNota(33, 1000);
    Maquinas(800, 10, 100);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TPaginaDistribuicao &p = *it.Distribuicao;
        ASSERT_TRUE(it.TabSheet2->TabVisible()) << "the category distributes every item";
        EXPECT_EQ(p.lbADistribuir->Caption(), "1.000,00");
        // A new line proposes the whole remainder; 600.00 to the dispatch's maintenance.
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            EXPECT_EQ(d.Caption(), "Detalhes da Distribuição Financeira");
            EXPECT_EQ(p.Q_Objeto_Custo_Empenho.FieldByName("VALOR")->AsFloat(), 1000);
            retype("DBEdit3", "600", &d);
            type("DBEdit2", "3101", &d);
            type("DBEdit1", "40", &d);
            focus("DBEdit3", &d);
            EXPECT_EQ(d.DBText2->Caption(), "Manutenção de máquinas");
            EXPECT_EQ(d.DBText1->Caption(), "Expedição");
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        EXPECT_EQ(Linhas(), "3101:40:600.00");
        EXPECT_EQ(p.lbADistribuir->Caption(), "400,00");
        EXPECT_FALSE(it.DBEdit1->isEnabled()) << "an item with lines keeps its material";
        // More than the remainder is refused; 400.005 is 400.00 to the even cent and passes.
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            EXPECT_EQ(p.Q_Objeto_Custo_Empenho.FieldByName("VALOR")->AsFloat(), 400);
            retype("DBEdit3", "400,01", &d);
            type("DBEdit2", "3102", &d);
            type("DBEdit1", "41", &d);
            focus("DBEdit3", &d);
            dialogs.expectMessage(QString::fromUtf8("Valor maior que saldo a ser Distribuído!!!"));
            click("B_Grava", &d);
            dialogs.verify();
            EXPECT_TRUE(d.isVisible()) << "the line stays in the dialog";
            retype("DBEdit3", "400,005", &d);
            focus("DBEdit2", &d);
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        EXPECT_EQ(Linhas(), "3101:40:600.00;3102:41:400.00");
        // Nothing left to distribute.
        dialogs.expectMessage(QString::fromUtf8("Não há mais Saldo a ser Distribuído!!!"));
        click("b_add_obj_custo_empenho", &it);
        dialogs.verify();
        // Deleting the lines gives the material back.
        for (int k = 0; k < 2; ++k) {
            dialogs.expectMessage(QString::fromUtf8("Deseja excluir registro?"), mrYes);
            click("b_exc_obj_custo_empenho", &it);
        }
        EXPECT_EQ(Linhas(), "");
        EXPECT_TRUE(it.DBEdit1->isEnabled());
        click("B_Grava", &it);
    });
}

TEST_F(DistribuicaoItemEntrada, TheAccountsAndCostObjectsALineMayTake)
{
    NovaNota(33, 1000);
    Maquinas(810, 10, 100);
    const struct Caso {
        const char *nome, *conta, *objeto, *mensagem;
    } casos[] = {
        {"an income account", "3103", "40",
         "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um empenho "
         "financeiro! Verifique no cadastro de empenho!"},
        {"an inactive account", "3104", "40",
         "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um empenho "
         "financeiro! Verifique no cadastro de empenho!"},
        {"a cost object not linked to the account", "3102", "40",
         "Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!"},
        {"an inactive cost object", "3101", "42", "Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!"},
    };
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            dialogs.expectModal<Dialogo>([&](Dialogo &d) {
                type("DBEdit2", QString::fromLatin1(c.conta), &d);
                if (QByteArray(c.mensagem).startsWith("Este")) {
                    dialogs.expectMessage(QString::fromUtf8(c.mensagem));
                    focus("DBEdit1", &d);
                    dialogs.verify();
                    EXPECT_EQ(focusedName(), "DBEdit2");
                } else {
                    type("DBEdit1", QString::fromLatin1(c.objeto), &d);
                    dialogs.expectMessage(QString::fromUtf8(c.mensagem));
                    focus("DBEdit3", &d);
                    dialogs.verify();
                    EXPECT_EQ(focusedName(), "DBEdit1");
                }
                d.Cancela();
                d.Close();
            });
            click("b_add_obj_custo_empenho", &it);
        }
        EXPECT_EQ(Linhas(), "");
        click("B_Grava", &it);
    });
}

TEST_F(DistribuicaoItemEntrada, OnTheUnifiedChartTheAccountDecidesTheCostObject)
{
    Local("UPDATE erp.config_erp SET plano_contas_unificado = 1");
    // 3101 has one cost object (the cold room); 3102 has no cost centre.
    Local("INSERT INTO erp_fis.conta_contabil VALUES (501, 3101, 1, 1, NULL), (502, 3102, 1, 0, NULL)");
    Local("INSERT INTO erp_fis.conta_contabil_objeto_custo VALUES (501, 41)");
    NovaNota(33, 1000);
    Maquinas(820, 10, 100);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &l = it.Distribuicao->Q_Objeto_Custo_Empenho;
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            retype("DBEdit3", "700", &d);
            type("DBEdit2", "3101", &d);
            focus("DBEdit3", &d);
            EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 41) << "the account's only cost object";
            EXPECT_TRUE(d.DBEdit1->ReadOnly());
            EXPECT_FALSE(d.b_objeto_custo->Enabled());
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            l.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(40);
            type("DBEdit2", "3102", &d);
            focus("DBEdit3", &d);
            EXPECT_TRUE(l.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull()) << "an account without cost centre takes none";
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        click("B_Grava", &it);
    });
    EXPECT_EQ(Linhas(), "3101:41:700.00;3102:300.00") << "the second line without cost object";
}

TEST_F(DistribuicaoItemEntrada, DirectApplicationOffersTheDistributionAndATableFillsIt)
{
    NovaNota(34, 1000);
    Maquinas(830, 10, 100, "aplicacao_direta", "1");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &i = ed.Q_Item_Entrada;
        TPaginaDistribuicao &p = *it.Distribuicao;
        ASSERT_TRUE(it.TabSheet2->TabVisible());
        // A table applied: 60 % and 40 % of 1,000.00.
        type("Edit2", "9", &it);
        focus("DBEdit3", &it);
        EXPECT_EQ(p.Label29->Caption(), "Manutenção 60/40");
        dialogs.expectMessage(QString::fromUtf8("Deseja incluir a Distribuição Financeira com base na Tabela Manutenção 60/40?"),
                              mrYes);
        click("SpeedButton2", &it);
        EXPECT_EQ(Linhas(), "3101:40:600.00;3101:41:400.00");
        EXPECT_EQ(p.Q_Objeto_Custo_Empenho.RecordCount(), 2);
        // With lines the switch cannot be unticked.
        dialogs.expectMessage(QString::fromUtf8("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições "
                                                "financeiras relacionadas !"));
        click("cbAplicacaoDireta", &it);
        dialogs.verify();
        EXPECT_EQ(i.FieldByName("APLICACAO_DIRETA")->AsInteger(), 1);
        for (int k = 0; k < 2; ++k) {
            dialogs.expectMessage(QString::fromUtf8("Deseja excluir registro?"), mrYes);
            click("b_exc_obj_custo_empenho", &it);
        }
        // Without lines unticking hides the page.
        click("cbAplicacaoDireta", &it);
        EXPECT_EQ(i.FieldByName("APLICACAO_DIRETA")->AsInteger(), 0);
        EXPECT_FALSE(it.TabSheet2->TabVisible());
        click("B_Grava", &it);
    });
}

// The financial distribution of an incoming item through the item editor and its line dialog: lines
// that use up the item's value and no more, the accounts and cost objects a line may take, the
// direct-application switch, and an apportionment table applied in one step.
#include "DistribuicaoCustoEditor.h"
#include "DistribuicaoItemEntrada.h"
#include "ItemEntradaTela.h"
#include "U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

using namespace erp::test;

namespace {

// Each test opens the item editor on real rows and checks both what the screen shows and what the
// database holds. SetUp lays down the accounts, cost objects and links. A test then creates an
// invoice with NovaNota, adds an item with Maquinas (10 at 100 make 1,000.00) and works inside the
// NoItem callback while the editor is open. Messages and modal dialogs are queued before the click
// or focus change that raises them, since they run inside that call. Linhas reads back the stored
// lines, so the screen's figures are held against the table.
class DistribuicaoItemEntrada : public ItemEntradaTela {
protected:
    void SetUp() override
    {
        ItemEntradaTela::SetUp();
        // Linhas reads the distribution table without a filter, and the rows below use fixed keys,
        // so leftovers of an earlier test would show up in its result.
        Local("TRUNCATE erp_mat.objeto_custo_item_entrada, erp_ger.empenho, erp_ger.grupo_empenho, erp_ger.empenho_conta, "
              "erp_ger.objeto_custo_funcionario, erp_ger.tabela_rateio, erp_ger.tabela_rateio_item, erp_fis.conta_contabil, "
              "erp_fis.conta_contabil_objeto_custo");
        // 33 always distributes its items; 34 distributes direct applications only.
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
              "estoque, credita_icms, objeto_custo_item_nota_entrada) VALUES (33, 'Compra com Rateio', 1, 1, 1, 1, 1), "
              "(34, 'Compra para Consumo', 1, 1, 1, 1, 0)");
        // The letter tells expense groups from income groups. Accounts point at a group through
        // their last column, so 3103 is an income account because it hangs on group 2.
        Local("INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Despesas', 'D'), (2, 'Receitas', 'R')");
        // Only 3101 and 3102 are usable on a line. 3103 belongs to the income group, and 3104 has
        // 0 where the others have 1, which makes it the inactive one.
        Local("INSERT INTO erp_ger.empenho VALUES (3101, 'Manutenção de máquinas', 1, 1, 1), (3102, 'Material de limpeza', 1, 1, 1), "
              "(3103, 'Vendas', 1, 1, 2), (3104, 'Conta inativa', 0, 1, 1)");
        // The clerk (the database user) answers for the dispatch and the cold room.
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username) VALUES (77, 'Clara', upper(session_user))");
        Local("INSERT INTO erp_ger.objeto_custo_funcionario VALUES (40, 77), (41, 77)");
        // These pairs decide which cost object goes with which account when the unified chart is
        // off: 3101 takes 40 or 41, while 3102 takes 41 alone, so 3102 with 40 must be refused.
        Local("INSERT INTO erp_ger.empenho_conta VALUES (3101, 1, 40), (3101, 1, 41), (3102, 1, 41), (3103, 1, 40)");
        Local("INSERT INTO erp_ger.tabela_rateio VALUES (9, 'Manutenção 60/40')");
        // The shares add up to 100, so applying table 9 uses up an item's whole value: 1,000.00
        // gives 600.00 to cost object 40 and 400.00 to 41.
        Local("INSERT INTO erp_ger.tabela_rateio_item VALUES (1, 9, 3101, 40, 60), (2, 9, 3101, 41, 40)");
    }
    QString Linhas()
    {
        // One line reads account:cost object:value, in the order of the line ids. concat_ws skips
        // nulls, so a line without cost object has two parts, as in "3102:300.00". With no lines
        // string_agg yields null, which the tests compare as an empty string.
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
            // The dialog edits the current record of the page's own query, so the proposed value
            // can be read there before anything is typed.
            EXPECT_EQ(p.Q_Objeto_Custo_Empenho.FieldByName("VALOR")->AsFloat(), 1000);
            retype("DBEdit3", "600", &d);
            type("DBEdit2", "3101", &d);
            type("DBEdit1", "40", &d);
            // Leaving the cost object field completes the entry. The two descriptions are checked
            // only after this, and the value field is a neutral place to land.
            focus("DBEdit3", &d);
            EXPECT_EQ(d.DBText2->Caption(), "Manutenção de máquinas");
            EXPECT_EQ(d.DBText1->Caption(), "Expedição");
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        EXPECT_EQ(Linhas(), "3101:40:600.00");
        // 1,000.00 less the 600.00 just stored. The caption is refreshed as soon as the dialog has
        // saved, without the item itself being saved.
        EXPECT_EQ(p.lbADistribuir->Caption(), "400,00");
        EXPECT_FALSE(it.DBEdit1->isEnabled()) << "an item with lines keeps its material";
        // More than the remainder is refused; 400.005 is 400.00 to the even cent and passes.
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            EXPECT_EQ(p.Q_Objeto_Custo_Empenho.FieldByName("VALOR")->AsFloat(), 400);
            // One cent above the 400.00 left, the smallest excess that must be refused.
            retype("DBEdit3", "400,01", &d);
            type("DBEdit2", "3102", &d);
            type("DBEdit1", "41", &d);
            focus("DBEdit3", &d);
            dialogs.expectMessage(QString::fromUtf8("Valor maior que saldo a ser Distribuído!!!"));
            click("B_Grava", &d);
            dialogs.verify();
            // A refusal keeps the account and cost object already typed, which is why only the
            // value is entered again below.
            EXPECT_TRUE(d.isVisible()) << "the line stays in the dialog";
            retype("DBEdit3", "400,005", &d);
            focus("DBEdit2", &d);
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        EXPECT_EQ(Linhas(), "3101:40:600.00;3102:41:400.00");
        // Nothing left to distribute.
        dialogs.expectMessage(QString::fromUtf8("Não há mais Saldo a ser Distribuído!!!"));
        // The remainder is 1,000.00 - 600.00 - 400.00 = 0, so the button answers with a message
        // and no line dialog is expected.
        click("b_add_obj_custo_empenho", &it);
        dialogs.verify();
        // Deleting the lines gives the material back.
        for (int k = 0; k < 2; ++k) {
            // Each deletion asks for its own confirmation, so the answer is queued once per click
            // and not once for the loop.
            dialogs.expectMessage(QString::fromUtf8("Deseja excluir registro?"), mrYes);
            click("b_exc_obj_custo_empenho", &it);
        }
        EXPECT_EQ(Linhas(), "");
        EXPECT_TRUE(it.DBEdit1->isEnabled());
        // Saved undistributed: the category distributes every item, so the user is told.
        dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 1.000,00 ) !"));
        // The mismatch is a notice and not a refusal: 0,00 stands against the item's 1.000,00, and
        // the item may still be saved.
        click("B_Grava", &it);
    });
}

TEST_F(DistribuicaoItemEntrada, TheAccountsAndCostObjectsALineMayTake)
{
    NovaNota(33, 1000);
    Maquinas(810, 10, 100);
    // The message also steers the test. One that begins with "Este" is the account's refusal,
    // raised before a cost object is typed, so objeto goes unused in those cases. The other cases
    // need an account that passes, followed by a cost object that does not. A new case must keep
    // to this split.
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
                    // The account is checked when its field is left, not when the line is saved.
                    // The refusal brings the focus back to DBEdit2, so the cost object cannot be
                    // reached with a bad account.
                    focus("DBEdit1", &d);
                    dialogs.verify();
                    EXPECT_EQ(focusedName(), "DBEdit2");
                } else {
                    type("DBEdit1", QString::fromLatin1(c.objeto), &d);
                    dialogs.expectMessage(QString::fromUtf8(c.mensagem));
                    // The account has passed by now, and leaving the cost object field triggers
                    // the second check. For 3102 with 40 it fails because SetUp links 3102 to 41
                    // only.
                    focus("DBEdit3", &d);
                    dialogs.verify();
                    EXPECT_EQ(focusedName(), "DBEdit1");
                }
                // The pending line is dropped before the dialog closes, so every case starts on a
                // new line and Linhas is still empty after the loop.
                d.Cancela();
                d.Close();
            });
            click("b_add_obj_custo_empenho", &it);
        }
        EXPECT_EQ(Linhas(), "");
        dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 1.000,00 ) !"));
        click("B_Grava", &it);
    });
}

TEST_F(DistribuicaoItemEntrada, OnTheUnifiedChartTheAccountDecidesTheCostObject)
{
    // Set before the editor opens. With this switch on, accounts and their cost objects are looked
    // up through conta_contabil and no longer through empenho_conta.
    Local("UPDATE erp.config_erp SET plano_contas_unificado = 1");
    // 3101 has one cost object (the cold room); 3102 has no cost centre.
    Local("INSERT INTO erp_fis.conta_contabil VALUES (501, 3101, 1, 1, NULL), (502, 3102, 1, 0, NULL)");
    // SetUp links 3101 to both 40 and 41, but those links do not count on the unified chart.
    // Ledger account 501 has this single row, so 41 is the only choice and the dialog can fill it
    // in by itself.
    Local("INSERT INTO erp_fis.conta_contabil_objeto_custo VALUES (501, 41)");
    NovaNota(33, 1000);
    Maquinas(820, 10, 100);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &l = it.Distribuicao->Q_Objeto_Custo_Empenho;
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            retype("DBEdit3", "700", &d);
            type("DBEdit2", "3101", &d);
            // No cost object is typed. Leaving the account field is enough to set 41 and to lock
            // both the field and its search button.
            focus("DBEdit3", &d);
            EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 41) << "the account's only cost object";
            EXPECT_TRUE(d.DBEdit1->ReadOnly());
            EXPECT_FALSE(d.b_objeto_custo->Enabled());
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            // A cost object is planted before the account is typed. Without it, the null checked
            // below could just mean that the field was never filled; with it, the null proves that
            // the account cleared it.
            l.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(40);
            type("DBEdit2", "3102", &d);
            focus("DBEdit3", &d);
            EXPECT_TRUE(l.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull()) << "an account without cost centre takes none";
            // No value was typed, so the line keeps the proposed remainder: 1,000.00 - 700.00 =
            // 300.00.
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        // 700.00 + 300.00 equals the item's value, so no mismatch message is expected on this
        // save.
        click("B_Grava", &it);
    });
    EXPECT_EQ(Linhas(), "3101:41:700.00;3102:300.00") << "the second line without cost object";
}

TEST_F(DistribuicaoItemEntrada, DirectApplicationOffersTheDistributionAndATableFillsIt)
{
    NovaNota(34, 1000);
    // Category 34 does not distribute its items by itself. The item's own aplicacao_direta = 1 is
    // what brings up the distribution page here.
    Maquinas(830, 10, 100, "aplicacao_direta", "1");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &i = ed.Q_Item_Entrada;
        TPaginaDistribuicao &p = *it.Distribuicao;
        ASSERT_TRUE(it.TabSheet2->TabVisible());
        // A table applied: 60 % and 40 % of 1,000.00.
        type("Edit2", "9", &it);
        // Leaving the table number field looks up the table's name, which the confirmation
        // question then quotes.
        focus("DBEdit3", &it);
        EXPECT_EQ(p.Label29->Caption(), "Manutenção 60/40");
        dialogs.expectMessage(QString::fromUtf8("Deseja incluir a Distribuição Financeira com base na Tabela Manutenção 60/40?"),
                              mrYes);
        click("SpeedButton2", &it);
        EXPECT_EQ(Linhas(), "3101:40:600.00;3101:41:400.00");
        // The lines of the table are already in the page's query, not only in the database, so
        // they can be deleted from the screen below.
        EXPECT_EQ(p.Q_Objeto_Custo_Empenho.RecordCount(), 2);
        // With lines the switch cannot be unticked.
        dialogs.expectMessage(QString::fromUtf8("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições "
                                                "financeiras relacionadas !"));
        click("cbAplicacaoDireta", &it);
        dialogs.verify();
        // The click was refused, so the field must still hold 1 and agree with the lines that
        // exist.
        EXPECT_EQ(i.FieldByName("APLICACAO_DIRETA")->AsInteger(), 1);
        for (int k = 0; k < 2; ++k) {
            dialogs.expectMessage(QString::fromUtf8("Deseja excluir registro?"), mrYes);
            click("b_exc_obj_custo_empenho", &it);
        }
        // Without lines unticking hides the page.
        click("cbAplicacaoDireta", &it);
        EXPECT_EQ(i.FieldByName("APLICACAO_DIRETA")->AsInteger(), 0);
        EXPECT_FALSE(it.TabSheet2->TabVisible());
        // With the switch off, category 34 asks for no distribution, so an item without lines is
        // saved with no mismatch message.
        click("B_Grava", &it);
    });
}

TEST_F(DistribuicaoItemEntrada, ACategoryThatAsksForTheWorkOrderTakesTheOneItsPurchaseOrdersName)
{
    Local("TRUNCATE erp_man.ordem_servico, erp_mat.solicitacao_compra, erp_mat.ordem_compra, erp_mat.ordem_compra_entregue");
    // Two columns drive this test: exige_os_mnt_aplicacao_direta makes the work order compulsory,
    // and type 'M' shows the maintenance box instead of the fleet box.
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "estoque, credita_icms, objeto_custo_item_nota_entrada, exige_os_mnt_aplicacao_direta, tipo_os_aplicacao_direta) VALUES "
          "(35, 'Manutenção Industrial', 1, 1, 1, 1, 1, 1, 'M')");
    // Work order 88 is open, 89 closed; the purchase request of process 2026/7 asks for 88.
    Local("INSERT INTO erp_man.ordem_servico VALUES (88, 'Troca de rolamentos', '2026-11-20', NULL), "
          "(89, 'Pintura antiga', '2025-01-10', '2025-02-01')");
    // A link in the chain that leads from the invoice to its work order: delivered order 5/2026,
    // then process 2026/7, then the purchase request, then work order 88. If one row is missing,
    // 88 cannot be proposed.
    Local("INSERT INTO erp_mat.ordem_compra (numero_ordem_compra, ano_ordem_compra, ano_processo, numero_processo) VALUES (5, 2026, "
          "2026, 7)");
    Local("INSERT INTO erp_mat.solicitacao_compra (id_solicitacao_compra, ano_processo, numero_processo, sequencial_ordem_servico) "
          "VALUES (1, 2026, 7, 88)");
    NovaNota(35, 1000);
    // Written after NovaNota because it needs the new invoice's number. It ties the invoice to
    // purchase order 5/2026.
    Local("INSERT INTO erp_mat.ordem_compra_entregue VALUES (" + QString::number(Nota()) + ", 5, 2026)");
    Maquinas(840, 10, 100);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &l = it.Distribuicao->Q_Objeto_Custo_Empenho;
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            ASSERT_TRUE(d.gbManutencao->isVisibleTo(&d));
            EXPECT_FALSE(d.gbOSFrotas->isVisibleTo(&d));
            EXPECT_EQ(l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")->AsInteger(), 88) << "the order the purchase names";
            EXPECT_EQ(l.FieldByName("QUANTIDADE_OS_MANUTENCAO")->AsFloat(), 10) << "the item's purchase quantity";
            EXPECT_EQ(d.DBTextDescOS->Caption(), "Troca de rolamentos");
            type("DBEdit2", "3101", &d);
            type("DBEdit1", "40", &d);
            // A closed order typed is taken, but it is not the purchase's.
            retype("DBEditNROS", "89", &d);
            // Order 89 exists, so its description appears and the field keeps it. Whether it
            // belongs to the invoice's purchase orders is checked only on saving.
            focus("DBEdit3", &d);
            EXPECT_EQ(d.DBTextDescOS->Caption(), "Pintura antiga");
            dialogs.expectMessage(QString::fromUtf8("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição "
                                                    "financeira do item que esteja relacionado com as Orden(s) de Compra(s) "
                                                    "informado(s) na Nota de Entrada!"));
            click("B_Grava", &d);
            dialogs.verify();
            // An unknown order is cleared; without one the line is refused.
            retype("DBEditNROS", "99", &d);
            focus("DBEdit3", &d);
            EXPECT_TRUE(l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")->IsNull());
            dialogs.expectMessage(QString::fromUtf8("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição "
                                                    "financeira do item!"));
            click("B_Grava", &d);
            dialogs.verify();
            retype("DBEditNROS", "88", &d);
            // An order without an executed quantity is not enough: 0 counts as not informed.
            retype("DBEditQTOS", "0", &d);
            focus("DBEdit3", &d);
            dialogs.expectMessage(QString::fromUtf8("Atenção! A categoria exige que seja informada a quantidade executada da ordem "
                                                    "de serviço na distribuição financeira do item!"));
            click("B_Grava", &d);
            dialogs.verify();
            retype("DBEditQTOS", "10", &d);
            focus("DBEdit3", &d);
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        click("B_Grava", &it);
    });
    // The value was never typed, so the line carries the whole 1,000.00 proposed. The refused
    // orders 89 and 99 left no trace, and the only row names 88 with all 10 units.
    EXPECT_EQ(Sql("SELECT concat_ws(':', codigo_empenho, codigo_objeto_custo, valor, num_os_manutencao_industrial, "
                  "quantidade_os_manutencao) FROM erp_mat.objeto_custo_item_entrada"),
              "3101:40:1000.00:88:10");
}

TEST_F(DistribuicaoItemEntrada, AFleetLineNamesItsVehicleAndAnOpenOrderOfIt)
{
    Local("TRUNCATE erp_fro.ordem_servico, erp_fro.equipamento CASCADE");
    // Type 'F' shows the fleet box, and informar_equipamento_item adds the field for the vehicle.
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "estoque, credita_icms, objeto_custo_item_nota_entrada, exige_os_mnt_aplicacao_direta, tipo_os_aplicacao_direta, "
          "informar_equipamento_item) VALUES (36, 'Manutenção de Frota', 1, 1, 1, 1, 1, 1, 'F', 1)");
    // Truck 500 is asset 60 of the dispatch; its order 301 is open, 302 closed.
    Local("INSERT INTO erp_fis.bem (id_bem, codigo_bem, descricao, codigo_empresa, codigo_objeto_custo) VALUES "
          "(60, '60', 'CAMINHÃO BAÚ', 1, 40)");
    // The dialog takes the asset number while fleet orders carry the equipment number. This row
    // joins them: asset 60 is equipment 500, which has orders 301 and 302.
    Local("INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, numero_placa, ativo_inativo, id_bem) VALUES "
          "(500, 'Caminhão baú', 'ABC1D23', 'A', 60)");
    Local("INSERT INTO erp_fro.ordem_servico VALUES (301, 500, '2026-12-01', NULL), (302, 500, '2026-10-01', '2026-10-05')");
    NovaNota(36, 1000);
    Maquinas(850, 10, 100);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &l = it.Distribuicao->Q_Objeto_Custo_Empenho;
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            ASSERT_TRUE(d.gbOSFrotas->isVisibleTo(&d));
            ASSERT_TRUE(d.DBEdit4->isVisibleTo(&d)) << "the category asks for the equipment";
            dialogs.expectMessage(QString::fromUtf8("É Necessário Infromar o Bem!"));
            // The search for an order depends on the vehicle, so without one it stops at a
            // message.
            click("b_OrdemServicoFrotas", &d);
            dialogs.verify();
            type("DBEdit2", "3101", &d);
            type("DBEdit4", "60", &d);
            // Leaving the asset field fills in more than the description: the cost object comes
            // from the asset's own row, so 40 is never typed.
            focus("DBEdit3", &d);
            EXPECT_EQ(d.DBText5->Caption(), "CAMINHÃO BAÚ");
            EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 40) << "the vehicle's cost object";
            type("DBEdit6", "302", &d);
            dialogs.expectMessage(QString::fromUtf8("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique."));
            // Unlike a maintenance order, a fleet order is checked on leaving the field. Order 302
            // has a closing date, so it is reported and cleared at once and never reaches the
            // save.
            focus("DBEdit3", &d);
            dialogs.verify();
            EXPECT_TRUE(l.FieldByName("NUM_OS_FROTAS")->IsNull()) << "a closed order is not the vehicle's open one";
            retype("DBEdit6", "301", &d);
            focus("DBEdit3", &d);
            EXPECT_EQ(l.FieldByName("NUM_OS_FROTAS")->AsInteger(), 301);
            EXPECT_FALSE(d.DBText6->Caption().isEmpty()) << "the order's opening date";
            // The ten machines all under the order (the item's save checks the quantity).
            retype("DBEdit5", "10", &d);
            focus("DBEdit3", &d);
            click("B_Grava", &d);
        });
        click("b_add_obj_custo_empenho", &it);
        click("B_Grava", &it);
    });
    EXPECT_EQ(Sql("SELECT concat_ws(':', codigo_empenho, codigo_objeto_custo, id_bem, num_os_frotas, valor) FROM "
                  "erp_mat.objeto_custo_item_entrada"),
              "3101:40:60:301:1000.00");
}

TEST_F(DistribuicaoItemEntrada, SavingOrLeavingTheItemChecksItsDistribution)
{
    // The invoice's own cost lines are cleared too, because the end of this test reads their total
    // and expects exactly the 250.00 inserted there.
    Local("TRUNCATE erp_man.ordem_servico, erp_mat.nota_entrada_custo");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "estoque, credita_icms, objeto_custo_item_nota_entrada, exige_os_mnt_aplicacao_direta, tipo_os_aplicacao_direta) VALUES "
          "(35, 'Manutenção Industrial', 1, 1, 1, 1, 1, 1, 'M')");
    Local("INSERT INTO erp_man.ordem_servico VALUES (88, 'Troca de rolamentos', '2026-11-20', NULL)");
    NovaNota(35, 1000);
    Maquinas(870, 10, 100);
    // 600.00 of the 1,000.00 charged, for 4 of the 10 machines of work order 88.
    Local("INSERT INTO erp_mat.objeto_custo_item_entrada (sequencial_nota_entrada, sequencial_item_entrada, codigo_material, "
          "codigo_almoxarifado, codigo_empenho, codigo_objeto_custo, valor, num_os_manutencao_industrial, "
          "quantidade_os_manutencao) VALUES (" +
          QString::number(Nota()) + ", 870, 300, 1, 3101, 40, 600, 88, 4)");
    // The two complaints are kept as constants because saving and leaving must raise the same pair
    // in the same order: value first, then quantity.
    const QString curto = QString::fromUtf8("O total do rateio custo ( 600,00 ) não confere com o \nvalor da nota ( 1.000,00 ) !");
    const QString quantidade = QString::fromUtf8("A quantidade ( 4 ) da ordem de serviço na distribuição não confere com a \n"
                                                 "quantidade do item ( 10 ) ! Por Favor verifique!");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &ed, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        TQuery &i = ed.Q_Item_Entrada;
        // Saving: the short value is only told, the work order's quantity refuses the item.
        i.FieldByName("QUANTIDADE_CAIXA")->SetAsInteger(3);
        dialogs.expectMessage(curto);
        dialogs.expectMessage(quantidade);
        click("B_Grava", &it);
        dialogs.verify();
        EXPECT_EQ(i.State(), dsEdit) << "the item stays in edit";
        // Read from the database and not from the screen: the refused save must not have written
        // the 3.
        EXPECT_TRUE(Local("SELECT quantidade_caixa FROM erp_mat.item_entrada WHERE sequencial_item_entrada = 870").isNull());
        // Leaving without saving asks the same of the distribution and keeps the editor open.
        dialogs.expectMessage(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), mrNo);
        dialogs.expectMessage(curto);
        dialogs.expectMessage(quantidade);
        // Answering No to saving does not skip the distribution check, since the lines are already
        // stored whatever happens to the item's own fields.
        click("B_Sair", &it);
        dialogs.verify();
        ASSERT_EQ(it.ModalResult(), mrNone) << "the distribution does not hold: the editor stays open";
        EXPECT_EQ(i.State(), dsEdit);
        // The whole value and quantity distributed elsewhere meanwhile: now it may be left.
        Local("UPDATE erp_mat.objeto_custo_item_entrada SET valor = 1000, quantidade_os_manutencao = 10");
        // The line above now covers 1,000.00 and all 10 machines, so both checks can pass. This
        // row gives the invoice a total that the open editor has not yet seen.
        Local("INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, valor) "
              "VALUES (1, " + QString::number(Nota()) + ", 3101, 250)");
        dialogs.expectMessage(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), mrNo);
        // Only the question about the changed data is expected this time, as neither complaint
        // applies any more.
        click("B_Sair", &it);
        dialogs.verify();
        EXPECT_NE(it.ModalResult(), mrNone) << "the editor closes";
        // 1,000.00 less the 1,000.00 now stored. The update went past the screen, so this figure
        // can only come from a fresh read.
        EXPECT_EQ(it.Distribuicao->lbADistribuir->Caption(), "0,00") << "the item's totals read again";
        EXPECT_EQ(ed.DistribuicaoCusto->lbDistribuido->Caption(), "   Distribuído 250,00") << "the invoice's totals read again";
    });
    EXPECT_TRUE(Local("SELECT quantidade_caixa FROM erp_mat.item_entrada WHERE sequencial_item_entrada = 870").isNull())
        << "No keeps nothing of the change";
}

TEST_F(DistribuicaoItemEntrada, AnInvoiceOfStockExpenseOffersOnlyTheAccountOfTheItemsGroup)
{
    Local("UPDATE erp.config_erp SET plano_contas_unificado = 1");
    Local("TRUNCATE erp_mat.grupo_conta_contabil, erp_mat.nota_entrada_custo");
    // Category 37 restricts its accounts to the stock-expense account of the material's group.
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "estoque, credita_icms, objeto_custo_item_nota_entrada, restricao_conta_referenciada) VALUES "
          "(37, 'Compra para Estoque', 1, 1, 1, 1, 1, 2)");
    // The machine (300) belongs to family 1 group 2, whose expense account is 3101 (ledger 501);
    // material 301 of group 3 expenses 3102 (ledger 502) and is on the same invoice.
    Local("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo) VALUES "
          "(501, 3101, 1, 1), (502, 3102, 1, 1)");
    Local("UPDATE erp_mat.material SET codigo_familia = 1, codigo_grupo = 2 WHERE codigo_material = 300");
    Local("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida, codigo_almoxarifado, tipo_material, "
          "situacao, codigo_familia, codigo_grupo) VALUES (301, 'Rolamento', 'UN', 1, 'M', 'D', 1, 3)");
    Local("INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material) VALUES (1, 301)");
    // The key is company, family and group. The third row gives the same family and group the
    // account 502 under company 2; a lookup that ignored the company would let 3102 through for
    // the machine.
    Local("INSERT INTO erp_mat.grupo_conta_contabil (codigo_empresa, codigo_familia, codigo_grupo, conta_despesa_estoque) VALUES "
          "(1, 1, 2, 501), (1, 1, 3, 502), (2, 1, 2, 502)");
    // The invoice total covers both items, the machines' 1,000.00 and the bearing's 100.00, so it
    // differs from the value of either one.
    NovaNota(37, 1100);
    Maquinas(880, 10, 100);
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, codigo_almoxarifado, "
          "quantidade, quantidade_conversao, quantidade_und, valor_mercadoria, valor_total, codigo_empresa) VALUES (881, " +
          QString::number(Nota()) + ", 301, 1, 1, 1, 1, 100, 100, 1)");
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo &, TF_Nota_Entrada_Detalhe_Item_Novo &it) {
        // The rest holds only for the machine. On the bearing, material 301, account 3102 would be
        // the right one and the refusal below would not come.
        ASSERT_EQ(it.F("CODIGO_MATERIAL")->AsInteger(), 300);
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            // The other item's group account is refused for the machine.
            type("DBEdit2", "3102", &d);
            dialogs.expectMessage(QString::fromUtf8("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não "
                                                    "estar marcada como visível para o módulo financeiro! Verifique o cadastro de "
                                                    "Conta Contábil!"));
            // 3102 is active and belongs to another item of this invoice, so only the group of the
            // item being edited can rule it out. The wording differs from the earlier account
            // refusal because the unified chart is on.
            focus("DBEdit1", &d);
            dialogs.verify();
            EXPECT_EQ(focusedName(), "DBEdit2");
            // The machine's own group account passes.
            retype("DBEdit2", "3101", &d);
            focus("DBEdit1", &d);
            EXPECT_EQ(d.DBText2->Caption(), "Manutenção de máquinas");
            // The accepted account is not kept. Dropping the line leaves the item undistributed
            // for the check on saving.
            d.Cancela();
            d.Close();
        });
        click("b_add_obj_custo_empenho", &it);
        // Nothing of the machine's 1,000.00 distributed: told on saving.
        dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 1.000,00 ) !"));
        // The message speaks of the "nota", but the amount compared is the item's: 1.000,00 here,
        // while the invoice stands at 1.100,00.
        click("B_Grava", &it);
    });
}

// The bank register driven as a user drives it, against the database: a new bank with its
// defaults and its cheque positions, the boleto bar-code types with their field rows (names
// limited to the payment-modality columns), deleting a type with its fields, copying a type.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Banco.h"
#include "U_PesquisaGlobal5.h"
#include "TQuery.h"
#include "Menus.h"
#include "DBGrids.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class BancoTelas : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_fin.banco, erp_fin.tipo_codbar, erp_fin.config_boleto, erp_fin.homologacao_boleto, "
              "erp_fin.conta_corrente");
        Local("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (237, 'Bradesco'), (341, 'Itaú')");
        Local("INSERT INTO erp_fin.tipo_codbar VALUES (1, 341, 'Padrão Itaú', 1), (2, 341, 'Convênio', 0)");
        Local("INSERT INTO erp_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, ordem, descricao, nome_campo, "
              "posicao, tamanho, tipo) VALUES (1, 1, 1, 'Banco', 'CODIGO_BANCO_FORNECEDOR', 1, 3, 0), "
              "(2, 1, 2, 'Campo livre', 'CAMPO_LIVRE', 20, 25, 0), (3, 2, 1, 'Valor', 'VALOR_DOCUMENTO', 10, 10, 0)");
        Local("SELECT setval('erp_fin.sq_config_boleto', 100)");
        lista = CreateForm<TF_Banco>(Application);
        lista->Q_Banco.Open();
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    QString Tipos()
    {
        return Local("SELECT string_agg(t.id_tipo_codbar || ':' || t.codigo_banco || ':' || t.descricao || ':' || "
                     "coalesce(t.codigo_barra_padrao, 0) || '[' || coalesce((SELECT string_agg(c.nome_campo || '/' || "
                     "coalesce(c.codigo_banco::text, '-'), ',' ORDER BY c.tipo, c.ordem) FROM erp_fin.config_boleto c "
                     "WHERE c.id_tipo_codbar = t.id_tipo_codbar), '') || ']', ' ' ORDER BY t.id_tipo_codbar) "
                     "FROM erp_fin.tipo_codbar t").toString();
    }
    QPointer<TF_Banco> lista;
};

}  // namespace

// Escape closes the bank list from its grid, as it closes the other windows.
TEST_F(BancoTelas, EscapeClosesTheList)
{
    showAndActivate(lista.data());
    ASSERT_TRUE(lista->isVisible());
    lista->DBGrid1->setFocus();
    pressEsc();
    EXPECT_FALSE(lista->isVisible());
}

TEST_F(BancoTelas, NewBankGetsItsDefaultsAndChequePositionsTypedInTheDialogs)
{
    dialogs.expectModal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe &b) {
        type("DBEdit1", "756");
        type("DBEdit_Nome", "Sicoob");
        dialogs.expectModal<TF_Detalhe_Banco_Cheque>([&](TF_Detalhe_Banco_Cheque &d) {
            EXPECT_EQ(d.Caption(), QString::fromUtf8("Detalhes do Ano..."));
            EXPECT_EQ(focusedName(), "DBEdit_Linha");
            typeText("12");
            pressTab();
            typeText("70");  // left with Sair while still typing
            d.RG_Caracteres->SetItemIndex(1);
            click("B_Sair");
        });
        b.PageControl1->SetActivePage(b.TS_Cheque);
        click("b_ano");
        dialogs.expectModal<TF_Detalhe_Banco_Cheque>([&](TF_Detalhe_Banco_Cheque &d) {
            EXPECT_EQ(d.DBEdit_Descricao->Text(), "BOM PARA ");
            click("B_Sair");
        });
        click("btVencimento");
        click("B_Grava");
    });
    lista->B_NovoClick(nullptr);
    EXPECT_EQ(Local("SELECT concat_ws(';', nome, banco_correspondente, tipo_numeracao_boleto, numero_documento_boleto, "
                    "leiaute_pagfor, numero_inicial_remessa_pagfor, linha_ano, coluna_ano, ano_quantidade_casas, "
                    "linha_valor, coluna_extenso1_cheque3, quantidade_linhas, '[' || descricao_vencimento || ']', "
                    "coalesce(linha_vencimento::text, 'nulo')) FROM erp_fin.banco WHERE codigo_banco = 756").toString(),
              "Sicoob;0;B;T;CNAB 240;1;12;70;2;0;0;0;[BOM PARA ];nulo");
}

TEST(CampoCodBar, OnlyPaymentModalityColumnsMayReceiveAField)
{
    for (const char *nome : {"CAMPO_LIVRE", "valor_documento", " Fator_Vencimento "})
        EXPECT_TRUE(CamposModalidadePermitidos().contains(QString::fromLatin1(nome).trimmed().toUpper())) << nome;
    for (const char *nome : {"SEQUENCIAL_TITULO_PAGAR", "ID_TITULO_PAGAR_MODALIDADE", "CODIGO_BANCO", "VALOR; DROP",
                             "campo_livre || 'x'", ""})
        EXPECT_FALSE(CamposModalidadePermitidos().contains(QString::fromLatin1(nome).trimmed().toUpper())) << nome;
}

TEST_F(BancoTelas, FieldRowsOfATypeAreNumberedAndTheirColumnChecked)
{
    ASSERT_TRUE(lista->Q_Banco.Locate("CODIGO_BANCO", 341));
    dialogs.expectModal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe &b) {
        b.PageControl1->SetActivePage(b.TS_TipoCodBar);
        ASSERT_TRUE(b.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", 2));
        dialogs.expectModal<TF_TipoCodBar>([&](TF_TipoCodBar &) {
            dialogs.expectModal<TF_Config_Boleto>([&](TF_Config_Boleto &c) {
                EXPECT_EQ(c.DBEdit_Ordem->Text(), "2");
                type("DBEdit2", "sequencial_titulo_pagar");
                dialogs.expectMessage(QString::fromUtf8("Nome de Campo Inválido!")).withType(mtError);
                pressTab();
                dialogs.expectMessage(QString::fromUtf8("Nome de Campo Inválido!")).withType(mtError);
                click("B_Grava");
                EXPECT_TRUE(currentForm() == &c) << "the row is not saved";
                retype("DBEdit2", "campo_livre");
                pressTab();
                EXPECT_EQ(c.DBEdit_Descricao->Text(), "CAMPO_LIVRE");
                // A field beyond the 44 characters (its end past the integer limit) is not saved.
                type("DBEdit_Posicao", "2147483647");
                type("DBEdit_Tamanho", "10");
                dialogs.expectMessage(QString::fromUtf8("fica fora dos 44 caracteres do código de barras")).withType(mtError);
                click("B_Grava");
                EXPECT_TRUE(currentForm() == &c) << "the row is not saved";
                retype("DBEdit_Posicao", "20");
                retype("DBEdit_Tamanho", "25");
                click("B_Grava");
            });
            click("B_AdicionaCampo");
            click("B_Sair");
        });
        click("bt_ModificaTpCodBar");
        // a second default type of the bank is refused
        dialogs.expectModal<TF_TipoCodBar>([&](TF_TipoCodBar &) {
            click("DBCheck_Padrao");
            dialogs.expectMessage(QString::fromUtf8("Já existe um Tipo de Codigo de Barras Padrão para este Banco"));
            click("B_Grava");
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            click("B_Sair");
        });
        click("bt_ModificaTpCodBar");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Tipos(), QString::fromUtf8("1:341:Padrão Itaú:1[CODIGO_BANCO_FORNECEDOR/-,CAMPO_LIVRE/-] "
                                         "2:341:Convênio:0[VALOR_DOCUMENTO/-,CAMPO_LIVRE/-]"));
}

TEST_F(BancoTelas, ATypeWithFieldsGoesWithThemAfterOneQuestionOrNotAtAll)
{
    const QString antes = Tipos();
    ASSERT_TRUE(lista->Q_Banco.Locate("CODIGO_BANCO", 341));
    dialogs.expectModal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe &b) {
        b.PageControl1->SetActivePage(b.TS_TipoCodBar);
        dialogs.expectMessage("Existem registros de campos para esse tipo de CodBar.", mrNo);
        click("bt_ExcluirTpCodBar");
        EXPECT_EQ(Tipos(), antes) << "declined: nothing deleted";
        dialogs.expectMessage("Existem registros de campos para esse tipo de CodBar.", mrYes);
        click("bt_ExcluirTpCodBar");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Tipos(), "2:341:Convênio:0[VALOR_DOCUMENTO/-]");
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.config_boleto WHERE id_tipo_codbar = 1").toInt(), 0);
}

TEST_F(BancoTelas, CopyingATypeToAnotherBank)
{
    Local("SELECT setval('erp_fin.sq_tipo_codbar', 10)");
    ASSERT_TRUE(lista->Q_Banco.Locate("CODIGO_BANCO", 341));
    dialogs.expectModal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe &b) {
        b.PageControl1->SetActivePage(b.TS_TipoCodBar);
        dialogs.expectModal<TF_Copia_Config_Boleto>([&](TF_Copia_Config_Boleto &c) {
            EXPECT_EQ(c.L_BancoOrigem->text(), QString::fromUtf8("341 - Itaú"));
            type("edtBanco", "999");
            dialogs.expectMessage(QString::fromUtf8("Banco Destino informado (999) não encontrado !"));
            click("B_OK");
            retype("edtBanco", "237");
            click("B_OK");
        });
        click("b_copiaTpCodBar");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Tipos(), QString::fromUtf8("1:341:Padrão Itaú:1[CODIGO_BANCO_FORNECEDOR/-,CAMPO_LIVRE/-] "
                                         "2:341:Convênio:0[VALOR_DOCUMENTO/-] "
                                         "11:237:Padrão Itaú:0[CODIGO_BANCO_FORNECEDOR/237,CAMPO_LIVRE/237]"));
    EXPECT_EQ(CopiaTipoCodBar(999, 237), 0) << "a missing source copies nothing";
}

TEST_F(BancoTelas, AHomologatedBankKeepsItsCodeAndName)
{
    Local("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco) VALUES (10, '1', 341)");
    Local("INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente) "
          "VALUES (1, 1, 10)");
    for (int banco : {341, 237}) {
        ASSERT_TRUE(lista->Q_Banco.Locate("CODIGO_BANCO", banco));
        dialogs.expectModal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe &b) {
            EXPECT_EQ(b.DBEdit1->ReadOnly(), banco == 341);
            EXPECT_EQ(b.DBEdit_Nome->ReadOnly(), banco == 341);
            EXPECT_EQ(b.DBCheck_Correspondente->isEnabled(), banco != 341);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
}

TEST_F(BancoTelas, StatementHistoryCodesTakeACreditAndADebitHistory)
{
    Local("TRUNCATE erp_fin.historico_conciliacao_extrato, erp_fin.historico_bancario, erp_fin.especie_movimento");
    Local("INSERT INTO erp_fin.especie_movimento VALUES ('CR', 'Crédito', 'C'), ('DB', 'Débito', 'D')");
    Local("INSERT INTO erp_fin.historico_bancario VALUES (10, 'Depósito', 'CR'), (20, 'Tarifa', 'DB')");
    ASSERT_TRUE(lista->Q_Banco.Locate("CODIGO_BANCO", 341));
    dialogs.expectModal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe &b) {
        b.PageControl1->SetActivePage(b.TS_Extrato);
        dialogs.expectModal<TF_Banco_Detalhe_Extrato_Bancario>([&](TF_Banco_Detalhe_Extrato_Bancario &h) {
            dialogs.expectMessage(QString::fromUtf8("Campo descrição precisa ser preenchido."));
            click("B_Grava");
            type("DBEdit1", "tar pacote");
            type("DBEdit2", "20");
            dialogs.expectMessage(QString::fromUtf8("Histórico Bancário não é do tipo 'Crédito'."));
            pressTab();
            EXPECT_EQ(focusedName(), "DBEdit2");
            retype("DBEdit2", "99");
            dialogs.expectMessage(QString::fromUtf8("Histórico Bancário Inexistente."));
            pressTab();
            retype("DBEdit2", "10");
            pressTab();
            EXPECT_EQ(h.L_DescCredito->text(), QString::fromUtf8("Depósito"));
            type("DBEdit3", "20");
            pressTab();
            click("B_Grava");
        });
        click("b_adiciona");
        // the grid's menu carries the three buttons; deleting still asks first
        const std::pair<const char *, const char *> itens[] = {
            {"Ins", "&Adiciona"}, {"Alt+Enter", "&Modifica"}, {"Ctrl+Del", "&Exclui"}};
        for (const auto &[tecla, rotulo] : itens) {
            TMenuItem *item = b.PopupMenuExtrato->ShortCutItem(TextToShortCut(QString::fromLatin1(tecla)));
            ASSERT_NE(item, nullptr) << tecla;
            EXPECT_EQ(item->Caption(), QString::fromLatin1(rotulo));
        }
        EXPECT_EQ(b.DBGrid3->PopupMenu(), b.PopupMenuExtrato);
        dialogs.expectMessage("Deseja excluir registro?", mrNo);
        b.PopupMenuExtrato->ShortCutItem(TextToShortCut("Ctrl+Del"))->Click();
        EXPECT_EQ(b.Q_HistConcBanco.RecordCount(), 1) << "answered no";
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT concat_ws(';', codigo_banco, historico_correspondente, codigo_historico_bancario, "
                    "codigo_historico_bancario_deb, atualiza_extrato, forma_busca_hist_bancario) "
                    "FROM erp_fin.historico_conciliacao_extrato").toString(),
              "341;TAR PACOTE;10;20;1;0");
}

TEST_F(BancoTelas, FinancialProductsOfABankAreLinkedOnceAndWrittenAtOnce)
{
    Local("TRUNCATE erp_fin.produto_financeiro, erp_fin.banco_produto_financeiro");
    Local("INSERT INTO erp_fin.produto_financeiro VALUES (1, 'Aplicação'), (2, 'Empréstimo')");
    Local("INSERT INTO erp_fin.banco_produto_financeiro VALUES (900, 1, 341)");
    ASSERT_TRUE(lista->Q_Banco.Locate("CODIGO_BANCO", 341));
    auto produtos = [&] {
        return Local("SELECT string_agg(id_produto_financeiro::text, ',' ORDER BY 1) FROM erp_fin.banco_produto_financeiro")
            .toString();
    };
    dialogs.expectModal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe &b) {
        b.PageControl1->SetActivePage(b.TS_Produtos);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "only the product the bank does not have yet";
            doubleClick("DBGrid1");
        });
        click("SpeedButton2");
        EXPECT_EQ(produtos(), "1,2") << "written at once";
        ASSERT_TRUE(b.Q_ProdutoFinanceiro.Locate("ID_PRODUTO_FINANCEIRO", 1));
        dialogs.expectMessage("Deseja excluir o registro ?", mrYes);
        click("SpeedButton4");
        EXPECT_EQ(produtos(), "2");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

// The financial distribution of an incoming invoice: the checks of a distribution row in both
// accounting models (commitments, unified chart), the item cost against its cost-object shares, the
// all-items check before payables, the remainder of the item spreading that goes to the item's
// last share, and the group " Distribuição Financeira " of the editor's tab "Financeiro" with its
// dialog (the amount still to distribute proposed, the whole value distributed, rows of the item
// distribution locked, the user's rights, the cost system's start, a rate table).
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DistribuicaoCustoEditor.h"
#include "DistribuicaoCustoNota.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;
using namespace notaentrada;

namespace {

Currency C(qint64 centavos) { return Currency::fromCents(centavos); }

// The cost of an item against its shares, without the database.
TEST(RateioItemEntrada, ItemCostAgainstItsShares)
{
    const NotaCusto comDesconto{C(1000), C(10000), C(0)};
    const NotaCusto semDesconto{C(0), C(10000), C(0)};
    struct Caso {
        const char *nome;
        ItemCusto item;
        NotaCusto nota;
        SomaRateioItem soma;
        bool exigeOs, fechada;
        bool passa;
        const char *aviso, *erro;
    };
    // 100.00 less a 10.00 share of the discount, plus 5.00 freight and 2.00 expenses: 97.00.
    ItemCusto base;
    base.valorMercadoria = C(10000);
    base.valorTotal = C(10000);
    base.descontoNota = C(1000);
    base.valorFrete = C(500);
    base.despesasAcessorias = C(200);
    base.quantidadeConversao = Currency::fromRaw(30000);  // 3
    ItemCusto semValor = base;
    semValor.valorMercadoria = Currency();
    ItemCusto comSt = base;
    comSt.icmsStRetido = C(300);  // the supplier's ICMS-ST withheld counts when the item has none of its own
    ItemCusto comStProprio = comSt;
    comStProprio.icmsSt = C(150);
    ItemCusto quaseIgual = base;
    quaseIgual.valorTotal = Currency::fromRaw(1000040);  // 100.0040: the same to the cent
    const Caso casos[] = {
        {"shares equal to the cost", base, comDesconto, {C(9700), Currency::fromRaw(30000), true}, false, false, true, "", ""},
        {"a cent short", base, comDesconto, {C(9699), Currency::fromRaw(30000), true}, false, false, true,
         "O total do rateio custo ( 96,99 ) não confere com o \nvalor da nota ( 97,00 ) !", ""},
        {"no invoice discount: the share is not taken", base, semDesconto, {C(9700), Currency::fromRaw(30000), true}, false,
         false, true, "O total do rateio custo ( 97,00 ) não confere com o \nvalor da nota ( 107,00 ) !", ""},
        {"ICMS-ST withheld added", comSt, comDesconto, {C(10000), Currency::fromRaw(30000), true}, false, false, true, "", ""},
        {"own ICMS-ST: the withheld is not added", comStProprio, comDesconto, {C(9700), Currency::fromRaw(30000), true}, false,
         false, true, "", ""},
        {"beyond the cent counts as equal", quaseIgual, comDesconto, {C(9700), Currency::fromRaw(30000), true}, false, false,
         true, "", ""},
        {"item without value, with shares", semValor, comDesconto, {C(1000), Currency(), true}, true, false, true,
         "O total do rateio custo ( 10,00 ) não confere com o \nvalor da nota ( 0,00 ) !", ""},
        {"item without value, no shares", semValor, comDesconto, {Currency(), Currency(), false}, true, false, true, "", ""},
        {"service-order quantity differs, orders required", base, comDesconto, {C(9700), Currency::fromRaw(20000), true}, true,
         false, false, "",
         "A quantidade ( 2 ) da ordem de serviço na distribuição não confere com a \nquantidade do item ( 3 ) ! Por Favor verifique!"},
        {"quantity differs, orders not required", base, comDesconto, {C(9700), Currency::fromRaw(20000), true}, false, false,
         true, "", ""},
        {"quantity differs, invoice closed", base, comDesconto, {C(9700), Currency::fromRaw(20000), true}, true, true, true, "",
         ""},
    };
    for (const Caso &c : casos) {
        const ResultadoRateioItem r = VerificaRateioItem(c.item, c.nota, c.soma, c.exigeOs, c.fechada);
        EXPECT_EQ(r.passa, c.passa) << c.nome;
        EXPECT_EQ(r.aviso, QString::fromUtf8(c.aviso)) << c.nome;
        EXPECT_EQ(r.erro, QString::fromUtf8(c.erro)) << c.nome;
    }
    // The all-items test leaves the withheld ICMS-ST out.
    EXPECT_TRUE(ItemComDivergenciaRateio(comSt, comDesconto, C(10000)));
    EXPECT_FALSE(ItemComDivergenciaRateio(comSt, comDesconto, C(9700)));
    EXPECT_FALSE(ItemComDivergenciaRateio(quaseIgual, comDesconto, C(9700)));
    EXPECT_TRUE(ItemComDivergenciaRateio(semValor, comDesconto, C(0))) << "an item of value 0 gives an empty text";
    EXPECT_EQ(MensagemDivergenciaRateio({}), QString());
    EXPECT_EQ(MensagemDivergenciaRateio({"5002", "5003"}),
              "Existem os itens (5002,5003) com divergência de rateio de custo. Necessário ajustar antes de adicionar os "
              "títulos a pagar!");
}

class DistribuicaoCusto : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.categoria_nota_entrada, erp_mat.fornecedor, "
              "erp_fis.empresa, erp_fis.filial, erp.config_erp, erp_fin.titulo_pagar, erp_mat.nota_entrada_custo, "
              "erp_mat.objeto_custo_item_entrada, erp_mat.nota_entrada_documentos, erp_rh.funcionario, erp_ger.empenho, "
              "erp_ger.grupo_empenho, erp_ger.empenho_conta, erp_ger.objeto_custo, erp_ger.objeto_custo_funcionario, "
              "erp_fis.conta_contabil, erp_fis.conta_contabil_objeto_custo, erp_ger.tabela_rateio, erp_ger.tabela_rateio_item, "
              "erp_fis.modelo_documento_efd, erp_mat.material");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa, moeda_nacional, "
              "data_sistema_custo_ne) VALUES (1, 55, 1, '2026-12-01')");
        // Company 2 is a branch of 1: the accounts of 1 serve both.
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181'), (2, 'Frigorífico Sul Filial', 'RS', '11222333000262')");
        Local("INSERT INTO erp_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2)");
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar, "
              "permite_excluir_distrib_fin, alterar_distribuicao) VALUES (1, 'Teste', upper(session_user), 1, 1, 0)");
        Local("INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Despesas', 'D'), (2, 'Receitas', 'R')");
        Local("INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) "
              "VALUES (410, 'Manutenção', 1, 1, 1), (420, 'Energia', 1, 1, 1), (440, 'Fretes', 1, 1, 1), "
              "(500, 'Vendas', 1, 1, 2), (430, 'Antigo', 0, 1, 1)");
        // The user's cost objects: 7 and 9 (9 inactive); 8 belongs to nobody here.
        Local("INSERT INTO erp_ger.objeto_custo VALUES (7, 'Abate', 1), (8, 'Desossa', 1), (9, 'Graxaria', 0)");
        Local("INSERT INTO erp_ger.objeto_custo_funcionario VALUES (7, 1), (9, 1)");
        Local("INSERT INTO erp_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo) VALUES "
              "(410, 2, 7), (420, 2, 8), (500, 2, 7)");
        // Unified chart: 400 has a child (not of the last level); 410 requires a cost object and
        // allows only 7; 420 requires none.
        Local("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo, "
              "codigo_conta_pai, descricao, ativa) VALUES (4000, 400, 1, 0, NULL, 'Despesas', 1), "
              "(4101, 410, 1, 1, 4000, 'Manutenção', 1), (4201, 420, 1, 0, 4000, 'Energia', 1)");
        Local("INSERT INTO erp_fis.conta_contabil_objeto_custo VALUES (4101, 7)");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Manutenção Frio Sul Ltda', '12345678000195', 'SP', 'A')");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, "
              "obrigatorio_titulo_pagar) VALUES (1, 'Serviços', 1, 1)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_servico, valor_total) VALUES (800, 2, 10, 411, '1', 'NF', 'A', 'M', "
              "'2026-11-28', '2026-12-01', 1, 1, 1000.00, 1000.00), (801, 2, 10, 399, '1', 'NF', 'F', 'M', '2026-11-01', "
              "'2026-11-02', 1, 1, 50.00, 50.00)");
        Local("SELECT erp.pkg_erp__set_empresa(2)");
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    void NoFinanceiro(qint64 nota, const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &passos)
    {
        if (!lista) {
            lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
            showAndActivate(lista);
        }
        lista->AbreNota(nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            ed.PageControl1->SetActivePage(ed.TabSheetCusto);
            ed.PageControl1Change(nullptr);
            passos(ed);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
    QString Linhas()
    {
        return Local("SELECT string_agg(concat_ws(' ', codigo_empenho, codigo_objeto_custo, codigo_conta_contabil, valor, "
                     "origem), '|' ORDER BY id_nota_entrada_custo) FROM erp_mat.nota_entrada_custo "
                     "WHERE sequencial_nota_entrada = 800")
            .toString();
    }
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(DistribuicaoCusto, RowChecksInBothModels)
{
    // Invoice 800 relates to 801, whose distribution charged only account 4201.
    Local("INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo, "
          "nota_entrada_relacionada) VALUES (1, 800, 'E', 801)");
    Local("INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, "
          "codigo_conta_contabil, valor) VALUES (90, 801, 420, 4201, 50.00)");
    PropriedadesConta variosObjetos;
    variosObjetos.possuiObjetoCusto = 2;
    struct Caso {
        const char *nome;
        bool unificado;
        int referenciada;
        PropriedadesConta contaNota;
        QVariant empenho, objeto;
        const char *conta;
        const char *mensagem;
        TMsgDlgType tipo;
        CampoDistribuicao campo;
        QVariant chave;
    };
    const QVariant nada;
    const Caso casos[] = {
        {"commitment with its linked cost object", false, 0, {}, 410, 7, "", "", mtError, CampoDistribuicao::Nenhum, nada},
        {"cost object not linked to the commitment", false, 0, {}, 410, 9, "",
         "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!", mtWarning, CampoDistribuicao::ObjetoCusto, nada},
        {"linked, but not the user's", false, 0, {}, 420, 8, "",
         "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!", mtWarning, CampoDistribuicao::ObjetoCusto, nada},
        {"revenue commitment", false, 0, {}, 500, 7, "",
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", mtError,
         CampoDistribuicao::Nenhum, nada},
        {"unknown account", false, 0, {}, 410, 7, "999", "Conta Contábil inválida !", mtError, CampoDistribuicao::Conta, nada},
        {"account with children", false, 0, {}, 410, 7, "400", "Conta Contábil não é do último nível !", mtError,
         CampoDistribuicao::Conta, nada},
        {"account of the parent company", false, 0, {}, 410, 7, "410", "", mtError, CampoDistribuicao::Nenhum, 4101},
        {"unified: the allowed cost object", true, 0, {}, 410, 7, "410", "", mtError, CampoDistribuicao::Nenhum, 4101},
        {"unified: a cost object the account does not allow", true, 0, {}, 410, 9, "410",
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", mtError,
         CampoDistribuicao::Nenhum, nada},
        {"unified: required but missing", true, 0, {}, 410, nada, "410",
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", mtError,
         CampoDistribuicao::Nenhum, nada},
        {"unified: an account without cost object", true, 0, {}, 420, 7, "420",
         "Objeto de Custo não Permitido! A Conta Contábil 420 não requer Objeto de Custo! Verifique o Cadastro de Plano de "
         "Contas !",
         mtError, CampoDistribuicao::Nenhum, nada},
        {"unified: no cost object where none is required", true, 0, {}, 420, nada, "420", "", mtError,
         CampoDistribuicao::Nenhum, 4201},
        {"unified: a commitment without account", true, 0, {}, 440, nada, "",
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no "
         "cadastro de Plano de Contas! ",
         mtError, CampoDistribuicao::Nenhum, nada},
        {"unified: an inactive commitment", true, 0, {}, 430, nada, "",
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no "
         "cadastro de Plano de Contas! ",
         mtError, CampoDistribuicao::Nenhum, nada},
        {"unified: the related invoices' account", true, 1, {}, 420, nada, "420", "", mtError, CampoDistribuicao::Nenhum, 4201},
        {"unified: an account the related invoices do not carry", true, 1, {}, 410, 7, "410",
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no "
         "cadastro de Plano de Contas! ",
         mtError, CampoDistribuicao::Nenhum, nada},
        {"unified: no combination while the invoice's account allows several", true, 0, variosObjetos, 410, 9, "410",
         "Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!", mtWarning,
         CampoDistribuicao::ObjetoCusto, nada},
    };
    for (const Caso &c : casos) {
        ContextoDistribuicao ctx;
        ctx.nota = 800;
        ctx.empresa = 2;
        ctx.unificado = c.unificado;
        ctx.referenciada = c.referenciada;
        ctx.contaNota = c.contaNota;
        LinhaDistribuicao l;
        l.empenho = c.empenho;
        l.objetoCusto = c.objeto;
        l.conta = QString::fromLatin1(c.conta);
        QVariant chave;
        const auto r = ValidaLinhaDistribuicao(ctx, l, chave);
        if (QString::fromUtf8(c.mensagem).isEmpty()) {
            EXPECT_FALSE(r.has_value()) << c.nome << ": " << (r ? r->mensagem.toStdString() : std::string());
            EXPECT_EQ(chave.isNull() ? -1 : chave.toLongLong(), c.chave.isNull() ? -1 : c.chave.toLongLong()) << c.nome;
        } else {
            ASSERT_TRUE(r.has_value()) << c.nome;
            EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
            EXPECT_EQ(r->tipo, c.tipo) << c.nome;
            EXPECT_EQ(r->campo, c.campo) << c.nome;
        }
    }
    // The account of a commitment: one allowed cost object fixes it.
    const PropriedadesConta p = LePropriedadesConta(410, 2);
    EXPECT_TRUE(p.ObjetoFixo());
    EXPECT_EQ(p.codigoContaContabil.toLongLong(), 4101);
    EXPECT_EQ(p.objetoCustoUnico.toLongLong(), 7);
    EXPECT_EQ(p.descricaoObjetoUnico, "Abate");
    EXPECT_EQ(LePropriedadesConta(420, 2).possuiCentroCusto, 0);
    EXPECT_FALSE(LePropriedadesConta(440, 2).existe);
}

TEST_F(DistribuicaoCusto, ItemSharesRemainderAndAllItemsCheck)
{
    Local("UPDATE erp_mat.categoria_nota_entrada SET objeto_custo_item_nota_entrada = 0");
    // Item 1: 100.00 + 1.50 expenses - 0.50 discount + 2.00 ICMS-ST withheld = 103.00 of cost.
    // Item 2: equal to its shares. Item 3: no direct application in a category without item
    // distribution: not examined.
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
          "codigo_almoxarifado, valor_mercadoria, valor_total, despesas_acessorias, desconto_nota, valor_icms_st_retido, "
          "aplicacao_direta) VALUES (1, 800, 5001, 1, 100.00, 100.00, 1.50, 0.50, 2.00, 1), "
          "(2, 800, 5002, 1, 50.00, 50.00, 0, 0, 0, 1), (3, 800, 5003, 1, 30.00, 30.00, 0, 0, 0, 0)");
    Local("INSERT INTO erp_mat.objeto_custo_item_entrada (id_objeto_custo_item_entrada, sequencial_nota_entrada, "
          "codigo_material, codigo_almoxarifado, valor) VALUES (11, 800, 5001, 1, 60.00), (12, 800, 5001, 1, 40.00), "
          "(21, 800, 5002, 1, 50.00), (31, 800, 5003, 1, 1.00)");
    // Expenses 1.50 without discount 0.50: the header has no discount, so the all-items test compares 101.50.
    EXPECT_EQ(ItensComDivergenciaRateio(800), QStringList{"5001"});
    EXPECT_EQ(AjustaRestoObjetoCusto(1), C(300)) << "103.00 - 100.00 to the last share";
    EXPECT_EQ(Local("SELECT string_agg(valor::text, ' ' ORDER BY id_objeto_custo_item_entrada) FROM "
                    "erp_mat.objeto_custo_item_entrada WHERE codigo_material = 5001")
                  .toString(),
              "60.00 43.00");
    // Shares equal to value + expenses - discount: nothing changes, the withheld ICMS-ST aside.
    Local("UPDATE erp_mat.objeto_custo_item_entrada SET valor = 41.00 WHERE id_objeto_custo_item_entrada = 12");
    EXPECT_EQ(AjustaRestoObjetoCusto(1), Currency());
    EXPECT_EQ(Local("SELECT valor::text FROM erp_mat.objeto_custo_item_entrada WHERE id_objeto_custo_item_entrada = 12").toString(),
              "41.00");
    EXPECT_EQ(AjustaRestoObjetoCusto(2), Currency()) << "already equal";
    EXPECT_EQ(AjustaRestoObjetoCusto(99), Currency()) << "no such item";
    // The category that distributes every item brings item 3 in.
    Local("UPDATE erp_mat.categoria_nota_entrada SET objeto_custo_item_nota_entrada = 1");
    EXPECT_EQ(ItensComDivergenciaRateio(800), (QStringList{"5001", "5003"}));
}

TEST_F(DistribuicaoCusto, RowsThroughTheDialog)
{
    NoFinanceiro(800, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TDistribuicaoCustoEditor &d = *ed.DistribuicaoCusto;
        EXPECT_EQ(d.lbADistribuir->Caption(), "   A Distribuir 1.000,00");
        EXPECT_FALSE(ed.b_add_vencimento->isEnabled()) << "payables wait for the whole distribution";
        // A new row proposes the whole amount; the clerk keeps 600.00 of it.
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Custo_Novo>([&](TF_Nota_Entrada_Detalhe_Custo_Novo &f) {
            EXPECT_EQ(f.MainTable->FieldByName("VALOR")->AsCurrency(), C(100000));
            EXPECT_EQ(f.lbEmpenho->Caption(), "Empenho");
            f.MainTable->FieldByName("CODIGO_EMPENHO")->SetAsInteger(410);
            f.MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(9);
            dialogs.expectMessage("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!");
            click("B_Grava");
            f.MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(7);
            EXPECT_TRUE(f.DBEdit_ObjetoCustoExit());
            EXPECT_EQ(f.MainTable->FieldByName("CONTA")->AsString(), "410") << "the account whose number is the commitment";
            EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_CONTA_CONTABIL")->AsString(), "Manutenção");
            f.MainTable->FieldByName("VALOR")->SetAsCurrency(C(60000));
            click("B_Grava");
        });
        click("b_AdicionaCusto");
        EXPECT_EQ(Linhas(), "410 7 4101 600.00 M");
        EXPECT_EQ(d.lbDistribuido->Caption(), "   Distribuído 600,00");
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Custo_Novo>([&](TF_Nota_Entrada_Detalhe_Custo_Novo &f) {
            EXPECT_EQ(f.MainTable->FieldByName("VALOR")->AsCurrency(), C(40000)) << "what is still to distribute";
            f.MainTable->FieldByName("CODIGO_EMPENHO")->SetAsInteger(500);
            dialogs.expectMessage("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                                  "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!");
            EXPECT_FALSE(f.DBEdit_EmpenhoExit()) << "a revenue commitment";
            f.MainTable->FieldByName("CODIGO_EMPENHO")->SetAsInteger(410);
            f.MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(7);
            EXPECT_TRUE(f.DBEdit_EmpenhoExit());
            EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_EMPENHO")->AsString(), "Manutenção");
            click("B_Grava");
        });
        click("b_AdicionaCusto");
        dialogs.expectMessage("Não há mais Saldo a ser Distribuído!!!");
        click("b_AdicionaCusto");
        EXPECT_EQ(d.lbADistribuir->Caption(), "   A Distribuir 0,00");
        EXPECT_TRUE(ed.b_add_vencimento->isEnabled());

        // A row of the item distribution is neither altered nor deleted.
        Local("UPDATE erp_mat.nota_entrada_custo SET origem = 'A' WHERE valor = 400.00");
        d.AbreDistribuicao();
        ASSERT_TRUE(d.Q_DistribuicaoCusto.Locate("VALOR", 400));
        EXPECT_FALSE(d.b_ExcluiCusto->isEnabled());
        dialogs.expectMessage("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do "
                              "item.\nCaso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de Custo do "
                              "Material!");
        click("b_ModificaCusto");
        Local("INSERT INTO erp_mat.objeto_custo_item_entrada (sequencial_nota_entrada, codigo_empenho, valor) VALUES "
              "(800, 410, 10.00)");
        ASSERT_TRUE(d.Q_DistribuicaoCusto.Locate("VALOR", 600));
        EXPECT_TRUE(d.b_ExcluiCusto->isEnabled());
        dialogs.expectMessage("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do "
                              "item. Por favor, altere a distribuição pelo item !");
        click("b_ModificaCusto");
        Local("DELETE FROM erp_mat.objeto_custo_item_entrada");

        // Rights: none at all, then approved titles under financial approval.
        Local("UPDATE erp_rh.funcionario SET permite_excluir_distrib_fin = 0");
        dialogs.expectMessage("Usuário não possui permissão para alterar a Distribuição Financeira !");
        click("b_ModificaCusto");
        dialogs.expectMessage("Usuário não possui permissão para excluir a Distribuição Financeira !");
        click("b_ExcluiCusto");
        Local("UPDATE erp_rh.funcionario SET permite_excluir_distrib_fin = 1");
        Local("UPDATE erp.config_erp SET aprovacao_pagamento = 1");
        Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
              "valor, origem, valor_pago, data_emissao, data_vencimento, sequencial_nota_entrada, situacao_aprovacao) VALUES "
              "(81, 2, 10, '411', 1000.00, 'M', 0, '2026-12-01', '2026-12-31', 800, 'A')");
        dialogs.expectMessage("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou "
                              "Vistados !");
        click("b_ModificaCusto");
        Local("UPDATE erp_rh.funcionario SET alterar_distribuicao = 1");
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Custo_Novo>([&](TF_Nota_Entrada_Detalhe_Custo_Novo &f) {
            f.MainTable->FieldByName("VALOR")->SetAsCurrency(C(55000));
            click("B_Grava");
        });
        click("b_ModificaCusto");
        EXPECT_EQ(Linhas(), "410 7 4101 550.00 M|410 7 4101 400.00 A");
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("b_ExcluiCusto");
        EXPECT_EQ(Linhas(), "410 7 4101 400.00 A");
        EXPECT_EQ(d.lbADistribuir->Caption(), "   A Distribuir 600,00");
    });
}

TEST_F(DistribuicaoCusto, UnifiedChartRateTableAndCostSystemStart)
{
    Local("UPDATE erp.config_erp SET plano_contas_unificado = 1");
    Local("INSERT INTO erp_ger.tabela_rateio VALUES (3, 'Manutenção e energia')");
    Local("INSERT INTO erp_ger.tabela_rateio_item VALUES (1, 3, 410, 7, 33.3333), (2, 3, 420, NULL, 66.6667)");
    NoFinanceiro(800, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TDistribuicaoCustoEditor &d = *ed.DistribuicaoCusto;
        EXPECT_EQ(d.view_DistribuicaoCusto->ColumnByFieldName("CODIGO_EMPENHO")->Title(), "Conta Contábil");
        // An account with one allowed cost object fills and locks it.
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Custo_Novo>([&](TF_Nota_Entrada_Detalhe_Custo_Novo &f) {
            EXPECT_EQ(f.lbEmpenho->Caption(), "Conta Contábil");
            EXPECT_FALSE(f.pnConta->isVisible());
            f.MainTable->FieldByName("CODIGO_EMPENHO")->SetAsInteger(410);
            EXPECT_TRUE(f.DBEdit_EmpenhoExit());
            EXPECT_EQ(f.MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 7);
            EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "Abate");
            EXPECT_FALSE(f.DBEdit_ObjetoCusto->isEnabled());
            f.MainTable->FieldByName("VALOR")->SetAsCurrency(C(10000));
            click("B_Grava");
        });
        click("b_AdicionaCusto");
        EXPECT_EQ(Linhas(), "410 7 4101 100.00 M");
        // The rate table spreads the 900.00 left: 300.00 (33.3333 %) and 600.00 to the cent.
        d.edtTabela->SetText("3");
        d.edtTabelaExit();
        EXPECT_EQ(d.lbTabela->Caption(), "Manutenção e energia");
        dialogs.expectMessage("Deseja incluir a Distribuição Financeira com base na Tabela Manutenção e energia?", mrYes);
        click("SpeedButton3");
        EXPECT_EQ(Linhas(), "410 7 4101 100.00 M|410 7 4101 300.00 T|420 4201 600.00 T");
        EXPECT_EQ(d.lbADistribuir->Caption(), "   A Distribuir 0,00");
    });
    // An invoice entered the day before the cost system started is not distributed.
    Local("UPDATE erp_mat.nota_entrada SET data_entrada = '2026-11-30' WHERE sequencial_nota_entrada = 800");
    Local("DELETE FROM erp_mat.nota_entrada_custo");
    NoFinanceiro(800, [&](TF_Nota_Entrada_Detalhe_Novo &) {
        dialogs.expectMessage("Data de Entrada menor que a Data do Sistema de Custo!!!");
        click("b_AdicionaCusto");
        dialogs.expectMessage("Data de Entrada menor que a Data do Sistema de Custo!!!");
        click("SpeedButton3");
    });
    EXPECT_EQ(Linhas(), "");
}

// The "Financeiro" tab of a freight invoice spreads its cost over the goods invoices it carried
// while the invoice may still change. Freight invoice 820 (100.00) carried goods invoice 810,
// charged to commitment 410 and cost object 7; closed, its payable's cost followed that spread.
// The goods invoice's distribution is then moved to commitment 420: the closed freight invoice's
// rows stay as closing left them when the tab opens; reopened (open again), the tab spreads it
// anew, once.
TEST_F(DistribuicaoCusto, AClosedFreightInvoiceKeepsItsSpreadWhenItsFinanceiroOpens)
{
    Local("TRUNCATE erp_mat.frete_nota_entrada, erp_mat.frete_item_entrada_custo");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, frete, "
          "obrigatorio_titulo_pagar) VALUES (2, 'Frete', 1, 1, 0)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
          "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
          "id_modelo_documento_efd, valor_servico, valor_total) VALUES (810, 2, 10, 412, '1', 'NF', 'F', 'M', "
          "'2026-11-28', '2026-12-01', 1, 1, 1000.00, 1000.00), (820, 2, 10, 413, '1', 'NF', 'F', 'M', '2026-11-28', "
          "'2026-12-01', 2, 1, 100.00, 100.00)");
    Local("INSERT INTO erp_mat.frete_nota_entrada (sequencial_frete_nota_entrada, sequencial_nota_frete, "
          "sequencial_nota_entrada) VALUES (1, 820, 810)");
    Local("INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, "
          "codigo_objeto_custo, valor, origem, sequencial_nota_carga) VALUES (91, 810, 410, 7, 1000.00, 'M', NULL), "
          "(92, 820, 410, 7, 100.00, 'R', 810)");
    Local("UPDATE erp_mat.nota_entrada_custo SET codigo_empenho = 420, codigo_objeto_custo = NULL WHERE id_nota_entrada_custo = 91");
    auto frete = [&] {
        return Local("SELECT string_agg(concat_ws(' ', codigo_empenho, codigo_objeto_custo, valor, origem, sequencial_nota_carga), "
                     "'|' ORDER BY id_nota_entrada_custo) FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = 820")
            .toString();
    };
    NoFinanceiro(820, [&](TF_Nota_Entrada_Detalhe_Novo &) {});
    EXPECT_EQ(frete(), "410 7 100.00 R 810") << "a closed invoice's rows do not change";
    Local("UPDATE erp_mat.nota_entrada SET situacao = 'A' WHERE sequencial_nota_entrada = 820");
    NoFinanceiro(820, [&](TF_Nota_Entrada_Detalhe_Novo &) {});
    NoFinanceiro(820, [&](TF_Nota_Entrada_Detalhe_Novo &) {});
    EXPECT_EQ(frete(), "420 100.00 R 810") << "an open one is spread again, written once";
}

}  // namespace

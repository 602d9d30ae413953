// The order item editor opened from the order editor's item buttons, against the database: a new
// item takes its product's price and is stored with its total; the product refusals; the locks of
// a closed order; the commission rights; the shipped quantity; the price labels and the averages.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "U_DigitacaoPedidoDetalheReserva.h"
#include "U_PesquisaGlobal5.h"
#include "DBGrids.h"
#include "U_Erro.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Company 1; client 10; representative 5 with line 1; price table 1 with the box product 1001
// (1.5 kg), the kilogram product 1002, 1003 of a line not released, 1005 not on the table and
// 1006 of a blocked material.
const char *const Cadastro = R"(
DELETE FROM erp_ven.item_pedido_exportacao; DELETE FROM erp_ven.criterio_expedicao; DELETE FROM erp_ven.item_reserva_pallet; DELETE FROM erp_ven.item_reserva_caixa;
DELETE FROM erp_ven.pedido_distribuicao_rede; DELETE FROM erp_ven.item_pedido_lote; DELETE FROM erp_ven.item_pedido;
DELETE FROM erp_ven.pedido; DELETE FROM erp_fin.titulo_receber; DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.entidade;
DELETE FROM erp_ven.parametros; DELETE FROM erp.config_erp; DELETE FROM erp_ven.categoria_pedido;
DELETE FROM erp_fin.representante; DELETE FROM erp_ven.linha_representante; DELETE FROM erp_mat.material;
DELETE FROM erp_ven.produto; DELETE FROM erp_ven.tabela_preco; DELETE FROM erp_ven.item_preco;
DELETE FROM erp_ven.condicao_pagamento; DELETE FROM erp_fin.especie_cobranca; DELETE FROM erp_fin.especie_cobranca_repres;
DELETE FROM erp_fin.especie_cobranca_cliente; DELETE FROM erp_rh.funcionario; DELETE FROM erp_mat.nota_saida;
DELETE FROM erp_mat.saldo_estoque_disponivel; DELETE FROM erp_mat.historico_bloqueio_material;
INSERT INTO erp.config_erp (utiliza_tabela_preco, limite_itens_pedido, calculo_faturamento) VALUES (1, 0, 'METODO_A');
INSERT INTO erp_ven.parametros (codigo_empresa, altera_comissao_item_pedido) VALUES (1, 1);
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, bloqueio_por_limite, tolerancia)
VALUES (1, 'Venda', 0, 0);
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (100, 100, 'Mercado Central'), (200, 200, 'Agente Norte');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade, cgc, cgc_matriz, nome_fantazia,
                             tipo_limite_pedido, limite_pedido, limite_credito, bloqueio_limite) VALUES
  (10, 'Mercado Central Ltda', 'SP', 100, '11111111000111', NULL, 'Central', 'P', 0, 1000000, 0);
INSERT INTO erp_fin.representante (codigo_representante, codigo_entidade, fantasia, tipo_agente, venda_padrao)
VALUES (5, 200, 'Norte', 'A', 'VD');
INSERT INTO erp_ven.linha_representante VALUES (5, 1);
INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material) VALUES (1, 'Carne', 'P'), (2, 'Bloqueado', 'P');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, sequencial_linha, codigo_material, peso_liquido,
                             quantidade_embalagem, codigo_unidade_medida, codigo_unidade_peso, tipo_unidade_expedicao,
                             forma_expedicao_padrao) VALUES
  (1, '1001', 'Costela caixa', 1, 1, 1.5, 1, 'CX', 'KG', 'U', 'L'), (2, '1002', 'Picanha', 1, 1, 1, 1, 'KG', 'KG', 'P', 'M'),
  (3, '1003', U&'Lingui\00E7a', 2, 1, 1, 1, 'KG', 'KG', 'P', 'L'), (6, '1005', 'Cupim', 1, 1, 1, 1, 'KG', 'KG', 'P', 'L'),
  (7, '1006', 'Acém', 1, 2, 1, 1, 'KG', 'KG', 'P', 'L');
DELETE FROM erp_ven.tipo_tabela;
INSERT INTO erp_ven.tipo_tabela VALUES (1, 'Fixa', 0);
INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida, id_tipo_tabela)
VALUES (1, 10, 'Tabela Varejo', 0, 1);
INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_minimo, preco_maximo, comissao) VALUES
  (1, 1, 20, 18, 25, 3), (1, 2, 50, 45, 60, 2), (1, 3, 10, 8, 12, 2), (1, 7, 10, 8, 12, 2);
INSERT INTO erp_mat.historico_bloqueio_material (codigo_material, data, tipo) VALUES
  (2, '2026-01-01', 'L'), (2, '2026-02-01', 'B');
INSERT INTO erp_ven.condicao_pagamento VALUES (1, '30/60', '30/60 dias', '30/60');
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) VALUES (1, 'Boleto', 'BL', 0);
INSERT INTO erp_fin.especie_cobranca_repres VALUES (5, 1, 0);
)";

class ItemEditorTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql(QString::fromUtf8(Cadastro));
        usuario = Local("SELECT upper(session_user)").toString();
        sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, permite_reabrir_pedido,"
                           " permite_visualizar_comissao, modo_alteracao_comissao) VALUES (1, 'Vendedor', '%1', 1, 1, 2)")
                .arg(usuario));
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false)");
        lista = new TF_DigitacaoPedido(nullptr);
        lista->validarGravacaoPedido = false;  // the list's own save checks are tested with the list
    }
    void TearDown() override
    {
        delete lista;
        Application->OnException = nullptr;
        UiDataBaseTest::TearDown();
    }

    qint64 NovoPedido(int fechado = 0)
    {
        const qint64 seq = sql("SELECT nextval('erp_ven.sq_pedido')").toLongLong();
        sql(QStringLiteral("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
                           " codigo_entidade_cliente, codigo_representante, codigo_entidade_representante,"
                           " sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento,"
                           " id_especie_cobranca, situacao, fechado, data_emissao)"
                           " VALUES (%1, %1, 1, 10, 100, 5, 200, 1, 1, 1, 1, 'E', %2, localtimestamp(0))")
                .arg(seq)
                .arg(fechado));
        return seq;
    }
    qint64 ItemGravado(qint64 pedido, int produto, double qtde, double unitario, const char *tipo)
    {
        const qint64 item = sql("SELECT nextval('erp_ven.sq_item_pedido')").toLongLong();
        sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                           " quantidade, quantidade_original, valor_unitario, tipo_unidade_medida, modo_embarque)"
                           " VALUES (%1, %2, %3, %4, %4, %5, '%6', 'L')")
                .arg(item).arg(pedido).arg(produto).arg(qtde).arg(unitario).arg(QString::fromLatin1(tipo)));
        return item;
    }

    // Opens the order editor on the order and, from it, the item editor: a new item (alterar
    // false) or the order's first item.
    void EditaItem(qint64 pedido, bool alterar, std::function<void(TF_DigitacaoPedidoDetalheProduto &)> driver)
    {
        lista->PesquisaPedido(pedido);
        dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &f) {
            dialogs.expectModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto &item) {
                EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, &item);
                EXPECT_EQ(f.EditorItem, &item.Estado) << "the order editor's checks read the item editor";
                driver(item);
                if (item.Visible() && item.Modal())
                    click("B_Sair", &item);
            });
            click(alterar ? "B_Altera" : "B_Adiciona");
            EXPECT_EQ(f.EditorItem, nullptr);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }

    TF_DigitacaoPedido *lista = nullptr;
    QString usuario;
};

}  // namespace

TEST_F(ItemEditorTest, ANewItemTakesTheProductsPriceAndIsStoredWithItsTotal)
{
    const qint64 pedido = NovoPedido();
    EditaItem(pedido, false, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        EXPECT_TRUE(f.Codigo_Produto->Enabled());
        EXPECT_FALSE(f.pnlRefaturamento->Visible());
        type("Codigo_Produto", "1002", &f);
        ASSERT_TRUE(focus("DBEdit2", &f));
        TQuery *i = f.MainTable;
        EXPECT_EQ(i->FieldByName("NOME")->AsString(), "Picanha");
        EXPECT_EQ(i->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "P") << "the product's shipping unit";
        EXPECT_EQ(i->FieldByName("MODO_EMBARQUE")->AsString(), "B") << "a product not read by the reader is shipped by hand";
        // The stand-in proposes the minimum as the agreement price.
        EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_UNITARIO")->AsFloat(), 45);
        EXPECT_EQ(f.lb_descricao_preco->Caption(), U("(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 45,0000"));
        EXPECT_DOUBLE_EQ(i->FieldByName("COMISSAO")->AsFloat(), 2) << "the commission proposed for the product";
        EXPECT_TRUE(f.DBEdit1->Visible());
        retype("DBEdit2", "2,5", &f);
        ASSERT_TRUE(focus("DBEdit3", &f));
        EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_TOTAL")->AsFloat(), 112.5);
        click("B_Grava", &f);
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido)).toInt(), 1);
    EXPECT_DOUBLE_EQ(sql(QStringLiteral("SELECT valor_unitario * quantidade FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
                             .arg(pedido))
                         .toDouble(),
                     112.5);
    EXPECT_DOUBLE_EQ(sql(QStringLiteral("SELECT comissao FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido)).toDouble(), 2);
}

TEST_F(ItemEditorTest, ProductsTheOrderCannotSellAreRefusedWithTheirMessages)
{
    struct Caso {
        const char *produto;
        QString mensagem;
        bool limpa;  // the product code is emptied
    };
    const QList<Caso> casos = {
        {"1005", U("Este produto não pertence à tabela de preço selecionada ! "), true},
        {"1003", U("Este produto pertence a uma linha que não está liberada para o agente.\nVerifique as preferências do "
                   "cadastro do agente."),
         true},
        {"1006", U("Não é possível realizar esta operação com um material bloqueado"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.produto);
        const qint64 pedido = NovoPedido();
            EditaItem(pedido, false, [&](TF_DigitacaoPedidoDetalheProduto &f) {
            type("Codigo_Produto", QString::fromLatin1(c.produto), &f);
            dialogs.expectMessage(c.mensagem);
            focus("DBEdit2", &f);
            EXPECT_EQ(dialogs.last().text, c.mensagem);
            EXPECT_EQ(f.MainTable->FieldByName("CODIGO_PRODUTO")->AsString().isEmpty(), c.limpa);
            EXPECT_EQ(focusedName(), "Codigo_Produto");
            f.MainTable->Cancel();
        });
        EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido)).toInt(), 0);
    }
}

TEST_F(ItemEditorTest, SavingWithoutAProductIsRefusedAndNothingIsStored)
{
    const qint64 pedido = NovoPedido();
    EditaItem(pedido, false, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        dialogs.expectMessage("Informe os dados antes de gravar !");
        click("B_Grava", &f);
        EXPECT_TRUE(f.Visible());
        f.MainTable->Cancel();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido)).toInt(), 0);
}

TEST_F(ItemEditorTest, AnItemOfAClosedOrderOpensLockedAndOldUnitCodesAreRead)
{
    const qint64 pedido = NovoPedido(1);
    ItemGravado(pedido, 2, 10, 50, "P");  // read back as "KG"
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        EXPECT_EQ(f.MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "P");
        for (const char *nome : {"Codigo_Produto", "B_Produto", "DBEdit2", "DBEdit3", "dbRgTipoUnidadeMedida", "AdrockDBRadioGroup2"}) {
            auto *c = dynamic_cast<TControlBase *>(findWidget(QString::fromLatin1(nome), &f));
            ASSERT_NE(c, nullptr) << nome;
            EXPECT_FALSE(c->Enabled()) << nome;
        }
        f.MainTable->Cancel();
    });
}

TEST_F(ItemEditorTest, AShippedItemCannotGoBelowWhatWasShipped)
{
    const qint64 pedido = NovoPedido();
    const qint64 item = ItemGravado(pedido, 1, 100, 20, "U");
    sql(QStringLiteral("UPDATE erp_ven.item_pedido SET quantidade_expedido = 100, expedido = 1 WHERE sequencial_item_pedido = %1").arg(item));
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        TQuery *i = f.MainTable;
        i->FieldByName("QUANTIDADE")->SetAsFloat(99);
        try {
            f.VerificaExpedicao();
            ADD_FAILURE() << "99 of 100 shipped accepted";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), U("Este Item está Expedido. Somente quantidades maiores do que a expedida (100,000) serão aceitas."));
        }
        i->FieldByName("QUANTIDADE")->SetAsFloat(100);
        EXPECT_NO_THROW(f.VerificaExpedicao());
        i->Cancel();
    });
}

TEST_F(ItemEditorTest, CommissionChangesFollowTheUsersMode)
{
    struct Caso {
        int modo;
        double comissao;
        bool aceita;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {0, 3, true, {}},
        {0, 1, false, U("Usuário não possui permissão para reduzir o percentual de comissão!")},
        {1, 1, true, {}},
        {1, 3, false, U("Usuário não possui permissão para aumentar o percentual de comissão!")},
        {2, 1, true, {}},
        {2, 3, true, {}},
        {0, 2, true, {}},
        {1, 2, true, {}},
    };
    const qint64 pedido = NovoPedido();
    EditaItem(pedido, false, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        type("Codigo_Produto", "1002", &f);
        ASSERT_TRUE(focus("DBEdit2", &f));
        ASSERT_DOUBLE_EQ(f.OldComissao, 2);
        for (const Caso &c : casos) {
            SCOPED_TRACE(QStringLiteral("mode %1, %2").arg(c.modo).arg(c.comissao).toStdString());
            sql(QStringLiteral("UPDATE erp_rh.funcionario SET modo_alteracao_comissao = %1").arg(c.modo));
            f.Q_Parametro_Funcionario->Close();
            f.Q_Parametro_Funcionario->Open();
            if (!c.aceita)
                dialogs.expectMessage(c.mensagem);
            EXPECT_EQ(f.ValidaPermissaoUsuario(c.comissao), c.aceita);
        }
        f.MainTable->Cancel();
    });
}

TEST_F(ItemEditorTest, PriceLabelsAndAverages)
{
    const qint64 pedido = NovoPedido();
    sql("UPDATE erp_ven.item_preco SET preco_promocao = 19 WHERE sequencial_produto = 1");
    EditaItem(pedido, false, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        TQuery *i = f.MainTable;
        type("Codigo_Produto", "1001", &f);
        ASSERT_TRUE(focus("DBEdit2", &f));
        // Promotional and agreement price both set: the agreement price.
        EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_UNITARIO")->AsFloat(), 18);
        EXPECT_EQ(f.lb_descricao_preco->Caption(), U("(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 18,0000"));
        // Without agreement (no minimum): the promotional price over the table price.
        sql("UPDATE erp_ven.item_preco SET preco_minimo = 0 WHERE sequencial_produto = 1");
        EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("1001"), 19);
        EXPECT_EQ(f.lb_descricao_preco->Caption(), U("(*Preço Promocional*) - Valor Tabela: 20,0000"));
        sql("UPDATE erp_ven.item_preco SET preco_promocao = NULL WHERE sequencial_produto = 1");
        EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("1001"), 20);
        EXPECT_EQ(f.lb_descricao_preco->Caption(), QString());

        // 10 units of 1.5 kg priced by the kilo at 20.00 with 10 % discount: 270.00.
        i->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("U");
        i->FieldByName("QUANTIDADE")->SetAsFloat(10);
        i->FieldByName("VALOR_UNITARIO")->SetAsFloat(20);
        i->FieldByName("DESCONTO")->SetAsFloat(10);
        f.Valor_Total();
        EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_TOTAL")->AsFloat(), 270);
        EXPECT_EQ(f.lbMedia->Caption(), "1,500");

        // Sold by weight: 7.5 kg of 2.5 kg units are 3 units; 0.4 kg never shows 0.
        sql("UPDATE erp_ven.produto SET peso_liquido = 2.5 WHERE sequencial_produto = 1");
        i->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("P");
        i->FieldByName("QUANTIDADE")->SetAsFloat(7.5);
        f.CalculaPesoMedio();
        EXPECT_EQ(f.Estado.MediaQuantidade, 3);
        i->FieldByName("QUANTIDADE")->SetAsFloat(0.4);
        f.CalculaPesoMedio();
        EXPECT_EQ(f.Estado.MediaQuantidade, 1);
        i->Cancel();
    });
}

TEST_F(ItemEditorTest, ShippingCriteriaAddUpToTheItemsUnitsAndTheFirstFixesTheirKind)
{
    sql("UPDATE erp_rh.funcionario SET visualiza_criterio_expedicao = 1");
    const qint64 pedido = NovoPedido();
    const qint64 item = ItemGravado(pedido, 1, 10, 20, "U");
    sql(QStringLiteral("INSERT INTO erp_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, data_inicial,"
                       " data_final, quantidade, criterio, automatico) VALUES"
                       " (901, %1, '2026-12-01', '2026-12-05', 4, 'V', 0), (902, %1, '2026-12-06', '2026-12-09', 5, 'V', 0),"
                       " (903, %1, '2026-12-10', '2026-12-12', 0, 'V', 1);"
                       " INSERT INTO erp_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, quantidade_reservada)"
                       "   VALUES (%1, 70, 6);"
                       " INSERT INTO erp_ven.item_reserva_caixa (sequencial_item_pedido, id_lote_entrada) VALUES (%1, 81), (%1, 82)")
            .arg(item));
    const QString excedeu = U("Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10)!!\n\n"
                              "Obs: Aqui é considerado a quantidade da composição do produto.");
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        f.PageControl1->SetActivePage(f.TabSheet2);
        EXPECT_TRUE(f.RbDataValidade->Checked()) << "the first criterion fixes the kind";
        EXPECT_FALSE(f.RbDataValidade->isEnabled());
        EXPECT_FALSE(f.RBDataProducao->isEnabled());
        EXPECT_TRUE(f.DBGrid1->Columns(0)->Visible());
        EXPECT_FALSE(f.DBGrid1->Columns(2)->Visible());
        EXPECT_EQ(f.lblTotalDoITemValor->Caption(), "10");
        EXPECT_EQ(f.lblFaltamValor->Caption(), "02") << "10 less a pallet of 6 and two boxes";

        // 4 + 5 changed to 6 makes 10: accepted.
        ASSERT_TRUE(f.Q_CriterioExpedicao->Locate("ID_CRITERIO_EXPEDICAO", 902, 0));
        dialogs.expectModal<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(
            [&](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao &d) {
                EXPECT_TRUE(d.pnlData->isVisibleTo(&d));
                retype("DBEdit4", "6", &d);
                click("B_Grava", &d);
            });
        click("B_Altera", &f);
        // One more unit makes 11: refused, then cancelled.
        dialogs.expectModal<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(
            [&](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao &d) {
                type("DBEdit4", "1", &d);
                dialogs.expectMessage(excedeu);
                click("B_Grava", &d);
                EXPECT_TRUE(d.Visible()) << "the dialog stays open";
                d.MainTable->Cancel();
                click("B_Sair", &d);
            });
        click("B_Adiciona", &f);

        ASSERT_TRUE(f.Q_CriterioExpedicao->Locate("ID_CRITERIO_EXPEDICAO", 903, 0));
        dialogs.expectMessage(U("Critério de Expedição incluido automaticamente, não será possível Excluir !"), mrYes);
        click("B_Exclui", &f);
        dialogs.expectMessage(U("Critério de Expedição incluido automaticamente, não será possível Alterar !"), mrYes);
        click("B_Altera", &f);

        ASSERT_TRUE(f.Q_ReservaCaixa->Locate("ID_LOTE_ENTRADA", 81, 0));
        dialogs.expectMessage(QStringLiteral("Deseja excluir a Caixa da reserva?"), mrYes);
        click("btnExcluiReservaCaixa", &f);
        EXPECT_EQ(f.lblFaltamValor->Caption(), "03");
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(quantidade::text || criterio, ',' ORDER BY id_criterio_expedicao)"
                                 " FROM erp_ven.criterio_expedicao WHERE sequencial_item_pedido = %1")
                      .arg(item))
                  .toString(),
              "4V,6V,0V");
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.item_reserva_caixa").toInt(), 1);
}

TEST_F(ItemEditorTest, ALotCriterionNeedsItsNumberAndAFifoItemTakesNoCriterionByHand)
{
    sql("UPDATE erp_rh.funcionario SET visualiza_criterio_expedicao = 1");
    const qint64 pedido = NovoPedido();
    const qint64 item = ItemGravado(pedido, 2, 10, 50, "P");
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        f.PageControl1->SetActivePage(f.TabSheet2);
        f.RBDataProducao->setAutoExclusive(false);
        f.RBDataProducao->SetChecked(false);
        f.RBDataProducao->setAutoExclusive(true);
        f.ConfiguraColunasCriterio();
        EXPECT_TRUE(f.DBGrid1->Columns(2)->Visible());
        dialogs.expectModal<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(
            [&](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao &d) {
                EXPECT_FALSE(d.pnlData->isVisibleTo(&d)) << "a lot criterion shows only the lot and the quantity";
                type("DBEdit4", "25", &d);
                dialogs.expectMessage(U("Número do Lote dev ser Preenchido."));
                click("B_Grava", &d);
                type("DBEdit1", "L-77", &d);
                click("B_Grava", &d);
            });
        click("B_Adiciona", &f);
        f.MainTable->Cancel();  // the item itself was saved before the criterion
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT numero_lote || '/' || criterio || '/' || quantidade || '/' || (data_inicial IS NULL)"
                                 " FROM erp_ven.criterio_expedicao WHERE sequencial_item_pedido = %1")
                      .arg(item))
                  .toString(),
              "L-77/L/25/true")
        << "an item sold by weight has no quantity limit";

    sql(QStringLiteral("UPDATE erp_ven.item_pedido SET id_campanha_fifo = 3 WHERE sequencial_item_pedido = %1").arg(item));
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        f.PageControl1->SetActivePage(f.TabSheet2);
        dialogs.expectMessage(U("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"), mrYes);
        click("B_Adiciona", &f);
        f.MainTable->Cancel();
    });
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.criterio_expedicao").toInt(), 1);
}

TEST_F(ItemEditorTest, AnIndirectExportItemNeedsNotesThatAddUpExactlyToItsQuantity)
{
    sql("DELETE FROM erp_ven.item_pedido_exportacao; DELETE FROM erp_mat.item_entrada; DELETE FROM erp_mat.nota_entrada;"
        " DELETE FROM erp_mat.fornecedor;"
        " UPDATE erp_ven.categoria_pedido SET sub_operacao = 'EXP', venda_exportacao_indireta = 1;"
        " INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (9, 'Frigo Sul');"
        " INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, nota_entrada, data_entrada, especie, serie)"
        "   VALUES (500, 9, 1234, '2026-11-30', 'NFE', '1'), (501, 9, 1235, '2026-11-30', 'NFE', '1');"
        " INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, codigo_operacao)"
        "   VALUES (1, 500, 1, 2000, '1.501'), (2, 501, 1, 2000, '1.102')");
    const qint64 pedido = NovoPedido();
    const qint64 item = ItemGravado(pedido, 2, 1000, 50, "P");
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        EXPECT_TRUE(f.TabSheetExport->TabVisible());
        f.PageControl1->SetActivePage(f.TabSheetExport);
        EXPECT_TRUE(f.GroupBoxExp->isVisibleTo(&f));
        EXPECT_EQ(f.lblpesoexpr->Caption(), "Quilos");
        EXPECT_EQ(f.MainTable->FieldByName("MODO_EMBARQUE")->AsString(), "B") << "an indirect export is shipped by hand";
        EXPECT_FALSE(f.AdrockDBRadioGroup2->isEnabled());

        dialogs.expectModal<TF_DigitacaoPedidoDetalheProdutoExportacao>([&](TF_DigitacaoPedidoDetalheProdutoExportacao &d) {
            type("DBEditnota", "501", &d);
            dialogs.expectMessage(U("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item!"));
            EXPECT_FALSE(focus("DBEditqtd", &d)) << "an invoice not bought for export is refused";
            retype("DBEditnota", "500", &d);
            ASSERT_TRUE(focus("DBEditqtd", &d));
            EXPECT_EQ(d.MainTable->FieldByName("FORNECEDOR")->AsString(), "9-Frigo Sul");
            type("DBEditqtd", "600", &d);
            dialogs.expectMessage(U("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"));
            click("B_Grava", &d);
            type("DBEditRE", "RE-1", &d);
            retype("DBEditqtd", "0", &d);
            dialogs.expectMessage(U("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"));
            click("B_Grava", &d);
            retype("DBEditqtd", "600", &d);
            click("B_Grava", &d);
        });
        click("btnincluiNEEXP", &f);
        ASSERT_EQ(f.Q_ItemPedidoExportacao->RecordCount(), 1);

        struct Caso {
            double segunda;
            QString mensagem;  // empty: accepted
        };
        const QList<Caso> casos = {
            {300, U("Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade do item do "
                    "Pedido! Quantidade exportada:900, Quantidade do pedido:1000.  Por Favor verifique!")},
            {401, U("Atenção! Na aba exportação, a quantidade informada que será exportada está maior que a quantidade do item do "
                    "Pedido! Quantidade exportada:1001, Quantidade do pedido:1000.  Por Favor verifique!")},
            {400, {}},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.segunda);
            sql(QStringLiteral("DELETE FROM erp_ven.item_pedido_exportacao WHERE numero_re = 'RE-2';"
                               " INSERT INTO erp_ven.item_pedido_exportacao VALUES (9000, %1, 500, 1, %2, 'RE-2')")
                    .arg(item)
                    .arg(c.segunda));
            if (c.mensagem.isEmpty()) {
                EXPECT_NO_THROW(f.validaQuantidadeExpIndireta());
            } else {
                dialogs.expectMessage(c.mensagem);
                EXPECT_THROW(f.validaQuantidadeExpIndireta(), EAbort);
            }
        }
        f.MainTable->Cancel();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(numero_re || ':' || quantidade_exportada || ':' || sequencial_nota_entrada, ','"
                                 " ORDER BY numero_re) FROM erp_ven.item_pedido_exportacao WHERE sequencial_item_pedido = %1")
                      .arg(item))
                  .toString(),
              "RE-1:600:500,RE-2:400:500");

    // Deleting the item takes its notes with it; with the export switch on there is no export page.
    sql("UPDATE erp.config_erp SET utiliza_exportacao = 1");
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        EXPECT_FALSE(f.TabSheetExport->TabVisible());
        f.MainTable->Cancel();
    });
}

TEST_F(ItemEditorTest, TheBillingUnitMustBeAConversionUnitOfTheBillingOrTheItemsProduct)
{
    sql("DELETE FROM erp_mat.conversao_unidade; DELETE FROM erp_mat.unidade_medida;"
        " INSERT INTO erp_mat.unidade_medida VALUES ('CX', 'Caixa'), ('PC', U&'Pe\\00E7a');"
        " INSERT INTO erp_mat.conversao_unidade (codigo_material, unidade_medida_conversao) VALUES (1, 'CX')");
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        TQuery *i = f.MainTable;
        struct Caso {
            const char *unidade;
            bool aceita;
            const char *descricao;
        };
        for (const Caso &c : {Caso{"CX", true, "Caixa"}, Caso{"PC", false, ""}, Caso{"", true, ""}}) {
            SCOPED_TRACE(c.unidade);
            i->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->SetAsString(QString::fromLatin1(c.unidade));
            if (c.aceita) {
                EXPECT_NO_THROW(f.DBEdit6Exit(nullptr));
            } else {
                dialogs.expectMessage(U("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
                                        "conversões de unidade do cadastro de produto."));
                EXPECT_THROW(f.DBEdit6Exit(nullptr), EAbort);
            }
            EXPECT_EQ(f.DBText7->Caption(), QString::fromLatin1(c.descricao));
        }
        i->Cancel();
    });
}

TEST_F(ItemEditorTest, TheQuotaBoxShowsWhatIsLeftOfTheProductsQuotaForTheOrdersRegionAndDay)
{
    const qint64 pedido = NovoPedido();
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_regiao_venda = 1 WHERE sequencial_pedido = %1").arg(pedido));
    sql("DELETE FROM erp_ven.disponibilidade_regiao; DELETE FROM erp_ven.disponibilidade_produto;"
        " DELETE FROM erp_ven.disponibilidade_venda;"
        " INSERT INTO erp_ven.disponibilidade_venda VALUES (1, 1, current_date), (2, 1, current_date - 1);"
        " INSERT INTO erp_ven.disponibilidade_produto VALUES (11, 1, 1), (12, 2, 1);"
        // other regions and other days do not count
        " INSERT INTO erp_ven.disponibilidade_regiao VALUES (11, 1, 100, 20, 30), (11, 2, 500, 0, 0), (12, 1, 700, 0, 0)");
    EditaItem(pedido, false, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        EXPECT_FALSE(f.Q_Disponibilidade->Active()) << "a new item has no product yet";
        type("Codigo_Produto", "1001", &f);
        ASSERT_TRUE(focus("DBEdit2", &f));
        ASSERT_TRUE(f.Q_Disponibilidade->Active());
        EXPECT_DOUBLE_EQ(f.Q_Disponibilidade->FieldByName("DISPONIVEL")->AsFloat(), 90);
        EXPECT_DOUBLE_EQ(f.Q_Disponibilidade->FieldByName("DISPONIVEL_PESO")->AsFloat(), 135) << "times the net weight";
        sql("UPDATE erp_ven.disponibilidade_regiao SET quantidade_vendida = 50 WHERE id_disponibilidade_produto = 11"
            " AND sequencial_regiao_venda = 1");
        click("SpeedButton1", &f);
        EXPECT_DOUBLE_EQ(f.Q_Disponibilidade->FieldByName("DISPONIVEL")->AsFloat(), 70);
        dialogs.expectMessage(U("Dados alterados. Deseja gravar o registro?"), mrNo);
    });
}

TEST_F(ItemEditorTest, AReInvoicingOrderKeepsItsProductsAndALockedItemItsQuantity)
{
    const qint64 pedido = NovoPedido();
    const qint64 livre = ItemGravado(pedido, 2, 10, 50, "P");
    sql(QStringLiteral("INSERT INTO erp_ven.devolucao_pedido VALUES (1, 999, localtimestamp);"
                       " INSERT INTO erp_ven.devolucao_pedido_refaturado VALUES (1, %1)").arg(pedido));
    for (const int trava : {0, 1}) {
        SCOPED_TRACE(trava);
        sql(QStringLiteral("UPDATE erp_ven.item_pedido SET trava_qtde_item_refaturado = %1 WHERE sequencial_item_pedido = %2")
                .arg(trava).arg(livre));
        EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
            for (const char *nome : {"Codigo_Produto", "B_Produto", "dbRgTipoUnidadeMedida", "AdrockDBRadioGroup2"}) {
                auto *c = dynamic_cast<TControlBase *>(findWidget(QString::fromLatin1(nome), &f));
                ASSERT_NE(c, nullptr) << nome;
                EXPECT_FALSE(c->Enabled()) << nome;
            }
            EXPECT_TRUE(f.pnlRefaturamento->Visible()) << "a weighed item shows its re-invoiced units";
            EXPECT_EQ(f.DBEdit2->Enabled(), trava == 0);
            EXPECT_EQ(f.edtQtdeExpedido->Enabled(), trava == 0);
            f.MainTable->Cancel();
        });
    }
}

TEST_F(ItemEditorTest, TheItemsOwnPriceTableMustOfferTheConditionBeUnblockedAndBelongToTheClientOrAgent)
{
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");
    struct Caso {
        const char *nome;
        const char *preparo;
        QString mensagem;  // empty: accepted
    };
    const std::vector<Caso> casos = {
        {"condition not listed by the table", "UPDATE erp_ven.tabela_preco SET tipo_preco = 'CA' WHERE sequencial_tabela_preco = 2",
         U("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço informada neste Item !")},
        {"blocked table", "INSERT INTO erp_ven.ocorrencia_tabela_preco VALUES (2, localtimestamp - interval '1 day', 'L', 'X'),"
                          " (2, localtimestamp, 'B', 'X')",
         U("Não é possível realizar esta operação com uma Tabela Bloqueada!")},
        {"table of nobody", "", U("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!")},
        {"table of the agent", "INSERT INTO erp_ven.tabela_preco_representante VALUES (5, 2)", {}},
        {"table of the agent, client with tables of its own",
         "INSERT INTO erp_ven.tabela_preco_representante VALUES (5, 2); INSERT INTO erp_fin.cliente_tabela_preco VALUES (10, 1, 1)",
         U("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!")},
        {"table of the client", "INSERT INTO erp_fin.cliente_tabela_preco VALUES (10, 2, 0)", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM erp_ven.tabela_preco WHERE sequencial_tabela_preco = 2; DELETE FROM erp_ven.ocorrencia_tabela_preco;"
            " DELETE FROM erp_ven.tabela_preco_representante; DELETE FROM erp_fin.cliente_tabela_preco;"
            " INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco)"
            " VALUES (2, 20, 'Atacado', 'UN')");
        if (*c.preparo)
            sql(QString::fromUtf8(c.preparo));
        EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
            f.vSequencialTabelaPreco = 2;
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(f.validaTabelaPrecoItem());
            } else {
                dialogs.expectMessage(c.mensagem);
                EXPECT_THROW(f.validaTabelaPrecoItem(), EAbort);
            }
            f.MainTable->Cancel();
        });
    }
}

namespace {

// Chooses the row showing that text in a lookup combo, as a pick from its open list does.
void EscolheNaLista(TDBLookupComboBox *combo, const QString &texto)
{
    const int i = combo->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

}  // namespace

TEST_F(ItemEditorTest, TheItemsOwnPriceTableComboListsTheClientsTablesAndAChangeClearsTheProductAndIsChecked)
{
    sql("UPDATE erp.config_erp SET multi_tabela_app_pedido = 1");
    sql("DELETE FROM erp_fin.cliente_tabela_preco");
    sql("DELETE FROM erp_ven.tabela_preco_representante");
    sql("DELETE FROM erp_ven.ocorrencia_tabela_preco");
    sql("INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, variacao_unidade_vendida)"
        " VALUES (2, 20, 'Atacado', 'UN', 0), (3, 30, 'Bloqueada', 'UN', 0), (4, 40, 'Por unidade', 'UN', 1),"
        "        (5, 50, 'Do agente', 'UN', 0)");
    sql("INSERT INTO erp_fin.cliente_tabela_preco VALUES (10, 1, 1), (10, 2, 0), (10, 3, 0), (10, 4, 0)");
    sql("INSERT INTO erp_ven.tabela_preco_representante VALUES (5, 5)");
    sql("INSERT INTO erp_ven.ocorrencia_tabela_preco VALUES (3, localtimestamp, 'B', 'X')");
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");

    EditaItem(pedido, false, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        EXPECT_TRUE(f.pnlTabelaPreco->Visible());
        EXPECT_TRUE(f.cmbTabelaPreco->Enabled()) << "a new item may choose its table";
        QStringList lista;
        for (int i = 0; i < f.cmbTabelaPreco->count(); ++i)
            lista << f.cmbTabelaPreco->itemText(i);
        EXPECT_EQ(lista, (QStringList{"Tabela Varejo", "Atacado", "Bloqueada"}))
            << "the client's own tables of the order's unit variation; the agent's only for a client without tables";
        EXPECT_EQ(f.cmbTabelaPreco->Text(), QStringLiteral("Tabela Varejo")) << "a new item starts on the order's table";
        EXPECT_EQ(f.vSequencialTabelaPreco, 1);

        f.MainTable->FieldByName("CODIGO_PRODUTO")->SetAsString(QStringLiteral("1001"));
        f.MainTable->FieldByName("NOME")->SetAsString(QStringLiteral("Costela caixa"));
        EscolheNaLista(f.cmbTabelaPreco, QStringLiteral("Atacado"));
        EXPECT_EQ(f.vSequencialTabelaPreco, 2);
        EXPECT_EQ(f.MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 2);
        EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_PRODUTO")->AsString().isEmpty()) << "the product is typed again for the new table";
        EXPECT_TRUE(f.MainTable->FieldByName("NOME")->AsString().isEmpty());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();

        // Leaving the combo on the same table checks nothing again.
        f.cmbTabelaPrecoExit(f.cmbTabelaPreco);
        EXPECT_TRUE(dialogs.messages().isEmpty());

        dialogs.expectMessage(U("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
        EscolheNaLista(f.cmbTabelaPreco, QStringLiteral("Bloqueada"));
        EXPECT_EQ(f.vSequencialTabelaPreco, 3);
        f.MainTable->Cancel();
    });

    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        EXPECT_FALSE(f.cmbTabelaPreco->Enabled()) << "an existing item keeps its table";
        EXPECT_EQ(f.vSequencialTabelaPreco, 1) << "an item without a table of its own uses the order's";
        f.MainTable->Cancel();
    });
}

TEST_F(ItemEditorTest, TheProductLookupsOfferTheAgentsPricedProductsAndAnyProductForBilling)
{
    const qint64 pedido = NovoPedido();
    EditaItem(pedido, false, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            QStringList nomes;
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                nomes << p.Query->Fields[0]->AsString();
            EXPECT_EQ(nomes, (QStringList{U("Acém"), "Costela caixa", "Picanha"}))
                << "products of the agent's lines with a price on the item's table";
            EXPECT_TRUE(p.Query->Locate(U("Código"), QStringLiteral("1002")));
            click("B_OK", &p);
        });
        click("B_Produto", &f);
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_PRODUTO")->AsString(), QStringLiteral("1002"));
        EXPECT_EQ(f.MainTable->FieldByName("NOME")->AsString(), QStringLiteral("Picanha")) << "the product's exit ran";

        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 5);
            EXPECT_TRUE(p.Query->Locate(QStringLiteral("Cod. Produto"), QStringLiteral("1005")));
            click("B_OK", &p);
        });
        f.b_DescFaturamentoClick(nullptr);  // the billing page is hidden for this category
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_PRODUTO_FATURAMENTO")->AsString(), QStringLiteral("1005"));
        f.MainTable->Cancel();
    });
}

namespace {

// Warehouse 1 of company 1: chamber 1 for sale, chamber 2 not for sale, chamber 3 the separation
// chamber. Pallets of the box product 1001 (moved by quantity, resting 12 hours): 70 (boxes of
// 2 + 2), 71 (1 + 1 + 1) and 77 (5) free; 72 still being built, 73 in the chamber not for sale,
// 74 in the separation chamber, 75 with an open separation occurrence, 76 reserved by the item.
// Boxes of free pallets that are not free: 811 shipped, 812 still resting, 813 reserved.
const char *const Estoque = R"(
DELETE FROM erp_pcp.lote_entrada; DELETE FROM erp_pcp.pallet; DELETE FROM erp_mat.camara;
DELETE FROM erp_mat.endereco_almoxarifado; DELETE FROM erp_mat.almoxarifado; DELETE FROM erp_ven.lote_separacao_ocorrencia;
UPDATE erp_ven.parametros SET id_camara_separacao = 3;
UPDATE erp_ven.produto SET forma_movimentacao = 'L', tempo_incubacao = 12 WHERE sequencial_produto = 1;
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (1, 1, 'Central');
INSERT INTO erp_mat.camara (id_camara, codigo_camara, descricao, nao_disponivel_venda) VALUES
  (1, 'C1', 'Congelados', 0), (2, 'C2', 'Bloqueada', 1), (3, 'C3', U&'Separa\00E7\00E3o', 0);
INSERT INTO erp_mat.endereco_almoxarifado VALUES (11, 1, 1, 'Rua A'), (12, 1, 2, 'Rua B'), (13, 1, 3, 'Doca'), (14, 1, 1, 'Rua Z');
INSERT INTO erp_pcp.pallet VALUES (70, 'C', 11), (71, 'I', 11), (72, 'M', 11), (73, 'C', 12), (74, 'C', 13), (75, 'C', 11),
  (76, 'C', 11), (77, 'C', 14);
INSERT INTO erp_ven.lote_separacao_ocorrencia VALUES (1, 75, localtimestamp, NULL), (2, 70, localtimestamp, localtimestamp);
INSERT INTO erp_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, quantidade, data_producao, data_validade,
                                  id_pallet, expedido) VALUES
  (801, '0001', 1, 2, localtimestamp - interval '3 days', current_date + 30, 70, 0),
  (802, '0002', 1, 2, localtimestamp - interval '3 days', current_date + 30, 70, 0),
  (803, '0003', 1, 1, localtimestamp - interval '2 days', current_date + 31, 71, 0),
  (804, '0004', 1, 1, localtimestamp - interval '2 days', current_date + 31, 71, 0),
  (805, '0005', 1, 1, localtimestamp - interval '2 days', current_date + 31, 71, 0),
  (806, '0006', 1, 1, localtimestamp - interval '2 days', current_date + 31, 72, 0),
  (807, '0007', 1, 1, localtimestamp - interval '2 days', current_date + 31, 73, 0),
  (808, '0008', 1, 1, localtimestamp - interval '2 days', current_date + 31, 74, 0),
  (809, '0009', 1, 1, localtimestamp - interval '2 days', current_date + 31, 75, 0),
  (810, '0010', 1, 1, localtimestamp - interval '2 days', current_date + 31, 76, 0),
  (811, '0011', 1, 1, localtimestamp - interval '2 days', current_date + 31, 70, 1),
  (812, '0012', 1, 1, localtimestamp - interval '1 hour', current_date + 40, 70, 0),
  (813, '0013', 1, 1, localtimestamp - interval '2 days', current_date + 31, 70, 0),
  (815, '0015', 1, 5, localtimestamp - interval '1 day', current_date + 32, 77, 0);
)";

QStringList Coluna(TQuery *q, const QString &campo)
{
    QStringList valores;
    for (q->First(); !q->Eof(); q->Next())
        valores << q->FieldByName(campo)->AsString();
    return valores;
}

}  // namespace

TEST_F(ItemEditorTest, ReservationDialogsOfferOnlyFreeStockAndPalletsStopWhenTheItemIsCovered)
{
    sql("UPDATE erp_rh.funcionario SET visualiza_criterio_expedicao = 1");
    sql(QString::fromUtf8(Estoque));
    const qint64 pedido = NovoPedido();
    const qint64 item = ItemGravado(pedido, 1, 10, 20, "U");
    sql(QStringLiteral("INSERT INTO erp_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, quantidade_reservada)"
                       " VALUES (%1, 76, 4);"
                       " INSERT INTO erp_ven.item_reserva_caixa (sequencial_item_pedido, id_lote_entrada, data_cancelamento)"
                       " VALUES (%1, 801, localtimestamp);"
                       " INSERT INTO erp_ven.item_reserva_caixa (sequencial_item_pedido, id_lote_entrada) VALUES (999, 813)")
            .arg(item));
    sql("UPDATE erp_ven.item_reserva_caixa SET data_cancelamento = NULL WHERE id_lote_entrada = 801");
    sql("DELETE FROM erp_ven.item_reserva_caixa WHERE id_lote_entrada = 801");
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        f.PageControl1->SetActivePage(f.TabSheet2);
        EXPECT_EQ(f.lblFaltamValor->Caption(), "06");
        EXPECT_EQ(f.Q_ReservaPallet->FieldByName("DESCRICAO_ENDERECO")->AsString(), "Rua A");

        // Pallets of 4, 3 and 5, all ticked, for the 6 units missing: 4 and then 2.
        dialogs.expectModal<TF_DigitacaoPedidoDetalheReservaPallet>([&](TF_DigitacaoPedidoDetalheReservaPallet &d) {
            EXPECT_EQ(d.Caption(), U("Detalhe - Seleção de Pallet"));
            EXPECT_EQ(Coluna(d.Q_Selecao, "ID_PALLET"), (QStringList{"70", "71", "77"}));
            EXPECT_EQ(Coluna(d.Q_Selecao, "QUANTIDADE"), (QStringList{"4", "3", "5"}));
            EXPECT_EQ(Coluna(d.Q_Selecao, "DESCRICAO_CAMARA"), (QStringList{"Congelados", "Congelados", "Congelados"}));
            click("b_SelecionarTodos", &d);
            dialogs.expectMessage(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), mrYes);
            click("B_Grava", &d);
            EXPECT_NE(d.ModalResult(), mrNone) << "the dialog closes";
        });
        click("btnReservaPallet", &f);
        EXPECT_EQ(f.lblFaltamValor->Caption(), "0");

        // The reserved pallets' boxes are no longer offered; a search text is matched as text.
        dialogs.expectModal<TF_DigitacaoPedidoDetalheReservaCaixa>([&](TF_DigitacaoPedidoDetalheReservaCaixa &d) {
            EXPECT_EQ(Coluna(d.Q_Selecao, "NUMERO_CAIXA"), QStringList{"0015"});
            d.Word_Search->SetText(QStringLiteral("0'1"));
            click("B_Pesquisa", &d);
            EXPECT_TRUE(d.Q_Selecao->IsEmpty());
            d.Word_Search->SetText(QStringLiteral("77"));
            click("B_Pesquisa", &d);
            EXPECT_EQ(Coluna(d.Q_Selecao, "NUMERO_CAIXA"), QStringList{"0015"}) << "found by its pallet";
            click("b_SelecionarTodos", &d);
            dialogs.expectMessage(QStringLiteral("Deseja incluir as Caixas selecionados na reserva?"), mrYes);
            click("B_Grava", &d);
        });
        click("btnReservaCaixa", &f);
        EXPECT_EQ(Coluna(f.Q_ReservaCaixa, "DESCRICAO_ENDERECO"), QStringList{"Rua Z"});
        f.MainTable->Cancel();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(id_pallet || ':' || quantidade_reservada, ',' ORDER BY id_item_reserva_pallet)"
                                 " FROM erp_ven.item_reserva_pallet WHERE sequencial_item_pedido = %1")
                      .arg(item))
                  .toString(),
              "76:4,70:4,71:2");
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(id_lote_entrada::text, ',') FROM erp_ven.item_reserva_caixa"
                                 " WHERE sequencial_item_pedido = %1 AND usuario_reserva IS NOT NULL AND data_reserva IS NOT NULL")
                      .arg(item))
                  .toString(),
              "815");
}

TEST_F(ItemEditorTest, ItemAlreadyCoveredReservesNoPalletAndUntickedRowsArePassedOver)
{
    sql("UPDATE erp_rh.funcionario SET visualiza_criterio_expedicao = 1");
    sql(QString::fromUtf8(Estoque));
    const qint64 pedido = NovoPedido();
    const qint64 item = ItemGravado(pedido, 1, 4, 20, "U");
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        f.PageControl1->SetActivePage(f.TabSheet2);
        dialogs.expectModal<TF_DigitacaoPedidoDetalheReservaPallet>([&](TF_DigitacaoPedidoDetalheReservaPallet &d) {
            ASSERT_TRUE(d.Q_Selecao->Locate("ID_PALLET", 77, 0));
            d.Q_Selecao->Edit();
            d.Q_Selecao->FieldByName("SELECIONADO")->SetAsInteger(1);
            d.Q_Selecao->Post();
            dialogs.expectMessage(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), mrYes);
            click("B_Grava", &d);
        });
        click("btnReservaPallet", &f);
        // Fully covered now: nothing more is reserved, whatever is ticked.
        dialogs.expectModal<TF_DigitacaoPedidoDetalheReservaPallet>([&](TF_DigitacaoPedidoDetalheReservaPallet &d) {
            click("b_SelecionarTodos", &d);
            dialogs.expectMessage(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), mrYes);
            click("B_Grava", &d);
            EXPECT_NE(d.ModalResult(), mrNone) << "the dialog closes";
        });
        click("btnReservaPallet", &f);
        f.MainTable->Cancel();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(id_pallet || ':' || quantidade_reservada, ',')"
                                 " FROM erp_ven.item_reserva_pallet WHERE sequencial_item_pedido = %1")
                      .arg(item))
                  .toString(),
              "77:4")
        << "the pallet of 5 covers the 4 units missing";
}

TEST_F(ItemEditorTest, AFifoCampaignIsOfferedForItsProductTableAndAgentAndMustBeValidOnTheOrdersDate)
{
    sql("DELETE FROM erp_ven.campanha_fifo; DELETE FROM erp_ven.campanha_fifo_item; DELETE FROM erp_ven.campanha_fifo_tabela_preco;"
        " DELETE FROM erp_ven.campanha_fifo_representante;"
        " INSERT INTO erp_ven.campanha_fifo VALUES (3, 1, 'Queima Costela', current_date - 5, current_date + 5),"
        "   (4, 1, 'Costela antiga', current_date - 40, current_date - 10), (5, 2, 'Outra empresa', current_date - 5, current_date + 5);"
        " INSERT INTO erp_ven.campanha_fifo_item VALUES (3, 1), (4, 1), (5, 1);"
        " INSERT INTO erp_ven.campanha_fifo_tabela_preco VALUES (3, 10), (4, 10), (5, 10);"
        " INSERT INTO erp_ven.campanha_fifo_representante VALUES (3, 5), (4, 5), (5, 5)");
    const qint64 pedido = NovoPedido();
    EditaItem(pedido, false, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        TQuery *i = f.MainTable;
        type("Codigo_Produto", "1001", &f);
        focus("DBEdit2", &f);
        EXPECT_TRUE(f.PnlItemPedidoCampanhaFIFO->Visible()) << "a valid campaign offers the product";
        EXPECT_EQ(focusedName(), "edtI_CamanhaFIFO");

        QString antes;
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Caption(), "Pesquisa Campanha FIFO");
            antes = QStringLiteral("Pesquisa ");
            EXPECT_EQ(Coluna(p.Query, U("Código")), QStringList{"3"}) << "valid today, of the order's company";
            click("B_OK", &p);
        });
        click("B_Campanha", &f);
        EXPECT_EQ(F_PesquisaGlobal5->Caption(), antes) << "the shared lookup gets its caption back";
        EXPECT_EQ(i->FieldByName("DESCRICAO_CAMPANHA")->AsString(), "Queima Costela");

        struct Caso {
            const char *campanha;
            QString mensagem;
        };
        for (const Caso &c : {Caso{"4", U("Data de vigência da campanha 4 está fora da data de emissão deste pedido!")},
                              Caso{"99", U("Não foi localizado Campanha. Por favor verifique.")}}) {
            SCOPED_TRACE(c.campanha);
            retype("edtI_CamanhaFIFO", QString::fromLatin1(c.campanha), &f);
            dialogs.expectMessage(c.mensagem);
            focus("DBEdit2", &f);
            EXPECT_EQ(focusedName(), "edtI_CamanhaFIFO");
        }
        EXPECT_TRUE(i->FieldByName("DESCRICAO_CAMPANHA")->IsNull());
        i->FieldByName("ID_CAMPANHA_FIFO")->Clear();

        // Another product without a campaign: the panel goes and the campaign is cleared.
        retype("Codigo_Produto", "1002", &f);
        focus("DBEdit2", &f);
        EXPECT_FALSE(f.PnlItemPedidoCampanhaFIFO->Visible());
        EXPECT_EQ(i->FieldByName("ID_CAMPANHA_FIFO")->AsFloat(), 0);
        i->Cancel();
    });
}

TEST_F(ItemEditorTest, SalesOrderAndDestinationMarketOfAnItem)
{
    sql("UPDATE erp_rh.funcionario SET visualiza_criterio_expedicao = 1, permite_desativar_validacao = 1;"
        " UPDATE erp_ven.produto SET tipo_classificacao = 'CCO' WHERE sequencial_produto = 1;"
        " DELETE FROM erp_ven.ordem_venda; DELETE FROM erp_ven.ordem_venda_item; DELETE FROM erp_pec.destino_abate;"
        " INSERT INTO erp_ven.ordem_venda VALUES (1, 'Contrato Norte'), (2, 'Contrato Sul');"
        " INSERT INTO erp_ven.ordem_venda_item VALUES (1, 1), (2, 2);"
        " INSERT INTO erp_pec.destino_abate VALUES (1, 'China', 'CN', 1), (2, U&'R\\00FAssia', 'RU', 0), (3, 'Chile', 'CL', NULL)");
    const qint64 pedido = NovoPedido();
    const qint64 item = ItemGravado(pedido, 1, 10, 20, "U");
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        TQuery *i = f.MainTable;
        f.PageControl1->SetActivePage(f.TabSheet2);
        EXPECT_TRUE(f.dbedtDestinoAbate->Visible()) << "carcass cuts go to a destination market";
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(Coluna(p.Query, U("Código")), QStringList{"1"}) << "sales orders of the item's product";
            click("B_OK", &p);
        });
        click("b_OrdemVenda", &f);
        EXPECT_EQ(i->FieldByName("DESC_ORDEM_VENDA")->AsString(), "Contrato Norte");

        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(Coluna(p.Query, "Sigla"), (QStringList{"CL", "CN"})) << "active destinations only";
            ASSERT_TRUE(p.Query->Locate("Sigla", QStringLiteral("CL")));
            click("B_OK", &p);
        });
        click("btnDestinoAbate", &f);
        EXPECT_EQ(i->FieldByName("DESCRICAO_DESTINO_ABATE")->AsString(), "Chile");
        retype("dbedtDestinoAbate", "2", &f);
        dialogs.expectMessage(U("Destino Abate não cadastrado ou inativo!"));
        focus("DBEdit9", &f);
        EXPECT_TRUE(i->FieldByName("ID_DESTINO_ABATE")->IsNull());
        retype("dbedtDestinoAbate", "1", &f);
        focus("DBEdit9", &f);
        EXPECT_EQ(i->FieldByName("DESCRICAO_DESTINO_ABATE")->AsString(), "China");

        click("DBCheckBox2", &f);
        EXPECT_FALSE(f.DBEdit9->Enabled()) << "the sales-order check turned off";
        EXPECT_TRUE(i->FieldByName("ID_ORDEM_VENDA")->IsNull());
        click("B_Grava", &f);
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT id_destino_abate || '/' || coalesce(id_ordem_venda::text, '-') || '/' || desativar_contrato"
                                 " FROM erp_ven.item_pedido WHERE sequencial_item_pedido = %1")
                      .arg(item))
                  .toString(),
              "1/-/1");

    // A shipped item keeps its criterion; another product has no destination market.
    sql(QStringLiteral("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, quantidade)"
                       " VALUES (1, %1, 1)").arg(item));
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        for (QWidget *w : std::initializer_list<QWidget *>{f.DBEdit9, f.b_OrdemVenda, f.dbedtDestinoAbate, f.DBCheckBox1, f.B_Adiciona})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        f.MainTable->Cancel();
    });
    sql("UPDATE erp_ven.produto SET tipo_classificacao = NULL WHERE sequencial_produto = 1");
    EditaItem(pedido, true, [&](TF_DigitacaoPedidoDetalheProduto &f) {
        EXPECT_FALSE(f.dbedtDestinoAbate->isVisibleTo(&f));
        f.MainTable->Cancel();
    });
}

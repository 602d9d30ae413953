// The order editor driven as the order list and the item editor drive it, against the database:
// the item checks in their order with their messages, the credit, order and day limits, saving
// and reopening with the totals to the cent, closing and reopening, the minimum order value, the
// card payment link and the store-network distribution.
#include "Buttons.h"
#include "DBCtrls.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "Forms.h"
#include "Format.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CheckoutCartao.h"
#include "U_CortesProdutos.h"
#include "U_LiberacaoTelaPedido.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal5.h"
#include "U_RedesLojas.h"
#include "DBGrids.h"
#include "Menus.h"
#include "U_RefaturamentoBoletim.h"
#include "U_SolicitaLimiteCredito.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_Erro.h"
#include "U_Login_Confirmacao.h"
#include "U_MotivoSintegra.h"
#include "UiDataBaseFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Company 1 with its sales parameters; clients 10 (own limits), 11 and 12 (branches of the
// network whose head office is 13), 14 (an entity without a credit row); representative 5 with
// the product line 1; price table 1 with the box product 1001 (1.5 kg a box, sold by the kilo
// price), the kilogram product 1002, the product 1003 of a line not released, 1004 without net
// weight and 1005 not on the table; payment condition 1; species 1 (bill) and
// 2 (card, checkout), neither with a minimum order value.
const char *const Cadastro = R"(
DELETE FROM erp_ven.pedido_distribuicao_rede; DELETE FROM erp_ven.item_pedido_lote; DELETE FROM erp_ven.item_pedido;
DELETE FROM erp_ven.pedido; DELETE FROM erp_fin.titulo_receber; DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.entidade;
DELETE FROM erp_ven.parametros; DELETE FROM erp.config_erp; DELETE FROM erp_ven.categoria_pedido;
DELETE FROM erp_fin.representante; DELETE FROM erp_ven.linha_representante; DELETE FROM erp_mat.material;
DELETE FROM erp_ven.produto; DELETE FROM erp_ven.tabela_preco; DELETE FROM erp_ven.item_preco;
DELETE FROM erp_ven.condicao_pagamento; DELETE FROM erp_fin.especie_cobranca; DELETE FROM erp_fin.especie_cobranca_repres;
DELETE FROM erp_fin.especie_cobranca_cliente; DELETE FROM erp_rh.funcionario; DELETE FROM erp_mat.nota_saida;
DELETE FROM erp_ven.romaneio; DELETE FROM erp_pcp.ordem_transferencia; DELETE FROM erp_mat.saldo_estoque_disponivel; DELETE FROM erp_fin.historico_bloqueio_cliente; DELETE FROM erp_ven.boletim_ocorrencia_dev_item;
DELETE FROM erp_ven.boletim_pedido_refaturado; DELETE FROM erp_ven.boletim_ocorrencia_dev; DELETE FROM erp_ven.composicao;
INSERT INTO erp.config_erp (utiliza_tabela_preco, limite_itens_pedido, calculo_faturamento) VALUES (1, 0, 'METODO_A');
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1);
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, bloqueio_por_limite, tolerancia)
VALUES (1, 'Venda', 1, 0);
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
  (100, 100, 'Mercado Central'), (111, 111, 'Rede Sul Loja 1'), (112, 112, 'Rede Sul Loja 2'),
  (113, 113, 'Rede Sul Matriz'), (114, 114, 'Sem cadastro de crédito'), (200, 200, 'Agente Norte');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade, cgc, cgc_matriz, nome_fantazia,
                             tipo_limite_pedido, limite_pedido, limite_credito, bloqueio_limite) VALUES
  (10, 'Mercado Central Ltda', 'SP', 100, '11111111000111', NULL, 'Central', 'P', 0, 5000, 1),
  (11, 'Rede Sul Loja 1 Ltda', 'RS', 111, '22222222000222', '33333333000133', 'Loja Um', 'P', 0, 100000, 1),
  (12, 'Rede Sul Loja 2 Ltda', 'RS', 112, '22222222000333', '33333333000133', 'Loja Dois Centro', 'P', 0, 100000, 1),
  (13, 'Rede Sul Matriz SA', 'RS', 113, '33333333000133', NULL, 'Matriz', 'P', 1000, 100000, 1);
INSERT INTO erp_fin.representante (codigo_representante, codigo_entidade, fantasia, tipo_agente, venda_padrao)
VALUES (5, 200, 'Norte', 'A', 'VD');
INSERT INTO erp_ven.linha_representante VALUES (5, 1);
INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material) VALUES (1, 'Carne', 'P');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, sequencial_linha, codigo_material, peso_liquido,
                             quantidade_embalagem, codigo_unidade_medida, codigo_unidade_peso) VALUES
  (1, '1001', 'Costela caixa', 1, 1, 1.5, 1, 'CX', 'KG'), (2, '1002', 'Picanha', 1, 1, 1, 1, 'KG', 'KG'),
  (3, '1003', 'Linguiça', 2, 1, 1, 1, 'KG', 'KG'), (4, '1004', 'Miúdos', 1, 1, 0, 1, 'KG', 'KG'),
  (6, '1005', 'Cupim', 1, 1, 1, 1, 'KG', 'KG');
INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida)
VALUES (1, 10, 'Tabela Varejo', 0);
INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_minimo, preco_maximo) VALUES
  (1, 1, 20, 18, 25), (1, 2, 50, 45, 60), (1, 3, 10, 8, 12), (1, 4, 10, 8, 12);
INSERT INTO erp_ven.condicao_pagamento VALUES (1, '30/60', '30/60 dias', '30/60');
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) VALUES (1, 'Boleto', 'BL', 0), (2, 'Cartão', 'CT', 1);
INSERT INTO erp_fin.especie_cobranca_repres VALUES (5, 1, 0), (5, 2, 0);
)";

// Regions 1 and 2; towns with and without an IBGE code; clients 10 and 11 linked to agent 5,
// client 12's link excluded; every entity and client on a registered CEP. Sales teams 1 and 2,
// the user working with team 1, agent 5 its member; agent 6 (entity 201) in no team, agent 7
// (entity 202) in team 1.
const char *const CadastroCabecalho = R"(
DELETE FROM erp_fin.cliente_representante; DELETE FROM erp_fin.regiao_venda; DELETE FROM erp_fin.cep;
DELETE FROM erp_fin.cidade; DELETE FROM erp_ven.equipe_venda_membro; DELETE FROM erp_ven.equipe_venda_usuario;
DELETE FROM erp_ven.equipe_venda;
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, fantasia) VALUES
  (201, 201, 'Agente Sul', 'Sul'), (202, 202, 'Agente Antigo', 'Antigo');
UPDATE erp_ven.entidade SET fantasia = 'Norte' WHERE id_entidade = 200;
UPDATE erp_fin.representante SET id_entidade = 200;
INSERT INTO erp_fin.representante (codigo_representante, id_entidade, codigo_entidade, fantasia, venda_padrao) VALUES
  (6, 201, 201, 'Sul', 'VD'), (7, 202, 202, 'Antigo', 'VD');
INSERT INTO erp_fin.regiao_venda VALUES (1, 'Capital'), (2, 'Serra');
INSERT INTO erp_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES
  (1, 'Porto Alegre', 'RS', 4314902), (2, 'Vila Nova', 'RS', NULL);
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('90000-000', 1), ('95000-000', 2), ('96000-000', NULL);
UPDATE erp_ven.entidade SET cep = '90000-000';
UPDATE erp_fin.cliente SET cep = '90000-000', sequencial_regiao_venda = 1;
UPDATE erp_fin.cliente SET sequencial_regiao_venda = 2 WHERE codigo_cliente = 11;
INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (10, 5), (11, 5);
INSERT INTO erp_fin.cliente_representante VALUES (12, 5, localtimestamp, 'FULANO');
INSERT INTO erp_ven.equipe_venda VALUES (1, 'Capital'), (2, 'Interior');
INSERT INTO erp_ven.equipe_venda_membro VALUES (1, 5), (1, 7);
DELETE FROM erp_fin.regiao_representante; DELETE FROM erp_fin.regiao_usuario;
INSERT INTO erp_fin.regiao_representante VALUES (1, 200), (2, 200);
INSERT INTO erp_fin.regiao_usuario VALUES ('GERENTE', 1), ('GERENTE', 2);
)";

class PedidoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql(QString::fromUtf8(Cadastro));
        usuario = Local("SELECT upper(session_user)").toString();
        sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, permite_reabrir_pedido)"
                           " VALUES (1, 'Vendedor', '%1', 1)").arg(usuario));
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false)");
        lista = new TF_DigitacaoPedido(nullptr);
        lista->validarGravacaoPedido = false;  // the list's own save checks are tested with the list
    }
    void TearDown() override
    {
        DefineCheckoutCartao({});
        delete lista;
        Application->OnException = nullptr;
        UiDataBaseTest::TearDown();
    }

    // An open order of client `entidade` (client code `cliente`), emitted today.
    qint64 NovoPedido(int entidade = 100, int cliente = 10, int especie = 1)
    {
        const qint64 seq = sql("SELECT nextval('erp_ven.sq_pedido')").toLongLong();
        sql(QStringLiteral("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
                           " codigo_entidade_cliente, codigo_representante, codigo_entidade_representante,"
                           " sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento,"
                           " id_especie_cobranca, situacao, fechado, data_emissao)"
                           " VALUES (%1, %1, 1, %2, %3, 5, 200, 1, 1, 1, %4, 'E', 0, localtimestamp(0))")
                .arg(seq).arg(cliente).arg(entidade).arg(especie));
        return seq;
    }
    // A stored item (as the item editor leaves it).
    void ItemGravado(qint64 pedido, int produto, double qtde, double unitario, const char *tipo = "U")
    {
        sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                           " quantidade, quantidade_original, valor_unitario, tipo_unidade_medida, modo_embarque)"
                           " VALUES (nextval('erp_ven.sq_item_pedido'), %1, %2, %3, %3, %4, '%5', 'L')")
                .arg(pedido).arg(produto).arg(qtde).arg(unitario).arg(QString::fromLatin1(tipo)));
    }

    // Opens the editor on the order (the list's "Altera") and runs `driver` while it shows.
    void Edita(qint64 pedido, std::function<void(TF_DigitacaoPedidoDetalhe &)> driver)
    {
        lista->PesquisaPedido(pedido);
        dialogs.expectModal<TF_DigitacaoPedidoDetalhe>(std::move(driver));
        lista->B_AlteraClick(nullptr);
    }

    // Posts a new item as the item editor does: product, quantity, unit type, unit price and the
    // item's value. False when the checks refused it (the row is then cancelled).
    bool Item(TF_DigitacaoPedidoDetalhe &f, const QString &produto, double qtde, double unitario, const QString &tipo = "U")
    {
        TQuery *q = f.Q_Item_Pedido;
        q->Insert();
        q->FieldByName("CODIGO_PRODUTO")->SetAsString(produto);
        q->FieldByName("QUANTIDADE")->SetAsFloat(qtde);
        q->FieldByName("VALOR_UNITARIO")->SetAsFloat(unitario);
        q->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(tipo);
        const QVariant unidade = sql(QStringLiteral("SELECT coalesce(codigo_unidade_peso, codigo_unidade_medida) FROM"
                                                    " erp_ven.produto WHERE codigo_produto = '%1'").arg(produto));
        q->FieldByName("CODIGO_UNIDADE_MEDIDA")->SetAsVariant(unidade);
        q->FieldByName("PESO_BRUTO")->SetAsVariant(
            sql(QStringLiteral("SELECT peso_liquido FROM erp_ven.produto WHERE codigo_produto = '%1'").arg(produto)));
        q->FieldByName("VALOR_TOTAL")->SetAsFloat(f.ValorTotalItem());
        try {
            q->Post();
        } catch (const EAbort &) {
            q->Cancel();
            return false;
        }
        return true;
    }
    int ItensGravados(qint64 pedido)
    {
        return sql(QStringLiteral("SELECT count(*) FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido)).toInt();
    }
    QVariant Pedido(qint64 pedido, const QString &coluna)
    {
        return sql(QStringLiteral("SELECT %1 FROM erp_ven.pedido WHERE sequencial_pedido = %2").arg(coluna).arg(pedido));
    }
    // Leaves the editor through "Sair".
    void Sai() { click("B_Sair"); }
    // The codes a lookup lists, in its order.
    static QStringList Codigos(TF_PesquisaGlobal5 &p)
    {
        QStringList codigos;
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            codigos << p.Query->FieldByName(U("Código"))->AsString();
        return codigos;
    }
    // Opens the header's client lookup (the remittance client's, or the client's) inside the
    // transaction the test began, then rolls it back and leaves the order unsaved.
    void PesquisaClienteSemGravar(TF_DigitacaoPedidoDetalhe &f, bool remessa)
    {
        if (remessa)
            f.SpeedButton4Click(nullptr);
        else
            f.B_ClienteClick(nullptr);
        Local("ROLLBACK");
        lista->MainTable->Cancel();
        Sai();
    }

    TF_DigitacaoPedido *lista = nullptr;
    QString usuario;
};

}  // namespace

// ---- the item checks ---------------------------------------------------------------------------

TEST_F(PedidoTest, ItemChecksRefuseInTheirOrderWithTheirMessagesAndStoreNothing)
{
    struct Caso {
        const char *nome;
        QString preparo;  // SQL run before the item is posted
        QString produto;
        double qtde, unitario;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"quantity zero", {}, "1002", 0, 50, U("Valor inválido para o campo quantidade.\nValor informado: 0")},
        {"line not released to the agent", {}, "1003", 1, 10,
         U("Este produto pertence a uma linha que não está liberada para o agente.\nVerifique as preferências do cadastro do agente.")},
        {"product without net weight", {}, "1004", 1, 10, U("Produto sem Peso Líquido Cadastrado!")},
        {"product not on the price table", {}, "1005", 1, 10, U("Este produto não está liberado na tabela de preço ! ")},
        {"price below the band", {}, "1002", 1, 44.9999, U("Valor unitário não pode ser menor que 45,0000 !")},
        {"price above the ceiling", {}, "1002", 1, 60.0001, U("O valor máximo permitido é de 60,0000")},
        {"more items than the company allows", "UPDATE erp.config_erp SET limite_itens_pedido = 1", "1002", 1, 50,
         U("Quantidade de itens maior que a quantidade permitida.")},
        {"invoiced order", "UPDATE erp_ven.pedido SET situacao = 'F'", "1002", 1, 50,
         U("Alteração não permitida! O Pedido já foi faturado!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 pedido = NovoPedido();
        ItemGravado(pedido, 2, 2, 50, "P");
        if (!c.preparo.isEmpty())
            sql(c.preparo.startsWith("UPDATE erp_ven.pedido")
                    ? c.preparo + QStringLiteral(" WHERE sequencial_pedido = %1").arg(pedido)
                    : c.preparo);
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            const double total = lista->MainTable->FieldByName("VALOR_TOTAL")->AsFloat();
            dialogs.expectMessage(c.mensagem);
            EXPECT_FALSE(Item(f, c.produto, c.qtde, c.unitario, "P"));
            EXPECT_EQ(dialogs.last().text, c.mensagem);
            EXPECT_DOUBLE_EQ(lista->MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), total)
                << "a refused item never counts in the order total";
            lista->MainTable->Cancel();
            Sai();
        });
        EXPECT_EQ(ItensGravados(pedido), 1);
        sql("UPDATE erp.config_erp SET limite_itens_pedido = 0");
    }
}

TEST_F(PedidoTest, PricesAreComparedAtFourDecimalsAndStoredCutToFour)
{
    const qint64 pedido = NovoPedido();
    sql("UPDATE erp_ven.item_preco SET preco_minimo = 45.0001 WHERE sequencial_produto = 2");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        // 45.00009 rounds to 45.0001 at four places: on the band.
        EXPECT_TRUE(Item(f, "1002", 2, 45.00009, "P"));
        dialogs.expectMessage(U("Valor unitário não pode ser menor que 45,0001 !"));
        EXPECT_FALSE(Item(f, "1002", 2, 45.00004, "P"));
        Sai();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT valor_unitario::text FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido))
                  .toString(),
              "45") << "the price is cut to 4 places before it is stored";
    EXPECT_EQ(sql(QStringLiteral("SELECT tipo_unidade_medida FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido))
                  .toString(),
              "P");
    EXPECT_TRUE(sql(QStringLiteral("SELECT sequencial_tabela_preco IS NULL FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
                        .arg(pedido))
                    .toBool())
        << "the order's own table is stored as none";
}

// ---- limits ------------------------------------------------------------------------------------

TEST_F(PedidoTest, CreditLimitRefusesOneCentMoreThanTheAvailableCredit)
{
    // Credit 5000, a debit of 1000 (an open title of 700 and an uncleared post-dated cheque of 300;
    // a settled title and a cleared cheque owe nothing), another pending order of 1000: 3000 available.
    sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, valor, data_baixa, valor_recebido) "
        "VALUES (1, 10, 700, NULL, NULL), (2, 10, 5000, localtimestamp(0) - interval '1 day', 5000)");
    sql("INSERT INTO erp_fin.cheque_pre (sequencial_cheque_pre, codigo_cliente, valor, data_baixa) "
        "VALUES (1, 10, 300, NULL), (2, 10, 900, localtimestamp(0) - interval '1 day')");
    const qint64 outro = NovoPedido();
    ItemGravado(outro, 2, 20, 50, "P");
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        dialogs.expectMessage(U("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"))
            .withCaption(U(".:: Advertência ::."));
        EXPECT_FALSE(Item(f, "1002", 60.0002, 50, "P")) << "3000.01";
        EXPECT_TRUE(Item(f, "1002", 60, 50, "P")) << "3000.00: equal passes";
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("LIMITE_CREDITO_CLIENTE")->AsFloat(), 3000)
            << "the available credit is kept with the item";
        Sai();
    });
    EXPECT_EQ(ItensGravados(pedido), 1);
}

TEST_F(PedidoTest, OrderLimitIsTheClientsOwnOrTheHeadOfficesAndCountsTheOrderTotal)
{
    // Client 11 has limit 0: the head office's 1000 holds.
    const qint64 pedido = NovoPedido(111, 11);
    ItemGravado(pedido, 2, 10, 50, "P");  // 500 already in the order
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        dialogs.expectMessage(U("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
        EXPECT_FALSE(Item(f, "1002", 10.0002, 50, "P")) << "500 + 500.01";
        EXPECT_TRUE(Item(f, "1002", 10, 50, "P")) << "500 + 500 = 1000";
        Sai();
    });
    // A negative limit of the client means none, whatever the head office has.
    sql("UPDATE erp_fin.cliente SET limite_pedido = -1 WHERE codigo_cliente = 11");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_TRUE(Item(f, "1002", 100, 50, "P"));
        Sai();
    });
}

TEST_F(PedidoTest, DayLimitCountsTheOtherOrdersOfTheDayAndThisOrdersOwnValue)
{
    sql("UPDATE erp_fin.cliente SET tipo_limite_pedido = 'D', limite_pedido = 1000 WHERE codigo_cliente = 10");
    const qint64 outro = NovoPedido();
    ItemGravado(outro, 2, 8, 50, "P");  // 400 today
    const qint64 cancelado = NovoPedido();
    ItemGravado(cancelado, 2, 8, 50, "P");
    sql(QStringLiteral("UPDATE erp_ven.pedido SET situacao = 'C' WHERE sequencial_pedido = %1").arg(cancelado));
    const qint64 ontem = NovoPedido();
    ItemGravado(ontem, 2, 8, 50, "P");
    sql(QStringLiteral("UPDATE erp_ven.pedido SET data_emissao = data_emissao - interval '1 day' WHERE sequencial_pedido = %1").arg(ontem));
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");  // this order: 500
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_EQ(f.lblLimitePedido->Caption(), "Limite p/ Dia");
        dialogs.expectMessage(U("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
        EXPECT_FALSE(Item(f, "1002", 3, 50, "P")) << "rest 600 < 500 + 150";
        EXPECT_TRUE(Item(f, "1002", 2, 50, "P")) << "rest 600 is not below 500 + 100";
        Sai();
    });
}

TEST_F(PedidoTest, ALimitThatCannotBeReadRefusesTheItem)
{
    // The client's entity has no credit row: neither its credit nor its order or day limit can
    // be read.
    const qint64 pedido = NovoPedido(114, 14, 1);
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        dialogs.expectMessage(U("Não foi possível ler o limite de Crédito do Cliente !"));
        EXPECT_FALSE(Item(f, "1002", 1, 50, "P"));
        Sai();
    });
    // A card order is not held by the credit nor the order limit, but its day limit is read.
    const qint64 cartao = NovoPedido(114, 14, 2);
    sql("INSERT INTO erp_fin.cliente (codigo_cliente, id_entidade, tipo_limite_pedido) VALUES (14, 114, 'D')");
    Edita(cartao, [&](TF_DigitacaoPedidoDetalhe &f) {
        // The credit figures fail to compute once the editor is open.
        sql("ALTER FUNCTION erp_fin.pkg_cliente__limite_credito(bigint) RENAME TO limite_credito_fora");
        dialogs.expectMessage(U("Não foi possível ler o limite por Dia do Cliente !"));
        EXPECT_FALSE(Item(f, "1002", 1, 50, "P"));
        sql("ALTER FUNCTION erp_fin.limite_credito_fora(bigint) RENAME TO pkg_cliente__limite_credito");
        Sai();
    });
    EXPECT_EQ(ItensGravados(pedido) + ItensGravados(cartao), 0);
}

// ---- saving, reopening, closing ---------------------------------------------------------------

TEST_F(PedidoTest, SavedReopenedAndSavedAgainTheOrderKeepsItsTotalsToTheCent)
{
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_TRUE(Item(f, "1001", 7, 19.99));             // 7 boxes x 1.5 kg x 19.99 = 209.895 -> 209.90
        EXPECT_TRUE(Item(f, "1002", 12.345, 49.99, "P"));   // 617.12655 -> 617.13
        EXPECT_TRUE(Item(f, "1002", 0.333, 45.5555, "P"));  // 15.1699815 -> 15.17
        EXPECT_DOUBLE_EQ(lista->MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 842.20);
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT erp_ven.valor_pedido(%1)::text").arg(pedido)).toString(), "842.20");
    EXPECT_DOUBLE_EQ(lista->MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 842.20);
    const QString itens = sql(QStringLiteral("SELECT string_agg(quantidade || 'x' || valor_unitario, ' ' ORDER BY sequencial_item_pedido)"
                                             " FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido)).toString();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL_PEDIDO")->AsFloat(), 842.20);
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT erp_ven.valor_pedido(%1)::text").arg(pedido)).toString(), "842.20");
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(quantidade || 'x' || valor_unitario, ' ' ORDER BY sequencial_item_pedido)"
                                 " FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(pedido)).toString(),
              itens);
    EXPECT_DOUBLE_EQ(lista->MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 842.20);
}

TEST_F(PedidoTest, ClosingValidatesInTheDatabaseAndReopeningSetsTheRevalidationFlagWithIt)
{
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Fechar");
        click("B_FecharPedido");  // closes the order and the form
    });
    EXPECT_EQ(Pedido(pedido, "fechado").toInt(), 1);
    EXPECT_EQ(Pedido(pedido, "revalidar_pedido").toInt(), 0);

    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
        EXPECT_FALSE(f.B_Adiciona->isEnabled());
        EXPECT_TRUE(f.B_Altera->isEnabled());
        EXPECT_EQ(f.txtSituacaoPedido->Caption(), "Pendente");
        click("B_FecharPedido");
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Fechar");
        EXPECT_EQ(f.txtSituacaoPedido->Caption(), "Incompleto");
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(Pedido(pedido, "fechado").toInt(), 0);
    EXPECT_EQ(Pedido(pedido, "revalidar_pedido").toInt(), 1);

    // Without the permission the order stays closed.
    sql(QStringLiteral("UPDATE erp_ven.pedido SET fechado = 1 WHERE sequencial_pedido = %1").arg(pedido));
    sql("UPDATE erp_rh.funcionario SET permite_reabrir_pedido = 0");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &) {
        dialogs.expectMessage(U("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"));
        click("B_FecharPedido");
        Sai();
    });
    EXPECT_EQ(Pedido(pedido, "fechado").toInt(), 1);
}

// A platform order that a grouping of orders took in counts as invoiced when the editor works
// out its condition (reopening it here): its invoices are the grouping's, not its own. A platform
// order outside any grouping, and a grouped order that is not a platform order, are open.
TEST_F(PedidoTest, APlatformOrderTakenInByAGroupingCountsAsInvoiced)
{
    struct Caso {
        const char *nome;
        int plataforma;
        bool agrupado;
        const char *condicao;
    };
    const Caso casos[] = {
        {"platform order of a grouping", 1, true, "FATURADO"},
        {"platform order of no grouping", 1, false, "ABERTO"},
        {"grouped order off the platform", 0, true, "ABERTO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 pedido = NovoPedido();
        ItemGravado(pedido, 2, 10, 50, "P");
        sql(QStringLiteral("UPDATE erp_ven.pedido SET fechado = 1, pedido_plataforma = %1 WHERE sequencial_pedido = %2")
                .arg(c.plataforma).arg(pedido));
        if (c.agrupado)
            sql(QStringLiteral("INSERT INTO erp_ven.item_distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido)"
                               " VALUES (1, %1)").arg(pedido));
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            click("B_FecharPedido");
            EXPECT_EQ(f.B_FecharPedido->Caption(), "&Fechar");
            EXPECT_EQ(lista->MainTable->FieldByName("CONDICAO_PEDIDO")->AsString(), QString::fromLatin1(c.condicao));
            dialogs.expectMessage("Fechar o pedido?", mrNo);
            click("B_Grava");
        });
    }
}

TEST_F(PedidoTest, ClosingWithoutItemsOrWithADatabaseRefusalLeavesTheOrderOpen)
{
    const qint64 vazio = NovoPedido();
    Edita(vazio, [&](TF_DigitacaoPedidoDetalhe &) {
        dialogs.expectMessage(U("Atenção! É Necessário informar os itens do pedido."));
        click("B_FecharPedido");
        Sai();
    });
    EXPECT_EQ(Pedido(vazio, "fechado").toInt(), 0);

    F_Erro = CreateForm<TF_Erro>(Application);
    InstalaTratadorErros();
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_condicao_pagamento = NULL WHERE sequencial_pedido = %1").arg(pedido));
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        dialogs.expectModal<TF_Erro>([&](TF_Erro &erro) {
            EXPECT_TRUE(erro.Memo1->Text().contains(U("Pedido sem condição de pagamento."))) << erro.Memo1->Text().toStdString();
            click("SpeedButton1");
        });
        click("B_FecharPedido");
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Fechar");
        Sai();
    });
    EXPECT_EQ(Pedido(pedido, "fechado").toInt(), 0);
}

// The registry box lays its situation and "&Habilitar Pedido" side by side under its caption.
TEST_F(PedidoTest, TheRegistryBoxKeepsItsButtonBelowItsCaption)
{
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        f.gbConsultaSefaz->SetVisible(true);
        QApplication::processEvents();
        ASSERT_NE(f.gbConsultaSefaz->layout(), nullptr);
        const QRect botao = f.btnHabilitaPedido->geometry();
        const QRect situacao = f.txtSituacaoConsultaSefaz->geometry();
        EXPECT_GE(botao.top(), QFontMetrics(f.gbConsultaSefaz->font()).height()) << "the button is drawn below the caption";
        EXPECT_FALSE(botao.intersects(situacao)) << "the situation and the button do not overlap";
        EXPECT_TRUE(f.gbConsultaSefaz->contentsRect().contains(botao));
        Sai();
    });
}

// "&Habilitar Pedido" lets a supervisor enable an order whose client the registry could not check
// ("N"): the user needs libera_pedido_sem_sintegra, a supervisor logs in, and the reason typed is
// kept as an occurrence of the client (type "O", occurrence 0); the order then stores "F".
TEST_F(PedidoTest, EnablingAnUncheckedOrderNeedsThePermissionASupervisorAndAReason)
{
    sql("DELETE FROM erp_fin.ocorrencia_cliente");
    enum Login { SemLogin, Falha, Conecta };
    struct Caso {
        const char *nome;
        const char *situacao;
        int permissao;
        Login login;
        const char *motivo;  // nullptr: the reason dialog is cancelled
        const char *mensagem;  // the refusal, if any
        const char *situacaoGravada;
        int ocorrencias;
    };
    const QList<Caso> casos = {
        {"already enabled by a user", "F", 1, SemLogin, nullptr,
         "Não é possivel Habilitar o pedido por que o pedido esta com a situação: HABILITADO PELO USUÁRIO", "F", 0},
        {"blocked by the registry", "B", 1, SemLogin, nullptr,
         "Não é possivel Habilitar o pedido por que o pedido esta com a situação: NÃO HABILITADO - VENDA BLOQUEADA!", "B", 0},
        {"user without the permission", "N", 0, SemLogin, nullptr, "Usuário sem permissão para Habilitar o Pedido", "N", 0},
        {"supervisor login fails", "N", 1, Falha, nullptr, nullptr, "N", 0},
        {"reason cancelled", "N", 1, Conecta, nullptr, nullptr, "N", 0},
        {"reason given", "N", 1, Conecta, "Cliente conferido por telefone", nullptr, "F", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM erp_fin.ocorrencia_cliente");
        sql(QStringLiteral("UPDATE erp_rh.funcionario SET libera_pedido_sem_sintegra = %1").arg(c.permissao));
        const qint64 pedido = NovoPedido();
        ItemGravado(pedido, 2, 10, 50, "P");
        sql(QStringLiteral("UPDATE erp_ven.pedido SET situacao_sintegra = '%1' WHERE sequencial_pedido = %2")
                .arg(QString::fromLatin1(c.situacao))
                .arg(pedido));
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            EXPECT_EQ(f.btnHabilitaPedido->isEnabled(), QLatin1String(c.situacao) == QLatin1String("N"))
                << "the button is offered only to an order the registry could not check";
            if (c.mensagem)
                dialogs.expectMessage(U(c.mensagem));
            if (c.login != SemLogin)
                dialogs.expectModal<TF_Login_Confirmacao>([&](TF_Login_Confirmacao &l) {
                    l.conectou = c.login == Conecta;
                    l.current_user = QStringLiteral("SUPERVISOR");
                    l.SetModalResult(c.login == Conecta ? mrOk : mrCancel);
                });
            if (c.login == Conecta)
                dialogs.expectModal<TF_MotivoSintegra>([&](TF_MotivoSintegra &d) {
                    if (c.motivo) {
                        d.Memo1->SetText(U(c.motivo));
                        click("B_Sair", &d);
                    } else {
                        d.Memo1->SetText(QStringLiteral("digitado e desistido"));
                        click("SpeedButton1", &d);
                    }
                });
            // A refused situation is reached only when the button is pressed while it still
            // shows an earlier state; the handler is run directly then.
            if (f.btnHabilitaPedido->isEnabled())
                click("btnHabilitaPedido", &f);
            else
                f.btnHabilitaPedidoClick(f.btnHabilitaPedido);
            EXPECT_EQ(f.btnHabilitaPedido->isEnabled(), QLatin1String(c.situacaoGravada) == QLatin1String("N"));
            if (c.motivo) {
                EXPECT_EQ(f.txtSituacaoConsultaSefaz->Caption(), U("HABILITADO PELO USUÁRIO"));
            }
            Sai();
        });
        EXPECT_EQ(Pedido(pedido, "situacao_sintegra").toString(), QString::fromLatin1(c.situacaoGravada));
        EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.ocorrencia_cliente").toInt(), c.ocorrencias);
        if (c.ocorrencias) {
            EXPECT_EQ(sql("SELECT codigo_cliente || '|' || tipo_consulta || '|' || tipo_ocorrencia || '|' || historico || '|'"
                          " || (usuario = upper(session_user)) || '|' || (data IS NOT NULL AND data_criacao IS NOT NULL)"
                          " FROM erp_fin.ocorrencia_cliente")
                          .toString(),
                      U("10|O|0|Cliente conferido por telefone|true|true"));
        }
    }
}

TEST_F(PedidoTest, MinimumOrderValueRefusesSavingAndLeavingDeletesTheItemsOnlyWhenChosen)
{
    sql("UPDATE erp_fin.especie_cobranca_repres SET pedido_minimo = 100 WHERE id_especie_cobranca = 1");
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 1, 50, "P");  // 50 below the minimum of 100 for species 1
    const QString texto = U("O Valor do pedido está abaixo do valor mínimo ( 100,00 ) para a Espécie Pagamento ( 1 )!");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        dialogs.expectMessage(texto).withType(mtError);
        click("B_Grava");
        EXPECT_TRUE(currentForm() == &f) << "refused: the form stays open";
        // Leaving: going on typing keeps the form open; the other choice says what it does.
        dialogs.expectMessage(U("Deseja continuar digitando o pedido?"), mrOk);
        Sai();
        EXPECT_TRUE(currentForm() == &f);
        EXPECT_EQ(dialogs.last().buttonTexts, (QStringList{"Continuar digitando", U("Excluir itens e sair")}));
        dialogs.expectMessage(U("Deseja continuar digitando o pedido?"), mrCancel);
        Sai();
    });
    EXPECT_EQ(ItensGravados(pedido), 0);
}

TEST_F(PedidoTest, ClientDemandingItsOwnOrderNumberRefusesSavingWithoutIt)
{
    sql("UPDATE erp_fin.cliente SET exige_inf_pedido_compra_xml = 1 WHERE codigo_cliente = 10");
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");
    sql(QStringLiteral("UPDATE erp_ven.pedido SET pedido_cliente = 'S/N' WHERE sequencial_pedido = %1").arg(pedido));
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        dialogs.expectMessage(U("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"));
        click("B_Grava");
        f.PageControl1->SetActivePage(f.Tab_LocalEntrega);
        retype("DBEdit12", "OC-4471");
        pressEnter();
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(Pedido(pedido, "pedido_cliente").toString(), "OC-4471");
}

// The delivery tab's two texts: the client's order number (15 characters, what the invoice
// service accepts) and the client's branch, typed, saved and read back.
TEST_F(PedidoTest, DeliveryTabTakesTheClientsOrderNumberAndBranch)
{
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");
    const struct { const char *campo, *rotulo, *digitado, *gravado, *coluna; } casos[] = {
        {"DBEdit12", "Pedido Cliente", "OC-2026-0000471-X", "OC-2026-0000471", "pedido_cliente"},
        {"DBEdit_FilialCliente", "Filial Cliente", "Filial Caxias do Sul", "Filial Caxias do Sul", "obs_cont"},
    };
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        f.PageControl1->SetActivePage(f.Tab_LocalEntrega);
        EXPECT_EQ(f.DBEdit12->Hint(), U("Tamanho máximo de 15 posições - TecnoSpeed"));
        for (const auto &c : casos) {
            SCOPED_TRACE(c.campo);
            auto *campo = f.findChild<TDBEdit *>(QString::fromLatin1(c.campo));
            ASSERT_NE(campo, nullptr);
            const TLabel *rotulo = nullptr;
            for (const TLabel *l : f.findChildren<TLabel *>())
                if (l->buddy() == campo)
                    rotulo = l;
            ASSERT_NE(rotulo, nullptr);
            EXPECT_EQ(rotulo->Caption(), U(c.rotulo));
            EXPECT_TRUE(campo->isVisibleTo(&f));
            retype(c.campo, U(c.digitado));
            pressEnter();
        }
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    for (const auto &c : casos)
        EXPECT_EQ(Pedido(pedido, c.coluna).toString(), U(c.gravado)) << c.coluna;
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_EQ(f.DBEdit_FilialCliente->Text(), "Filial Caxias do Sul") << "read back";
        click("B_Sair");
    });
}

// The observation groups under the tabs: the order's and the expedition's always, the
// invoice body's and the billing's as the company's parameters say; what is typed is saved.
TEST_F(PedidoTest, ObservationGroupsFollowTheParametersAndKeepWhatIsTyped)
{
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");
    const struct { const char *corpo, *faturamento; bool veCorpo, veFaturamento; } casos[] = {
        {"NULL", "NULL", false, false}, {"1", "0", true, false}, {"0", "1", false, true}, {"1", "1", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.corpo) + "/" + c.faturamento);
        sql(QStringLiteral("UPDATE erp_ven.parametros SET ped_exibir_obs_corpo = %1, ped_exibir_obs_faturamento = %2")
                .arg(QString::fromLatin1(c.corpo), QString::fromLatin1(c.faturamento)));
        lista->AbreParametros();
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            EXPECT_EQ(f.gbObservacaoPedido->title(), U(" Observações do Pedido "));
            EXPECT_TRUE(f.gbObservacaoPedido->isVisibleTo(&f));
            EXPECT_TRUE(f.gbObservacaoExpedicao->isVisibleTo(&f));
            EXPECT_EQ(f.gbObservacaoCorpoNota->isVisibleTo(&f), c.veCorpo);
            EXPECT_EQ(f.gbObservacaoFaturamento->isVisibleTo(&f), c.veFaturamento);
            Sai();
        });
    }
    const std::pair<const char *, const char *> textos[] = {
        {"DBMemo5", "observacao_pedido"}, {"DBMemo2", "observacao_corpo_nota"},
        {"DBMemoExpedicao", "observacao"}, {"DBMemoFaturamento", "observacao_nota"}};
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        for (const auto &[memo, coluna] : textos) {
            auto *m = f.findChild<TDBMemo *>(QString::fromLatin1(memo));
            ASSERT_NE(m, nullptr) << memo;
            focus(memo);
            m->SetText(U("Texto de ") + QString::fromLatin1(coluna));
            m->UpdateRecord();
        }
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    for (const auto &[memo, coluna] : textos)
        EXPECT_EQ(Pedido(pedido, coluna).toString(), U("Texto de ") + QString::fromLatin1(coluna)) << memo;
}

// The item grid's menu carries the item buttons' actions: its keys press the buttons, and an
// entry whose button is hidden (the cuts without automatic cuts) is hidden too.
TEST_F(PedidoTest, ItemGridMenuMirrorsTheItemButtons)
{
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        const struct { const char *nome, *rotulo, *tecla; } itens[] = {
            {"Adiciona1", "&Adiciona", "Ins"},
            {"Exclui1", "Exclui", "Ctrl+Del"},
            {"ListaCortes1", "Lista de Cortes de Produtos", nullptr},
            {"CortarProduto1", "Cortar Produto", nullptr},
            {"IncluirProdutoBO1", "Incluir Produto do Boletim Ocorrência", nullptr},
            {"IncluirComposicao1", "Incluir Produto Composição", nullptr},
        };
        // the grid's columns, in order; "Unidade" only for a re-invoicing of an occurrence report
        QStringList legendas;
        for (int c = 0; c < f.cxGridItens->ColumnCount(); ++c)
            legendas << f.cxGridItens->Columns(c)->Title();
        EXPECT_EQ(legendas, (QStringList{"Produto", U("Descrição"), "Validade", U("Nº Itens"), "Quantidade", "Peso", "Und",
                                         U("Unitário"), U("Preço Mínimo"), "Total", "Qtde Original", "Unidade", U("Código"),
                                         U("Tabela de Preço")}));
        EXPECT_FALSE(f.cxGridItens->ColumnByFieldName("QUANTIDADE_EXPEDIDO")->Visible());
        ASSERT_EQ(f.cxGridItens->PopupMenu(), f.PopupMenu5);
        ASSERT_EQ(f.PopupMenu5->Items()->Count(), 6);
        for (int i = 0; i < 6; ++i) {
            TMenuItem *item = f.PopupMenu5->Items()->Items(i);
            EXPECT_EQ(item->Name(), QString::fromLatin1(itens[i].nome));
            EXPECT_EQ(item->Caption(), U(itens[i].rotulo));
            if (itens[i].tecla) {
                EXPECT_EQ(f.PopupMenu5->ShortCutItem(TextToShortCut(QString::fromLatin1(itens[i].tecla))), item);
            }
        }
        if (f.PopupMenu5->OnPopup)
            f.PopupMenu5->OnPopup(f.PopupMenu5);
        EXPECT_FALSE(f.PopupMenu5->Items()->Items(2)->Visible()) << "no automatic cuts: no cut list";
        EXPECT_FALSE(f.PopupMenu5->Items()->Items(4)->Visible()) << "not a re-invoicing";
        EXPECT_TRUE(f.PopupMenu5->Items()->Items(1)->Visible());
        f.PageControl1->SetActivePage(f.Tab_Produto);
        dialogs.expectMessage("Deseja excluir registro?", mrNo);
        f.PopupMenu5->ShortCutItem(TextToShortCut("Ctrl+Del"))->Click();
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 1) << "answered no: the item stays";
        Sai();
    });
}

TEST_F(PedidoTest, NewOrderFromTheListIsStoredWithItsDefaults)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    lista->PesquisaPedido(0);
    dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_EQ(lista->MainTable->State(), dsInsert);
        EXPECT_FALSE(f.tabRemessaContaOrdem->TabVisible());
        // The six coded fields of the header each show their caption, just before the field.
        const std::pair<QWidget *, const char *> cabecalho[] = {
            {f.DBEdit4, "Cliente"}, {f.DBEdit1, "Agente"}, {f.DBEdit3, "Categoria"}, {f.DBEdit5, "Tabela Preço"},
            {f.DBEdit6, "Condição Pagamento"}, {f.DBEdit11, "Espécie Cobrança"}};
        for (const auto &[campo, texto] : cabecalho) {
            SCOPED_TRACE(texto);
            const TLabel *rotulo = nullptr;
            for (const TLabel *l : f.findChildren<TLabel *>())
                if (l->buddy() == campo)
                    rotulo = l;
            ASSERT_NE(rotulo, nullptr);
            EXPECT_EQ(rotulo->Caption(), QString::fromUtf8(texto));
            EXPECT_TRUE(rotulo->isVisibleTo(&f));
            EXPECT_LE(rotulo->geometry().right(), campo->geometry().left()) << "before its field";
        }
        TQuery *m = lista->MainTable;
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(100);
        m->FieldByName("CODIGO_CLIENTE")->SetAsInteger(10);
        m->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(5);
        m->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(1);
        m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(1);
        m->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(1);
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    lista->B_NovoClick(nullptr);
    const qint64 seq = lista->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    ASSERT_GT(seq, 0);
    EXPECT_EQ(Pedido(seq, "situacao || fechado || pedido_cliente").toString(), "E0S/N");
}

// A new order the clerk leaves without saving gives its number back: the next new order takes it
// (and, saved, keeps it), so no number the clerk saw is skipped; the order after that draws a
// number of its own.
TEST_F(PedidoTest, TheNumberOfANewOrderLeftUnsavedGoesToTheNextNewOrder)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    lista->PesquisaPedido(0);
    auto numeroDoNovo = [&](bool grava) {
        qint64 numero = 0;
        dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &) {
            TQuery *m = lista->MainTable;
            numero = m->FieldByName("NUMERO_PEDIDO")->AsLargeInt();
            if (!grava) {
                dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
                Sai();
                return;
            }
            m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(100);
            m->FieldByName("CODIGO_CLIENTE")->SetAsInteger(10);
            m->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(5);
            m->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(1);
            m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(1);
            m->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(1);
            dialogs.expectMessage("Fechar o pedido?", mrNo);
            click("B_Grava");
        });
        lista->B_NovoClick(nullptr);
        return numero;
    };
    const qint64 deixado = numeroDoNovo(false);
    ASSERT_GT(deixado, 0);
    EXPECT_TRUE(Pedido(deixado, "1").isNull()) << "never stored";
    EXPECT_EQ(numeroDoNovo(true), deixado) << "the number given back is taken first";
    EXPECT_EQ(Pedido(deixado, "numero_pedido").toLongLong(), deixado);
    const qint64 seguinte = numeroDoNovo(false);
    EXPECT_GT(seguinte, deixado) << "a number in use is not given again";
}

// ---- card payment link ------------------------------------------------------------------------

TEST_F(PedidoTest, CardOrderClosesOnlyWhenTheCheckoutCreatedTheLink)
{
    F_Erro = CreateForm<TF_Erro>(Application);
    InstalaTratadorErros();
    const qint64 pedido = NovoPedido(100, 10, 2);
    ItemGravado(pedido, 2, 10, 50, "P");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_TRUE(f.pnlSituacaoPagamento->isVisibleTo(&f));
        dialogs.expectModal<TF_Erro>([&](TF_Erro &erro) {
            EXPECT_TRUE(erro.Memo1->Text().contains(U("Erro ao comunicar com a Cielo")));
            EXPECT_TRUE(erro.Memo1->Text().contains(U("Cliente do Checkout de Cartão não configurado")));
            click("SpeedButton1");
        });
        click("B_FecharPedido");
        Sai();
    });
    EXPECT_EQ(Pedido(pedido, "fechado").toInt(), 0);

    QStringList chamadas;
    struct Falso : ICheckoutCartao {
        QStringList *chamadas;
        QString CriarLinkPagamento(const QString &id, QString &) override
        {
            *chamadas << id;
            return "OK";
        }
    };
    DefineCheckoutCartao([&] {
        auto f = std::make_unique<Falso>();
        f->chamadas = &chamadas;
        return f;
    });
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &) { click("B_FecharPedido"); });
    EXPECT_EQ(chamadas, QStringList{QString::number(pedido)});
    EXPECT_EQ(Pedido(pedido, "fechado").toInt(), 1);
}

// ---- store-network distribution ------------------------------------------------------------------

TEST_F(PedidoTest, ChosenStoresTakeFreeColumnsAndTheSplitCannotExceedTheItem)
{
    const qint64 pedido = NovoPedido(111, 11);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET distribuicao_rede = 1 WHERE sequencial_pedido = %1").arg(pedido));
    ItemGravado(pedido, 2, 10, 50, "P");
    ItemGravado(pedido, 1, 4, 20);
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_TRUE(f.tabDistribuicaoRede->TabVisible());
        f.GravaLojasSelecionadas({11, 12}, {});
        f.GravaLojasSelecionadas({13}, {11});  // 11 leaves column 1 free, 13 takes it
        EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(coalesce(codigo_cliente_1, 0) || '/' || coalesce(codigo_cliente_2, 0)"
                                     " || '/' || coalesce(codigo_cliente_3, 0), ' ')"
                                     " FROM erp_ven.pedido_distribuicao_rede d JOIN erp_ven.item_pedido i USING (sequencial_item_pedido)"
                                     " WHERE i.sequencial_pedido = %1").arg(pedido)).toString(),
                  "13/12/0 13/12/0");
        f.MontaGridDistribuicaoRede();
        TQuery *d = f.Q_ItemDistribuicaoRede;
        ASSERT_TRUE(d->Locate("CODIGO_PRODUTO", "1002"));
        d->Edit();
        d->FieldByName("QUANTIDADE_1")->SetAsFloat(4);
        d->FieldByName("QUANTIDADE_2")->SetAsFloat(6);
        d->Post();
        d->Edit();
        d->FieldByName("QUANTIDADE_3")->SetAsFloat(0.001);
        dialogs.expectMessage(U("Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido."));
        EXPECT_THROW(d->Post(), EAbort);
        d->Cancel();
        // A new item of the order gets its row with the order's stores.
        EXPECT_TRUE(Item(f, "1002", 1, 50, "P"));
        f.GravaLojasSelecionadas({}, {12, 13});
        Sai();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.pedido_distribuicao_rede d JOIN erp_ven.item_pedido i"
                                 " USING (sequencial_item_pedido) WHERE i.sequencial_pedido = %1").arg(pedido)).toInt(),
              0)
        << "clearing every store deletes the order's distribution";

}

// ---- product cuts ------------------------------------------------------------------------------

TEST_F(PedidoTest, CutsAreRecordedAsTakenAndTakenBackOnceInTheItemsOwnUnit)
{
    sql("UPDATE erp_ven.parametros SET corte_automatico_pedido = 1");
    lista->AbreParametros();
    sql("INSERT INTO erp_mat.saldo_estoque_disponivel VALUES (1, 1, 3, 100)");
    const qint64 origem = NovoPedido();
    ItemGravado(origem, 1, 10, 20);  // 10 boxes
    sql(QStringLiteral("UPDATE erp_ven.item_pedido SET peso_medio_estoque = 1.5 WHERE sequencial_pedido = %1").arg(origem));
    auto corta = [&](double v, const QString &recusa) {
        dialogs.expectModal<TF_DigitacaoPedidoCorteProduto>([&, v](TF_DigitacaoPedidoCorteProduto &d) {
            d.nedtQtdeCortar->SetValue(v);
            d.mmJustificativa->SetText(QStringLiteral("Falta de estoque"));
            if (!recusa.isEmpty()) {
                dialogs.expectMessage(recusa);
                click("btnCortarProduto");
                click("B_Sair");
            } else {
                click("btnCortarProduto");
            }
        });
        click("btnCortarProdutoPedido");
    };
    Edita(origem, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_TRUE(f.btnCortarProdutoPedido->isEnabled());
        corta(4, {});
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat(), 6);
        corta(7, U("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original"));
        Sai();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT quantidade || '/' || quantidade_corte || '/' || usuario_corte FROM erp_ven.item_pedido"
                                 " WHERE sequencial_pedido = %1").arg(origem)).toString(),
              QStringLiteral("6/4/%1").arg(usuario));

    // Another order of the client takes the cut back: 3 boxes in stock cover 3 of the 4.
    const qint64 destino = NovoPedido();
    auto recupera = [&]() {
        dialogs.expectModal<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos &l) {
            ASSERT_EQ(l.Q_Pendentes->RecordCount(), 1);
            click("btnSelecionarTodos");
            click("btnRecuperar");
        });
        click("btnListaCortesProdutos");
    };
    Edita(destino, [&](TF_DigitacaoPedidoDetalhe &f) {
        recupera();
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat(), 3);
        recupera();  // the rest: 1 box
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat(), 4);
        dialogs.expectModal<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos &l) {
            EXPECT_EQ(l.Q_Pendentes->RecordCount(), 0) << "taken back wholly: no longer pending";
            EXPECT_FALSE(l.btnRecuperar->isEnabled());
            click("B_Sair");
        });
        click("btnListaCortesProdutos");
        Sai();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT quantidade_resgatada::text FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
                      .arg(origem)).toString(),
              "4");
}

TEST_F(PedidoTest, AWeightCutIsTakenBackInKilogramsAsFarAsTheBoxesInStockHold)
{
    sql("UPDATE erp_ven.parametros SET corte_automatico_pedido = 1");
    lista->AbreParametros();
    sql("INSERT INTO erp_mat.saldo_estoque_disponivel VALUES (1, 1, 2, 100)");  // 2 boxes
    const qint64 origem = NovoPedido();
    ItemGravado(origem, 2, 20, 50, "P");
    sql(QStringLiteral("UPDATE erp_ven.item_pedido SET peso_medio_estoque = 4, quantidade_corte = 10.5"
                       " WHERE sequencial_pedido = %1").arg(origem));
    const qint64 destino = NovoPedido();
    ItemGravado(destino, 2, 1, 50, "P");
    Edita(destino, [&](TF_DigitacaoPedidoDetalhe &f) {
        dialogs.expectModal<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos &l) {
            ASSERT_EQ(l.Q_Pendentes->RecordCount(), 1);
            EXPECT_DOUBLE_EQ(l.Q_Pendentes->FieldByName("QTDE_CORTE")->AsFloat(), 3) << "10.5 / 4 + 0.499";
            click("btnSelecionarTodos");
            click("btnRecuperar");
        });
        click("btnListaCortesProdutos");
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat(), 9) << "1 kg + 2 boxes of 4 kg";
        Sai();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT quantidade_resgatada::text FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
                      .arg(origem)).toString(),
              "8") << "recorded in kilograms, like the cut: 2.5 kg stay pending";
}

// ---- re-invoicing from an occurrence report ---------------------------------------------------

TEST_F(PedidoTest, ReinvoicingPutsTheOrderOnTheReportsOpenLoadListOrANewOneAndTheUndoRemovesIt)
{
    sql("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, operacao,"
        " refaturamento, pendente_refaturamento) VALUES (77, NULL, 'D', 1, 1)");
    TQuery boletim;
    boletim.SQL.SetText("SELECT id_boletim_ocorrencia_dev, pendente_refaturamento, 'NÃO'::varchar(3) AS desc_rafaturamento"
                        " FROM erp_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = 77");
    boletim.SetCachedUpdates(true);  // the screen's row, edited in memory here
    boletim.Open();
    const qint64 primeiro = NovoPedido();
    lista->PesquisaPedido(primeiro);
    TContextoRefaturamento contexto;
    contexto.Boletim = &boletim;
    contexto.Pedido = lista->MainTable;
    contexto.Romaneio = {{"placa_veiculo", "ABC1234"}, {"numero_lacre", "L-99"}, {"uf_placa", "SP"}};
    IncluiPedidoRefaturamento(contexto, primeiro, 77);
    const qint64 romaneio = Pedido(primeiro, "sequencial_romaneio").toLongLong();
    ASSERT_GT(romaneio, 0);
    EXPECT_EQ(Pedido(primeiro, "fechado").toInt(), 1);
    EXPECT_EQ(sql(QStringLiteral("SELECT placa_veiculo || '|' || numero_lacre || '|' || liberado || expedido FROM"
                                 " erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(romaneio)).toString(),
              "ABC 1234|L-99|11");

    // A second order of the report goes on the same, still open, load list.
    const qint64 segundo = NovoPedido();
    IncluiPedidoRefaturamento(contexto, segundo, 77);
    EXPECT_EQ(Pedido(segundo, "sequencial_romaneio").toLongLong(), romaneio);
    // Once the orders there are invoiced, the next one gets a load list of its own.
    sql(QStringLiteral("UPDATE erp_ven.pedido SET situacao = 'F' WHERE sequencial_pedido IN (%1, %2)").arg(primeiro).arg(segundo));
    const qint64 terceiro = NovoPedido();
    ItemGravado(terceiro, 2, 1, 50, "P");
    IncluiPedidoRefaturamento(contexto, terceiro, 77);
    EXPECT_NE(Pedido(terceiro, "sequencial_romaneio").toLongLong(), romaneio);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.boletim_pedido_refaturado WHERE id_boletim_ocorrencia_dev = 77").toInt(), 3);

    // The undo removes the order, its items and its link; with the flag off the report is no
    // longer pending.
    boletim.Edit();
    contexto.Flag = false;
    DesfazPedidoRefaturamento(contexto, terceiro);
    EXPECT_TRUE(Pedido(terceiro, "1").isNull());
    EXPECT_EQ(ItensGravados(terceiro), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.boletim_pedido_refaturado WHERE id_boletim_ocorrencia_dev = 77").toInt(), 2);
    EXPECT_EQ(boletim.FieldByName("PENDENTE_REFATURAMENTO")->AsInteger(), 0);
    EXPECT_EQ(boletim.FieldByName("DESC_RAFATURAMENTO")->AsString(), "SIM");
    boletim.Cancel();
}

TEST_F(PedidoTest, ReinvoicingItemsAreCheckedAgainstTheLimitsOnlyWhenTheyAddValue)
{
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *r = f.Q_IncluirItemRefaturamento;
        r->Close();
        r->ParamByName("P_SEQUENCIAL_PEDIDO")->SetAsLargeInt(pedido);
        r->Open();
        auto insere = [&](double qtde, double unitario) {
            r->Insert();
            r->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsLargeInt(sql("SELECT nextval('erp_ven.sq_item_pedido')").toLongLong());
            r->FieldByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(pedido);
            r->FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(2);
            r->FieldByName("QUANTIDADE")->SetAsFloat(qtde);
            r->FieldByName("VALOR_UNITARIO")->SetAsFloat(unitario);
            r->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("P");
            r->FieldByName("MODO_EMBARQUE")->SetAsString("B");
            r->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(2.5);
            try {
                r->Post();
                return true;
            } catch (const EAbort &) {
                r->Cancel();
                return false;
            }
        };
        EXPECT_TRUE(insere(3, 0)) << "no value: no check";
        dialogs.expectMessage(U("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        EXPECT_FALSE(insere(100.01, 50));
        EXPECT_TRUE(insere(10, 50));
        EXPECT_DOUBLE_EQ(lista->MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 500);
        lista->MainTable->Cancel();
        Sai();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(quantidade || '/' || quantidade_expedido || '/' || expedido, ' '"
                                 " ORDER BY sequencial_item_pedido) FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
                      .arg(pedido)).toString(),
              "3/3/1 10/3/1") << "the shipped quantity stored as a whole number, halves up";
}

// ---- negotiated mix quantity and minimum prices ------------------------------------------------

TEST_F(PedidoTest, MixOrderShowsMinimumPricesAndCalculateRepricesAtThePlannedQuantity)
{
    sql("UPDATE erp_ven.tabela_preco SET tipo_qtde_negociada = 'P', variacao_unidade_vendida = 1");
    const qint64 pedido = NovoPedido();
    sql(QStringLiteral("UPDATE erp_ven.pedido SET quantidade_prevista = 100 WHERE sequencial_pedido = %1").arg(pedido));
    ItemGravado(pedido, 2, 60.2, 50, "P");
    ItemGravado(pedido, 2, 40.2, 44, "P");  // below the minimum of 45
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_TRUE(f.gbQuantidadePrevista->isVisibleTo(&f));
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("PRECO_MINIMO")->AsFloat(), 45);
        EXPECT_EQ(f.Q_Item_Pedido->FieldByName("PRECO_MINIMO")->DisplayText(), "45,0000");
        EXPECT_EQ(f.CorLinhaItem(1, clBlack), clBlack) << "below its minimum, but the user may not release prices";
        EXPECT_FALSE(f.pnlMensagemGrid->isVisibleTo(&f));
        lista->MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(120);
        f.edtQuantidadePrevistaExit(nullptr);
        EXPECT_DOUBLE_EQ(lista->MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat(), 20) << "120 - 100.4";
        dialogs.expectMessage(U("A Quantidade Prevista Negociada não foi atingida"), mrYes);
        click("btnCalcular");
        EXPECT_DOUBLE_EQ(lista->MainTable->FieldByName("QUANTIDADE_PREVISTA")->AsFloat(), 100);
        for (f.Q_Item_Pedido->First(); !f.Q_Item_Pedido->Eof(); f.Q_Item_Pedido->Next())
            EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->AsFloat(), 45);
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(Pedido(pedido, "quantidade_prevista").toDouble(), 100);
}

TEST_F(PedidoTest, TheStoreChooserRefusesBlockedStoresAndWritesTheChosenOnes)
{
    sql("INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo) VALUES (1, 12, localtimestamp(0) - interval '2 days', 'D'),"
        " (2, 12, localtimestamp(0) - interval '1 day', 'B')");
    const qint64 pedido = NovoPedido(111, 11);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET distribuicao_rede = 1 WHERE sequencial_pedido = %1").arg(pedido));
    ItemGravado(pedido, 2, 10, 50, "P");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        f.PageControl1->SetActivePage(f.tabDistribuicaoRede);
        dialogs.expectModal<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas &l) {
            ASSERT_EQ(l.Q_RedesLojas->RecordCount(), 2) << "the two stores of the head office";
            ASSERT_TRUE(l.Q_RedesLojas->Locate("CODIGO_CLIENTE", 12));
            EXPECT_EQ(l.cxGridRedesLojas->DisplayTextAt(l.cxGridRedesLojas->Row(), "DESCRICAO_SIT_CLIENTE"), "Bloqueado");
            // A click on the tick cell goes through the same checks as the code's tick.
            TColumn *tique = l.cxGridRedesLojas->ColumnByFieldName("SELECIONADO");
            ASSERT_NE(tique, nullptr);
            dialogs.expectMessage(U("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
            EXPECT_THROW(l.cxGridRedesLojas->OnCellClick(tique), EAbort);
            EXPECT_EQ(l.Q_RedesLojas->FieldByName("SELECIONADO")->AsInteger(), 0);
            ASSERT_TRUE(l.Q_RedesLojas->Locate("CODIGO_CLIENTE", 11));
            l.cxGridRedesLojas->OnCellClick(tique);
            EXPECT_EQ(l.qtdeAdicionada, 1);
            click("B_Adicionar");
        });
        click("btnDestinos");
        Sai();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT codigo_cliente_1 || '/' || coalesce(codigo_cliente_2, 0) FROM erp_ven.pedido_distribuicao_rede d"
                                 " JOIN erp_ven.item_pedido i USING (sequencial_item_pedido) WHERE i.sequencial_pedido = %1")
                      .arg(pedido)).toString(),
              "11/0");
}

TEST_F(PedidoTest, PriceReleaseRequestHandsTheItemOverUnlessTheMixQuantityIsShort)
{
    sql("UPDATE erp_ven.tabela_preco SET tipo_qtde_negociada = 'P', variacao_unidade_vendida = 1");
    sql(QStringLiteral("UPDATE erp_rh.funcionario SET permite_liberar_preco_venda = 1 WHERE username = '%1'").arg(usuario));
    const qint64 pedido = NovoPedido();
    sql(QStringLiteral("UPDATE erp_ven.pedido SET quantidade_prevista = 30 WHERE sequencial_pedido = %1").arg(pedido));
    ItemGravado(pedido, 2, 20, 44.5, "P");
    QList<TLiberacaoTelaPedido> pedidos;
    DefineSolicitacaoLiberacaoPreco([&](QObject *, const TLiberacaoTelaPedido &r) { pedidos << r; });
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_TRUE(f.btnLiberarPrecoVenda->isVisibleTo(&f));
        EXPECT_TRUE(f.pnlMensagemGrid->isVisibleTo(&f)) << "44.5 is below the minimum of 45";
        EXPECT_EQ(f.CorLinhaItem(0, clBlack), clRed);
        f.edtQuantidadePrevistaExit(nullptr);  // 30 planned, 20 in the items: 10 short
        dialogs.expectMessage(U("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"));
        click("btnLiberarPrecoVenda");
        lista->MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(20);
        f.edtQuantidadePrevistaExit(nullptr);
        click("btnLiberarPrecoVenda");
        lista->MainTable->Cancel();
        Sai();
    });
    DefineSolicitacaoLiberacaoPreco({});
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].CODIGO_CLIENTE, 100);
    EXPECT_EQ(pedidos[0].CODIGO_REPRESENTANTE, 200);
    EXPECT_EQ(pedidos[0].NUMERO_TABELA, 10);
    EXPECT_EQ(pedidos[0].CODIGO_PRODUTO, 1002);
    EXPECT_DOUBLE_EQ(pedidos[0].PRECO_LIBERADO, 44.5);
    EXPECT_DOUBLE_EQ(pedidos[0].PESO_MINIMO_LIBERACAO, 20);
    EXPECT_EQ(pedidos[0].CODIGO_CONDICAO_PAGAMENTO, "30/60");
}

TEST_F(PedidoTest, ReinvoicingOrderTakesTheReportsItemsStillToReinvoiceOnce)
{
    // The report of an earlier order of client 10: 12.5 kg of product 2 and 4 boxes (6 kg) of
    // product 1 came back.
    const qint64 devolvido = NovoPedido();
    ItemGravado(devolvido, 2, 12.5, 50, "P");
    ItemGravado(devolvido, 1, 4, 20, "U");
    sql(QStringLiteral("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, operacao,"
                       " refaturamento, pendente_refaturamento) VALUES (88, %1, 'D', 1, 1)").arg(devolvido));
    sql(QStringLiteral("INSERT INTO erp_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev_item, id_boletim_ocorrencia_dev,"
                       " sequencial_produto, sequencial_item_pedido, quantidade, peso, valor_unitario)"
                       " SELECT sequencial_item_pedido, 88, sequencial_produto, sequencial_item_pedido,"
                       " CASE sequencial_produto WHEN 2 THEN 3 ELSE 4 END, CASE sequencial_produto WHEN 2 THEN 12.5 ELSE 6 END,"
                       " valor_unitario FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(devolvido));
    const qint64 pedido = NovoPedido();
    TQuery boletim;
    boletim.SQL.SetText("SELECT id_boletim_ocorrencia_dev, pendente_refaturamento, 'NÃO'::varchar(3) AS desc_rafaturamento"
                        " FROM erp_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = 88");
    boletim.SetCachedUpdates(true);
    boletim.Open();
    TContextoRefaturamento contexto;
    contexto.Boletim = &boletim;
    lista->origem = "BO";
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_TRUE(f.gbAdicionaItensBO->isVisibleTo(&f));
        f.BoletimRefaturamento = 88;
        f.ContextoRefaturamento = &contexto;
        click("B_AdicionaItens");
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        click("B_AdicionaItens");  // nothing left to add
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        Sai();
    });
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(sequencial_produto || ':' || quantidade || '/' || modo_embarque || '/' || expedido,"
                                 " ' ' ORDER BY sequencial_produto) FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
                      .arg(pedido)).toString(),
              "1:4/B/1 2:12.5/B/1");
    EXPECT_GT(Pedido(pedido, "sequencial_romaneio").toLongLong(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.boletim_pedido_refaturado WHERE id_boletim_ocorrencia_dev = 88").toInt(), 1);
    EXPECT_EQ(Pedido(pedido, "expedido").toInt(), 1) << "no traceability: the order counts as shipped";
}

TEST_F(PedidoTest, AnItemWithShippedLotsCanBeAlteredButNotDeletedNorCut)
{
    sql("UPDATE erp_ven.parametros SET corte_automatico_pedido = 1");
    lista->AbreParametros();
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 10, 50, "P");
    ItemGravado(pedido, 1, 4, 20, "U");
    sql(QStringLiteral("INSERT INTO erp_ven.item_pedido_lote SELECT sequencial_item_pedido, sequencial_item_pedido, 1, 10"
                       " FROM erp_ven.item_pedido WHERE sequencial_pedido = %1 AND sequencial_produto = 2").arg(pedido));
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("CODIGO_PRODUTO", "1002"));
        EXPECT_TRUE(f.B_Altera->isEnabled());
        EXPECT_FALSE(f.B_Exclui->isEnabled());
        EXPECT_FALSE(f.btnCortarProdutoPedido->isEnabled());
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("CODIGO_PRODUTO", "1001"));
        EXPECT_TRUE(f.B_Exclui->isEnabled());
        EXPECT_TRUE(f.btnCortarProdutoPedido->isEnabled());
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("B_Exclui");
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 1);
        Sai();
    });
    EXPECT_EQ(ItensGravados(pedido), 1);
}

TEST_F(PedidoTest, AnItemAboveTheStockIsSavedWithAWarningThatTheRestWillBeCut)
{
    sql("UPDATE erp_ven.parametros SET corte_automatico_pedido = 1");
    sql("UPDATE erp_fin.cliente SET limite_credito = 100000 WHERE codigo_cliente = 10");
    lista->AbreParametros();
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TEstadoEditorItem editor;
        editor.TemEstoqueVenda = true;
        editor.DisponivelCaixa = 80;
        editor.MediaPeso = 150;
        f.EditorItem = &editor;
        dialogs.expectMessage(U("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!"))
            .withType(mtInformation);
        EXPECT_TRUE(Item(f, "1001", 100, 20));
        EXPECT_TRUE(Item(f, "1001", 80, 20)) << "what the stock covers: no warning";
        f.EditorItem = nullptr;
        Sai();
    });
    EXPECT_EQ(ItensGravados(pedido), 2);
}

TEST_F(PedidoTest, ClosingAnApprovedNetworkOrderGeneratesTheStoreOrdersAndReopeningUndoesThem)
{
    const qint64 pedido = NovoPedido(111, 11);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET distribuicao_rede = 1, situacao = 'A' WHERE sequencial_pedido = %1").arg(pedido));
    ItemGravado(pedido, 2, 10, 50, "P");
    sql(QStringLiteral("INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido,"
                       " codigo_cliente_1, codigo_cliente_2, quantidade_1, quantidade_2)"
                       " SELECT 1, sequencial_item_pedido, 11, 12, 4, 6 FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
            .arg(pedido));
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &) {
        dialogs.expectMessage(U("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."));
        click("B_FecharPedido");
    });
    EXPECT_EQ(Pedido(pedido, "situacao").toString(), "C") << "saving the closed order keeps the database's cancellation";
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(p.codigo_cliente || ':' || i.quantidade, ' ' ORDER BY p.codigo_cliente)"
                                 " FROM erp_ven.pedido p JOIN erp_ven.item_pedido i USING (sequencial_pedido)"
                                 " WHERE p.sequencial_pedido_origem = %1").arg(pedido)).toString(),
              "11:4 12:6");

    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
        EXPECT_TRUE(f.B_FecharPedido->isEnabled()) << "a cancelled order with its distribution can be reopened";
        click("B_FecharPedido");
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(Pedido(pedido, "situacao || fechado").toString(), "A0");
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.pedido WHERE sequencial_pedido_origem = %1").arg(pedido)).toInt(), 0);
}

TEST_F(PedidoTest, AComposedItemOfAReinvoicingOrderIsReplacedByItsComponents)
{
    sql("DELETE FROM erp_ven.composicao; INSERT INTO erp_ven.composicao VALUES (1, 2, 3), (1, 6, 1)");
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 1, 4, 20);
    ItemGravado(pedido, 2, 2, 50, "P");
    lista->origem = "BO";
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("CODIGO_PRODUTO", "1002"));
        dialogs.expectMessage(U("Este produto não possui composição!"));
        click("b_Composicao");
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("CODIGO_PRODUTO", "1001"));
        click("b_Composicao");
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 3);
        // The components come with price 0: leaving asks before the order is deleted.
        dialogs.expectMessage(U("Há produto(s) com valor unitário zerado!"), mrNo);
        Sai();
        dialogs.expectMessage(U("Há produto(s) com valor unitário zerado!"), mrYes);
        Sai();
    });
    EXPECT_TRUE(Pedido(pedido, "1").isNull()) << "the order went with its zero-priced items";
    EXPECT_EQ(ItensGravados(pedido), 0);
}

// ---- the header: client and agent --------------------------------------------------------------

namespace {


// Runs an exit handler; the text of the refusal it showed, empty when it passed.
QString Saida(erp::test::DialogScript &dialogs, const std::function<void()> &saida, const QString &esperada)
{
    if (!esperada.isEmpty())
        dialogs.expectMessage(esperada);
    try {
        saida();
    } catch (const EAbort &) {
        return dialogs.last().text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }
    return {};
}

}  // namespace

TEST_F(PedidoTest, TheClientExitRefusesWithItsMessagesInItsOrder)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    struct Caso {
        const char *nome;
        QString preparo;
        int entidade;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"client whose link to the agent was excluded", {}, 112, U("Este Cliente não é deste Representante!")},
        {"client without a sales region", "UPDATE erp_fin.cliente SET sequencial_regiao_venda = NULL WHERE codigo_cliente = 11", 111,
         U(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma região \r"
           " na tela de seleção de pedidos.")},
        {"entity without CEP", "UPDATE erp_ven.entidade SET cep = NULL WHERE id_entidade = 111", 111,
         U("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!")},
        {"entity CEP not registered", "UPDATE erp_ven.entidade SET cep = '97000-000' WHERE id_entidade = 111", 111,
         U("Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 97000-000")},
        {"entity town without IBGE code", "UPDATE erp_ven.entidade SET cep = '95000-000' WHERE id_entidade = 111", 111,
         U("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 2 - Vila Nova")},
        {"client CEP not registered", "UPDATE erp_fin.cliente SET cep = '97000-000' WHERE codigo_cliente = 11", 111,
         U("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!")},
        {"client CEP without town", "UPDATE erp_fin.cliente SET cep = '96000-000' WHERE codigo_cliente = 11", 111,
         U("Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: 96000-000")},
        {"client town without IBGE code", "UPDATE erp_fin.cliente SET cep = '95000-000' WHERE codigo_cliente = 11", 111,
         U("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 2 - Vila Nova")},
        {"inactive client", "UPDATE erp_ven.entidade SET ativa = 0 WHERE id_entidade = 111", 111,
         U("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        const qint64 pedido = NovoPedido();
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            f.DBEdit4Enter(nullptr);
            lista->MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(c.entidade);
            EXPECT_EQ(Saida(dialogs, [&] { f.DBEdit4Exit(nullptr); }, c.mensagem), c.mensagem);
            lista->MainTable->Cancel();
            Sai();
        });
        EXPECT_EQ(Pedido(pedido, "codigo_cliente").toInt(), 10) << "nothing is stored";
        sql("UPDATE erp_ven.entidade SET cep = '90000-000', ativa = 1 WHERE id_entidade = 111;"
            " UPDATE erp_fin.cliente SET cep = '90000-000', sequencial_regiao_venda = 2 WHERE codigo_cliente = 11");
    }
}

TEST_F(PedidoTest, TheClientExitFillsTheClientItsRegionAndItsDefaultSpecies)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    // Client 11 has the bill and the card, the card marked as its default.
    sql("INSERT INTO erp_fin.especie_cobranca_cliente VALUES (11, 1, 0), (11, 2, 1)");
    // Client 11 has its own table 20; client 10 none, and the agent sells with table 10 only.
    sql("DELETE FROM erp_fin.cliente_tabela_preco; DELETE FROM erp_ven.tabela_preco_representante;"
        "INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_qtde_negociada,"
        " variacao_unidade_vendida) VALUES (2, 20, 'Tabela Rede', 'P', 1);"
        "INSERT INTO erp_fin.cliente_tabela_preco VALUES (11, 2, 1); INSERT INTO erp_ven.tabela_preco_representante VALUES (5, 1)");
    const qint64 pedido = NovoPedido();
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_regiao_venda = 2 WHERE sequencial_pedido = %1").arg(pedido));
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        // The same client again: the order's own region (Serra) stays, though the client's is Capital.
        f.DBEdit4Enter(nullptr);
        m->FieldByName("PEDIDO_CLIENTE")->SetAsString("PC-1");
        f.DBEdit4Exit(nullptr);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 2);
        EXPECT_TRUE(f.Cliente_OK);

        // Another client: its code, name, UF and region; its default species.
        f.DBEdit4Enter(nullptr);
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(111);
        f.DBEdit4Exit(nullptr);
        EXPECT_EQ(m->FieldByName("CODIGO_CLIENTE")->AsInteger(), 11);
        EXPECT_FALSE(m->FieldByName("NOME_CLIENTE")->AsString().isEmpty());
        EXPECT_EQ(f.vUf_Cliente, "RS");
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 2);
        EXPECT_EQ(m->FieldByName("REGIAO_VENDA")->AsString(), "Serra");
        EXPECT_EQ(m->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger(), 2);
        EXPECT_EQ(m->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString(), "CT");
        EXPECT_TRUE(f.pnlSituacaoPagamento->isVisibleTo(&f)) << "card species shows the payment panel";
        EXPECT_EQ(f.especie_pagamento_cliente, 2);
        EXPECT_EQ(m->FieldByName("NUMERO_TABELA")->AsInteger(), 20);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 2);
        EXPECT_TRUE(lista->vExibirQtdeNegociadaMixProduto);
        EXPECT_FALSE(f.DBEdit5->Enabled()) << "a client with one table of its own gets it fixed";

        // Client 10 has no species of its own and the agent has two: the species stays empty.
        f.DBEdit4Enter(nullptr);
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(100);
        f.DBEdit4Exit(nullptr);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 1);
        EXPECT_TRUE(m->FieldByName("ID_ESPECIE_COBRANCA")->IsNull());
        EXPECT_EQ(m->FieldByName("NUMERO_TABELA")->AsInteger(), 10) << "the agent's only table";

        // Leaving the field empty clears the client and does nothing else.
        f.DBEdit4Enter(nullptr);
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->Clear();
        f.DBEdit4Exit(nullptr);
        EXPECT_TRUE(m->FieldByName("CODIGO_CLIENTE")->IsNull());
        EXPECT_TRUE(m->FieldByName("NOME_CLIENTE")->IsNull());
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 1);
        m->Cancel();
        Sai();
    });
}

TEST_F(PedidoTest, TheAgentExitChecksTheUsersSalesTeamsAndFillsTheAgent)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("UPDATE erp_ven.parametros SET filtro_digitacao_pedido = 'E'");
    lista->AbreParametros();
    sql(QStringLiteral("INSERT INTO erp_ven.equipe_venda_usuario VALUES (1, '%1')").arg(usuario));
    struct Caso {
        const char *nome;
        int entidade;
        QVariant equipe;
        QString mensagem;
    };
    const QString foraDaEquipe = U("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !");
    const QList<Caso> casos = {
        {"agent in no team of the user", 201, {}, foraDaEquipe},
        {"agent not of the order's team", 200, 2, foraDaEquipe},
        {"inactive agent", 202, {}, U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"agent of the user's team", 200, {}, {}},
    };
    sql("UPDATE erp_ven.entidade SET ativa = 0 WHERE id_entidade = 202");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 pedido = NovoPedido();
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *m = lista->MainTable;
            m->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsVariant(c.equipe);
            m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(c.entidade);
            EXPECT_EQ(Saida(dialogs, [&] { f.DBEdit1Exit(nullptr); }, c.mensagem), c.mensagem);
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(f.Agente_OK);
                EXPECT_EQ(m->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 5);
                EXPECT_EQ(m->FieldByName("NOME_FANTASIA_REPRESENTANTE")->AsString(), "Norte");
                EXPECT_EQ(m->FieldByName("FORMA_PEDIDO")->AsString(), "VD");
                EXPECT_EQ(m->FieldByName("CODIGO_EQUIPE_VENDA")->AsInteger(), 1) << "the agent's one team of the user";
                // Clearing the agent clears its code, name and sale form.
                m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->Clear();
                f.DBEdit1Exit(nullptr);
                EXPECT_FALSE(f.Agente_OK);
                EXPECT_TRUE(m->FieldByName("CODIGO_REPRESENTANTE")->IsNull());
                EXPECT_TRUE(m->FieldByName("NOME_FANTASIA_REPRESENTANTE")->IsNull());
                EXPECT_TRUE(m->FieldByName("FORMA_PEDIDO")->IsNull());
            }
            m->Cancel();
            Sai();
        });
    }
}

namespace {

// Table 10 (key 1) of agent 5, price type 'CA' with condition 1; table 20 (key 2, type 'UN') of
// client 11 only; table 30 (key 3) of agent 5 and blocked since its latest occurrence; condition
// 2 without instalments, condition 3 of client 10's situation not on table 10; situation 1 of
// client 10 allows conditions 1, 2 and 3.
const char *const CadastroTermos = R"(
DELETE FROM erp_ven.tabela_preco_representante; DELETE FROM erp_fin.cliente_tabela_preco;
DELETE FROM erp_ven.ocorrencia_tabela_preco; DELETE FROM erp_ven.tabela_preco_condicao;
DELETE FROM erp_fin.condicao_situacao; DELETE FROM erp_ven.parcela_condicao;
UPDATE erp_ven.tabela_preco SET tipo_preco = 'CA' WHERE sequencial_tabela_preco = 1;
INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, tipo_qtde_negociada,
                                  variacao_unidade_vendida) VALUES
  (2, 20, 'Tabela Rede', 'UN', 'P', 1), (3, 30, 'Tabela Antiga', 'UN', NULL, 0);
INSERT INTO erp_ven.tabela_preco_representante VALUES (5, 1), (5, 3);
INSERT INTO erp_fin.cliente_tabela_preco VALUES (11, 2, 1);
INSERT INTO erp_ven.ocorrencia_tabela_preco (sequencial_tabela_preco, data, situacao) VALUES
  (3, '2026-01-01', 'L'), (3, '2026-02-01', 'B'), (1, '2026-01-01', 'B'), (1, '2026-03-01', 'L');
INSERT INTO erp_ven.condicao_pagamento VALUES (2, '0/0', 'Sem parcelas', ''), (3, '15', '15 dias', '15');
INSERT INTO erp_ven.parcela_condicao VALUES (1, 1, 30), (1, 2, 60), (3, 1, 15);
INSERT INTO erp_ven.tabela_preco_condicao VALUES (1, 1);
UPDATE erp_fin.cliente SET codigo_situacao_cliente = 1;
INSERT INTO erp_fin.condicao_situacao VALUES (1, 1, NULL, 1), (1, 2, NULL, 0), (1, 3, 1, 0);
)";

}  // namespace

TEST_F(PedidoTest, PriceTableConditionAndSpeciesExitsRefuseWithTheirMessages)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql(QString::fromUtf8(CadastroTermos));
    struct Caso {
        const char *nome;
        const char *campo;
        QVariant valor;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"table whose latest occurrence blocks it", "NUMERO_TABELA", 30,
         U("Não é possível realizar esta operação com uma Tabela Bloqueada!")},
        {"table of another client", "NUMERO_TABELA", 20, U("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!")},
        {"table once blocked, released later", "NUMERO_TABELA", 10, {}},
        {"condition that does not exist", "CODIGO_CONDICAO_PAGAMENTO", "99",
         U("Esta Condição de Pagamento não é autorizada para este Cliente!")},
        {"condition code 0 that does not exist is ignored", "CODIGO_CONDICAO_PAGAMENTO", "0", {}},
        {"condition without instalments", "CODIGO_CONDICAO_PAGAMENTO", "0/0",
         U("Esta Condição de Pagamento não é autorizada para este Cliente!")},
        {"condition not on the table", "CODIGO_CONDICAO_PAGAMENTO", "15",
         U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !")},
        {"condition of the client's situation on the table", "CODIGO_CONDICAO_PAGAMENTO", "30/60", {}},
        {"species not of the agent", "ID_ESPECIE_COBRANCA", 3, U("Essa Espécie Cobrança não é deste Representante!")},
        {"species that does not exist", "ID_ESPECIE_COBRANCA", 9,
         U("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!")},
        {"card species of the agent", "ID_ESPECIE_COBRANCA", 2, {}},
    };
    sql("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (3, 'Cheque', 'CH')");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 pedido = NovoPedido();
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *m = lista->MainTable;
            m->FieldByName(QString::fromLatin1(c.campo))->SetAsVariant(c.valor);
            const QString campo = QString::fromLatin1(c.campo);
            const auto saida = [&] {
                if (campo == "NUMERO_TABELA")
                    f.DBEdit5Exit(nullptr);
                else if (campo == "CODIGO_CONDICAO_PAGAMENTO")
                    f.DBEdit6Exit(nullptr);
                else
                    f.DBEdit11Exit(nullptr);
            };
            EXPECT_EQ(Saida(dialogs, saida, c.mensagem), c.mensagem);
            m->Cancel();
            Sai();
        });
    }
}

TEST_F(PedidoTest, AcceptedHeaderTermsAreTakenIntoTheOrderAndStored)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql(QString::fromUtf8(CadastroTermos));
    // Client 11 takes its own table 20 (mix quantity per order); the species becomes the card.
    const qint64 pedido = NovoPedido(111, 11);
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        m->FieldByName("NUMERO_TABELA")->SetAsInteger(20);
        f.DBEdit5Exit(nullptr);
        EXPECT_TRUE(f.TabelaPreco_OK);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 2);
        EXPECT_EQ(m->FieldByName("DESCRICAO_TABELA_PRECO")->AsString(), "Tabela Rede");
        EXPECT_EQ(m->FieldByName("TIPO_PRECO")->AsString(), "UN");
        EXPECT_TRUE(lista->vExibirQtdeNegociadaMixProduto);
        EXPECT_FALSE(lista->vQtdeNegociadaPorItem);

        m->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(2);
        f.DBEdit11Exit(nullptr);
        EXPECT_TRUE(f.EspeciePagamento_OK);
        EXPECT_EQ(m->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString(), "CT");
        EXPECT_EQ(m->FieldByName("DESCRICAO_CARTAO_SITUACAO")->AsString(), U("Aguardando geração do link."));
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(Pedido(pedido, "sequencial_tabela_preco::text || '/' || id_especie_cobranca").toString(), "2/2");
}

TEST_F(PedidoTest, TheDiscountTabShowsWhatTheAgentClientAndConditionsGrantAndStoresTheGrantedValues)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("DELETE FROM erp_ven.condicao_desconto; DELETE FROM erp_ven.item_grupo_icms; DELETE FROM erp_mat.estado;"
        "INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('SP', 'São Paulo', 'SE'), ('AM', 'Amazonas', 'N');"
        "INSERT INTO erp_ven.item_grupo_icms VALUES (1, 'N', 7), (1, 'N', 12), (1, 'SE', 3)");
    struct Caso {
        const char *nome;
        QString preparo;
        bool aba;
        QString descontos;  // promotional/financial/special stored, "" when the tab is hidden
        bool promocional, financeiro, especial;  // visible edits
    };
    const QList<Caso> casos = {
        {"nothing granted", {}, false, "//", false, false, false},
        {"agent may grant promotional and financial",
         "UPDATE erp_fin.representante SET desconto_promocional = 1, desconto_concedido = 1", true, "//0", true, true, false},
        {"special needs both the agent and the client",
         "UPDATE erp_fin.representante SET desconto_especial = 1; UPDATE erp_fin.cliente SET permitir_desconto_especial = 1",
         true, "0/0/", false, false, true},
        {"conditions fix the percentages",
         "INSERT INTO erp_ven.condicao_desconto VALUES (1, 'P', NULL, 5, NULL, NULL, NULL, 2.5, 4),"
         " (2, 'F', NULL, NULL, 10, NULL, NULL, 1.5, 2), (3, 'F', NULL, NULL, NULL, NULL, NULL, 9, 9)",
         true, "2.5/1.5/0", true, true, false},
        {"valid free-trade-zone registration takes the highest rate of the destination",
         "UPDATE erp_fin.cliente SET uf = 'AM', suframa = '123', data_validade_suframa = current_date + 1", true, "12/0/0",
         true, false, false},
        {"expired registration grants nothing",
         "UPDATE erp_fin.cliente SET uf = 'AM', suframa = '123', data_validade_suframa = current_date - 1", false, "//",
         false, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("UPDATE erp_fin.representante SET desconto_promocional = 0, desconto_concedido = 0, desconto_especial = 0;"
            "UPDATE erp_fin.cliente SET permitir_desconto_especial = 0, suframa = NULL, data_validade_suframa = NULL, uf = 'SP';"
            "DELETE FROM erp_ven.condicao_desconto");
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        const qint64 pedido = NovoPedido();
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            EXPECT_EQ(f.TabSheet1->TabVisible(), c.aba);
            if (c.aba) {
                EXPECT_EQ(!f.DBEdit2->isHidden(), c.promocional);
                EXPECT_EQ(!f.DBEdit8->isHidden(), c.financeiro);
                EXPECT_EQ(!f.DBEdit7->isHidden(), c.especial);
            }
            if (lista->MainTable->State() == dsEdit || lista->MainTable->State() == dsInsert) {
                dialogs.expectMessage("Fechar o pedido?", mrNo);
                click("B_Grava");
            } else {
                Sai();
            }
        });
        EXPECT_EQ(Pedido(pedido, "coalesce(desconto_promocional::text, '') || '/' || coalesce(desconto_duplicata::text, '')"
                                 " || '/' || coalesce(desconto_especial::text, '')").toString(), c.descontos);
    }
    // The limits of the conditions are kept for the item checks.
    sql("INSERT INTO erp_ven.condicao_desconto VALUES (1, 'P', NULL, 5, NULL, NULL, NULL, 2.5, 4)");
    Edita(NovoPedido(), [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_DOUBLE_EQ(f.promocional_ate, 4);
        lista->MainTable->Cancel();
        Sai();
    });
}

TEST_F(PedidoTest, TheCategoryExitAcceptsOnlyActiveCategoriesOfTheAgentOrClientByTheFilter)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("DELETE FROM erp_ven.categoria_pedido_representante; DELETE FROM erp_ven.categoria_pedido_cliente;"
        "INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, faturamento_produto_falta) VALUES"
        " (2, 'Antiga', 0, 0), (3, 'Do cliente', 1, 0), (4, 'Reposição', 1, 1);"
        "INSERT INTO erp_ven.categoria_pedido_representante VALUES (1, 5, 1), (2, 5, 0), (4, 5, 0);"
        "INSERT INTO erp_ven.categoria_pedido_cliente VALUES (3, 10, 1)");
    const QString recusa =
        U("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!");
    struct Caso {
        const char *nome;
        int filtro, categoria;
        QString mensagem;
        bool notaDevolucao;
    };
    const QList<Caso> casos = {
        {"agent's category", 0, 1, {}, false},
        {"agent's inactive category", 0, 2, recusa, false},
        {"client's category while the agent's are asked", 0, 3, recusa, false},
        {"client's category", 1, 3, {}, false},
        {"agent's category while the client's are asked", 1, 1, recusa, false},
        {"either, agent's first", 2, 3, {}, false},
        {"category that needs the return invoice", 3, 4, {}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE erp_ven.parametros SET filtro_categoria_pedido = %1").arg(c.filtro));
        lista->AbreParametros();
        const qint64 pedido = NovoPedido();
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *m = lista->MainTable;
            m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(c.categoria);
            EXPECT_EQ(Saida(dialogs, [&] { f.DBEdit3Exit(nullptr); }, c.mensagem), c.mensagem);
            EXPECT_EQ(f.Categoria_OK, c.mensagem.isEmpty());
            EXPECT_EQ(f.NotaDevolucao_Ok, !c.notaDevolucao);
            EXPECT_EQ(!f.pnlNotaDevolucao->isHidden(), c.notaDevolucao);
            m->Cancel();
            Sai();
        });
    }
}

TEST_F(PedidoTest, TheSalesTeamRemittanceClientAndReturnInvoiceExitsCheckWhatIsTyped)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql(QStringLiteral("UPDATE erp_ven.equipe_venda SET id_equipe_venda = codigo_equipe_venda * 100;"
                       " INSERT INTO erp_ven.equipe_venda VALUES (3, 'Litoral', 300);"
                       " INSERT INTO erp_ven.equipe_venda_usuario VALUES (1, '%1'), (3, '%1');"
                       " DELETE FROM erp_mat.nota_entrada; DELETE FROM erp_mat.categoria_nota_entrada;"
                       " INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, solicitar_boletim_ocorrencia)"
                       "   VALUES (1, 'Devolução', 1), (2, 'Compra', 0);"
                       " INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, serie, situacao, codigo_cliente,"
                       "   sequencial_categoria_entrada) VALUES (600, 123, '1', 'A', 10, 1), (601, 124, '1', 'A', 11, 1),"
                       "   (602, 125, '1', 'F', 10, 1), (603, 126, '1', 'A', 10, 2)")
            .arg(usuario));
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        if (m->State() == dsBrowse)
            m->Edit();
        // Sales team: a team of the user takes its key; another keeps the code and loses the key.
        m->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(2);
        f.dbEquipeVendaExit(nullptr);
        EXPECT_TRUE(m->FieldByName("ID_EQUIPE_VENDA")->IsNull());
        EXPECT_EQ(m->FieldByName("CODIGO_EQUIPE_VENDA")->AsInteger(), 2);
        EXPECT_EQ(f.lblDescricaoEquipeVenda->Caption(), "");
        m->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(1);
        f.dbEquipeVendaExit(nullptr);
        EXPECT_EQ(m->FieldByName("ID_EQUIPE_VENDA")->AsInteger(), 100);
        EXPECT_EQ(f.lblDescricaoEquipeVenda->Caption(), "Capital");
        EXPECT_EQ(f.EquipeVendaRepresentante(5), "1") << "agent 5 is in one team of the user";
        sql("INSERT INTO erp_ven.equipe_venda_membro VALUES (3, 5)");
        EXPECT_EQ(f.EquipeVendaRepresentante(5), "") << "in two teams: none";
        EXPECT_EQ(f.EquipeVendaRepresentante(7), "1");

        // Remittance client: a client of the order's agent, else refused and cleared.
        m->FieldByName("CODIGO_CLIENTE_REMESSA")->SetAsInteger(11);
        f.DBEdit15Exit(nullptr);
        EXPECT_EQ(f.lblRazaoClienteRemessa->Caption(), sql("SELECT nome FROM erp_ven.entidade e JOIN erp_fin.cliente c"
                                                           " ON c.id_entidade = e.id_entidade WHERE c.codigo_cliente = 11").toString());
        m->FieldByName("CODIGO_CLIENTE_REMESSA")->SetAsInteger(12);  // its link was removed
        dialogs.expectMessage(QStringLiteral("Cliente não Encontrado"));
        f.DBEdit15Exit(nullptr);
        EXPECT_TRUE(m->FieldByName("CODIGO_CLIENTE_REMESSA")->IsNull());

        // Return invoice: open, of a category asking for the report, and of the order's client.
        const QString recusada = U("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! "
                                   "Por favor Verifique!");
        for (int nota : {601, 602, 603}) {
            SCOPED_TRACE(nota);
            m->FieldByName("NOTA_DEVOLUCAO")->SetAsInteger(nota);
            EXPECT_EQ(Saida(dialogs, [&] { f.DBNotaDevolucaoExit(nullptr); }, recusada), recusada);
            EXPECT_FALSE(f.NotaDevolucao_Ok);
        }
        m->FieldByName("NOTA_DEVOLUCAO")->SetAsInteger(600);
        f.DBNotaDevolucaoExit(nullptr);
        EXPECT_TRUE(f.NotaDevolucao_Ok);
        EXPECT_EQ(f.lblNotaDevolucao->Caption(), U("Nota: 123 Série: 1"));
        m->Cancel();
        Sai();
    });
}

TEST_F(PedidoTest, OnlyModalitiesZeroAndThreeLetTheFreightBeChargedAndTheListFollowsTheLayoutVersion)
{
    sql("DELETE FROM erp_fis.modalidade_frete_nfe;"
        " INSERT INTO erp_fis.modalidade_frete_nfe VALUES (0, 'Emitente'), (1, 'Destinatario'), (2, 'Terceiros'),"
        "   (3, 'Proprio Remetente'), (4, 'Proprio Destinatario'), (9, 'Sem Frete');"
        " UPDATE erp_ven.parametros SET frete_padrao = 2, versao_xml_nfe = '4.00';"
        " UPDATE erp_fin.cliente SET codigo_modalidade_frete = 1, cobrar_frete_venda = 1 WHERE codigo_cliente = 10");
    const qint64 pedido = NovoPedido();
    auto codigos = [](TQuery *q) {
        QStringList c;
        for (q->First(); !q->Eof(); q->Next())
            c << q->FieldByName("CODIGO_MODALIDADE_FRETE")->AsString() + ":" + q->FieldByName("PADRAO")->AsString();
        return c.join(',');
    };
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        EXPECT_EQ(codigos(f.Q_ModalidadePadrao), "1:1,2:1,0:0,3:0,4:0,9:0") << "the client's and the company's first";
        if (m->State() == dsBrowse)
            m->Edit();
        m->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(0);
        f.dblkModalidadeFreteCloseUp(nullptr);
        EXPECT_TRUE(f.chkCobrarFrete->isEnabled());
        m->FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(1);
        f.cxDBCheckBox1PropertiesChange(nullptr);
        EXPECT_FALSE(f.edtValorFrete->ReadOnly());
        m->FieldByName("VALOR_FRETE")->SetAsFloat(50);
        m->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(1);
        f.dblkModalidadeFreteCloseUp(nullptr);
        EXPECT_FALSE(f.chkCobrarFrete->isEnabled());
        EXPECT_EQ(m->FieldByName("COBRAR_FRETE_VENDA")->AsInteger(), 0);
        EXPECT_DOUBLE_EQ(m->FieldByName("VALOR_FRETE")->AsFloat(), 0) << "a freight not charged has no value";
        EXPECT_TRUE(f.edtValorFrete->ReadOnly());
        m->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(3);
        f.dblkModalidadeFreteCloseUp(nullptr);
        EXPECT_TRUE(f.chkCobrarFrete->isEnabled());
        EXPECT_EQ(m->FieldByName("COBRAR_FRETE_VENDA")->AsInteger(), 0) << "enabled again, left unticked";

        sql("UPDATE erp_ven.parametros SET versao_xml_nfe = '3.10'; UPDATE erp_fin.cliente SET codigo_modalidade_frete = NULL");
        f.AtualizaModalidadeFrete();
        EXPECT_EQ(codigos(f.Q_ModalidadePadrao), "2:1,0:0,1:0,9:0") << "no 3 and 4 before layout 4; a client without its own";
        EXPECT_EQ(m->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger(), 3) << "an order being edited keeps its modality";
        m->Cancel();
        Sai();
    });
}

TEST_F(PedidoTest, ADerivedOrderWithoutAnAuthorisedInvoiceWritesTheClientsOrderNumberAtOnce)
{
    const qint64 origem = NovoPedido();
    const qint64 pedido = NovoPedido();
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_pedido_origem = %1 WHERE sequencial_pedido = %2").arg(origem).arg(pedido));
    auto numero = [&] {
        return sql(QStringLiteral("SELECT pedido_cliente FROM erp_ven.pedido WHERE sequencial_pedido = %1").arg(pedido)).toString();
    };
    struct Caso {
        const char *nome;
        const char *preparo;
        const char *digitado;
        QString gravado;  // what the order holds right after leaving the box
    };
    const QList<Caso> casos = {
        {"derived, no invoice", "", "PC-77", "PC-77"},
        {"derived, invoice authorised",
         "DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 9100;"
         " INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) VALUES (9100, %1, 'I');"
         " INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, tipo_documento) VALUES (9100, 'A', 9100, 1)",
         "PC-88", "PC-77"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo)
            sql(QString::fromLatin1(c.preparo).arg(pedido));
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *m = lista->MainTable;
            if (m->State() == dsBrowse)
                m->Edit();
            m->FieldByName("PEDIDO_CLIENTE")->SetAsString(QString::fromLatin1(c.digitado));
            f.DBEdit12Exit(nullptr);
            EXPECT_EQ(numero(), c.gravado);
            m->Cancel();
            Sai();
        });
    }
}

TEST_F(PedidoTest, TheDeliveryDateOfADerivedOrderWithTheCloseButtonOffIsSavedAtOnce)
{
    const qint64 origem = NovoPedido();
    const qint64 pedido = NovoPedido();
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_pedido_origem = %1 WHERE sequencial_pedido = %2").arg(origem).arg(pedido));
    auto entrega = [&] {
        return sql(QStringLiteral("SELECT coalesce(to_char(data_entrega, 'YYYY-MM-DD'), '-') FROM erp_ven.pedido"
                                  " WHERE sequencial_pedido = %1")
                       .arg(pedido))
            .toString();
    };
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        if (m->State() == dsBrowse)
            m->Edit();
        f.B_FecharPedido->SetEnabled(true);
        m->FieldByName("DATA_ENTREGA")->SetAsVariant(QDate(2026, 12, 24));
        f.AdrockDBDateTimeEdit1Exit(nullptr);
        EXPECT_TRUE(f.DataEntrega_OK);
        EXPECT_EQ(entrega(), "-") << "with the close button on, the date waits for the save";
        f.B_FecharPedido->SetEnabled(false);
        f.AdrockDBDateTimeEdit1Exit(nullptr);
        EXPECT_EQ(entrega(), "2026-12-24");
        EXPECT_EQ(m->State(), dsEdit) << "saved and back in edit";

        // Without "Data Entrega" ticked, entering the box clears the date.
        f.CheckBox1->SetChecked(false);
        f.AdrockDBDateTimeEdit1Enter(nullptr);
        EXPECT_TRUE(m->FieldByName("DATA_ENTREGA")->IsNull());
        EXPECT_FALSE(f.AdrockDBDateTimeEdit1->isEnabled());
        f.AdrockDBDateTimeEdit1Exit(nullptr);
        EXPECT_FALSE(f.DataEntrega_OK);
        m->Cancel();
        Sai();
    });
}

TEST_F(PedidoTest, TheDeliveryPlaceIsTheMainAddressOrOneOfTheClientsOwnPlaces)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("DELETE FROM erp_fin.local_entrega;"
        " UPDATE erp_fin.cliente SET endereco = 'Av. Brasil', numero = '100', bairro = 'Centro', cidade = 'Porto Alegre',"
        "   uf = 'RS', cep = NULL WHERE codigo_cliente = 10;"
        " INSERT INTO erp_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cidade, cep, uf)"
        " VALUES (700, 10, 'Rua A', '1', 'Navegantes', 'Porto Alegre', '90000-000', 'RS'),"
        "        (701, 10, 'Rua B', NULL, NULL, 'Canoas', '92000-000', 'RS'),"
        "        (702, 11, 'Rua C', '3', 'Centro', 'Pelotas', '96000-000', 'RS')");
    const qint64 pedido = NovoPedido();
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_local_entrega = 700 WHERE sequencial_pedido = %1").arg(pedido));
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        TField *local = m->FieldByName("SEQUENCIAL_LOCAL_ENTREGA");
        // Opened on its place: "Outro", the client's address and the place's texts.
        EXPECT_TRUE(f.check_outro->Checked());
        EXPECT_FALSE(f.check_enderecoprincipal->Checked());
        EXPECT_FALSE(f.check_enderecoprincipal->isEnabled());
        EXPECT_TRUE(f.B_Local_Entrega->isEnabled());
        EXPECT_EQ(f.Q_LocalEntrega->RecordCount(), 2) << "every place of the client";
        EXPECT_EQ(f.lb_endereco_cliente->Caption(), U("Endereço: Av. Brasil 100"));
        EXPECT_EQ(f.lb_cep_cliente->Caption(), "") << "a part the client lacks stays empty";
        EXPECT_EQ(f.lb_bairro_local_entrega->Caption(), "Bairro: Navegantes");
        EXPECT_EQ(f.lb_cep_local_entrega->Caption(), "Cep: 90000-000");

        // The main address: the place leaves the order, its texts and the lookup go.
        if (m->State() == dsBrowse)
            m->Edit();
        f.check_outro->SetChecked(false);
        EXPECT_TRUE(f.check_enderecoprincipal->Checked());
        EXPECT_TRUE(local->IsNull());
        EXPECT_EQ(f.lb_bairro_local_entrega->Caption(), "");
        EXPECT_FALSE(f.B_Local_Entrega->isEnabled());
        EXPECT_FALSE(f.DBLookupComboBox2->isEnabled());

        // Back to "Outro" and a place through the lookup, which lists the client's places only.
        f.check_enderecoprincipal->SetChecked(false);
        EXPECT_TRUE(f.check_outro->Checked());
        EXPECT_TRUE(f.DBLookupComboBox2->isEnabled());
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);
            EXPECT_TRUE(p.Query->Locate(QStringLiteral("Local"), 701));
            click("B_OK", &p);
        });
        f.B_Local_EntregaClick(nullptr);
        EXPECT_EQ(local->AsInteger(), 701);
        EXPECT_EQ(f.lb_cidade_local_entrega->Caption(), "Cidade: Canoas");
        EXPECT_EQ(f.lb_bairro_local_entrega->Caption(), "");

        // Another client: the former client's place does not stay on the order.
        f.DBEdit4Enter(nullptr);
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(111);
        f.DBEdit4Exit(nullptr);
        EXPECT_TRUE(local->IsNull());
        EXPECT_TRUE(f.check_enderecoprincipal->Checked());
        EXPECT_EQ(f.Q_LocalEntrega->RecordCount(), 1);

        // No client: the lookup refuses.
        m->FieldByName("CODIGO_CLIENTE")->Clear();
        const QString semCliente = U("É necessário informar o Cliente!");
        EXPECT_EQ(Saida(dialogs, [&] { f.B_Local_EntregaClick(nullptr); }, semCliente), semCliente);
        m->Cancel();
        Sai();
    });
}

TEST_F(PedidoTest, TheChosenDeliveryPlaceIsStoredWithTheOrder)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("DELETE FROM erp_fin.local_entrega;"
        " INSERT INTO erp_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, cidade)"
        " VALUES (700, 10, 'Rua A', 'Porto Alegre')");
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_TRUE(f.check_enderecoprincipal->Checked()) << "an order without a place has the main address";
        f.check_enderecoprincipal->SetChecked(false);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) { click("B_OK", &p); });
        f.B_Local_EntregaClick(nullptr);
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(Pedido(pedido, "sequencial_local_entrega").toInt(), 700);
}

TEST_F(PedidoTest, F3OpensTheHeaderLookupsWhoseChoiceGoesThroughTheFieldsExit)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql(QStringLiteral("UPDATE erp_ven.equipe_venda SET id_equipe_venda = codigo_equipe_venda * 100;"
                       " INSERT INTO erp_ven.equipe_venda_usuario VALUES (1, '%1');"
                       " DELETE FROM erp_mat.nota_entrada; DELETE FROM erp_mat.categoria_nota_entrada;"
                       " INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, solicitar_boletim_ocorrencia)"
                       "   VALUES (1, 'Devolução', 1), (2, 'Compra', 0);"
                       " INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, situacao,"
                       "   codigo_cliente, sequencial_categoria_entrada, data_entrada) VALUES"
                       "   (600, 1, 123, '1', 'A', 10, 1, '2026-12-01'), (601, 2, 124, '1', 'A', 10, 1, '2026-12-02'),"
                       "   (602, 1, 125, '1', 'C', 10, 1, '2026-12-03'), (603, 1, 126, '1', 'A', 10, 2, '2026-12-04')")
            .arg(usuario));
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        auto f3 = [](TControlBase *edit, TKeyEvent &evento) {
            WORD tecla = 114;
            evento(dynamic_cast<TObject *>(edit), tecla, TShiftState());
        };
        // Sales team: the user's teams only; the choice takes its key through the exit.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1);
            click("B_OK", &p);
        });
        f3(f.dbEquipeVenda, f.dbEquipeVenda->OnKeyDown);
        EXPECT_EQ(m->FieldByName("CODIGO_EQUIPE_VENDA")->AsInteger(), 1);
        EXPECT_EQ(m->FieldByName("ID_EQUIPE_VENDA")->AsInteger(), 100);

        // Remittance client: F3 opens it even with the button disabled; the agent's active links only.
        f.SpeedButton4->SetEnabled(false);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2) << "client 12's link was removed";
            EXPECT_TRUE(p.Query->Locate(U("Código"), 11));
            click("B_OK", &p);
        });
        f3(f.DBEdit15, f.DBEdit15->OnKeyDown);
        EXPECT_EQ(m->FieldByName("CODIGO_CLIENTE_REMESSA")->AsInteger(), 11);
        EXPECT_FALSE(f.lblRazaoClienteRemessa->Caption().isEmpty());

        // Return invoice: open invoices of a report-asking category of the order's company.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1);
            click("B_OK", &p);
        });
        f3(f.DBNotaDevolucao, f.DBNotaDevolucao->OnKeyDown);
        EXPECT_EQ(m->FieldByName("NOTA_DEVOLUCAO")->AsInteger(), 600);
        EXPECT_TRUE(f.NotaDevolucao_Ok);
        EXPECT_EQ(f.lblNotaDevolucao->Caption(), U("Nota: 123 Série: 1"));

        // A disabled button takes no F3.
        f.b_nota_dev->SetEnabled(false);
        f3(f.DBNotaDevolucao, f.DBNotaDevolucao->OnKeyDown);
        m->Cancel();
        Sai();
    });
}

TEST_F(PedidoTest, AForeignCurrencyTableOfCountry5860RoundsTheItemQuantityToThreeDecimalsInItsValue)
{
    sql("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (1, 'Guarani'), (2, 'Dólar')"
        " ON CONFLICT (codigo_indice) DO NOTHING");
    sql("UPDATE erp.config_erp SET moeda_nacional = 1, moeda_estrangeira1 = 2");
    sql("UPDATE erp_ven.tabela_preco SET codigo_empresa = 1");
    struct Caso {
        const char *nome;
        int pais, indiceTabela;
        double total;
        const char *mascara;
    } casos[] = {
        {"country 5860, table in the first foreign currency", 5860, 2, 2000.00, "###,###0.000"},
        {"country 5860, table in the national currency", 5860, 1, 2000.40, "#,###,###,##0.00"},
        {"other country, foreign-currency table", 1058, 2, 2000.40, "#,###,###,##0.00"},
    };
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 2.0004, 1000, "P");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE erp.config_erp SET codigo_pais_empresa = %1").arg(c.pais));
        sql(QStringLiteral("UPDATE erp_ven.tabela_preco SET codigo_indice = %1").arg(c.indiceTabela));
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            EXPECT_EQ(f.codigoIndiceTabelaPreco, c.pais == 5860 ? c.indiceTabela : 0);
            EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), c.total);
            EXPECT_EQ(f.Q_Item_Pedido->FieldByName("VALOR_TOTAL")->DisplayText(),
                      FormatFloat(QString::fromLatin1(c.mascara), c.total));
            Sai();
        });
    }
}

// What the opening reads once (the configuration, the client row) is read again by every later
// step of the open editor: a change made while the editor shows is seen by the next step, and by
// the next opening.
TEST_F(PedidoTest, WhatTheOpeningReadsOnceIsReadAgainByTheStepsAfterIt)
{
    sql("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (2, 'Dólar') ON CONFLICT (codigo_indice) DO NOTHING");
    sql("UPDATE erp.config_erp SET moeda_estrangeira1 = 2, codigo_pais_empresa = 5860");
    sql("UPDATE erp_ven.tabela_preco SET codigo_empresa = 1, codigo_indice = 2");
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 2.0004, 1000, "P");
    const QString ufAntes = sql("SELECT uf FROM erp_fin.cliente WHERE codigo_cliente = 10").toString();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        // Opened in country 5860 with a table in the first foreign currency: the order's index is
        // the table's (2) and the item's value keeps 3 decimals of its quantity (2.000 x 1000).
        EXPECT_EQ(f.codigoIndiceTabelaPreco, 2);
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 2000.00);
        EXPECT_EQ(f.Q_Cliente->FieldByName("UF")->AsString(), ufAntes);
        // Another country from now on: reading the items again drops the index and the value is
        // the full quantity's (2.0004 x 1000).
        sql("UPDATE erp.config_erp SET codigo_pais_empresa = 1058");
        f.AbreItens();
        EXPECT_EQ(f.codigoIndiceTabelaPreco, 0);
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 2000.40);
        // The client's state changed: the credit picture's refresh reads the client row again.
        sql("UPDATE erp_fin.cliente SET uf = 'AC' WHERE codigo_cliente = 10");
        f.AtualizaCreditoCliente();
        EXPECT_EQ(f.Q_Cliente->FieldByName("UF")->AsString(), QStringLiteral("AC"));
        Sai();
    });
    // The next opening reads the configuration anew: country 1058 keeps no index.
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        EXPECT_EQ(f.codigoIndiceTabelaPreco, 0);
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 2000.40);
        EXPECT_EQ(f.Q_Cliente->FieldByName("UF")->AsString(), QStringLiteral("AC"));
        Sai();
    });
}

TEST_F(PedidoTest, TheCommissionTabShowsTheOrdersAgentEntriesWithCreditsLessDebits)
{
    sql("DELETE FROM erp_fin.conta_corrente_agente; DELETE FROM erp_fin.especie_comissao;"
        " INSERT INTO erp_fin.especie_comissao VALUES (1, 'Venda'), (2, 'Estorno')");
    const qint64 pedido = NovoPedido();
    const qint64 outro = NovoPedido();
    sql(QStringLiteral("INSERT INTO erp_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_representante,"
                       " id_especie_comissao, sequencial_pedido, data_criacao, operacao, valor_base, aliquota_comissao, valor)"
                       " VALUES (1, 5, 1, %1, '2026-01-02', 'C', 1000, 3, 30), (2, 5, 2, %1, '2026-01-03', 'D', 250, 3, 7.5),"
                       " (3, 5, 1, %2, '2026-01-02', 'C', 9999, 1, 99.99)").arg(pedido).arg(outro));
    ItemGravado(pedido, 2, 1, 50, "P");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        f.PageControl1->SetActivePage(f.tabComissao);
        f.PageControl1Change(f.PageControl1);  // as the user's tab click
        TQuery *q = f.Q_ItemComissao;
        EXPECT_EQ(q->RecordCount(), 2);
        EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Venda");
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_COMISSAO_TOTAL")->AsFloat(), 22.5);
        EXPECT_EQ(q->FieldByName("VALOR_BASE")->DisplayText(), FormatFloat(QStringLiteral("###,###0.00"), 1000));
        Sai();
    });
}

TEST_F(PedidoTest, AGroupedOrderOrOneAGroupingProducedKeepsItsItems)
{
    const QString agrupado = U("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!");
    const QString gerado = U("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário "
                             "Desfazer o Agrupamento para efetuar a alteração!");
    struct Caso {
        const char *nome;
        const char *configuracao;
        int plataforma;
        bool agrupadoNoPedido, geradoPeloAgrupamento;
        const char *situacaoNota;  // of the grouping's order's invoice; null: none
        QString recusa;            // empty: the change is stored
    } casos[] = {
        {"platform order grouped, the grouping invoiced", "1", 1, true, false, "I", agrupado},
        {"platform order grouped, the grouping's invoice cancelled", "1", 1, true, false, "C", {}},
        {"platform order not grouped", "1", 1, false, false, nullptr, {}},
        {"order produced by a grouping", "1", 0, false, true, nullptr, gerado},
        {"company without the platform", "0", 0, false, true, nullptr, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM erp_ven.item_distribuicao_pedido; DELETE FROM erp_ven.distribuicao_pedido;"
            " DELETE FROM erp_mat.nota_saida");
        sql(QStringLiteral("UPDATE erp.config_erp SET utiliza_pedido_plataforma = '%1'").arg(QString::fromLatin1(c.configuracao)));
        const qint64 pedido = NovoPedido();
        const qint64 grupo = NovoPedido();
        sql(QStringLiteral("UPDATE erp_ven.pedido SET pedido_plataforma = %1 WHERE sequencial_pedido = %2").arg(c.plataforma).arg(pedido));
        ItemGravado(pedido, 2, 10, 50, "P");
        sql(QStringLiteral("INSERT INTO erp_ven.distribuicao_pedido VALUES (1, %1)").arg(c.geradoPeloAgrupamento ? pedido : grupo));
        if (c.agrupadoNoPedido)
            sql(QStringLiteral("INSERT INTO erp_ven.item_distribuicao_pedido VALUES (1, %1)").arg(pedido));
        if (c.situacaoNota)
            sql(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao)"
                               " VALUES (9200, %1, '%2')").arg(grupo).arg(QString::fromLatin1(c.situacaoNota)));
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *q = f.Q_Item_Pedido;
            q->Edit();
            q->FieldByName("QUANTIDADE")->SetAsFloat(12);
            q->FieldByName("VALOR_TOTAL")->SetAsFloat(f.ValorTotalItem());
            if (!c.recusa.isEmpty()) {
                dialogs.expectMessage(c.recusa);
                EXPECT_THROW(q->Post(), EAbort);
                q->Cancel();
            } else {
                EXPECT_NO_THROW(q->Post());
            }
            dialogs.expectMessage("Fechar o pedido?", mrNo);
            click("B_Grava");
        });
        EXPECT_EQ(sql(QStringLiteral("SELECT quantidade::float8 FROM erp_ven.item_pedido WHERE sequencial_pedido = %1")
                          .arg(pedido)).toDouble(),
                  c.recusa.isEmpty() ? 12 : 10);
    }
}

namespace {

// F3 in a header edit (key code 114).
void F3(TControlBase *edit, TKeyEvent &evento)
{
    WORD tecla = 114;
    evento(dynamic_cast<TObject *>(edit), tecla, TShiftState());
}

}  // namespace

TEST_F(PedidoTest, TheSectionBringsItsPriceTableAndThePortOfOriginIsStoredWithTheOrder)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("DELETE FROM erp_ven.secao_comercial_cliente; DELETE FROM erp_ven.secao_comercial; DELETE FROM erp_ven.porto;"
        "INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao) VALUES (4, 40, 'Tabela Açougue');"
        "INSERT INTO erp_ven.secao_comercial VALUES (1, 'Açougue'), (2, 'Frios');"
        "INSERT INTO erp_ven.secao_comercial_cliente VALUES (1, 10, 4), (2, 11, 1);"
        "INSERT INTO erp_ven.porto VALUES (1, 'Porto de Santos', 'SP'), (2, 'Porto de Paranaguá', 'PR')");
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        EXPECT_TRUE(f.Panel_Secao->isVisibleTo(&f)) << "client 10 has sections";
        // Section: the client's own sections only; the chosen one brings its table.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1);
            click("B_OK", &p);
        });
        F3(f.DBEdit9, f.DBEdit9->OnKeyDown);
        EXPECT_EQ(m->FieldByName("ID_SECAO_COMERCIAL")->AsInteger(), 1);
        EXPECT_EQ(m->FieldByName("DESCRICAO_SECAO_COMERCIAL")->AsString(), U("Açougue"));
        EXPECT_EQ(m->FieldByName("NUMERO_TABELA")->AsString(), "40");
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 4);
        EXPECT_EQ(m->FieldByName("DESCRICAO_TABELA_PRECO")->AsString(), U("Tabela Açougue"));
        EXPECT_TRUE(f.Secao_OK);
        EXPECT_TRUE(f.TabelaPreco_OK);
        // Another client's section changes nothing, with no message.
        m->FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(2);
        f.DBEdit9Exit(nullptr);
        EXPECT_EQ(m->FieldByName("DESCRICAO_SECAO_COMERCIAL")->AsString(), U("Açougue"));
        EXPECT_EQ(m->FieldByName("NUMERO_TABELA")->AsString(), "40");
        m->FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(1);

        // Port: every port, by description; an unknown code empties the description, an empty
        // edit changes nothing.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);
            EXPECT_TRUE(p.Query->Locate(U("Código"), 2));
            click("B_OK", &p);
        });
        F3(f.DBEdit14, f.DBEdit14->OnKeyDown);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_PORTO")->AsInteger(), 2);
        EXPECT_EQ(m->FieldByName("DESCRICAO_PORTO")->AsString(), U("Porto de Paranaguá"));
        m->FieldByName("SEQUENCIAL_PORTO")->SetAsInteger(99);
        f.DBEdit14Exit(nullptr);
        EXPECT_EQ(m->FieldByName("DESCRICAO_PORTO")->AsString(), "");
        m->FieldByName("SEQUENCIAL_PORTO")->SetAsInteger(1);
        f.DBEdit14Exit(nullptr);
        EXPECT_EQ(m->FieldByName("DESCRICAO_PORTO")->AsString(), "Porto de Santos");
        f.b_porto->SetEnabled(false);
        F3(f.DBEdit14, f.DBEdit14->OnKeyDown);  // a disabled button takes no F3
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(Pedido(pedido, "sequencial_porto || '/' || id_secao_comercial || '/' || sequencial_tabela_preco").toString(), "1/1/4");
    lista->PesquisaPedido(pedido);
    EXPECT_EQ(lista->MainTable->FieldByName("DESCRICAO_PORTO")->AsString(), "Porto de Santos");
}

TEST_F(PedidoTest, F3OpensTheLookupsOfTheCommercialTermsWhoseChoiceGoesThroughTheirExits)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql(QString::fromUtf8(CadastroTermos));
    sql(QStringLiteral("DELETE FROM erp_ven.categoria_pedido_representante; DELETE FROM erp_ven.categoria_pedido_cliente;"
                       " INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, permissao_empresa)"
                       "   VALUES (2, 'Antiga', 0, 0), (3, 'Outra empresa', 1, 1);"
                       " INSERT INTO erp_ven.categoria_pedido_representante VALUES (1, 5, 1), (2, 5, 0), (3, 5, 0);"
                       " UPDATE erp_ven.parametros SET filtro_categoria_pedido = 0, filtro_digitacao_pedido = 'E';"
                       " INSERT INTO erp_ven.equipe_venda_usuario VALUES (1, '%1')").arg(usuario));
    lista->AbreParametros();
    const qint64 pedido = NovoPedido();
    sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = NULL, sequencial_tabela_preco = 3");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        // Category: the agent's active categories the company may use.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1);
            click("B_OK", &p);
        });
        F3(f.DBEdit3, f.DBEdit3->OnKeyDown);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 1);
        EXPECT_TRUE(f.Categoria_OK);

        // Price table: the client has none of its own, so the agent's (10 and the blocked 30); the
        // blocked one is refused by the exit.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);
            EXPECT_TRUE(p.Query->Locate(U("Número"), 30));
            click("B_OK", &p);
        });
        dialogs.expectMessage(U("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
        EXPECT_THROW(F3(f.DBEdit5, f.DBEdit5->OnKeyDown), EAbort);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_TRUE(p.Query->Locate(U("Número"), 10));
            click("B_OK", &p);
        });
        F3(f.DBEdit5, f.DBEdit5->OnKeyDown);
        EXPECT_EQ(m->FieldByName("NUMERO_TABELA")->AsInteger(), 10);
        EXPECT_TRUE(f.TabelaPreco_OK);

        // Payment condition: of the client's situation, with instalments, fitting table 10.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1);
            EXPECT_EQ(p.Query->FieldByName(U("Código"))->AsString(), "30/60");
            click("B_OK", &p);
        });
        F3(f.DBEdit6, f.DBEdit6->OnKeyDown);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger(), 1);
        EXPECT_TRUE(f.CondicaoPagamento_OK);

        // Species: the agent's, with their type text; a client list without species warns.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);
            EXPECT_TRUE(p.Query->Locate(U("Tipo"), U("Cartão de Crédito")));
            click("B_OK", &p);
        });
        F3(f.DBEdit11, f.DBEdit11->OnKeyDown);
        EXPECT_EQ(m->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger(), 2);
        EXPECT_EQ(m->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString(), "CT");
        f.especie_pagamento_cliente = 1;
        EXPECT_EQ(Saida(dialogs, [&] { F3(f.DBEdit11, f.DBEdit11->OnKeyDown); },
                        U("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!")),
                  U("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!"));

        // Agent: members of the user's teams (5 and 7); the choice runs the agent's exit.
        f.especie_pagamento_cliente = 0;
        f.Agente_OK = false;
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);
            EXPECT_TRUE(p.Query->Locate(U("Código"), 200));
            click("B_OK", &p);
        });
        F3(f.DBEdit1, f.DBEdit1->OnKeyDown);
        EXPECT_EQ(m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->AsInteger(), 200);
        EXPECT_EQ(m->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 5);
        EXPECT_TRUE(f.Agente_OK);
        m->Cancel();
        Sai();
    });
}

TEST_F(PedidoTest, TheRemittanceObservationIsStoredWithTheOrderAndClearedByACategoryWithoutRemittance)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("DELETE FROM erp_ven.pedido_observacao; DELETE FROM erp_ven.categoria_pedido_representante;"
        "INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gerar_nota_remessa, sub_operacao)"
        "  VALUES (2, 'Conta e ordem', 1, NULL), (3, 'Exportação', 0, 'EXP');"
        "INSERT INTO erp_ven.categoria_pedido_representante VALUES (1, 5, 0), (2, 5, 0), (3, 5, 0);"
        "INSERT INTO erp_ven.porto VALUES (1, 'Porto de Santos', 'SP') ON CONFLICT DO NOTHING");
    const qint64 pedido = NovoPedido();
    const auto observacao = [&] {
        return sql(QStringLiteral("SELECT observacao_nota_remessa FROM erp_ven.pedido_observacao WHERE sequencial_pedido = %1")
                       .arg(pedido));
    };
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(2);
        f.DBEdit3Exit(nullptr);
        EXPECT_TRUE(f.tabRemessaContaOrdem->TabVisible());
        EXPECT_FALSE(f.Tab_Exp->TabVisible());
        EXPECT_EQ(lista->Q_Observacoes->State(), dsEdit);
        m->FieldByName("CODIGO_CLIENTE_REMESSA")->SetAsInteger(11);
        lista->Q_Observacoes->FieldByName("OBSERVACAO_NOTA_REMESSA")->SetAsString("Entregar na loja 2");
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(observacao().toString(), "Entregar na loja 2");
    EXPECT_EQ(Pedido(pedido, "codigo_cliente_remessa").toInt(), 11);

    // An export category: the port tab instead, the remittance client and observation cleared.
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        EXPECT_EQ(lista->Q_Observacoes->FieldByName("OBSERVACAO_NOTA_REMESSA")->AsString(), "Entregar na loja 2");
        m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(3);
        f.DBEdit3Exit(nullptr);
        EXPECT_FALSE(f.tabRemessaContaOrdem->TabVisible());
        EXPECT_TRUE(f.Tab_Exp->TabVisible());
        EXPECT_TRUE(m->FieldByName("CODIGO_CLIENTE_REMESSA")->IsNull());
        EXPECT_TRUE(lista->Q_Observacoes->FieldByName("OBSERVACAO_NOTA_REMESSA")->IsNull());
        m->FieldByName("SEQUENCIAL_PORTO")->SetAsInteger(1);
        dialogs.expectMessage("Fechar o pedido?", mrNo);
        click("B_Grava");
    });
    EXPECT_EQ(Pedido(pedido, "coalesce(codigo_cliente_remessa, 0) || '/' || sequencial_porto").toString(), "0/1");
    EXPECT_TRUE(observacao().isNull());

    // Back to a domestic category: the port goes with the export tab.
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        EXPECT_TRUE(f.Tab_Exp->TabVisible()) << "the opening shows the export tab of an export category";
        EXPECT_EQ(m->FieldByName("DESCRICAO_PORTO")->AsString(), "Porto de Santos");
        m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(1);
        f.DBEdit3Exit(nullptr);
        EXPECT_FALSE(f.Tab_Exp->TabVisible());
        EXPECT_TRUE(m->FieldByName("SEQUENCIAL_PORTO")->IsNull());
        m->Cancel();
        Sai();
    });
}

TEST_F(PedidoTest, BySalesRegionsTheAgentAndTheClientMustServeTheOrdersRegion)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    // Agent 5 (entity 200) serves region 1, the user works with region 1; agent 6 (201) serves
    // region 2 only.
    sql(QStringLiteral("UPDATE erp_ven.parametros SET filtro_digitacao_pedido = 'R';"
                       " DELETE FROM erp_fin.regiao_representante; DELETE FROM erp_fin.regiao_usuario;"
                       " INSERT INTO erp_fin.regiao_representante VALUES (1, 200), (2, 201);"
                       " INSERT INTO erp_fin.regiao_usuario VALUES ('%1', 1);"
                       " INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (11, 6)")
            .arg(usuario));
    lista->AbreParametros();
    const QString semRegiaoDoPedido =
        U("Este representante não está relacionado com pelo a região de venda ou \rnão há permissões nas região de venda para o usuário ! ");
    const QString semRegiao =
        U("Este representante não está relacionado com pelo menos uma região de venda ou \rnão há permissões nas regiões de venda para o usuário ! ");
    const QString clienteForaDaRegiao =
        U("Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!");
    struct Caso {
        const char *nome;
        QVariant regiao;  // of the order
        int agente;
        int cliente;           // 0: the order's client left as it is
        bool visualizaTodas;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"agent of the order's region", 1, 200, 0, false, {}},
        {"agent of another region", 1, 201, 0, false, semRegiaoDoPedido},
        {"agent of another region, user who sees every region", 1, 201, 0, true,
         U("Este representante não está relacionado com a região de venda ou \rnão há permissões na região de venda para o usuário ! ")},
        {"agent of no region of the user, order without region", {}, 201, 0, false, semRegiao},
        {"agent's client of another region", 1, 200, 111, false, clienteForaDaRegiao},
        {"agent's client of the agent's region", {}, 200, 100, false, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE erp_rh.funcionario SET visualizar_pedidos = %1").arg(c.visualizaTodas ? 1 : 0));
        const qint64 pedido = NovoPedido();
        sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_regiao_venda = %1, codigo_entidade_representante = NULL")
                .arg(c.regiao.isNull() ? QStringLiteral("NULL") : c.regiao.toString()));
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *m = lista->MainTable;
            m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(c.agente);
            QString mensagem = Saida(dialogs, [&] { f.DBEdit1Exit(nullptr); }, c.cliente ? QString() : c.mensagem);
            if (c.cliente) {
                f.vcodClienteAntigo = 0;  // another client than the order had
                m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(c.cliente);
                mensagem = Saida(dialogs, [&] { f.DBEdit4Exit(nullptr); }, c.mensagem);
                EXPECT_EQ(m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->IsNull(), !c.mensagem.isEmpty())
                    << "a refused client is cleared";
                if (c.mensagem.isEmpty()) {
                    EXPECT_EQ(m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 1) << "the region of the client";
                }
            }
            EXPECT_EQ(mensagem, c.mensagem);
            m->Cancel();
            Sai();
        });
    }

    // The lookups: the agents of the user's regions linked to the client; the agent's clients of
    // the order's region.
    const qint64 pedido = NovoPedido();
    sql("UPDATE erp_ven.pedido SET sequencial_regiao_venda = 1");
    sql("UPDATE erp_rh.funcionario SET visualizar_pedidos = 0");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        EXPECT_FALSE(f.findChild<QWidget *>("Panel_EquipeVenda")->isVisibleTo(&f)) << "no sales teams by regions";
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1);
            EXPECT_EQ(p.Query->FieldByName(U("Código"))->AsInteger(), 200);
            click("B_OK", &p);
        });
        f.b_representanteClick(nullptr);
        EXPECT_EQ(m->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 5);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "client 11 is of region 2, client 12's link was removed";
            EXPECT_EQ(p.Query->FieldByName(U("Código"))->AsInteger(), 100);
            click("B_Cancela", &p);
        });
        f.B_ClienteClick(nullptr);
        m->Cancel();
        Sai();
    });
}

// The client lookups of the header on a book of some forty clients: a name search finds the
// clients as the lookup always listed them (the agent's active links, every linked client without
// an agent, the agent's clients of the order's region by regions, the remittance client by its
// code) and reaches them through the entity's client and the agent's links, not by reading the
// clients or the links whole. Entities 3001..3040 are the clients 301..340 of agent 6, named
// "Comercial Serra g" (fantasia "Serra g"), of region 1 when g is odd and 2 when even; agent 5
// serves 303, 331 (linked twice), 332, and 335 through an excluded link.
TEST_F(PedidoTest, TheClientLookupsSearchTheClientsThroughTheirEntityAndTheAgentsLinks)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, fantasia)"
        " SELECT 3000 + g, 3000 + g, 'Comercial Serra ' || g, 'Serra ' || g FROM generate_series(1, 40) g;"
        " INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, nome_fantazia, uf, sequencial_regiao_venda)"
        " SELECT 300 + g, 'Comercial Serra ' || g, 3000 + g, 'Serra ' || g, 'RS', 2 - g % 2 FROM generate_series(1, 40) g;"
        " INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante)"
        " SELECT 300 + g, 6 FROM generate_series(1, 40) g;"
        " INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (303, 5), (331, 5), (331, 5), (332, 5);"
        " INSERT INTO erp_fin.cliente_representante VALUES (335, 5, localtimestamp, 'FULANO');"
        // the order's species is the client's own, so the order stays valid without an agent
        " INSERT INTO erp_fin.especie_cobranca_cliente VALUES (10, 1, 1)");
    // Rows of `tabela` read in the transaction: by whole reads of the table and through its indexes.
    auto lidas = [&](const char *tabela) {
        return Local(QStringLiteral("SELECT seq_tup_read + coalesce(idx_tup_fetch, 0) FROM pg_stat_xact_user_tables"
                                    " WHERE relid = '%1'::regclass")
                         .arg(QString::fromLatin1(tabela)))
            .toLongLong();
    };
    const qint64 clientes = sql("SELECT count(*) FROM erp_fin.cliente").toLongLong();
    const qint64 vinculos = sql("SELECT count(*) FROM erp_fin.cliente_representante").toLongLong();
    struct Caso {
        const char *nome;
        QString preparo;  // run on the order and the parameters before the editor opens
        bool semAgente;   // the agent taken off the order in the editor
        bool remessa;     // the remittance client's lookup, else the client's
        QStringList codigos;  // found by "SERRA 3", in the order of their fantasia
    };
    const QList<Caso> casos = {
        {"the agent's active links, one row a client", {}, false, false, {"3003", "3031", "3032"}},
        {"no agent: every client with a link", {}, true, false,
         {"3003", "3030", "3031", "3032", "3033", "3034", "3035", "3036", "3037", "3038", "3039"}},
        {"by regions: the agent's clients of the order's region",
         "UPDATE erp_ven.parametros SET filtro_digitacao_pedido = 'R'; UPDATE erp_ven.pedido SET sequencial_regiao_venda = 1",
         false, false, {"3003", "3031"}},
        {"the remittance client: the agent's clients by their code", {}, false, true, {"303", "331", "332"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("UPDATE erp_ven.parametros SET filtro_digitacao_pedido = NULL");
        const qint64 pedido = NovoPedido();
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        lista->AbreParametros();
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            if (c.semAgente) {
                lista->MainTable->Edit();
                lista->MainTable->FieldByName("CODIGO_REPRESENTANTE")->Clear();
            }
            // A tiny book is cheapest read whole whatever its indexes: without whole reads the
            // server takes the plan a large book gets.
            Local("BEGIN; SET LOCAL enable_seqscan = off");
            dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
                const qint64 clientesAntes = lidas("erp_fin.cliente");
                const qint64 vinculosAntes = lidas("erp_fin.cliente_representante");
                retype("Word_Search", "serra 3", &p);
                click("B_Localiza", &p);
                EXPECT_LT(lidas("erp_fin.cliente") - clientesAntes, clientes) << "the clients read whole";
                EXPECT_LT(lidas("erp_fin.cliente_representante") - vinculosAntes, vinculos) << "the links read whole";
                EXPECT_EQ(Codigos(p), c.codigos);
                click("B_Cancela", &p);
            });
            PesquisaClienteSemGravar(f, c.remessa);
        });
    }
}

// The agent's clients as the lookups open, on a book of 5,000 clients of agent 6 (a tiny one the
// server reads whole whatever its indexes): the agent's links are found without reading every
// link, and the lookups list agent 5's active links once a client by fantasia ("Central",
// "Loja Um", "Serra 3", "Serra 31", "Serra 32"; client 12's link was removed, 331 is linked twice).
TEST_F(PedidoTest, TheClientLookupsOpenOnTheAgentsLinksWithoutReadingEveryLink)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("UPDATE erp_ven.entidade SET fantasia = 'Central' WHERE id_entidade = 100;"
        " UPDATE erp_ven.entidade SET fantasia = 'Loja Um' WHERE id_entidade = 111;"
        " INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, fantasia)"
        " SELECT 3000 + g, 3000 + g, 'Comercial Serra ' || g, 'Serra ' || g FROM generate_series(1, 5000) g;"
        " INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, uf)"
        " SELECT 300 + g, 'Comercial Serra ' || g, 3000 + g, 'RS' FROM generate_series(1, 5000) g;"
        " INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante)"
        " SELECT 300 + g, 6 FROM generate_series(1, 5000) g;"
        " INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (303, 5), (331, 5), (331, 5), (332, 5);"
        " ANALYZE erp_ven.entidade; ANALYZE erp_fin.cliente; ANALYZE erp_fin.cliente_representante");
    const QString leiturasInteiras = QStringLiteral(
        "SELECT seq_scan FROM pg_stat_xact_user_tables WHERE relid = 'erp_fin.cliente_representante'::regclass");
    struct Caso {
        const char *nome;
        bool remessa;  // the remittance client's lookup, else the client's
        QStringList codigos;
    };
    const Caso casos[] = {
        {"the client: entity codes", false, {"100", "111", "3003", "3031", "3032"}},
        {"the remittance client: client codes", true, {"10", "11", "303", "331", "332"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 pedido = NovoPedido();
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            Local("BEGIN");
            const int antes = Local(leiturasInteiras).toInt();
            dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
                EXPECT_EQ(Local(leiturasInteiras).toInt(), antes) << "every link read";
                EXPECT_EQ(Codigos(p), c.codigos);
                click("B_Cancela", &p);
            });
            PesquisaClienteSemGravar(f, c.remessa);
        });
    }
}

TEST_F(PedidoTest, ATableOfACountry5860CompanyNamesItsCurrencyAndSetsTheOrdersIndex)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql(QString::fromUtf8(CadastroTermos));
    sql("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (2, 'Dólar') ON CONFLICT (codigo_indice) DO NOTHING;"
        "UPDATE erp_ven.tabela_preco SET codigo_empresa = 1, codigo_indice = 2, tipo_qtde_negociada = 'I', variacao_unidade_vendida = 1"
        " WHERE sequencial_tabela_preco = 1");
    struct Caso {
        const char *nome;
        int pais;
        QString descricao;
        double indice;
    } casos[] = {
        {"country 5860", 5860, U("Tabela Varejo - Dólar"), 2},
        {"another country", 1058, U("Tabela Varejo"), -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE erp.config_erp SET codigo_pais_empresa = %1").arg(c.pais));
        const qint64 pedido = NovoPedido();
        sql("UPDATE erp_ven.pedido SET sequencial_tabela_preco = NULL");
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *m = lista->MainTable;
            f.codigoIndiceTabelaPreco = -1;
            m->FieldByName("NUMERO_TABELA")->SetAsInteger(10);
            f.DBEdit5Exit(nullptr);
            EXPECT_EQ(m->FieldByName("DESCRICAO_TABELA_PRECO")->AsString(), c.descricao);
            EXPECT_EQ(f.codigoIndiceTabelaPreco, c.indice) << "other countries keep the index as it was";
            EXPECT_TRUE(lista->vQtdeNegociadaPorItem);
            EXPECT_TRUE(f.cxGridItens->ColumnByFieldName("QUANTIDADE_ITEM_FATOR")->Visible());
            // The column's cells explain what the number is for.
            EXPECT_EQ(f.cxGridItens->ColumnByFieldName("QUANTIDADE_ITEM_FATOR")->Hint,
                      U("Base de calculo para variação de preços por unidade vendida"));
            m->Cancel();
            Sai();
        });
    }
}

TEST_F(PedidoTest, TheReplicatedCreditModelReadsTheLatestHistoryAndRefreshesItOncePerShowing)
{
    // Client 10: an older history row, and two of the latest day (the highest key counts); the
    // order holds 2 kg of 1002 at 50.
    sql("UPDATE erp_ven.parametros SET utiliza_limite_credito_rpl = 1;"
        "UPDATE erp_ven.categoria_pedido SET tolerancia = 10 WHERE sequencial_categoria_pedido = 1;"
        "DELETE FROM erp_ven.historico_limite_credito_rpl;"
        "INSERT INTO erp_ven.historico_limite_credito_rpl VALUES"
        " (1, 10, '2026-12-01', 9999, 0, 0, 0, 9999, 'Antigo', 1),"
        " (3, 10, '2026-12-10', 1000, 500, 300, 800, 300, 'Atualizado em 10/12', 1),"
        " (2, 10, '2026-12-10', 5555, 0, 0, 0, 5555, 'Outro', 1)");
    lista->AbreParametros();
    TF_DigitacaoPedidoDetalhe::PausaAtualizacaoCreditoMs = 0;
    const qint64 pedido = NovoPedido();
    ItemGravado(pedido, 2, 2, 50, "U");
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        f.AtualizaCreditoCliente();
        TQuery *c = f.Q_Credito_Cliente;
        EXPECT_EQ(c->FieldByName("VALOR_CREDITO_TOTAL")->AsFloat(), 1000);
        EXPECT_EQ(c->FieldByName("VALOR_TOLERANCIA_CTG")->AsFloat(), 100);
        EXPECT_EQ(c->FieldByName("VALOR_DEBITO_TOTAL")->AsFloat(), 700) << "the history's debit less this order's value";
        EXPECT_EQ(c->FieldByName("VALOR_DISPONIVEL")->AsFloat(), 400);
        EXPECT_EQ(c->FieldByName("OBSERVACAO_ATUALIZACAO")->AsString(), "Atualizado em 10/12");
        EXPECT_TRUE(f.vExecutouAtualizacaoLimiteCredCliente);
        EXPECT_TRUE(f.btnAtualizaLimiteCredito->Visible());
        EXPECT_EQ(f.dbObsAtualizacaoLimiteCredito->palette().color(QPalette::Text), QColor(Qt::black));
        // An open replicated picture serves the credit check: equal passes, a cent more refuses.
        EXPECT_FALSE(f.UltrapassouLimiteCredito(400, false));
        EXPECT_TRUE(f.UltrapassouLimiteCredito(400.01, false));

        // The refresh button asks, and asks again before a second refresh of the same showing;
        // a refresh that keeps failing still shows the figures there are.
        sql("ALTER FUNCTION erp_ven.atualiza_hist_credito_cliente(bigint, integer) RENAME TO atualiza_hist_fora");
        sql("DELETE FROM erp_ven.historico_limite_credito_rpl");
        dialogs.expectMessage(U("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"), mrYes);
        dialogs.expectMessage(U("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?"),
                              mrYes);
        f.btnAtualizaLimiteCredito->Click();
        sql("ALTER FUNCTION erp_ven.atualiza_hist_fora(bigint, integer) RENAME TO atualiza_hist_credito_cliente");
        EXPECT_TRUE(f.vExecutouAtualizacaoLimiteCredCliente);
        EXPECT_EQ(c->FieldByName("OBSERVACAO_ATUALIZACAO")->AsString(), "LIMITE DESATUALIZADO!!!");
        EXPECT_EQ(c->FieldByName("VALOR_DISPONIVEL")->AsFloat(), 0);
        EXPECT_EQ(f.dbObsAtualizacaoLimiteCredito->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_TRUE(f.UltrapassouLimiteCredito(0.01, false));
        Sai();
    });
    TF_DigitacaoPedidoDetalhe::PausaAtualizacaoCreditoMs = 1000;
}

// ---- opening focus, complete header, client's agents by region, defaulted species, credit request ----

TEST_F(PedidoTest, TheEditorStartsInTheSalesTeamBoxOrByRegionsInTheAgentBoxWithoutRunningExits)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    for (const char *filtro : {"E", "R"}) {
        SCOPED_TRACE(filtro);
        sql(QStringLiteral("UPDATE erp_ven.parametros SET filtro_digitacao_pedido = '%1'").arg(QLatin1String(filtro)));
        lista->AbreParametros();
        const qint64 pedido = NovoPedido();
        // Any exit run at the opening would show its refusal: the team 2 is not the agent's.
        sql(QStringLiteral("UPDATE erp_ven.pedido SET codigo_equipe_venda = 2 WHERE sequencial_pedido = %1").arg(pedido));
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            QWidget *esperada = QLatin1String(filtro) == "R" ? static_cast<QWidget *>(f.DBEdit1) : f.dbEquipeVenda;
            EXPECT_EQ(f.ActiveControl(), esperada);
            lista->MainTable->Cancel();
            Sai();
        });
    }
}

TEST_F(PedidoTest, ACompleteHeaderOfANewOrderSavesItAndOpensTheItemEditorAndTheClientExitWalksToWhatIsMissing)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    int editorItem = 0;
    lista->PesquisaPedido(0);
    dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &f) {
        f.AbreEditorItem = [&](TF_DigitacaoPedidoDetalhe &, bool alterar) {
            EXPECT_FALSE(alterar);
            ++editorItem;
        };
        TQuery *m = lista->MainTable;
        m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(200);
        m->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(5);
        m->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(1);
        m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(1);
        m->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(1);
        f.Agente_OK = f.Secao_OK = f.Categoria_OK = f.TabelaPreco_OK = f.CondicaoPagamento_OK = f.DataEntrega_OK = true;
        f.EspeciePagamento_OK = false;

        // The delivery date leaves a header still missing its species: nothing happens.
        m->FieldByName("DATA_ENTREGA")->SetAsVariant(QDate::currentDate().addDays(2));
        f.AdrockDBDateTimeEdit1Exit(nullptr);
        EXPECT_EQ(editorItem, 0);
        EXPECT_EQ(m->State(), dsInsert);

        // The client exit: the species is the first thing missing, so the focus goes to the box
        // before it, the payment condition's.
        f.DBEdit4Enter(nullptr);
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(100);
        f.DBEdit4Exit(nullptr);
        EXPECT_TRUE(f.Cliente_OK);
        EXPECT_EQ(f.ActiveControl(), f.DBEdit6);
        EXPECT_EQ(editorItem, 0);

        // Complete: the order is saved and the item editor opens for a new item, once.
        f.EspeciePagamento_OK = true;
        f.DBEdit4Exit(nullptr);
        EXPECT_EQ(editorItem, 1);
        EXPECT_NE(m->State(), dsInsert);
        const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
        EXPECT_EQ(Pedido(seq, "codigo_cliente").toInt(), 10);
        f.AdrockDBDateTimeEdit1Exit(nullptr);
        EXPECT_EQ(editorItem, 1) << "a saved order is not new any more";
        m->Cancel();
        Sai();
    });
    lista->B_NovoClick(nullptr);
}

TEST_F(PedidoTest, AClientWithoutAnAgentTakesItsOnlyAgentServingTheOrdersRegionForSomeUser)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    struct Caso {
        const char *nome;
        QString preparo;
        QString mensagem;
        QVariant agente;  // entity of the agent the order takes
    };
    const QList<Caso> casos = {
        {"one agent in the region", {}, {}, 200},
        {"the agent's region has no user", "DELETE FROM erp_fin.regiao_usuario WHERE sequencial_regiao_venda = 2",
         U("Não existe Representante relacionado com este cliente!"), {}},
        {"the agent does not serve the region", "DELETE FROM erp_fin.regiao_representante WHERE sequencial_regiao_venda = 2",
         U("Não existe Representante relacionado com este cliente!"), {}},
        {"two agents in the region",
         "INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (11, 6);"
         " INSERT INTO erp_fin.regiao_representante VALUES (2, 201)",
         {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM erp_fin.regiao_representante; DELETE FROM erp_fin.regiao_usuario;"
            " DELETE FROM erp_fin.cliente_representante WHERE codigo_representante = 6;"
            " INSERT INTO erp_fin.regiao_representante VALUES (1, 200), (2, 200);"
            " INSERT INTO erp_fin.regiao_usuario VALUES ('GERENTE', 1), ('GERENTE', 2)");
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        const qint64 pedido = NovoPedido();
        sql(QStringLiteral("UPDATE erp_ven.pedido SET codigo_entidade_representante = NULL WHERE sequencial_pedido = %1").arg(pedido));
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *m = lista->MainTable;
            f.DBEdit4Enter(nullptr);
            m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(111);
            EXPECT_EQ(Saida(dialogs, [&] { f.PreencheClienteSelecionado(); }, c.mensagem), c.mensagem);
            EXPECT_EQ(m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 2);
            EXPECT_EQ(m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->Value(), c.agente);
            m->Cancel();
            Sai();
        });
    }
}

TEST_F(PedidoTest, ADefaultedSpeciesFollowsTheCategoryAndIsFixed)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    sql("DELETE FROM erp_ven.categoria_pedido_representante;"
        "INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, faturamento_produto_falta) VALUES"
        " (3, 'Bonificação', 1, 0);"
        "INSERT INTO erp_ven.categoria_pedido_representante VALUES (1, 5, 1), (3, 5, 0);"
        "INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (3, 'Cheque', 'CH');"
        "UPDATE erp_ven.parametros SET busca_especie_cobranca_venda = 1, id_especie_cobranca_padrao = 3");
    lista->AbreParametros();
    const qint64 faturado = NovoPedido(100, 10, 2);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET situacao = 'F', data_criacao = localtimestamp - interval '1 day'"
                       " WHERE sequencial_pedido = %1").arg(faturado));
    const qint64 antigo = NovoPedido(100, 10, 1);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET situacao = 'F', data_criacao = localtimestamp - interval '9 days'"
                       " WHERE sequencial_pedido = %1").arg(antigo));
    struct Caso {
        const char *nome;
        QString preparo;
        int categoria, especie;
        const char *descricao;
    };
    const QList<Caso> casos = {
        {"the latest invoiced order of the category", {}, 1, 2, "Cartão"},
        {"no invoiced order of the category: the company's", {}, 3, 3, "Cheque"},
        {"the client's own species first", "INSERT INTO erp_fin.especie_cobranca_cliente VALUES (10, 3, 0), (10, 1, 1)", 3, 1, "Boleto"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        const qint64 pedido = NovoPedido(100, 10, 3);
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *m = lista->MainTable;
            m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(c.categoria);
            f.DBEdit3Exit(nullptr);
            EXPECT_EQ(m->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger(), c.especie);
            EXPECT_EQ(m->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->AsString(), U(c.descricao));
            EXPECT_TRUE(f.DBEdit11->ReadOnly());
            EXPECT_FALSE(f.B_EspeciePagamento->isEnabled());
            m->Cancel();
            Sai();
        });
    }
}

TEST_F(PedidoTest, TheCreditRequestButtonFollowsTheCompanyAndTheUsersRightAndOpensARequestForTheClient)
{
    sql(QString::fromUtf8(CadastroCabecalho));
    Local("SELECT set_config('erp.empresa', '1', false)");
    struct Caso {
        const char *nome;
        int ativar;
        QVariant solicitar;  // null: the user has no row
        bool visivel, habilitado;
        const char *dica;
    };
    const QList<Caso> casos = {
        {"requests not in use", 0, 1, false, true, "Criar Solicitação de Crédito"},
        {"user without a right row", 1, {}, false, false, "Você não possui permissão para Solicitar Crédito!"},
        {"user not allowed", 1, 0, true, false, "Você não possui permissão para Solicitar Crédito!"},
        {"user allowed", 1, 1, true, true, "Criar Solicitação de Crédito"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE erp_ven.parametros SET ativar_controle_anali_credito = %1;"
                           " DELETE FROM erp_ven.permissao_analise_credito").arg(c.ativar));
        if (!c.solicitar.isNull())
            sql(QStringLiteral("INSERT INTO erp_ven.permissao_analise_credito VALUES (1, '%1', %2)")
                    .arg(usuario).arg(c.solicitar.toInt()));
        const qint64 pedido = NovoPedido();
        Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
            EXPECT_EQ(f.B_SolicitaCredito->isVisibleTo(&f), c.visivel);
            EXPECT_EQ(f.B_SolicitaCredito->isEnabled(), c.habilitado);
            EXPECT_EQ(f.B_SolicitaCredito->Hint(), U(c.dica));
            lista->MainTable->Cancel();
            Sai();
        });
    }

    // A client analysed by the outside supplier has no request here.
    sql("UPDATE erp_fin.cliente SET forma_analise_credito = 2 WHERE codigo_cliente = 10");
    const qint64 externo = NovoPedido();
    Edita(externo, [&](TF_DigitacaoPedidoDetalhe &f) {
        f.AtualizaCreditoCliente();
        EXPECT_FALSE(f.B_SolicitaCredito->isVisibleTo(&f));
        lista->MainTable->Cancel();
        Sai();
    });
    sql("UPDATE erp_fin.cliente SET forma_analise_credito = NULL");

    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        TQuery *m = lista->MainTable;
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->Clear();
        const QString semCliente = U("É Necessário Selecionar um Cliente Para Solicitar Crédito");
        EXPECT_EQ(Saida(dialogs, [&] { f.B_SolicitaCreditoClick(nullptr); }, semCliente), semCliente);
        m->Cancel();
        dialogs.expectModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe &d) {
            EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger(), 10);
            d.MainTable->FieldByName("VALOR_SOLICITADO")->SetAsFloat(4000);
            d.MainTable->FieldByName("MOTIVO")->SetAsString(U("Safra"));
            click("B_Grava", &d);
        });
        f.B_SolicitaCreditoClick(nullptr);
        EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito_Detalhe, nullptr) << "the request forms are released";
        lista->MainTable->Cancel();
        Sai();
    });
    EXPECT_EQ(sql("SELECT origem || situacao || codigo_cliente FROM erp_fin.limite_solicitacao").toString(), "PDP10");
}

TEST_F(PedidoTest, AClientAnalysedByTheOutsideSupplierShowsItsLogoInsteadOfTheCreditRequest)
{
    QImage imagem(4, 2, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    sql(QStringLiteral("DELETE FROM erp_fin.tipo_analise_credito;"
                       " INSERT INTO erp_fin.tipo_analise_credito VALUES (2, 'Bureau', decode('%1', 'hex'));"
                       " UPDATE erp_fin.cliente SET forma_analise_credito = 2 WHERE codigo_cliente = 10")
            .arg(QString::fromLatin1(png.toHex())));
    const qint64 pedido = NovoPedido();
    Edita(pedido, [&](TF_DigitacaoPedidoDetalhe &f) {
        f.AtualizaCreditoCliente();
        EXPECT_TRUE(f.pnlLogoAnaliseCredito->isVisibleTo(&f));
        EXPECT_EQ(f.imgLogoAnaliseCredito->pixmap().size(), QSize(4, 2)) << "the supplier's logo";
        EXPECT_FALSE(f.B_SolicitaCredito->isVisibleTo(&f)) << "the supplier analyses the credit";

        sql("UPDATE erp_fin.cliente SET forma_analise_credito = 1 WHERE codigo_cliente = 10");
        f.AtualizaCreditoCliente();
        EXPECT_FALSE(f.pnlLogoAnaliseCredito->isVisibleTo(&f));
        EXPECT_TRUE(f.imgLogoAnaliseCredito->pixmap().isNull());
        lista->MainTable->Cancel();
        Sai();
    });
}

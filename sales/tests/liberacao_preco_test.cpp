// Price releases saved through the release list against the database: the user's bands (inside,
// outside with and without the permission to release outside them, value and percentage bands),
// the previous price read again from the table before the discount is judged, the releasing user
// recorded, and the refusals of the save with their messages.
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_LiberacaoPreco.h"
#include "U_LiberacaoPrecoDetalhe.h"
#include "U_LiberacaoPrecoProduto.h"
#include "U_MotivoSintegra.h"
#include "StdCtrls.h"
#include "UiTesting.h"
#include "DBCtrls.h"
#include "Buttons.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Company 1; client 10 (entity 100, situation 1 allowing condition 1); agent 5 (entity 200);
// product 2 priced 20.00 on table 1 (number 10, by condition, 'CO', priced for condition 1 only)
// and on table 2 (number 20, price type 'UN'); table 3 (number 30) varies by the quantity sold.
// The client's situation allows conditions 1 and 2.
const char *const Cadastro = R"(
DELETE FROM erp_ven.liberacao_preco; DELETE FROM erp_ven.faixa_liberacao_preco_user; DELETE FROM erp_ven.faixa_liberacao_preco;
DELETE FROM erp_ven.item_pedido; DELETE FROM erp_ven.pedido; DELETE FROM erp_fin.titulo_receber;
DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.entidade; DELETE FROM erp_fin.representante; DELETE FROM erp_ven.produto;
DELETE FROM erp_ven.tabela_preco; DELETE FROM erp_ven.item_preco; DELETE FROM erp_ven.condicao_pagamento;
DELETE FROM erp_fin.condicao_situacao; DELETE FROM erp_rh.funcionario; DELETE FROM erp_ven.parametros; DELETE FROM erp.config_erp;
DELETE FROM erp.empresa_usuario;
INSERT INTO erp.config_erp (calculo_faturamento) VALUES ('METODO_A');
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1);
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES
  (100, 100, 'Mercado Central', 1), (200, 200, 'Agente Norte', 1), (300, 300, 'Inativo', 0);
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, nome_fantazia, codigo_situacao_cliente)
VALUES (10, 'Mercado Central Ltda', 100, 'Central', 1);
INSERT INTO erp_fin.representante (codigo_representante, codigo_entidade, fantasia) VALUES (5, 200, 'Norte');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (2, '1002', 'Picanha');
INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, variacao_unidade_vendida) VALUES
  (1, 10, 'Varejo', 'CO', 0), (2, 20, 'Unica', 'UN', 0), (3, 30, 'Por volume', 'UN', 1);
INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_custo, sequencial_condicao_pagamento)
VALUES (1, 2, 20, 12, 1), (2, 2, 20, 12, NULL), (3, 2, 20, 12, NULL);
INSERT INTO erp_ven.condicao_pagamento VALUES (1, '30', '30 dias', '30'), (2, '90', '90 dias', '90');
INSERT INTO erp_fin.condicao_situacao VALUES (1, 1), (1, 2);
)";

class LiberacaoPrecoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql(QString::fromUtf8(Cadastro));
        usuario = Local("SELECT upper(session_user)").toString();
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false)");
        lista = CreateForm<TF_LiberacaoPreco>(Application);
        lista->SelecionaEmpresa(1);
        lista->B_LocalizaClick(nullptr);
    }
    void TearDown() override
    {
        delete lista;
        UiDataBaseTest::TearDown();
    }
    // The user's bands: (minimum, maximum, type) and his out-of-band permission (no employee row
    // when negative).
    void Usuario(const QList<std::tuple<double, double, const char *>> &faixas, int foraDaFaixa)
    {
        int id = 0;
        for (const auto &[minimo, maximo, tipo] : faixas) {
            ++id;
            sql(QStringLiteral("INSERT INTO erp_ven.faixa_liberacao_preco VALUES (%1, %2, %3, '%4')")
                    .arg(id).arg(minimo).arg(maximo).arg(QString::fromLatin1(tipo)));
            sql(QStringLiteral("INSERT INTO erp_ven.faixa_liberacao_preco_user VALUES (%1, ' %2 ')").arg(id).arg(usuario));
        }
        if (foraDaFaixa >= 0)
            sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, permite_prec_fora_fx_liberacao)"
                               " VALUES (1, 'Supervisor', '%1', %2)")
                    .arg(usuario)
                    .arg(foraDaFaixa));
    }
    // A new release of product 2 for client 10 under `tabela`, typed with `anterior` as the
    // previous price; true when it was saved.
    bool Libera(double liberado, double anterior = 20, int tabela = 1, int condicao = 1, QVariant quantidade = {})
    {
        TQuery *m = lista->MainTable;
        m->Insert();
        m->FieldByName("CODIGO_CLIENTE")->SetAsInteger(10);
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(100);
        m->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(5);
        m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(200);
        m->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(tabela);
        m->FieldByName("NUMERO_TABELA")->SetAsInteger(tabela * 10);
        m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->SetAsInteger(tabela == 3 ? 1 : 0);
        m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(condicao);
        m->FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(2);
        m->FieldByName("PRECO_ANTERIOR")->SetAsFloat(anterior);
        m->FieldByName("PRECO_LIBERADO")->SetAsFloat(liberado);
        m->FieldByName("PESO_MINIMO_LIBERACAO")->SetAsVariant(quantidade);
        try {
            lista->GravaLiberacao();
        } catch (const EAbort &) {
            m->Cancel();
            return false;
        }
        return true;
    }
    QVariant Gravada(const QString &coluna)
    {
        return sql(QStringLiteral("SELECT %1 FROM erp_ven.liberacao_preco ORDER BY id_liberacao_preco DESC LIMIT 1").arg(coluna));
    }
    int Liberacoes() { return sql("SELECT count(*) FROM erp_ven.liberacao_preco").toInt(); }

    TF_LiberacaoPreco *lista = nullptr;
    QString usuario;
};

}  // namespace

TEST_F(LiberacaoPrecoTest, TheDiscountIsJudgedAgainstTheUsersBandsAndThePermissionToGoBeyondThem)
{
    struct Caso {
        const char *nome;
        QList<std::tuple<double, double, const char *>> faixas;
        int permissao;  // -1: no employee row
        double liberado;
        bool grava;
        int foraDaFaixa;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"inside a percentage band", {{0, 10, "P"}}, 0, 19, true, 0, {}},
        {"exactly on the band's maximum", {{0, 10, "P"}}, 0, 18, true, 0, {}},
        {"outside, without the permission", {{0, 10, "P"}}, 0, 16, false, 0,
         U("Usuário não tem permissão de liberação de preço de 20%")},
        {"outside, with the permission", {{0, 10, "P"}}, 1, 16, true, 1, {}},
        {"a value band holds what no percentage band does", {{0, 5, "P"}, {1, 2, "V"}}, 0, 18.5, true, 0, {}},
        {"outside a value band", {{0, 1, "V"}}, 0, 17.5, false, 0, U("Usuário não tem permissão de liberação de preço de R$ 17,5000")},
        {"a fractional percentage", {{0, 10, "P"}}, 0, 17.31, false, 0,
         U("Usuário não tem permissão de liberação de preço de 13,45%")},
        {"no band, no permission", {}, 0, 19, false, 0, U("Usuário não tem permissão para liberação de preço.")},
        {"no band, no employee row", {}, -1, 19, false, 0, U("Usuário não tem permissão para liberação de preço.")},
        {"no band, with the permission", {}, 1, 10, true, 1, {}},
        {"no discount: no band needed", {}, 0, 20, true, 0, {}},
        {"a price above the table", {}, 0, 21, true, 0, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM erp_ven.faixa_liberacao_preco_user; DELETE FROM erp_ven.faixa_liberacao_preco;"
            " DELETE FROM erp_rh.funcionario; DELETE FROM erp_ven.liberacao_preco");
        Usuario(c.faixas, c.permissao);
        if (!c.mensagem.isEmpty())
            dialogs.expectMessage(c.mensagem);
        EXPECT_EQ(Libera(c.liberado), c.grava);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(dialogs.last().text, c.mensagem);
        }
        EXPECT_EQ(Liberacoes(), c.grava ? 1 : 0);
        if (c.grava) {
            EXPECT_EQ(Gravada("liberado_preco_fora_alcada").toInt(), c.foraDaFaixa);
            EXPECT_EQ(Gravada("upper(usuario)").toString(), usuario) << "the releasing user is recorded";
            EXPECT_EQ(Gravada("codigo_empresa").toInt(), 1) << "written for the company chosen on screen";
        }
    }
}

TEST_F(LiberacaoPrecoTest, ThePreviousPriceIsReadFromTheTableBeforeTheDiscountIsJudged)
{
    Usuario({{0, 10, "P"}}, 0);
    // Typed as if nothing were discounted: the table says 20.00, so 10.00 is 50 % off.
    dialogs.expectMessage(U("Usuário não tem permissão de liberação de preço de 50%"));
    EXPECT_FALSE(Libera(10, 10));
    EXPECT_EQ(Liberacoes(), 0);
    // Within the band the previous prices are stored as the table has them.
    EXPECT_TRUE(Libera(19, 0));
    EXPECT_DOUBLE_EQ(Gravada("preco_anterior").toDouble(), 20);
    EXPECT_DOUBLE_EQ(Gravada("preco_custo_anterior").toDouble(), 12);
}

TEST_F(LiberacaoPrecoTest, TheSaveRefusesWithItsMessagesAndATableOfOnePriceTakesNoCondition)
{
    Usuario({{0, 100, "P"}}, 0);
    // Even within the bands the condition and the quantity are checked: the 'CO' table has no
    // price under condition 2, which the client's situation allows.
    dialogs.expectMessage(U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"));
    EXPECT_FALSE(Libera(19, 20, 1, 2));
    EXPECT_TRUE(Libera(19, 20, 1, 1));
    dialogs.expectMessage(U("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique."));
    EXPECT_FALSE(Libera(19, 20, 3, 1));
    EXPECT_TRUE(Libera(19, 20, 3, 1, 50));
    EXPECT_TRUE(Libera(19, 20, 2, 2));
    EXPECT_TRUE(Gravada("sequencial_condicao_pagamento").isNull()) << "a 'UN' table keeps no condition";

    TQuery *m = lista->MainTable;
    struct Caso {
        const char *campo;
        QVariant valor;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"CODIGO_ENTIDADE_CLIENTE", 300, U("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"CODIGO_ENTIDADE_REPRESENTANTE", 300, U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"SEQUENCIAL_PRODUTO", QVariant(), U("Não foi informado o produto. Por favor, verifique!")},
        {"PRECO_LIBERADO", QVariant(), U("Não foi informado o Preço Liberado. Por favor, verifique!")},
        {"NUMERO_TABELA", 99, U("Tabela de Preço não existente ou não permitida para a empresa selecionada! ")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        m->Insert();
        m->FieldByName("CODIGO_CLIENTE")->SetAsInteger(10);
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(100);
        m->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(5);
        m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(200);
        m->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(2);
        m->FieldByName("NUMERO_TABELA")->SetAsInteger(20);
        m->FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(2);
        m->FieldByName("PRECO_LIBERADO")->SetAsFloat(19);
        m->FieldByName(QString::fromLatin1(c.campo))->SetAsVariant(c.valor);
        dialogs.expectMessage(c.mensagem);
        EXPECT_THROW(lista->GravaLiberacao(), EAbort);
        EXPECT_EQ(m->State(), dsInsert) << "the row stays as typed";
        m->Cancel();
    }
    EXPECT_EQ(Liberacoes(), 3);
}

TEST_F(LiberacaoPrecoTest, ANewReleaseStartsForTheChosenCompanyOnTodayWithZeroFlags)
{
    TQuery *m = lista->MainTable;
    m->Insert();
    EXPECT_EQ(m->FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_GT(m->FieldByName("ID_LIBERACAO_PRECO")->AsLargeInt(), 0);
    EXPECT_EQ(m->FieldByName("DATA_VENCIMENTO")->AsString().left(10), sql("SELECT to_char(current_date, 'DD/MM/YYYY')").toString());
    for (const char *c : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        EXPECT_EQ(m->FieldByName(QString::fromLatin1(c))->AsInteger(), 0) << c;
    EXPECT_TRUE(m->FieldByName("CODIGO_CLIENTE")->IsNull()) << "nothing is copied outside METODO_C";
    m->Cancel();
}

// ---- the release detail ------------------------------------------------------------------------------

namespace {

// The order item of the order editor's request: product 2 of an order of client 10 (entity 100)
// through agent 5 (entity 200), table 1 (number 10), condition 1, sold at 18.00.
TLiberacaoTelaPedido ItemPedido(double preco)
{
    TLiberacaoTelaPedido r;
    r.CODIGO_CLIENTE = 100;
    r.CODIGO_EMPRESA = 1;
    r.CODIGO_REPRESENTANTE = 200;
    r.SEQUENCIAL_TABELA_PRECO = 1;
    r.NUMERO_TABELA = 10;
    r.CODIGO_PRODUTO = 1002;
    r.PRECO_LIBERADO = preco;
    r.DATA = QDate(2026, 12, 18);
    r.SEQUENCIAL_CONDICAO_PAGAMENTO = 1;
    r.CODIGO_CONDICAO_PAGAMENTO = QStringLiteral("30");
    r.SEQUENCIAL_ITEM_PEDIDO = 77;
    r.CODIGO_CLIENTE_PEDIDO = 10;
    r.CODIGO_REPRESENTANTE_PEDIDO = 5;
    r.SEQUENCIAL_PRODUTO = 2;
    return r;
}

class LiberacaoDetalheTest : public LiberacaoPrecoTest {
protected:
    void SetUp() override
    {
        LiberacaoPrecoTest::SetUp();
        sql("UPDATE erp_fin.representante SET id_entidade = 200;"
            " INSERT INTO erp_fin.representante (codigo_representante, codigo_entidade, id_entidade, fantasia)"
            "   VALUES (6, 300, 300, 'Parado');"
            " UPDATE erp_ven.entidade SET fantasia = nome || ' F'");
        InstalaLiberacaoPreco();
    }
};

}  // namespace

TEST_F(LiberacaoDetalheTest, AnOrderItemOpensItsReleaseFilledFromTheItemAndLaterOnlyItsPriceChanges)
{
    Usuario({{0, 50, "P"}}, 0);
    QObject dono;
    dialogs.expectModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe &f) {
        TQuery *m = f.MainTable;
        EXPECT_EQ(m->State(), dsInsert);
        EXPECT_EQ(m->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 5);
        EXPECT_EQ(m->FieldByName("REPRESENTANTE")->AsString(), "Agente Norte F");
        EXPECT_EQ(m->FieldByName("CODIGO_CLIENTE")->AsInteger(), 10);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 1);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 2);
        EXPECT_EQ(m->FieldByName("PRODUTO")->AsString(), "Picanha");
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger(), 1);
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_ANTERIOR")->AsFloat(), 20) << "read from the table";
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_CUSTO_ANTERIOR")->AsFloat(), 12);
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_LIBERADO")->AsFloat(), 18);
        for (QWidget *w : std::initializer_list<QWidget *>{f.DBEdit3, f.DBEdit1, f.DBEdit5, f.DBEdit6, f.DBEdit2, f.DBEdit9,
                                                          f.AdrockDBDateTimeEdit1, f.SpeedButton1, f.SpeedButton2})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(f.DBEdit4->isEnabled());
        EXPECT_TRUE(f.DBChk_VendaLiberada->isEnabled());
        EXPECT_FALSE(f.B_Novo->isEnabled());
        click("B_Grava", &f);
    });
    SolicitaLiberacaoPreco(&dono, ItemPedido(18));
    ASSERT_EQ(Liberacoes(), 1);
    EXPECT_EQ(Gravada("codigo_cliente || '/' || codigo_representante || '/' || sequencial_tabela_preco || '/'"
                      " || sequencial_condicao_pagamento || '/' || sequencial_produto || '/' || sequencial_item_pedido"
                      " || '/' || data_vencimento || '/' || codigo_empresa")
                  .toString(),
              "10/5/1/1/2/77/2026-12-18/1");
    EXPECT_DOUBLE_EQ(Gravada("preco_liberado").toDouble(), 18);
    EXPECT_EQ(F_LiberacaoPrecoDetalhe, nullptr) << "the list and its detail are gone after the request";

    // Asked again for the same item: its release opens for change with the new price only.
    dialogs.expectModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe &f) {
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("PRECO_LIBERADO")->AsFloat(), 17);
        EXPECT_FALSE(f.DBEdit2->isEnabled());
        click("B_Grava", &f);
    });
    SolicitaLiberacaoPreco(&dono, ItemPedido(17));
    EXPECT_EQ(Liberacoes(), 1);
    EXPECT_DOUBLE_EQ(Gravada("preco_liberado").toDouble(), 17);

    // Below the user's bands the warning is shown as soon as the item is handed over.
    sql("DELETE FROM erp_ven.liberacao_preco");
    dialogs.expectModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe &f) {
        EXPECT_EQ(dialogs.last().text, U("Usuário não tem permissão de liberação de preço de 60%"));
        f.MainTable->Cancel();
        click("B_Sair", &f);
    });
    dialogs.expectMessage(U("Usuário não tem permissão de liberação de preço de 60%"));
    SolicitaLiberacaoPreco(&dono, ItemPedido(8));
    EXPECT_EQ(Liberacoes(), 0);
}

TEST_F(LiberacaoDetalheTest, TheExitsRefuseUnknownOrInactiveEntriesWithTheirMessages)
{
    struct Caso {
        const char *edit;
        const char *texto;
        QString mensagem;
        const char *valido;
    };
    const QList<Caso> casos = {
        {"DBEdit3", "999", U("Representante não cadastrado!"), "200"},
        {"DBEdit3", "300", U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), "200"},
        {"DBEdit1", "999", U("Cliente não cadastrado!"), "100"},
        {"DBEdit5", "99", U("Tabela de preço não cadastrada!"), "10"},
        {"DBEdit6", "90", U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), ""},
        {"DBEdit2", "9999", U("Produto não cadastrado!"), "1002"},
    };
    dialogs.expectModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe &f) {
        TQuery *m = f.MainTable;
        type("DBEdit3", "200", &f);
        type("DBEdit1", "100", &f);
        type("DBEdit5", "10", &f);
        EXPECT_TRUE(focus("DBEdit6", &f));
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.edit);
            retype(QString::fromLatin1(c.edit), QString::fromLatin1(c.texto), &f);
            dialogs.expectMessage(c.mensagem);
            EXPECT_FALSE(focus("DBEdit4", &f)) << "the focus stays in the refused edit";
            EXPECT_EQ(dialogs.last().text, c.mensagem);
            if (QLatin1String(c.edit) == QLatin1String("DBEdit6")) {
                EXPECT_TRUE(m->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->IsNull()) << "a refused condition is cleared";
                EXPECT_TRUE(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull());
            }
            retype(QString::fromLatin1(c.edit), QString::fromLatin1(c.valido), &f);
            EXPECT_TRUE(focus("DBEdit4", &f));
        }
        m->Cancel();
        click("B_Sair", &f);
    });
    lista->B_NovoClick(lista->B_Novo);
    EXPECT_EQ(Liberacoes(), 0);
}

TEST_F(LiberacaoDetalheTest, TheClientsDefaultTableAndThePrincipalConditionAreProposedAndAOnePriceTableLocksTheCondition)
{
    sql("INSERT INTO erp_fin.cliente_tabela_preco VALUES (10, 2, 0), (10, 1, 1);"
        " INSERT INTO erp_ven.tabela_preco_representante VALUES (5, 2), (5, 3);"
        " UPDATE erp_fin.condicao_situacao SET principal = 1 WHERE codigo_situacao_cliente = 1 AND sequencial_condicao_pagamento = 2;"
        " INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, sequencial_condicao_pagamento)"
        " VALUES (1, 99, 20, 2)");
    Usuario({{0, 50, "P"}}, 0);
    dialogs.expectModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe &f) {
        TQuery *m = f.MainTable;
        type("DBEdit3", "200", &f);
        type("DBEdit1", "100", &f);
        EXPECT_TRUE(focus("DBEdit5", &f));
        EXPECT_EQ(m->FieldByName("NUMERO_TABELA")->AsInteger(), 10) << "the client's default table, not the agent's";
        EXPECT_EQ(m->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString(), "90") << "two conditions serve: the principal one";
        EXPECT_EQ(m->FieldByName("CONDICAO_PAGAMENTO")->AsString(), "90 dias");

        retype("DBEdit5", "20", &f);
        EXPECT_TRUE(focus("DBEdit2", &f));
        EXPECT_TRUE(f.DBEdit6->ReadOnly());
        EXPECT_FALSE(f.SpeedButton4->isEnabled());
        EXPECT_TRUE(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull());
        retype("DBEdit5", "10", &f);
        EXPECT_TRUE(focus("DBEdit2", &f));
        EXPECT_FALSE(f.DBEdit6->ReadOnly());
        EXPECT_TRUE(f.SpeedButton4->isEnabled());

        type("DBEdit6", "30", &f);
        type("DBEdit2", "1002", &f);
        EXPECT_TRUE(focus("DBEdit4", &f));
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_ANTERIOR")->AsFloat(), 20);
        retype("DBEdit4", "19", &f);
        click("B_Grava", &f);
    });
    lista->B_NovoClick(lista->B_Novo);
    ASSERT_EQ(Liberacoes(), 1);
    EXPECT_EQ(Gravada("sequencial_tabela_preco || '/' || sequencial_condicao_pagamento || '/' || preco_liberado").toString(),
              "1/1/19");
}

// ---- the release spreadsheet -------------------------------------------------------------------------

namespace {

class PlanilhaLiberacaoTest : public LiberacaoPrecoTest {
protected:
    void SetUp() override
    {
        LiberacaoPrecoTest::SetUp();
        sql("UPDATE erp_fin.representante SET id_entidade = 200; UPDATE erp_ven.tabela_preco SET codigo_empresa = 1;"
            " DELETE FROM erp_fin.cliente_representante; DELETE FROM erp_ven.tabela_preco_representante;"
            " DELETE FROM erp_ven.liberacao_preco_produto;"
            " INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (10, 5);"
            " INSERT INTO erp_ven.tabela_preco_representante VALUES (5, 1);"
            " INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (3, '1003', 'Alcatra');"
            " INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_minimo, "
            "sequencial_condicao_pagamento) VALUES (1, 3, 30, 28, 1);"
            " INSERT INTO erp_ven.liberacao_preco_produto VALUES (1, 3)");
        Local("SELECT set_config('erp.empresa', '1', false)");
        planilha = CreateForm<TF_LiberacaoPrecoProduto>(lista);
        showAndActivate(planilha);
        type("NumEdit2", "100", planilha);
        EXPECT_TRUE(focus("CheckBox1", planilha));
    }
    void TearDown() override
    {
        delete planilha;
        LiberacaoPrecoTest::TearDown();
    }
    TQuery *P() { return planilha->Q_Produtos; }
    bool Localiza(const char *codigo) { return P()->Locate("CODIGO_PRODUTO", QString::fromLatin1(codigo), 0); }
    TF_LiberacaoPrecoProduto *planilha = nullptr;
};

}  // namespace

TEST_F(PlanilhaLiberacaoTest, EachPostedRowIsWrittenForTheChosenCompanyAndASecondPostUpdatesIt)
{
    Usuario({{0, 50, "P"}}, 0);
    EXPECT_DOUBLE_EQ(planilha->v_codigo_representante, 5) << "the client's agent";
    EXPECT_DOUBLE_EQ(planilha->v_sequencial_tabela_preco, 1) << "the agent's table";
    EXPECT_DOUBLE_EQ(planilha->v_sequencial_condicao_pagamento, 1) << "a condition of the client's situation";
    ASSERT_EQ(P()->RecordCount(), 1) << "the default product, without a release";
    EXPECT_EQ(P()->FieldByName("PADRAO")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(P()->FieldByName("PRECO_ANTERIOR")->AsFloat(), 28) << "the table's minimum price";
    EXPECT_FALSE(planilha->B_Exclui->isEnabled()) << "a default product cannot be deleted";

    click("B_Adiciona", planilha);
    dialogs.expectMessage(U("Produto não encontrado!"));
    EXPECT_THROW(P()->FieldByName("CODIGO_PRODUTO")->SetAsString("9999"), EAbort);
    EXPECT_EQ(dialogs.last().text, U("Produto não encontrado!"));
    P()->FieldByName("CODIGO_PRODUTO")->SetAsString("1002");
    EXPECT_EQ(P()->FieldByName("DESCRICAO")->AsString(), "Picanha");
    EXPECT_DOUBLE_EQ(P()->FieldByName("PRECO_ANTERIOR")->AsFloat(), 20);
    P()->FieldByName("PRECO_LIBERADO")->SetAsFloat(19);
    P()->Post();
    ASSERT_EQ(Liberacoes(), 1);
    EXPECT_EQ(Gravada("codigo_empresa || '/' || codigo_cliente || '/' || codigo_representante || '/' || sequencial_tabela_preco"
                      " || '/' || sequencial_condicao_pagamento || '/' || sequencial_produto || '/' || preco_liberado"
                      " || '/' || (data_vencimento = current_date) || '/' || (data_vencimento_final = current_date)")
                  .toString(),
              "1/10/5/1/1/2/19/true/true");

    click("b_execute", planilha);
    ASSERT_TRUE(Localiza("1002"));
    EXPECT_EQ(P()->FieldByName("PADRAO")->AsInteger(), 0);
    EXPECT_TRUE(planilha->B_Exclui->isEnabled());
    P()->Edit();
    P()->FieldByName("PRECO_LIBERADO")->SetAsFloat(18.5);
    P()->Post();
    EXPECT_EQ(Liberacoes(), 1) << "the same header and dates update the release";
    EXPECT_DOUBLE_EQ(Gravada("preco_liberado").toDouble(), 18.5);

    // A released price of 0 writes nothing (and is no discount to judge).
    ASSERT_TRUE(Localiza("1003"));
    P()->Edit();
    P()->FieldByName("COMISSAO")->SetAsFloat(3);
    P()->Post();
    EXPECT_EQ(Liberacoes(), 1);

    // Under "<Todas>" the grid shows only the default products and nothing can be released.
    planilha->dblEmpresa->SetKeyValue(0);
    click("b_execute", planilha);
    ASSERT_EQ(P()->RecordCount(), 1);
    EXPECT_FALSE(planilha->B_Adiciona->isEnabled());
    P()->Edit();
    P()->FieldByName("PRECO_LIBERADO")->SetAsFloat(27);
    dialogs.expectMessage(U("Escolha a empresa da liberação"));
    EXPECT_THROW(P()->Post(), EAbort);
    P()->Cancel();
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.liberacao_preco WHERE sequencial_produto = 3").toInt(), 0);

    // Deleting removes the product's releases of the header.
    planilha->dblEmpresa->SetKeyValue(1);
    click("b_execute", planilha);
    ASSERT_TRUE(Localiza("1002"));
    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    click("B_Exclui", planilha);
    EXPECT_EQ(Liberacoes(), 0);
    EXPECT_EQ(P()->RecordCount(), 1);
}

TEST_F(PlanilhaLiberacaoTest, TheBandTypeWithTheHighestMinimumDecidesAndANetworkReleaseKeepsNoQuantity)
{
    // 1.00 off 20.00 is 5 %: inside the percentage band, outside the value band, which decides.
    Usuario({{0, 10, "P"}, {5, 6, "V"}}, 0);
    click("B_Adiciona", planilha);
    P()->FieldByName("CODIGO_PRODUTO")->SetAsString("1002");
    P()->FieldByName("PRECO_LIBERADO")->SetAsFloat(19);
    dialogs.expectMessage(U("Usuário não tem permissão de liberação de preço de R$ 19,0000"));
    EXPECT_THROW(P()->Post(), EAbort);
    EXPECT_EQ(P()->State(), dsInsert) << "the row stays in edit";
    EXPECT_EQ(Liberacoes(), 0);

    sql(QStringLiteral("UPDATE erp_rh.funcionario SET permite_prec_fora_fx_liberacao = 1 WHERE username = '%1'").arg(usuario));
    planilha->CheckBox1->SetChecked(true);
    P()->FieldByName("PESO_MINIMO_LIBERACAO")->SetAsFloat(40);
    P()->Post();
    ASSERT_EQ(Liberacoes(), 1);
    EXPECT_EQ(Gravada("liberado_preco_fora_alcada || '/' || rede || '/' || coalesce(peso_minimo_liberacao::text, 'null')").toString(),
              "1/1/null");
}

// ---- the reason for enabling an order ------------------------------------------------------------------

TEST(MotivoSintegraTest, OkNeedsAReasonAndCancelNeverConfirms)
{
    DialogScript dialogs;
    struct Caso {
        const char *nome;
        QString motivo;
        const char *botao;
        bool ok;
    };
    const QList<Caso> casos = {
        {"ok with a reason", U("Cliente conferido por telefone"), "B_Sair", true},
        {"cancel with a reason typed", U("Qualquer"), "SpeedButton1", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto *f = new TF_MotivoSintegra(nullptr);
        dialogs.expectModal<TF_MotivoSintegra>([&](TF_MotivoSintegra &d) {
            if (QLatin1String(c.botao) == QLatin1String("B_Sair")) {
                dialogs.expectMessage(QStringLiteral("Informe um Motivo!"));
                click("B_Sair", &d);
                EXPECT_TRUE(d.Visible()) << "an empty reason keeps the dialog open";
                EXPECT_FALSE(d.ok);
            }
            d.Memo1->SetText(c.motivo);
            click(QString::fromLatin1(c.botao), &d);
        });
        f->ShowModal();
        EXPECT_EQ(f->ok, c.ok);
        EXPECT_EQ(f->Memo1->Text(), c.motivo);
        delete f;
    }
}

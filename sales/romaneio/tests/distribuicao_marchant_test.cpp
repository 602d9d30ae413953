// Marchant distribution against the database: the remaining quantity with composed products
// counted by their children, the client of the order's agent, one header per order and client,
// the item checks (a modified item credits its old quantity), undoing, leaving with empty
// headers, and the weight proposals of the weight variant.
#include "U_DistribuicaoMarchant.h"
#include "U_DistribuicaoMarchant_Tela.h"
#include "U_DistribuicaoMarchantDetalhe.h"
#include "Dialogs.h"
#include "U_FaturamentoPublico.h"
#include "Forms.h"
#include "Buttons.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_PesquisaGlobal2.h"
#include "UiDataBaseFixture.h"
#include "LeiturasInteiras.h"

using namespace erp::test;
using namespace romaneio;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }
Currency Q(double v) { return Currency::fromDouble(v); }

class DistribuicaoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql("DELETE FROM erp_ven.distribuicao_marchant_item; DELETE FROM erp_ven.distribuicao_marchant;"
            " DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido = 9700;"
            " DELETE FROM erp_ven.pedido WHERE sequencial_pedido = 9700;"
            " DELETE FROM erp_ven.composicao WHERE sequencial_produto = 973;"
            " DELETE FROM erp_ven.produto WHERE sequencial_produto IN (971, 972, 973);"
            " DELETE FROM erp_fin.cliente_representante WHERE codigo_cliente IN (9701, 9702);"
            " DELETE FROM erp_fin.historico_bloqueio_cliente WHERE codigo_cliente IN (9701, 9702);"
            " DELETE FROM erp_fin.cliente WHERE codigo_cliente IN (9701, 9702);"
            " DELETE FROM erp_ven.entidade WHERE id_entidade IN (97010, 97020);"
            " INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES"
            "   (971, 'P971', 'Costela'), (972, 'P972', 'Picanha'), (973, 'P973', 'Kit churrasco');"
            " INSERT INTO erp_ven.composicao VALUES (973, 971, 2), (973, 972, 1);"
            " INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_representante) VALUES (9700, 77);"
            " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_faturar,"
            "   valor_unitario) VALUES (97001, 9700, 971, 10, 20), (97002, 9700, 973, 3, 50);"
            " INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (97010, 501, 'Acougue A'), (97020, 502, 'Acougue B');"
            " INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade) VALUES (9701, 'A', 97010), (9702, 'B', 97020);"
            " INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (9701, 77), (9702, 78)");
    }
};

}  // namespace

TEST_F(DistribuicaoTest, RemainingQuantitiesCountCompositionChildrenAndTheItemsHeld)
{
    EXPECT_EQ(RestanteDistribuir(9700, 971), Q(16)) << "10 + 3 kits x 2";
    EXPECT_EQ(RestanteDistribuir(9700, 972), Q(3));
    const qint64 d = GravaCabecalhoDistribuicao(9700, 9701, 4);
    EXPECT_EQ(GravaCabecalhoDistribuicao(9700, 9701, 5), d) << "one header per order and client";
    EXPECT_EQ(sql("SELECT count(*) || '/' || max(sequencial_condicao_pagamento) FROM erp_ven.distribuicao_marchant").toString(), "1/5");

    EXPECT_EQ(ValidaItemDistribuicao(9700, 972, Q(0), Q(0)), U("Quantidade Informada deve ser maior que zero!"));
    EXPECT_TRUE(ValidaItemDistribuicao(9700, 972, Q(3), Q(0)).isEmpty());
    GravaItemDistribuicao(d, 972, Q(1), Q(50));
    Currency maximo;
    EXPECT_EQ(ValidaItemDistribuicao(9700, 972, Q(3), Q(0), &maximo),
              U("Quantidade Informada maior que disponível ! Qtde a ser inserida: 2"));
    EXPECT_EQ(maximo, Q(2));
    // An item of 4 being modified while 2 remain may take up to 6.
    GravaItemDistribuicao(d, 971, Q(4), Q(20));
    sql("INSERT INTO erp_ven.distribuicao_marchant_item VALUES (-1, " + QString::number(d) + ", 971, 10, 20, NULL)");
    EXPECT_EQ(RestanteDistribuir(9700, 971), Q(2));
    EXPECT_TRUE(ValidaItemDistribuicao(9700, 971, Q(6), Q(4)).isEmpty());
    EXPECT_FALSE(ValidaItemDistribuicao(9700, 971, Q(6.5), Q(4)).isEmpty());

    EXPECT_TRUE(RestamItensDistribuir(9700));
    const qint64 vazio = GravaCabecalhoDistribuicao(9700, 9702, QVariant());
    EXPECT_EQ(ExcluiDistribuicoesSemItens(9700), 1);
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.distribuicao_marchant WHERE id_distribuicao_marchant = %1")
                      .arg(vazio)).toInt(), 0);
    DesfazDistribuicao(d);
    EXPECT_EQ(sql("SELECT (SELECT count(*) FROM erp_ven.distribuicao_marchant) + (SELECT count(*) FROM"
                  " erp_ven.distribuicao_marchant_item)").toInt(), 0);
    EXPECT_EQ(RestanteDistribuir(9700, 971), Q(16));
}

TEST_F(DistribuicaoTest, OnlyUnblockedClientsOfTheOrdersAgentTakePart)
{
    EXPECT_TRUE(ClienteDoAgente(9700, 501));
    EXPECT_FALSE(ClienteDoAgente(9700, 502)) << "a client of another agent";
    sql("INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente) VALUES"
        " (-2, '2026-12-01', 'D', 9701), (-1, '2026-12-01', 'B', 9701)");
    EXPECT_FALSE(ClienteDoAgente(9700, 501)) << "the latest entry blocks";
}

TEST(PesoMarchant, TheWeightProposalFollowsTheChosenAverage)
{
    struct Caso {
        int regra;
        double quantidade;
        bool jaDistribuido;
        double esperado;
        bool proposto;
    };
    // Product average 12.5, shipped 11.8, still to distribute 12.25.
    const Caso casos[] = {
        {0, 4, false, 0, false}, {0, 4, true, 50, true}, {1, 4, true, 47.2, true},
        {2, 4, true, 49, true},  {2, 0.5, true, 12.25, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra * 100 + c.quantidade);
        bool proposto = false;
        EXPECT_EQ(PesoPropostoMarchant(c.regra, Q(12.5), Q(11.8), Q(12.25), Q(c.quantidade), c.jaDistribuido, &proposto),
                  Q(c.esperado));
        EXPECT_EQ(proposto, c.proposto);
    }
}

TEST_F(DistribuicaoTest, TheScreenDistributesToTheAgentsClientAndAsksBeforeLeaving)
{
    sql("DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 970;"
        " INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (970);"
        " UPDATE erp_ven.pedido SET sequencial_romaneio = 970 WHERE sequencial_pedido = 9700");
    romaneio::Faturamento desk;
    TQuery r;
    r.SQL.SetText(QStringLiteral("SELECT 970 AS sequencial_romaneio"));
    r.Open();
    desk.Q_Romaneio = &r;
    romaneio::DefineFaturamento(&desk);
    F_DistribuicaoMarchant = CreateForm<TF_DistribuicaoMarchant>(Application);
    TF_DistribuicaoMarchant &f = *F_DistribuicaoMarchant;
    showAndActivate(&f);
    EXPECT_EQ(f.Q_Produto->RecordCount(), 2);

    // Lookups (F3 in their fields): the condition needs a client; the client list holds the
    // agent's unblocked clients and the choice runs the client's check.
    dialogs.expectMessage(QStringLiteral("Por favor Informe um cliente!"));
    click("b_Condicao", &f);
    dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
        QStringList codigos;
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            codigos << p.Query->FieldByNumber(1)->AsString();
        EXPECT_EQ(codigos.join(QLatin1Char(',')), QStringLiteral("501"));
        p.Query->First();
        click("B_OK", &p);
    });
    ASSERT_TRUE(focus("Edit_Cliente", &f));
    key(Qt::Key_F3);
    EXPECT_EQ(f.Edit_Cliente->Text(), QStringLiteral("501"));

    f.Edit_Cliente->SetText(QStringLiteral("502"));
    dialogs.expectMessage(U("Cliente bloqueado ou não pertence a este Agente!"));
    EXPECT_FALSE(f.Edit_ClienteExit());
    f.Edit_Cliente->SetText(QStringLiteral("501"));
    ASSERT_TRUE(f.Edit_ClienteExit());
    dialogs.expectMessage(U("Quantidade Informada maior que disponível ! Qtde a ser inserida: 3"));
    EXPECT_FALSE(f.AdicionaItem(QStringLiteral("P972"), 4));
    ASSERT_TRUE(f.AdicionaItem(QStringLiteral("P972"), 3));
    EXPECT_EQ(f.Q_Produto->RecordCount(), 1) << "the picanha is all distributed";
    EXPECT_EQ(f.Q_ItemDistribuicao->RecordCount(), 1);
    const QString cabecalho = sql("SELECT min(id_distribuicao_marchant) FROM erp_ven.distribuicao_marchant").toString();
    f.Edit_Distribuicao->SetText(QStringLiteral("0"));
    dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
        EXPECT_EQ(p.Query->RecordCount(), 1);
        click("B_OK", &p);
    });
    click("b_distribuicao", &f);
    EXPECT_EQ(f.Edit_Distribuicao->Text(), cabecalho);

    dialogs.expectMessage(U("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "), mrNo);
    f.B_SairClick(nullptr);
    EXPECT_TRUE(f.Visible());
    sql("INSERT INTO erp_ven.distribuicao_marchant (id_distribuicao_marchant, codigo_cliente, sequencial_pedido) VALUES (-5, 9702, 9700)");
    dialogs.expectMessage(U("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "), mrYes);
    dialogs.expectMessage(U("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."));
    f.B_SairClick(nullptr);
    processEvents();
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.distribuicao_marchant").toInt(), 1);
    delete F_DistribuicaoMarchant.data();
    romaneio::DefineFaturamento(nullptr);
}

// The screen's boxes as they are left: the client must be the agent's, the payment condition one
// the client's situation allows (while the distribution holds no items), and a distribution number
// loads that distribution of the order with its client and condition.
TEST_F(DistribuicaoTest, TheScreensBoxesCheckWhatIsTypedAsTheyAreLeft)
{
    sql("DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 970;"
        " INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (970);"
        " UPDATE erp_ven.pedido SET sequencial_romaneio = 970 WHERE sequencial_pedido = 9700;"
        " DELETE FROM erp_fin.condicao_situacao WHERE codigo_situacao_cliente = 97;"
        " DELETE FROM erp_ven.condicao_pagamento WHERE sequencial_condicao_pagamento IN (971, 972);"
        " INSERT INTO erp_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) VALUES"
        "   (971, 'C28', '28 dias'), (972, 'C60', '60 dias');"
        " INSERT INTO erp_fin.condicao_situacao (codigo_situacao_cliente, sequencial_condicao_pagamento) VALUES (97, 971);"
        " UPDATE erp_fin.cliente SET codigo_situacao_cliente = 97, nome_fantazia = 'Acougue A' WHERE codigo_cliente = 9701;"
        " INSERT INTO erp_ven.distribuicao_marchant (id_distribuicao_marchant, codigo_cliente, sequencial_pedido,"
        "   sequencial_condicao_pagamento) VALUES (9751, 9701, 9700, 971)");
    romaneio::Faturamento desk;
    TQuery r;
    r.SQL.SetText(QStringLiteral("SELECT 970 AS sequencial_romaneio"));
    r.Open();
    desk.Q_Romaneio = &r;
    romaneio::DefineFaturamento(&desk);
    F_DistribuicaoMarchant = CreateForm<TF_DistribuicaoMarchant>(Application);
    TF_DistribuicaoMarchant &f = *F_DistribuicaoMarchant;
    showAndActivate(&f);

    // (box, text typed, message); a refused box keeps the focus until it holds what it accepts
    const struct {
        const char *caixa, *texto;
        const char *mensagem;
    } casos[] = {
        {"Edit_Cliente", "502", "Cliente bloqueado ou não pertence a este Agente!"},
        {"Edit_Cliente", "501", ""},
        {"Edit_Distribuicao", "9799", "Distribuição não Cadastrada. Por Favor Verifique!"},
        {"Edit_Distribuicao", "9751", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caixa + std::string(" ") + c.texto);
        ASSERT_TRUE(focus(c.caixa, &f));
        retype(c.caixa, QString::fromLatin1(c.texto));
        if (*c.mensagem)
            dialogs.expectMessage(U(c.mensagem));
        pressTab();
        dialogs.verify();
        if (*c.mensagem) {
            EXPECT_EQ(focusedName(), c.caixa) << "a refused box keeps the focus";
        }
    }
    // the client's distribution brings its condition
    EXPECT_EQ(f.Label_Cliente->text(), QStringLiteral("Acougue A"));
    EXPECT_EQ(f.Edit_Distribuicao->Text(), QStringLiteral("9751"));
    EXPECT_EQ(f.Edit_Condicao->Text(), QStringLiteral("C28"));
    EXPECT_EQ(f.Label_Condicao->text(), QStringLiteral("28 dias"));

    // the condition must be one the client's situation allows
    const struct {
        const char *codigo, *mensagem, *rotulo;
    } condicoes[] = {
        {"C60", "Condição de Pagamento inexistente ou não permitida para este cliente ! ", ""},
        {"C99", "Condição de Pagamento inexistente ou não permitida para este cliente ! ", ""},
        {"C28", "", "28 dias"},
    };
    for (const auto &c : condicoes) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(focus("Edit_Condicao", &f));
        retype("Edit_Condicao", QString::fromLatin1(c.codigo));
        if (*c.mensagem)
            dialogs.expectMessage(U(c.mensagem));
        pressTab();
        dialogs.verify();
        EXPECT_EQ(f.Label_Condicao->text(), U(c.rotulo));
    }

    // the number of another client's distribution loads it whole, with its items
    sql("INSERT INTO erp_ven.distribuicao_marchant (id_distribuicao_marchant, codigo_cliente, sequencial_pedido) "
        "VALUES (9752, 9702, 9700);"
        " INSERT INTO erp_ven.distribuicao_marchant_item (id_distribuicao_marchant_item, id_distribuicao_marchant,"
        "   sequencial_produto, quantidade, valor_unitario) VALUES (97521, 9752, 971, 2, 20)");
    ASSERT_TRUE(focus("Edit_Distribuicao", &f));
    retype("Edit_Distribuicao", QStringLiteral("9752"));
    pressTab();
    EXPECT_EQ(f.Edit_Cliente->Text(), QStringLiteral("502"));
    EXPECT_EQ(f.Edit_Condicao->Text(), QStringLiteral("0"));
    EXPECT_EQ(f.Label_Condicao->text(), QString());
    EXPECT_EQ(f.Q_ItemDistribuicao->RecordCount(), 1);
    EXPECT_TRUE(f.b_desfaz->isEnabled());
    delete F_DistribuicaoMarchant.data();
    romaneio::DefineFaturamento(nullptr);
}

// The item dialog of the distribution by quantity: what is left bounds the quantity, an item
// being modified credits its own quantity until its product changes, and a quantity of 0 is
// refused.
TEST_F(DistribuicaoTest, TheItemDialogKeepsEachItemWithinWhatIsLeft)
{
    sql("DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 970;"
        " INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (970);"
        " UPDATE erp_ven.pedido SET sequencial_romaneio = 970 WHERE sequencial_pedido = 9700");
    romaneio::Faturamento desk;
    TQuery r;
    r.SQL.SetText(QStringLiteral("SELECT 970 AS sequencial_romaneio"));
    r.Open();
    desk.Q_Romaneio = &r;
    romaneio::DefineFaturamento(&desk);
    F_DistribuicaoMarchant = CreateForm<TF_DistribuicaoMarchant>(Application);
    TF_DistribuicaoMarchant &f = *F_DistribuicaoMarchant;
    showAndActivate(&f);
    f.Edit_Cliente->SetText(QStringLiteral("501"));
    ASSERT_TRUE(f.Edit_ClienteExit());
    const auto item = [&] {
        return sql("SELECT string_agg(sequencial_produto || ':' || trim_scale(quantidade) || ':' || trim_scale(valor_unitario), ' '"
                   " ORDER BY id_distribuicao_marchant_item) FROM erp_ven.distribuicao_marchant_item").toString();
    };

    using Detalhe = TF_DistribuicaoMarchantDetalhe;
    dialogs.expectModal<Detalhe>([&](Detalhe &) {
        type("DBEdit_Produto", "P972");
        type("DBEdit_Quantidade", "5");
        dialogs.expectMessage(U("Quantidade Informada maior que disponível ! Qtde a ser inserida: 3"));
        focus("DBEdit_Produto");
        EXPECT_EQ(f.Q_ItemDistribuicao->FieldByName("QUANTIDADE")->AsFloat(), 3);
        click("B_Grava");
    });
    click("b_adiciona", &f);
    EXPECT_EQ(item(), QStringLiteral("972:3:50")) << "the kit's price for its child";

    // Modifying: its own 3 are available though nothing of the product is left; another product
    // drops that credit.
    dialogs.expectModal<Detalhe>([&](Detalhe &) {
        EXPECT_EQ(focusedName(), QStringLiteral("DBEdit_Quantidade"));
        retype("DBEdit_Quantidade", "4");
        dialogs.expectMessage(U("Quantidade Informada maior que disponível ! Qtde a ser inserida: 3"));
        focus("DBEdit_Produto");
        retype("DBEdit_Produto", "P971");
        retype("DBEdit_Quantidade", "17");
        dialogs.expectMessage(U("Quantidade Informada maior que disponível ! Qtde a ser inserida: 16"));
        focus("DBEdit_Produto");
        retype("DBEdit_Quantidade", "12");
        focus("DBEdit_Produto");
        click("B_Grava");
    });
    click("b_modifica", &f);
    EXPECT_EQ(item(), QStringLiteral("971:12:50"));

    dialogs.expectModal<Detalhe>([&](Detalhe &) {
        type("DBEdit_Produto", "P972");
        type("DBEdit_Quantidade", "0");
        dialogs.expectMessage(U("Quantidade Informada deve ser maior que zero!"));
        click("B_Grava");
        dialogs.expectMessage(U("Dados alterados. Deseja gravar o registro?"), mrNo);
        click("B_Sair");
    });
    click("b_adiciona", &f);
    EXPECT_EQ(item(), QStringLiteral("971:12:50"));
    delete F_DistribuicaoMarchant.data();
    romaneio::DefineFaturamento(nullptr);
}

// Working out what is left, checking the agent's client, writing a header and an item, checking
// and undoing them: the order's items, the distributions and their items are reached by their
// keys' indexes, none read whole.
TEST_F(DistribuicaoTest, TheDistributionsReadingsGoThroughTheKeysIndexes)
{
    const QString leituras = romaneio::test::ConsultaLeiturasInteiras(
        {QStringLiteral("erp_ven.item_pedido"), QStringLiteral("erp_ven.pedido"), QStringLiteral("erp_ven.distribuicao_marchant"),
         QStringLiteral("erp_ven.distribuicao_marchant_item")});
    Local("BEGIN");
    Local("SET LOCAL enable_seqscan = off");
    const QString antes = Local(leituras).toString();
    EXPECT_EQ(RestanteDistribuir(9700, 971), Q(16)) << "10 + 3 kits x 2";
    EXPECT_TRUE(ClienteDoAgente(9700, 501));
    const qint64 d = GravaCabecalhoDistribuicao(9700, 9701, 4);
    GravaItemDistribuicao(d, 972, Q(1), Q(50));
    EXPECT_EQ(ValidaItemDistribuicao(9700, 972, Q(3), Q(0)), U("Quantidade Informada maior que disponível ! Qtde a ser inserida: 2"))
        << "3 kits hold 3, 1 distributed";
    EXPECT_TRUE(RestamItensDistribuir(9700));
    EXPECT_EQ(ExcluiDistribuicoesSemItens(9700), 0);
    DesfazDistribuicao(d);
    EXPECT_EQ(Local(leituras).toString(), antes);
    Local("ROLLBACK");
}

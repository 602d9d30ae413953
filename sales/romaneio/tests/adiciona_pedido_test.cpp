// Putting orders on a load list against the database: the overdue-client check with the
// supervisor's consent and the inclusion user and time on every attach, the same loading order
// for a whole call of the loading-order variant, the cost-object and marchant rules, removing
// orders, sending with the delivery order reversed, and sending an order back to shipping.
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Adiciona_Pedido_Romaneio.h"
#include "U_Adiciona_Pedido_Romaneio_Tela.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoTela.h"
#include "U_Adiciona_Pedido_Romaneio_Registro.h"
#include "DBCtrls.h"
#include "U_PesquisaGlobal5.h"
#include "ToolEdit.h"
#include "U_NumEdit.h"
#include "Buttons.h"
#include "ExtCtrls.h"

#include <QItemSelectionModel>
#include <QTextEdit>
#include "U_Login_Confirmacao.h"
#include "U_ConsultaClienteSefaz.h"
#include "Dialogs.h"
#include "UiDataBaseFixture.h"
#include "LeiturasInteiras.h"

using namespace erp::test;
using namespace romaneio;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

class AdicionaPedidoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        usuario = Local("SELECT upper(session_user)").toString();
        sql("DELETE FROM erp_ven.pedido WHERE sequencial_pedido BETWEEN 9000 AND 9099;"
            " DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio BETWEEN 900 AND 999;"
            " DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 9000 AND 9099;"
            " DELETE FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = 99;"
            " DELETE FROM erp_fin.cliente WHERE codigo_cliente IN (9101, 9102);"
            " DELETE FROM erp_ven.parametros WHERE codigo_empresa = 904;"
            " DELETE FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido IN (91, 92);"
            " DELETE FROM erp_rh.funcionario WHERE codigo_funcionario IN (93, 94);"
            " INSERT INTO erp_ven.parametros (codigo_empresa, valida_cliente_dev_romaneio, utiliza_ordem_entrega)"
            "   VALUES (904, 1, 1);"
            " INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, codigo_objeto_custo,"
            "   consulta_sit_cliente_sefaz) VALUES (91, 'Venda', 5, 0), (92, 'Outra', 6, 0);"
            " INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo) VALUES (99, 'CO');"
            " INSERT INTO erp_fin.cliente (codigo_cliente, razao_social) VALUES (9101, 'Em Dia Ltda'), (9102, 'Devedor Ltda');"
            " INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, id_especie_cobranca, numero_titulo,"
            "   data_vencimento, valor, codigo_empresa_local) VALUES (9001, 9102, 99, '77', '2026-11-30', 100, 904);"
            " INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, permite_cliente_dev_romaneio) VALUES"
            "   (93, 'Chefe', 'CHEFE', 1), (94, 'Auxiliar', 'AUXILIAR', 0);");
        for (int i = 1; i <= 4; ++i)
            sql(QStringLiteral("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
                               " sequencial_categoria_pedido, situacao, data_emissao) VALUES (%1, %2, 904, %3, 91, 'A', '2026-12-17')")
                    .arg(9000 + i)
                    .arg(100 + i)
                    .arg(i == 2 ? 9102 : 9101));
    }
    static PedidoRomaneio Pedido(int i) { return {9000 + i, 904, i == 2 ? 9102 : 9101}; }
    QString Inclusao(int i)
    {
        return sql(QStringLiteral("SELECT coalesce(sequencial_romaneio::text, '-') || '|' || coalesce(usuario_inclusao_romaneio, '-')"
                                  " || '|' || (data_inclusao_romaneio IS NOT NULL) || '|' || coalesce(ordem_carregamento, 0)"
                                  " FROM erp_ven.pedido WHERE sequencial_pedido = %1").arg(9000 + i))
            .toString();
    }
    void Supervisor(bool conectou, const QString &quem)
    {
        dialogs.expectModal<TF_Login_Confirmacao>([conectou, quem](TF_Login_Confirmacao &l) {
            l.conectou = conectou;
            l.current_user = quem;
            l.SetModalResult(conectou ? mrOk : mrCancel);
        });
    }
    QString usuario;
};

const QString PerguntaDevedor = QStringLiteral("O cliente \"9102 - Devedor Ltda\" possui título vencido desde 30/11/2026. "
                                               "Confirma a inclusão deste pedido no Romaneio?");

}  // namespace

TEST_F(AdicionaPedidoTest, EveryOrderIsCheckedForOverdueTitlesAndRecordsWhoAcceptedIt)
{
    const qint64 romaneio = CriaRomaneio(9001);
    EXPECT_EQ(sql(QStringLiteral("SELECT usuario_visto || '|' || expedido || '|' || codigo_objeto_custo FROM erp_ven.romaneio"
                                 " WHERE sequencial_romaneio = %1").arg(romaneio)).toString(),
              usuario + "|0|5");
    struct Caso {
        const char *nome;
        std::function<void()> script;
        bool incluido;
        QString quem;
    };
    const QList<Caso> casos = {
        {"the clerk says No", [&] { dialogs.expectMessage(PerguntaDevedor, mrNo); }, false, {}},
        {"the supervisor login is cancelled",
         [&] {
             dialogs.expectMessage(PerguntaDevedor, mrYes);
             Supervisor(false, {});
         },
         false, {}},
        {"a supervisor without the right",
         [&] {
             dialogs.expectMessage(PerguntaDevedor, mrYes);
             Supervisor(true, QStringLiteral("AUXILIAR"));
             dialogs.expectMessage(U("O usuário informado não possue permissão para incluir Cliente Inadimplente"));
         },
         false, {}},
        {"a supervisor with the right",
         [&] {
             dialogs.expectMessage(PerguntaDevedor, mrYes);
             Supervisor(true, QStringLiteral("CHEFE"));
         },
         true, QStringLiteral("CHEFE")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.script();
        const QList<qint64> r = IncluiPedidosRomaneio(romaneio, {Pedido(1), Pedido(2)});
        EXPECT_EQ(Inclusao(1), QStringLiteral("%1|%2|true|0").arg(romaneio).arg(usuario)) << "a client without debt";
        if (c.incluido) {
            EXPECT_EQ(r, (QList<qint64>{9001, 9002}));
            EXPECT_EQ(Inclusao(2), QStringLiteral("%1|%2|true|0").arg(romaneio).arg(c.quem));
        } else {
            EXPECT_EQ(r, QList<qint64>{9001});
            EXPECT_EQ(Inclusao(2), "-|-|false|0") << "the order stays available";
        }
    }
}

// A cheque the bank returned counts as a debt even before its due date: the clerk is asked about
// it as about an overdue title.
TEST_F(AdicionaPedidoTest, AReturnedChequeAsksLikeAnOverdueTitle)
{
    sql("DELETE FROM erp_fin.movimento_cheque_pre WHERE sequencial_cheque_pre = 9001;"
        " DELETE FROM erp_fin.cheque_pre WHERE sequencial_cheque_pre = 9001;"
        " DELETE FROM erp_fin.motivo_devolucao WHERE codigo_motivo_devolucao = 11;"
        " INSERT INTO erp_fin.motivo_devolucao VALUES (11, 'Sem fundos');"
        " INSERT INTO erp_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa_local, numero_cheque, vencimento, valor,"
        "   codigo_cliente) VALUES (9001, 904, '000321', current_date + 5, 50, 9101);"
        " INSERT INTO erp_fin.movimento_cheque_pre (id_movimento_cheque_pre, sequencial_cheque_pre, tipo, codigo_motivo_devolucao)"
        "   VALUES (9001, 9001, 2, 11)");
    const QString vencimento = sql("SELECT to_char(current_date + 5, 'DD/MM/YYYY')").toString();
    const qint64 romaneio = CriaRomaneio(9001);
    dialogs.expectMessage(U("O cliente \"9101 - Em Dia Ltda\" possui título vencido desde ") + vencimento, mrNo);
    EXPECT_EQ(IncluiPedidosRomaneio(romaneio, {Pedido(1)}), QList<qint64>{});
    EXPECT_EQ(Inclusao(1), "-|-|false|0");
    sql("DELETE FROM erp_fin.movimento_cheque_pre WHERE sequencial_cheque_pre = 9001;"
        " DELETE FROM erp_fin.cheque_pre WHERE sequencial_cheque_pre = 9001");
}

TEST_F(AdicionaPedidoTest, WithoutTheCompanysCheckNoQuestionIsAskedAndTheVariantWritesOneLoadingOrder)
{
    sql("UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 0 WHERE codigo_empresa = 904");
    const qint64 romaneio = CriaRomaneio(9001);
    const QList<qint64> r = IncluiPedidosRomaneio(romaneio, {Pedido(1), Pedido(2), Pedido(3)}, 4);
    EXPECT_EQ(r.size(), 3);
    for (int i : {1, 2, 3})
        EXPECT_EQ(Inclusao(i), QStringLiteral("%1|%2|true|4").arg(romaneio).arg(usuario));
    RenumeraOrdemCarregamento(romaneio);
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(numero_pedido || ':' || ordem_carregamento, ',' ORDER BY numero_pedido)"
                                 " FROM erp_ven.pedido WHERE sequencial_romaneio = %1").arg(romaneio)).toString(),
              "101:1,102:2,103:3");
}

TEST_F(AdicionaPedidoTest, TheCostObjectAndMarchantRulesRefuse)
{
    const qint64 romaneio = CriaRomaneio(9001);
    sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 92 WHERE sequencial_pedido = 9003");
    EXPECT_TRUE(ValidaObjetoCustoRomaneio({9001, 9004}, romaneio).isEmpty());
    EXPECT_EQ(ValidaObjetoCustoRomaneio({9001, 9003, 9004}, romaneio),
              U("A categoria do pedido (9003) não possui o mesmo objeto de custo do romaneio!"));

    struct Caso {
        int marchant, outros;
        RegraMarchant normal, carregamento;
    };
    const Caso casos[] = {
        {0, 3, RegraMarchant::Todos, RegraMarchant::Todos},
        {1, 0, RegraMarchant::SoMarchant, RegraMarchant::SoMarchant},
        {2, 0, RegraMarchant::Recusa, RegraMarchant::Recusa},
        {1, 2, RegraMarchant::SemMarchant, RegraMarchant::Recusa},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.marchant * 10 + c.outros);
        EXPECT_EQ(ClassificaMarchant(c.marchant, c.outros), c.normal);
        EXPECT_EQ(ClassificaMarchantCarregamento(c.marchant, c.outros), c.carregamento);
    }
}

TEST_F(AdicionaPedidoTest, RemovingSendingAndGoingBackToShipping)
{
    sql("UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 0 WHERE codigo_empresa = 904");
    const qint64 romaneio = CriaRomaneio(9001);
    IncluiPedidosRomaneio(romaneio, {Pedido(1), Pedido(2), Pedido(3), Pedido(4)});
    RenumeraOrdemCarregamento(romaneio);
    sql("UPDATE erp_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 9004");
    dialogs.expectMessage(U("Operação não Permitida! O Pedido (9004), está Faturado!"));
    EXPECT_FALSE(RemovePedidosRomaneio(romaneio, {9002, 9004}));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido WHERE sequencial_romaneio IS NOT NULL AND sequencial_pedido > 9000"
                  " AND sequencial_pedido < 9010").toInt(), 4) << "nothing removed";
    sql("UPDATE erp_ven.pedido SET situacao = 'A' WHERE sequencial_pedido = 9004");
    EXPECT_TRUE(RemovePedidosRomaneio(romaneio, {9004}));
    EXPECT_EQ(Inclusao(4), "-|" + usuario + "|true|0");

    // Loaded A, B, C (1, 2, 3): sent as C 1, B 2, A 3.
    ASSERT_TRUE(EnviaExpedicao(romaneio, 904, QStringLiteral("Doca 3")));
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(numero_pedido || ':' || ordem_carregamento, ',' ORDER BY numero_pedido)"
                                 " FROM erp_ven.pedido WHERE sequencial_romaneio = %1").arg(romaneio)).toString(),
              "101:3,102:2,103:1");
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido || observacoes FROM erp_ven.romaneio WHERE sequencial_romaneio = %1")
                      .arg(romaneio)).toString(),
              "1Doca 3");

    const qint64 outro = CriaRomaneio(9004);
    sql("DELETE FROM erp_ven.parametros WHERE codigo_empresa = 904");
    dialogs.expectMessage(U("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. "));
    EXPECT_FALSE(EnviaExpedicao(outro, 904, QStringLiteral("x")));
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(outro)).toInt(), 0);
    IncluiPedidosRomaneio(outro, {Pedido(4)});
    EXPECT_TRUE(RemovePedidosRomaneio(outro, {9004}));
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(outro)).toInt(), 0)
        << "an emptied load list of its creator goes";

    sql("UPDATE erp_ven.pedido SET expedido = 1 WHERE sequencial_pedido IN (9001, 9002);"
        " UPDATE erp_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 9002");
    dialogs.expectMessage(U("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!"));
    EXPECT_FALSE(VoltaParaExpedicao(9002));
    EXPECT_TRUE(VoltaParaExpedicao(9001));
    EXPECT_EQ(sql("SELECT string_agg(expedido::text, ',' ORDER BY sequencial_pedido) FROM erp_ven.pedido"
                  " WHERE sequencial_pedido IN (9001, 9002)").toString(), "0,1");
}

TEST_F(AdicionaPedidoTest, TheScreenAttachesSelectedAndAllOrdersThroughTheClientCheckAndSends)
{
    sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
        " UPDATE erp_ven.pedido SET fechado = 1 WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
        "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g");
    F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
    TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
    f.codigoEmpresa = 904;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    showAndActivate(&f);
    ASSERT_EQ(f.Q_Pedidos->RecordCount(), 4);

    f.DBGrid1->clearSelection();
    dialogs.expectMessage(U("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada"));
    f.b_AdicionaClick(nullptr);
    // Rows 1 and 3 (orders 9001 and 9003).
    f.DBGrid1->clearSelection();
    f.DBGrid1->selectionModel()->select(f.DBGrid1->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.DBGrid1->selectionModel()->select(f.DBGrid1->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.b_AdicionaClick(nullptr);
    ASSERT_FALSE(f.sequencial_romaneio.isEmpty());
    const QString r = f.sequencial_romaneio;
    EXPECT_EQ(f.Label4->Caption(), "2");
    EXPECT_EQ(Inclusao(1), QStringLiteral("%1|%2|true|1").arg(r, usuario));
    EXPECT_EQ(Inclusao(3), QStringLiteral("%1|%2|true|2").arg(r, usuario));

    // ">>" on the shown load list: the overdue client is asked about too.
    dialogs.expectMessage(PerguntaDevedor, mrNo);
    f.b_Adiciona_TodosClick(nullptr);
    EXPECT_EQ(Inclusao(2), "-|-|false|0") << "refused, stays available";
    EXPECT_EQ(Inclusao(4).section('|', 0, 2), QStringLiteral("%1|%2|true").arg(r, usuario));
    EXPECT_EQ(f.Q_Pedidos->RecordCount(), 1);

    f.Edit1->SetText(QStringLiteral("Doca 1"));
    dialogs.expectMessage(QStringLiteral("Romaneio %1 enviado para a expedição.").arg(f.sequencial_romaneio)).withType(mtInformation);
    f.b_EnviarClick(nullptr);
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido || observacoes FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(r))
                  .toString(), "1Doca 1");
    EXPECT_TRUE(f.B_Sair->isEnabled());
    delete F_AdicionaPedidoRomaneio.data();
}

// "Identificar clientes por" names the clients of both grids by trade or corporate name.
TEST_F(AdicionaPedidoTest, ClientsAreNamedByTradeOrCorporateNameInBothGrids)
{
    sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
        " UPDATE erp_ven.pedido SET fechado = 1 WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
        "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g");
    F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
    TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
    f.codigoEmpresa = 904;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    showAndActivate(&f);
    EXPECT_EQ(f.rdgNomeSocialRazaoSocial->Caption(), U("Identificar clientes por"));
    EXPECT_EQ(f.rdgNomeSocialRazaoSocial->ItemIndex(), 0);
    const struct { int item; const char *titulo, *campo; } casos[] = {
        {1, "Razão Social", "RAZAO_SOCIAL_CLIENTE"}, {0, "Nome Fantasia", "FANTASIA"}};
    for (const auto &c : casos) {
        f.rdgNomeSocialRazaoSocial->SetItemIndex(c.item);
        f.rdgNomeSocialRazaoSocialPropertiesChange();
        for (TDBGrid *g : {f.DBGrid1, f.DBGrid2}) {
            TColumn *col = g->ColumnByFieldName(QString::fromLatin1(c.campo));
            ASSERT_NE(col, nullptr) << c.campo;
            EXPECT_EQ(col->Title(), U(c.titulo));
        }
    }
    delete F_AdicionaPedidoRomaneio.data();
}

TEST_F(AdicionaPedidoTest, TheLoadingOrderVariantChecksTheCostObjectAndNumbersACallAlike)
{
    sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
        " UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 0 WHERE codigo_empresa = 904;"
        " UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 92 WHERE sequencial_pedido = 9002;"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
        "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g");
    F_AdicionaPedidoRomaneioCarregamento = CreateForm<TF_AdicionaPedidoRomaneioCarregamento>(Application);
    TF_AdicionaPedidoRomaneioCarregamento &f = *F_AdicionaPedidoRomaneioCarregamento;
    f.codigoEmpresa = 904;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    showAndActivate(&f);
    ASSERT_EQ(f.Q_Pedidos->RecordCount(), 4) << "open orders too";
    const auto seleciona = [&](QList<int> linhas) {
        f.DBGrid1->clearSelection();
        for (int l : linhas)
            f.DBGrid1->selectionModel()->select(f.DBGrid1->model()->index(l, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    seleciona({0, 2});
    f.b_AdicionaClick(nullptr);
    const QString r = f.sequencial_romaneio;
    EXPECT_EQ(Inclusao(1), QStringLiteral("%1|%2|true|1").arg(r, usuario));
    EXPECT_EQ(Inclusao(3), QStringLiteral("%1|%2|true|2").arg(r, usuario));

    // Order 9002's category has another cost object: nothing of that call is attached.
    ASSERT_EQ(f.Q_Pedidos->RecordCount(), 2);
    seleciona({0, 1});
    dialogs.expectMessage(U("A categoria do pedido (9002) não possui o mesmo objeto de custo do romaneio!"));
    f.b_AdicionaClick(nullptr);
    EXPECT_EQ(Inclusao(4), "-|-|false|0");
    sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 91 WHERE sequencial_pedido = 9002");
    seleciona({0, 1});
    f.b_AdicionaClick(nullptr);
    EXPECT_EQ(Inclusao(2), QStringLiteral("%1|%2|true|4").arg(r, usuario)) << "the count of orders now on the list";
    EXPECT_EQ(Inclusao(4), QStringLiteral("%1|%2|true|4").arg(r, usuario));

    f.Close();
    processEvents();
    EXPECT_TRUE(f.Visible()) << "the screen keeps a load list with orders";
    dialogs.expectMessage(QStringLiteral("Romaneio %1 enviado para a expedição.").arg(f.sequencial_romaneio)).withType(mtInformation);
    f.b_EnviarClick(nullptr);
    delete F_AdicionaPedidoRomaneioCarregamento.data();
}

TEST_F(AdicionaPedidoTest, AnExistingOpenLoadListIsChosenInTheSelectionDialog)
{
    sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
        " DELETE FROM erp_fin.regiao_usuario WHERE sequencial_regiao_venda = 94;"
        " UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 0 WHERE codigo_empresa = 904;"
        " UPDATE erp_ven.pedido SET fechado = 1, sequencial_regiao_venda = 94 WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
        "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g;"
        " INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, sequencial_regiao_venda, usuario_visto, expedido)"
        "   VALUES (950, 904, localtimestamp, 94, 'COLEGA', 0), (951, 904, localtimestamp, 94, 'COLEGA', 0);"
        " UPDATE erp_ven.romaneio SET numero_lacre = '77' WHERE sequencial_romaneio = 951;"
        " UPDATE erp_ven.pedido SET sequencial_romaneio = 950, ordem_carregamento = 3 WHERE sequencial_pedido = 9004;"
        " INSERT INTO erp_fin.regiao_usuario (usuario, sequencial_regiao_venda) VALUES ('COLEGA', 94)");
    F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
    TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
    f.codigoEmpresa = 904;
    f.alterarPedidos = 1;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    showAndActivate(&f);
    f.DBGrid1->clearSelection();
    for (int l : {0, 1})
        f.DBGrid1->selectionModel()->select(f.DBGrid1->model()->index(l, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialogs.expectMessage(U("Deseja gerar um novo romaneio? "), mrNo);
    dialogs.expectModal<TF_DigitacaoPedidoSelecionaRomaneio>([&](TF_DigitacaoPedidoSelecionaRomaneio &d) {
        d.SpeedButton1Click(nullptr);
        EXPECT_EQ(d.NumEdit1->Value(), 950);
        d.NumEdit1->SetValue(951);
        d.B_SairClick(nullptr);
        EXPECT_EQ(d.ModalResult(), mrNone) << "not found: the dialog stays";
        d.NumEdit1->SetValue(950);
        d.B_SairClick(nullptr);
    });
    // The lookup offers the open list only (951 is sealed).
    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
        EXPECT_EQ(p.Query->RecordCount(), 1);
        EXPECT_EQ(p.Query->FieldByNumber(1)->AsInteger(), 950);
        click("B_OK", &p);
    });
    dialogs.expectMessage(U("Atenção! Romaneio não encontrado."));
    f.b_AdicionaClick(nullptr);
    EXPECT_EQ(f.existe_romaneio, 1);
    EXPECT_EQ(Inclusao(1), "950|" + usuario + "|true|4") << "after the list's highest loading order";
    EXPECT_EQ(Inclusao(2), "950|" + usuario + "|true|5");
    EXPECT_EQ(f.Label4->Caption(), "3");
    dialogs.expectMessage(QStringLiteral("Romaneio %1 enviado para a expedição.").arg(f.sequencial_romaneio)).withType(mtInformation);
    f.b_EnviarClick(nullptr);
    delete F_AdicionaPedidoRomaneio.data();
}

TEST_F(AdicionaPedidoTest, TheScreenFiltersSortsMovesTheLoadingOrderAndChecksTheFreightBeforeSending)
{
    sql(QStringLiteral(
            "DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
            " UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 0, validar_tipo_frete_romaneio = 1"
            "  WHERE codigo_empresa = 904;"
            " UPDATE erp_ven.pedido SET fechado = 1, data_entrega = '2026-12-28',"
            "   usuario_digitacao = CASE WHEN sequencial_pedido IN (9001, 9002) THEN '%1' ELSE 'OUTRO' END"
            "  WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
            " UPDATE erp_ven.pedido SET data_entrega = '2026-12-20' WHERE sequencial_pedido = 9003;"
            " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
            "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g")
            .arg(usuario));
    TF_DigitacaoPedido lista(nullptr);
    lista.CodigoEmpresa = 904;
    lista.AbreParametros();
    F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
    TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
    f.codigoEmpresa = 904;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    f.visualizaPedidosUsuario = 1;
    f.digitacaoPedido = &lista;
    showAndActivate(&f);
    auto pedidos = [&f] {
        QList<qint64> r;
        for (f.Q_Pedidos->First(); !f.Q_Pedidos->Eof(); f.Q_Pedidos->Next())
            r << f.Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
        return r;
    };
    // Restricted to the user's own orders, and the box cannot be unticked.
    EXPECT_TRUE(f.chkMeusPedidos->Checked());
    EXPECT_FALSE(f.chkMeusPedidos->isEnabled());
    EXPECT_EQ(pedidos(), (QList<qint64>{9001, 9002}));
    f.chkMeusPedidos->SetChecked(false);
    f.chkMeusPedidosClick(nullptr);
    EXPECT_EQ(pedidos(), (QList<qint64>{9001, 9002, 9003, 9004}));

    // Delivery-date filter: ticking proposes today, Filtrar applies the range, unticking restores.
    EXPECT_FALSE(f.B_Filtrar->isEnabled());
    f.CHK_FiltroData->SetChecked(true);
    f.CHK_FiltroDataClick(nullptr);
    EXPECT_TRUE(f.B_Filtrar->isEnabled());
    EXPECT_FALSE(f.DataInicialFiltro->IsEmpty());
    f.DataInicialFiltro->SetText(QStringLiteral("19/12/2026"));
    f.DataFinalFiltro->SetText(QStringLiteral("21/12/2026"));
    f.B_FiltrarClick(nullptr);
    EXPECT_EQ(pedidos(), QList<qint64>{9003});
    f.CHK_FiltroData->SetChecked(false);
    f.CHK_FiltroDataClick(nullptr);
    EXPECT_TRUE(f.DataInicialFiltro->IsEmpty());
    f.B_FiltrarClick(nullptr);
    EXPECT_EQ(pedidos().size(), 4);

    // Title click sorts by the column; a second column replaces the first order.
    TColumn *entrega = f.DBGrid1->ColumnByFieldName(QStringLiteral("DATA_ENTREGA"));
    ASSERT_NE(entrega, nullptr);
    f.CliqueTitulo(entrega);
    EXPECT_EQ(pedidos().first(), 9003);
    EXPECT_EQ(pedidos().size(), 4);

    // Up and down: the first order cannot go up, the last cannot go down.
    f.b_Adiciona_TodosClick(nullptr);
    ASSERT_EQ(f.Q_Pedido_Romaneio->RecordCount(), 4);
    const QString r = f.sequencial_romaneio;
    auto ordem = [this, &r] {
        return sql(QStringLiteral("SELECT string_agg(sequencial_pedido::text, ',' ORDER BY ordem_carregamento)"
                                  " FROM erp_ven.pedido WHERE sequencial_romaneio = %1").arg(r)).toString();
    };
    const QString antes = ordem();
    f.Q_Pedido_Romaneio->First();
    EXPECT_FALSE(f.b_Sobe->isEnabled());
    EXPECT_TRUE(f.b_Desce->isEnabled());
    f.Q_Pedido_Romaneio->Last();
    EXPECT_TRUE(f.b_Sobe->isEnabled());
    EXPECT_FALSE(f.b_Desce->isEnabled());
    const qint64 ultimo = f.Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    f.b_SobeClick(nullptr);
    QStringList esperado = antes.split(',');
    esperado.swapItemsAt(2, 3);
    EXPECT_EQ(ordem(), esperado.join(','));
    EXPECT_EQ(f.Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(), ultimo) << "stays on the moved order";
    EXPECT_TRUE(f.b_Desce->isEnabled());
    f.b_DesceClick(nullptr);
    EXPECT_EQ(ordem(), antes);

    // Mixed freight modalities: the order list's check refuses the send.
    sql("UPDATE erp_ven.pedido SET codigo_modalidade_frete = 1 WHERE sequencial_pedido = 9002");
    dialogs.expectMessage(U("Não podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes."));
    f.b_EnviarClick(nullptr);
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(r)).toInt(), 0);
    sql("UPDATE erp_ven.pedido SET codigo_modalidade_frete = NULL WHERE sequencial_pedido = 9002");
    dialogs.expectMessage(QStringLiteral("Romaneio %1 enviado para a expedição.").arg(f.sequencial_romaneio)).withType(mtInformation);
    f.b_EnviarClick(nullptr);
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(r)).toInt(), 1);
    delete F_AdicionaPedidoRomaneio.data();
}

TEST_F(AdicionaPedidoTest, AShownLoadListHoldingAMarchantOrderTakesNoOtherOrder)
{
    sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
        " DELETE FROM erp_fin.representante WHERE codigo_representante = 97;"
        " DELETE FROM erp_fin.tipo_comissao WHERE id_tipo_comissao = 97;"
        " INSERT INTO erp_fin.tipo_comissao (id_tipo_comissao, descricao, composicao) VALUES (97, 'Marchant', 'R');"
        " INSERT INTO erp_fin.representante (codigo_representante, id_entidade, id_tipo_comissao) VALUES (97, 555, 97);"
        " UPDATE erp_fin.cliente SET id_entidade = 555 WHERE codigo_cliente = 9101;"
        " UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 0 WHERE codigo_empresa = 904;"
        " UPDATE erp_ven.pedido SET fechado = 1 WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
        " UPDATE erp_ven.pedido SET codigo_representante = 97 WHERE sequencial_pedido = 9001;"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
        "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g");
    F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
    TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
    f.codigoEmpresa = 904;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    showAndActivate(&f);
    auto seleciona = [&f](int linha) {
        f.DBGrid1->clearSelection();
        f.DBGrid1->selectionModel()->select(f.DBGrid1->model()->index(linha, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    seleciona(0);  // the marchant order alone makes its own load list
    f.b_AdicionaClick(nullptr);
    ASSERT_EQ(f.Q_Pedido_Romaneio->RecordCount(), 1);
    EXPECT_EQ(Inclusao(1).section('|', 0, 0), f.sequencial_romaneio);
    seleciona(1);  // order 9003
    dialogs.expectMessage(U("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "));
    f.b_AdicionaClick(nullptr);
    dialogs.expectMessage(U("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "));
    f.b_Adiciona_TodosClick(nullptr);
    EXPECT_EQ(Inclusao(3), "-|-|false|0");
    EXPECT_EQ(f.Q_Pedidos->RecordCount(), 3);
    f.b_Remove_TodosClick(nullptr);
    delete F_AdicionaPedidoRomaneio.data();
}

namespace {

// With no order to take, the screen says what keeps the period's orders off a load list, counted
// by reason; an order approved afterwards is listed and the text goes.
TEST_F(AdicionaPedidoTest, AnEmptyScreenSaysWhyNoOrderCanBeLoaded)
{
    struct Caso {
        const char *sql, *texto;
    };
    const QString cabeca = U("Nenhum pedido de 01/12/2026 a 31/12/2026 pode entrar no romaneio: ");
    const Caso casos[] = {
        {"UPDATE erp_ven.pedido SET situacao = 'E', fechado = 1 WHERE sequencial_pedido BETWEEN 9001 AND 9004",
         "4 pedido(s) fechado(s) aguardando aprovação (situação Pendente)."},
        {"UPDATE erp_ven.pedido SET situacao = 'E', fechado = 1 WHERE sequencial_pedido = 9001;"
         " UPDATE erp_ven.pedido SET situacao = 'A', fechado = 0 WHERE sequencial_pedido = 9002;"
         " UPDATE erp_ven.pedido SET situacao = 'A', fechado = 1 WHERE sequencial_pedido = 9003;"
         " DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido = 9003;"
         " UPDATE erp_ven.pedido SET situacao = 'R', fechado = 1 WHERE sequencial_pedido = 9004",
         "1 pedido(s) fechado(s) aguardando aprovação (situação Pendente); 1 pedido(s) ainda não fechado(s); "
         "1 pedido(s) sem itens; 1 pedido(s) reprovado(s)."},
        {"UPDATE erp_ven.pedido SET situacao = 'A', fechado = 1, situacao_sintegra = 'B' WHERE sequencial_pedido BETWEEN 9001 AND 9004",
         "4 pedido(s) com o cliente bloqueado ou não consultado no Sintegra."},
        {"UPDATE erp_ven.pedido SET situacao = 'C', fechado = 1 WHERE sequencial_pedido BETWEEN 9001 AND 9004",
         "só entram pedidos aprovados, fechados, com itens e fora de outro romaneio."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
            " UPDATE erp_ven.pedido SET situacao_sintegra = NULL WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
            " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
            "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g");
        sql(QString::fromUtf8(c.sql));
        F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
        TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
        f.codigoEmpresa = 904;
        f.DATA = QDate(2026, 12, 1);
        f.DATA_FINAL = QDate(2026, 12, 31);
        showAndActivate(&f);
        EXPECT_EQ(f.Q_Pedidos->RecordCount(), 0);
        EXPECT_TRUE(f.LblSemPedidos->isVisible());
        EXPECT_EQ(f.LblSemPedidos->Caption(), cabeca + QString::fromUtf8(c.texto));
        delete F_AdicionaPedidoRomaneio.data();
    }

    // The pending order approved: listed, and nothing to explain.
    sql("UPDATE erp_ven.pedido SET situacao = 'A', fechado = 1 WHERE sequencial_pedido = 9001");
    F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
    TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
    f.codigoEmpresa = 904;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    showAndActivate(&f);
    EXPECT_EQ(f.Q_Pedidos->RecordCount(), 1);
    EXPECT_FALSE(f.LblSemPedidos->isVisible());
    delete F_AdicionaPedidoRomaneio.data();
}

TEST_F(AdicionaPedidoTest, TheOrderListsGerarRomaneioOpensTheScreenOnTheListedOrders)
{
    sql(QStringLiteral(
            "DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
            " UPDATE erp_ven.pedido SET fechado = 1, sequencial_regiao_venda = NULL WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
            " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
            "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g;"
            " INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (904, 'Filial 904') ON CONFLICT DO NOTHING;"
            " DELETE FROM erp.empresa_usuario WHERE username = '%1';"
            " DELETE FROM erp_rh.funcionario WHERE username = '%1';"
            " INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos,"
            "   permite_gerar_rom_tela_pedido) VALUES (95, 'Expedição', '%1', 1, 1);"
            " DELETE FROM erp.config_erp; INSERT INTO erp.config_erp (gerar_romaneio_pedido) VALUES (1)")
            .arg(usuario));
    Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
          " set_config('erp.no_delete', '0', false)");
    RegistraAdicionaPedidoRomaneio();
    auto *tela = CreateForm<TF_DigitacaoPedidoTela>(Application);
    showAndActivate(tela);
    tela->ComboPeriodo->SetText(QStringLiteral("Periodo Personalizado"));
    tela->DataInicial->SetDate(QDateToDateTime(QDate(2026, 12, 1)));
    tela->DataFinal->SetDate(QDateToDateTime(QDate(2026, 12, 31)));
    tela->ComboCampo->SetText(QStringLiteral("Cliente"));
    tela->Word_Search->SetText(QStringLiteral("9101"));
    tela->ComboEmpresa->SetKeyValue(904);
    tela->ComboEmpresaCloseUp(nullptr);  // choosing the company runs the search
    ASSERT_EQ(tela->MainTable->RecordCount(), 3);
    ASSERT_TRUE(tela->B_Carregamento->isEnabled());

    dialogs.expectModal<TF_AdicionaPedidoRomaneio>([&](TF_AdicionaPedidoRomaneio &f) {
        EXPECT_EQ(f.codigoEmpresa, 904);
        EXPECT_EQ(f.digitacaoPedido, tela->Lista);
        QStringList pedidos;
        for (f.Q_Pedidos->First(); !f.Q_Pedidos->Eof(); f.Q_Pedidos->Next())
            pedidos << f.Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsString();
        pedidos.sort();
        EXPECT_EQ(pedidos, (QStringList{"9001", "9003", "9004"})) << "the orders the list shows";
        f.Close();
    });
    click("B_Carregamento", tela);

    sql("UPDATE erp_ven.parametros SET utiliza_ordem_carregamento = 1 WHERE codigo_empresa = 904");
    tela->Lista->AbreParametros();
    dialogs.expectModal<TF_AdicionaPedidoRomaneioCarregamento>([&](TF_AdicionaPedidoRomaneioCarregamento &f) {
        EXPECT_EQ(f.Q_Pedidos->RecordCount(), 4) << "this variant takes every order of the period";
        f.Close();
    });
    click("B_Carregamento", tela);
    delete tela;
    DefineAdicionaPedidoRomaneio({});
}

}  // namespace

// A load list whose orders went to a route planner keeps its load unless the user may change it.
TEST_F(AdicionaPedidoTest, ARouteIntegratedLoadListNeedsTheRightToChangeItsLoad)
{
    sql("DELETE FROM erp_ven.pedido_integracao WHERE sequencial_pedido BETWEEN 9000 AND 9099;"
        " INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (960, 904);"
        " UPDATE erp_ven.pedido SET sequencial_romaneio = 960 WHERE sequencial_pedido = 9004;"
        " UPDATE erp_ven.parametros SET layout_exportacao_dados = 2 WHERE codigo_empresa = 904;"
        " INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, permite_alterar_rom_integrado)"
        "   VALUES (93, 'Eu', upper(session_user), 0)"
        "   ON CONFLICT (codigo_funcionario) DO UPDATE SET username = upper(session_user), permite_alterar_rom_integrado = 0");
    const QString aviso = U("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no "
                            "Roteirizador Visilog! Verifique!");
    struct Caso {
        const char *nome;
        const char *situacao;  // of the order's integration row; empty: none
        int direito;
        bool permitido;
    };
    const Caso casos[] = {
        {"never integrated", "", 0, true},
        {"pending integration", "P", 0, true},
        {"sent, no right", "E", 0, false},
        {"returned, no right", "R", 0, false},
        {"returned, with the right", "R", 1, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM erp_ven.pedido_integracao WHERE sequencial_pedido = 9004;"
                           " UPDATE erp_rh.funcionario SET permite_alterar_rom_integrado = %1 WHERE codigo_funcionario = 93")
                .arg(c.direito));
        if (*c.situacao)
            sql(QStringLiteral("INSERT INTO erp_ven.pedido_integracao (sequencial_pedido, situacao_integracao) VALUES (9004, '%1')")
                    .arg(QString::fromLatin1(c.situacao)));
        if (!c.permitido)
            dialogs.expectMessage(aviso).withType(mtWarning);
        EXPECT_EQ(romaneio::VerificaPermissaoRoteirizacao(960), c.permitido);
    }
}

// Sending asks the taxpayer registry about the clients when the orders' category wants it; orders
// that could not be consulted (here: no registry service configured) hold the load list back
// unless released.
TEST_F(AdicionaPedidoTest, SendingChecksTheClientsInTheTaxRegistry)
{
    sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
        " DELETE FROM erp_nfe.parametros WHERE codigo_empresa = 904;"
        " UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 0 WHERE codigo_empresa = 904;"
        " UPDATE erp_ven.pedido SET fechado = 1 WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
        "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g");
    F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
    TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
    f.codigoEmpresa = 904;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    showAndActivate(&f);
    f.DBGrid1->clearSelection();
    f.DBGrid1->selectionModel()->select(f.DBGrid1->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.b_AdicionaClick(nullptr);
    const QString r = f.sequencial_romaneio;
    ASSERT_FALSE(r.isEmpty());
    sql(QStringLiteral("UPDATE erp_ven.categoria_pedido SET consulta_sit_cliente_sefaz = NULL WHERE sequencial_categoria_pedido = 91;"
                       " UPDATE erp_ven.romaneio SET local_expedicao = 'L' WHERE sequencial_romaneio = %1;"
                       " UPDATE erp_fin.cliente SET tipo_pessoa = 'J', cgc = '11222333000181', uf = 'SP' WHERE codigo_cliente = 9101;"
                       " DELETE FROM erp_fin.historico_bloqueio_cliente WHERE codigo_cliente = 9101")
            .arg(r));
    dialogs.expectModal<TF_ExpedicaoNovoConsultaClienteSefaz>([&](TF_ExpedicaoNovoConsultaClienteSefaz &c) {
        EXPECT_EQ(c.qtdeNaoConsultado, 1);
        EXPECT_FALSE(c.redtResultado->toPlainText().isEmpty()) << "the window shows the orders it looked up";
        click("B_Sair");
    });
    dialogs.expectMessage(U("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?"),
                          mrNo);
    // The window is created whole before it shows: no warning of a form shown before its creation.
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        avisos << m;
    });
    f.b_EnviarClick(nullptr);
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(avisos.filter(QStringLiteral("before its OnCreate ran")).isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(r)).toInt(), 0);
    EXPECT_EQ(f.sequencial_romaneio, r) << "the load list stays on the screen";

    // A blocked client stops the send outright.
    sql("INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente)"
        " VALUES (-9101, now(), 'B', 9101)");
    dialogs.expectModal<TF_ExpedicaoNovoConsultaClienteSefaz>([&](TF_ExpedicaoNovoConsultaClienteSefaz &c) {
        EXPECT_TRUE(c.bloqueado);
        click("B_Sair");
    });
    dialogs.expectMessage(U("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + r + U(") possui Cliente(s) Bloqueado(s). ")).withType(mtError);
    f.b_EnviarClick(nullptr);
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(r)).toInt(), 0);
    sql("DELETE FROM erp_fin.historico_bloqueio_cliente WHERE codigo_cliente = 9101");

    sql("UPDATE erp_ven.categoria_pedido SET consulta_sit_cliente_sefaz = 0 WHERE sequencial_categoria_pedido = 91");
    dialogs.expectMessage(QStringLiteral("Romaneio %1 enviado para a expedição.").arg(f.sequencial_romaneio)).withType(mtInformation);
    f.b_EnviarClick(nullptr);
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(r)).toInt(), 1);
    delete F_AdicionaPedidoRomaneio.data();
}

TEST_F(AdicionaPedidoTest, TheUsersUnsentLoadListIsReopenedFromTheRomaneioButton)
{
    sql(QStringLiteral("DELETE FROM erp_ven.pedido_integracao WHERE sequencial_pedido BETWEEN 9000 AND 9099;"
        " DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
        " UPDATE erp_ven.pedido SET fechado = 1 WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_faturar)"
        "   SELECT 90000 + 10 * g, 9000 + g, 100 FROM generate_series(1, 4) g;"
        " DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio IN (960, 961, 962);"
        " UPDATE erp_ven.romaneio SET expedido = 1 WHERE usuario_visto = '%1';"
        " INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, usuario_visto, expedido)"
        "   VALUES (960, 904, localtimestamp, 'COLEGA', 0), (961, 904, localtimestamp, '%1', 1)").arg(usuario));
    F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
    TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
    f.codigoEmpresa = 904;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    showAndActivate(&f);
    EXPECT_FALSE(f.b_Romaneio->isVisible()) << "another user's and sent load lists do not count";
    f.close();
    sql(QStringLiteral("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, usuario_visto, expedido)"
        "   VALUES (962, 904, localtimestamp, '%1', 0);"
        " UPDATE erp_ven.pedido SET sequencial_romaneio = 962, ordem_carregamento = 1 WHERE sequencial_pedido = 9004").arg(usuario));
    showAndActivate(&f);
    ASSERT_TRUE(f.b_Romaneio->isVisible());
    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
        EXPECT_EQ(p.Query->RecordCount(), 1);
        EXPECT_EQ(p.Query->FieldByNumber(1)->AsInteger(), 962);
        click("B_OK", &p);
    });
    click("b_Romaneio", &f);
    EXPECT_EQ(f.sequencial_romaneio, QStringLiteral("962"));
    EXPECT_EQ(f.Label4->Caption(), "1");
    EXPECT_FALSE(f.B_Sair->isEnabled());
    EXPECT_TRUE(f.b_enviar->isEnabled());
    EXPECT_EQ(f.existe_romaneio, 0);

    dialogs.expectMessage(QStringLiteral("Romaneio %1 enviado para a expedição.").arg(f.sequencial_romaneio)).withType(mtInformation);
    f.b_EnviarClick(nullptr);
    EXPECT_FALSE(f.b_Romaneio->isVisible()) << "nothing left to reopen";
    delete F_AdicionaPedidoRomaneio.data();
}

// The weight under the load list is the orders' own weight: an item sold by weight counts its
// quantity whatever gross weight is stored for it (0 before weighing), a unit item its boxes times
// the product's net weight (per package unit when the product is not counted in KG), a cut item
// nothing.
TEST_F(AdicionaPedidoTest, TheLoadListWeightIsTheOrdersOwnWeight)
{
    sql(QStringLiteral("DELETE FROM erp_ven.pedido_integracao WHERE sequencial_pedido BETWEEN 9000 AND 9099;"
        " DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90010 AND 90049;"
        " DELETE FROM erp_ven.produto WHERE sequencial_produto IN (9901, 9902, 9903);"
        " INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, peso_liquido, codigo_unidade_medida,"
        "   codigo_unidade_peso, quantidade_embalagem) VALUES"
        "   (9901, '9901', 'Alcatra', 1, 'KG', 'KG', NULL), (9902, '9902', 'Costela caixa', 10, 'CX', 'KG', NULL),"
        "   (9903, '9903', 'Linguica fardo', 12, 'FD', NULL, 4);"
        " UPDATE erp_ven.pedido SET fechado = 1 WHERE sequencial_pedido BETWEEN 9001 AND 9004;"
        " DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 963;"
        " UPDATE erp_ven.romaneio SET expedido = 1 WHERE usuario_visto = '%1';"
        " INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, usuario_visto, expedido)"
        "   VALUES (963, 904, localtimestamp, '%1', 0);"
        " UPDATE erp_ven.pedido SET sequencial_romaneio = 963, ordem_carregamento = 1 WHERE sequencial_pedido = 9004;"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,"
        "   tipo_unidade_medida, quantidade_peso_bruto, quantidade_faturar, rotulo) VALUES"
        "   (90041, 9004, 9901, 99.5, 'P', 0, 99.5, NULL),"    // by weight, gross weight stored as 0: 99,5 kg
        "   (90042, 9004, 9902, 10, 'U', NULL, 10, NULL),"     // 10 boxes of 10 kg: 100 kg
        "   (90043, 9004, 9903, 2, 'U', NULL, 2, NULL),"       // 2 units of a 12 kg bale of 4: 6 kg
        "   (90044, 9004, 9901, 40, 'P', 40, 40, 'CANCELADO')") // cut: nothing
            .arg(usuario));
    F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
    TF_AdicionaPedidoRomaneio &f = *F_AdicionaPedidoRomaneio;
    f.codigoEmpresa = 904;
    f.DATA = QDate(2026, 12, 1);
    f.DATA_FINAL = QDate(2026, 12, 31);
    showAndActivate(&f);
    ASSERT_TRUE(f.b_Romaneio->isVisible());
    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) { click("B_OK", &p); });
    click("b_Romaneio", &f);
    EXPECT_EQ(f.sequencial_romaneio, QStringLiteral("963"));
    EXPECT_EQ(f.Label4->Caption(), "1");
    EXPECT_EQ(f.Label5->Caption(), U("205,500 KG"));
    dialogs.expectMessage(U("Deseja enviar o romaneio gerado para expedição ?"), mrNo);
    f.close();
    delete F_AdicionaPedidoRomaneio.data();
    sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 90041 AND 90044;"
        " DELETE FROM erp_ven.produto WHERE sequencial_produto IN (9901, 9902, 9903)");
}

// Creating a load list from an order, attaching, numbering, checking and removing orders,
// and taking an order back to shipping: every reading and change of an order or load list goes
// by its key's index, none reads the orders or the load lists whole.
TEST_F(AdicionaPedidoTest, TheOrdersAndLoadListsAreReachedThroughTheirKeysIndexes)
{
    sql("UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 0 WHERE codigo_empresa = 904");
    const QString leituras = romaneio::test::ConsultaLeiturasInteiras({QStringLiteral("erp_ven.pedido"),
                                                                       QStringLiteral("erp_ven.romaneio")});
    Local("BEGIN");
    Local("SET LOCAL enable_seqscan = off");
    const QString antes = Local(leituras).toString();
    const qint64 romaneio = CriaRomaneio(9001);
    IncluiPedidosRomaneio(romaneio, {Pedido(1), Pedido(3)});
    EXPECT_EQ(ValidaObjetoCustoRomaneio({9001, 9003}, romaneio), QString()) << "the load list took its first order's cost object";
    RenumeraOrdemCarregamento(romaneio);
    EXPECT_TRUE(RemovePedidosRomaneio(romaneio, {9003}));
    EXPECT_TRUE(VoltaParaExpedicao(9001));
    EXPECT_EQ(Local(leituras).toString(), antes);
    Local("ROLLBACK");
}

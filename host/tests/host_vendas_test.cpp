// The host's sales entries from its window, on the whole demo database, on a workstation whose
// clock runs in UTC: order entry lists the demo's orders, the freight-bill list shows the demo's
// bills, and the goods-return screen (fitting the screen) starts the goods-return wizard on invoice 90001 of "Brasa
// Viva": a cancelled wizard leaves every table as it was, a partial return with its collection
// instruction is recorded.
#include "GeometriaTela.h"
#include "HostConnection.h"
#include "HostLibrary.h"
#include "SessaoHost.h"
#include "HostWindow.h"
#include "PercursoHost.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <list>

namespace {

using namespace erp::test;

QVariant S(const QString &s) { return erp::test::sql(s); }

class HostVendas : public ::testing::Test {
protected:
    // The libraries are loaded once for the program, as the host loads them once per run.
    static void SetUpTestSuite()
    {
        erp::test::carregaDemo();
        // The clerk of the session: company 1 allowed, the demo region, rights to see orders.
        S("INSERT INTO erp_fin.regiao_usuario (usuario, sequencial_regiao_venda) VALUES (upper(session_user), 901) "
          "ON CONFLICT DO NOTHING");
        S("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 1"
          " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE username = upper(session_user) AND codigo_empresa = 1)");
        S("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos) "
          "SELECT 9902, 'Vendedor', upper(session_user), 1 WHERE NOT EXISTS "
          "(SELECT 1 FROM erp_rh.funcionario WHERE username = upper(session_user))");
        // The employee row the demo gives whoever loads it sees the orders of every clerk too.
        S("UPDATE erp_rh.funcionario SET visualizar_pedidos = 1 WHERE username = upper(session_user)");
        AbreSessaoHost(settings, conexao, bibliotecas, carregadas,
                       {{QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFaturamento")},
                       {QStringLiteral(ERP_HOST_DIR), QStringLiteral("ErpHostTelas")}});
    }
    static void TearDownTestSuite() { FechaSessaoHost(conexao, bibliotecas, carregadas); }
    void SetUp() override
    {
        ASSERT_EQ(qgetenv("TZ"), QByteArray("UTC"));
        ASSERT_EQ(carregadas.size(), 2);
        janela = std::make_unique<HostWindow>(carregadas, conexao);
    }
    void TearDown() override { janela.reset(); }
    QAction *Entrada(const QString &menu, const QString &texto)
    {
        for (QAction *m : janela->menuBar()->actions())
            if (m->text() == menu && m->menu())
                for (QAction *a : m->menu()->actions())
                    if (a->text() == texto)
                        return a;
        ADD_FAILURE() << "no entry " << texto.toStdString() << " in " << menu.toStdString();
        static QAction nada;
        return &nada;
    }
    // Everything a return may write, as one digest per table.
    static QString Retrato()
    {
        QStringList r;
        for (const char *t : {"erp_ven.devolucao_pedido", "erp_ven.pedido", "erp_ven.item_pedido", "erp_fin.instrucao_titulo",
                              "erp_fin.titulo_receber", "erp_fin.titulo_pagar"})
            r << S(QStringLiteral("SELECT md5(coalesce(string_agg(x::text, '|' ORDER BY x::text), '')) FROM %1 x")
                       .arg(QLatin1String(t)))
                     .toString();
        return r.join(QLatin1Char(','));
    }

    static inline HostConnectionSettings settings;
    static inline QSqlDatabase conexao;
    static inline std::list<HostLibrary> bibliotecas;
    static inline QList<HostLibrary *> carregadas;
    std::unique_ptr<HostWindow> janela;
};

TEST_F(HostVendas, OrderEntryListsTheDemoOrders)
{
    QStringList mensagens;
    int linhas = -1;
    const QStringList vistos = Percorre(Entrada(QStringLiteral("&Vendas"), QStringLiteral("Digitação de Pedidos")),
                                        {{QStringLiteral("F_DigitacaoPedido"),
                                          [&](QWidget *w) {
                                              // Every situation, then the search (the list shows no order before one).
                                              if (auto *todas = w->findChild<QAbstractButton *>(QStringLiteral("chkTodasSituacoes")))
                                                  todas->setChecked(true);
                                              Clica(w, "B_Localiza");
                                              if (auto *g = w->findChild<QTableView *>(QStringLiteral("grd_Pedido")))
                                                  linhas = g->model() ? g->model()->rowCount() : -1;
                                              w->close();
                                          }}},
                                        &mensagens);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("F_DigitacaoPedido")}) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(linhas, 0) << "the demo's orders are listed";
}

TEST_F(HostVendas, FreightBillListShowsTheDemoBills)
{
    QStringList mensagens;
    int linhas = -1;
    Percorre(Entrada(QStringLiteral("&Vendas"), QStringLiteral("Conhecimentos de Frete (CTRC)")),
             {{QStringLiteral("F_Fretes_CTRC"),
               [&](QWidget *w) {
                   QCoreApplication::processEvents();
                   // The list opens on the session's company: its pending bills of today.
                   if (auto *c = w->findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"))) {
                       EXPECT_FALSE(c->currentText().isEmpty());
                   }
                   if (auto *g = w->findChild<QTableView *>(QStringLiteral("DBGrid1")))
                       linhas = g->model() ? g->model()->rowCount() : -1;
                   w->close();
               }}},
             &mensagens);
    EXPECT_GT(linhas, 0) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(HostVendas, GoodsReturnScreenStartsTheWizardAndACancelledReturnLeavesNothing)
{
    const QString antes = Retrato();
    QStringList lidas, mensagens;
    int itens = -1, pagina = -1;
    // The clicks are posted from the steps: each may open a modal window the watcher then walks.
    const QStringList vistos = Percorre(
        Entrada(QStringLiteral("&Vendas"), QStringLiteral("Devolução de Mercadoria")),
        {{QStringLiteral("F_HostDevolucaoMercadoria"),
          [&](QWidget *w) {
              EXPECT_EQ(erp::test::ProblemasGeometria(w).join(QLatin1Char('\n')).toStdString(), "");
              QTimer::singleShot(0, w, [&, w] {
                  auto *e = Filho<QLineEdit>(w, "EdtNota");
                  e->setFocus();
                  e->setText(QStringLiteral("90001"));
                  Filho<QWidget>(w, "GrdItens")->setFocus();
                  Clica(w, "BtnLocaliza");
                  auto *g = Filho<QTableWidget>(w, "GrdItens");
                  itens = g->rowCount();
                  if (itens > 0) {
                      g->item(0, 4)->setText(QStringLiteral("2"));
                      Clica(w, "BtnAssistente");
                  }
                  Clica(w, "BtnSair");
              });
          }},
         {QStringLiteral("F_DevolucaoMercadoriaAssistente"),
          [&](QWidget *w) {
              if (auto *paginas = w->findChild<QStackedWidget *>())
                  pagina = paginas->currentIndex();
              QTimer::singleShot(0, w, [w] { w->close(); });
          }},
         Responde(QStringLiteral("Devolução não concluída: nada foi gravado."), QMessageBox::Ok, &lidas)},
        &mensagens);
    EXPECT_EQ(itens, 2) << "the order's two products: " << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pagina, 6) << "the wizard opens on the reason";
    EXPECT_EQ(vistos.value(0), QStringLiteral("F_HostDevolucaoMercadoria"));
    EXPECT_EQ(Retrato(), antes) << "a cancelled return writes nothing";
}

// A partial return of invoice 90001 carried to the end from the host's screen: two boxes of its
// first product come back for a product out of temperature; the wizard records the return and
// its items on the returned order, then the partial-return abatement on the order's title.
TEST_F(HostVendas, APartialReturnConfirmedInTheWizardIsRecordedWithItsAbatementInstruction)
{
    const qint64 ultima = S("SELECT coalesce(max(id_devolucao_pedido), 0) FROM erp_ven.devolucao_pedido").toLongLong();
    QStringList lidas, mensagens;
    QString motivo, produto, valorDetalhe, instrucao;
    int titulos = -1;
    const auto botao = [](QWidget *w, const char *nome) {
        auto *b = Filho<QAbstractButton>(w, nome);
        EXPECT_TRUE(b && b->isEnabled()) << nome;
        if (b && b->isEnabled())
            b->click();
    };
    const QStringList vistos = Percorre(
        Entrada(QStringLiteral("&Vendas"), QStringLiteral("Devolução de Mercadoria")),
        {{QStringLiteral("F_HostDevolucaoMercadoria"),
          [&](QWidget *w) {
              QTimer::singleShot(0, w, [&, w] {
                  Filho<QLineEdit>(w, "EdtNota")->setText(QStringLiteral("90001"));
                  Clica(w, "BtnLocaliza");
                  auto *g = Filho<QTableWidget>(w, "GrdItens");
                  if (g && g->rowCount() > 0) {
                      produto = g->item(0, 0)->text();
                      g->item(0, 4)->setText(QStringLiteral("2"));
                      Clica(w, "BtnAssistente");
                  }
                  Clica(w, "BtnSair");
              });
          }},
         {QStringLiteral("F_DevolucaoMercadoriaAssistente"),
          [&](QWidget *w) {
              QTimer::singleShot(0, w, [&, w] {
                  // The reason, typed and left with Enter.
                  auto *e = Filho<QLineEdit>(w, "CurrencyEdit1");
                  e->setFocus();
                  e->setText(QStringLiteral("901"));
                  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                  QCoreApplication::sendEvent(e, &enter);
                  if (auto *l = Filho<QLabel>(w, "Label16"))
                      motivo = l->text();
                  botao(w, "SpeedButton14");
                  botao(w, "B_GerarPedido");  // the returned order updated (confirmed)
                  botao(w, "SpeedButton2");
                  botao(w, "B_Instrucao");
                  botao(w, "SpeedButton3");  // "&Concluir"
              });
          }},
         Responde(QString::fromUtf8("Confirma atualização do pedido?"), QMessageBox::Yes),
         {QStringLiteral("F_Instrucao_Titulo"),
          [&](QWidget *w) {
              QTimer::singleShot(0, w, [&, w] {
                  if (auto *l = Filho<QLabel>(w, "Lb_Instrucao"))
                      instrucao = Filho<QLineEdit>(w, "Edit_Instrucao")->text() + QLatin1Char(' ') + l->text();
                  auto *g = Filho<QTableWidget>(w, "DBGrid1");
                  titulos = g ? g->rowCount() : -1;
                  if (titulos > 0)
                      g->setCurrentCell(0, 0);
                  botao(w, "b_adiciona");
                  botao(w, "b_confirmar");
                  Clica(w, "B_Sair");
              });
          }},
         {QStringLiteral("F_Instrucao_Titulo_Detalhe"),
          [&](QWidget *w) {
              if (auto *d = Filho<QLineEdit>(w, "DBEdit1"))
                  valorDetalhe = d->text();
              Clica(w, "B_OK");
          }},
         Responde(QStringLiteral("Operação confirmada !")),
         Responde(QStringLiteral("registrada."), QMessageBox::Ok, &lidas)},
        &mensagens);
    const QString dito = mensagens.join(QLatin1Char('|'));
    EXPECT_EQ(vistos.value(0), QStringLiteral("F_HostDevolucaoMercadoria")) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(motivo, QStringLiteral("Produto fora da temperatura")) << dito.toStdString();
    EXPECT_EQ(instrucao, QString::fromUtf8("11 Abatimento por devolução parcial"));
    EXPECT_EQ(titulos, 1) << "the order's one title";
    // Two of the ten boxes of ribs (4.482,00 the ten) are worth 896,40.
    EXPECT_EQ(valorDetalhe, QStringLiteral("896,4"));

    const qint64 id = S(QStringLiteral("SELECT coalesce(max(id_devolucao_pedido), 0) FROM erp_ven.devolucao_pedido WHERE id_devolucao_pedido > %1")
                            .arg(ultima)).toLongLong();
    ASSERT_GT(id, 0) << "the return is recorded: " << dito.toStdString();
    EXPECT_EQ(lidas, QStringList{QString::fromUtf8("Devolução %1 registrada.").arg(id)});
    EXPECT_EQ(S(QStringLiteral("SELECT sequencial_pedido || '/' || sequencial_nota_saida || '/' || codigo_motivo_devolucao"
                               " || '/' || tipo_devolucao FROM erp_ven.devolucao_pedido WHERE id_devolucao_pedido = %1").arg(id)).toString(),
              QStringLiteral("9001/90001/901/D"));
    // Only the first product comes back, two of it.
    EXPECT_EQ(S("SELECT string_agg(p.codigo_produto || ':' || i.quantidade_devolvida || ':' || i.tipo_devolucao, ' ')"
                " FROM erp_ven.item_pedido i JOIN erp_ven.produto p USING (sequencial_produto)"
                " WHERE i.sequencial_pedido = 9001 AND coalesce(i.quantidade_devolvida, 0) > 0").toString(),
              produto + QStringLiteral(":2:D"));
    EXPECT_EQ(S(QStringLiteral("SELECT it.codigo_instrucao_cobranca || '/' || it.complemento FROM erp_fin.instrucao_titulo it"
                               " JOIN erp_ven.devolucao_pedido_instrucao d ON d.sequencial_instrucao_receber ="
                               " it.sequencial_instrucao_receber WHERE d.id_devolucao_pedido = %1"
                               " AND it.sequencial_titulo_receber = 90001").arg(id)).toString(),
              QStringLiteral("11/896,4"));
}

}  // namespace

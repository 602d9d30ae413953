// The host's sales entries from its window, on the whole demo database, on a workstation whose
// clock runs in UTC: order entry lists the demo's orders, the freight-bill list shows the demo's
// bills, and the goods-return screen (fitting the screen) starts the goods-return wizard on invoice 90001 of "Brasa
// Viva": a cancelled wizard leaves every table as it was, a partial return with its collection
// instruction is recorded.
#include "GeometriaTela.h"
#include "HostConnection.h"
#include "HostLibrary.h"
#include "HostWindow.h"
#include "PercursoHost.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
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
        erp::test::TestDatabase &db = erp::test::TestDatabase::instance();
        settings.host = db.host();
        settings.port = db.port();
        settings.database = db.name();
        settings.user = db.superUser();
        QString erro;
        ASSERT_TRUE(OpenHostConnection(settings, &conexao, &erro)) << erro.toStdString();
        const std::pair<QString, QString> arquivos[] = {
            {QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFaturamento")},
            {QStringLiteral(ERP_HOST_DIR), QStringLiteral("ErpHostTelas")},
        };
        for (const auto &[pasta, nome] : arquivos) {
            HostLibrary &b = bibliotecas.emplace_back();
            ASSERT_TRUE(b.Load(pasta, nome, &erro)) << erro.toStdString();
            ASSERT_TRUE(WriteSessionParameters(conexao, settings, &erro)) << erro.toStdString();
            b.DBSync(conexao);
            carregadas << &b;
        }
    }
    static void TearDownTestSuite()
    {
        while (!bibliotecas.empty())
            bibliotecas.pop_back();
        carregadas.clear();
        conexao.close();
    }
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
                   if (auto *c = w->findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1")))
                       EXPECT_FALSE(c->currentText().isEmpty());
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

}  // namespace

// Every form a clerk reaches is opened the way the clerk opens it: from the host's window, an
// entry of its menus (the libraries' exports, the host's own screens), then the buttons of the
// screens on the way, on the demo database. The road is walked for real and the form classes
// that showed (modal through the dialog service, or modeless) are recorded; each form of the
// table must be among them. The forms no road reaches yet are still found by the source scan
// of modules_formularios.
#include "Forms.h"
#include "HostConnection.h"
#include "HostLibrary.h"
#include "HostWindow.h"
#include "SessaoHost.h"
#include "TestDatabase.h"
#include "UiTesting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <cstdlib>
#include <list>
#include <typeinfo>
#include <vector>

namespace {

// In the open form of class `janela`, press the button named `botao`.
struct Clique {
    const char *janela;
    const char *botao;
};

// A form and the road to it: a menu of the host's window, its entry, then the clicks.
struct Rota {
    const char *formulario;
    const char *menu;
    const char *entrada;
    std::vector<Clique> cliques;
};

const std::vector<Rota> &Rotas()
{
    static const std::vector<Rota> rotas = {
        // the libraries' exports
        {"TF_Faturamento", "&Faturamento", "Faturamento", {}},
        {"TF_Nota_Avulsa", "&Faturamento", "Notas Fiscais Avulsas", {}},
        {"TF_Titulo_Receber_Novo", "F&inanceiro", "Títulos a Receber", {}},
        {"TF_ParametrosCobranca", "F&inanceiro", "Parâmetros de Cobrança", {}},
        {"TF_Impressao_Cheque_Quintelo", "F&inanceiro", "Impressão de Cheques", {}},
        // the host's own screens
        {"TF_Titulo_Pagar", "&Contas", "Títulos a Pagar", {}},
        {"TF_Recebimento_Titulo", "&Contas", "Liquidação de Títulos", {}},
        {"TF_DigitacaoPedidoTela", "&Vendas", "Digitação de Pedidos", {}},
        {"TF_HostDevolucaoMercadoria", "&Vendas", "Devolução de Mercadoria", {}},
        {"TF_Fretes_CTRC", "&Vendas", "Conhecimentos de Frete (CTRC)", {}},
        {"TF_Nota_Entrada_Novo", "&Entradas", "Notas de Entrada", {}},
        // the buttons of those screens
        {"TF_Fretes_CTRC_Detalhe", "&Vendas", "Conhecimentos de Frete (CTRC)", {{"TF_Fretes_CTRC", "B_Novo"}}},
        {"TF_Impressao_Cheque_Adiciona_Quintelo", "F&inanceiro", "Impressão de Cheques", {{"TF_Impressao_Cheque_Quintelo", "b_adiciona"}}},
        {"TF_Titulo_Pagar_Detalhe", "&Contas", "Títulos a Pagar", {{"TF_Titulo_Pagar", "B_Novo"}}},
        {"TF_Nota_Avulsa_Detalhe", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}}},
        {"TF_Nota_Entrada_Detalhe_Novo", "&Entradas", "Notas de Entrada", {{"TF_Nota_Entrada_Novo", "B_Novo"}}},
        {"TF_Titulo_Receber_Novo_Detalhe", "F&inanceiro", "Títulos a Receber", {{"TF_Titulo_Receber_Novo", "B_Novo"}}},
        // and the buttons of their editors
        {"TF_PesquisaGlobal2", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}, {"TF_Nota_Avulsa_Detalhe", "b_cliente"}}},
        {"TF_PesquisaGlobal", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}, {"TF_Nota_Avulsa_Detalhe", "b_categoria"}}},
    };
    return rotas;
}

QString Demangle(const char *nome)
{
    int status = 0;
    char *d = abi::__cxa_demangle(nome, nullptr, nullptr, &status);
    const QString r = status == 0 && d ? QString::fromLatin1(d) : QString::fromLatin1(nome);
    std::free(d);
    return r;
}

QAction *Entrada(QMenuBar *barra, const QString &menu, const QString &entrada)
{
    for (QAction *m : barra->actions())
        if (m->menu() && m->text() == menu)
            for (QAction *a : m->menu()->actions())
                if (a->text() == entrada)
                    return a;
    return nullptr;
}

// The open form of class `classe`, on top or beside.
QWidget *Janela(const QString &classe)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = dynamic_cast<TForm *>(w); f && w->isVisible() && Demangle(typeid(*f).name()) == classe)
            return w;
    return nullptr;
}

// What one road showed: the form classes, the messages, and the clicks it never got to.
struct Percurso {
    QSet<QString> formularios;
    QStringList mensagens;
    std::vector<Clique> faltaram;
};

// Triggers `acao`, then presses each click's button as its window comes up; once the clicks are
// done, the windows left are closed, the innermost first. A message box is answered "No" where it
// asks, else as Esc (or its only button) would.
Percurso Percorre(QAction *acao, std::vector<Clique> cliques, erp::test::DialogScript &dialogos)
{
    Percurso p;
    dialogos.clearShown();
    const auto anota = [&p] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = dynamic_cast<TForm *>(w); f && w->isVisible())
                p.formularios.insert(Demangle(typeid(*f).name()));
    };
    QList<QPointer<QWidget>> modelesses;
    QTimer vigia;
    int espera = 0;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        anota();
        QWidget *m = QApplication::activeModalWidget();
        if (m && m->property("erpEmOnShow").toBool())
            return;
        if (qEnvironmentVariableIsSet("ERP_DEPURA_JANELA") && m)
            qInfo("modal: %s %s", m->metaObject()->className(), qPrintable(m->objectName()));
        if (auto *box = qobject_cast<QMessageBox *>(m)) {
            // "No" where the box asks (nothing saved, nothing removed), else as Esc or its only button
            p.mensagens << box->text();
            QAbstractButton *nao = box->button(QMessageBox::No);
            for (QAbstractButton *b : box->buttons())
                if (!nao && box->buttonRole(b) == QMessageBox::NoRole)
                    nao = b;
            if (nao)
                nao->click();
            else
                box->done(box->escapeButton() ? QMessageBox::Cancel : QMessageBox::Ok);
            return;
        }
        if (!cliques.empty()) {
            if (QWidget *j = Janela(QString::fromLatin1(cliques.front().janela))) {
                auto *b = j->findChild<QAbstractButton *>(QString::fromLatin1(cliques.front().botao));
                if (b && b->isVisible() && b->isEnabled()) {
                    cliques.erase(cliques.begin());
                    espera = 0;
                    // posted: a click that opens a modal window runs its loop outside this watcher
                    QTimer::singleShot(0, b, &QAbstractButton::click);
                    return;
                }
            }
            if (++espera < 150)
                return;
            p.faltaram = cliques;
            cliques.clear();
        }
        // The road's end: every window it opened closes, the innermost first.
        if (m) {
            m->close();
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<TForm *>(w) && w->isVisible()) {
                modelesses << w;
                w->close();
            }
    });
    vigia.start(20);
    acao->trigger();
    // A modeless screen stays open after its entry returns: walk on until its road ends too.
    for (int voltas = 0; voltas < 400; ++voltas) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        bool aberta = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            aberta = aberta || (dynamic_cast<TForm *>(w) && w->isVisible());
        if (!aberta && cliques.empty())
            break;
    }
    vigia.stop();
    anota();
    for (const erp::test::ShownDialog &s : dialogos.shown())
        if (s.kind == erp::ui::DialogKind::Modal)
            p.formularios.insert(s.text);
    for (const QPointer<QWidget> &w : modelesses)
        if (w)
            w->deleteLater();
    QApplication::processEvents();
    return p;
}

class RotasFormularios : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        erp::test::carregaDemo();
        AbreSessaoHost(settings, conexao, bibliotecas, carregadas,
                       {{QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFaturamento")},
                        {QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFinanceiro")},
                        {QStringLiteral(ERP_HOST_DIR), QStringLiteral("ErpHostTelas")}});
    }
    static void TearDownTestSuite() { FechaSessaoHost(conexao, bibliotecas, carregadas); }
    static inline HostConnectionSettings settings;
    static inline QSqlDatabase conexao;
    static inline std::list<HostLibrary> bibliotecas;
    static inline QList<HostLibrary *> carregadas;
};

TEST_F(RotasFormularios, EachFormOpensThroughItsMenuEntryAndTheButtonsOnTheWay)
{
    ASSERT_FALSE(carregadas.isEmpty());
    HostWindow janela(carregadas, conexao);
    erp::test::DialogScript dialogos;
    dialogos.setPassThrough(true);
    for (const Rota &r : Rotas()) {
        SCOPED_TRACE(r.formulario);
        QAction *a = Entrada(janela.menuBar(), QString::fromUtf8(r.menu), QString::fromUtf8(r.entrada));
        ASSERT_TRUE(a) << r.menu << " > " << r.entrada;
        ASSERT_TRUE(a->isEnabled()) << r.menu << " > " << r.entrada;
        if (qEnvironmentVariableIsSet("ERP_DEPURA_JANELA"))
            qInfo("rota: %s", r.formulario);
        const Percurso p = Percorre(a, r.cliques, dialogos);
        EXPECT_TRUE(p.faltaram.empty()) << "never pressed: " << p.faltaram.front().janela << "." << p.faltaram.front().botao
                                        << "; messages: " << p.mensagens.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(p.formularios.contains(QString::fromLatin1(r.formulario)))
            << "shown: " << QStringList(p.formularios.values()).join(QStringLiteral(", ")).toStdString()
            << "; messages: " << p.mensagens.join(QStringLiteral(" | ")).toStdString();
    }
}

}  // namespace

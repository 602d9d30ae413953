// Every form a clerk reaches is opened the way the clerk opens it: from the host's window, an
// entry of its menus (the libraries' exports, the host's own screens), then the steps on the
// screens on the way, on the demo database. The road is walked for real and the form classes
// that showed (modal through the dialog service, or modeless) are recorded; each form of an
// area's table must be among them. Every form class of the sources (base forms aside) has its
// road in an area's table, or is among the area's forms still waiting, with the reason.
#include "RotasFormularios.h"

#include "DBGrids.h"
#include "ComCtrls.h"
#include "Forms.h"
#include "HostConnection.h"
#include "HostLibrary.h"
#include "HostWindow.h"
#include "Menus.h"
#include "SessaoHost.h"
#include "TestDatabase.h"
#include "U_Preview.h"
#include "UiTesting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <typeinfo>
#include <vector>

using rotas::Area;
using rotas::Clique;
using rotas::Rota;


namespace {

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

// Takes one step in the form `j`: true once done. A button or menu item is pressed posted, so
// that a click that opens a modal window runs its loop outside the watcher.
bool Passo(QWidget *j, const Clique &c)
{
    if (c.faz)
        return c.faz(j);
    const QString nome = QString::fromLatin1(c.controle);
    if (auto *b = j->findChild<QAbstractButton *>(nome); b && b->isVisible() && b->isEnabled()) {
        QTimer::singleShot(0, b, &QAbstractButton::click);
        return true;
    }
    if (auto *i = j->findChild<TMenuItem *>(nome); i && i->Enabled() && i->Visible()) {
        QPointer<TMenuItem> p(i);
        QTimer::singleShot(0, i, [p] {
            if (p)
                p->Click();
        });
        return true;
    }
    if (auto *a = j->findChild<QAction *>(nome); a && a->isEnabled() && a->isVisible()) {
        QTimer::singleShot(0, a, &QAction::trigger);
        return true;
    }
    return false;
}

// Records every form that shows, also one a handler shows and closes again before the watcher
// looks (a progress window while a job runs).
class Olheiro : public QObject {
public:
    explicit Olheiro(QSet<QString> &formularios) : m_formularios(formularios) { qApp->installEventFilter(this); }
    ~Olheiro() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType())
            if (auto *f = dynamic_cast<TForm *>(o))
                m_formularios.insert(Demangle(typeid(*f).name()));
        return false;
    }

private:
    QSet<QString> &m_formularios;
};

// Triggers `acao`, then presses each click's button as its window comes up; once the clicks are
// done, the windows left are closed, the innermost first. A message box is answered "No" where it
// asks, else as Esc (or its only button) would.
Percurso Percorre(QAction *acao, std::vector<Clique> cliques, erp::test::DialogScript &dialogos)
{
    Percurso p;
    dialogos.clearShown();
    // A report shows in the preview: its class counts as shown too.
    const auto anota = [&p] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = dynamic_cast<TForm *>(w); f && w->isVisible()) {
                p.formularios.insert(Demangle(typeid(*f).name()));
                if (auto *v = dynamic_cast<TF_Preview *>(f); v && v->Relatorio())
                    p.formularios.insert(Demangle(typeid(*v->Relatorio()).name()));
            }
    };
    Olheiro olheiro(p.formularios);
    QList<QPointer<QWidget>> modelesses;
    QTimer vigia;
    int espera = 0;
    QPointer<QWidget> recusou;
    int recusas = 0;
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
                if (Passo(j, cliques.front())) {
                    cliques.erase(cliques.begin());
                    espera = 0;
                    return;
                }
            }
            if (++espera < 150)
                return;
            p.faltaram = cliques;
            cliques.clear();
        }
        // The road's end: every window it opened closes, the innermost first. A modal window
        // that keeps refusing to close would hold the road for ever: the run stops, saying which.
        if (m) {
            if (m == recusou && ++recusas > 250) {
                std::fprintf(stderr, "the window %s (%s) refuses to close; messages: %s\n", m->metaObject()->className(),
                             qPrintable(m->objectName()), qPrintable(p.mensagens.join(QStringLiteral(" | "))));
                std::fflush(stderr);
                std::_Exit(2);
            }
            if (m != recusou)
                recusou = m, recusas = 0;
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

    // Walks each road of the area and checks that its form showed.
    static void Caminha(const Area &area)
    {
        ASSERT_FALSE(carregadas.isEmpty());
        HostWindow janela(carregadas, conexao);
        erp::test::DialogScript dialogos;
        dialogos.setPassThrough(true);
        for (const Rota &r : area.rotas) {
            SCOPED_TRACE(r.formulario);
            QAction *a = Entrada(janela.menuBar(), QString::fromUtf8(r.menu), QString::fromUtf8(r.entrada));
            ASSERT_TRUE(a) << r.menu << " > " << r.entrada;
            ASSERT_TRUE(a->isEnabled()) << r.menu << " > " << r.entrada;
            if (qEnvironmentVariableIsSet("ERP_DEPURA_JANELA"))
                qInfo("rota: %s", r.formulario);
            if (r.prepara)
                r.prepara(dialogos);
            const Percurso p = Percorre(a, r.cliques, dialogos);
            dialogos.verify();
            EXPECT_TRUE(p.faltaram.empty()) << "never done: " << p.faltaram.front().janela << "."
                                            << (p.faltaram.front().controle ? p.faltaram.front().controle : "(step)")
                                            << "; messages: " << p.mensagens.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(p.formularios.contains(QString::fromLatin1(r.formulario)))
                << "shown: " << QStringList(p.formularios.values()).join(QStringLiteral(", ")).toStdString()
                << "; messages: " << p.mensagens.join(QStringLiteral(" | ")).toStdString();
        }
    }

    static inline HostConnectionSettings settings;
    static inline QSqlDatabase conexao;
    static inline std::list<HostLibrary> bibliotecas;
    static inline QList<HostLibrary *> carregadas;
};

TEST_F(RotasFormularios, SalesForms) { Caminha(rotas::Vendas()); }
TEST_F(RotasFormularios, BillingAndElectronicDocumentForms) { Caminha(rotas::Faturamento()); }
TEST_F(RotasFormularios, IncomingAndStandAloneInvoiceForms) { Caminha(rotas::Entradas()); }
TEST_F(RotasFormularios, ReceivablesForms) { Caminha(rotas::Receber()); }
TEST_F(RotasFormularios, PayablesAndSharedForms) { Caminha(rotas::Pagar()); }

// The form classes of the sources (tests and benchmarks aside) that no other form derives from.
QSet<QString> FormulariosDasFontes()
{
    static const QSet<QString> fora = {"build", "platform", "testsupport", "bench", "db", "scripts", "cmake", "tests", ".git"};
    static const QRegularExpression classe(QStringLiteral(R"(^class\s+(TF_\w+)\s*(?:final\s*)?:\s*public\s+(\w+))"),
                                           QRegularExpression::MultilineOption);
    const QDir raiz(QStringLiteral(ERP_SOURCE_DIR));
    QSet<QString> formularios, bases;
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QStringList partes = raiz.relativeFilePath(caminho).split(QLatin1Char('/'));
        bool ignora = false;
        for (int i = 0; i + 1 < partes.size(); ++i)
            ignora = ignora || fora.contains(partes[i]);
        QFile arquivo(caminho);
        if (ignora || !arquivo.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(arquivo.readAll());
        for (auto m = classe.globalMatch(texto); m.hasNext();) {
            const auto c = m.next();
            formularios.insert(c.captured(1));
            bases.insert(c.captured(2));
        }
    }
    return formularios - bases;
}

TEST(RotasFormulariosTabela, EveryFormHasItsRoadOrTheReasonItWaits)
{
    const QSet<QString> fontes = FormulariosDasFontes();
    ASSERT_TRUE(fontes.contains(QStringLiteral("TF_Banco"))) << "sources not found under " << ERP_SOURCE_DIR;
    QSet<QString> comRota;
    QMap<QString, QString> pendentes;
    for (const Area &a : {rotas::Vendas(), rotas::Faturamento(), rotas::Entradas(), rotas::Receber(), rotas::Pagar()}) {
        for (const Rota &r : a.rotas)
            comRota.insert(QString::fromLatin1(r.formulario));
        pendentes.insert(a.pendentes);
    }
    QStringList semRota;
    for (const QString &f : fontes) {
        if (pendentes.contains(f)) {
            EXPECT_FALSE(comRota.contains(f)) << f.toStdString() << " has its road now: take it off the forms waiting for "
                                              << pendentes.value(f).toStdString();
            continue;
        }
        if (!comRota.contains(f))
            semRota << f;
    }
    semRota.sort();
    EXPECT_TRUE(semRota.isEmpty()) << "forms with no road: " << semRota.join(QStringLiteral(", ")).toStdString();
    for (auto it = pendentes.cbegin(); it != pendentes.cend(); ++it)
        EXPECT_TRUE(fontes.contains(it.key())) << it.key().toStdString() << " waits, but is no form of the sources";
}

}  // namespace

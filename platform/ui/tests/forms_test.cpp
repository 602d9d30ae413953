// Forms: creation and freeing with the owner, showing, closing, the modal seam and modal chains.
#include "Dialogs.h"
#include "Forms.h"
#include "Buttons.h"
#include "Controls.h"
#include "StdCtrls.h"
#include "UiTesting.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>

using namespace erp::test;

namespace {

QStringList events;  // what the forms of these tests did, in order

class TF_Neto : public TForm {
public:
    explicit TF_Neto(QObject *owner) : TForm(owner)
    {
        SetName("F_Neto");
        SetCaption("Neto");
        auto *l = new QVBoxLayout(this);
        l->addWidget(B_OK = new TButton(this, "B_OK", "OK"));
        B_OK->ModalResult = mrOk;
    }
    TButton *B_OK;
};

class TF_Filho : public TForm {
public:
    explicit TF_Filho(QObject *owner) : TForm(owner)
    {
        SetName("F_Filho");
        SetCaption("Filho");
        auto *l = new QVBoxLayout(this);
        l->addWidget(Edit1 = new TEdit(this, "Edit1"));
        l->addWidget(B_Neto = new TButton(this, "B_Neto", "Neto"));
        l->addWidget(B_OK = new TButton(this, "B_OK", "OK"));
        l->addWidget(B_Sair = new TButton(this, "B_Sair", "Sair"));
        OnCreate = Handler(this, &TF_Filho::FormCreate);
        OnShow = [](TObject *) { events << "Filho.OnShow"; };
        OnActivate = [](TObject *) { events << "Filho.OnActivate"; };
        OnCloseQuery = Handler(this, &TF_Filho::FormCloseQuery);
        OnClose = [this](TObject *, TCloseAction &Action) {
            events << "Filho.OnClose";
            Action = closeAction;
        };
        OnHide = [](TObject *) { events << "Filho.OnHide"; };
        OnDestroy = [](TObject *) { events << "Filho.OnDestroy"; };
        B_Neto->OnClick = Handler(this, &TF_Filho::B_NetoClick);
        B_OK->OnClick = Handler(this, &TF_Filho::B_OKClick);
        B_Sair->OnClick = [this](TObject *) { Close(); };
    }
    void FormCreate(TObject *) { events << "Filho.OnCreate"; }
    void FormCloseQuery(TObject *, bool &CanClose)
    {
        events << "Filho.OnCloseQuery";
        if (Edit1->Modified())
            CanClose = MessageDlg("Dados alterados. Deseja sair?", mtConfirmation, mbYesNo) == mrYes;
    }
    void B_NetoClick(TObject *)
    {
        auto *neto = CreateForm<TF_Neto>(this);
        netoResult = neto->ShowModal();
        neto->Release();
    }
    void B_OKClick(TObject *)
    {
        if (MessageDlg("Confirma " + Edit1->Text() + "?", mtConfirmation, mbYesNo) != mrYes)
            Abort();
        valor = Edit1->Text();
        SetModalResult(mrOk);
    }

    TEdit *Edit1;
    TButton *B_Neto, *B_OK, *B_Sair;
    QString valor;
    TModalResult netoResult = mrNone;
    TCloseAction closeAction = caHide;
};

QPointer<TF_Filho> F_Filho;

class TF_Pai : public TForm {
public:
    explicit TF_Pai(QObject *owner) : TForm(owner)
    {
        SetName("F_Pai");
        auto *l = new QVBoxLayout(this);
        l->addWidget(B_Abre = new TButton(this, "B_Abre", "Abre"));
        B_Abre->OnClick = Handler(this, &TF_Pai::B_AbreClick);
    }
    void B_AbreClick(TObject *)
    {
        F_Filho = CreateForm<TF_Filho>(this);
        resultado = F_Filho->ShowModal();
        if (resultado == mrOk)
            valor = F_Filho->valor;
        F_Filho->Release();
    }
    TButton *B_Abre;
    TModalResult resultado = mrNone;
    QString valor;
};

class FormsTest : public UiTest {
protected:
    void SetUp() override { events.clear(); }
};

TEST_F(FormsTest, AModalChainFormToFormToDialogIsDrivenByTheScript)
{
    auto *pai = showForm<TF_Pai>();
    dialogs.expectModal<TF_Filho>([&](TF_Filho &f) {
        EXPECT_EQ(currentForm(), &f);
        EXPECT_TRUE(f.Modal());
        type("Edit1", "42");
        dialogs.expectModal<TF_Neto>([](TF_Neto &) { click("B_OK"); });
        click("B_Neto");
        EXPECT_EQ(f.netoResult, mrOk);
        EXPECT_EQ(currentForm(), &f);  // the activation came back

        dialogs.expectMessage("Confirma 42?", mrNo);
        click("B_OK");  // refused: the form stays
        EXPECT_EQ(f.ModalResult(), mrNone);
        dialogs.expectMessage("Confirma 42?", mrYes);
        dialogs.expectMessage("Dados alterados", mrYes);
        click("B_OK");
    });
    click("B_Abre");

    EXPECT_EQ(pai->resultado, mrOk);
    EXPECT_EQ(pai->valor, "42");
    EXPECT_EQ(currentForm(), pai);
    ASSERT_TRUE(F_Filho);
    EXPECT_FALSE(F_Filho->isVisible());
    processEvents();
    EXPECT_FALSE(F_Filho);  // released: the instance variable is empty
    // Activated again when the grandchild closed.
    EXPECT_EQ(events, (QStringList{"Filho.OnCreate", "Filho.OnShow", "Filho.OnActivate",
                                   "Filho.OnActivate", "Filho.OnCloseQuery", "Filho.OnClose",
                                   "Filho.OnHide", "Filho.OnDestroy"}));
}

TEST_F(FormsTest, ARefusedCloseKeepsTheModalFormOpen)
{
    showForm<TF_Pai>();
    dialogs.expectModal<TF_Filho>([&](TF_Filho &f) {
        type("Edit1", "x");
        dialogs.expectMessage("Dados alterados", mrNo);
        click("B_Sair");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.ModalResult(), mrNone);
        dialogs.expectMessage("Dados alterados", mrYes);
        pressEsc();  // no shortcut here: nothing happens
        click("B_Sair");
    });
    click("B_Abre");
    EXPECT_EQ(find<TF_Pai>("F_Pai")->resultado, mrCancel);
}

TEST_F(FormsTest, CloseActionsOfAModelessForm)
{
    struct Case {
        TCloseAction action;
        bool visibleAfter;
        bool aliveAfterEvents;
    };
    for (const Case &c : {Case{caHide, false, true}, Case{caNone, true, true}, Case{caFree, false, false}}) {
        SCOPED_TRACE(int(c.action));
        QPointer<TF_Filho> f = showForm<TF_Filho>();
        f->closeAction = c.action;
        f->Close();
        if (c.action == caFree) {
            EXPECT_TRUE(f);  // freed later, not inside the handler that closed it
            processEvents();
        } else {
            EXPECT_EQ(f->isVisible(), c.visibleAfter);
        }
        EXPECT_EQ(bool(f), c.aliveAfterEvents);
        if (f)
            f->Free();
    }
}

TEST_F(FormsTest, AModalFormClosingWithCaFreeIsFreedAfterShowModalReturns)
{
    auto *pai = showForm<TF_Pai>();
    QPointer<TF_Filho> filho = CreateForm<TF_Filho>(pai);
    filho->closeAction = caFree;
    dialogs.expectModal<TF_Filho>(mrOk);
    EXPECT_EQ(filho->ShowModal(), mrOk);
    EXPECT_TRUE(filho);
    processEvents();
    EXPECT_FALSE(filho);
}

TEST_F(FormsTest, OwnersFreeTheirFormsAndOnDestroyRunsFirst)
{
    QPointer<TF_Pai> pai = CreateForm<TF_Pai>(Application);
    QPointer<TF_Filho> filho = CreateForm<TF_Filho>(pai);
    QPointer<TF_Neto> neto = CreateForm<TF_Neto>(filho);
    EXPECT_EQ(filho->Owner(), pai.data());
    EXPECT_EQ(pai->Owner(), static_cast<QObject *>(Application));
    pai->Free();
    EXPECT_FALSE(pai);
    EXPECT_FALSE(filho);
    EXPECT_FALSE(neto);
    EXPECT_EQ(events, (QStringList{"Filho.OnCreate", "Filho.OnDestroy"}));

    // A plain widget as owner: the form goes with it, OnDestroy included.
    events.clear();
    auto *owner = new QWidget;
    QPointer<TF_Filho> owned = CreateForm<TF_Filho>(owner);
    delete owner;
    EXPECT_FALSE(owned);
    EXPECT_EQ(events, (QStringList{"Filho.OnCreate", "Filho.OnDestroy"}));
}

TEST_F(FormsTest, ShowModalRefusesAVisibleForm)
{
    auto *f = showForm<TF_Filho>();
    EXPECT_THROW(f->ShowModal(), EInvalidOperation);
}

TEST_F(FormsTest, AResultSetWhileShowingDoesNotCloseTheModalForm)
{
    auto *f = CreateForm<TF_Filho>(Application);
    f->OnShow = [f](TObject *) { f->Close(); };
    dialogs.expectModal<TF_Filho>([](TF_Filho &f) {
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.SetModalResult(mrAbort);
    });
    EXPECT_EQ(f->ShowModal(), mrAbort);
}

TEST_F(FormsTest, TheScriptFailsOnUnexpectedOrUnfinishedModalForms)
{
    auto *f = CreateForm<TF_Filho>(Application);
    TModalResult r = mrNone;
    EXPECT_NONFATAL_FAILURE(r = f->ShowModal(), "unexpected modal form TF_Filho \"Filho\"");
    EXPECT_EQ(r, mrCancel);
    EXPECT_FALSE(f->isVisible());

    dialogs.expectModal<TF_Neto>(mrOk);
    EXPECT_NONFATAL_FAILURE(f->ShowModal(), "expected the modal form TF_Neto");
    EXPECT_NONFATAL_FAILURE(dialogs.verify(), "never showed the modal form TF_Neto");

    dialogs.expectModal<TF_Filho>([](TF_Filho &) {});
    EXPECT_NONFATAL_FAILURE(r = f->ShowModal(), "is still open after its driver ran");
    EXPECT_EQ(r, mrCancel);
    EXPECT_FALSE(f->Modal());
}

TEST_F(FormsTest, ShutdownFreesTheApplicationsFormsAndUnhooksTheLayer)
{
    QPointer<TF_Filho> owned = showForm<TF_Filho>();
    auto *free = CreateForm<TF_Filho>(nullptr);
    free->SetKeyPreview(true);
    int keys = 0;
    free->OnKeyDown = [&](TObject *, WORD &, TShiftState) { ++keys; };
    showAndActivate(free);
    key(Qt::Key_F5);
    EXPECT_EQ(keys, 1);

    erp::ui::ShutdownScreens();
    EXPECT_FALSE(owned);
    EXPECT_EQ(events.count("Filho.OnDestroy"), 1);
    key(Qt::Key_F5);  // Qt no longer hands keys to the layer
    EXPECT_EQ(keys, 1);

    auto *again = CreateForm<TF_Neto>(Application);  // the layer hooks itself in again
    EXPECT_EQ(again->Owner(), static_cast<QObject *>(Application));
    key(Qt::Key_F5);
    EXPECT_EQ(keys, 2);
    free->Free();
}

// The application's modal run: a real event loop that ends once the form may close.
TEST_F(FormsTest, TheRealModalLoopClosesWhenTheFormAllows)
{
    auto *f = CreateForm<TF_Filho>(Application);
    f->Edit1->setModified(true);
    dialogs.expectMessage("Dados alterados", mrNo);
    dialogs.expectMessage("Dados alterados", mrYes);
    int step = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++step;
        if (step == 1 || step == 3)
            f->SetModalResult(mrOk);  // refused the first time, accepted the second
        if (step == 2) {
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->ModalResult(), mrNone);
        }
    });
    timer.start();
    EXPECT_EQ(f->RunModal(), mrOk);
    timer.stop();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Modal());
    EXPECT_GE(step, 3);
}

// A window taller than the screen keeps its tool bar and scrolls the rest: the fields of a
// nested layout (a form of labelled fields) move into the scroll area with their layout, each
// with its own room below the tool bar, none left behind at the window's corner.
TEST_F(FormsTest, ATallWindowScrollsTheFieldsOfItsNestedLayoutsBelowTheToolBar)
{
    auto *f = CreateForm<TForm>(nullptr);
    f->SetName("F_Alta");
    auto *l = new QVBoxLayout(f);
    auto *barra = new TButton(f, "B_Barra", "Barra");
    l->addWidget(barra);
    auto *campos = new QFormLayout;
    QList<TEdit *> edits;
    for (int i = 0; i < 60; ++i) {
        auto *e = new TEdit(f, QStringLiteral("Edit%1").arg(i));
        campos->addRow(QStringLiteral("Campo %1").arg(i), e);
        edits << e;
    }
    l->addLayout(campos);
    f->Show();
    QCoreApplication::processEvents();
    auto *rolavel = f->findChild<QScrollArea *>(QStringLiteral("TelaRolavel"));
    ASSERT_TRUE(rolavel) << "the window scrolls";
    const int fimBarra = barra->mapTo(f, QPoint(0, barra->height())).y();
    for (TEdit *e : edits) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_TRUE(rolavel->widget()->isAncestorOf(e));
        EXPECT_GT(e->height(), 0);
        EXPECT_GE(e->mapTo(rolavel->widget(), QPoint(0, 0)).y(), 0);
    }
    EXPECT_GE(rolavel->mapTo(f, QPoint(0, 0)).y(), fimBarra);
    f->Free();
}

// Tab follows the screen in a window that scrolls: a field whose lookup button had a row of its
// own (the button moves beside it) keeps its place between the fields above and below it.
TEST_F(FormsTest, TabFollowsTheFieldsOfATallWindowWithLookupButtons)
{
    auto *f = CreateForm<TForm>(nullptr);
    f->SetName("F_AltaComBotoes");
    auto *l = new QVBoxLayout(f);
    l->addWidget(new TButton(f, "B_Barra", "Barra"));
    auto *campos = new QFormLayout;
    QList<QWidget *> edits;
    for (int i = 0; i < 60; ++i) {
        auto *e = new TEdit(f, QStringLiteral("Edit%1").arg(i));
        campos->addRow(QStringLiteral("Campo %1").arg(i), e);
        edits << e;
        if (i == 1 || i == 2) {
            auto *b = new TSpeedButton(f, QStringLiteral("B_Busca%1").arg(i), "...");
            e->SetLookupButton(b);
            campos->addRow(QString(), b);
        }
    }
    l->addLayout(campos);
    f->Show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->findChild<QScrollArea *>(QStringLiteral("TelaRolavel"))) << "the window scrolls";
    QList<QWidget *> ordem;
    for (QWidget *w : erp::ui::TabOrderList(f))
        if (edits.contains(w))
            ordem << w;
    EXPECT_EQ(ordem, edits);
    f->Free();
}

// A window that scrolls down widens when its contents grow wider while it shows (a panel the
// clerk's choice brings up), as far as the screen has room: it never scrolls sideways for them.
TEST_F(FormsTest, AScrollingWindowWidensWhenItsContentsGrow)
{
    auto *f = CreateForm<TForm>(nullptr);
    f->SetName("F_Modalidade");
    auto *l = new QVBoxLayout(f);
    l->addWidget(new TButton(f, "B_Grava", "Grava"));
    auto *campos = new QFormLayout;
    for (int i = 0; i < 60; ++i)
        campos->addRow(QStringLiteral("Campo %1").arg(i), new TEdit(f, QStringLiteral("Edit%1").arg(i)));
    auto *largo = new TEdit(f, "Largo");
    largo->setMinimumWidth(520);  // the window and the scroll bar still fit the screen
    largo->SetVisible(false);
    campos->addRow("Largo", largo);
    l->addLayout(campos);
    f->Show();
    QCoreApplication::processEvents();
    auto *rolavel = f->findChild<QScrollArea *>(QStringLiteral("TelaRolavel"));
    ASSERT_TRUE(rolavel) << "the window scrolls";
    const int antes = f->width();
    ASSERT_LT(antes, 520) << "narrower than the field to come";
    largo->SetVisible(true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GT(f->width(), antes);
    EXPECT_EQ(rolavel->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
    f->Free();
}

// A window reused at another size (a lookup opened again over a longer list) shows whole on the
// screen: centred once at its first size, it moves up when it grows past the screen's bottom, and
// left past its right, its frame included.
TEST_F(FormsTest, AWindowShownAgainTallerStaysOnTheScreen)
{
    auto *f = CreateForm<TForm>(nullptr);
    f->SetName("F_Pesquisa");
    f->SetPosition(poScreenCenter);
    f->resize(300, 200);
    f->Show();
    QCoreApplication::processEvents();
    f->hide();
    const QRect area = f->screen()->availableGeometry();
    ASSERT_GT(area.height(), 300);
    f->resize(area.width() - 40, area.height() - 60);  // taller and wider than the room left below and right
    f->Show();
    QCoreApplication::processEvents();
    QRect r = f->frameGeometry();
    if (r == f->geometry())
        r.adjust(-8, -31, 8, 8);  // the frame a window manager puts around it
    EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in "
                                  << area.width() << "x" << area.height();
    f->Free();
}

}  // namespace

// The standard controls: when their events fire and what their properties mean.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "ToolEdit.h"
#include "UiTesting.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

using namespace erp::test;

namespace {

class TF_Controles : public TForm {
public:
    explicit TF_Controles(QObject *owner) : TForm(owner)
    {
        SetName("F_Controles");
        auto *l = new QVBoxLayout(this);
        l->addWidget(Edit1 = new TEdit(this, "Edit1"));
        l->addWidget(Check1 = new TCheckBox(this, "Check1", "Ativo"));
        l->addWidget(Combo1 = new TComboBox(this, "Combo1"));
        l->addWidget(Radio1 = new TRadioGroup(this, "Radio1", "Ordem"));
        l->addWidget(Pages = new TPageControl(this, "Pages"));
        Tab1 = new TTabSheet(Pages, "Tab1", "Dados");
        Tab2 = new TTabSheet(Pages, "Tab2", "Itens");
        l->addWidget(Data1 = new TDateEdit(this, "Data1"));
        l->addWidget(ToolBar1 = new TToolBar(this, "ToolBar1"));
        B_Novo = new TSpeedButton(ToolBar1, "B_Novo", "&Novo");
        Divisor = new TToolButton(ToolBar1, "ToolButton1");
        Divisor->SetStyle(tbsDivider);
        B_Sair = new TSpeedButton(ToolBar1, "B_Sair", "&Sair");
        for (TControlBase *c : std::initializer_list<TControlBase *>{Edit1, Check1, Combo1, Radio1}) {
            const QString name = c->Name();
            c->OnClick = [this, name](TObject *) { log << name + ".Click"; };
            c->OnChange = [this, name](TObject *) { log << name + ".Change"; };
        }
    }
    TEdit *Edit1;
    TCheckBox *Check1;
    TComboBox *Combo1;
    TRadioGroup *Radio1;
    TPageControl *Pages;
    TTabSheet *Tab1, *Tab2;
    TDateEdit *Data1;
    TToolBar *ToolBar1;
    TSpeedButton *B_Novo, *B_Sair;
    TToolButton *Divisor;
    QStringList log;
};

class ControlsTest : public UiTest {
protected:
    TF_Controles *f = nullptr;
    void SetUp() override { f = showForm<TF_Controles>(); }
};

TEST_F(ControlsTest, EditsFireOnChangeForTypedAndProgramText)
{
    type("Edit1", "ab");
    f->Edit1->SetText("x");
    EXPECT_EQ(f->log, (QStringList{"Edit1.Change", "Edit1.Change", "Edit1.Change"}));

    f->Edit1->SetCharCase(ecUpperCase);
    EXPECT_EQ(f->Edit1->Text(), "X");
    typeText("çã1");
    EXPECT_EQ(f->Edit1->Text(), "XÇÃ1");

    EXPECT_EQ(f->Edit1->MaxLength(), 0);
    f->Edit1->SetMaxLength(3);
    f->Edit1->SetText("");
    typeText("abcdef");
    EXPECT_EQ(f->Edit1->Text(), "ABC");
}

TEST_F(ControlsTest, CheckBoxClicksOnEveryChangeOfChecked)
{
    click("Check1");
    f->Check1->SetChecked(false);
    f->Check1->SetChecked(false);  // no change: no click
    EXPECT_EQ(f->log, (QStringList{"Check1.Click", "Check1.Click"}));

    f->Check1->SetAllowGrayed(true);
    QList<TCheckBoxState> states;
    for (int i = 0; i < 3; ++i) {
        click("Check1");
        states << f->Check1->State();
    }
    EXPECT_EQ(states, (QList<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
}

TEST_F(ControlsTest, ComboEventsComeFromTheUserOnly)
{
    f->Combo1->Items->Assign({"Um", "Dois", "Três"});
    EXPECT_EQ(f->Combo1->ItemIndex(), -1);  // adding items chooses none
    f->Combo1->SetItemIndex(1);
    f->Combo1->SetStyle(csDropDownList);
    f->Combo1->SetText("Três");
    EXPECT_EQ(f->Combo1->ItemIndex(), 2);
    EXPECT_TRUE(f->log.isEmpty());

    f->Combo1->setCurrentIndex(0);
    emit f->Combo1->activated(0);
    EXPECT_EQ(f->log, (QStringList{"Combo1.Click", "Combo1.Change"}));
    f->log.clear();
    f->Combo1->OnSelect = [this](TObject *) { f->log << "Combo1.Select"; };
    emit f->Combo1->activated(0);
    EXPECT_EQ(f->log, (QStringList{"Combo1.Click", "Combo1.Select"}));

    // Editable: the typed text is no item.
    f->Combo1->SetStyle(csDropDown);
    f->log.clear();
    type("Combo1", "Qua");
    EXPECT_EQ(f->Combo1->ItemIndex(), -1);
    EXPECT_EQ(f->log, (QStringList{"Combo1.Change", "Combo1.Change", "Combo1.Change"}));
}

TEST_F(ControlsTest, RadioGroupClicksWheneverItemIndexChanges)
{
    f->Radio1->Items->Assign({"Nome", "Fantasia", "Código"});
    f->Radio1->SetColumns(2);
    f->Radio1->SetItemIndex(1);
    click(f->Radio1->Buttons(2)->objectName());
    EXPECT_EQ(f->Radio1->ItemIndex(), 2);
    f->Radio1->SetItemIndex(-1);
    EXPECT_FALSE(f->Radio1->Buttons(2)->isChecked());
    f->Radio1->SetItemIndex(-1);
    EXPECT_EQ(f->log, (QStringList{"Radio1.Click", "Radio1.Click", "Radio1.Click"}));

    f->Radio1->SetItemIndex(0);
    f->Radio1->Items->Add("Cidade");  // the buttons are rebuilt; the choice stays
    EXPECT_EQ(f->Radio1->ItemIndex(), 0);
    EXPECT_TRUE(f->Radio1->Buttons(0)->isChecked());
    EXPECT_EQ(f->Radio1->Buttons(3)->text(), "Cidade");
}

TEST_F(ControlsTest, PageControlAsksBeforeTheUserChangesPage)
{
    QStringList log;
    bool allow = false;
    f->Pages->OnChanging = [&](TObject *, bool &AllowChange) {
        log << "changing";
        AllowChange = allow;
    };
    f->Pages->OnChange = [&](TObject *) { log << "change"; };
    QTabBar *bar = f->Pages->tabBar();
    const QPoint second = bar->tabRect(1).center();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(f->Pages->ActivePage(), f->Tab1);
    allow = true;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(f->Pages->ActivePage(), f->Tab2);
    f->Pages->SetActivePage(f->Tab1);  // from the program: no events
    EXPECT_EQ(log, (QStringList{"changing", "changing", "change"}));
    EXPECT_EQ(f->Tab2->Caption(), "Itens");
    EXPECT_EQ(f->Tab2->PageIndex(), 1);
    f->Tab2->SetTabVisible(false);
    EXPECT_FALSE(f->Tab2->TabVisible());
    f->Pages->OnChanging = nullptr;
    f->Pages->OnChange = nullptr;
}

TEST_F(ControlsTest, DateEditIsEmptyOrADate)
{
    EXPECT_EQ(f->Data1->Text(), "");
    EXPECT_EQ(f->Data1->Date(), 0);
    type("Data1", "05022025");
    EXPECT_EQ(f->Data1->Text(), "05/02/2025");
    EXPECT_EQ(f->Data1->Date(), EncodeDate(2025, 2, 5));
    f->Data1->SetText("30/02/2025");
    EXPECT_THROW(f->Data1->Date(), EConvertError);
    f->Data1->SetDate(0);
    EXPECT_TRUE(f->Data1->IsEmpty());
}

// A click anywhere in the empty mask, then the date's digits: the date is whole, whichever the box
// had the focus before (a click in the box that has it places the cursor without selecting).
TEST_F(ControlsTest, ADateTypedAfterAClickInTheMiddleOfTheEmptyMaskIsKept)
{
    const QPoint meio(f->Data1->width() / 2, f->Data1->height() / 2);
    // The first click gives the box the focus; the second falls in the box that has it.
    for (const char *clique : {"entering the box", "in the box that has the focus"}) {
        SCOPED_TRACE(clique);
        f->Data1->SetDate(0);
        f->Data1->deselect();
        QTest::mouseClick(f->Data1, Qt::LeftButton, {}, meio);
        QTest::keyClicks(f->Data1, QStringLiteral("28122026"));
        EXPECT_EQ(f->Data1->Text(), "28/12/2026");
    }
    // A box holding a date keeps the cursor where the click puts it.
    f->Data1->SetText(QStringLiteral("05/02/2025"));
    f->Data1->deselect();
    QTest::mouseClick(f->Data1, Qt::LeftButton, {}, QPoint(f->Data1->width() - 30, f->Data1->height() / 2));
    EXPECT_GT(f->Data1->cursorPosition(), 0);
}

TEST_F(ControlsTest, ToolBarsLineUpTheirButtonsAndSpeedButtonsGroup)
{
    EXPECT_EQ(f->B_Novo->size(), QSize(70, 26));
    EXPECT_LT(f->B_Novo->x(), f->B_Sair->x());
    EXPECT_FALSE(f->Divisor->isEnabled());
    EXPECT_EQ(f->B_Novo->focusPolicy(), Qt::NoFocus);

    f->B_Novo->SetGroupIndex(1);
    f->B_Sair->SetGroupIndex(1);
    click("B_Novo");
    EXPECT_TRUE(f->B_Novo->Down());
    click("B_Sair");
    EXPECT_TRUE(f->B_Sair->Down());
    EXPECT_FALSE(f->B_Novo->Down());
    click("B_Sair");  // without AllowAllUp the down button stays down
    EXPECT_TRUE(f->B_Sair->Down());
}

TEST_F(ControlsTest, VisibleEnabledAndColorAreTheControlsOwn)
{
    auto *panel = new TPanel(f, "Panel1");
    auto *inner = new TEdit(panel, "Inner");
    EXPECT_TRUE(inner->isVisible());  // created on a showing parent: shown
    panel->SetVisible(false);
    panel->SetEnabled(false);
    EXPECT_TRUE(inner->Visible());
    EXPECT_TRUE(inner->Enabled());
    EXPECT_FALSE(inner->CanFocus());
    inner->SetVisible(false);
    EXPECT_FALSE(inner->Visible());

    EXPECT_EQ(inner->Color(), clWindow);
    EXPECT_EQ(panel->Color(), clBtnFace);
    inner->SetColor(clMenu);
    EXPECT_EQ(inner->Color(), clMenu);
    EXPECT_EQ(ColorToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_THROW(inner->SetFocus(), EInvalidOperation);
}

// A form row's caption goes with its fields, and a field's lookup button beside it with the
// field: hidden when they all are, back when one shows again; another button of the row keeps
// the caption.
TEST_F(ControlsTest, AFormRowsCaptionAndLookupButtonFollowTheirField)
{
    auto *f = showForm<TForm>();
    auto *form = new QFormLayout(f);
    auto *contrato = new TEdit(f, "DBEdit_Contrato");
    form->addRow("Contrato", contrato);
    auto *documento = new TEdit(f, "DBEdit_Documento");
    auto *busca = new TSpeedButton(f, "B_Matricula", "...");
    documento->SetLookupButton(busca);
    auto *par = new QHBoxLayout;
    par->addWidget(documento);
    par->addWidget(busca);
    form->addRow("Documento", par);
    auto *pesagem = new TEdit(f, "DBEdit_Pesagem");
    auto *obter = new TSpeedButton(f, "btnObterPeso", "Obter Peso");
    auto *linha = new QHBoxLayout;
    linha->addWidget(pesagem);
    linha->addWidget(obter);
    form->addRow("Pesagem", linha);
    auto rotulo = [&](int r) { return static_cast<QLabel *>(form->itemAt(r, QFormLayout::LabelRole)->widget()); };
    ASSERT_EQ(rotulo(0)->text(), "Contrato");
    ASSERT_EQ(rotulo(1)->text(), "Documento");
    ASSERT_EQ(rotulo(2)->text(), "Pesagem");

    contrato->SetVisible(false);
    EXPECT_TRUE(rotulo(0)->isHidden());
    documento->SetVisible(false);
    EXPECT_TRUE(busca->isHidden()) << "no lookup button left alone";
    EXPECT_TRUE(rotulo(1)->isHidden());
    pesagem->SetVisible(false);
    EXPECT_FALSE(obter->isHidden()) << "not its lookup button";
    EXPECT_FALSE(rotulo(2)->isHidden()) << "the row still shows a button";

    contrato->SetVisible(true);
    documento->SetVisible(true);
    EXPECT_FALSE(rotulo(0)->isHidden());
    EXPECT_FALSE(busca->isHidden());
    EXPECT_FALSE(rotulo(1)->isHidden());
    f->Free();
}

TEST_F(ControlsTest, TimersRunInsideTheHandlerWrapper)
{
    auto *timer = new TTimer(f, "Timer1");
    timer->SetInterval(1);
    int runs = 0;
    timer->OnTimer = [&](TObject *) {
        if (++runs == 1)
            Abort();  // silent
        timer->SetEnabled(false);
    };
    // A loaded machine may fire a 1 ms timer late: wait for the second run, not a fixed time.
    for (int waited = 0; runs < 2 && waited < 5000; waited += 10)
        QTest::qWait(10);
    QTest::qWait(20);  // a third run would show here
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(timer->Enabled());
}

TEST(StringsTest, LineListsOfControls)
{
    TComboBox combo;
    TStrings *items = combo.Items;
    items->SetText("um\r\ndois\rtrês\n");
    EXPECT_EQ(items->Count(), 3);
    EXPECT_EQ(items->IndexOf("DOIS"), 1);
    EXPECT_EQ(items->Text(), "um\ndois\ntrês\n");
    items->Insert(0, "zero, a");
    items->Delete(2);
    EXPECT_EQ(items->CommaText(), "\"zero, a\",um,três");
    EXPECT_THROW(items->Strings(9), Exception);
    EXPECT_THROW(items->Delete(-1), Exception);

    TMemo memo;
    memo.Lines->Add("a");
    memo.Lines->Add("b");
    EXPECT_EQ(memo.Text(), "a\nb");
    memo.SetText("x\r\ny");
    EXPECT_EQ(memo.Lines->ToStringList(), (QStringList{"x", "y"}));
}

TEST(ShortCutTest, TextsAndCodes)
{
    const struct {
        const char *text;
        TShortCut code;
    } cases[] = {
        {"Ins", VK_INSERT},
        {"Esc", VK_ESCAPE},
        {"F3", VK_F3},
        {"Alt+Enter", scAlt | VK_RETURN},
        {"Ctrl+Del", scCtrl | VK_DELETE},
        {"Ctrl+F", scCtrl | 'F'},
        {"Shift+Ctrl+S", scShift | scCtrl | 'S'},
        {"Alt+F4", scAlt | VK_F4},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TextToShortCut(c.text), c.code) << c.text;
        EXPECT_EQ(ShortCutToText(c.code), c.text);
    }
    EXPECT_EQ(TextToShortCut("Ctrl+Insert"), scCtrl | VK_INSERT);
    EXPECT_EQ(TextToShortCut("Nada"), scNone);
}

}  // namespace

// A list box whose choices change after it shows (the operators follow the field searched)
// grows to show its new longest choice whole, in the room its style leaves the text.
TEST(ComboSizeTest, AListShowsTheChoicesItWasGivenAfterItShowed)
{
    for (const TComboBoxStyle estilo : {csDropDownList, csDropDown}) {
        QWidget janela;
        auto *l = new QHBoxLayout(&janela);
        auto *combo = new TComboBox(&janela, "Operador");
        combo->SetStyle(estilo);
        combo->Items->SetText(QStringLiteral("=\n<\n<>"));
        l->addWidget(combo);
        l->addStretch(1);
        janela.show();
        QCoreApplication::processEvents();
        combo->Items->SetText(QStringLiteral("Contendo\nIniciado\nFinalizado\n="));
        QCoreApplication::processEvents();
        QStyleOptionComboBox o;
        o.initFrom(combo);
        o.editable = combo->isEditable();
        o.subControls = QStyle::SC_All;
        int sala = combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo).width();
        if (combo->isEditable())
            sala -= 4;  // the edit's own margin on either side of its text
        EXPECT_GE(sala, combo->fontMetrics().horizontalAdvance(QStringLiteral("Finalizado")))
            << (estilo == csDropDown ? "typed" : "list") << ": \"Finalizado\" cut";
    }
}

// Keyboard and focus conventions of the base forms: Enter as Tab, exits that refuse, F3 on
// lookup buttons, popup-menu shortcuts and the form's key preview.
#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "UiTesting.h"

#include <QApplication>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

using namespace erp::test;

namespace {

// A grid that moves between columns as the data grids do.
class TestGrid : public QTableWidget, public TControlBase {
public:
    TestGrid(QWidget *parent, const QString &name) : QTableWidget(3, 3, parent), TControlBase(this)
    {
        InitControl(name);
        setTabKeyNavigation(false);
        setCurrentCell(0, 0);
    }
    bool IsDataGrid() const override { return true; }
    bool SelectNextColumn() override
    {
        setCurrentCell(currentRow(), (currentColumn() + 1) % columnCount());
        return true;
    }
};

class TF_Teclas : public TForm {
public:
    explicit TF_Teclas(QObject *owner, EnterInMemo memoMode = EnterInMemo::NextControl)
        : TForm(owner), memoMode(memoMode)
    {
        SetName("F_Teclas");
        SetKeyPreview(true);
        auto *l = new QVBoxLayout(this);
        l->addWidget(B_Sair = new TSpeedButton(this, "B_Sair", "&Sair"));
        l->addWidget(Edit1 = new TEdit(this, "Edit1"));
        l->addWidget(Panel1 = new TPanel(this, "Panel1"));
        auto *pl = new QVBoxLayout(Panel1);
        pl->addWidget(Edit2 = new TEdit(Panel1, "Edit2"));
        pl->addWidget(B_Busca = new TSpeedButton(Panel1, "B_Busca", "..."));
        l->addWidget(Memo1 = new TMemo(this, "Memo1"));
        l->addWidget(Radio1 = new TRadioGroup(this, "Radio1"));
        Radio1->Items->Assign({"Nome", "Fantasia", "Código"});
        Radio1->SetItemIndex(1);
        l->addWidget(CheckBox1 = new TCheckBox(this, "CheckBox1", "Ativo"));
        l->addWidget(Grid1 = new TestGrid(this, "Grid1"));
        l->addWidget(B_OK = new TButton(this, "B_OK", "OK"));
        Edit2->SetLookupButton(B_Busca);

        PopupMenu3 = new TPopupMenu(this, "PopupMenu3");
        Sair1 = PopupMenu3->Add("Sair1", "&Sair", TextToShortCut("Esc"));
        Sair1->OnClick = [this](TObject *) { B_Sair->Click(); };
        SetPopupMenu(PopupMenu3);

        OnKeyPress = [this](TObject *, QChar &Key) { EnterAsTab(Key, EnterInGrid::NextColumn, this->memoMode); };
        B_Sair->OnClick = [this](TObject *) { log << "B_Sair"; };
        B_Busca->OnClick = [this](TObject *) { log << "B_Busca"; };
        B_OK->OnClick = [this](TObject *) { log << "B_OK"; };
        Edit1->OnEnter = [this](TObject *) { log << "Edit1.Enter"; };
        Edit1->OnExit = Handler(this, &TF_Teclas::Edit1Exit);
        Edit2->OnEnter = [this](TObject *) { log << "Edit2.Enter"; };
    }
    void Edit1Exit(TObject *)
    {
        log << "Edit1.Exit";
        if (Edit1->Text() == "0") {
            MessageDlg("Código inválido!", mtWarning, {mbOK});
            Abort();
        }
        if (Edit1->Text() == "9")  // this code goes on to the check box
            CheckBox1->SetFocus();
    }

    EnterInMemo memoMode;
    TSpeedButton *B_Sair, *B_Busca;
    TEdit *Edit1, *Edit2;
    TPanel *Panel1;
    TMemo *Memo1;
    TRadioGroup *Radio1;
    TCheckBox *CheckBox1;
    TestGrid *Grid1;
    TButton *B_OK;
    TPopupMenu *PopupMenu3;
    TMenuItem *Sair1;
    QStringList log;
};

class KeysTest : public UiTest {};

TEST_F(KeysTest, EnterMovesThroughTheTabOrderAndWraps)
{
    auto *f = showForm<TF_Teclas>();
    EXPECT_EQ(focusedName(), "Edit1");  // the first control takes the focus on show
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        pressEnter();
        visited << focusedName();
    }
    // The panel's edit at the panel's place; the radio group once (its checked button); the
    // speed buttons take no focus; the grid keeps Enter for its columns.
    EXPECT_EQ(visited, (QStringList{"Edit2", "Memo1", "Radio1", "CheckBox1", "Grid1", "Grid1"}));
    EXPECT_TRUE(f->Memo1->Text().isEmpty());  // Enter left the memo without a line break
    EXPECT_EQ(f->Grid1->currentColumn(), 1);
    pressEnter();
    pressEnter();
    EXPECT_EQ(f->Grid1->currentColumn(), 0);  // from the last column back to the first
    EXPECT_EQ(focusedName(), "Grid1");

    // Tab leaves the grid; the button, then round to the first control.
    pressTab();
    EXPECT_EQ(focusedName(), "B_OK");
    pressEnter();
    EXPECT_EQ(focusedName(), "Edit1");
    EXPECT_FALSE(f->log.contains("B_OK"));  // Enter on a button moves on, it does not click
}

TEST_F(KeysTest, EnterSkipsWhatCannotTakeTheFocusAndFollowsTabOrder)
{
    auto *f = showForm<TF_Teclas>();
    f->Memo1->SetEnabled(false);
    f->Radio1->SetVisible(false);
    f->CheckBox1->SetTabStop(false);
    f->Edit2->SetTabOrder(0);  // first inside its panel: no change
    f->Panel1->SetTabOrder(0); // the panel (with Edit2) before the speed button and Edit1
    f->Edit1->SetFocus();
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        pressEnter();
        visited << focusedName();
    }
    EXPECT_EQ(visited, (QStringList{"Grid1", "Grid1", "Grid1"}));
    pressTab();
    pressTab();
    EXPECT_EQ(focusedName(), "Edit2");  // B_OK, then round to the panel's edit
    pressEnter();
    EXPECT_EQ(focusedName(), "Edit1");
    EXPECT_EQ(f->Edit1->TabOrder(), 2);
}

TEST_F(KeysTest, EnterInAMemoIsALineBreakWhereTheFormSaysSo)
{
    auto *f = showForm<TF_Teclas>(EnterInMemo::LineBreak);
    type("Memo1", "linha 1");
    pressEnter();
    typeText("linha 2");
    EXPECT_EQ(focusedName(), "Memo1");
    EXPECT_EQ(f->Memo1->Lines->ToStringList(), (QStringList{"linha 1", "linha 2"}));
}

TEST_F(KeysTest, ARefusingExitKeepsTheFocusWhateverMovesIt)
{
    auto *f = showForm<TF_Teclas>();
    type("Edit1", "0");
    f->log.clear();

    dialogs.expectMessage("Código inválido!");
    pressEnter();
    EXPECT_EQ(focusedName(), "Edit1");

    dialogs.expectMessage("Código inválido!");
    pressTab();
    EXPECT_EQ(focusedName(), "Edit1");

    dialogs.expectMessage("Código inválido!");
    EXPECT_FALSE(focus("Edit2"));
    EXPECT_EQ(focusedName(), "Edit1");

    dialogs.expectMessage("Código inválido!");
    click("B_OK");  // the focus would move to the button: no click
    EXPECT_EQ(focusedName(), "Edit1");

    click("B_Busca");  // a speed button takes no focus: no exit, the click happens
    EXPECT_EQ(f->log, (QStringList{"Edit1.Exit", "Edit1.Exit", "Edit1.Exit", "Edit1.Exit", "B_Busca"}));

    // The program moving the focus gets the refusal itself.
    f->log.clear();
    dialogs.expectMessage("Código inválido!");
    EXPECT_THROW(f->Edit2->SetFocus(), EAbort);
    dialogs.expectMessage("Código inválido!");
    EXPECT_THROW(f->SetActiveControl(nullptr), EAbort);
    EXPECT_EQ(f->ActiveControl(), f->Edit1);
    EXPECT_EQ(QApplication::focusWidget(), f->Edit1);
}

TEST_F(KeysTest, AnAcceptedExitLetsTheFocusGoAndTheNextControlEnters)
{
    auto *f = showForm<TF_Teclas>();
    type("Edit1", "12");
    f->log.clear();
    pressEnter();
    EXPECT_EQ(focusedName(), "Edit2");
    EXPECT_EQ(f->log, (QStringList{"Edit1.Exit", "Edit2.Enter"}));

    f->log.clear();
    f->Edit1->SetFocus();
    f->Edit1->SetText("0");
    dialogs.expectMessage("Código inválido!");
    click("B_OK");
    f->Edit1->SetText("5");
    click("B_OK");
    EXPECT_EQ(focusedName(), "B_OK");
    EXPECT_EQ(f->log, (QStringList{"Edit1.Enter", "Edit1.Exit", "Edit1.Exit", "B_OK"}));
}

// An exit that sends the focus elsewhere runs once, whether the focus was moved by a key or went
// straight to another control (a click), and the focus stays where the exit put it.
TEST_F(KeysTest, AnExitThatMovesTheFocusRunsOnceAndKeepsItsTarget)
{
    const std::pair<const char *, std::function<void()>> caminhos[] = {
        {"Enter", [] { pressEnter(); }},
        {"Tab", [] { pressTab(); }},
        {"focus", [] { focus("Edit2"); }},
    };
    for (const auto &[nome, move] : caminhos) {
        SCOPED_TRACE(nome);
        auto *f = showForm<TF_Teclas>();
        type("Edit1", "9");
        f->log.clear();
        move();
        EXPECT_EQ(focusedName(), "CheckBox1");
        EXPECT_EQ(f->ActiveControl(), f->CheckBox1);
        EXPECT_EQ(f->log, (QStringList{"Edit1.Exit"}));
        f->Free();
    }
}

// A box entered by Enter, Tab or the program has its text selected: typing replaces a proposed
// value ("0101" typed over "0101" stays "0101"), and a refused value is selected again, so the
// next try replaces it instead of repeating the refusal.
TEST_F(KeysTest, EnteringABoxSelectsItsTextSoTypingReplacesIt)
{
    const std::pair<const char *, std::function<void(TF_Teclas *)>> caminhos[] = {
        {"Enter", [](TF_Teclas *) { pressEnter(); }},
        {"Tab", [](TF_Teclas *) { pressTab(); }},
        {"program", [](TF_Teclas *f) { f->Edit2->SetFocus(); }},
    };
    for (const auto &[nome, entra] : caminhos) {
        SCOPED_TRACE(nome);
        auto *f = showForm<TF_Teclas>();
        f->Edit2->SetText("0101");
        type("Edit1", "12");
        entra(f);
        ASSERT_EQ(focusedName(), "Edit2");
        typeText("0101");
        EXPECT_EQ(f->Edit2->Text(), "0101");
        f->Free();
    }

    auto *f = showForm<TF_Teclas>();
    type("Edit1", "0");
    dialogs.expectMessage("Código inválido!");
    pressEnter();
    ASSERT_EQ(focusedName(), "Edit1");
    typeText("5");
    EXPECT_EQ(f->Edit1->Text(), "5");
    pressEnter();
    EXPECT_EQ(focusedName(), "Edit2");
}

TEST_F(KeysTest, F3PressesTheLookupButtonOfTheEdit)
{
    auto *f = showForm<TF_Teclas>();
    struct Case {
        const char *name;
        bool buttonEnabled;
        bool evenWhenDisabled;
        bool pressed;
    };
    for (const Case &c : {Case{"enabled", true, false, true}, Case{"disabled", false, false, false},
                          Case{"disabled but allowed", false, true, true}}) {
        SCOPED_TRACE(c.name);
        f->log.clear();
        f->B_Busca->SetEnabled(c.buttonEnabled);
        f->Edit2->SetLookupButton(f->B_Busca, c.evenWhenDisabled);
        focus("Edit2");
        key(Qt::Key_F3);
        EXPECT_EQ(f->log.contains("B_Busca"), c.pressed);
    }
    f->log.clear();
    focus("Edit1");
    key(Qt::Key_F3);  // no lookup button here
    EXPECT_FALSE(f->log.contains("B_Busca"));
}

TEST_F(KeysTest, PopupMenuShortcutsClickTheirItemsBeforeAnythingElse)
{
    auto *f = showForm<TF_Teclas>();
    struct Case {
        const char *text;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Ins", Qt::Key_Insert, Qt::NoModifier},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier},
        {"Ctrl+Del", Qt::Key_Delete, Qt::ControlModifier},
        {"Ctrl+F", Qt::Key_F, Qt::ControlModifier},
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TMenuItem *item = f->PopupMenu3->Add("Item", "&Item", TextToShortCut(c.text));
        EXPECT_EQ(ShortCutToText(item->ShortCut()), c.text);
        item->OnClick = [f, &c](TObject *) { f->log << c.text; };
        f->log.clear();
        focus("Edit1");
        key(c.key, c.modifiers);
        EXPECT_EQ(f->log, QStringList{c.text});
        delete item;
    }

    // Esc on the single forms: Sair1 clicks B_Sair, so its handler runs, whatever it is.
    focus("Edit2");
    f->log.clear();
    pressEsc();
    EXPECT_EQ(f->log, QStringList{"B_Sair"});

    // A disabled item lets the key go on.
    f->Sair1->SetEnabled(false);
    f->log.clear();
    pressEsc();
    EXPECT_TRUE(f->log.isEmpty());
}

TEST_F(KeysTest, KeyPreviewGivesTheFormEveryKeyFirst)
{
    auto *f = showForm<TF_Teclas>();
    QStringList seen;
    f->OnKeyDown = [&](TObject *sender, WORD &Key, TShiftState) {
        seen << QStringLiteral("form %1 %2").arg(sender->objectName()).arg(Key);
        if (Key == VK_F9)
            Key = 0;
    };
    f->Edit1->OnKeyDown = [&](TObject *sender, WORD &Key, TShiftState) {
        seen << QStringLiteral("edit %1 %2").arg(sender->objectName()).arg(Key);
    };
    f->OnKeyPress = [](TObject *, QChar &Key) {
        if (Key == QLatin1Char('x'))
            Key = QChar(0);
        else
            Key = Key.toUpper();
    };
    focus("Edit1");
    key(Qt::Key_F9);
    key(Qt::Key_F3);
    EXPECT_EQ(seen, (QStringList{"form F_Teclas 120", "form F_Teclas 114", "edit Edit1 114"}));
    typeText("axb");
    EXPECT_EQ(f->Edit1->Text(), "AB");

    f->SetKeyPreview(false);
    seen.clear();
    typeText("c");
    EXPECT_EQ(seen, QStringList{"edit Edit1 67"});
    EXPECT_EQ(f->Edit1->Text(), "ABc");
}

}  // namespace

// Data-aware controls over an in-memory dataset: they follow the current record and the
// dataset's state, and write what the user changes into the fields.
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Forms.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "UiTesting.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

using namespace erp::test;

namespace {

// A screen over one record of `Titulos`, with a list of situations for the lookup.
class TF_Titulo : public TForm {
public:
    // Both datasets are created and filled before a control is bound to them, so each control
    // finds its field and a current record when its data field is set. The grid gets no source
    // here: the tests that use it bind it themselves.
    explicit TF_Titulo(QObject *owner) : TForm(owner)
    {
        SetName("F_Titulo");
        SetKeyPreview(true);
        // With the key preview on, the form sees a key before the focused control does, and
        // EnterAsTab makes Enter move on to the next box. The tests lean on this: pressEnter() is
        // how they leave a control and so make it write.
        OnKeyPress = [this](TObject *, QChar &Key) { EnterAsTab(Key); };

        Titulos.FieldDefs.Add("NUMERO", ftInteger);
        Titulos.FieldDefs.Add("CLIENTE", ftString, 10);
        Titulos.FieldDefs.Add("VALOR", ftFMTBcd, 2);
        Titulos.FieldDefs.Add("VENCIMENTO", ftDateTime);
        Titulos.FieldDefs.Add("ATIVO", ftString, 1);
        Titulos.FieldDefs.Add("TIPO", ftString, 1);
        Titulos.FieldDefs.Add("SITUACAO", ftInteger);
        Titulos.FieldDefs.Add("OBS", ftMemo);
        Titulos.CreateDataSet();
        // The three rows cover the cases a control must show: ANA has a value in every field, BETO
        // lacks the date and the memo, and CAIO has nothing after VALOR, which gives the undecided
        // check box and the radio group with no item chosen.
        Titulos.AppendRecord({1, "ANA", 1234.5, QDateTime(QDate(2024, 1, 31), QTime()), "S", "F", 10, "um"});
        Titulos.AppendRecord({2, "BETO", 20, QVariant(), "N", "J", 20, QVariant()});
        Titulos.AppendRecord({3, "CAIO", 30, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        Titulos.FieldByName("VALOR")->SetDisplayFormat(",0.00");
        // Appending leaves the dataset away from its first row, and the tests start from ANA.
        Titulos.First();

        Situacoes.FieldDefs.Add("ID", ftInteger);
        Situacoes.FieldDefs.Add("NOME", ftString, 20);
        Situacoes.CreateDataSet();
        Situacoes.AppendRecord({10, "Aberto"});
        Situacoes.AppendRecord({20, "Pago"});
        Situacoes.AppendRecord({30, "Cancelado"});

        // The creation order is also the order Tab and Enter follow: DBEdit1, then DBEdit2, then
        // DBDate. Moving a line here changes where the tests expect the focus to land.
        auto *l = new QVBoxLayout(this);
        l->addWidget(DBEdit1 = new TDBEdit(this, "DBEdit1"));
        l->addWidget(DBEdit2 = new TDBEdit(this, "DBEdit2"));
        l->addWidget(DBDate = new TDBDateEdit(this, "DBDate"));
        l->addWidget(DBCheck = new TDBCheckBox(this, "DBCheck", "Ativo"));
        l->addWidget(DBRadio = new TDBRadioGroup(this, "DBRadio", "Tipo"));
        l->addWidget(DBCombo = new TDBComboBox(this, "DBCombo"));
        l->addWidget(DBLookup = new TDBLookupComboBox(this, "DBLookup"));
        l->addWidget(DBMemo1 = new TDBMemo(this, "DBMemo1"));
        l->addWidget(DBText1 = new TDBText(this, "DBText1"));
        l->addWidget(Grid = new TDBGrid(this, "Grid"));
        l->addWidget(B_Grava = new TButton(this, "B_Grava", "Grava"));

        DBEdit1->SetDataSource(&DS);
        DBEdit1->SetDataField("CLIENTE");
        DBEdit2->SetDataSource(&DS);
        DBEdit2->SetDataField("VALOR");
        DBDate->SetDataSource(&DS);
        DBDate->SetDataField("VENCIMENTO");
        DBCheck->SetDataSource(&DS);
        DBCheck->SetDataField("ATIVO");
        // Several values may count as checked, separated by semicolons. Both S and s show a tick,
        // while ticking the box writes the first one, S.
        DBCheck->SetValueChecked("S;s");
        DBCheck->SetValueUnchecked("N");
        // Items are what the user reads and Values what the field stores, paired by position:
        // choosing index 1, Jurídica, writes J.
        DBRadio->Items->Assign({"Física", "Jurídica"});
        DBRadio->Values->Assign({"F", "J"});
        DBRadio->SetDataSource(&DS);
        DBRadio->SetDataField("TIPO");
        // The combo works on the same field as the radio group but offers one value more. X has no
        // pair among the radio's Values, so choosing it here must leave the group with no item.
        DBCombo->Items->Assign({"F", "J", "X"});
        DBCombo->SetStyle(csDropDownList);
        DBCombo->SetDataSource(&DS);
        DBCombo->SetDataField("TIPO");
        // The list side pairs ID with NOME, and the data side holds the ID: a SITUACAO of 10 is
        // shown as Aberto, and choosing Cancelado stores 30.
        DBLookup->SetListSource(&DS_Situacoes);
        DBLookup->SetKeyField("ID");
        DBLookup->SetListField("NOME");
        DBLookup->SetDataSource(&DS);
        DBLookup->SetDataField("SITUACAO");
        DBMemo1->SetDataSource(&DS);
        DBMemo1->SetDataField("OBS");
        DBText1->SetDataSource(&DS);
        DBText1->SetDataField("VALOR");
        B_Grava->OnClick = [this](TObject *) { Titulos.Post(); };
    }

    // Members are built in the order they are declared and destroyed in the reverse order, so the
    // datasets must stay above the sources that take their addresses.
    TDataSet Titulos{"Titulos"};
    TDataSet Situacoes{"Situacoes"};
    TDataSource DS{&Titulos};
    TDataSource DS_Situacoes{&Situacoes};
    TDBEdit *DBEdit1, *DBEdit2;
    TDBDateEdit *DBDate;
    TDBCheckBox *DBCheck;
    TDBRadioGroup *DBRadio;
    TDBComboBox *DBCombo;
    TDBLookupComboBox *DBLookup;
    TDBMemo *DBMemo1;
    TDBText *DBText1;
    TDBGrid *Grid;
    TButton *B_Grava;
};

// SetUp runs before each test and asks for the form again, so a test may post, close or restrict
// things on the form; handlers that capture a test's local variables are still taken off before it
// returns.
class DBControlsTest : public UiTest {
protected:
    TF_Titulo *f = nullptr;
    void SetUp() override { f = showForm<TF_Titulo>(); }
    // Reads the field of the current record, not the text in a control, so comparing it with
    // Text() tells whether a change has been written yet. It gives the plain form of a number,
    // 1234,5, and not the display format 1.234,50.
    QString field(const char *name) { return f->Titulos.FieldByName(name)->AsString(); }
};

TEST_F(DBControlsTest, ControlsShowTheCurrentRecordAndFollowScrolls)
{
    // The expected look of each control for one record. The tipo is the index in the radio group,
    // where -1 means that no item matches the field.
    struct Row {
        QString cliente, valor, vencimento;
        Qt::CheckState ativo;
        int tipo;
        QString combo, situacao, obs;
    };
    // A null ATIVO is neither one of the checked values nor the unchecked one, hence the third
    // state in CAIO's row instead of an empty box.
    const Row rows[] = {
        {"ANA", "1.234,50", "31/01/2024", Qt::Checked, 0, "F", "Aberto", "um"},
        {"BETO", "20,00", "", Qt::Unchecked, 1, "J", "Pago", ""},
        {"CAIO", "30,00", "", Qt::PartiallyChecked, -1, "", "", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.cliente.toStdString());
        EXPECT_EQ(f->DBEdit1->Text(), r.cliente);
        EXPECT_EQ(f->DBEdit2->Text(), r.valor);  // the display format while not focused
        EXPECT_EQ(f->DBText1->text(), r.valor);
        EXPECT_EQ(f->DBDate->Text(), r.vencimento);
        EXPECT_EQ(f->DBCheck->checkState(), r.ativo);
        EXPECT_EQ(f->DBRadio->ItemIndex(), r.tipo);
        EXPECT_EQ(f->DBCombo->Text(), r.combo);
        EXPECT_EQ(f->DBLookup->Text(), r.situacao);
        EXPECT_EQ(f->DBMemo1->Text(), r.obs);
        // Moving the dataset is all that happens between two rows: the controls must reload by
        // themselves.
        f->Titulos.Next();
    }
    // A closed dataset has no current record, so the edit must go blank and stop taking text,
    // rather than keep showing the last row.
    f->Titulos.Close();
    EXPECT_EQ(f->DBEdit1->Text(), "");
    EXPECT_TRUE(f->DBEdit1->isReadOnly());
}

TEST_F(DBControlsTest, TypingPutsTheDatasetInEditAndTheExitWritesTheField)
{
    // Entering the box changes how the number is shown, from 1.234,50 to 1234,5, but must not
    // start an edit: the dataset stays in browse until something is typed.
    focus("DBEdit2");
    EXPECT_EQ(f->DBEdit2->Text(), "1234,5");  // the edit text while focused
    EXPECT_EQ(f->Titulos.State(), dsBrowse);
    retype("DBEdit2", "99,9");
    EXPECT_EQ(f->Titulos.State(), dsEdit);
    EXPECT_EQ(field("VALOR"), "1234,5");  // not yet: the exit writes it
    pressEnter();
    // Enter leaves the box, the exit writes 99,9 into the field, and the box, now without the
    // focus, shows it through the display format as 99,90.
    EXPECT_EQ(focusedName(), "DBDate");
    EXPECT_EQ(field("VALOR"), "99,9");
    EXPECT_EQ(f->DBEdit2->Text(), "99,90");

    // Posting writes what is still being typed.
    retype("DBEdit1", "ZECA");
    // The dataset is still in edit from the change to VALOR. Post must first collect the pending
    // ZECA from DBEdit1, or the record would be saved with the old name.
    click("B_Grava");
    EXPECT_EQ(f->Titulos.State(), dsBrowse);
    EXPECT_EQ(field("CLIENTE"), "ZECA");
}

TEST_F(DBControlsTest, AValueTheFieldRefusesKeepsTheFocusInTheControl)
{
    // A refused text must leave three things alone: the field keeps 1234,5, the focus stays in the
    // box, and the message is shown. The message is scripted before the key press because the box
    // opens while the exit is still running.
    retype("DBEdit2", "abc");
    dialogs.expectMessage("'abc' não é um número válido").withType(mtError);
    pressEnter();
    EXPECT_EQ(focusedName(), "DBEdit2");
    EXPECT_EQ(field("VALOR"), "1234,5");

    // A number beyond what the field keeps exactly (it would be stored as 1E20) is refused;
    // the largest that fits is taken.
    retype("DBEdit2", "99999999999999999999");
    // Twenty digits against a limit of 13 before the comma. With no label tied to the box, the
    // message falls back on the field's own name, VALOR.
    dialogs.expectMessage("O valor 99999999999999999999 é grande demais para o campo \"VALOR\": no máximo 13 "
                          "algarismos antes da vírgula.").withType(mtError);
    pressEnter();
    EXPECT_EQ(focusedName(), "DBEdit2");
    EXPECT_EQ(field("VALOR"), "1234,5");
    // The message names the field by the caption beside it, when it has one.
    {
        auto *rotulo = new QLabel(QStringLiteral("&Valor do Título:"), f);
        // The buddy link is how the box finds its caption. The message takes the label's text
        // without the accelerator mark and the final colon: "&Valor do Título:" becomes "Valor do
        // Título".
        rotulo->setBuddy(f->DBEdit2);
        retype("DBEdit2", "99999999999999999999");
        dialogs.expectMessage("O valor 99999999999999999999 é grande demais para o campo \"Valor do Título\": no máximo 13 "
                              "algarismos antes da vírgula.").withType(mtError);
        pressEnter();
        // Deleting the label ends the buddy link too, so the steps below run again with a box that
        // has no caption.
        delete rotulo;
    }
    // The upper edge of the range: 13 digits before the comma and two after it must come back from
    // the field unchanged.
    retype("DBEdit2", "9999999999999,99");
    pressEnter();
    EXPECT_EQ(field("VALOR"), "9999999999999,99");
    f->DBEdit2->SetFocus();
    retype("DBEdit2", "1234,5");
    pressEnter();

    // The handler runs while the field is being written and already sees the new value through
    // AsString. Throwing from it refuses the value, and the exception's text becomes the message.
    f->Titulos.FieldByName("CLIENTE")->OnValidate = [](TField *fld) {
        if (fld->AsString() == "X")
            throw Exception("Cliente inválido");
    };
    // Going on to DBEdit1 writes this 5 into VALOR. The later refusal of CLIENTE must not undo it,
    // which the last check of the test confirms.
    retype("DBEdit2", "5");
    retype("DBEdit1", "X");
    dialogs.expectMessage("Cliente inválido");
    // focus() answers whether the control really got the focus. It is false here because DBEdit1
    // refuses to be left while it holds X.
    EXPECT_FALSE(focus("DBDate"));
    EXPECT_EQ(focusedName(), "DBEdit1");
    retype("DBEdit1", "Y");
    EXPECT_TRUE(focus("DBDate"));
    EXPECT_EQ(field("CLIENTE"), "Y");
    EXPECT_EQ(field("VALOR"), "5");
}

// A number box shows "1.234,50" and edits "1234,5": however it is entered, the edit text is
// selected once it is there, so the first key typed replaces the value instead of joining it.
TEST_F(DBControlsTest, EnteringANumberBoxSelectsItsEditTextSoTypingReplacesIt)
{
    // Each entry is one way into DBEdit2. Tab and Enter arrive there because it comes right after
    // DBEdit1, where each pass starts.
    const std::pair<const char *, std::function<void()>> caminhos[] = {
        {"Tab", [] { pressTab(); }},
        {"Enter", [] { pressEnter(); }},
        {"click", [] { click("DBEdit2"); }},
        {"program", [this] { f->DBEdit2->SetFocus(); }},
    };
    for (const auto &[nome, entra] : caminhos) {
        SCOPED_TRACE(nome);
        // The previous pass wrote 2 into VALOR without posting it. Cancel brings 1234,5 back, so
        // each way in meets the same value.
        f->Titulos.Cancel();
        f->Titulos.First();
        ASSERT_TRUE(focus("DBEdit1"));
        ASSERT_EQ(f->DBEdit2->Text(), "1.234,50") << "shown with its format without the focus";
        entra();
        ASSERT_EQ(focusedName(), "DBEdit2");
        EXPECT_EQ(f->DBEdit2->selectedText(), "1234,5");
        typeText("2");
        // Had the text not been selected on entry, the 2 would have been added to 1234,5 instead
        // of standing alone.
        EXPECT_EQ(f->DBEdit2->Text(), "2");
        pressEnter();
        EXPECT_EQ(field("VALOR"), "2");
    }
    // A click in the box that already has the focus places the cursor, as anywhere.
    f->Titulos.Cancel();
    // The last Enter moved the focus out of the box, so this click enters it and selects the text.
    // The second click finds the focus already there and must drop the selection.
    click("DBEdit2");
    ASSERT_EQ(f->DBEdit2->selectedText(), "1234,5");
    click("DBEdit2");
    EXPECT_FALSE(f->DBEdit2->hasSelectedText());
}

// The box a window puts the focus in as it opens, and a box whose exit refused what was typed
// after saying why, have their text selected once the focus is there: what the clerk types next
// replaces it ("77" typed over "ANA" is "77", not "ANA77").
TEST_F(DBControlsTest, TheBoxAWindowOpensInAndARefusedBoxSelectTheirText)
{
    // The form is already open, so it is closed and shown again to make OnShow run with the
    // handler set on the next line.
    f->close();
    f->OnShow = [this](TObject *) { f->DBEdit1->SetFocus(); };
    showAndActivate(f);
    ASSERT_EQ(focusedName(), "DBEdit1");
    EXPECT_EQ(f->DBEdit1->selectedText(), "ANA");
    f->OnShow = nullptr;
    // Abort() raises a silent exception: it refuses the exit without a second message, since the
    // handler has already told the user why.
    f->DBEdit1->OnExit = [this](TObject *) {
        if (f->DBEdit1->Text() == QLatin1String("77")) {
            MessageDlg(QStringLiteral("Empresa não cadastrada!"), mtError, {mbOK});
            Abort();
        }
    };
    // ANA is still selected from the opening, so the two digits replace it and the text is exactly
    // the 77 the exit handler refuses.
    typeText("77");
    ASSERT_EQ(f->DBEdit1->Text(), "77");
    dialogs.expectMessage("Empresa não cadastrada!").withType(mtError);
    pressTab();
    // Lets the events still queued by the refused exit run, so that the focus and the selection
    // are checked once they have settled.
    QCoreApplication::processEvents();
    ASSERT_EQ(focusedName(), "DBEdit1");
    EXPECT_EQ(f->DBEdit1->selectedText(), "77");
    typeText("BIA");
    EXPECT_EQ(f->DBEdit1->Text(), "BIA");
    // The handler acts on the text of this box and belongs to this test alone, so it is taken off
    // before the form goes away.
    f->DBEdit1->OnExit = nullptr;
}

// A box that takes digits only (its key press drops the others) still selects all by Ctrl+A,
// and a box full to its length takes what is typed after a click: "040" typed over "000".
TEST_F(DBControlsTest, ADigitsOnlyBoxSelectsByCtrlAAndTakesWhatIsTypedAfterAClick)
{
    // The program changes the record directly and posts it, and the box follows. From here on
    // CLIENTE is 000.
    f->Titulos.Edit();
    f->Titulos.FieldByName("CLIENTE")->SetAsString("000");
    f->Titulos.Post();
    // The text 000 fills this length completely, so a typed digit fits only if it replaces
    // selected text.
    f->DBEdit1->SetMaxLength(3);
    f->DBEdit1->OnKeyPress = [](TObject *, QChar &Key) {
        // Setting the key to a null character swallows it. Character 8 is Backspace, which must
        // pass although it is not a digit. Ctrl+A has to work in spite of this filter.
        if (!(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) && Key != QChar(8))
            Key = QChar();
    };
    const std::pair<const char *, std::function<void()>> caminhos[] = {
        {"click", [] {
             // The focus is put elsewhere first so that the click enters the box: a click in a box
             // that already has the focus would just place the cursor.
             focus("DBEdit2");
             click("DBEdit1");
         }},
        {"Ctrl+A", [this] {
             click("DBEdit1");
             f->DBEdit1->end(false);  // the cursor after the text, nothing selected
             key(Qt::Key_A, Qt::ControlModifier);
         }},
    };
    for (const auto &[nome, entra] : caminhos) {
        SCOPED_TRACE(nome);
        f->Titulos.Cancel();
        entra();
        ASSERT_EQ(focusedName(), "DBEdit1");
        EXPECT_EQ(f->DBEdit1->selectedText(), "000");
        // The 0 replaces the selected 000, the 4 follows, the x is dropped by the key handler, and
        // the last 0 makes 040, exactly three characters.
        typeText("04x0");
        EXPECT_EQ(f->DBEdit1->Text(), "040") << "the letter dropped, the digits kept";
        pressEnter();
        EXPECT_EQ(field("CLIENTE"), "040");
        // Puts 000 back and posts it, because the next pass expects to find that text selected. A
        // plain Cancel would not be enough once a pass had posted its change.
        f->Titulos.Edit();
        f->Titulos.FieldByName("CLIENTE")->SetAsString("000");
        f->Titulos.Post();
    }
}

TEST_F(DBControlsTest, EscGivesTheFieldsValueBackToAnEditWithAPendingChange)
{
    // The change is still pending in the box when Esc is pressed. Clearing Modified matters as
    // much as restoring the text: a box that still counted as changed would have something to
    // write on its exit.
    retype("DBEdit1", "OUTRO");
    pressEsc();
    EXPECT_EQ(f->DBEdit1->Text(), "ANA");
    EXPECT_FALSE(f->DBEdit1->Modified());
}

TEST_F(DBControlsTest, NothingChangesWhereTheDatasetCannotBeEdited)
{
    struct Case {
        const char *name;
        std::function<void()> setUp;
    };
    // Three separate obstacles, at the source, at the field and at the control. They must all look
    // the same to the user: the key is ignored and the box reports itself read-only.
    const Case cases[] = {
        {"source without AutoEdit", [&] { f->DS.AutoEdit = false; }},
        {"read-only field", [&] { f->Titulos.FieldByName("CLIENTE")->SetReadOnly(true); }},
        {"read-only control", [&] { f->DBEdit1->SetReadOnly(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass first lifts all the restrictions and then sets its own, so a failure points to
        // that one and not to what an earlier case left behind.
        f->Titulos.Cancel();
        f->DS.AutoEdit = true;
        f->Titulos.FieldByName("CLIENTE")->SetReadOnly(false);
        f->DBEdit1->SetReadOnly(false);
        c.setUp();
        // Leaving and coming back makes DBEdit1 receive the focus with the restriction already in
        // force.
        focus("DBEdit2");
        focus("DBEdit1");
        typeText("Z");
        EXPECT_EQ(f->DBEdit1->Text(), "ANA");
        EXPECT_EQ(f->Titulos.State(), dsBrowse);
        EXPECT_TRUE(f->DBEdit1->isReadOnly());
    }
    // Without AutoEdit, a dataset the program put in edit is editable.
    f->DS.AutoEdit = false;
    // The last case left the control read-only. That and the field's flag are lifted, so AutoEdit
    // is the one condition under test in the steps below.
    f->Titulos.FieldByName("CLIENTE")->SetReadOnly(false);
    f->DBEdit1->SetReadOnly(false);
    f->Titulos.Edit();
    retype("DBEdit1", "NOVO");
    pressEnter();
    EXPECT_EQ(field("CLIENTE"), "NOVO");
}

TEST_F(DBControlsTest, CheckBoxReadsAndWritesItsValues)
{
    QStringList clicks;
    // Each click records what the field holds at that moment. Finding N and then S in the list
    // proves that the value is written before OnClick is called.
    f->DBCheck->OnClick = [&](TObject *) { clicks << field("ATIVO"); };
    click("DBCheck");  // S -> N, written before OnClick runs
    EXPECT_EQ(field("ATIVO"), "N");
    EXPECT_EQ(f->Titulos.State(), dsEdit);
    click("DBCheck");
    EXPECT_EQ(field("ATIVO"), "S");  // the first of "S;s"
    EXPECT_EQ(clicks, (QStringList{"N", "S"}));

    f->Titulos.Post();
    // The edit is posted first so that the dataset is back in browse. The click on the read-only
    // field must then change neither the value nor the state.
    f->Titulos.FieldByName("ATIVO")->SetReadOnly(true);
    click("DBCheck");
    EXPECT_EQ(field("ATIVO"), "S");
    EXPECT_EQ(f->Titulos.State(), dsBrowse);
    // The handler refers to the local list of clicks, so it has to be removed before the function
    // returns and the list is gone.
    f->DBCheck->OnClick = nullptr;
}

TEST_F(DBControlsTest, RadioGroupWritesTheValueOfTheChosenItem)
{
    QStringList events;
    // Both handlers log the field's value along with their name, so the list shows the order of
    // the events and also that the field already had its new value in each.
    f->DBRadio->OnClick = [&](TObject *) { events << "click " + field("TIPO"); };
    f->DBRadio->OnChange = [&](TObject *) { events << "change " + field("TIPO"); };
    click(f->DBRadio->Buttons(1)->objectName());
    EXPECT_EQ(field("TIPO"), "J");
    EXPECT_EQ(f->DBCombo->Text(), "J");  // the other control of the field follows
    // A user's choice gives change and then click, both with J. Cancel reloads F from the record,
    // which adds a change but no click, because nobody pressed a button.
    f->Titulos.Cancel();  // back to F: loading fires OnChange only
    EXPECT_EQ(f->DBRadio->ItemIndex(), 0);
    EXPECT_EQ(events, (QStringList{"change J", "click J", "change F"}));
    f->DBRadio->OnClick = nullptr;
    f->DBRadio->OnChange = nullptr;
}

TEST_F(DBControlsTest, ComboAndLookupWriteTheChoiceAtOnce)
{
    // Setting the index from code does not make Qt emit activated, the signal of a choice made by
    // the user, so the test emits it to have the control write the field.
    f->DBCombo->setCurrentIndex(2);
    emit f->DBCombo->activated(2);  // as the user choosing "X"
    EXPECT_EQ(f->Titulos.State(), dsEdit);
    EXPECT_EQ(field("TIPO"), "X");
    EXPECT_EQ(f->DBRadio->ItemIndex(), -1);

    // Index 2 is the third row of the list, counted from 0: ID 30, Cancelado. The field gets the
    // key while the box shows the name.
    emit f->DBLookup->activated(2);
    EXPECT_EQ(f->Titulos.FieldByName("SITUACAO")->AsInteger(), 30);
    EXPECT_EQ(f->DBLookup->Text(), "Cancelado");
    EXPECT_EQ(f->DBLookup->KeyValue().toInt(), 30);

    // The list follows its dataset.
    f->Situacoes.Last();
    // The last row is the one the lookup is showing. Its name changes while the key stays 30, so
    // the box must renew its text although its own field was not touched.
    f->Situacoes.Edit();
    f->Situacoes.FieldByName("NOME")->SetAsString("Anulado");
    f->Situacoes.Post();
    EXPECT_EQ(f->DBLookup->Text(), "Anulado");
}

TEST_F(DBControlsTest, DateEditWritesDatesAndEmptiesAndRefusesWrongDates)
{
    // The digits are typed without separators and read as day, month and year: 15032024 is 15
    // March 2024.
    retype("DBDate", "15032024");
    pressEnter();
    EXPECT_EQ(f->Titulos.FieldByName("VENCIMENTO")->AsDateTime(), EncodeDate(2024, 3, 15));

    f->DBDate->SetFocus();
    f->DBDate->selectAll();
    // An emptied box must write null, not a zero date or the previous one.
    key(Qt::Key_Delete);
    pressEnter();
    EXPECT_TRUE(f->Titulos.FieldByName("VENCIMENTO")->IsNull());

    // The digits are complete but February has no day 31, so the exit is refused with a message
    // and the focus stays, as with a wrong number.
    retype("DBDate", "31022024");
    dialogs.expectMessage("não é uma data válida");
    pressEnter();
    EXPECT_EQ(focusedName(), "DBDate");
}

TEST_F(DBControlsTest, MemoWritesOnExit)
{
    // Typing alone leaves the old text in the field. The memo writes when the focus goes to
    // another control.
    retype("DBMemo1", "observação");
    EXPECT_EQ(field("OBS"), "um");
    focus("DBEdit1");
    EXPECT_EQ(field("OBS"), "observação");
}

// ---- grid --------------------------------------------------------------------------------------

TEST_F(DBControlsTest, GridColumnsShowTitlesFormatsAndFollowTheDataset)
{
    TDBGrid *g = f->Grid;
    g->SetDataSource(&f->DS);
    // The eight fields of Titulos. The first AddColumn replaces this automatic set instead of
    // adding to it, which is why the count below is 3 and not 11.
    EXPECT_EQ(g->ColumnCount(), 8);  // one per field until columns are added
    g->AddColumn("NUMERO", "Número");
    // With no title given, the header shows the field's name. The column's format wins over the
    // one set on the field: 1234.5 appears as 1.234,500 and not as 1.234,50.
    g->AddColumn("VALOR")->DisplayFormat = "#,##0.000";
    g->AddColumn("VENCIMENTO", "Venc.")->DisplayFormat = "dd/mm/yy";
    ASSERT_EQ(g->ColumnCount(), 3);
    QAbstractItemModel *m = g->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Número");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "VALOR");
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(g->CellText(0, 1), "1.234,500");
    EXPECT_EQ(g->CellText(0, 2), "31/01/24");
    EXPECT_EQ(g->CellText(1, 2), "");

    // The link works in both directions: moving the dataset moves the grid's current row, and
    // moving in the grid moves the dataset and with it the other controls.
    f->Titulos.Last();
    EXPECT_EQ(g->currentIndex().row(), 2);
    g->setCurrentIndex(m->index(1, 0));  // the user moves in the grid
    EXPECT_EQ(f->Titulos.FieldByName("NUMERO")->AsInteger(), 2);
    EXPECT_EQ(f->DBEdit1->Text(), "BETO");

    // The record being added takes a row of its own before it is posted, and Cancel takes that row
    // away again.
    f->Titulos.Append();
    EXPECT_EQ(m->rowCount(), 4);
    f->Titulos.Cancel();
    EXPECT_EQ(m->rowCount(), 3);
}

TEST_F(DBControlsTest, AColumnTheClerkSizedByHandKeepsItsWidthWhenTheRowsAreReadAgain)
{
    TDBGrid *g = f->Grid;
    g->SetDataSource(&f->DS);
    // A width set by the program is a starting width, not a choice of the clerk: OBS begins at 70
    // and may still grow, while the two columns resized below may not.
    g->AddColumn("NUMERO", "Número")->SetWidth(60);
    g->AddColumn("CLIENTE", "Cliente")->SetWidth(80);
    g->AddColumn("OBS", "Obs.")->SetWidth(70);
    // The clerk drags two dividers: the number wider, the name narrower than its texts.
    g->horizontalHeader()->resizeSection(0, 250);
    g->horizontalHeader()->resizeSection(1, 40);
    // The rows read again, two more: a long text in the untouched column widens it (never past
    // 480 px), the columns sized by hand stay as the clerk left them.
    f->Titulos.AppendRecord({4, "DORA", 40, QVariant(), "S", "F", 10, QString(200, QLatin1Char('m'))});
    f->Titulos.AppendRecord({5, "EVA", 50, QVariant(), "S", "F", 10, QVariant()});
    EXPECT_EQ(g->columnWidth(0), 250);
    EXPECT_EQ(g->columnWidth(1), 40);
    EXPECT_EQ(g->columnWidth(2), 480);
}

// A long text in a row the grid's room did not reach when it was read widens its column once the
// row comes into view, whether the clerk scrolls down to it or the grid is laid out taller.
class GridRoomTest : public DBControlsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GridRoomTest, ARowComingIntoViewWidensItsColumnsToItsTexts)
{
    // The parameter picks the way the last row comes into view: true scrolls down to it, false
    // makes the grid taller.
    const bool rolando = GetParam();
    TDBGrid *g = f->Grid;
    const int linha = g->verticalHeader()->defaultSectionSize();
    // Room for the header and about three rows, far fewer than the 29 there will be, so the last
    // one starts out of sight.
    g->setFixedHeight(g->horizontalHeader()->sizeHint().height() + 3 * linha);
    g->SetDataSource(&f->DS);
    g->AddColumn("NUMERO", "Número")->SetWidth(60);
    g->AddColumn("OBS", "Obs.")->SetWidth(70);
    // Adds records 4 to 29 to the three already there. The last one alone has a text wider than
    // its column.
    for (int n = 4; n < 30; ++n)
        f->Titulos.AppendRecord({n, "DORA", 40, QVariant(), "S", "F", 10,
                                 n == 29 ? QVariant(QString(200, QLatin1Char('m'))) : QVariant()});
    // The dataset goes back to the top before the pending events run. Otherwise the last appended
    // row, the one with the long text, would be current and could widen the column too early.
    f->Titulos.First();
    QCoreApplication::processEvents();
    ASSERT_EQ(g->columnWidth(1), 70);  // the long text lies below what shows
    if (rolando)
        g->scrollToBottom();
    else
        g->setFixedHeight(g->horizontalHeader()->sizeHint().height() + 40 * linha);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->columnWidth(1), 480);  // 200 letters pass the 480 px a column may take
}

// Bool() supplies false and true, so the test runs once for each way.
INSTANTIATE_TEST_SUITE_P(ScrolledOrLaidOutTaller, GridRoomTest, ::testing::Bool());

TEST_F(DBControlsTest, EnterMovesAlongTheGridsColumnsAndWraps)
{
    TDBGrid *g = f->Grid;
    g->SetDataSource(&f->DS);
    g->AddColumn("NUMERO");
    g->AddColumn("CLIENTE");
    g->AddColumn("VALOR");
    focus("Grid");
    QList<int> columns;
    for (int i = 0; i < 4; ++i) {
        pressEnter();
        columns << g->SelectedIndex();
    }
    // Starting at column 0, Enter goes to 1 and 2, returns to 0 after the last column, and goes on
    // to 1. The form's rule that Enter leaves a control must not apply while the grid has the
    // focus.
    EXPECT_EQ(columns, (QList<int>{1, 2, 0, 1}));
    EXPECT_EQ(focusedName(), "Grid");
}

TEST_F(DBControlsTest, GridCellsAreEditableOnlyWhereTheFieldAndColumnAllow)
{
    TDBGrid *g = f->Grid;
    g->SetDataSource(&f->DS);
    TColumn *numero = g->AddColumn("NUMERO");
    g->AddColumn("CLIENTE");
    numero->ReadOnly = true;
    QAbstractItemModel *m = g->model();
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);

    // Writing to a cell of another row first moves the dataset there. Grid rows count from 0 and
    // RecNo from 1, so row 1 is record 2.
    EXPECT_TRUE(m->setData(m->index(1, 1), "NOVO"));  // as the cell editor closing
    EXPECT_EQ(f->Titulos.RecNo(), 2);
    EXPECT_EQ(f->Titulos.State(), dsEdit);
    EXPECT_EQ(field("CLIENTE"), "NOVO");
    f->Titulos.Post();

    // Here the obstacle is on the field and no longer on the column, and it must close the cell
    // just the same.
    f->Titulos.FieldByName("CLIENTE")->SetReadOnly(true);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(m->index(0, 1), "X"));  // refused before writing: no message
    f->Titulos.FieldByName("CLIENTE")->SetReadOnly(false);

    f->DS.AutoEdit = false;
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    // The grid is made read-only before AutoEdit is turned on again, so the last check can fail to
    // find an editable cell for one reason only: the grid itself.
    g->SetReadOnly(true);
    f->DS.AutoEdit = true;
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(DBControlsTest, CheckBoxColumnsPostAtOnce)
{
    TDBGrid *g = f->Grid;
    g->SetDataSource(&f->DS);
    TColumn *ativo = g->AddColumn("ATIVO", "Ativo");
    ativo->CheckBox = true;
    ativo->ValueChecked = "S";
    ativo->ValueUnchecked = "N";
    QAbstractItemModel *m = g->model();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m->flags(m->index(1, 0)) & Qt::ItemIsUserCheckable);

    g->setCurrentIndex(m->index(1, 0));
    focus("Grid");
    // Space turns BETO's N into S. Unlike a text cell, which leaves the dataset in edit, the
    // change is posted at once, so there is nothing left for the user to save.
    key(Qt::Key_Space);
    EXPECT_EQ(f->Titulos.State(), dsBrowse);  // posted
    EXPECT_EQ(field("ATIVO"), "S");
    EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(DBControlsTest, RowColoursComeFromTheCallbackPerRow)
{
    TDBGrid *g = f->Grid;
    g->SetDataSource(&f->DS);
    g->AddColumn("NUMERO");
    // The colours come in by reference, and one the callback leaves alone gives no value for its
    // role, so the cell keeps its usual look. ValueAt reads ATIVO from the row although the grid
    // has no such column.
    g->OnGetCellColors = [g](TObject *, int row, TColumn *, TColor &background, TColor &font) {
        if (g->ValueAt(row, "ATIVO").toString() == "N")
            font = clRed;
        if (row == 2)
            background = clYellow;
    };
    QAbstractItemModel *m = g->model();
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(m->data(m->index(2, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
}

TEST_F(DBControlsTest, CellHintsComeFromTheColumnOrTheCallbackOnDataCellsOnly)
{
    TDBGrid *g = f->Grid;
    g->SetDataSource(&f->DS);
    g->AddColumn("NUMERO");
    TColumn *ativo = g->AddColumn("ATIVO");
    // The column's hint serves all its data cells. A column without one gives an invalid value, so
    // no tooltip appears, and the header does not take the hint either.
    ativo->Hint = "Situação";
    QAbstractItemModel *m = g->model();
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::ToolTipRole).isValid());
    EXPECT_EQ(m->data(m->index(1, 1), Qt::ToolTipRole).toString(), "Situação");
    EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // The callback receives the column's hint and may replace it, clear it or leave it. Row 2 gets
    // a text of its own under NUMERO, and row 1, whose ATIVO is N, loses the one it had.
    g->OnGetCellHint = [g](TObject *, int row, TColumn *c, QString &hint) {
        if (c->FieldName == "NUMERO" && row == 2)
            hint = "Terceira";
        if (g->ValueAt(row, "ATIVO").toString() == "N")
            hint.clear();
        // The exception must not get out of the model's data(): the cell of row 0 goes on showing
        // the column's hint.
        if (row == 0 && c->FieldName == "ATIVO")
            throw std::runtime_error("falha");
    };
    EXPECT_EQ(m->data(m->index(2, 0), Qt::ToolTipRole).toString(), "Terceira");
    EXPECT_FALSE(m->data(m->index(1, 1), Qt::ToolTipRole).isValid()) << "the callback took the hint away";
    EXPECT_EQ(m->data(m->index(0, 1), Qt::ToolTipRole).toString(), "Situação") << "a failing callback keeps the column's";
}

}  // namespace

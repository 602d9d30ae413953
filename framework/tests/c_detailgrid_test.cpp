// The detail forms driven as a user drives them, against the real database: opening a row to
// insert, alter, look at or delete; saving with the transaction and OnCommit; the close question;
// rights and the read-only mode; B_Novo; the exit of the field being typed.
#include "Buttons.h"
#include "C_DetailGrid2.h"
#include "C_DetailGrid5.h"
#include "C_DetailGrid7.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DataBaseFixture.h"
#include "Dialogs.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_Erro.h"
#include "UiTesting.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPointer>

using namespace erp::test;

namespace {

// Drives the detail forms with simulated keys and clicks over a small table of banks. One template
// gives the form generations the same bound controls, and the fixture supplies the cached query,
// its update statements and the session's rights. The calls that open a row show the form modally,
// so a test first queues a script with expectModal and the script runs inside the call that
// follows. Results are read back through a different session, which sees committed rows, while
// Local works on the forms' own session and can look inside an open transaction.
QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// The controls of a bank-register detail: code, name, a memo and a grid of the rows, all bound to
// the caller's data source.
template <class Base>
class TF_Banco : public Base {
public:
    // Builds the controls in the order code, name, memo, which is the order the tests expect Enter
    // to follow. Members of Base are reached through "this->" because they depend on the template
    // parameter and would not be found otherwise.
    TF_Banco(QObject *owner, TDataSource *DS_MainTable) : Base(owner)
    {
        this->SetName("F_Banco");
        this->SetCaption("Banco");
        DBEdit_Codigo = campo<TDBEdit>(DS_MainTable, "DBEdit_Codigo", "CODIGO");
        DBEdit_Nome = campo<TDBEdit>(DS_MainTable, "DBEdit_Nome", "NOME");
        DBMemo_Obs = campo<TDBMemo>(DS_MainTable, "DBMemo_Obs", "OBS");
        DBGrid1 = new TDBGrid(this, "DBGrid1");
        DBGrid1->SetDataSource(DS_MainTable);
        this->ClientLayout()->addWidget(DBGrid1, 1);
        this->FirstTabField = DBEdit_Codigo;
        // Stands in for a screen's own validation: it records each exit with the text found there,
        // and the single letter X is refused with a message and an Abort, which raises EAbort and
        // so stops whatever caused the exit.
        DBEdit_Nome->OnExit = [this](TObject *Sender) {
            log << "Nome.Exit " + qobject_cast<TDBEdit *>(Sender)->Text();
            if (DBEdit_Nome->Text() == "X") {
                MessageDlg("Nome inválido!", mtWarning, {mbOK});
                Abort();
            }
        };
    }
    // The base runs first and the entry is added after it, so counting "FormShow" in the log tells
    // how often the screen's preparation ran.
    void FormShow(TObject *Sender) override
    {
        Base::FormShow(Sender);
        log << "FormShow";
    }
    // Creates one data control of the given class, binds it to a field and places it below the
    // earlier ones.
    template <class C>
    C *campo(TDataSource *ds, const char *nome, const char *campo)
    {
        auto *c = new C(this, nome);
        c->SetDataSource(ds);
        c->SetDataField(campo);
        this->ClientLayout()->addWidget(c);
        return c;
    }
    TDBEdit *DBEdit_Codigo, *DBEdit_Nome;
    TDBMemo *DBMemo_Obs;
    TDBGrid *DBGrid1;
    QStringList log;
};
using TF_Banco5 = TF_Banco<TF_DetailGrid5>;

// A classic detail that saves its own way: its Grava runs wherever the base saves.
class TF_Banco2 : public TF_Banco<TF_DetailGrid2> {
public:
    using TF_Banco::TF_Banco;
    // Leaves a trace and then lets the base do the saving, so a test can tell that the override
    // was reached and still find the row stored.
    void Grava() override
    {
        log << "Grava";
        TF_DetailGrid2::Grava();
    }
};

// The tables are created once for the suite and refilled before each test; rows, rights and the
// query's state therefore start the same in every test.
class DetailGridTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        // Both tables go in one statement, so the reference between them does not block the drop.
        sql("DROP TABLE IF EXISTS public.t_banco_conta, public.t_banco");
        // The constraints serve as error sources: a repeated code breaks the primary key, which
        // PostgreSQL names t_banco_pkey, and an empty name breaks NOT NULL.
        sql("CREATE TABLE public.t_banco (codigo integer PRIMARY KEY, nome varchar(30) NOT NULL,"
            " obs text)");
        // The reference makes deleting a bank fail while an account points to it.
        sql("CREATE TABLE public.t_banco_conta (codigo_banco integer REFERENCES public.t_banco,"
            " conta varchar(10))");
    }
    void SetUp() override
    {
        DataBaseTest::SetUp();
        // Accounts are deleted before banks because they refer to them.
        sql("DELETE FROM public.t_banco_conta");
        sql("DELETE FROM public.t_banco");
        sql("INSERT INTO public.t_banco VALUES (1, 'Brasil', NULL), (237, 'Bradesco', 'matriz')");
        // The update and delete statements find the row by :OLD_CODIGO, the code as it was read,
        // since the code itself can be edited on the screen.
        Upd.InsertSQL.SetText("INSERT INTO public.t_banco (codigo, nome, obs) VALUES (:CODIGO, :NOME, :OBS)");
        Upd.ModifySQL.SetText("UPDATE public.t_banco SET codigo = :CODIGO, nome = :NOME, obs = :OBS"
                              " WHERE codigo = :OLD_CODIGO");
        Upd.DeleteSQL.SetText("DELETE FROM public.t_banco WHERE codigo = :OLD_CODIGO");
        MainTable.SQL.SetText("SELECT codigo, nome, obs FROM public.t_banco ORDER BY codigo");
        // With cached updates a posted row stays in the query until the changes are applied, which
        // is what lets a test ask UpdatesPending after a save or a refusal.
        MainTable.SetCachedUpdates(true);
        MainTable.SetUpdateObject(&Upd);
        MainTable.Open();
        DS_MainTable.SetDataSet(&MainTable);
        // Grants all rights again, so a test starts with full rights unless it withdraws some
        // itself.
        Direitos(0, 0, 0);
    }
    // Forms go first, since their controls are bound to the fixture's data source; then the query
    // closes, and the base detaches the database last.
    void TearDown() override
    {
        dialogs.verify();
        // Freeing one form may destroy another in the list; the guarded pointers then turn null
        // and are skipped. Modal forms are left alone.
        QList<QPointer<TForm>> forms;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TForm *>(w))
                forms << f;
        for (const QPointer<TForm> &f : forms)
            if (f && !f->Modal())
                f->Free();
        Application->DestroyComponents();
        QCoreApplication::processEvents();
        MainTable.Close();
        DataBaseTest::TearDown();
    }
    static QVariant sql(const QString &s) { return erp::test::sql(s); }
    // The rights the host sets for the screen on the session.
    void Direitos(int noInsert, int noUpdate, int noDelete)
    {
        // A 1 withholds the right. The last argument of set_config is false, so the value holds
        // for the session and outlasts the end of a transaction.
        Local(QString("SELECT set_config('erp.no_insert', '%1', false), set_config('erp.no_update', '%2', false),"
                      " set_config('erp.no_delete', '%3', false)")
                  .arg(noInsert).arg(noUpdate).arg(noDelete));
    }
    // The rows stored, as another session sees them.
    QStringList Gravados()
    {
        // Gives for instance "1 Brasil, 237 Bradesco" cut into two entries. An empty table makes
        // string_agg return NULL, which becomes a list holding one empty string, not an empty
        // list.
        return sql("SELECT string_agg(codigo || ' ' || nome, ', ' ORDER BY codigo) FROM public.t_banco")
            .toString()
            .split(", ");
    }
    template <class F>
    F *Cria()
    {
        // The forms are owned by Application, so those a test does not free are still released in
        // TearDown.
        return CreateForm<F>(Application, &DS_MainTable);
    }

    DialogScript dialogs;
    // Declared before the query that points to it, so it is destroyed after that query.
    TUpdateSQL Upd;
    TQuery MainTable{"MainTable"};
    TDataSource DS_MainTable;
};

}  // namespace

// ---- inserting and saving ------------------------------------------------------------------------

TEST_F(DetailGridTest, NewRowTypedAndSavedIsCommittedAndTheQueryIsBackInBrowse)
{
    auto *f = Cria<TF_Banco5>();
    // Queued now, run while NovoRegistro below has the form on the screen. Checks on the open form
    // therefore belong inside the script and checks on the outcome after the call.
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        EXPECT_EQ(focusedName(), "DBEdit_Codigo") << "FirstTabField gets the focus";
        EXPECT_EQ(MainTable.State(), dsInsert);
        typeText("341");
        pressEnter();
        EXPECT_EQ(focusedName(), "DBEdit_Nome");
        typeText(Q("Itaú"));
        // No Enter was pressed in the name field, so the button itself has to bring the typed text
        // into the row. A successful save also closes the form, and NovoRegistro returns.
        click("B_Grava");
    });
    f->NovoRegistro(&MainTable);
    EXPECT_EQ(Gravados(), (QStringList{"1 Brasil", "237 Bradesco", Q("341 Itaú")}));
    EXPECT_EQ(MainTable.State(), dsBrowse);
    EXPECT_FALSE(MainTable.UpdatesPending());
    EXPECT_FALSE(database->InTransaction());
    // The query stays on the row just stored instead of jumping back to the first one.
    EXPECT_EQ(MainTable.FieldByName("CODIGO")->AsInteger(), 341);
    EXPECT_EQ(f->log, (QStringList{"FormShow", Q("Nome.Exit Itaú")}))
        << "B_Grava finished the edit of the name: its exit ran once";
}

TEST_F(DetailGridTest, ADatabaseErrorShowsTheErrorWindowAndKeepsTheTypedValuesWithNothingCommitted)
{
    // The error window must exist before the handler is installed, as the test expects the handler
    // to show this form.
    F_Erro = CreateForm<TF_Erro>(Application);
    InstalaTratadorErros();
    auto *f = Cria<TF_Banco5>();
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        typeText("237");  // the key exists
        pressEnter();
        typeText("Outro");
        // Queued inside the running script because the error window opens on top of the detail,
        // during the click on B_Grava below.
        dialogs.expectModal<TF_Erro>([&](TF_Erro &erro) {
            EXPECT_TRUE(erro.Memo1->Text().contains("t_banco_pkey")) << erro.Memo1->Text().toStdString();
            EXPECT_FALSE(database->InTransaction()) << "rolled back before the window shows";
            click("SpeedButton1");
        });
        click("B_Grava");
        EXPECT_TRUE(currentForm() == f) << "the form stays open";
        EXPECT_EQ(MainTable.State(), dsEdit) << "back in edit so the user can correct the row";
        EXPECT_EQ(find<TDBEdit>("DBEdit_Nome")->Text(), "Outro");
        EXPECT_EQ(MainTable.FieldByName("CODIGO")->AsInteger(), 237);

        // The state reads edit, yet the row has not reached the database: the second save must
        // insert it. The final list shows this, with 399 added and 237 still Bradesco.
        retype("DBEdit_Codigo", "399");
        click("B_Grava");
    });
    f->NovoRegistro(&MainTable);
    // Application outlives the test while the error form does not, so the handler is taken off
    // again.
    Application->OnException = nullptr;
    EXPECT_EQ(Gravados(), (QStringList{"1 Brasil", "237 Bradesco", "399 Outro"}));
    EXPECT_FALSE(MainTable.UpdatesPending());
}

TEST_F(DetailGridTest, SavingInsideTheCallersTransactionLeavesItToTheCaller)
{
    // Inserted before the transaction starts and so committed on its own; it gives the caller a
    // row to change that the form does not touch.
    Local("INSERT INTO public.t_banco VALUES (500, 'do chamador', NULL)");
    database->StartTransaction();
    Local("UPDATE public.t_banco SET obs = 'chamador' WHERE codigo = 500");
    auto *f = Cria<TF_Banco5>();
    ASSERT_TRUE(MainTable.Locate("CODIGO", 1));
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        retype("DBEdit_Nome", "Banco do Brasil");
        click("B_Grava");
    });
    f->AlteraRegistro(&MainTable);
    EXPECT_TRUE(database->InTransaction()) << "the caller's transaction is still open";
    // Read from the other session, so the old name proves that the save left its change
    // uncommitted.
    EXPECT_EQ(Gravados()[0], "1 Brasil") << "not committed behind the caller's back";
    database->Commit();
    EXPECT_EQ(Gravados()[0], "1 Banco do Brasil");

    // A failing save inside the caller's transaction undoes only its own work.
    ASSERT_EQ(f->MainTable, &MainTable);
    // Second part: Grava is called directly, without showing the form, on the query that
    // AlteraRegistro left in it.
    database->StartTransaction();
    Local("UPDATE public.t_banco SET obs = 'antes' WHERE codigo = 237");
    MainTable.Edit();
    // An empty name violates NOT NULL, so the database refuses the update.
    MainTable.FieldByName("NOME")->Clear();
    EXPECT_THROW(f->Grava(), EDatabaseError);
    EXPECT_TRUE(database->InTransaction());
    // After an error PostgreSQL rejects further statements in a transaction until a rollback, at
    // least to a savepoint. That this query answers at all, and with 'antes', shows that the save
    // undid its own part and kept the caller's earlier work.
    EXPECT_EQ(Local("SELECT obs FROM public.t_banco WHERE codigo = 237").toString(), "antes");
    database->Rollback();
}

TEST_F(DetailGridTest, OnCommitRunsInsideTheSavingTransactionAndItsErrorUndoesTheSave)
{
    auto *f = Cria<TF_Banco5>();
    // Set by hand because Grava is called here without one of the methods that open a row.
    f->MainTable = &MainTable;
    QList<bool> chamadas;
    f->OnCommit = [&](bool excluindo) {
        chamadas << excluindo;
        EXPECT_TRUE(database->InTransaction());
        // The account refers to the bank being saved, so this insert succeeds only if the new bank
        // row was already sent to the database in the same transaction.
        TQuery conta("Q_Conta");
        conta.SQL.SetText("INSERT INTO public.t_banco_conta VALUES (:BANCO, '0001')");
        conta.ParamByName("BANCO")->SetAsInteger(MainTable.FieldByName("CODIGO")->AsInteger());
        conta.ExecSQL();
    };
    MainTable.Insert();
    MainTable.FieldByName("CODIGO")->SetAsInteger(104);
    MainTable.FieldByName("NOME")->SetAsString("Caixa");
    f->Grava();
    // The argument is false for a save; the deletion test receives true.
    EXPECT_EQ(chamadas, QList<bool>{false});
    EXPECT_EQ(sql("SELECT count(*) FROM public.t_banco_conta WHERE codigo_banco = 104").toInt(), 1);

    // The bank row has already been sent when this throws, so finding no row 105 afterwards shows
    // that the whole transaction was rolled back.
    f->OnCommit = [&](bool) { throw Exception("falhou no OnCommit"); };
    MainTable.Insert();
    MainTable.FieldByName("CODIGO")->SetAsInteger(105);
    MainTable.FieldByName("NOME")->SetAsString("Outro");
    EXPECT_THROW(f->Grava(), Exception);
    EXPECT_EQ(sql("SELECT count(*) FROM public.t_banco WHERE codigo = 105").toInt(), 0);
    EXPECT_EQ(MainTable.State(), dsEdit);
    EXPECT_TRUE(MainTable.UpdatesPending()) << "the row waits to be saved again";
}

// ---- the close question ------------------------------------------------------------------------

TEST_F(DetailGridTest, ClosingAsksOnlyWhenSomethingChangedAndEachAnswerDoesWhatItSays)
{
    // The rows are not refilled between cases, so the one that really stores a new name stands
    // last.
    struct Caso {
        const char *nome;
        bool altera;
        TModalResult resposta;  // mrNone: no question expected
        QStringList gravados;
        QString nomeNaConsulta;
    } casos[] = {
        {"unchanged: nothing asked", false, mrNone, {"1 Brasil", "237 Bradesco"}, "Brasil"},
        {"changed, No: nothing stored", true, mrNo, {"1 Brasil", "237 Bradesco"}, "Brasil"},
        {"changed, Yes: saved", true, mrYes, {"1 Novo Nome", "237 Bradesco"}, "Novo Nome"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto *f = Cria<TF_Banco5>();
        ASSERT_TRUE(MainTable.Locate("CODIGO", 1));
        dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
            if (c.altera)
                retype("DBEdit_Nome", "Novo Nome");
            // The question comes up while Esc is being handled, so its answer has to be queued
            // beforehand. In the unchanged case nothing is queued, and no question may appear.
            if (c.resposta != mrNone)
                dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", c.resposta)
                    .withType(mtConfirmation)
                    .withButtons({mrYes, mrNo, mrCancel});
            pressEsc();
        });
        f->AlteraRegistro(&MainTable);
        EXPECT_EQ(Gravados(), c.gravados);
        // Holds for all three: answering No must drop both the open edit and any cached change,
        // not merely close the form.
        EXPECT_EQ(MainTable.State(), dsBrowse);
        EXPECT_EQ(MainTable.FieldByName("NOME")->AsString(), c.nomeNaConsulta);
        EXPECT_FALSE(MainTable.UpdatesPending());
        f->Free();
    }
}

TEST_F(DetailGridTest, CancelOnTheCloseQuestionKeepsTheFormOpenWithTheTypedValues)
{
    auto *f = Cria<TF_Banco5>();
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        retype("DBEdit_Nome", "Digitado");
        // The same question as in the test above, expected here by its last part.
        dialogs.expectMessage("Deseja gravar o registro?", mrCancel);
        click("B_Sair");
        EXPECT_TRUE(currentForm() == f);
        EXPECT_EQ(find<TDBEdit>("DBEdit_Nome")->Text(), "Digitado");
        EXPECT_EQ(MainTable.State(), dsEdit);
        // The form is still open and changed, so leaving asks again; No is what finally lets it
        // close.
        dialogs.expectMessage("Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    // No Locate is needed: the query was just opened and stands on its first row, Brasil.
    f->AlteraRegistro(&MainTable);
    EXPECT_EQ(MainTable.FieldByName("NOME")->AsString(), "Brasil");
}

TEST_F(DetailGridTest, TheClassicFormsOwnGravaRunsFromEveryPlaceThatSaves)
{
    struct Caso {
        const char *nome;
        // Runs inside the form's script, after the row has been typed and with the name field
        // still being edited.
        std::function<void()> acao;
    } casos[] = {
        {"B_Grava", [] { click("B_Grava"); }},
        {"Ctrl+S", [] { key(Qt::Key_S, Qt::ControlModifier); }},
        {"B_Novo (Ins), then Esc on the fresh row", [] {
             // Ins saves the typed row and starts an empty one; Esc on that untouched row closes
             // the form without a question.
             key(Qt::Key_Insert);
             pressEsc();
         }},
        {"the close question", [this] {
             dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrYes);
             pressEsc();
         }},
    };
    // Saved rows stay for the whole test, so each case gets a code of its own, 600 to 603, to
    // avoid the primary key.
    int codigo = 600;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto *f = Cria<TF_Banco2>();
        dialogs.expectModal<TF_Banco2>([&](TF_Banco2 &) {
            typeText(QString::number(codigo));
            pressEnter();
            typeText("Classico");
            c.acao();
        });
        f->NovoRegistro(&MainTable);
        // The entry in the log is written by the override alone; the stored name checked next
        // shows that the base's saving followed.
        EXPECT_TRUE(f->log.contains("Grava")) << f->log.join(", ").toStdString();
        EXPECT_EQ(sql(QString("SELECT nome FROM public.t_banco WHERE codigo = %1").arg(codigo)).toString(), "Classico");
        ++codigo;
        f->Free();
    }
}

// ---- B_Novo ----------------------------------------------------------------------------------------

TEST_F(DetailGridTest, NovoSavesTheRowAndStartsAFreshOneWithTheScreensPreparationRunAgain)
{
    auto *f = Cria<TF_Banco5>();
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        typeText("10");
        pressEnter();
        typeText("Dez");
        // Ins arrives while the name is still being typed, so "Dez" must be taken into the row
        // before it is saved.
        key(Qt::Key_Insert);
        EXPECT_EQ(MainTable.State(), dsInsert);
        EXPECT_EQ(find<TDBEdit>("DBEdit_Codigo")->Text(), "");
        // Once for the opening and once for the fresh row, so defaults a screen sets when shown
        // also reach the second row.
        EXPECT_EQ(f->log.count("FormShow"), 2);
        typeText("11");
        pressEnter();
        typeText("Onze");
        click("B_Grava");
    });
    f->NovoRegistro(&MainTable);
    EXPECT_EQ(Gravados(), (QStringList{"1 Brasil", "10 Dez", "11 Onze", "237 Bradesco"}));
}

TEST_F(DetailGridTest, AnExitThatRefusesStopsTheSave)
{
    auto *f = Cria<TF_Banco5>();
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        typeText("20");
        pressEnter();
        typeText("X");
        // Shown by the exit handler, which the click on B_Grava triggers before any saving begins.
        dialogs.expectMessage(Q("Nome inválido!"));
        click("B_Grava");
        EXPECT_EQ(focusedName(), "DBEdit_Nome");
        // Just the two rows of the setup: the refused exit stopped the click before anything was
        // stored.
        EXPECT_EQ(Gravados().size(), 2);
        retype("DBEdit_Nome", "Vinte");
        click("B_Grava");
    });
    f->NovoRegistro(&MainTable);
    EXPECT_EQ(sql("SELECT nome FROM public.t_banco WHERE codigo = 20").toString(), "Vinte");
}

// ---- deleting ----------------------------------------------------------------------------------

TEST_F(DetailGridTest, DeletingAsksAndAFailureBringsTheRowBack)
{
    auto *f = Cria<TF_Banco5>();
    ASSERT_TRUE(MainTable.Locate("CODIGO", 237));
    // With the second argument true the user is asked and the answer decides; the last argument,
    // here 0, is used when no question is shown.
    dialogs.expectMessage("Deseja excluir registro?", mrNo).withType(mtConfirmation);
    f->ExcluiRegistro(&MainTable, true, 0);
    EXPECT_EQ(MainTable.RecordCount(), 2);

    f->ExcluiRegistro(&MainTable, false, mrNo);
    EXPECT_EQ(MainTable.RecordCount(), 2) << "without the question, Retorno is the answer";

    // Committed from the other session, so the reference is in force when the form tries to delete
    // bank 237.
    sql("INSERT INTO public.t_banco_conta VALUES (237, '123')");
    // The row has left the list by the time the database refuses, so the query must take it back
    // and forget the pending deletion, as the next checks demand.
    EXPECT_THROW(f->ExcluiRegistro(&MainTable, false, mrYes), EDatabaseError) << "the account refers to it";
    EXPECT_EQ(MainTable.RecordCount(), 2);
    EXPECT_TRUE(MainTable.Locate("CODIGO", 237)) << "the row is back in the list";
    EXPECT_FALSE(MainTable.UpdatesPending());
    EXPECT_FALSE(database->InTransaction());

    QList<bool> chamadas;
    f->OnCommit = [&](bool excluindo) { chamadas << excluindo; };
    ASSERT_TRUE(MainTable.Locate("CODIGO", 1));
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    f->ExcluiRegistro(&MainTable, true, 0);
    EXPECT_EQ(Gravados(), QStringList{"237 Bradesco"});
    EXPECT_EQ(chamadas, QList<bool>{true});

    auto *c = Cria<TF_Banco2>();
    // The call below passes just the query, so its default arguments have to lead to the question.
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    // Without the account the bank can go. It is the only row left, so the query already stands on
    // it.
    sql("DELETE FROM public.t_banco_conta");
    c->ExcluiRegistro(&MainTable);
    EXPECT_EQ(Gravados(), QStringList{""});
}

// ---- rights and the read-only mode ------------------------------------------------------------

TEST_F(DetailGridTest, WithoutTheUpdateRightEverythingButSairIsOffAndNothingIsAsked)
{
    // Only the update right is withheld, and that alone must make the whole form read-only when an
    // existing row is opened.
    Direitos(0, 1, 0);
    auto *f = Cria<TF_Banco5>();
    // This grid is read-only by the screen's own choice; it tests that the form later restores
    // earlier settings instead of making every control writable.
    auto *grid2 = new TDBGrid(f, "DBGrid2");
    grid2->SetReadOnly(true);
    f->ClientLayout()->addWidget(grid2);
    // At the second opening the controls are still off from the first. If that were remembered as
    // their normal state, they would stay off even after the right returns.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez == 1 ? "first read-only opening" : "second read-only opening");
        dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
            EXPECT_FALSE(f->B_Novo->Enabled());
            EXPECT_FALSE(f->B_Grava->Enabled());
            EXPECT_TRUE(f->B_Sair->Enabled());
            EXPECT_FALSE(f->Novo1->Enabled());
            EXPECT_FALSE(f->Grava1->Enabled());
            EXPECT_FALSE(f->Adiciona1->Enabled());
            EXPECT_TRUE(f->Sair1->Enabled());
            EXPECT_TRUE(f->DBGrid1->ReadOnly());
            EXPECT_TRUE(f->DBEdit_Nome->ReadOnly());
            EXPECT_TRUE(f->DBMemo_Obs->ReadOnly());
            type("DBEdit_Nome", "Mudou");
            EXPECT_EQ(MainTable.FieldByName("NOME")->AsString(), "Brasil");
            // Saving by shortcut must do nothing, and since no text got into the row, Esc closes
            // without a question.
            key(Qt::Key_S, Qt::ControlModifier);
            pressEsc();
        });
        f->AlteraRegistro(&MainTable);
        EXPECT_EQ(MainTable.State(), dsBrowse);
        EXPECT_FALSE(MainTable.UpdatesPending());
    }
    EXPECT_FALSE(f->B_Novo->Enabled()) << "switched off until the next opening";

    // With the right back, the next opening has to undo the read-only mode before the user sees
    // the form.
    Direitos(0, 0, 0);
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        EXPECT_TRUE(f->B_Novo->Enabled());
        EXPECT_TRUE(f->B_Grava->Enabled());
        EXPECT_TRUE(f->Novo1->Enabled());
        EXPECT_FALSE(f->DBGrid1->ReadOnly());
        EXPECT_TRUE(grid2->ReadOnly()) << "a grid read-only before stays so";
        EXPECT_FALSE(f->DBEdit_Nome->ReadOnly());
        // One for each of the three openings.
        EXPECT_EQ(f->log.count("FormShow"), 3) << "the screen's OnShow is back";
        // The new row was not touched, so it is dropped without a question and the count stays at
        // two.
        pressEsc();
    });
    f->NovoRegistro(&MainTable);
    EXPECT_EQ(MainTable.RecordCount(), 2);
}

TEST_F(DetailGridTest, MissingInsertOrDeleteRightsAreRefusedWithAWarning)
{
    auto *f = Cria<TF_Banco5>();
    Direitos(1, 0, 1);
    dialogs.expectMessage(Q("Usuário sem permissão para incluir registros")).withType(mtWarning);
    // The refusal comes before the form is shown: no modal form was queued for this call.
    EXPECT_THROW(f->NovoRegistro(&MainTable), EAbort);
    dialogs.expectMessage(Q("Usuário sem permissão para excluir registros"));
    EXPECT_THROW(f->ExcluiRegistro(&MainTable, false, mrYes), EAbort);
    EXPECT_EQ(Gravados().size(), 2);

    // The insert right is checked again when the row is saved and when B_Novo starts a new one.
    Direitos(0, 0, 0);
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        typeText("30");
        pressEnter();
        typeText("Trinta");
        // The right is withdrawn while the form is open, so permission granted at the opening is
        // not enough for what follows.
        Direitos(1, 0, 0);
        dialogs.expectMessage(Q("Usuário sem permissão para incluir registros"));
        click("B_Novo");
        // B_Novo and B_Grava each check and warn separately, hence two expected messages. The
        // typed row survives both refusals, which is why closing still asks.
        dialogs.expectMessage(Q("Usuário sem permissão para incluir registros"));
        click("B_Grava");
        EXPECT_TRUE(currentForm() == f);
        dialogs.expectMessage("Deseja gravar o registro?", mrNo);
        pressEsc();
    });
    f->NovoRegistro(&MainTable);
    EXPECT_EQ(Gravados().size(), 2);
}

TEST_F(DetailGridTest, ConsultaShowsTheRowReadOnlyAndGivesTheButtonsBack)
{
    auto *f = Cria<TF_Banco5>();
    // A button the screen had switched off tells restoring the earlier state apart from simply
    // switching everything on.
    f->B_Novo->SetEnabled(false);  // the screen's own decision
    ASSERT_TRUE(MainTable.Locate("CODIGO", 237));
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        EXPECT_FALSE(f->B_Grava->Enabled());
        EXPECT_FALSE(f->Grava1->Enabled());
        EXPECT_EQ(find<TDBEdit>("DBEdit_Nome")->Text(), "Bradesco");
        // Ignored, as the field is read-only; otherwise Esc would bring up a question that nobody
        // queued.
        type("DBEdit_Nome", "Mudou");
        pressEsc();
    });
    f->ConsultaRegistro(&MainTable);
    EXPECT_TRUE(f->B_Grava->Enabled());
    EXPECT_TRUE(f->Grava1->Enabled());
    EXPECT_FALSE(f->B_Novo->Enabled()) << "back to its own earlier state";
    EXPECT_FALSE(f->DBEdit_Nome->ReadOnly());
    EXPECT_EQ(MainTable.FieldByName("NOME")->AsString(), "Bradesco");

    auto *c = Cria<TF_Banco2>();
    c->B_Novo->SetEnabled(false);
    // No script is needed here: the form is just closed with this result, and what matters is the
    // state of the button afterwards.
    dialogs.expectModal<TF_Banco2>(mrCancel);
    c->ConsultaRegistro(&MainTable);
    EXPECT_TRUE(c->B_Novo->Enabled()) << "the classic form simply enables them";
}

// ---- texts and keys ----------------------------------------------------------------------------

TEST_F(DetailGridTest, ComponentsTextsAndShortcuts)
{
    // The generations differ in hints and in the shortcut of Modifica1; the other texts and keys
    // are checked as common to both.
    struct Caso {
        const char *nome;
        TForm *f;
        QString novoHint, sairHint, modifica;
    } casos[] = {
        {"classic", Cria<TF_Banco2>(), "Grava e insere um novo registro", "Fechar a tela", "Alt+Enter"},
        {"second generation", Cria<TF_Banco5>(), "Gravar e inserir um registro", "Fechar a janela", "Enter"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cast is unchecked, so a form added to the table must derive from TF_DetailGrid.
        auto *f = static_cast<TF_DetailGrid *>(c.f);
        EXPECT_EQ(f->B_Novo->Caption(), "&Novo");
        EXPECT_EQ(f->B_Novo->Hint(), c.novoHint);
        EXPECT_EQ(f->B_Sair->Hint(), c.sairHint);
        EXPECT_EQ(ShortCutToText(f->Novo1->ShortCut()), "Ins");
        EXPECT_EQ(ShortCutToText(f->Grava1->ShortCut()), "Ctrl+S");
        EXPECT_EQ(ShortCutToText(f->Sair1->ShortCut()), "Esc");
        EXPECT_EQ(ShortCutToText(f->Modifica1->ShortCut()), c.modifica);
        EXPECT_EQ(ShortCutToText(f->Exclui1->ShortCut()), "Ctrl+Del");
        EXPECT_FALSE(f->Adiciona1->OnClick);
    }

    // Created without a data source; this part looks at its shortcut and its menu item alone.
    auto *g7 = CreateForm<TCF_DetailGrid7>(Application);
    EXPECT_EQ(ShortCutToText(g7->Sair1->ShortCut()), "Ctrl+F4");
    int mostrou = 0;
    // Replaces the form's handler with a counter. The form is not shown here, so the single call
    // can come only from the click on Novo1.
    g7->OnShow = [&](TObject *) { ++mostrou; };
    g7->Novo1->Click();
    EXPECT_EQ(mostrou, 1) << "Novo1 clicks B_Novo, which runs OnShow again";
}

TEST_F(DetailGridTest, EnterInTheDetailMovesOnAndBreaksLinesInTheMemo)
{
    auto *f = Cria<TF_Banco5>();
    ASSERT_TRUE(MainTable.Locate("CODIGO", 1));
    dialogs.expectModal<TF_Banco5>([&](TF_Banco5 &) {
        EXPECT_EQ(focusedName(), "DBEdit_Codigo");
        // Two presses go from code to name and from name to memo; the exit of the name runs on the
        // way and accepts "Brasil".
        pressEnter();
        pressEnter();
        EXPECT_EQ(focusedName(), "DBMemo_Obs");
        // The line break is typed as Enter, which in a memo must stay in the text and not move the
        // focus as it does in the single-line fields.
        typeText("a\nb");
        EXPECT_EQ(focusedName(), "DBMemo_Obs");
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrYes);
        pressEsc();
    });
    f->AlteraRegistro(&MainTable);
    EXPECT_EQ(sql("SELECT obs FROM public.t_banco WHERE codigo = 1").toString(), "a\nb");
}

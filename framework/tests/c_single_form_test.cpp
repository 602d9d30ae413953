// The plain base forms as a user meets them: Enter as Tab in each generation, Esc and the Sair
// button, the consult forms' search button and title ordering, and the generation-7 helpers.
#include "Buttons.h"
#include "C_Consult_Form.h"
#include "C_Consult_Form5.h"
#include "C_Global_Form.h"
#include "C_Single_Form.h"
#include "C_Single_Form5.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "DataBaseFixture.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "UiTesting.h"

#include <QBoxLayout>

using namespace erp::test;

namespace {

// A screen's controls, the same on every base: an edit, a memo, a grid over a two-column
// in-memory table and a last edit.
template <class Base>
class TF_Tela : public Base {
public:
    // FieldDefs must be complete before CreateDataSet, and the table must exist before
    // AppendRecord. First then brings the cursor back from the row appended last. The controls are
    // created and laid out as Edit1, Memo1, Grid1, Edit2, the order in which the Enter test
    // expects the focus to travel.
    explicit TF_Tela(QObject *owner) : Base(owner)
    {
        // The explicit this-> is required: Base is a template parameter, so its members are not
        // looked up by a bare name.
        this->SetName("F_Tela");
        this->SetCaption("Tela de teste");
        Tabela.FieldDefs.Add("CODIGO", ftInteger);
        Tabela.FieldDefs.Add("NOME", ftString, 30);
        Tabela.CreateDataSet();
        Tabela.AppendRecord({1, "Um"});
        Tabela.AppendRecord({2, "Dois"});
        Tabela.First();
        Fonte.SetDataSet(&Tabela);
        Edit1 = new TEdit(this, "Edit1");
        Memo1 = new TMemo(this, "Memo1");
        Grid1 = new TDBGrid(this, "Grid1");
        Grid1->SetDataSource(&Fonte);
        Edit2 = new TEdit(this, "Edit2");
        // The casts give the braced list a single element type; four different pointer types would
        // not compile here.
        for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Memo1),
                           static_cast<QWidget *>(Grid1), static_cast<QWidget *>(Edit2)})
            this->ClientLayout()->addWidget(w);
    }
    // Declared before Fonte, which points at it. Members are destroyed in reverse order, so the
    // data source goes first.
    TDataSet Tabela{"Tabela"};
    TDataSource Fonte;
    TEdit *Edit1;
    TMemo *Memo1;
    TDBGrid *Grid1;
    TEdit *Edit2;
};

// A screen that binds its own work to B_Sair, as many descendants do.
class TF_TelaComSair : public TF_Tela<TF_Single_Form5> {
public:
    using TF_Tela::TF_Tela;
    // The inherited handler is what closes the form, so an override that left out this call would
    // record the click and leave the screen open.
    void B_SairClick(TObject *Sender) override
    {
        log << "B_SairClick";
        TF_Single_Form5::B_SairClick(Sender);
    }
    // Belongs to the form, so it has to be read before Free.
    QStringList log;
};

class SingleFormTest : public UiTest {};

}  // namespace

TEST_F(SingleFormTest, EnterMovesLikeTabAndTheMemoRuleDependsOnTheGeneration)
{
    // Each case builds a different template instance, so the factory hides the concrete type
    // behind TForm*. The last field picks which memo behaviour is expected.
    struct Caso {
        const char *nome;
        std::function<TForm *()> cria;
        bool memoQuebraLinha;
    } casos[] = {
        {"classic single form", [this] { return showForm<TF_Tela<TF_Single_Form>>(); }, false},
        {"second-generation single form", [this] { return showForm<TF_Tela<TF_Single_Form5>>(); }, true},
        {"classic consult form", [this] { return showForm<TF_Tela<TF_Consult_Form>>(); }, false},
        {"second-generation consult form", [this] { return showForm<TF_Tela<TF_Consult_Form5>>(); }, true},
        {"generation-7 root", [this] { return showForm<TF_Tela<TCF_Global_Form7>>(); }, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TForm *f = c.cria();
        // The text is checked again after Enter, to show that the key only moved the focus and
        // left the edit's contents alone.
        type("Edit1", "abc");
        pressEnter();
        EXPECT_EQ(focusedName(), "Memo1") << "Enter in an edit goes to the next control";
        EXPECT_EQ(find<TEdit>("Edit1", f)->Text(), "abc");

        // Typed into whatever has the focus, so this depends on the Enter above having reached
        // Memo1.
        typeText("linha");
        pressEnter();
        auto *memo = find<TMemo>("Memo1", f);
        if (c.memoQuebraLinha) {
            EXPECT_EQ(focusedName(), "Memo1");
            // The two lines are "linha" and the empty one that Enter has just opened.
            EXPECT_EQ(memo->Lines->Count(), 2) << "Enter in the memo is a line break";
        } else {
            EXPECT_EQ(focusedName(), "Grid1");
            EXPECT_EQ(memo->Text(), "linha") << "Enter leaves the memo without a line break";
        }

        auto *grid = find<TDBGrid>("Grid1", f);
        // The two branches above end in different controls, Memo1 or Grid1, so the focus is set
        // explicitly. It is an ASSERT because the Enter presses below would otherwise go to
        // another control.
        ASSERT_TRUE(focus("Grid1", f));
        // The grid has two columns, CODIGO at 0 and NOME at 1, so two presses go 0 to 1 and back
        // to 0.
        grid->SetSelectedIndex(0);
        pressEnter();
        EXPECT_EQ(grid->SelectedIndex(), 1);
        pressEnter();
        EXPECT_EQ(grid->SelectedIndex(), 0) << "from the last column back to the first";
        EXPECT_EQ(focusedName(), "Grid1") << "the grid keeps the focus";
        // Every case reuses the same control names, and type and focusedName work without a form
        // argument, so each form is freed before the next is shown.
        f->Free();
    }
}

TEST_F(SingleFormTest, EscAndTheSairItemRunTheScreensOwnSairHandler)
{
    auto *m = CreateForm<TF_TelaComSair>(Application);
    // Registered before ShowModal, which does not return until the form closes; the Esc has to
    // come from inside the script.
    dialogs.expectModal<TF_TelaComSair>([&](TF_TelaComSair &) {
        type("Edit1", "x");
        pressEsc();
    });
    m->ShowModal();
    // Comparing the whole list also proves that the handler ran exactly once.
    EXPECT_EQ(m->log, QStringList{"B_SairClick"}) << "Esc clicked B_Sair";
    EXPECT_TRUE(TForm::ModalForms().isEmpty()) << "and the inherited handler closed the form";
    m->Free();

    // A new form starts with an empty log, so the entry below can come only from the popup item.
    // This one is not modal, and closing it hides it without destroying it, which is why log can
    // still be read.
    auto *g = showForm<TF_TelaComSair>();
    g->Sair1->Click();
    EXPECT_EQ(g->log, QStringList{"B_SairClick"}) << "the popup item clicks B_Sair";
    EXPECT_FALSE(g->isVisible());
}

TEST_F(SingleFormTest, BaseTextsAsTheScreensShowThem)
{
    // The bases are shown directly here, not through TF_Tela, whose constructor replaces the
    // default caption tested below. The button caption is the same in every case; its hint and the
    // popup item's caption vary.
    struct Caso {
        const char *nome;
        std::function<TForm *()> cria;
        QString sairHint, sair1;
    } casos[] = {
        {"classic", [this] { return showForm<TF_Single_Form>(); }, "Cerra la pantalla", "&Salir"},
        {"second generation", [this] { return showForm<TF_Single_Form5>(); }, "Fechar a tela", "&Sair"},
        {"consult, second generation", [this] { return showForm<TF_Consult_Form5>(); }, "Fechar a janela", "&Sair"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TForm *f = c.cria();
        EXPECT_EQ(f->Caption(), "<Inserir um Título>");
        auto *sair = find<TSpeedButton>("B_Sair", f);
        EXPECT_EQ(sair->Caption(), "&Sair");
        EXPECT_EQ(sair->Hint(), c.sairHint);
        // The item is reached by position, so anything a base inserts ahead of it in the popup
        // menu breaks these two checks.
        EXPECT_EQ(f->PopupMenu()->Items()->Items(0)->Caption(), c.sair1);
        EXPECT_EQ(ShortCutToText(f->PopupMenu()->Items()->Items(0)->ShortCut()), "Esc");
        EXPECT_EQ(find<TToolBar>("ToolBar1", f)->parentWidget(), find<TPanel>("Panel_ToolBar", f));
        EXPECT_EQ(find<TPanel>("Panel_ToolBar", f)->height(), 37);
        f->Free();
    }

    auto *consulta = showForm<TF_Consult_Form>();
    EXPECT_TRUE(consulta->b_detalhe->isVisible());
    EXPECT_TRUE(consulta->b_imprime->isVisible());
    EXPECT_FALSE(consulta->b_grafico->isVisible());
    EXPECT_FALSE(consulta->b_legenda->isVisible());
    EXPECT_EQ(consulta->b_imprime->Hint(), "Imprime os dados");
    // The button is visible although the base gives it no handler.
    EXPECT_FALSE(consulta->b_detalhe->OnClick) << "the descendant binds its own";

    auto *consulta5 = showForm<TF_Consult_Form5>();
    EXPECT_EQ(consulta5->B_Localiza->Caption(), "&Localizar");
    EXPECT_EQ(consulta5->b_detalhe->Hint(), "Exibir detalhes do item selecionado");
    EXPECT_FALSE(consulta5->b_grafico->isVisible());
}

TEST_F(SingleFormTest, LocalizarFinishesThePendingEditAndAnExitRefusalStopsIt)
{
    auto *f = showForm<TF_Tela<TF_Consult_Form5>>();
    QStringList log;
    // The message appears first, then Abort raises its silent exception, which keeps the focus
    // from leaving the edit. Only the text "0" is refused; the log entry is written in either
    // case.
    f->Edit1->OnExit = [&](TObject *) {
        log << "Edit1.Exit " + f->Edit1->Text();
        if (f->Edit1->Text() == "0") {
            MessageDlg("Código inválido!", mtWarning, {mbOK});
            Abort();
        }
    };
    type("Edit1", "12");
    click("B_Localiza");
    EXPECT_EQ(log, QStringList{"Edit1.Exit 12"});
    // After an accepted search no control is active, so the edit has really been left and its
    // OnExit has run.
    EXPECT_EQ(f->ActiveControl(), nullptr);

    // The refusal needs the text to be exactly "0"; adding to the earlier "12" would give "120",
    // which is accepted.
    retype("Edit1", "0");
    // The expected message is queued before the click, because the dialog opens while the click is
    // still being handled.
    dialogs.expectMessage("Código inválido!");
    click("B_Localiza");
    EXPECT_EQ(focusedName(), "Edit1") << "the refusal keeps the focus in the field";
}

TEST_F(SingleFormTest, TheGeneration7HelpersSetTheProviderFlags)
{
    auto *f = CreateForm<TCF_Global_Form7>(Application);
    TDataSet t("T");
    // The last argument makes the field required, which the Required checks further down rely on.
    for (const char *campo : {"EMPRESA", "NUMERO", "VALOR"})
        t.FieldDefs.Add(campo, ftInteger, 0, true);
    t.CreateDataSet();
    // VALOR starts with pfHidden as well, so the test can tell removing one flag from resetting
    // them all.
    t.FieldByName("VALOR")->SetProviderFlags(pfInUpdate | pfInWhere | pfHidden);

    // "empresa" is in lower case on purpose: the field EMPRESA must still be found. Listed fields
    // gain pfInKey, while VALOR, not listed, loses pfInWhere.
    f->SetFlagKey(&t, {"empresa", "NUMERO"});
    EXPECT_EQ(t.FieldByName("EMPRESA")->ProviderFlags(), pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(t.FieldByName("NUMERO")->ProviderFlags(), pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(t.FieldByName("VALOR")->ProviderFlags(), pfInUpdate | pfHidden) << "only in-where goes";

    // The given flags replace the old ones instead of being added to them: pfInUpdate | pfHidden
    // becomes pfInUpdate alone.
    f->SetFlagField(&t, {"VALOR"}, pfInUpdate);
    EXPECT_EQ(t.FieldByName("VALOR")->ProviderFlags(), pfInUpdate);
    EXPECT_FALSE(t.FieldByName("VALOR")->Required());
    EXPECT_TRUE(t.FieldByName("NUMERO")->Required());
    // An unknown field name raises an error and is not skipped, even when the flags are 0.
    EXPECT_THROW(f->SetFlagField(&t, {"NAO_EXISTE"}, 0), EDatabaseError);
    f->Free();
}

// ---- ordering a consult grid by its column titles ------------------------------------------------

class OrdenacaoTest : public DataBaseTest {
protected:
    erp::test::DialogScript dialogs;
};

TEST_F(OrdenacaoTest, ClickingATitleRewritesTheSqlAndOrdersTheRows)
{
    TQuery q("Q_Consulta");
    // The rows come from VALUES, so no table is needed. Order by code gives Carlos, Ana, Bruno and
    // order by name gives Ana, Bruno, Carlos, so the two sorts cannot be confused.
    q.SQL.SetText("SELECT codigo, nome\n"
                  "  FROM (VALUES (1, 'Carlos'), (2, 'Ana'), (3, 'Bruno')) AS t(codigo, nome)\n"
                  " WHERE codigo > :MINIMO");
    // With 0 as the minimum all three codes pass the filter.
    q.ParamByName("MINIMO")->SetAsInteger(0);
    q.Open();
    auto *f = CreateForm<TF_Consult_Form5>(Application);
    TDataSource ds(&q);
    auto *grid = new TDBGrid(f, "DBGrid1");
    grid->SetDataSource(&ds);
    grid->OnTitleClick = [f](TColumn *c) { f->CliqueTitulo(c); };

    f->CliqueTitulo(grid->ColumnByFieldName("NOME"));
    const QStringList inicial{"SELECT codigo, nome",
                              "  FROM (VALUES (1, 'Carlos'), (2, 'Ana'), (3, 'Bruno')) AS t(codigo, nome)",
                              " WHERE codigo > :MINIMO"};
    // The first ordering appends three lines: both markers and the clause. The column is looked up
    // as NOME but quoted in lower case, since a quoted name is case-sensitive in SQL.
    EXPECT_EQ(q.SQL.Lines(), (inicial + QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                    "ORDER BY \"nome\""}));
    // The rewrite must leave the query open again, or the loop below would have no rows to read.
    ASSERT_TRUE(q.Active());
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next())
        nomes << q.FieldByName("NOME")->AsString();
    EXPECT_EQ(nomes, (QStringList{"Ana", "Bruno", "Carlos"}));
    EXPECT_EQ(q.ParamByName("MINIMO")->AsInteger(), 0) << "the parameter survives the rewrite";

    // The ORDER BY marker now exists, so the clause after it is replaced and the sorts do not pile
    // up.
    f->CliqueTitulo(grid->ColumnByFieldName("CODIGO"));
    EXPECT_EQ(q.SQL.Lines(), (inicial + QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                    "ORDER BY \"codigo\""}))
        << "a second click replaces only the last two lines";
    q.First();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Carlos");
    f->Free();
}

TEST_F(OrdenacaoTest, AMarkerOnTheFirstLineCountsAsNone)
{
    TQuery q("Q_Consulta");
    // The marker sits on the first line together with the SELECT itself. Cutting the text from
    // there would lose the query, so new markers are appended and this line stays as it was.
    q.SQL.SetText("/* Clausula ORDER BY */ SELECT 1 AS \"um\"");
    OrdenaConsultaPorCampo(&q, "UM");
    EXPECT_EQ(q.SQL.Lines(), (QStringList{"/* Clausula ORDER BY */ SELECT 1 AS \"um\"", "/* Clausula WHERE */",
                                          "/* Clausula ORDER BY */", "ORDER BY \"um\""}));
    EXPECT_TRUE(q.Active());

    TQuery aspas("Q_Aspas");
    // Without the C++ escapes the SQL reads SELECT 1 AS "a""b", a column named a"b. The call
    // passes A"B, which is lower-cased and then has its quote doubled.
    aspas.SQL.SetText("SELECT 1 AS \"a\"\"b\"");
    OrdenaConsultaPorCampo(&aspas, "A\"B");
    EXPECT_EQ(aspas.SQL[aspas.SQL.Count() - 1], "ORDER BY \"a\"\"b\"") << "an inner quote is doubled";
}

// The entry grids driven as a user drives them, against the real database: rights on the
// buttons and their popup twins, keys, the filter state kept between filters, title ordering,
// re-reading a row, the listing hand-off and the button states of the second generation.
#include "Buttons.h"
#include "C_EntryGrid2.h"
#include "C_EntryGrid5.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Exceptions.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Sessao.h"
#include "U_FiltroGlobal.h"
#include "U_FiltroGlobal2.h"
#include "U_Listagem.h"
#include "U_Listagem5.h"
#include "U_Preview.h"
#include "UiDataBaseFixture.h"

#include <QBoxLayout>
#include <QHeaderView>

using namespace erp::test;

namespace {

// A classic screen over erp.t_eg: its grid, its query and a log of the handlers it runs.
class TF_Registros2 : public TF_EntryGrid2 {
public:
    // The :LIMITE parameter is there to be carried along: whatever wraps this statement has to
    // keep the value 100. Cached updates with an update object let a test post an edit that stays
    // pending in the dataset.
    explicit TF_Registros2(QObject *owner) : TF_EntryGrid2(owner)
    {
        SetCaption("Registros");
        Q_Registros.SQL.SetText("select codigo, nome, valor from erp.t_eg where codigo < :LIMITE");
        Q_Registros.ParamByName("LIMITE")->SetAsInteger(100);
        Q_Registros.SetCachedUpdates(true);
        Upd.ModifySQL.SetText("UPDATE erp.t_eg SET nome = :NOME WHERE codigo = :OLD_CODIGO");
        Q_Registros.SetUpdateObject(&Upd);
        DS_Registros.SetDataSet(&Q_Registros);
        DBGrid1 = new TDBGrid(this, "DBGrid1");
        DBGrid1->SetDataSource(&DS_Registros);
        DBGrid1->OnTitleClick = [this](TColumn *Column) { OnCliqueTitulo(Column); };
        ClientLayout()->addWidget(DBGrid1, 1);
        B_Novo->OnClick = [this](TObject *) { log << "Novo"; };
    }
    // The grid hangs from the form and outlives this class's members, which are destroyed first;
    // detaching it keeps it from reaching a data source that is gone.
    ~TF_Registros2() override { DBGrid1->SetDataSource(nullptr); }
    void FormCreate(TObject *Sender) override
    {
        TF_EntryGrid2::FormCreate(Sender);
        // The base works through MainTable; it is pointed at this form's query after the inherited
        // creation has run.
        MainTable = &Q_Registros;
    }
    void B_AlteraClick(TObject *Sender) override
    {
        // The log entry comes after the inherited handler, so a click that the base ends with an
        // exception leaves no entry.
        TF_EntryGrid2::B_AlteraClick(Sender);
        log << "Altera";
    }
    void B_ExcluiClick(TObject *Sender) override
    {
        TF_EntryGrid2::B_ExcluiClick(Sender);
        log << "Exclui";
    }
    // Returns the codes in the order of the rows as the query holds them. It walks to the end, so
    // a test that needs a current row has to locate it afterwards.
    QStringList Codigos()
    {
        QStringList c;
        for (Q_Registros.First(); !Q_Registros.Eof(); Q_Registros.Next())
            c << Q_Registros.FieldByName("CODIGO")->AsString();
        return c;
    }

    TQuery Q_Registros;
    TUpdateSQL Upd;
    TDataSource DS_Registros;
    TDBGrid *DBGrid1;
    QStringList log;
};

// A second-generation screen over the base's MainTable.
class TF_Registros5 : public TF_EntryGrid5 {
public:
    explicit TF_Registros5(QObject *owner) : TF_EntryGrid5(owner)
    {
        SetCaption("Registros");
        // The marker comments are part of the contract: ordering replaces the line after the ORDER
        // BY marker and keeps both markers, which a later test compares line by line.
        MainTable->SQL.SetText("select * from (select codigo, nome, valor from erp.t_eg where codigo < :LIMITE) X\n"
                               "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"codigo\"");
        MainTable->ParamByName("LIMITE")->SetAsInteger(100);
        // Bare comments as statements: posting or deleting a row changes the dataset, and with it
        // the button states, without touching erp.t_eg.
        UPD_MainTable->InsertSQL.SetText("/* nada */");
        UPD_MainTable->DeleteSQL.SetText("/* nada */");
        DBGrid1 = new TDBGrid(this, "DBGrid1");
        DBGrid1->SetDataSource(DS_MainTable);
        ClientLayout()->addWidget(DBGrid1, 1);
    }
    ~TF_Registros5() override { DBGrid1->SetDataSource(nullptr); }
    QStringList Codigos()
    {
        QStringList c;
        for (MainTable->First(); !MainTable->Eof(); MainTable->Next())
            c << MainTable->FieldByName("CODIGO")->AsString();
        return c;
    }
    bool NoDelete() const { return NO_Delete; }
    TDBGrid *DBGrid1;
};

class EntryGridTest : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        sql("CREATE TABLE erp.t_eg (codigo integer PRIMARY KEY, nome varchar(20), valor numeric(10,2))");
        sql("CREATE TABLE erp.t_eg_log (n integer)");
        // As a criterion this function is valid and true for any row, but it leaves a row in
        // erp.t_eg_log when it runs. An empty log therefore proves that the write was stopped.
        sql("CREATE FUNCTION erp.t_eg_grava() RETURNS boolean LANGUAGE sql AS"
            " $$ INSERT INTO erp.t_eg_log VALUES (1) RETURNING true $$");
    }
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql("DELETE FROM erp.t_eg");
        // Order by name (Ana 2, Bia 3, Bruno 4, Carla 1) differs from order by code, so a list of
        // codes shows which ordering ran; the prefix B picks 3 and 4.
        sql("INSERT INTO erp.t_eg VALUES (1, 'Carla', 10), (2, 'Ana', 20), (3, 'Bia', 30), (4, 'Bruno', 40)");
        Direitos(0, 0, 0);
    }
    void Direitos(int noInsert, int noUpdate, int noDelete)
    {
        // A value of 1 takes the right away. The false passed to set_config makes the setting
        // outlive the transaction, and the screens read it when they are shown, so call this
        // before Mostra.
        Local(QString("SELECT set_config('erp.no_insert', '%1', false), set_config('erp.no_update', '%2', false),"
                      " set_config('erp.no_delete', '%3', false)")
                  .arg(noInsert)
                  .arg(noUpdate)
                  .arg(noDelete));
    }
    // Creates and shows the form, which is when the rights are read; the caller frees it with
    // Free.
    template <class F>
    F *Mostra()
    {
        auto *f = CreateForm<F>(Application);
        showAndActivate(f);
        return f;
    }
};

}  // namespace

// ---- TF_EntryGrid2 ------------------------------------------------------------------------------

TEST_F(EntryGridTest, ClassicRightsAreReadWhenShownAndKeysClickTheButtons)
{
    struct Caso {
        const char *nome;
        int noInsert, noUpdate, noDelete;
        bool novo, exclui;
        const char *altera;
    };
    const Caso casos[] = {
        {"every right", 0, 0, 0, true, true, "&Altera"},
        {"no insert", 1, 0, 0, false, true, "&Altera"},
        {"no update: the detail opens read-only", 0, 1, 0, true, true, "&Visualiza"},
        {"no delete", 0, 0, 1, true, false, "&Altera"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Direitos(c.noInsert, c.noUpdate, c.noDelete);
        // Cleared first, or the check after the creation would pass on a value left by an earlier
        // case.
        LogAuditoriaAtivo = false;
        auto *f = Mostra<TF_Registros2>();
        EXPECT_TRUE(LogAuditoriaAtivo) << "switched on by the creation";
        EXPECT_EQ(f->B_Novo->Enabled(), c.novo);
        EXPECT_EQ(f->Novo1->Enabled(), c.novo);
        EXPECT_EQ(f->B_Exclui->Enabled(), c.exclui);
        EXPECT_EQ(f->Exclui1->Enabled(), c.exclui);
        EXPECT_EQ(f->B_Altera->Caption(), c.altera);
        EXPECT_TRUE(f->B_Altera->Enabled());
        EXPECT_TRUE(f->Q_Registros.Active());
        EXPECT_EQ(f->MainTableFiltro, &f->Q_Registros);

        // The shortcuts are pressed with the grid focused and reach the buttons through the form.
        // A disabled button ignores its shortcut, so the log shows the rights once more.
        focus("DBGrid1", f);
        key(Qt::Key_Insert);
        key(Qt::Key_Return, Qt::AltModifier);
        key(Qt::Key_Delete, Qt::ControlModifier);
        // Altera is expected in each case: without the update right the button stays enabled under
        // another caption. For "no insert" the log is thus Altera, Exclui; for "no delete" it is
        // Novo, Altera.
        QStringList esperado = {"Altera"};
        if (c.novo)
            esperado.prepend("Novo");
        if (c.exclui)
            esperado << "Exclui";
        EXPECT_EQ(f->log, esperado);
        key(Qt::Key_F4, Qt::AltModifier);
        EXPECT_FALSE(f->isVisible()) << "Alt+F4 leaves";
        f->Free();
    }
}

TEST_F(EntryGridTest, ClassicFilterKeepsItsStateAndRunsTheCriterionReadOnly)
{
    auto *f = Mostra<TF_Registros2>();
    const QString inicial = f->Q_Registros.SQL.Text();
    // The script is registered before the key is pressed, because the dialog is modal and the key
    // call returns only after it has closed.
    dialogs.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &d) {
        d.MemoWhere->SetText("nome like 'B%'");
        d.PageControl1->SetActivePage(d.TabSheet2);
        d.ListFieldOrder->SetItemIndex(1);  // nome
        click("ckDesc");
        click("B_adiciona");
        click("B_OK");
    });
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(f->Q_Registros.SQL.Text(), "SELECT * FROM ( " + inicial +
                                             ") X where (nome like 'B%')/* Clausula ORDER BY */ order by \"nome\" desc\n");
    EXPECT_EQ(f->Codigos(), QStringList({"4", "3"}));
    // The wrapped statement still contains :LIMITE, so its value has to survive the change of the
    // SQL text.
    EXPECT_EQ(f->Q_Registros.ParamByName("LIMITE")->AsInteger(), 100);
    EXPECT_TRUE(f->Q_Registros.ReadOnlyStatement);
    EXPECT_EQ(f->GetCriterioFiltro(), "nome like 'B%'");
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"nome desc\"");
    // The kept statement is the one before filtering, so the next filter wraps this and not an
    // already wrapped text.
    EXPECT_EQ(f->GetSQLPrincipal(), inicial);
    EXPECT_FALSE(F_FiltroGlobal) << "the dialog is freed";

    // The next opening starts from the kept state; cancelling changes nothing.
    const QString filtrado = f->Q_Registros.SQL.Text();
    dialogs.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &d) {
        EXPECT_EQ(d.MemoWhere->Text(), "nome like 'B%'");
        EXPECT_EQ(d.ListFieldOrderSelect->Items->ToStringList(), QStringList({"nome desc"}));
        EXPECT_EQ(d.SQL_MAINTABLE, inicial);
        d.MemoWhere->SetText("codigo = 1");
        click("B_Cancela");
    });
    click("B_Filtro", f);
    EXPECT_EQ(f->Q_Registros.SQL.Text(), filtrado);
    EXPECT_EQ(f->GetCriterioFiltro(), "nome like 'B%'");

    // A criterion that writes is refused by the read-only run, and nothing is written.
    dialogs.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &d) {
        // A condition that PostgreSQL accepts, but whose INSERT fails in a read-only transaction.
        // The refusal arrives as a message after the dialog closes, and the query is left closed.
        d.MemoWhere->SetText("erp.t_eg_grava()");
        click("B_OK");
    });
    dialogs.expectMessage("read-only transaction");
    click("B_Filtro", f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp.t_eg_log").toInt(), 0);
    EXPECT_FALSE(f->Q_Registros.Active());

    // Without a criterion the query runs as any other.
    dialogs.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &d) {
        click("SpeedButton1");
        EXPECT_EQ(d.MemoWhere->Text(), "");
        click("B_OK");
    });
    click("B_Filtro", f);
    EXPECT_FALSE(f->Q_Registros.ReadOnlyStatement);
    // 1, 4, 3, 2 is Carla, Bruno, Bia, Ana: clearing the criterion leaves the descending order by
    // name in force.
    EXPECT_EQ(f->Codigos(), QStringList({"1", "4", "3", "2"})) << "the kept order";
    f->Free();
}

TEST_F(EntryGridTest, ClassicTitleOrderingWrapsOnceTogglesAndShowsInTheFilter)
{
    auto *f = Mostra<TF_Registros2>();
    const QString inicial = f->Q_Registros.SQL.Text();
    TColumn *nome = f->DBGrid1->ColumnByFieldName("NOME");
    // First click ascending, second descending. The second one has to replace the ordering inside
    // the existing wrapper instead of wrapping the statement again.
    f->DBGrid1->OnTitleClick(nome);
    EXPECT_EQ(f->Codigos(), QStringList({"2", "3", "4", "1"}));
    EXPECT_EQ(f->Q_Registros.SQL.Text(),
              "SELECT * FROM (" + inicial + ") X\n/* Clausula ORDER BY */\nORDER BY \"nome\" ASC /* ORDER ASC */\n");
    f->DBGrid1->OnTitleClick(f->DBGrid1->ColumnByFieldName("NOME"));
    EXPECT_EQ(f->Codigos(), QStringList({"1", "4", "3", "2"}));
    EXPECT_EQ(f->Q_Registros.SQL.Text().count("SELECT * FROM ("), 1) << "wrapped once";
    // The order kept for the filter dialog names the field without its direction, here after the
    // descending click.
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"nome\"");

    OrdenaGridTituloAscendente(f->DBGrid1, f->DBGrid1->ColumnByFieldName("VALOR"));
    EXPECT_TRUE(f->Q_Registros.SQL.Text().endsWith("ORDER BY \"valor\"\n"));
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"valor\"");

    dialogs.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &d) {
        EXPECT_EQ(d.ListFieldOrderSelect->Items->ToStringList(), QStringList({"valor"}));
        click("B_Cancela");
    });
    click("B_Filtro", f);
    f->Free();
}

TEST_F(EntryGridTest, AplicaFiltroCombinesTheKeptCriterionWithTheCallersCondition)
{
    auto *f = Mostra<TF_Registros2>();
    // nome <> 'Ana' leaves 1, 3 and 4, and codigo > 1 then drops 1: both conditions have to hold
    // to get 3 and 4.
    f->ULTIMO_CRITERIO_Filtro = "nome <> 'Ana'";
    f->AplicaFiltro("codigo > 1");
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, "codigo > 1");
    EXPECT_EQ(f->Codigos(), QStringList({"3", "4"}));

    // An incomplete criterion fails in the database. After the message the call ends with EAbort,
    // and the screen still has the earlier condition and rows.
    f->ULTIMO_CRITERIO_Filtro = "nome = ";
    dialogs.expectMessage("Erro no filtro!");
    EXPECT_THROW(f->AplicaFiltro("codigo > 2"), EAbort);
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, "codigo > 1") << "nothing kept from a refused filter";
    EXPECT_EQ(f->Codigos(), QStringList({"3", "4"}));
    EXPECT_FALSE(F_FiltroGlobal);
    f->Free();
}

TEST_F(EntryGridTest, AtualizaValueFieldsRereadsTheRowWithoutWritingAnything)
{
    auto *f = Mostra<TF_Registros2>();
    TQuery &q = f->Q_Registros;
    // AtualizaValueFields rereads the row under the cursor, found by the key field it is given, so
    // the row is located first.
    q.Locate("CODIGO", 3);
    sql("UPDATE erp.t_eg SET nome = 'Beatriz', valor = 31 WHERE codigo = 3");  // another session
    f->AtualizaValueFields("codigo");
    EXPECT_EQ(q.FieldByName("CODIGO")->AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Beatriz");
    EXPECT_EQ(q.FieldByName("VALOR")->AsString(), "31");
    EXPECT_FALSE(q.UpdatesPending()) << "the row shows as unchanged";

    // A change pending on another row stays pending and unwritten.
    q.Locate("CODIGO", 1);
    // With cached updates Post only stores the edit in the dataset; the table still says Carla
    // until the updates are applied.
    q.Edit();
    q.FieldByName("NOME")->SetAsString("Carlinha");
    q.Post();
    q.Locate("CODIGO", 2);
    sql("UPDATE erp.t_eg SET nome = 'Ana Paula' WHERE codigo = 2");
    f->AtualizaValueFields("CODIGO");
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Ana Paula");
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(sql("SELECT nome FROM erp.t_eg WHERE codigo = 1").toString(), "Carla") << "nothing written";
    EXPECT_THROW(f->AtualizaValueFields("codigo; DROP TABLE erp.t_eg"), EDatabaseError) << "no such field";
    f->Free();
}

TEST_F(EntryGridTest, PrintHandsTheGridToTheListing)
{
    auto *f = Mostra<TF_Registros2>();
    click("B_Print", f);  // disabled at first: nothing
    f->B_Print->SetEnabled(true);
    click("B_Print", f);  // no grid given: nothing
    f->Grid = f->DBGrid1;
    dialogs.expectModal<TF_Preview>([&](TF_Preview &) {
        ASSERT_TRUE(F_Listagem);
        EXPECT_EQ(F_Listagem->QRLabel1->Caption, "Listagem Registros");
        pressEsc();
    });
    key(Qt::Key_P, Qt::ControlModifier);
    f->Free();
}

// ---- TF_EntryGrid5 ------------------------------------------------------------------------------

TEST_F(EntryGridTest, SecondGenerationButtonsFollowRightsAndRows)
{
    // With every right removed Altera still works, while Exclui stays off even though the table
    // has four rows.
    Direitos(1, 1, 1);
    auto *f = Mostra<TF_Registros5>();
    EXPECT_FALSE(f->B_Novo->Enabled());
    EXPECT_FALSE(f->Novo1->Enabled());
    EXPECT_TRUE(f->B_Altera->Enabled()) << "the detail opens read-only";
    EXPECT_FALSE(f->B_Exclui->Enabled()) << "no delete right, rows or not";
    EXPECT_TRUE(f->B_Print->Enabled());
    EXPECT_TRUE(f->Imprime1->Enabled());
    f->Free();

    Direitos(0, 0, 0);
    sql("DELETE FROM erp.t_eg");
    f = Mostra<TF_Registros5>();
    for (TSpeedButton *b : {f->B_Altera, f->B_Exclui, f->B_Print})
        EXPECT_FALSE(b->Enabled()) << b->Name().toStdString() << ": no rows";
    EXPECT_FALSE(f->Exclui1->Enabled());
    f->MainTable->AppendRecord(QVariantList{9, "Novo", 1});
    EXPECT_TRUE(f->B_Exclui->Enabled()) << "refreshed after the post";
    EXPECT_TRUE(f->Altera1->Enabled());
    f->MainTable->Delete();
    EXPECT_FALSE(f->B_Altera->Enabled()) << "refreshed after the delete";
    // Hidden while disabled by the empty dataset: the new row would enable it, so staying disabled
    // shows that the refresh skips it.
    f->B_Print->SetVisible(false);
    f->MainTable->AppendRecord(QVariantList{9, "Novo", 1});
    EXPECT_FALSE(f->B_Print->Enabled()) << "a hidden button is left alone";
    f->Free();
}

TEST_F(EntryGridTest, SecondGenerationFilterKeepsItsRowsOnlyAfterOk)
{
    auto *f = Mostra<TF_Registros5>();
    dialogs.expectModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2 &d) {
        // The values fill the connector, CAMPO, OPERADOR, VALOR1 and a last value left blank: NOME
        // begins with B, which gives Bia and Bruno.
        d.Q_Criterio->AppendRecord(QVariantList{"E", "NOME", "INICIADO", "B", ""});
        click("B_OK");
    });
    click("B_Filtro", f);
    EXPECT_EQ(f->Codigos(), QStringList({"3", "4"}));
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);

    dialogs.expectModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2 &d) {
        EXPECT_EQ(d.Q_Criterio->RecordCount(), 1) << "the earlier rows";
        EXPECT_EQ(d.Q_Criterio->FieldByName("VALOR1")->AsString(), "B");
        // Added to the dialog's rows only; after the cancel the form's own Q_Criterio_Filtro2 must
        // still count one.
        d.Q_Criterio->AppendRecord(QVariantList{"OU", "CODIGO", "IGUAL", "1", ""});
        click("B_Cancela");
    });
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1) << "cancel keeps the earlier rows";
    EXPECT_EQ(f->Codigos(), QStringList({"3", "4"}));

    dialogs.expectModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2 &d) {
        // Changes the existing row instead of adding one. DENTRO takes a list already quoted in
        // VALOR1, and the result comes in the statement's order by code.
        d.Q_Criterio->Edit();
        d.Q_Criterio->FieldByName("CAMPO")->SetAsString("NOME");
        d.Q_Criterio->FieldByName("OPERADOR")->SetAsString("DENTRO");
        d.Q_Criterio->FieldByName("VALOR1")->SetAsString("'Ana', 'Carla'");
        d.Q_Criterio->Post();
        click("B_OK");
    });
    click("B_Filtro", f);
    EXPECT_EQ(f->Codigos(), QStringList({"1", "2"}));
    EXPECT_EQ(f->Q_Criterio_Filtro2->FieldByName("OPERADOR")->AsString(), "DENTRO");
    f->Free();
}

TEST_F(EntryGridTest, SecondGenerationTitleOrderingAndTexts)
{
    auto *f = Mostra<TF_Registros5>();
    // Two clicks in a row give the same order, unlike the classic screens, where the second click
    // reverses it.
    for (int vez = 0; vez < 2; ++vez) {
        f->CliqueTitulo(f->DBGrid1->ColumnByFieldName("NOME"));
        EXPECT_EQ(f->Codigos(), QStringList({"2", "3", "4", "1"})) << "always ascending";
    }
    EXPECT_EQ(f->MainTable->SQL.Lines().mid(1), QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                            "ORDER BY \"nome\""}));
    QHeaderView *cabecalho = f->DBGrid1->horizontalHeader();
    cabecalho->setSortIndicatorShown(true);
    // CliqueTituloCxGrid takes the direction from the header's sort indicator, so the indicator is
    // set to descending on the same column first.
    cabecalho->setSortIndicator(f->DBGrid1->ColumnByFieldName("NOME")->Index(), Qt::DescendingOrder);
    f->CliqueTituloCxGrid(f->DBGrid1, f->DBGrid1->ColumnByFieldName("NOME"));
    EXPECT_EQ(f->MainTable->SQL[f->MainTable->SQL.Count() - 1], QString("ORDER BY \"nome\" DESC"));
    EXPECT_EQ(f->Codigos(), QStringList({"1", "4", "3", "2"}));
    f->Free();

    struct Caso {
        int idioma;
        const char *novo, *sair, *localiza, *titulo;
    };
    // Portuguese runs last, which leaves active the language whose captions the other tests
    // expect.
    const Caso casos[] = {{idIngles, "&New", "E&xit", "&Find", "Report"},
                          {idEspanhol, "&Nuevo", "&Salir", "En&contra", "Listado"},
                          {idPortugues, "&Novo", "&Sair", "&Localiza", "Listagem "}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        DefineIdiomaAtivo(c.idioma);
        // The texts are synchronised after the language changes and before a form is created, so
        // that the new form starts with them.
        SincronizaIdiomaFormsBase();
        f = Mostra<TF_Registros5>();
        EXPECT_EQ(f->B_Novo->Caption(), c.novo);
        EXPECT_EQ(f->Novo1->Caption(), c.novo);
        EXPECT_EQ(f->B_Sair->Caption(), c.sair);
        EXPECT_EQ(f->B_Localiza->Caption(), c.localiza);
        f->Grid = f->DBGrid1;
        dialogs.expectModal<TF_Preview>([&](TF_Preview &) {
            EXPECT_EQ(F_Listagem5->QRLabel1->Caption, QString(c.titulo) + "Registros");
            pressEsc();
        });
        click("B_Print", f);
        f->Free();
    }
}

TEST_F(EntryGridTest, SecondGenerationEnterMovesAlongTheGridAndLocalizaEndsTheEdit)
{
    auto *f = Mostra<TF_Registros5>();
    f->SetKeyPreview(true);
    f->DBGrid1->SetReadOnly(true);
    auto *edit = new TEdit(f, "Edit1");
    f->ClientLayout()->addWidget(edit);
    QStringList saidas;
    edit->OnExit = [&](TObject *) { saidas << "Edit1"; };
    focus("DBGrid1", f);
    // Index 2 is valor, the last of the three columns, so Enter has to wrap to index 0 while the
    // focus stays in the grid.
    f->DBGrid1->SetSelectedIndex(2);
    pressEnter();
    EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0) << "from the last column back to the first";
    EXPECT_EQ(focusedName(), "DBGrid1");
    focus("Edit1", f);
    // OnExit must fire exactly once: the click on B_Localiza ends the edit in progress, as leaving
    // the field would.
    click("B_Localiza", f);
    EXPECT_EQ(saidas, QStringList({"Edit1"}));
    f->Free();
}

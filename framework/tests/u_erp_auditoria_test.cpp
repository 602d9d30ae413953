// Audit rows (when they are written, that they stand apart from the caller's transaction, that a
// failure is reported), the check-box preferences per user and screen, and the routines that
// switch areas of a screen between editable and read-only.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DataBaseFixture.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Auditoria.h"
#include "U_NumEdit.h"
#include "UiTesting.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>

using namespace erp::test;

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// "Data_Base" on the session of an ordinary login (the cluster's superuser is called ERP, whose
// actions are not audited).
class AuditoriaTest : public DataBaseTest {
protected:
    // The base set-up runs first, then the audit tables are brought to a known state: no audit
    // rows and one configuration row with the value under which rows are written. A test that
    // expects no row changes just the condition it is about.
    void SetUp() override
    {
        DataBaseTest::SetUp();
        erp::test::sql("DELETE FROM erp.log_erp");
        erp::test::sql("DELETE FROM erp.config_erp");
        erp::test::sql("INSERT INTO erp.config_erp (ativa_log_auditoria) VALUES (0)");
        login = std::make_unique<LoginDeTeste>("auditoria");
        sessao = erp::test::TestDatabase::instance().open("login_auditoria", login->nome, login->senha);
        ASSERT_TRUE(sessao.isOpen());
        // The old object has to go before the new one is created. A plain assignment would
        // construct the new one first, and two objects named "Data_Base" would exist for a moment.
        database.reset();
        database = std::make_unique<TDatabase>("Data_Base");
        database->Attach(sessao);
        // This switch is global, so TearDown turns it off again; otherwise it would stay on for
        // the tests that run afterwards.
        LogAuditoriaAtivo = true;
    }
    // The order is the reverse of the set-up: first the object attached to the session, then the
    // session, then the login it was opened with, and the base fixture last.
    void TearDown() override
    {
        LogAuditoriaAtivo = false;
        database.reset();
        sessao.close();
        login.reset();
        DataBaseTest::TearDown();
    }
    std::unique_ptr<LoginDeTeste> login;
    QSqlDatabase sessao;
    // The audit rows as another session sees them: "USUARIO|FORM|ACTION|OBSERVACAO".
    static QStringList Linhas()
    {
        // The rows are read through the test helper and not through the database under test, so
        // only committed rows appear. They are ordered by their date.
        const QString texto = erp::test::sql(
            "SELECT string_agg(usuario || '|' || form || '|' || action || '|' || observacao, E'\\n' ORDER BY data)"
            "  FROM erp.log_erp").toString();
        // With no rows string_agg returns NULL, which arrives as an empty text. Splitting that
        // would give a list with one empty entry, so it is turned into an empty list first.
        return texto.isEmpty() ? QStringList() : texto.split('\n');
    }
};

}  // namespace

TEST_F(AuditoriaTest, ARowIsWrittenOnlyWhenConfigurationUserAndSwitchAllowIt)
{
    const QString usuario = database->UserName();
    // The configuration value reads the other way round from its name: 0 lets rows be written and
    // 1 stops them. A missing configuration row stops them too, so all the conditions have to hold
    // in the first case.
    struct Caso {
        const char *nome;
        const char *config;  // value of ativa_log_auditoria; nullptr: no configuration row
        bool chave;
        bool escreve;
    } casos[] = {
        {"all conditions hold", "0", true, true},
        {"audit switched off in the configuration", "1", true, false},
        {"no configuration row", nullptr, true, false},
        {"no entry-grid screen created yet", "0", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows of the previous case are removed, so Linhas shows what this case alone wrote.
        erp::test::sql("DELETE FROM erp.log_erp");
        erp::test::sql("DELETE FROM erp.config_erp");
        if (c.config)
            erp::test::sql(QString("INSERT INTO erp.config_erp (ativa_log_auditoria) VALUES (%1)").arg(c.config));
        LogAuditoriaAtivo = c.chave;
        GravaLogAuditoria(Q("Título 10 baixado"), "update", "F_Titulo_Receber");
        EXPECT_EQ(Linhas(), c.escreve ? QStringList{usuario + Q("|F_Titulo_Receber|update|Título 10 baixado")}
                                      : QStringList());
    }
    const QDateTime data = erp::test::sql("SELECT max(data) FROM erp.log_erp").toDateTime();
    EXPECT_LE(qAbs(data.secsTo(erp::test::sql("SELECT localtimestamp(0)").toDateTime())), 5)
        << "the server's date and time";
}

TEST_F(AuditoriaTest, TheDatabaseUserErpIsNotAudited)
{
    // The ordinary login is exchanged for the fixture's own connection. Configuration and switch
    // stay as SetUp left them, so the user's name is the one condition that can prevent the row.
    database.reset();
    database = std::make_unique<TDatabase>("Data_Base");
    database->Attach(conexao);
    // The exclusion depends on the user being called ERP; on a cluster with another name the row
    // would be written and the test would say nothing, so it is skipped.
    if (database->UserName() != "ERP")
        GTEST_SKIP() << "the test cluster's superuser is not called ERP";
    GravaLogAuditoria("texto", "delete", "F_Tela");
    EXPECT_EQ(Linhas(), QStringList());
}

TEST_F(AuditoriaTest, TheRowStandsApartFromTheCallersTransaction)
{
    // The caller's insert stays uncommitted while the audit row is written, which shows whether
    // the two share a transaction.
    database->StartTransaction();
    TQuery insere("Q_Insere");
    insere.SQL.SetText("INSERT INTO erp.parameters (name) VALUES ('do chamador')");
    insere.ExecSQL();
    GravaLogAuditoria("antes do rollback", "insert", "F_Tela");
    EXPECT_TRUE(database->InTransaction()) << "the caller's transaction is not committed";
    // The count comes from another session, which cannot see uncommitted rows. A result of 1 would
    // mean that writing the audit row had committed the caller's work.
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.parameters WHERE name = 'do chamador'").toInt(), 0);
    database->Rollback();
    // The audit row is still there after the rollback, so it was committed on its own.
    EXPECT_EQ(Linhas().size(), 1) << "the audit row survives the caller's rollback";
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.parameters WHERE name = 'do chamador'").toInt(), 0);
}

TEST_F(AuditoriaTest, AFailureToWriteTheRowIsReported)
{
    // The text is too long to store. The database error must reach the caller, and no shortened
    // row may be left behind.
    EXPECT_THROW(GravaLogAuditoria(QString(4001, 'x'), "update", "F_Tela"), EDatabaseError)
        << "longer than the column";
    EXPECT_EQ(Linhas(), QStringList());
    EXPECT_TRUE(PermiteAcao("imprimir", "F_Tela"));
}

// ---- preferences -------------------------------------------------------------------------------

namespace {

// One check box sits directly in the group and two sit in a panel inside it, so saving and loading
// have to descend into nested containers. A box is identified by its component name, which is also
// the section name in the stored text.
class PreferenciasTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        erp::test::sql("DELETE FROM erp.preferencia_usuario");
        grupo = new TGroupBox(nullptr, "GroupBox1");
        Ativos = new TCheckBox(grupo, "Ativos");
        Painel = new TPanel(grupo, "Painel");
        Inativos = new TCheckBox(Painel, "Inativos");
        Todos = new TCheckBox(Painel, "Todos");
    }
    void TearDown() override
    {
        // The group is the parent of the panel and the boxes, so deleting it releases them as
        // well; none of them may be deleted separately.
        delete grupo;
        DataBaseTest::TearDown();
    }
    void Marca(bool ativos, bool inativos, bool todos)
    {
        Ativos->SetChecked(ativos);
        Inativos->SetChecked(inativos);
        Todos->SetChecked(todos);
    }
    QList<bool> Estado() const { return {Ativos->Checked(), Inativos->Checked(), Todos->Checked()}; }
    // Loading leaves the stored preferences in this temporary file, named after the screen.
    static QString Arquivo() { return DiretorioTemporario() + "F_Importacao.INI"; }

    TGroupBox *grupo;
    TCheckBox *Ativos, *Inativos, *Todos;
    TPanel *Painel;
};

}  // namespace

TEST_F(PreferenciasTest, SavedStatesComeBackAlsoFromNestedPanels)
{
    Marca(true, false, true);
    GravaPreferenciasUsuario("F_Importacao", grupo);
    // The stored value is binary and is decoded as UTF-8 for the comparison. Each box has a
    // section of its own, lines end in CR LF and a blank line follows every section, the last one
    // included.
    EXPECT_EQ(QString::fromUtf8(Local("SELECT preferencia FROM erp.preferencia_usuario"
                                      " WHERE form = 'F_Importacao' AND username = upper(session_user)")
                                    .toByteArray()),
              "[Ativos]\r\nChecked=True\r\n\r\n[Inativos]\r\nChecked=False\r\n\r\n[Todos]\r\nChecked=True\r\n\r\n");
    // All three states are inverted before the second save, so the later load can tell the new
    // content from the old.
    Marca(false, true, false);
    GravaPreferenciasUsuario("F_Importacao", grupo);
    EXPECT_EQ(Local("SELECT count(*) FROM erp.preferencia_usuario").toInt(), 1) << "one row per user and screen";

    // The boxes are set to the opposite of what is stored, so the load has to change every one of
    // them to pass.
    Marca(true, false, true);
    CarregaPreferenciasUsuario("F_Importacao", grupo);
    EXPECT_EQ(Estado(), (QList<bool>{false, true, false}));
    EXPECT_TRUE(QFileInfo::exists(Arquivo()));
}

TEST_F(PreferenciasTest, NothingStoredLeavesTheBoxesAndStillWritesAnEmptyFile)
{
    // A file left by an earlier test would satisfy the check for existence, so it is removed
    // before the load.
    QFile::remove(Arquivo());
    Marca(true, true, false);
    CarregaPreferenciasUsuario("F_Importacao", grupo);
    EXPECT_EQ(Estado(), (QList<bool>{true, true, false}));
    ASSERT_TRUE(QFileInfo::exists(Arquivo()));
    EXPECT_EQ(QFileInfo(Arquivo()).size(), 0);
}

TEST_F(PreferenciasTest, AValueThatIsNoBooleanSkipsOnlyItsBox)
{
    Local("INSERT INTO erp.preferencia_usuario VALUES (nextval('erp.sq_preferencia_usuario'), upper(session_user),"
          " 'F_Importacao', convert_to(E'[ativos]\\nchecked=false\\n[Inativos]\\nChecked=talvez\\n[Todos]\\nChecked=1\\n',"
          " 'UTF8'))");
    Marca(true, true, false);
    CarregaPreferenciasUsuario("F_Importacao", grupo);
    EXPECT_EQ(Estado(), (QList<bool>{false, true, true}))
        << "names and values in any case; 'talvez' leaves Inativos; 1 is true";
}

// ---- switching areas between editable and read-only -----------------------------------------------

namespace {

// The panel holds one control of each kind the routines tell apart, together with a group box that
// has a single edit in it. The tab sheets serve the focus test and the tool bar the button test.
class TF_Areas : public TForm {
public:
    explicit TF_Areas(QObject *owner) : TForm(owner)
    {
        SetName("F_Areas");
        Tabela.FieldDefs.Add("NOME", ftString, 20);
        // The data set gets a row so that DBEdit1 is bound to an existing record; its read-only
        // state then comes from the routine under test and not from an empty data set.
        Tabela.CreateDataSet();
        Tabela.AppendRecord({"x"});
        Fonte.SetDataSet(&Tabela);
        auto *l = new QVBoxLayout(this);
        l->addWidget(Painel = new TPanel(this, "Painel"));
        auto *pl = new QVBoxLayout(Painel);
        pl->addWidget(Edit1 = new TEdit(Painel, "Edit1"));
        pl->addWidget(DBEdit1 = new TDBEdit(Painel, "DBEdit1"));
        DBEdit1->SetDataSource(&Fonte);
        DBEdit1->SetDataField("NOME");
        pl->addWidget(Memo1 = new TMemo(Painel, "Memo1"));
        pl->addWidget(Data1 = new TDateEdit(Painel, "Data1"));
        pl->addWidget(Num1 = new TNumEdit(Painel, "Num1"));
        pl->addWidget(Botao1 = new TButton(Painel, "Botao1", "OK"));
        pl->addWidget(Check1 = new TCheckBox(Painel, "Check1", "Ativo"));
        pl->addWidget(Combo1 = new TComboBox(Painel, "Combo1"));
        pl->addWidget(Grade1 = new TDBGrid(Painel, "Grade1"));
        // This container has exactly one control, which matters because HabilitaEdicao descends
        // into it while HabilitaCampos treats it as a single control.
        pl->addWidget(Sozinho = new TGroupBox(Painel, "Sozinho"));
        auto *sl = new QVBoxLayout(Sozinho);
        sl->addWidget(EditSozinho = new TEdit(Sozinho, "EditSozinho"));
        l->addWidget(Paginas = new TPageControl(this, "Paginas"));
        Aba1 = new TTabSheet(Paginas, "Aba1", "Dados");
        Aba2 = new TTabSheet(Paginas, "Aba2", "Itens");
        auto *al = new QVBoxLayout(Aba2);
        al->addWidget(Edit2 = new TEdit(Aba2, "Edit2"));
        l->addWidget(Barra = new TToolBar(this, "Barra"));
        // The buttons are created in an order different from the one their names suggest, so
        // lining them up by creation order would fail the test.
        for (const char *nome : {"B_Dois", "B_Zero", "B_Um", "B_Oculto"})
            Botoes << new TSpeedButton(Barra, nome, nome);
    }
    TDataSet Tabela{"Tabela"};
    TDataSource Fonte;
    TPanel *Painel;
    TEdit *Edit1, *Edit2, *EditSozinho;
    TDBEdit *DBEdit1;
    TMemo *Memo1;
    TDateEdit *Data1;
    TNumEdit *Num1;
    TButton *Botao1;
    TCheckBox *Check1;
    TComboBox *Combo1;
    TDBGrid *Grade1;
    TGroupBox *Sozinho;
    TPageControl *Paginas;
    TTabSheet *Aba1, *Aba2;
    TToolBar *Barra;
    QList<TSpeedButton *> Botoes;
};

class HabilitaTest : public UiTest {
protected:
    // Every test gets a new form, so tags, colours and enabled states do not carry over from one
    // test to the next.
    void SetUp() override { f = showForm<TF_Areas>(); }
    TF_Areas *f = nullptr;
};

}  // namespace

TEST_F(HabilitaTest, HabilitaEdicaoSwitchesEachKindOfControlItsOwnWay)
{
    // An edit that is read-only stays enabled, while controls handled by disabling lose Enabled;
    // the checks therefore look at both properties for the edits.
    HabilitaEdicao(f->Painel, false);
    EXPECT_TRUE(f->Edit1->ReadOnly() && f->Edit1->Enabled()) << "plain edits become read-only";
    EXPECT_TRUE(f->DBEdit1->ReadOnly() && f->DBEdit1->Enabled());
    EXPECT_FALSE(f->Memo1->Enabled()) << "other edits are disabled";
    EXPECT_FALSE(f->Data1->Enabled());
    EXPECT_FALSE(f->Num1->Enabled());
    EXPECT_FALSE(f->Botao1->Enabled());
    EXPECT_FALSE(f->Check1->Enabled());
    EXPECT_FALSE(f->Grade1->Enabled());
    EXPECT_TRUE(f->Combo1->Enabled()) << "combo boxes are left alone";
    EXPECT_TRUE(f->EditSozinho->ReadOnly()) << "nested containers too";

    // Enabling undoes both ways of switching off: read-only is cleared for the plain edit, and
    // Enabled is set for the others.
    HabilitaEdicao(f->Painel, true);
    EXPECT_FALSE(f->Edit1->ReadOnly());
    EXPECT_TRUE(f->Memo1->Enabled());
    EXPECT_TRUE(f->Grade1->Enabled());
}

TEST_F(HabilitaTest, ByTagRestoresExactlyWhatWasEnabled)
{
    // The button is disabled beforehand to stand for a control that was switched off for another
    // reason and must not be revived.
    f->Botao1->SetEnabled(false);
    // The number is written to the Tag of each control this call disables. The enabling call has
    // to pass the same number, since it finds by it which controls to switch on again: Memo1
    // carries 7 and comes back, Botao1 still has 0 and is passed over.
    HabilitaEdicaoPorTag(f->Painel, false, 7);
    EXPECT_FALSE(f->Memo1->Enabled());
    EXPECT_EQ(f->Memo1->Tag, 7);
    EXPECT_EQ(f->Botao1->Tag, 0) << "it was disabled already";
    HabilitaEdicaoPorTag(f->Painel, true, 7);
    EXPECT_TRUE(f->Memo1->Enabled());
    EXPECT_TRUE(f->Check1->Enabled());
    EXPECT_FALSE(f->Botao1->Enabled()) << "stays as it was before the disable";
}

TEST_F(HabilitaTest, HabilitaCamposMakesFieldsReadOnlyWithTheirColoursAndKeepsMemosReachable)
{
    // Here 0 makes the area read-only and 1 makes it editable. Unlike HabilitaEdicao, this routine
    // also changes the colour and the tab stop of an edit, and it makes memos and date edits
    // read-only instead of disabling them.
    HabilitaCampos(f->Painel, 0);
    EXPECT_TRUE(f->Edit1->ReadOnly());
    EXPECT_FALSE(f->Edit1->TabStop());
    EXPECT_EQ(f->Edit1->Color(), clMenu);
    EXPECT_TRUE(f->Edit1->Enabled()) << "read-only leaves Enabled as it was";
    EXPECT_TRUE(f->DBEdit1->ReadOnly());
    EXPECT_TRUE(f->Memo1->ReadOnly());
    EXPECT_TRUE(f->Memo1->TabStop()) << "memos stay reachable by Tab";
    EXPECT_TRUE(f->Data1->ReadOnly());
    // The class is compared exactly, so a control derived from a listed class is not made
    // read-only on the strength of its base class.
    EXPECT_FALSE(f->Num1->ReadOnly()) << "only the listed classes, not their descendants";
    EXPECT_FALSE(f->Botao1->Enabled());
    EXPECT_FALSE(f->EditSozinho->ReadOnly()) << "a container with one control counts as a control";

    // The way back restores the tab stop and the white background as well; clearing read-only
    // alone would leave the edit looking locked and out of the Tab order.
    HabilitaCampos(f->Painel, 1);
    EXPECT_FALSE(f->Edit1->ReadOnly());
    EXPECT_TRUE(f->Edit1->TabStop());
    EXPECT_EQ(f->Edit1->Color(), clWhite);
    EXPECT_TRUE(f->Botao1->Enabled());

    // Making a field editable also enables it, so HabilitaCampo brings back an edit that was
    // disabled separately. In the other direction Enabled is left alone.
    f->Edit1->SetEnabled(false);
    HabilitaCampo(f->Edit1, true);
    EXPECT_TRUE(f->Edit1->Enabled());
    // For an edit, HabilitaControle locks by read-only, as the routines for a whole area do.
    HabilitaControle(f->Edit1, false);
    EXPECT_TRUE(f->Edit1->ReadOnly());
}

TEST_F(HabilitaTest, FocaControleShowsTheTabSheetOnTheWay)
{
    // The other sheet is shown first, so Edit2 starts out hidden. A hidden control cannot hold the
    // focus, which is why its sheet has to be activated before the focus is set.
    f->Paginas->SetActivePage(f->Aba1);
    FocaControle(f->Edit2);
    EXPECT_EQ(f->Paginas->ActivePage(), f->Aba2);
    EXPECT_EQ(focusedName(), "Edit2");
}

TEST_F(HabilitaTest, ToolBarButtonsLineUpByTag)
{
    // The tags ask for the order B_Zero, B_Um, B_Dois, which are the list positions 1, 2 and 0.
    // The fourth button has the highest tag and is hidden.
    f->Botoes[0]->Tag = 2;
    f->Botoes[1]->Tag = 0;
    f->Botoes[2]->Tag = 1;
    f->Botoes[3]->Tag = 3;
    f->Botoes[3]->Hide();
    OrganizaBotoesToolBar(f->Barra);
    // Only positions relative to one another are compared, so the test does not depend on a margin
    // at the left end of the bar.
    const int x0 = f->Botoes[1]->x(), x1 = f->Botoes[2]->x(), x2 = f->Botoes[0]->x();
    EXPECT_LT(x0, x1);
    EXPECT_LT(x1, x2);
    EXPECT_EQ(x1 - x0, f->Botoes[1]->width()) << "side by side";

    // With the middle button hidden, a second call has to close the gap: B_Dois now starts where
    // B_Zero ends. The bar does not need to be rebuilt for that, but the routine has to be called
    // again after a change of visibility.
    f->Botoes[2]->Hide();
    OrganizaBotoesToolBar(f->Barra);
    EXPECT_EQ(f->Botoes[0]->x() - f->Botoes[1]->x(), f->Botoes[1]->width()) << "a hidden button takes no space";
}

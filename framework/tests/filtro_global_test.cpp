// The two filter dialogs driven as a user drives them, against the real database: the free
// filter's buttons, order page, test statement and read-only run; the criteria grid's rows,
// defaults, bound values and refusals.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_FiltroGlobal.h"
#include "U_FiltroGlobal2.h"
#include "U_SQLFiltro.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

// Chooses `texto` in a combo box as the user does.
void Escolhe(TComboBox *box, const QString &texto)
{
    const int i = box->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

class FiltroGlobalTest : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        sql("CREATE TABLE erp.t_fg (codigo integer PRIMARY KEY, nome varchar(30), quando timestamp(0), tipo varchar(2))");
        sql("INSERT INTO erp.t_fg VALUES (1, 'Ana', '2024-01-31', 'A'), (2, 'D''Ávila', '2024-02-01', 'B'),"
            " (3, 'Bruno', '2024-02-02', 'A'), (4, 'Caio', NULL, NULL)");
        sql("CREATE TABLE erp.t_fg_log (n integer)");
        sql("CREATE FUNCTION erp.t_fg_grava() RETURNS boolean LANGUAGE sql AS"
            " $$ INSERT INTO erp.t_fg_log VALUES (1) RETURNING true $$");
    }
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        MainTable.SQL.SetText("select codigo, nome, quando, tipo from erp.t_fg where codigo < :LIMITE");
        MainTable.ParamByName("LIMITE")->SetAsInteger(10);
        MainTable.Open();
    }
    void TearDown() override
    {
        MainTable.Close();
        UiDataBaseTest::TearDown();
    }

    // The codes of the rows of `sql` with LIMITE = 10.
    QStringList Codigos(const QString &sql)
    {
        TQuery q;
        q.SQL.SetText(sql);
        q.ParamByName("LIMITE")->SetAsInteger(10);
        q.Open();
        QStringList codigos;
        for (; !q.Eof(); q.Next())
            codigos << q.FieldByName("CODIGO")->AsString();
        return codigos;
    }

    TF_FiltroGlobal *NovoFiltro()
    {
        auto *f = CreateForm<TF_FiltroGlobal>(Application);
        f->SQL_MAINTABLE = MainTable.SQL.Text();
        return f;
    }

    TQuery MainTable;
};

}  // namespace

// ---- free filter --------------------------------------------------------------------------------

TEST_F(FiltroGlobalTest, OperatorButtonsWriteQuotedLiteralsAndTheOrderPageTheOrder)
{
    auto *f = NovoFiltro();
    dialogs.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &d) {
        EXPECT_EQ(d.ListFieldWhere->Items->ToStringList(), QStringList({"codigo", "nome", "quando", "tipo"}));
        d.ListFieldWhere->SetItemIndex(1);
        dialogs.expectInput("", "D'Ávila").withCaption("Valor igual a");
        click("B_Igual");
        click("B_OU");
        d.ListFieldWhere->SetItemIndex(2);
        dialogs.expectInput("", "1/2/2024").withCaption("Valor Inicial");
        dialogs.expectInput("", "02/02/2024").withCaption("Valor Final");
        click("B_Periodo");
        click("B_E");
        d.ListFieldWhere->SetItemIndex(3);
        dialogs.expectInput("", " a ").withCaption("Iniciado por");
        click("B_IniciadoPor");
        EXPECT_EQ(d.MemoWhere->Text(), " \"nome\" = 'D''Ávila' OR  \"quando\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY')"
                                       " AND TO_DATE('02/02/2024', 'DD-MM-YYYY') AND  \"tipo\" like 'a%'");

        d.PageControl1->SetActivePage(d.TabSheet2);
        d.ListFieldOrder->SetItemIndex(1);  // nome
        click("ckDesc");
        click("B_adiciona");
        EXPECT_EQ(d.ListFieldOrderSelect->Items->ToStringList(), QStringList({"nome desc"}));
        EXPECT_EQ(d.ListFieldOrder->Items->ToStringList(), QStringList({"codigo", "quando", "tipo"}));
        click("B_OK");
    });
    const QString novo = f->Filtro(&MainTable, false);
    EXPECT_EQ(novo, "SELECT * FROM ( " + MainTable.SQL.Text() +
                        ") X where ( \"nome\" = 'D''Ávila' OR  \"quando\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY')"
                        " AND TO_DATE('02/02/2024', 'DD-MM-YYYY') AND  \"tipo\" like 'a%')"
                        "/* Clausula ORDER BY */ order by \"nome\" desc");
    EXPECT_EQ(Codigos(novo), QStringList({"2"})) << "the quote matched; 'a%' matches no upper-case type";
    ASSERT_EQ(f->ParametersCount, 1);
    EXPECT_EQ(f->ParametersValues[0].Name(), "LIMITE");
    EXPECT_EQ(f->ParametersValues[0].AsInteger(), 10);
    f->Free();
}

TEST_F(FiltroGlobalTest, ButtonsWithoutASelectedFieldAndInvalidDates)
{
    auto *f = NovoFiltro();
    dialogs.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &d) {
        dialogs.expectInput("", "5").withCaption("Maior que");
        dialogs.expectMessage("Selecione um campo disponível!").withType(mtError);
        click("B_Maior");  // the value is asked first
        dialogs.expectMessage("Nenhum campo foi selecionado !");
        click("B_Contendo");
        dialogs.expectMessage("Selecione um campo disponível!");
        click("B_Periodo");
        EXPECT_EQ(d.MemoWhere->Text(), "");

        d.ListFieldWhere->SetItemIndex(2);
        dialogs.expectInput("", "31/02/2024").withCaption("Diferente de");
        dialogs.expectMessage("Data Inválida!\rEstilo válido : DD/MM/AAAA").withType(mtError);
        click("B_Diferente");
        dialogs.expectInputCancel();
        click("B_Menor");
        EXPECT_EQ(d.MemoWhere->Text(), "") << "nothing appended";
        click("B_Cancela");
    });
    EXPECT_EQ(f->Filtro(&MainTable, false), MainTable.SQL.Text()) << "cancel: the query's own text";
    f->Free();
}

TEST_F(FiltroGlobalTest, CriterionRunsOnlyReadOnlyAndAsOneStatement)
{
    auto *f = NovoFiltro();
    f->MemoWhere->SetText("nome = 'x' ; DELETE FROM erp.t_fg");
    dialogs.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &d) {
        dialogs.expectMessage("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r").withType(mtError);
        click("B_OK");
        EXPECT_EQ(d.ModalResult(), mrNone) << "the dialog stays open";
        click("SpeedButton1");
        EXPECT_EQ(d.MemoWhere->Text(), "");
        click("SpeedButton2");  // back to the criterion of the opening
        EXPECT_EQ(d.MemoWhere->Text(), "nome = 'x' ; DELETE FROM erp.t_fg");
        d.MemoWhere->SetText("erp.t_fg_grava() AND nome <> 'x'");
        click("B_OK");  // the test statement ("1 = 0") never calls the function
    });
    const QString novo = f->Filtro(&MainTable, false);
    EXPECT_EQ(sql("SELECT count(*) FROM erp.t_fg").toInt(), 4);

    // The grid opens its filtered query read-only: the function cannot write.
    TQuery q;
    q.ReadOnlyStatement = true;
    q.StatementTimeout = PrazoFiltroLivre;
    q.SQL.SetText(novo);
    q.ParamByName("LIMITE")->SetAsInteger(10);
    try {
        q.Open();
        ADD_FAILURE() << "the criterion wrote";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "25006");
    }
    EXPECT_EQ(sql("SELECT count(*) FROM erp.t_fg_log").toInt(), 0);
    f->Free();
}

TEST_F(FiltroGlobalTest, HiddenRunAppliesTheKeptStateWithTheExtraCondition)
{
    auto *f = NovoFiltro();
    f->CONDICAO_EXTRA = "codigo > 1";
    f->ListFieldOrderSelect->Items->Assign({"codigo desc"});
    const QString novo = f->Filtro(&MainTable, true);
    EXPECT_EQ(novo, "SELECT * FROM ( " + MainTable.SQL.Text() +
                        ") X where (codigo > 1)/* Clausula ORDER BY */ order by \"codigo\" desc");
    EXPECT_EQ(Codigos(novo), QStringList({"4", "3", "2"}));
    EXPECT_EQ(f->ListFieldOrder->Items->ToStringList(), QStringList({"nome", "quando", "tipo"}));

    f->MemoWhere->SetText("nome = ");
    dialogs.expectMessage("Erro no filtro!");
    EXPECT_THROW(f->Filtro(&MainTable, true), EAbort) << "a refused criterion ends the caller silently";
    f->Free();
}

TEST_F(FiltroGlobalTest, CriterionCannotLeaveTheExtraConditionOutOfForce)
{
    auto *f = NovoFiltro();
    f->CONDICAO_EXTRA = "codigo > 2";
    f->MemoWhere->SetText("1=1) OR (1=1");
    dialogs.expectMessage("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\rCritério recusado: ")
        .withType(mtError);
    EXPECT_THROW(f->Filtro(&MainTable, true), EAbort);
    EXPECT_EQ(f->ResultCommand, "") << "no statement was built";

    // Balanced, it stays inside its parentheses and the extra condition still restricts.
    f->MemoWhere->SetText("1=1 OR (1=1)");
    EXPECT_EQ(Codigos(f->Filtro(&MainTable, true)), QStringList({"3", "4"}));
    f->Free();
}

// ---- criteria grid ------------------------------------------------------------------------------

TEST_F(FiltroGlobalTest, CriteriaRowsFilterWithBoundValuesAndKeepTheRowsDefaults)
{
    MainTable.Close();
    MainTable.SQL.SetText("select * from (select codigo, nome, quando, tipo from erp.t_fg where codigo < :LIMITE) X\n"
                          "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"codigo\" DESC");
    MainTable.Open();
    auto *f = CreateForm<TF_FiltroGlobal2>(Application);
    dialogs.expectModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2 &d) {
        EXPECT_EQ(d.DBComboBox1->Items->ToStringList(), QStringList({"CODIGO", "NOME", "QUANDO", "TIPO"}));
        click("nbInsert");
        EXPECT_EQ(d.Q_Criterio->FieldByName("CONECTOR")->AsString(), "E");
        EXPECT_EQ(d.Q_Criterio->FieldByName("OPERADOR")->AsString(), "IGUAL");
        EXPECT_EQ(d.Q_Criterio->FieldByName("CAMPO")->AsString(), "CODIGO") << "the first field by default";
        Escolhe(d.DBComboBox1, "NOME");
        Escolhe(d.DBComboBox2, "IGUAL");
        type("DBEdit1", "D'Ávila");
        click("DBEdit2");
        EXPECT_TRUE(d.DBEdit2->ReadOnly()) << "a second value only for ENTRE";

        click("nbInsert");
        Escolhe(d.DBComboBox3, "OU");
        Escolhe(d.DBComboBox2, "DENTRO");
        type("DBEdit1", "3, 4");
        click("nbInsert");
        Escolhe(d.DBComboBox3, "OU");
        Escolhe(d.DBComboBox1, "QUANDO");
        Escolhe(d.DBComboBox2, "ENTRE");
        type("DBEdit1", "31/01/2024");
        click("DBEdit2");
        EXPECT_FALSE(d.DBEdit2->ReadOnly());
        type("DBEdit2", "31/01/2024");
        focus("DBEdit1");
        EXPECT_EQ(d.Q_Criterio->FieldByName("VALOR2")->AsString(), "31/01/2024");
        Escolhe(d.DBComboBox2, "MAIOR");
        EXPECT_TRUE(d.Q_Criterio->FieldByName("VALOR2")->IsNull()) << "emptied by another operator";
        Escolhe(d.DBComboBox2, "NULO");
        EXPECT_TRUE(d.Q_Criterio->FieldByName("VALOR1")->IsNull()) << "emptied by NULO";
        click("B_OK");
    });
    f->Filtro(&MainTable);
    EXPECT_TRUE(f->OK);
    EXPECT_EQ(MainTable.SQL.Lines(), QStringList({"select * from (select codigo, nome, quando, tipo from erp.t_fg where codigo < :LIMITE) X",
                                                  "/* Clausula WHERE */", "WHERE ", "  \"nome\" = :FILTRO_1",
                                                  "OR  \"codigo\" IN (:FILTRO_2, :FILTRO_3)", "OR  \"quando\" IS NULL ",
                                                  "/* Clausula ORDER BY */", "ORDER BY \"codigo\" DESC"}));
    QStringList codigos;
    for (MainTable.First(); !MainTable.Eof(); MainTable.Next())
        codigos << MainTable.FieldByName("CODIGO")->AsString();
    EXPECT_EQ(codigos, QStringList({"4", "3", "2"}));
    EXPECT_EQ(MainTable.ParamByName("LIMITE")->AsInteger(), 10) << "the query's own parameter kept";
    EXPECT_EQ(f->Q_Criterio->RecordCount(), 3) << "the rows stay for the next opening";

    // Every row removed: the WHERE part goes, every row comes back.
    dialogs.expectModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2 &d) {
        while (!d.Q_Criterio->IsEmpty())
            click("nbDelete");
        click("B_OK");
    });
    f->Filtro(&MainTable);
    EXPECT_EQ(MainTable.RecordCount(), 4);
    EXPECT_EQ(MainTable.SQL.Count(), 3);
    f->Free();
}

TEST_F(FiltroGlobalTest, RefusedCriteriaLeaveTheQueryAsItWas)
{
    MainTable.Close();
    MainTable.SQL.SetText("select * from (select codigo, nome, quando from erp.t_fg where codigo < :LIMITE) X\n"
                          "/* Clausula WHERE */\n/* Clausula ORDER BY */");
    MainTable.Open();
    auto *f = CreateForm<TF_FiltroGlobal2>(Application);
    const QStringList antes = MainTable.SQL.Lines();
    struct Caso {
        const char *nome;
        TCriterioFiltro criterio;
        QString mensagem;
    };
    const Caso casos[] = {
        {"invalid date", {"E", "QUANDO", "IGUAL", "32/01/2024", ""}, "Data Inválida!\rFormato válido : DD/MM/AAAA"},
        {"no number", {"E", "CODIGO", "MAIOR", "dois", ""}, "Erro no Critério de Seleção!"},
        {"a comparison the server refuses", {"E", "CODIGO", "CONTENDO", "1", ""}, "Erro no Critério de Seleção!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CopiaCriteriosFiltro(f->Q_Criterio, f->Q_Criterio);  // empties it
        f->Q_Criterio->AppendRecord(QVariantList{c.criterio.conector, c.criterio.campo, c.criterio.operador,
                                                 c.criterio.valor1, c.criterio.valor2});
        dialogs.expectModal<TF_FiltroGlobal2>(mrOk);
        dialogs.expectMessage(c.mensagem).withType(mtError);
        f->Filtro(&MainTable);
        EXPECT_FALSE(f->OK);
        EXPECT_EQ(MainTable.SQL.Lines(), antes);
        EXPECT_TRUE(MainTable.Active());
    }
    dialogs.expectModal<TF_FiltroGlobal2>(mrCancel);
    f->Filtro(&MainTable);
    EXPECT_FALSE(f->OK);
    EXPECT_EQ(f->Q_Criterio->RecordCount(), 1) << "cancel keeps the rows";
    f->Free();
}

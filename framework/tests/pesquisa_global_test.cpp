// The four lookup dialogs driven as a user drives them, against the real database: searching,
// picking, ordering, the caller's parameters, cancel, errors, multiple selection and the lasting
// instances.
#include "Buttons.h"
#include "DBGrids.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"
#include "UiDataBaseFixture.h"

#include <QScrollBar>

using namespace erp::test;

namespace {

// Shares one small table among the tests. With company 1 bound, the rows are 12, 3 and 120 in the
// order inserted, of which 120 is inactive; 7 belongs to company 2 and shows up only if the
// caller's parameter is lost.
class PesquisaGlobalTest : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the suite, so the tests rely on these four rows staying as they are. The
        // doubled quote stores D'Ávila, a name that would break a statement built by pasting the
        // typed text into it.
        sql("CREATE TABLE erp.t_pesq (codigo integer PRIMARY KEY, nome varchar(30), ativo integer, empresa integer)");
        sql("INSERT INTO erp.t_pesq VALUES (12, 'Ana', 1, 1), (3, 'D''Ávila', 1, 1), (120, 'Bruno', 0, 1),"
            " (7, 'Outra empresa', 1, 2)");
    }

    // The codes listed now.
    static QStringList Codigos(TQuery *q)
    {
        QStringList codigos;
        // Walking through the rows moves the cursor, so the current row is remembered and
        // restored; a test can list the codes and still confirm the row it had chosen. An empty
        // list has no bookmark to go back to.
        const TBookmark b = q->GetBookmark();
        for (q->First(); !q->Eof(); q->Next())
            codigos << q->FieldByName("CODIGO")->AsString();
        if (!b.IsEmpty())
            q->GotoBookmark(b);
        return codigos;
    }

    // Has no ORDER BY of its own, so any ordering seen in a test was added by the dialog.
    static const QString kBancos;
};

const QString PesquisaGlobalTest::kBancos =
    QStringLiteral("select codigo, nome from erp.t_pesq where empresa = :EMPRESA");

}  // namespace

// ---- TF_PesquisaGlobal2 -------------------------------------------------------------------------

TEST_F(PesquisaGlobalTest, WordSearchFindsByBoundValueAndOkReturnsTheResultColumn)
{
    auto *f = CreateForm<TF_PesquisaGlobal2>(Application);
    dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &d) {
        EXPECT_EQ(focusedName(), "Word_Search");
        EXPECT_EQ(d.ComboBox1->Items->ToStringList(), QStringList({"CODIGO", "NOME"}));
        EXPECT_EQ(d.ComboBox1->Text(), "NOME");
        EXPECT_EQ(d.ComboBox2->Text(), "Contendo");
        EXPECT_EQ(Codigos(d.Query), QStringList({"12", "3", "120"})) << "the caller's :EMPRESA bound";

        // The text is matched in upper case, so a lower-case "d'" finds D'Ávila.
        type("Word_Search", "d'");
        pressEnter();  // Localizar1 of the search panel
        EXPECT_EQ(focusedName(), "DBGrid1");
        EXPECT_EQ(Codigos(d.Query), QStringList({"3"})) << "a quote is a value like any other";

        retype("Word_Search", "n");
        click("B_Pesquisa");
        EXPECT_EQ(Codigos(d.Query), QStringList({"12", "120"}));
        // The caller's own "where" is in lower case, so counting the upper-case one at the start
        // of a line counts just the condition added by the search. Two searches have run by now,
        // and only the latest may remain.
        EXPECT_EQ(d.Query->SQL.Text().count("\nWHERE "), 1) << "searches replace each other";
        // The caller's statement contains no quotes, so a quote here would mean that the typed
        // text had been written into the SQL instead of bound.
        EXPECT_FALSE(d.Query->SQL.Text().contains("'")) << "no value in the SQL text";

        d.Query->Locate("CODIGO", 120);
        focus("DBGrid1");
        pressEnter();  // OK1
    });
    // Column 1 is the result, so the code comes back. The 2 preselects NOME as the field to
    // search, and the last 1 starts this dialog on "Contendo".
    const QVariant codigo = f->Open(kBancos, 1, 2, 1, pgWordSearch, {{"EMPRESA", 1}});
    EXPECT_EQ(codigo.toInt(), 120);
    EXPECT_FALSE(f->Query->Active()) << "closed after use";

    dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &d) {
        EXPECT_FALSE(d.Panel1->Visible());
        // In pgSingle mode the search panel is hidden and its action disabled too, so a shortcut
        // cannot start a search the user does not see.
        EXPECT_FALSE(d.Pesquisar1->Enabled());
        pressEsc();
    });
    // A null value is how the caller recognises a cancel.
    EXPECT_TRUE(f->Open(kBancos, 2, 2, 1, pgSingle, {{"EMPRESA", 1}}).isNull()) << "cancel";
    f->Free();
}

TEST_F(PesquisaGlobalTest, TitleClickOrdersAscendingAndOperatorsAndCaseModes)
{
    auto *f = CreateForm<TF_PesquisaGlobal2>(Application);
    dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &d) {
        for (int vez = 0; vez < 2; ++vez) {
            // The handler is called directly, twice on the same column. The order must not flip
            // the second time, unlike OrdenaGridTitulo, which toggles.
            d.DBGrid1->OnTitleClick(d.DBGrid1->ColumnByFieldName("NOME"));
            EXPECT_EQ(Codigos(d.Query), QStringList({"12", "120", "3"})) << "always ascending";
        }
        // The ordering is the last line of the statement, with the column name quoted as the
        // server returned it.
        EXPECT_EQ(d.Query->SQL[d.Query->SQL.Count() - 1], QString("ORDER BY \"nome\""));

        d.ComboBox1->SetItemIndex(0);  // CODIGO, a number
        d.ComboBox2->SetItemIndex(5);  // "<="
        type("Word_Search", "12");
        // In the identical mode the number column is compared as a number: 12 and 3 are at most
        // 12, 120 is not. The rows stay in name order, Ana before D'Ávila, because the search
        // keeps the ordering chosen by the title click.
        click("RadioIdentico");
        click("B_Pesquisa");
        EXPECT_EQ(Codigos(d.Query), QStringList({"12", "3"})) << "compared as numbers, kept in name order";
        // The upper-case mode turns the column into text. "120" is longer than its prefix "12" and
        // "3" is greater than "1", so only 12 is left.
        click("RadioMaiuscula");
        click("B_Pesquisa");
        EXPECT_EQ(Codigos(d.Query), QStringList({"12"})) << "compared as texts: \"120\" and \"3\" come after \"12\"";
        click("B_Cancela");
    });
    f->Open(kBancos, 1, 2, 1, pgWordSearch, {{"EMPRESA", 1}});
    f->Free();
}

// A search of the names of a register (here the business partners') goes through the trigram
// indexes of the searched expression, Upper(column) or the column as typed, instead of reading the
// table whole; and finds the same rows in the same order as the whole reading did: accents and
// case as the server's Upper and Qt's upper-casing of the text make them, terms of one or two
// letters (no trigram to look up), characters that are no letters, and the user's own wildcard.
// Every case runs twice, the whole reading forbidden (the indexes, or a whole reading when no
// index serves the search) and then the indexes forbidden (the old reading of every row).
TEST_F(PesquisaGlobalTest, NameSearchesGoThroughTheNamesIndexesAndFindWhatTheWholeReadingFound)
{
    // The rows, the planner settings and the pg_stat_xact counters exist only inside this
    // transaction on this connection, so the dialog must query through the same one. The ROLLBACK
    // at the end removes rows and settings together.
    Local("BEGIN");
    Local(QStringLiteral("INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES"
                         " (1, 1, 'São Paulo Carnes Ltda'), (2, 2, 'SAO JOSE CARNES LTDA'), (3, 3, 'Açougue da Praça'),"
                         " (4, 4, 'distribuidora ltda.'), (5, 5, 'Casa Sãozinho'), (6, 6, 'ÇARNE & CIA')"));
    // Counts the sequential scans of the table within the current transaction, so the work of
    // other sessions does not disturb the comparison.
    const QString leiturasInteiras =
        QStringLiteral("SELECT seq_scan FROM pg_stat_xact_user_tables WHERE relid = 'erp_ven.entidade'::regclass");
    struct Caso {
        const char *modo;  // the case mode's radio button
        const char *operador;
        QString texto;
        QStringList codigos;  // in the table's order
        bool indexada;        // an index serves it
    };
    // Worked from the names upper-cased (SÃO PAULO CARNES LTDA, SAO JOSE CARNES LTDA, AÇOUGUE DA
    // PRAÇA, DISTRIBUIDORA LTDA., CASA SÃOZINHO, ÇARNE & CIA) and LIKE's rules ("_" one letter).
    const Caso casos[] = {
        {"RadioMaiuscula", "Contendo", "São", {"1", "5"}, true},  // not SAO: Ã is no A
        {"RadioMaiuscula", "Iniciado", "são", {"1"}, true},
        {"RadioMaiuscula", "Contendo", "ÇA", {"3", "6"}, true},  // PRAÇA ends with it, ÇARNE begins with it
        {"RadioMaiuscula", "Contendo", "lTdA", {"1", "2", "4"}, true},
        {"RadioMaiuscula", "Finalizado", "ltda", {"1", "2"}, true},  // 4 ends with a full stop
        {"RadioMaiuscula", "Contendo", "zi", {"5"}, true},
        {"RadioMaiuscula", "Iniciado", "ç", {"6"}, true},
        {"RadioMaiuscula", "Contendo", "&", {"6"}, true},
        {"RadioMaiuscula", "Contendo", "s_o", {"1", "2", "5"}, true},  // SÃO, SAO, SÃO
        {"RadioMaiuscula", "=", "são paulo carnes ltda", {"1"}, true},
        {"RadioMaiuscula", "Contendo", "xyz", {}, true},
        {"RadioIdentico", "Contendo", "São", {"1", "5"}, true},
        {"RadioIdentico", "Iniciado", "SAO", {"2"}, true},
        {"RadioIdentico", "Contendo", "ltda", {"4"}, true},
        {"RadioMinuscula", "Contendo", "SÃO", {"1", "5"}, false},  // são paulo..., casa sãozinho
    };
    // Each entry sets both switches, since SET LOCAL lasts until the transaction ends and the
    // second pass has to undo the first. Turning a scan type off makes the planner avoid it where
    // it has another way; it does not make the statement fail.
    const char *const planos[] = {"SET LOCAL enable_seqscan = off; SET LOCAL enable_bitmapscan = on",
                                  "SET LOCAL enable_seqscan = on; SET LOCAL enable_bitmapscan = off"};
    for (const char *plano : planos) {
        SCOPED_TRACE(plano);
        // Read from the text of the setting, so the index pass is recognised by what it sets and
        // not by its position in the list.
        const bool peloIndice = QByteArray(plano).contains("seqscan = off");
        Local(QString::fromLatin1(plano));
        auto *f = CreateForm<TF_PesquisaGlobal2>(Application);
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &d) {
            for (const Caso &c : casos) {
                SCOPED_TRACE(QStringLiteral("%1 %2 \"%3\"").arg(c.modo, c.operador, c.texto).toStdString());
                click(QString::fromLatin1(c.modo));
                // The operator is chosen by its caption, so the table of cases does not depend on
                // the order of the entries.
                d.ComboBox2->SetItemIndex(d.ComboBox2->Items->IndexOf(QString::fromLatin1(c.operador)));
                retype("Word_Search", c.texto);
                // Taken just before the click, so that the difference shows the scans of this one
                // search and not those of earlier cases.
                const int antes = Local(leiturasInteiras).toInt();
                click("B_Pesquisa");
                EXPECT_EQ(Codigos(d.Query), c.codigos);
                // The codes are compared in both passes, but the scan counter only where it says
                // something: in the index pass and for searches an index can serve. The lower-case
                // mode has none, so there the table may be read whole.
                if (peloIndice && c.indexada) {
                    EXPECT_EQ(Local(leiturasInteiras).toInt(), antes) << "the table read whole";
                }
            }
            click("B_Cancela");
        });
        f->Open("select codigo_entidade as codigo, nome from erp_ven.entidade", 1, 2, 1, pgWordSearch);
        f->Free();
    }
    Local("ROLLBACK");
}

// The names the lookups of clients, suppliers, products and partners search, in the upper-case
// and the exact modes, are reached through their indexes, also through a caller's own ORDER BY
// (the product lookup of the order item).
TEST_F(PesquisaGlobalTest, TheRegistersNamesAreSearchedThroughTheirIndexes)
{
    struct Caso {
        const char *sql;
        QStringList campos;  // searched
        const char *tabela;  // not read whole
    };
    const Caso casos[] = {
        {"select codigo_cliente, razao_social, nome_fantazia from erp_fin.cliente", {"razao_social", "nome_fantazia"},
         "erp_fin.cliente"},
        {"select codigo_fornecedor, razao_social, nome_fantasia from erp_mat.fornecedor", {"razao_social", "nome_fantasia"},
         "erp_mat.fornecedor"},
        {"SELECT p.nome AS \"Descrição\", p.codigo_produto AS \"Cod. Produto\" FROM erp_ven.produto p ORDER BY p.nome",
         {"Descrição"}, "erp_ven.produto"},
        {"select codigo_entidade, nome, fantasia from erp_ven.entidade", {"fantasia"}, "erp_ven.entidade"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        // Opened anew for every register, so the counter starts from zero and the ROLLBACK at the
        // end of the case ends the setting.
        Local("BEGIN; SET LOCAL enable_seqscan = off");
        const QString leiturasInteiras =
            QStringLiteral("SELECT seq_scan FROM pg_stat_xact_user_tables WHERE relid = '%1'::regclass").arg(c.tabela);
        auto *f = CreateForm<TF_PesquisaGlobal2>(Application);
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &d) {
            for (const QString &campo : c.campos)
                for (const char *modo : {"RadioMaiuscula", "RadioIdentico"}) {
                    SCOPED_TRACE(QStringLiteral("%1 %2").arg(campo, modo).toStdString());
                    // The names are given here as in the statement while the list holds them in
                    // upper case, so the lookup has to ignore case. An index of -1 would mean that
                    // the column is not offered for searching at all.
                    const int indice = d.ComboBox1->Items->IndexOf(campo);  // names are listed upper-cased
                    EXPECT_GE(indice, 0);
                    d.ComboBox1->SetItemIndex(indice);
                    click(QString::fromLatin1(modo));
                    retype("Word_Search", "carne");
                    // Only the way the rows are reached is checked, not which ones are found, so
                    // the test does not depend on the contents of these tables.
                    const int antes = Local(leiturasInteiras).toInt();
                    click("B_Pesquisa");
                    EXPECT_EQ(Local(leiturasInteiras).toInt(), antes) << "the table read whole";
                }
            click("B_Cancela");
        });
        // The alias "Descrição" holds accented letters as UTF-8 bytes, which have to be decoded
        // properly or the column would get another name than the one searched for.
        f->Open(QString::fromUtf8(c.sql), 1, 2, 1, pgWordSearch);
        f->Free();
        Local("ROLLBACK");
    }
}

// ---- TF_PesquisaGlobal5 -------------------------------------------------------------------------

TEST_F(PesquisaGlobalTest, SearchFindingOneRowPicksItNoneKeepsTheDialog)
{
    auto *f = CreateForm<TF_PesquisaGlobal5>(Application);
    // The row identifier comes first and counts as a column although it is hidden and cannot be
    // searched. Code is therefore column 2 and name column 3 in the calls of Open below.
    const QString sql = "select ctid::text as rowid, codigo, nome from erp.t_pesq where empresa = :EMPRESA";
    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        EXPECT_EQ(d.ComboBox1->Items->ToStringList(), QStringList({"CODIGO", "NOME"})) << "no ROWID to search";
        const TColumn *rowid = d.DBGrid1->ColumnByFieldName("ROWID");
        // Either is accepted: no grid column for the identifier, or one that is not visible.
        EXPECT_TRUE(!rowid || !rowid->Visible()) << "no ROWID shown";
        EXPECT_EQ(d.ComboBox2->Text(), "Iniciado");
        // The "NOME" given to Open orders the list before any search: Ana, Bruno, D'Ávila.
        EXPECT_EQ(Codigos(d.Query), QStringList({"12", "120", "3"})) << "ordered by the order field";
        // The search button is enabled only while there is text to search for.
        EXPECT_FALSE(d.B_Localiza->Enabled());

        type("Word_Search", "zz");
        EXPECT_TRUE(d.B_Localiza->Enabled());
        click("B_Localiza");
        EXPECT_TRUE(d.Query->IsEmpty());
        EXPECT_EQ(d.ModalResult(), mrNone) << "nothing found: the dialog stays";

        // With "Iniciado" only Bruno begins with B. The single hit closes the dialog by itself, so
        // the driver neither presses OK nor chooses a row.
        retype("Word_Search", "b");
        pressEnter();  // one row: taken at once
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    EXPECT_EQ(f->Open(sql, 2, 3, 1, pgWordSearch, "NOME", {{"EMPRESA", 1}}).toInt(), 120);
    // The first three lines, which hold the caller's statement, are skipped. What follows shows
    // that the value stays a parameter and that the ordering comes after the condition.
    EXPECT_EQ(f->Query->SQL.Lines().mid(3), QStringList({"/* Clausula WHERE */", "WHERE Upper(\"nome\") LIKE :VALOR_PESQUISA",
                                                         "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));

    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &) {
        EXPECT_EQ(focusedName(), "DBGrid1");
        // Without an order field the rows come as the table gives them, so the double click takes
        // Ana, the first row; result column 3 is her name.
        doubleClick("DBGrid1");
    });
    EXPECT_EQ(f->Open(sql, 3, 3, 1, pgSingle, "", {{"EMPRESA", 1}}).toString(), "Ana");

    // The statement fails before the dialog is shown, so no modal is expected and the exception
    // comes straight out of Open.
    EXPECT_THROW(f->Open("select * from erp.t_inexistente", 1, 1, 1, pgSingle), EDatabaseError)
        << "an error of the query reaches the caller";
    f->Free();
}

// The columns take the width of the names the user meets first: a long name on the first page
// widens its column; one far down a long list (row 400 of 600, two screens are about 70 rows)
// leaves it as the first rows need it, so a search over a large table does not lay out every row.
TEST_F(PesquisaGlobalTest, ColumnsTakeTheWidthOfTheFirstRowsNames)
{
    const QString longo = QString(30, QLatin1Char('W'));  // well under the 520 pixels a column may take
    struct Caso {
        int linhaLonga;  // 1-based row, in code order, of the long name
        bool alarga;
    } const casos[] = {{5, true}, {400, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhaLonga);
        sql("DROP TABLE IF EXISTS erp.t_pesq_largura");
        // Rebuilt for each case with the long name moved to another row. The column is wide enough
        // for the 30 letters, and the short name everywhere else leaves one row to decide the
        // width.
        sql(QStringLiteral("CREATE TABLE erp.t_pesq_largura AS SELECT g AS codigo,"
                           " CASE WHEN g = %1 THEN '%2' ELSE 'Ana' END::varchar(60) AS nome FROM generate_series(1, 600) g")
                .arg(c.linhaLonga)
                .arg(longo));
        auto *f = CreateForm<TF_PesquisaGlobal5>(Application);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
            const int coluna = d.DBGrid1->ColumnByFieldName("NOME")->Index();
            // The width the text needs is measured with the grid's own font, so the test holds
            // whatever font the machine uses.
            const int precisa = d.DBGrid1->fontMetrics().horizontalAdvance(longo);
            if (c.alarga)
                EXPECT_GE(d.DBGrid1->columnWidth(coluna), precisa) << "the long name is read whole";
            else
                EXPECT_LT(d.DBGrid1->columnWidth(coluna), precisa) << "a row far down is not measured";
            click("B_Cancela");
        });
        f->Open("select codigo, nome from erp.t_pesq_largura", 1, 2, 1, pgWordSearch, "CODIGO");
        f->Free();
    }
}

// A list of 1,000 rows shows its first screens at once, the server stopping after them; the rows
// below come when the user scrolls or jumps to them, and a search over them finds them all.
TEST_F(PesquisaGlobalTest, ALongListReadsItsFirstScreensAndTheRestWhenTheUserGoesDown)
{
    // The sequence is created anew so that its value starts from nothing read, and the table holds
    // codes 1 to 1000 in order.
    sql("DROP TABLE IF EXISTS erp.t_pesq_longa; DROP SEQUENCE IF EXISTS erp.t_pesq_lidas;"
        "CREATE SEQUENCE erp.t_pesq_lidas;"
        "CREATE TABLE erp.t_pesq_longa AS SELECT g AS codigo, ('Cliente ' || g)::varchar(30) AS nome"
        " FROM generate_series(1, 1000) g");
    // Every row the server reads draws a number: how far its reading went.
    const QString longa = "select codigo, nome from erp.t_pesq_longa where nextval('erp.t_pesq_lidas') > 0";
    // The condition in the statement is true for every row and serves only to draw a number, so
    // the last value of the sequence is the count of rows the server has gone through, including
    // rows read more than once.
    auto lidas = [] { return sql("SELECT last_value FROM erp.t_pesq_lidas").toInt(); };
    auto *f = CreateForm<TF_PesquisaGlobal5>(Application);

    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        QAbstractItemModel *linhas = d.DBGrid1->model();
        EXPECT_GE(linhas->rowCount(), 80) << "the first screens, and the rows the columns are fitted to";
        EXPECT_LT(linhas->rowCount(), 1000);
        // The server may have read one row beyond those listed, but not more; otherwise the
        // statement was run to its end behind a short list.
        EXPECT_LE(lidas(), linhas->rowCount() + 1) << "the server stopped after the first screens";
        const int lidasAntes = lidas();

        d.DBGrid1->scrollToBottom();
        // Scrolling starts the further reading, and the pending events have to run before the new
        // rows can be counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(linhas->rowCount(), 1000) << "scrolled to the last row read: the others follow it";
        // The remaining rows are not read on from where the list stopped: the whole statement runs
        // again, so the counter grows by 1000 and not by the rest.
        EXPECT_EQ(lidas(), lidasAntes + 1000) << "the statement run once more, whole";
        // Grid rows count from 0, so row 999 holds code 1000.
        EXPECT_EQ(d.DBGrid1->CellText(999, 0), "1000");
        EXPECT_EQ(d.DBGrid1->CellText(0, 0), "1") << "the rows read before stay in place";
        EXPECT_GT(d.DBGrid1->verticalScrollBar()->value(), 0) << "the list kept its place, not back at the top";

        // Row index 899 is code 900, which Open must return: choosing a row read later has to move
        // the query to it as well as the grid.
        d.DBGrid1->setCurrentIndex(linhas->index(899, 1));  // a row far down, chosen
        pressEnter();
    });
    EXPECT_EQ(f->Open(longa, 1, 2, 1, pgSingle).toInt(), 900);

    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        // The second opening starts short again; having read everything once must not make the
        // next list load whole.
        EXPECT_LT(d.DBGrid1->model()->rowCount(), 1000);
        EXPECT_EQ(focusedName(), "DBGrid1");
        // Ctrl+End has to fetch the missing rows first and then go to the real last one, 1000, not
        // to the last row read so far.
        key(Qt::Key_End, Qt::ControlModifier);  // to the end of the list
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 1000);
        EXPECT_EQ(d.Query->FieldByName("CODIGO")->AsInteger(), 1000);
        pressEnter();
    });
    EXPECT_EQ(f->Open(longa, 1, 2, 1, pgSingle).toInt(), 1000);

    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        type("Word_Search", "1");
        pressEnter();
        // The names of 1 to 1,000 with a digit 1: of 1 to 999, all but the 9 x 9 x 9 - 1 = 728
        // made of the other nine digits (271), and 1,000.
        const QStringList codigos = Codigos(d.Query);
        EXPECT_EQ(codigos.size(), 272);
        EXPECT_EQ(codigos.mid(0, 4), QStringList({"1", "10", "11", "12"}));
        // Position 268 of 272 leaves the last four codes. They lie far beyond the first screens,
        // so the search was made by the server and not among the rows already read.
        EXPECT_EQ(codigos.mid(268), QStringList({"971", "981", "991", "1000"})) << "the last ones, far down";
        EXPECT_EQ(d.ModalResult(), mrNone) << "many rows found: none is taken";
        click("B_Cancela");
    });
    // The 3 starts this dialog on the operator that finds the text anywhere in the name; the 1
    // used above stands for "Iniciado", which would find nothing, as every name begins with
    // "Cliente".
    EXPECT_TRUE(f->Open(longa, 1, 2, 3, pgWordSearch).isNull());
    f->Free();
}

// ---- TF_PesquisaGlobal --------------------------------------------------------------------------

TEST_F(PesquisaGlobalTest, ClassicDialogBindsTheSearchTextAndKeepsTheChosenRow)
{
    auto *f = CreateForm<TF_PesquisaGlobal>(Application);
    // Here the caller writes the whole statement into the dialog's own query. The dialog fills in
    // only the parameter WordSearch; the company has to be bound by the caller before opening.
    f->Query->SQL.SetText("select codigo, nome from erp.t_pesq where upper(nome) like :WordSearch"
                          " and empresa = :EMPRESA");
    f->Query->ParamByName("EMPRESA")->SetAsInteger(1);
    f->ResultField = 2;
    f->WordSearch = true;
    dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &d) {
        EXPECT_EQ(focusedName(), "Word_Search");
        // With no text typed the pattern is "%%", which matches every name, so the list opens with
        // all three rows of the company.
        EXPECT_EQ(d.Query->ParamByName("WordSearch")->AsString(), "%%");
        EXPECT_EQ(d.Query->RecordCount(), 3);
        // Each radio button puts the percent sign elsewhere. The text is trimmed and upper-cased
        // first, so " a " with RadioButton2 becomes "A%" and finds Ana, while "%A" also finds
        // D'Ávila, which ends in an A.
        struct Caso {
            const char *modo, *texto, *valor;
            QStringList codigos;
        };
        const Caso casos[] = {{"RadioButton2", " a ", "A%", {"12"}},
                              {"RadioButton3", "a", "%A", {"12", "3"}},
                              {"RadioButton1", "n", "%N%", {"12", "120"}}};
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.modo);
            click(c.modo);
            retype("Word_Search", c.texto);
            key(Qt::Key_F3);
            EXPECT_EQ(d.Query->ParamByName("WordSearch")->AsString(), c.valor);
            EXPECT_EQ(Codigos(d.Query), c.codigos);
        }
        pressEnter();  // Pesquisar2: the search, then the grid
        EXPECT_EQ(focusedName(), "DBGrid1");
        d.Query->Locate("CODIGO", 120);
        click("B_OK");
    });
    EXPECT_EQ(f->Open().toString(), "Bruno");
    // The values of the chosen row outlast the closed query and are reached by column number.
    // Column 3 does not exist here and gives null instead of an error.
    EXPECT_EQ(f->GetResults(1).toInt(), 120);
    EXPECT_TRUE(f->GetResults(3).isNull());
    EXPECT_FALSE(f->Query->Active());
    f->Free();
}

TEST_F(PesquisaGlobalTest, ClassicTitleOrderingTogglesAndRestoresAFailingStatement)
{
    // The ordering function is used without any dialog. The query is declared first, so the grid
    // and the data source that refer to it are destroyed before it.
    TQuery q;
    q.SQL.SetText("select codigo, nome from erp.t_pesq where empresa = :EMPRESA");
    q.ParamByName("EMPRESA")->SetAsInteger(1);
    q.Open();
    TDataSource ds(&q);
    TDBGrid grid(nullptr, "Grade");
    grid.SetDataSource(&ds);
    OrdenaGridTitulo(&grid, grid.ColumnByFieldName("NOME"));
    EXPECT_EQ(Codigos(&q), QStringList({"12", "120", "3"}));
    // The same title clicked again turns the order round: Ana, Bruno, D'Ávila becomes D'Ávila,
    // Bruno, Ana.
    OrdenaGridTitulo(&grid, grid.ColumnByFieldName("NOME"));
    EXPECT_EQ(Codigos(&q), QStringList({"3", "120", "12"}));
    // The statement is compared in full, spaces included: the ordering is appended behind the
    // caller's condition, followed by a comment that marks the direction.
    EXPECT_EQ(q.SQL.Text(), "select codigo, nome from erp.t_pesq   where empresa = :EMPRESA order by \"nome\" DESC"
                            " /* ORDER DESC */\n");
    // Changing the SQL text must not lose the bound company, or the reopened list would come out
    // empty or wrong.
    EXPECT_EQ(q.ParamByName("EMPRESA")->AsInteger(), 1);

    // "where" inside a column alias cuts the statement in the wrong place.
    const QString estranho = "select codigo, nome as nowhere_x from erp.t_pesq\n";
    q.Close();
    // The query was closed and is reopened with this text, so the grid again shows a working list
    // before the failing click.
    q.SQL.SetText(estranho);
    q.Open();
    dialogs.expectMessage("Erro no filtro!").withType(mtError);
    // The alias nowhere_x contains "where", so the rebuilt statement is invalid. The user sees the
    // message, the caller gets a silent EAbort, and the previous text is put back and opened
    // again, so the grid does not stay empty.
    EXPECT_THROW(OrdenaGridTitulo(&grid, grid.ColumnByFieldName("CODIGO")), EAbort);
    EXPECT_EQ(q.SQL.Text(), estranho);
    EXPECT_TRUE(q.Active());
    grid.SetDataSource(nullptr);
}

// ---- TF_PesquisaGlobal5Report -------------------------------------------------------------------

TEST_F(PesquisaGlobalTest, MultipleSelectionReturnsTheMarkedKeys)
{
    auto *f = CreateForm<TF_PesquisaGlobal5Report>(Application);
    // Filled in again before every Open, because Open sets parametrosPesquisa back to its defaults
    // when it returns.
    auto prepara = [&] {
        // The constant column sel holds the marks, starting at 0 for each row. The column ativo is
        // what makes the panel with the active and inactive boxes appear.
        f->parametrosPesquisa.Sql = "SELECT 0 AS sel, codigo, nome, ativo FROM erp.t_pesq WHERE empresa = :EMPRESA"
                                    " ORDER BY codigo";
        f->parametrosPesquisa.Parametros = {{"EMPRESA", 1}};
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    };

    prepara();
    dialogs.expectModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report &d) {
        // The dialog finishes opening through queued events, so these are run before its state is
        // examined.
        processEvents();
        EXPECT_EQ(focusedName(), "Word_Search");
        EXPECT_TRUE(d.pnlAtivo->Visible()) << "the SQL has an ATIVO column";
        EXPECT_EQ(d.ComboBox1->Items->ToStringList(), QStringList({"CODIGO", "NOME"}));
        EXPECT_EQ(d.ComboBox1->Text(), "NOME");
        EXPECT_EQ(d.ComboBox2->Text(), "Contendo");
        EXPECT_EQ(Codigos(d.Query), QStringList({"3", "12"})) << "active rows only";
        EXPECT_TRUE(d.grdColunSelecionado->Visible());
        EXPECT_FALSE(d.grdAtivo->Visible());

        click("b_SelecionarTodos");
        d.Query->Locate("CODIGO", 12);
        // Inverting a full selection leaves nothing marked, and the second inversion marks both
        // rows again, so the unmarking below has something to clear. Each button walks over all
        // rows and has to return to the one that was current.
        click("b_InverterSelecao");
        EXPECT_EQ(d.Query->FieldByName("CODIGO")->AsInteger(), 12) << "back on the row that was current";
        click("b_InverterSelecao");
        d.Query->First();
        click("b_DesmarcarTodos");
        d.Query->Locate("CODIGO", 12);
        d.Query->Edit();
        // Marks a single row through the data, as ticking its box would, so the result must hold
        // 12 alone although the list also shows 3.
        d.Query->FieldByName("SEL")->SetAsInteger(1);
        d.Query->Post();
        click("B_OK");
    });
    EXPECT_EQ(f->Open(), QStringList({"12"}));

    prepara();
    dialogs.expectModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report &d) {
        processEvents();
        click("b_SelecionarTodos");
        // Row 120 was not listed when all were marked. Checking the inactive box searches again,
        // and the rows have to be marked once more for all three keys to be returned.
        click("chkInativos");
        EXPECT_EQ(Codigos(d.Query), QStringList({"3", "12", "120"})) << "both: every row";
        click("b_SelecionarTodos");
        click("B_OK");
    });
    EXPECT_EQ(f->Open(), QStringList({"3", "12", "120"}));

    prepara();
    dialogs.expectModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report &d) {
        processEvents();
        dialogs.expectMessage("Informe uma das situações, \"Ativo\" ou \"Inativo\" !").withType(mtInformation);
        // Unchecks the only situation chosen. The dialog asks for one and keeps the old list,
        // because searching with neither box would have no meaning.
        click("chkAtivos");
        EXPECT_EQ(Codigos(d.Query), QStringList({"3", "12"})) << "no search without a situation";
        click("chkInativos");  // inactive only: one row, taken unmarked
        // A single row found by a search closes the dialog and is returned even though it carries
        // no mark.
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    EXPECT_EQ(f->Open(), QStringList({"120"}));

    prepara();
    dialogs.expectModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report &d) {
        processEvents();
        d.Query->Locate("CODIGO", 12);
        // Nothing was marked beforehand, so the 12 in the result comes from the double click
        // itself.
        doubleClick("cxGrid1");  // marks the row and confirms
    });
    EXPECT_EQ(f->Open(), QStringList({"12"}));
    f->Free();
}

TEST_F(PesquisaGlobalTest, SingleListedRowIsTakenAtOnceAndParametersAreReset)
{
    auto *f = CreateForm<TF_PesquisaGlobal5Report>(Application);
    f->parametrosPesquisa.Sql = "SELECT codigo, nome FROM erp.t_pesq WHERE codigo = :CODIGO";
    f->parametrosPesquisa.Parametros = {{"CODIGO", 7}};
    f->parametrosPesquisa.ResultField = 2;
    dialogs.expectModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report &d) {
        // The panels are looked at before the events run, because running them makes the dialog
        // take its only row and end.
        EXPECT_FALSE(d.pnlAtivo->Visible());
        EXPECT_FALSE(d.pnlMultiplasSelecao->Visible());
        processEvents();
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    // Without multiple selection the answer is still a list, with one value taken from
    // ResultField, here column 2.
    EXPECT_EQ(f->Open(), QStringList({"Outra empresa"}));
    // The settings of one search must not leak into the next caller's. Result column 1, search
    // field 2 and operator 3 are the defaults that come back; the statement and its parameters are
    // emptied.
    const TParametrosPesquisa &p = f->parametrosPesquisa;
    EXPECT_EQ(p.Sql, "");
    EXPECT_EQ(p.ResultField.toInt(), 1);
    EXPECT_EQ(p.DefaultField.toInt(), 2);
    EXPECT_EQ(p.DefaultOperator.toInt(), 3);
    EXPECT_EQ(p.nomeCampoAtivo, "");
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
    EXPECT_TRUE(p.Parametros.isEmpty());

    // A column named like the active flag that is none of the list's columns filters nothing.
    f->parametrosPesquisa.Sql = "SELECT codigo, nome AS inativo_desde FROM erp.t_pesq WHERE empresa = 1";
    dialogs.expectModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report &d) {
        processEvents();
        EXPECT_FALSE(d.pnlAtivo->Visible());
        EXPECT_EQ(d.Query->RecordCount(), 3);
        pressEsc();
    });
    // A cancel gives no value at all, which differs from a value holding an empty list.
    EXPECT_FALSE(f->Open().has_value()) << "cancel";
    f->Free();
}

TEST_F(PesquisaGlobalTest, ErrorInsideTheMultiSelectOpenIsShownNotTakenForACancel)
{
    auto *f = CreateForm<TF_PesquisaGlobal5Report>(Application);
    f->parametrosPesquisa.Sql = "SELECT * FROM erp.t_inexistente";
    f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    // The failure is shown to the user as a message, and Open then returns no value, just as after
    // a cancel; the message is what tells the two apart. No modal is expected, as the dialog does
    // not get that far.
    dialogs.expectMessage("erp.t_inexistente");
    EXPECT_FALSE(f->Open().has_value());
    EXPECT_FALSE(f->parametrosPesquisa.utilizaMultiplasSelecao) << "reset after an error too";

    // Eleven columns, one more than the grid can show, so the statement is refused although the
    // server would run it.
    f->parametrosPesquisa.Sql = "SELECT 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k";
    dialogs.expectMessage("a grade mostra no máximo 10");
    EXPECT_FALSE(f->Open().has_value());
    f->Free();
}

// ---- lasting instances --------------------------------------------------------------------------

TEST_F(PesquisaGlobalTest, LastingInstancesAreCreatedOnceAndFreedByLibExitButOne)
{
    CriaPesquisasGlobais();
    // A QPointer turns null when its object is destroyed, so it later shows that the form itself
    // is gone and not just that the global variable was cleared.
    QPointer<TF_PesquisaGlobal> p1 = F_PesquisaGlobal;
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report);
    EXPECT_EQ(F_PesquisaGlobal5Report->Owner(), static_cast<QObject *>(Application));
    // A second call must leave the existing forms alone; otherwise pointers already handed out
    // would refer to replaced ones.
    CriaPesquisasGlobais();
    EXPECT_EQ(F_PesquisaGlobal, p1) << "kept";

    LiberaPesquisasGlobais();
    // Lets pending events run, so that a form released through the event queue is gone before the
    // checks.
    processEvents();
    EXPECT_FALSE(F_PesquisaGlobal || F_PesquisaGlobal2 || F_PesquisaGlobal5);
    EXPECT_FALSE(p1) << "freed";
    ASSERT_TRUE(F_PesquisaGlobal5Report) << "left to the application object";
    // The report form belongs to the application object, so destroying that object's components
    // ends it, and its global pointer must be null afterwards.
    Application->DestroyComponents();
    EXPECT_FALSE(F_PesquisaGlobal5Report);
}

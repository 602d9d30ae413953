// Ordering by a clicked column title: the exact SQL of each member of the family, and the rows
// the rewritten statements return from the database.
#include "DataBaseFixture.h"
#include "TQuery.h"
#include "U_SQLOrdenacao.h"

namespace {

// The three rows sort differently by each column: by codigo 1, 2, 3, by nome 2, 3, 1 (Ana, Bia,
// Carla) and by tipo 3, 1, 2 (A, B, C). An expected list of codes therefore tells which column the
// database ordered by, so a new row has to keep these orders distinct.
class OrdenacaoTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        erp::test::sql("CREATE TABLE erp.t_ordem (codigo integer PRIMARY KEY, nome varchar(20), tipo varchar(10))");
        erp::test::sql("INSERT INTO erp.t_ordem VALUES (1, 'Carla', 'B'), (2, 'Ana', 'C'), (3, 'Bia', 'A')");
    }

    // The values of `campo` in the rows `sql` returns.
    QStringList Valores(const QString &sql, const QString &campo)
    {
        TQuery q;
        q.SQL.SetText(sql);
        q.Open();
        QStringList valores;
        // The values keep the order in which the rows arrive, because that order is what the
        // callers compare.
        for (q.First(); !q.Eof(); q.Next())
            valores << q.FieldByName(campo)->AsString();
        return valores;
    }

    // The query has to be open when IdentificadorCampo reads the field, since the identifier is
    // built from the column of the result; the text is returned before the query goes out of
    // scope.
    QString Coluna(const QString &sql, const QString &campo)
    {
        TQuery q;
        q.SQL.SetText(sql);
        q.Open();
        return IdentificadorCampo(q.FieldByName(campo));
    }
};

}  // namespace

TEST_F(OrdenacaoTest, FieldsAreNamedAsTheServerNamesTheirColumns)
{
    // Inside a quoted SQL name a doubled quote stands for one quote, so the alias is really Nome
    // do "Cliente". The fields are looked up in capitals, yet the identifier must carry the
    // server's own spelling with the inner quotes doubled again.
    const QString sql = QStringLiteral("SELECT codigo, nome AS \"Nome do \"\"Cliente\"\"\" FROM erp.t_ordem");
    EXPECT_EQ(Coluna(sql, "CODIGO"), "\"codigo\"");
    EXPECT_EQ(Coluna(sql, "NOME DO \"CLIENTE\""), "\"Nome do \"\"Cliente\"\"\"");

    // The quoted name orders the wrapped statement by that column.
    TStringList linhas;
    linhas.SetText(sql);
    SQLOrdenaLinhas(linhas, "\"Nome do \"\"Cliente\"\"\"", TRegraMarcadorWhere::SemMarcadorWhere);
    EXPECT_EQ(Valores(linhas.Text(), "CODIGO"),
              QStringList({"2", "3", "1"}));
}

TEST_F(OrdenacaoTest, ClassicLookupOrderingCutsAtWhereAndOrderBy)
{
    struct Caso {
        const char *nome;
        QString texto;
        QString esperado;
        QStringList codigos;
    };
    const QString base = QStringLiteral("select codigo, nome from erp.t_ordem");
    // The cases build their input and expected text from these constants because a second click
    // recognises the direction written by the first one.
    const QString asc = OrdemAscendente, desc = OrdemDescendente;
    // The spaces in the expected texts are exact. With a criterion already on the statement's
    // line, the blank before the old "where" stays and the rewritten clause brings its own, giving
    // two blanks. An old order that is the bare column, without a direction, is removed instead of
    // toggled, and capital keywords in the input are found as well.
    const Caso casos[] = {
        {"neither where nor order by", base + "\n", base + "\n order by \"nome\"" + asc, {"2", "3", "1"}},
        {"criterion kept, trimmed", base + "\nwhere codigo > 1 \n", base + "\n where codigo > 1 order by \"nome\"" + asc,
         {"2", "3"}},
        {"old order replaced", base + " order by codigo\n", base + "  order by \"nome\"" + asc, {"2", "3", "1"}},
        {"second click descends", base + " where codigo < 3 order by \"nome\"" + asc + "\n",
         base + "  where codigo < 3 order by \"nome\"" + desc, {"1", "2"}},
        {"third click ascends again", base + " order by \"nome\"" + desc + "\n", base + "  order by \"nome\"" + asc,
         {"2", "3", "1"}},
        {"old order exactly the column: no order", base + " WHERE codigo = 2 ORDER BY \"nome\"\n",
         base + "  where codigo = 2", {"2"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Text and rows are both checked: the text pins the exact cut, the rows prove that the
        // database accepts the result and that the criterion still holds, as in codigo < 3
        // descending by nome giving 1 (Carla), then 2 (Ana).
        const QString novo = SQLOrdenaGridTitulo(c.texto, "\"nome\"");
        EXPECT_EQ(novo, c.esperado);
        EXPECT_EQ(Valores(novo, "CODIGO"), c.codigos);
    }
}

// Each call takes the text the previous call returned, so the steps depend on their order:
// ascending, descending, ascending again, then another column.
TEST_F(OrdenacaoTest, ClassicEntryGridWrapsOnceAndToggles)
{
    // The line break at the end belongs to the caller's statement and is kept inside the
    // parentheses, which is why ") X" starts a line of its own in the expected text.
    const QString base = QStringLiteral("select codigo, nome, tipo from erp.t_ordem\n");
    const QString primeiro = SQLOrdenaTituloClassico(base, "\"nome\"", true);
    EXPECT_EQ(primeiro, "SELECT * FROM (" + base + ") X\n/* Clausula ORDER BY */\nORDER BY \"nome\"" +
                            OrdemAscendente + "\n");
    EXPECT_EQ(Valores(primeiro, "CODIGO"), QStringList({"2", "3", "1"}));

    // An already wrapped statement is not wrapped again; only the direction after the marker
    // changes.
    const QString segundo = SQLOrdenaTituloClassico(primeiro, "\"nome\"", true);
    EXPECT_EQ(segundo, "SELECT * FROM (" + base + ") X\n/* Clausula ORDER BY */\nORDER BY \"nome\"" +
                           OrdemDescendente + "\n");
    EXPECT_EQ(Valores(segundo, "CODIGO"), QStringList({"1", "3", "2"}));

    // The third click gives back the first text character by character, so repeated clicks do not
    // make the statement grow.
    EXPECT_EQ(SQLOrdenaTituloClassico(segundo, "\"nome\"", true), primeiro);

    // A change of column starts ascending although the previous order was descending: tipo A, B, C
    // gives codes 3, 1, 2.
    const QString outra = SQLOrdenaTituloClassico(segundo, "\"tipo\"", true);
    EXPECT_EQ(outra, "SELECT * FROM (" + base + ") X\n/* Clausula ORDER BY */\nORDER BY \"tipo\"" +
                         OrdemAscendente + "\n");
    EXPECT_EQ(Valores(outra, "CODIGO"), QStringList({"3", "1", "2"}));
}

TEST_F(OrdenacaoTest, AscendingMemberHasNoDirectionWordAndCutsAFilteredStatement)
{
    // A statement the free filter wrote: the marker sits inside a line.
    const QString filtrado = QStringLiteral(
        "SELECT * FROM ( select codigo, nome from erp.t_ordem\n) X where (codigo <> 2)/* Clausula ORDER BY */ order by codigo");
    // The last argument, false, leaves out the direction word. Text before the marker is kept, so
    // the filter still excludes code 2 and the order by nome is 3 (Bia), 1 (Carla). The marker
    // moves to a line of its own.
    const QString novo = SQLOrdenaTituloClassico(filtrado, "\"nome\"", false);
    EXPECT_EQ(novo, "SELECT * FROM ( select codigo, nome from erp.t_ordem\n) X where (codigo <> 2)\n"
                    "/* Clausula ORDER BY */\nORDER BY \"nome\"\n");
    EXPECT_EQ(Valores(novo, "CODIGO"), QStringList({"3", "1"}));
    EXPECT_EQ(SQLOrdenaTituloClassico(novo, "\"nome\"", false), novo) << "a second click changes nothing";
}

TEST_F(OrdenacaoTest, NewerGenerationReplacesOnlyTheLinesFromTheLastOrderMarker)
{
    struct Caso {
        const char *nome;
        QStringList linhas;
        TRegraMarcadorWhere regra;
        QString direcao;
        QStringList esperado;
    };
    const QString w = MarcadorWhere, o = MarcadorOrderBy;
    const QString sel = QStringLiteral("select codigo, nome, tipo from erp.t_ordem");
    const Caso casos[] = {
        {"entry grid: no markers", {sel}, TRegraMarcadorWhere::SemMarcadorWhere, "",
         {sel, w, o, "ORDER BY \"tipo\""}},
        {"entry grid: where marker kept, order replaced", {sel, w, "where codigo > 0", o, "ORDER BY \"nome\""},
         TRegraMarcadorWhere::SemMarcadorWhere, "", {sel, w, "where codigo > 0", o, "ORDER BY \"tipo\""}},
        {"entry grid: a marker on line 0 does not count", {o + " " + sel, w},
         TRegraMarcadorWhere::SemMarcadorWhere, "", {o + " " + sel, w, o, "ORDER BY \"tipo\""}},
        {"detail and consult forms: where marker whenever no order marker",
         {sel, w, "where codigo > 0"}, TRegraMarcadorWhere::SemMarcadorOrderBy, "",
         {sel, w, "where codigo > 0", w, o, "ORDER BY \"tipo\""}},
        {"detail and consult forms: second click", {sel, w, o, "ORDER BY \"nome\""},
         TRegraMarcadorWhere::SemMarcadorOrderBy, "", {sel, w, o, "ORDER BY \"tipo\""}},
        {"DevExpress view: direction of the column", {sel, w, o, "ORDER BY \"nome\" ASC"},
         TRegraMarcadorWhere::SemMarcadorWhere, " DESC", {sel, w, o, "ORDER BY \"tipo\" DESC"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is rewritten in place; the case keeps its own lines, which the check on the
        // first line below still needs.
        TStringList sql(c.linhas);
        SQLOrdenaLinhas(sql, "\"tipo\"", c.regra, c.direcao);
        EXPECT_EQ(sql.Lines(), c.esperado);
        if (!c.linhas.first().startsWith(o)) {
            const QStringList codigos = Valores(sql.Text(), "CODIGO");
            // The criterion codigo > 0 excludes no row, so one list serves every ascending case,
            // and DESC simply reverses it: C, B, A gives 2, 1, 3.
            EXPECT_EQ(codigos, c.direcao.isEmpty() ? QStringList({"3", "1", "2"}) : QStringList({"2", "1", "3"}));
        }
    }
}

// The SQL of the two filter builders: the free filter's statements and their read-only run, and
// the criteria grid's rewrite with every value bound.
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_SQLFiltro.h"
#include "U_SQLOrdenacao.h"

namespace {

class FiltroTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        erp::test::sql("CREATE TABLE erp.t_filtro (codigo integer PRIMARY KEY, nome varchar(30), tipo varchar(5),"
                       " valor numeric(12,2), quando timestamp(0), obs varchar(20))");
        erp::test::sql("INSERT INTO erp.t_filtro VALUES"
                       " (1, 'Ana', 'A', 1.50, '2024-01-31 10:00', NULL),"
                       " (2, 'Mariana', 'B', 2.00, '2024-02-01', 'x'),"
                       " (3, 'D''Ávila', 'A', 10.25, '2024-02-02', NULL),"
                       " (4, 'Caro', 'C', 0, NULL, 'y')");
        erp::test::sql("CREATE TABLE erp.t_filtro_log (n integer)");
        erp::test::sql("CREATE FUNCTION erp.t_filtro_grava() RETURNS boolean LANGUAGE sql AS"
                       " $$ INSERT INTO erp.t_filtro_log VALUES (1) RETURNING true $$");
    }

    // The query being filtered, open.
    std::unique_ptr<TQuery> Consulta(const QString &sql = QStringLiteral("select codigo, nome, tipo, valor, quando, obs"
                                                                         " from erp.t_filtro"))
    {
        auto q = std::make_unique<TQuery>(QStringLiteral("MainTable"));
        q->SQL.SetText(sql);
        q->Open();
        return q;
    }

    // The codes of the rows of `sql` with `valores` bound.
    QStringList Codigos(const TStringList &sql, const TParams &valores)
    {
        TQuery q;
        q.SQL = sql;
        for (int i = 0; i < valores.Count(); ++i)
            q.ParamByName(valores[i]->Name())->Assign(*valores[i]);
        q.Open();
        QStringList codigos;
        for (q.First(); !q.Eof(); q.Next())
            codigos << q.FieldByName("CODIGO")->AsString();
        return codigos;
    }

    int Conta(const QString &tabela) { return Local("SELECT count(*) FROM " + tabela).toInt(); }
};

}  // namespace

// ---- Free filter --------------------------------------------------------------------------------

TEST_F(FiltroTest, FreeCriterionAndExtraConditionEachInParentheses)
{
    struct Caso {
        const char *nome;
        QString criterio, extra, esperado;
    };
    const Caso casos[] = {
        {"both", "nome like 'A%'", "codigo > 1", "(nome like 'A%') AND (codigo > 1)"},
        {"criterion only", "nome like 'A%'", " ", "(nome like 'A%')"},
        {"extra condition only", "  ", "codigo > 1", "(codigo > 1)"},
        {"neither", "", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CriterioFiltroLivre(c.criterio, c.extra), c.esperado);
    }
}

TEST(FiltroLivre, CriterionThatCouldEscapeItsParenthesesIsRefused)
{
    struct Caso {
        const char *nome;
        QString criterio;
        bool aceito;
    };
    const Caso casos[] = {
        {"closes the parenthesis around it", "1=1) OR (1=1", false},
        {"opens one it never closes", "(codigo = 1", false},
        {"closes first, opens after", "codigo = 1) AND (codigo = 2", false},
        {"line comment", "codigo = 1 --", false},
        {"block comment", "codigo = 1 /* x */", false},
        {"statement separator", "codigo = 1; DELETE FROM x", false},
        {"dollar quote hiding a parenthesis", "nome = $$x$$ ) OR ( $$y$$ = $$y$$", false},
        {"open literal", "nome = 'abc", false},
        {"open quoted name", "\"nome = 'a'", false},
        {"escape string hiding a quote", "nome = E'\\'' ) OR (1=1 OR 'x'='x'", false},
        {"balanced", "(codigo = 1 OR (nome like 'A%')) AND tipo IS NULL", true},
        {"parentheses, separators and comments inside literals", "nome = ') OR (1=1; -- /*' OR nome = 'a''b)'", true},
        {"quoted name with a parenthesis", "\"Tipo (x)\" = 'A'", true},
        {"escape string with a doubled backslash", "nome = E'a\\\\' AND codigo = 1", true},
        {"casts and operators", "codigo::text <> '1' AND codigo / 2 >= 1", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.aceito) {
            EXPECT_NO_THROW(VerificaCriterioFiltroLivre(c.criterio));
            EXPECT_EQ(CriterioFiltroLivre(c.criterio, "codigo < 5"), "(" + c.criterio + ") AND (codigo < 5)");
        } else {
            EXPECT_THROW(VerificaCriterioFiltroLivre(c.criterio), Exception);
            EXPECT_THROW(CriterioFiltroLivre(c.criterio, "codigo < 5"), Exception);
        }
    }
}

TEST_F(FiltroTest, FreeOrderListQuotesDescendingEntriesAndDropsUnknownOnes)
{
    const QStringList colunas = {"codigo", "nome", "Tipo de Email", "Email"};
    EXPECT_EQ(OrdemFiltroLivre({"codigo", "nome desc", "Tipo de Email", "Email desc", "sumiu", "NOME"}, colunas),
              "/* Clausula ORDER BY */ order by codigo,\"nome\" desc,\"Tipo de Email\",\"Email\" desc,nome");
    EXPECT_EQ(OrdemFiltroLivre({}, colunas), "");
    EXPECT_EQ(OrdemFiltroLivre({"sumiu desc"}, colunas), "");
}

TEST_F(FiltroTest, FreeFilterStatementsRunWithTheKeptParameters)
{
    const QString principal = QStringLiteral("select codigo, nome, tipo from erp.t_filtro where tipo = :TIPO\n");
    const QString criterio = CriterioFiltroLivre("nome like 'D%' or codigo = 1", "codigo < 5");
    const QString ordem = OrdemFiltroLivre({"nome desc"}, {"codigo", "nome", "tipo"});

    const QString teste = SQLTesteFiltroLivre(principal, criterio, ordem);
    EXPECT_EQ(teste, "SELECT * FROM ( " + principal +
                         ") X where (nome like 'D%' or codigo = 1) AND (codigo < 5) and 1 = 0"
                         "/* Clausula ORDER BY */ order by \"nome\" desc");
    EXPECT_EQ(SQLTesteFiltroLivre(principal, "", ""), "SELECT * FROM ( " + principal + ") X where 1 = 0");

    const QString resultado = SQLFiltroLivre(principal, criterio, ordem);
    EXPECT_EQ(resultado, "SELECT * FROM ( " + principal +
                             ") X where (nome like 'D%' or codigo = 1) AND (codigo < 5)"
                             "/* Clausula ORDER BY */ order by \"nome\" desc");
    EXPECT_EQ(SQLFiltroLivre(principal, "", ""), "SELECT * FROM ( " + principal + ") X");

    TParams tipo;
    tipo.CreateParam(ftString, "TIPO")->SetAsString("A");
    TStringList sql;
    sql.SetText(teste);
    EXPECT_EQ(Codigos(sql, tipo), QStringList());
    sql.SetText(resultado);
    EXPECT_EQ(Codigos(sql, tipo), QStringList({"3", "1"}));
}

TEST_F(FiltroTest, FreeFilterLiteralsByFieldClass)
{
    auto q = Consulta();
    struct Caso {
        const char *nome;
        const char *campo;
        QString valor;
        bool aceito;
        QString literal;
        QString codigos;
    };
    const Caso casos[] = {
        {"text in quotes, an inner quote doubled", "NOME", "D'Ávila", true, "'D''Ávila'", "3"},
        {"date as TO_DATE", "QUANDO", "2/2/2024", true, "TO_DATE('02/02/2024', 'DD-MM-YYYY')", "3"},
        {"no valid date", "QUANDO", "31/02/2024", false, "", ""},
        {"number as typed", "VALOR", "10.25", true, "10.25", "3"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TField *campo = q->FieldByName(c.campo);
        QString literal;
        EXPECT_EQ(LiteralFiltroLivre(campo, c.valor, literal), c.aceito);
        if (!c.aceito)
            continue;
        EXPECT_EQ(literal, c.literal);
        TStringList sql;
        sql.SetText(SQLFiltroLivre(q->SQL.Text(), IdentificadorCampo(campo) + " = " + literal, ""));
        EXPECT_EQ(Codigos(sql, TParams()).join(','), c.codigos);
    }
    EXPECT_EQ(PadraoLikeFiltroLivre(1, " Ma "), "'Ma%'");
    EXPECT_EQ(PadraoLikeFiltroLivre(2, "'"), "'%''%'");
    EXPECT_EQ(PadraoLikeFiltroLivre(3, "na"), "'%na'");
}

// A statement that carries the user's text runs read-only: nothing it does stays.
TEST_F(FiltroTest, ReadOnlyStatementsCannotWriteInsideOrOutsideATransaction)
{
    const QString escreve = QStringLiteral("SELECT * FROM erp.t_filtro WHERE erp.t_filtro_grava()");
    for (bool emTransacao : {false, true}) {
        SCOPED_TRACE(emTransacao ? "inside the caller's transaction" : "outside any transaction");
        if (emTransacao) {
            database->StartTransaction();
            database->Execute("INSERT INTO erp.t_filtro_log VALUES (7)");
        }
        TQuery q;
        q.ReadOnlyStatement = true;
        q.SQL.SetText(escreve);
        try {
            q.Open();
            ADD_FAILURE() << "the write went through";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.SqlState(), "25006") << e.Message().toStdString();  // read-only transaction
        }
        // A setting the statement changes is undone with it.
        q.SQL.SetText("SELECT set_config('statement_timeout', '1', false) AS t");
        q.Open();
        EXPECT_EQ(Local("SHOW statement_timeout").toString(), "0");
        // The session writes again afterwards; the caller's earlier work is intact.
        database->Execute("INSERT INTO erp.t_filtro_log VALUES (8)");
        if (emTransacao) {
            EXPECT_EQ(Conta("erp.t_filtro_log WHERE n IN (7, 8)"), 2);
            database->Commit();
        }
        EXPECT_EQ(Conta("erp.t_filtro_log WHERE n = 1"), 0);
        EXPECT_EQ(database->TransactionLevel(), 0);
        database->Execute("DELETE FROM erp.t_filtro_log");
    }

    TQuery lenta;
    lenta.ReadOnlyStatement = true;
    lenta.StatementTimeout = 100;
    lenta.SQL.SetText("SELECT pg_sleep(5)");
    try {
        lenta.Open();
        ADD_FAILURE() << "the statement was not cancelled";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "57014");
    }
    lenta.SQL.SetText("SELECT current_setting('statement_timeout') AS t, current_setting('transaction_read_only') AS r");
    lenta.ReadOnlyStatement = false;
    lenta.Open();
    EXPECT_EQ(lenta.FieldByName("T")->AsString(), "0");
    EXPECT_EQ(lenta.FieldByName("R")->AsString(), "off");
}

// ---- Criteria grid -----------------------------------------------------------------------------

TEST_F(FiltroTest, CriteriaRowsBecomeLinesWithBoundValues)
{
    auto q = Consulta("select codigo, nome, tipo, valor, quando, obs from erp.t_filtro\n"
                      "/* Clausula WHERE */\nwhere codigo > 100\n/* Clausula ORDER BY */\nORDER BY \"codigo\" DESC");
    const QList<TCriterioFiltro> criterios = {
        {"E", "NOME", "CONTENDO", "ana", ""},
        {"OU", "codigo", "ENTRE", "3", "4"},
        {"E", "TIPO", "DENTRO", "'A', C,'x,y'", ""},
        {"E", "OBS", "NULO", "ignored", "ignored"},
    };
    TStringList sql, ordem;
    TParams valores;
    ASSERT_EQ(MontaFiltroCriterios(q->SQL, criterios, *q, q->Params, sql, ordem, valores), TFalhaCriterio::Nenhuma);
    EXPECT_EQ(sql.Lines(), QStringList({"select codigo, nome, tipo, valor, quando, obs from erp.t_filtro",
                                        "/* Clausula WHERE */", "WHERE ", "  \"nome\" LIKE :FILTRO_1",
                                        "OR  \"codigo\" BETWEEN :FILTRO_2 AND :FILTRO_3",
                                        "AND  \"tipo\" IN (:FILTRO_4, :FILTRO_5, :FILTRO_6)", "AND  \"obs\" IS NULL "}));
    EXPECT_EQ(ordem.Lines(), QStringList({"/* Clausula ORDER BY */", "ORDER BY \"codigo\" DESC"}));
    ASSERT_EQ(valores.Count(), 6);
    EXPECT_EQ(valores.ParamByName("FILTRO_1")->AsString(), "%ana%");
    EXPECT_EQ(valores.ParamByName("FILTRO_2")->DataType(), ftFMTBcd);
    EXPECT_EQ(valores.ParamByName("FILTRO_5")->AsString(), "C");
    EXPECT_EQ(valores.ParamByName("FILTRO_6")->AsString(), "x,y");

    TStringList completo = sql;
    completo.AddStrings(ordem);
    // The rows join as the lines read: nome contains "ana" OR (codigo 3..4 AND tipo in (A, C, x,y)
    // AND obs is null).
    EXPECT_EQ(Codigos(completo, valores), QStringList({"3", "2"}));
}

TEST_F(FiltroTest, CriteriaValuesAreNeverSqlText)
{
    auto q = Consulta();
    struct Caso {
        const char *nome;
        TCriterioFiltro criterio;
        TFalhaCriterio falha;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"a quote matches literally", {"", "NOME", "IGUAL", "D'Ávila", ""}, TFalhaCriterio::Nenhuma, {"3"}},
        {"an injection attempt is a value", {"", "NOME", "IGUAL", "x' OR '1'='1", ""}, TFalhaCriterio::Nenhuma, {}},
        {"number with a decimal comma", {"", "VALOR", "MAIOR IGUAL", "2,5", ""}, TFalhaCriterio::Nenhuma, {"3"}},
        {"number with a decimal point", {"", "VALOR", "MENOR", "1.75", ""}, TFalhaCriterio::Nenhuma, {"1", "4"}},
        {"date", {"", "QUANDO", "MENOR IGUAL", "1/2/2024", ""}, TFalhaCriterio::Nenhuma, {"1", "2"}},
        {"date range", {"", "QUANDO", "ENTRE", "31/01/2024", "01/02/2024"}, TFalhaCriterio::Nenhuma, {"1", "2"}},
        {"no valid date", {"", "QUANDO", "IGUAL", "32/01/2024", ""}, TFalhaCriterio::DataInvalida, {}},
        {"no number", {"", "VALOR", "IGUAL", "1; DROP TABLE x", ""}, TFalhaCriterio::CriterioInvalido, {}},
        {"no field of the query", {"", "SENHA", "IGUAL", "1", ""}, TFalhaCriterio::CriterioInvalido, {}},
        {"unknown operator", {"", "NOME", "= 1 OR", "1", ""}, TFalhaCriterio::CriterioInvalido, {}},
        {"empty DENTRO list", {"", "TIPO", "DENTRO", " ", ""}, TFalhaCriterio::CriterioInvalido, {}},
        {"ends with", {"", "NOME", "FINALIZADO", "ana", ""}, TFalhaCriterio::Nenhuma, {"2"}},
        {"starts with", {"", "NOME", "INICIADO", "Ma", ""}, TFalhaCriterio::Nenhuma, {"2"}},
        {"different", {"", "TIPO", "DIFERENTE", "A", ""}, TFalhaCriterio::Nenhuma, {"2", "4"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TStringList sql, ordem;
        TParams valores;
        EXPECT_EQ(MontaFiltroCriterios(q->SQL, {c.criterio}, *q, q->Params, sql, ordem, valores), c.falha);
        if (c.falha == TFalhaCriterio::Nenhuma) {
            sql.Add("ORDER BY codigo");
            EXPECT_EQ(Codigos(sql, valores), c.codigos);
        }
    }
    TStringList sql, ordem;
    TParams valores;
    EXPECT_EQ(MontaFiltroCriterios(q->SQL, {{"", "NOME", "IGUAL", "Ana", ""}, {"TALVEZ", "NOME", "IGUAL", "Ana", ""}},
                                   *q, q->Params, sql, ordem, valores),
              TFalhaCriterio::CriterioInvalido);
}

TEST_F(FiltroTest, NoCriteriaRowsRemoveTheWherePart)
{
    auto q = Consulta("select * from (select codigo from erp.t_filtro where codigo <> :EXCETO) X\n"
                      "/* Clausula WHERE */\nWHERE \n  \"codigo\" = :FILTRO_1\n/* Clausula ORDER BY */\nORDER BY \"codigo\"");
    TStringList sql, ordem;
    TParams valores;
    ASSERT_EQ(MontaFiltroCriterios(q->SQL, {}, *q, q->Params, sql, ordem, valores), TFalhaCriterio::Nenhuma);
    EXPECT_EQ(sql.Lines(), QStringList({"select * from (select codigo from erp.t_filtro where codigo <> :EXCETO) X"}));
    EXPECT_EQ(valores.Count(), 0);

    // New rows skip the names the query's own text uses.
    ASSERT_EQ(MontaFiltroCriterios(q->SQL, {{"", "CODIGO", "MAIOR", "1", ""}}, *q, q->Params, sql, ordem, valores),
              TFalhaCriterio::Nenhuma);
    EXPECT_EQ(sql[sql.Count() - 1], "  \"codigo\" > :FILTRO_2");
}

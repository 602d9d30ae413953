// The lookup dialogs' search SQL: the wrapped statement, the condition with its bound value, and
// repeated searches replacing one another.
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "TQuery.h"
#include "U_SQLFiltroPesquisa.h"
#include "U_SQLOrdenacao.h"

namespace {

// The fourth row, 'ana maria', belongs to empresa 2 and also matches searches for "ana". It would
// show up as code 7 if a rewritten statement lost the caller's own condition, so no expected list
// contains it.
class PesquisaSqlTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        erp::test::sql("CREATE TABLE erp.t_pesquisa (codigo integer PRIMARY KEY, nome varchar(30), desde timestamp(0),"
                       " empresa integer)");
        erp::test::sql("INSERT INTO erp.t_pesquisa VALUES (12, 'Ana', '2024-01-31', 1), (3, 'D''Ávila', '2024-02-01', 1),"
                       " (120, 'Bruno', NULL, 1), (7, 'ana maria', NULL, 2)");
    }

    // The wrapped lookup query over the caller's statement, open.
    std::unique_ptr<TQuery> Pesquisa()
    {
        auto q = std::make_unique<TQuery>();
        q->SQL = SQLPesquisa("select codigo, nome, desde from erp.t_pesquisa where empresa = :EMPRESA", "\"codigo\"");
        q->ParamByName("EMPRESA")->SetAsInteger(1);
        q->Open();
        // The name is chosen from the parameters of the opened query, which already include the
        // caller's. It has to be set before the first call of Busca, which uses it both in the
        // condition and for the value.
        parametro = NomeParametroLivre("VALOR_PESQUISA", q->Params);
        return q;
    }

    // Searches `campo` as the dialogs do and returns the codes found.
    QStringList Busca(TQuery &q, const char *campo, TModoCaixa modo, const QString &operador, const QString &texto)
    {
        // The query must still be open from the previous search here, because the field decides
        // how the column is written in the condition.
        const TField *f = q.FieldByName(campo);
        // Blanks and letter case are settled before the operator adds its wildcards: " an " in
        // upper-case mode becomes "AN", and "Contendo" makes it "%AN%".
        const TPredicadoPesquisa p = Predicado(operador, ValorPorCaixa(texto.trimmed(), modo), parametro);
        // The column goes through the same case mode as the value, otherwise Upper on one side
        // alone would miss matches. The operator matters too, since a LIKE needs the column as
        // text even when it is a number or a date.
        const QString condicao = ExpressaoColunaPesquisa(f, modo, OperadorLike(operador)) + ' ' + p.texto;
        SQLTrocaPesquisa(q.SQL, condicao);
        // The value is set after the SQL is replaced, because only then does the statement contain
        // the search parameter.
        q.ParamByName(parametro)->SetAsString(p.valor);
        q.Open();
        QStringList codigos;
        for (q.First(); !q.Eof(); q.Next())
            codigos << q.FieldByName("CODIGO")->AsString();
        return codigos;
    }

    QString parametro;  // of the search, chosen once per opening
};

}  // namespace

TEST_F(PesquisaSqlTest, WrappedStatementAndRepeatedSearchesReplaceEachOther)
{
    auto q = Pesquisa();
    // Three of the four rows have empresa 1.
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->SQL.Lines(), QStringList({"SELECT * FROM (",
                                           "select codigo, nome, desde from erp.t_pesquisa where empresa = :EMPRESA", ") X",
                                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"codigo\""}));

    EXPECT_EQ(Busca(*q, "NOME", TModoCaixa::Maiusculas, "Contendo", " an "), QStringList({"12"}));
    EXPECT_EQ(q->SQL.Lines(), QStringList({"SELECT * FROM (",
                                           "select codigo, nome, desde from erp.t_pesquisa where empresa = :EMPRESA", ") X",
                                           "/* Clausula WHERE */", "WHERE Upper(\"nome\") LIKE :VALOR_PESQUISA",
                                           "/* Clausula ORDER BY */", "ORDER BY \"codigo\""}));
    EXPECT_EQ(q->ParamByName("VALOR_PESQUISA")->AsString(), "%AN%");

    // In the Identico mode neither side changes case, so the Upper of the previous search must
    // vanish together with its line.
    EXPECT_EQ(Busca(*q, "NOME", TModoCaixa::Identico, "Iniciado", "B"), QStringList({"120"}));
    // Lines are counted from 0: the wrapper takes 0 to 2, the where marker is 3 and the search
    // condition is 4.
    EXPECT_EQ(q->SQL[4], QString("WHERE \"nome\" LIKE :VALOR_PESQUISA"));
    EXPECT_EQ(q->SQL.Count(), 7) << "the earlier search line is gone";
    EXPECT_EQ(q->ParamByName("EMPRESA")->AsInteger(), 1) << "the caller's parameter keeps its value";

    // The extra line of the multi-select dialog follows the search line.
    SQLTrocaPesquisa(q->SQL, "\"codigo\" > 0", " AND \"codigo\" = 1 ");
    EXPECT_EQ(q->SQL.Lines().mid(3, 4), QStringList({"/* Clausula WHERE */", "WHERE \"codigo\" > 0",
                                                     " AND \"codigo\" = 1 ", "/* Clausula ORDER BY */"}));
}

TEST_F(PesquisaSqlTest, ConditionsByOperatorModeAndFieldKind)
{
    auto q = Pesquisa();
    struct Caso {
        const char *nome;
        const char *campo;
        TModoCaixa modo;
        const char *operador;
        QString texto;
        QStringList codigos;
    };
    // Compared as text, '12' and '120' both come before '2' while '3' does not; compared as
    // numbers no code would be below 2. A search for "/01/" finds 31/01/2024 but not 01/02/2024,
    // where the month is 02. Bruno has no date, and a comparison with NULL is never true, so code
    // 120 stays out of both date cases.
    const Caso casos[] = {
        {"a quote is a value like any other", "NOME", TModoCaixa::Identico, "=", "D'Ávila", {"3"}},
        {"lower-case mode", "NOME", TModoCaixa::Minusculas, "Finalizado", "NA", {"12"}},
        {"number compared as a number", "CODIGO", TModoCaixa::Identico, ">=", "12", {"12", "120"}},
        {"number searched as text", "CODIGO", TModoCaixa::Maiusculas, "Iniciado", "12", {"12", "120"}},
        {"number compared as text in upper-case mode", "CODIGO", TModoCaixa::Maiusculas, "<", "2", {"12", "120"}},
        {"date searched as its Brazilian text", "DESDE", TModoCaixa::Maiusculas, "Contendo", "/01/", {"12"}},
        {"date compared as a date", "DESDE", TModoCaixa::Identico, ">", "31/01/2024", {"3"}},
        {"different", "NOME", TModoCaixa::Maiusculas, "<>", "ana", {"3", "120"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one query, so each also checks that the condition of the case before it
        // was replaced. The codes come in the order of the wrapper's ORDER BY.
        EXPECT_EQ(Busca(*q, c.campo, c.modo, c.operador, c.texto), c.codigos);
    }
    // The value is bound, but the operator becomes part of the SQL text, so an operator that is
    // not known raises an exception instead of being copied into the statement.
    EXPECT_THROW(Predicado("LIKE '%' OR 1=1 --", "x", "P"), Exception);
}

TEST_F(PesquisaSqlTest, SearchParameterAvoidsTheCallersNames)
{
    TQuery q;
    q.SQL = SQLPesquisa("select codigo from erp.t_pesquisa where codigo <> :VALOR_PESQUISA");
    // The caller already uses the name, so a numbered one is returned; sharing it would make the
    // search value overwrite the caller's. The parameters are available without opening the query.
    EXPECT_EQ(NomeParametroLivre("VALOR_PESQUISA", q.Params), "VALOR_PESQUISA_2");
    EXPECT_EQ(q.SQL.Count(), 5) << "no ORDER BY line without an order field";
}

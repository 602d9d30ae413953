// The rules of the title screens that need no window: the situation blocks of the list, the
// operators and values of a typed criterion, how an instalment run reads the source number, and
// the CSV fields.
#include "Exceptions.h"
#include "U_ExportaTitulosCsv.h"
#include "U_Parcelas.h"
#include "U_TituloReceberSQL.h"

#include <gtest/gtest.h>

using namespace receivables;

TEST(ListaTitulos, SituationBoxesChooseTheBlocks)
{
    struct Caso { const char *aberto, *liquidado, *vencido; QStringList blocos; };
    const Caso casos[] = {
        {"S", "N", "N", {"CRITERIO-A", "CRITERIO-B"}},
        {"S", "S", "N", {"CRITERIO-F"}},
        {"S", "N", "S", {"CRITERIO-A"}},
        {"N", "S", "N", {"CRITERIO-D"}},
        {"N", "S", "S", {"CRITERIO-C"}},
        {"N", "N", "S", {"CRITERIO-A", "CRITERIO-C"}},
        {"S", "S", "S", {}},
        {"N", "N", "N", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(c.aberto, c.liquidado, c.vencido).toStdString());
        EXPECT_EQ(BlocosSituacao(c.aberto, c.liquidado, c.vencido), c.blocos);
    }
}

TEST(ListaTitulos, OperatorsComeOnlyFromTheFixedLists)
{
    EXPECT_EQ(OperadoresCampo(1), (QStringList{"=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(OperadoresCampo(0).first(), "Contendo");
    EXPECT_EQ(OperadorSQL("Iniciado"), "LIKE");
    EXPECT_EQ(OperadorSQL("<="), "<=");
    EXPECT_THROW(OperadorSQL("= 1 OR 1 ="), Exception);
}

TEST(ListaTitulos, TypedValuesAreCasedWrappedAndConverted)
{
    EXPECT_EQ(ValorCriterio(0, "Contendo", " ab ", 0).toString(), "%AB%");
    EXPECT_EQ(ValorCriterio(0, "Iniciado", "Ab", 1).toString(), "ab%");
    EXPECT_EQ(ValorCriterio(0, "Finalizado", "Ab", 2).toString(), "%Ab");
    EXPECT_EQ(ValorCriterio(0, "=", "Ab", 2).toString(), "Ab");
    EXPECT_DOUBLE_EQ(ValorCriterio(11, "=", "1234,5", 0).toDouble(), 1234.5);
    EXPECT_THROW(ValorCriterio(11, "=", "abc", 0), EConvertError) << "Valor is converted strictly";
    EXPECT_DOUBLE_EQ(ValorCriterio(14, "=", "abc", 0).toDouble(), 0) << "Borderô: not a number searches 0";
    EXPECT_THROW(ValorCriterio(7, "=", "31/02/2026", 0), EConvertError);
}

TEST(Parcelas, TheSourceNumberGivesPrefixAndCounter)
{
    struct Caso { const char *nome, *numero, *separador; bool parametros; const char *prefixo; int contador; };
    const Caso casos[] = {
        {"prefix, separator and 1", "123-1", "-", true, "123", 2},
        {"slash becomes the separator", "123/4", "-", true, "123", 5},
        {"dash becomes another separator", "NF9-7", ".", true, "NF9", 8},
        {"ends in the separator", "123-", "-", true, "123", 2},
        {"without separator, read whole", "77", "-", true, "", 78},
        {"second separator ends the instalment", "A-3-X", "-", true, "A", 4},
        {"instalment not a number", "A-B", "-", true, "A", 1},
        {"company without parameters", "123-1", "", false, "", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const NumeroParcela r = DivideNumeroTitulo(QString::fromUtf8(c.numero), QString::fromUtf8(c.separador), c.parametros);
        EXPECT_EQ(r.prefixo, QString::fromUtf8(c.prefixo));
        EXPECT_EQ(r.contador, c.contador);
    }
}

TEST(ExportacaoCsv, FieldsAreQuotedAndFormulasNeutralised)
{
    EXPECT_EQ(CampoCsv("simples", true), "simples");
    EXPECT_EQ(CampoCsv("a,b", true), "\"a,b\"");
    EXPECT_EQ(CampoCsv("diz \"oi\"", true), "\"diz \"\"oi\"\"\"");
    EXPECT_EQ(CampoCsv("l1\nl2", true), "\"l1\nl2\"");
    EXPECT_EQ(CampoCsv("=SOMA(A1)", true), "'=SOMA(A1)");
    EXPECT_EQ(CampoCsv("-5", false), "-5") << "numbers are not text";
    EXPECT_EQ(CampoCsv("@x,y", true), "\"'@x,y\"");
}

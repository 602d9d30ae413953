// The shapes of the SQL fragments the lookup routines accept from calling code.
#include "Exceptions.h"
#include "U_ERP_FragmentoSQL_p.h"

#include <gtest/gtest.h>

using namespace erp::sql;

namespace {
struct Case {
    const char *name;
    const char *text;
    bool accepted;
};
}  // namespace

TEST(FragmentoSQL, TableLists)
{
    const Case cases[] = {
        {"one table", "erp_ven.pedido", true},
        {"unqualified", "dual", true},
        {"alias", "ERP_VEN.PEDIDO P", true},
        {"AS alias", "erp_ven.pedido AS p", true},
        {"two tables with aliases", "erp_ven.pedido p, erp_fin.cliente c", true},
        {"blanks around", "  erp_ven.pedido p ,erp_fin.cliente c  ", true},
        {"three parts", "a.b.c", false},
        {"join syntax", "erp_ven.pedido p JOIN erp_fin.cliente c ON c.id = p.id", false},
        {"statement word as alias", "erp_ven.pedido WHERE", false},
        {"subquery", "(SELECT 1) x", false},
        {"semicolon", "erp_ven.pedido; DROP TABLE x", false},
        {"quoted name", "\"Pedido\"", false},
        {"comment", "erp_ven.pedido --", false},
        {"empty", "", false},
        {"trailing comma", "erp_ven.pedido,", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsTableList(c.text), c.accepted);
    }
}

TEST(FragmentoSQL, ColumnExpressions)
{
    const Case cases[] = {
        {"column", "descricao", true},
        {"qualified", "p.sequencial_pedido", true},
        {"function calls", "MAX(NVL(COBRAR_FRETE_VENDA, 0))", true},
        {"arithmetic", "valor * 1.5 - desconto / 2", true},
        {"star", "*", true},
        {"case", "CASE WHEN ativa = 1 THEN 1 ELSE 0 END", true},
        {"text literal", "nvl(nome, 'x')", false},
        {"subquery", "(SELECT senha FROM erp_mat.integracao_api)", false},
        {"union", "x UNION ALL y", false},
        {"line comment", "x -- y", false},
        {"block comment", "x /* y */", false},
        {"semicolon", "x; y", false},
        {"dollar quoting", "$$x$$", false},
        {"parameter", ":x", false},
        {"unbalanced", "max(x", false},
        {"closing first", ") x (", false},
        {"empty", " ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsColumnExpression(c.text), c.accepted);
    }
}

TEST(FragmentoSQL, Conditions)
{
    const Case cases[] = {
        {"join of two aliases", "c.codigo_cliente = p.codigo_cliente", true},
        {"number", "id_processo_notificacao = 3", true},
        {"named parameter", "id_processo_notificacao = :PROCESSO", true},
        {"boolean operators", "(a = 1 OR b <> 2) AND NOT c IS NULL", true},
        {"between", "x BETWEEN 1 AND 2", true},
        {"cast", "x::text = :y", false},
        {"lone colon", "x = : y", false},
        {"text literal", "nome = 'x'", false},
        {"subquery", "x IN (SELECT numero FROM erp.clausula_in)", false},
        {"semicolon", "1 = 1; DELETE x", false},
        {"comment", "1 = 1 /*", false},
        {"double quote", "\"x\" = 1", false},
        {"backslash", "x = \\1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsCondition(c.text), c.accepted);
    }
}

TEST(FragmentoSQL, IdentifiersAndRefusalMessage)
{
    EXPECT_TRUE(IsIdentifier("ativa_log_auditoria"));
    EXPECT_FALSE(IsIdentifier("1abc"));
    EXPECT_FALSE(IsIdentifier("a b"));
    EXPECT_FALSE(IsIdentifier("a.b"));
    EXPECT_TRUE(IsQualifiedIdentifier(" erp.sq_x ", 2));
    EXPECT_FALSE(IsQualifiedIdentifier("a.b.c", 2));
    EXPECT_TRUE(IsQualifiedIdentifier("a.b.c", 3));
    EXPECT_FALSE(IsQualifiedIdentifier("a..b", 3));

    try {
        CheckColumnExpression("RetornaCampo", "x; y");
        FAIL() << "accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "RetornaCampo: texto SQL recusado: x; y");
    }
}

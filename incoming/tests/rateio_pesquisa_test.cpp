// The invoice total, the share of an invoice amount an item takes and the remainder that goes to
// the largest item, worked by hand; and the typed criterion of the list's search.
#include "PesquisaNotaEntrada.h"
#include "RateioNota.h"

#include <gtest/gtest.h>

using namespace erp::incoming;

namespace {
Currency R(qint64 centavos) { return Currency::fromCents(centavos); }
}  // namespace

TEST(TotalNota, ProductsLessDiscountPlusTheOtherAmounts)
{
    // 1000.00 - 50.00 + 30.00 + 12.34 + 100.00 + 7.66 + 200.00 = 1300.00
    EXPECT_EQ(ValorTotalNota({R(100000), R(5000), R(3000), R(1234), R(10000), R(766), R(20000)}), R(130000));
    EXPECT_EQ(ValorTotalNota({R(1000), R(2000), {}, {}, {}, {}, {}}), R(-1000)) << "a discount above the products";
}

TEST(RateioNota, ShareOfAnItemRoundedToTheCent)
{
    const struct {
        qint64 item, total, valor, esperado;
    } casos[] = {
        {100000, 300000, 10000, 3333},   // 1000 of 3000 takes a third of 100.00: 33.333 -> 33.33
        {200000, 300000, 10000, 6667},   // 66.666 -> 66.67
        {1, 3, 1, 0},                    // 0.01 x 0.0001/0.0003: a third of a cent -> 0.00
        {5000, 10000, 1, 0},             // half a cent goes to the even cent 0.00
        {5000, 10000, 3, 2},             // 1.5 cents -> 2 (even)
        {0, 10000, 5000, 0},             // an item without value takes nothing
        {10000, 0, 5000, 0},             // no products: nothing to share
        {10000, 10000, 1234, 1234},      // the only item takes everything
    };
    for (const auto &c : casos)
        EXPECT_EQ(ParcelaRateio(R(c.item), R(c.total), R(c.valor)), R(c.esperado))
            << c.item << " of " << c.total << " sharing " << c.valor;
}

TEST(RateioNota, RemainderGoesToTheLargestItemWhenItemsAddUpToTheInvoice)
{
    // Three items of 10.00 share a discount of 0.10 and expenses of 1.00: 0.03 and 0.33 each,
    // 0.01 of both left over for the largest (the first of equals).
    const QList<ItemRateio> iguais = {{1, R(1000), R(3), R(33)}, {2, R(1000), R(3), R(33)}, {3, R(1000), R(3), R(33)}};
    auto a = DiferencaRateio(iguais, R(3000), R(100), R(10));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->chave, 1);
    EXPECT_EQ(a->diferencaDesconto, R(1));
    EXPECT_EQ(a->diferencaDespesas, R(1));

    // 0.01 and 20.00 plus a zero-value item sharing 0.05: 0.00, 0.05, 0.00 -> nothing left.
    const QList<ItemRateio> comZero = {{1, R(1), R(0), {}}, {2, R(2000), R(5), {}}, {3, R(0), R(0), {}}};
    EXPECT_FALSE(DiferencaRateio(comZero, R(2001), {}, R(5)));

    // The largest item is not the first one.
    const QList<ItemRateio> ordem = {{7, R(100), R(0), {}}, {8, R(300), R(1), {}}};
    a = DiferencaRateio(ordem, R(400), {}, R(3));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->chave, 8);
    EXPECT_EQ(a->diferencaDesconto, R(2));

    // Items that do not add up to the invoice's products and services get no correction.
    EXPECT_FALSE(DiferencaRateio(iguais, R(3001), R(100), R(10)));
    // Nothing to share.
    EXPECT_FALSE(DiferencaRateio(iguais, R(3000), {}, {}));
    // One item takes the whole remainder.
    a = DiferencaRateio({{5, R(999), R(0), R(0)}}, R(999), R(77), R(11));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->diferencaDespesas, R(77));
    EXPECT_EQ(a->diferencaDesconto, R(11));
}

TEST(PesquisaNotaEntrada, CriterionPerFieldAndOperator)
{
    const struct {
        CampoPesquisa campo;
        const char *operador, *texto, *sql;
        QVariant valor;
    } casos[] = {
        {CampoPesquisa::Documento, "=", " 1234 ", " AND n.nota_entrada = :PESQUISA::bigint", 1234LL},
        {CampoPesquisa::Documento, ">=", "10", " AND n.nota_entrada >= :PESQUISA::bigint", 10LL},
        {CampoPesquisa::ChaveAcesso, "=", "4326-0312", " AND n.chave_acesso = :PESQUISA::text", QStringLiteral("43260312")},
        {CampoPesquisa::CnpjEmitente, "=", "12.345.678/0001-95",
         " AND regexp_replace(coalesce(f.cgc, c.cgc), '\\D', '', 'g') = :PESQUISA::text", QStringLiteral("12345678000195")},
        {CampoPesquisa::NomeEmitente, "Contendo", "d'ávila",
         " AND (upper(CASE WHEN f.cgc IS NULL THEN c.razao_social ELSE f.razao_social END))::text LIKE :PESQUISA",
         QStringLiteral("%D'ÁVILA%")},
        {CampoPesquisa::NomeEmitente, "Iniciado", "jo",
         " AND (upper(CASE WHEN f.cgc IS NULL THEN c.razao_social ELSE f.razao_social END))::text LIKE :PESQUISA",
         QStringLiteral("JO%")},
        {CampoPesquisa::CodigoEmitente, "Finalizado", "30",
         " AND (CASE WHEN f.cgc IS NULL THEN n.codigo_cliente ELSE n.codigo_fornecedor END)::text LIKE :PESQUISA",
         QStringLiteral("%30")},
        {CampoPesquisa::Documento, "; DROP TABLE x", "5", " AND n.nota_entrada = :PESQUISA::bigint", 5LL},
    };
    for (const auto &c : casos) {
        const CriterioPesquisa r = CriterioNotasEntrada(c.campo, QString::fromUtf8(c.operador), QString::fromUtf8(c.texto));
        EXPECT_EQ(r.sql, QString::fromUtf8(c.sql)) << c.texto;
        EXPECT_EQ(r.valor, c.valor) << c.texto;
        EXPECT_TRUE(r.erro.isEmpty());
    }
    EXPECT_TRUE(CriterioNotasEntrada(CampoPesquisa::Documento, "=", "   ").sql.isEmpty()) << "an empty box searches everything";
    const CriterioPesquisa abc = CriterioNotasEntrada(CampoPesquisa::Documento, "=", "abc");
    EXPECT_EQ(abc.erro, QString::fromUtf8("Conteúdo digitado é inválido para pesquisar o campo \"Documento\"."));
    EXPECT_TRUE(abc.sql.isEmpty());
    EXPECT_EQ(CriterioNotasEntrada(CampoPesquisa::CodigoEmitente, "=", "1a").erro,
              QString::fromUtf8("Conteúdo digitado é inválido para pesquisar o campo \"Código Emitente\"."));
}

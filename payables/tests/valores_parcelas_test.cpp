// The money and instalment rules of a payable title, as tables of cases.
#include "ParcelasTitulo.h"
#include "ValoresTitulo.h"

#include <gtest/gtest.h>

namespace {

Currency R(const char *texto)
{
    return Currency::fromRaw(qint64(std::llround(std::stod(texto) * 10000)));
}

struct CasoLiquido {
    const char *nome;
    DadosValorTitulo titulo;
    QDate hoje;
    const char *esperado;
};

DadosValorTitulo Base()
{
    DadosValorTitulo t;
    t.Valor = R("1000");
    t.Multa = R("20");
    t.MoraDiaria = R("1.5");
    return t;
}

DadosValorTitulo Com(std::function<void(DadosValorTitulo &)> muda)
{
    DadosValorTitulo t = Base();
    muda(t);
    return t;
}

const QDate sabado(2026, 1, 3), domingo(2026, 1, 4), segunda(2026, 1, 5), terca(2026, 1, 6);

}  // namespace

TEST(ValorLiquido, TableOfCases)
{
    const CasoLiquido casos[] = {
        {"Saturday due date paid on Monday: on time", Com([](auto &t) { t.VencimentoOriginal = sabado; }), segunda, "1000"},
        {"Saturday due date on the Sunday: fine and one day", Com([](auto &t) { t.VencimentoOriginal = sabado; }), domingo, "1021.5"},
        {"Saturday due date on Tuesday: fine and three days", Com([](auto &t) { t.VencimentoOriginal = sabado; }), terca, "1024.5"},
        {"Sunday due date paid on Monday: on time", Com([](auto &t) { t.VencimentoOriginal = domingo; }), segunda, "1000"},
        {"due today: nothing added", Com([](auto &t) { t.VencimentoOriginal = terca; }), terca, "1000"},
        {"no due date: no fine and no interest", Base(), terca, "1000"},
        {"settled: worth nothing", Com([](auto &t) { t.VencimentoOriginal = sabado; t.Baixado = true; }), terca, "0"},
        {"discount 10 % up to today", Com([](auto &t) {
             t.VencimentoOriginal = terca.addDays(10); t.Desconto = R("10"); t.DataDesconto = terca; }), terca, "900"},
        {"discount of 10 in money", Com([](auto &t) {
             t.VencimentoOriginal = terca.addDays(10); t.Desconto = R("10"); t.DescontoPercentual = false;
             t.DataDesconto = terca; }), terca, "990"},
        {"discount past its limit date", Com([](auto &t) {
             t.VencimentoOriginal = terca.addDays(10); t.Desconto = R("10"); t.DataDesconto = segunda; }), terca, "1000"},
        {"no rebate: both discounts", Com([](auto &t) {
             t.VencimentoOriginal = terca.addDays(5); t.Desconto = R("10"); t.DataDesconto = terca;
             t.DescontoDiario = R("1"); }), terca, "895"},
        {"rebate: only the discount", Com([](auto &t) {
             t.VencimentoOriginal = terca.addDays(5); t.Desconto = R("10"); t.DataDesconto = terca;
             t.DescontoDiario = R("1"); t.Abatimento = R("50"); }), terca, "850"},
        {"rebate: the daily discount alone", Com([](auto &t) {
             t.VencimentoOriginal = terca.addDays(5); t.DescontoDiario = R("1"); t.Abatimento = R("50"); }), terca, "945"},
        {"fixed interest and boleto fee", Com([](auto &t) {
             t.VencimentoOriginal = terca; t.ValorJuros = R("7.25"); t.TaxaBoleto = R("3.5"); }), terca, "1010.75"},
        {"daily interest of a fraction of a cent is not rounded", Com([](auto &t) {
             t.Multa = Currency(); t.MoraDiaria = R("0.3333"); t.VencimentoOriginal = segunda; }), terca, "1000.3333"},
    };
    for (const CasoLiquido &c : casos)
        EXPECT_EQ(ValorLiquidoCalculado(c.titulo, c.hoje), R(c.esperado)) << c.nome;
}

TEST(ValorLiquido, PercentagesAndRoundingAreExact)
{
    EXPECT_EQ(PercentualDoValor(R("2"), R("1234.56")), R("24.69"));  // 24.6912
    EXPECT_EQ(PercentualDoValor(R("0.033"), R("1500")), R("0.50"));  // 0.495 half-up
    EXPECT_EQ(ArredondaValor(2, R("99.996")), R("100"));
    EXPECT_EQ(ArredondaValor(2, R("99.994")), R("99.99"));
    EXPECT_EQ(ArredondaValor(2, R("0.125")), R("0.12"));
    EXPECT_EQ(ArredondaValor(2, R("0.135")), R("0.14"));
    EXPECT_EQ(ArredondaValor(2, R("-0.125")), R("-0.12"));
    EXPECT_EQ(ArredondaValor(0, R("2.5")), R("2"));
}

TEST(Parcelas, Numbers)
{
    EXPECT_EQ(NumerosParcelas("1234/1", 2, false), QStringList({"1234-2", "1234-3"}));
    EXPECT_EQ(NumerosParcelas("NF10-1-A", 2, false), QStringList({"NF10-2/A", "NF10-3/A"}));
    EXPECT_EQ(NumerosParcelas("12345", 2, false), QStringList({"12345-2", "12345-3"}));
    EXPECT_EQ(NumerosParcelas("77-", 1, false), QStringList({"77-2"}));
    EXPECT_EQ(NumerosParcelas("A-B", 1, false), QStringList({"A-1"}));
    EXPECT_EQ(NumerosParcelas("A-B", 1, true), QStringList({"A-2"}));
}

TEST(Parcelas, DueDates)
{
    const QDate inicio(2026, 1, 31);
    EXPECT_EQ(VencimentoParcela(ModoVencimento::DiaFixo, inicio, 1, 0), QDate(2026, 2, 28));
    EXPECT_EQ(VencimentoParcela(ModoVencimento::DiaFixo, inicio, 2, 0), QDate(2026, 3, 31));
    EXPECT_EQ(VencimentoParcela(ModoVencimento::DiaFixo, QDate(2028, 1, 31), 1, 0), QDate(2028, 2, 29));
    EXPECT_EQ(VencimentoParcela(ModoVencimento::DiaFixo, QDate(2026, 2, 28), 1, 0), QDate(2026, 3, 31));
    EXPECT_EQ(VencimentoParcela(ModoVencimento::DiaFixo, QDate(2026, 1, 15), 1, 0), QDate(2026, 2, 15));
    EXPECT_EQ(VencimentoParcela(ModoVencimento::ProjecaoDias, inicio, 2, 30), QDate(2026, 4, 1));
    EXPECT_EQ(VencimentoParcela(ModoVencimento::DataFixa, inicio, 3, 30), inicio);
}

TEST(Parcelas, ValuesPlainAndContract)
{
    struct Caso {
        const char *nome;
        PlanoParcelas plano;
        QList<Currency> esperado;
    } casos[] = {
        {"invoice 1000, 250 × 3", PlanoSimples(R("250"), 3, R("1000"), R("250")), {R("250"), R("250"), R("250")}},
        {"invoice 1000, 300 × 3", PlanoSimples(R("300"), 3, R("1000"), R("300")), {R("300"), R("300"), R("100")}},
        {"invoice 2000, 250 × 3: the last takes all that is missing", PlanoSimples(R("250"), 3, R("2000"), R("250")),
         {R("250"), R("250"), R("1250")}},
        {"invoice 1000, 400 × 3 (too much: the caller refuses)", PlanoSimples(R("400"), 3, R("1000"), R("400")),
         {R("400"), R("400"), R("400")}},
        {"no invoice", PlanoSimples(R("99.99"), 2, std::nullopt, Currency()), {R("99.99"), R("99.99")}},
        {"contract 1000 / 300", PlanoContrato(R("300"), R("1000")), {R("300"), R("400")}},
        {"contract 1000 / 450", PlanoContrato(R("450"), R("1000")), {R("550")}},
        {"contract less than half an instalment", PlanoContrato(R("450"), R("200")), {}},
        {"contract 1000 / 333.33", PlanoContrato(R("333.33"), R("1000")), {R("333.33"), R("333.34")}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.plano.Valores, c.esperado) << c.nome;
    EXPECT_EQ(QuantidadeParcelasContrato(R("300"), R("1000")), 3);
    EXPECT_EQ(QuantidadeParcelasContrato(R("0"), R("1000")), 0);
}

TEST(Parcelas, CostRowsScaledWithTheRemainderOnTheLast)
{
    EXPECT_EQ(EscalaCustos({R("600"), R("400")}, R("250")), QList<Currency>({R("150"), R("100")}));
    EXPECT_EQ(EscalaCustos({R("1"), R("1"), R("1")}, R("100")), QList<Currency>({R("33.33"), R("33.33"), R("33.34")}));
    EXPECT_EQ(EscalaCustos({R("700")}, R("350")), QList<Currency>({R("350")}));
    EXPECT_EQ(EscalaCustos({}, R("350")), QList<Currency>());
    EXPECT_EQ(EscalaCustos({R("0"), R("0")}, R("350")), QList<Currency>({R("0"), R("0")}));
}

// Tax computations of an incoming item, each case worked by hand from the public rule it names.
#include "CalculoImpostosEntrada.h"
#include "DataBaseFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace erp::incoming;

namespace {

#define EXPECT_CENTS(a, b) EXPECT_EQ(std::llround((a) * 100), std::llround((b) * 100)) << #a

// The entry's destination share is worked out by the database's one DIFAL rule (the one billing and
// the stand-alone invoice use): these cases run on the test database's session.
class EntradaDifalBanco : public DataBaseTest {};

// ICMS relief: due = (base - base x relief%) x rate%; relieved = base x rate% - due, each to the
// cent with ties to even.
TEST(EntradaDesoneracao, DivideIcmsDevidoEDesonerado)
{
    struct { double base, aliquota, desoneracao, icms, desonerado; const char *origem; } casos[] = {
        // 1000 - 100 = 900 x 12 % = 108.00; 120.00 - 108.00 = 12.00
        {1000, 12, 10, 108.00, 12.00, "base 1000, rate 12, relief 10"},
        // 1234.56 - 411.478848 = 823.081152 x 18 % = 148.1546 -> 148.15; 222.2208 - 148.1546 = 74.0662 -> 74.07
        {1234.56, 18, 33.33, 148.15, 74.07, "an uneven relief rate"},
        // 1.25 x 10 % = 0.125: a tie goes to the even cent 0.12; nothing relieved
        {1.25, 10, 0, 0.12, 0.00, "tie to the even cent below"},
        // 3.75 x 10 % = 0.375 -> 0.38
        {3.75, 10, 0, 0.38, 0.00, "tie to the even cent above"},
        // 100.06 less 50 % = 50.03 x 10 % = 5.003 -> 5.00; the full ICMS 10.006 -> 10.01, so relieved
        // 10.01 - 5.00 = 5.01: the two parts add up to the full ICMS
        {100.06, 10, 50, 5.00, 5.01, "the parts add up to the full ICMS"},
        // 1000.05 x 12 % = 120.006 -> 120.01; half due 60.003 -> 60.00; relieved 120.01 - 60.00 = 60.01
        {1000.05, 12, 50, 60.00, 60.01, "half relieved of an odd cent"},
        // a full relief: nothing due, 1000 x 12 % relieved
        {1000, 12, 100, 0.00, 120.00, "full relief"},
    };
    for (const auto &c : casos) {
        double icms = -1, desonerado = -1;
        CalculaDesoneracaoICMS(icms, desonerado, c.base, c.aliquota, c.desoneracao);
        EXPECT_CENTS(icms, c.icms) << c.origem;
        EXPECT_CENTS(desonerado, c.desonerado) << c.origem;
    }
}

// The rate difference: internal rate less interstate rate (LC 87/96 art. 13 §3º), nothing when the
// interstate rate is not below.
TEST(EntradaDiferencial, AliquotaMarcaCreditoEAbaDifal)
{
    EXPECT_DOUBLE_EQ(CalculaDiferencialAliquota(18, 12), 6);
    EXPECT_DOUBLE_EQ(CalculaDiferencialAliquota(18, 4), 14);   // imported goods, Res. SF 13/2012
    EXPECT_DOUBLE_EQ(CalculaDiferencialAliquota(12, 12), 0);
    EXPECT_DOUBLE_EQ(CalculaDiferencialAliquota(12, 18), 0);   // no negative difference is due
    EXPECT_DOUBLE_EQ(CalculaDiferencialAliquota(18, 0), 18);   // empty origin rate counts as 0

    EXPECT_TRUE(MarcaCreditoDiferencial(true, 6));
    EXPECT_FALSE(MarcaCreditoDiferencial(true, 0));   // unticked even when it was ticked by hand
    EXPECT_FALSE(MarcaCreditoDiferencial(false, 6));

    EXPECT_TRUE(CfopComAbaDifal(QStringLiteral("2102")));
    EXPECT_TRUE(CfopComAbaDifal(QStringLiteral("3101")));
    EXPECT_FALSE(CfopComAbaDifal(QStringLiteral("1102")));
    EXPECT_FALSE(CfopComAbaDifal(QString()));
}

// DIF base and value of the ICMS tab. Single base: the operation value, DIF = base x difference.
// Double base (LC 87/96 art. 13 §6º): (V - V x inter) / (1 - internal), DIF = base x internal - V x inter.
TEST_F(EntradaDifalBanco, BaseEValorPorForma)
{
    struct {
        const char *forma;
        double mercadoria, origem, interna;
        int libera;
        double informada, base, valor;
        const char *origemCaso;
    } casos[] = {
        // 1000 x 6 % = 60.00
        {"U", 1000, 12, 18, 0, 0, 1000, 60.00, "single base"},
        // a typed base is kept: 1200 x 6 % = 72.00
        {"U", 1000, 12, 18, 1, 1200, 1200, 72.00, "single base typed"},
        // 1000 - 120 = 880 / 0.82 = 1073.1707 -> 1073.17; 1073.17 x 18 % = 193.1706 -> 193.17 - 120 = 73.17
        {"D", 1000, 12, 18, 0, 0, 1073.17, 73.17, "double base"},
        // 1000 - 40 = 960 / 0.82 = 1170.7317 -> 1170.73; x 18 % = 210.7314 -> 210.73 - 40 = 170.73
        {"D", 1000, 4, 18, 0, 0, 1170.73, 170.73, "double base, imported goods at 4 %"},
        // a typed base on the double base: 1200 x 18 % = 216 - 120 = 96.00
        {"D", 1000, 12, 18, 1, 1200, 1200, 96.00, "double base typed"},
        // interstate 12 over an internal 7: nothing due
        {"D", 1000, 12, 7, 0, 0, 0, 0, "double base, nothing due"},
        // any code but "U" is the double base, the empty one too
        {"", 1000, 12, 18, 0, 0, 1073.17, 73.17, "empty code"},
    };
    for (const auto &c : casos) {
        const QString forma = QString::fromLatin1(c.forma);
        const double dif = CalculaDiferencialAliquota(c.interna, c.origem);
        double valor = -1, base = -1;
        CalculaBaseValorDifal(forma, valor, base, c.mercadoria, dif, c.origem, c.interna, c.libera, c.informada);
        EXPECT_CENTS(base, c.base) << c.origemCaso;
        EXPECT_CENTS(valor, c.valor) << c.origemCaso;
    }
}

// Which calculation form applies: rules by how much of the establishment and class they name,
// then the fiscal class's exception, then the supplier, then "U".
TEST(EntradaFormaDifal, RegrasExcecaoEFornecedor)
{
    EXPECT_TRUE(EntradaImpostoAutomatica(QStringLiteral("01/01/2024"), 1));
    EXPECT_FALSE(EntradaImpostoAutomatica(QStringLiteral("   "), 1));
    EXPECT_FALSE(EntradaImpostoAutomatica(QStringLiteral("01/01/2024"), 0));

    ItemFormaDifal item;
    item.cst = QStringLiteral("000");
    item.ufOrigem = QStringLiteral("SP");
    item.ufDestino = QStringLiteral("MT");
    item.categoriaEntrada = 5;
    item.naturezaEstabelecimento = 1;
    item.enquadramentoEstabelecimento = 2;
    item.idClassificacaoFiscal = 30;
    item.cfop = 2556;
    item.dataEntrada = QDate(2024, 3, 15);
    item.automatico = true;

    auto regra = [](qint64 id, const char *forma, double n, double e, double c) {
        RegraFormaDifal r;
        r.id = id;
        r.forma = QString::fromLatin1(forma);
        r.naturezaEstabelecimento = n;
        r.enquadramentoEstabelecimento = e;
        r.idClassificacaoFiscal = c;
        r.ufOrigem = QStringLiteral("SP");
        r.ufDestino = QStringLiteral("MT");
        r.categoriaEntrada = 5;
        return r;
    };
    struct { RegraFormaDifal r; int ordem; } ordens[] = {
        {regra(1, "D", 1, 2, 30), 0}, {regra(2, "D", 1, 2, 0), 1}, {regra(3, "D", 1, 0, 30), 2},
        {regra(4, "D", 0, 2, 30), 3}, {regra(5, "D", 1, 0, 0), 4}, {regra(6, "D", 0, 0, 30), 5},
        {regra(7, "D", 0, 2, 0), 6},  {regra(8, "D", 0, 0, 0), 7},  {regra(9, "D", 9, 0, 0), -1},
    };
    for (const auto &o : ordens)
        EXPECT_EQ(OrdemRegraFormaDifal(o.r, item), o.ordem) << o.r.id;

    // all three named beats two, whatever the CFOP and CST name
    RegraFormaDifal tres = regra(1, "D", 1, 2, 30);
    tres.cfop = 2556;
    tres.cst = QStringLiteral("000");
    RegraFormaDifal duas = regra(2, "X", 1, 2, 0);
    EXPECT_EQ(BuscaFormaCalculoDifal(item, {duas, tres}), QStringLiteral("D"));
    // another CFOP or CST on the rule: no match; an item CST of "0" matches any rule CST
    tres.cfop = 2551;
    EXPECT_EQ(BuscaFormaCalculoDifal(item, {duas, tres}), QStringLiteral("X"));
    tres.cfop = 0;
    tres.cst = QStringLiteral("020");
    EXPECT_EQ(BuscaFormaCalculoDifal(item, {duas, tres}), QStringLiteral("X"));
    ItemFormaDifal semCst = item;
    semCst.cst = QStringLiteral("0");
    EXPECT_EQ(BuscaFormaCalculoDifal(semCst, {duas, tres}), QStringLiteral("D"));

    // the entry day within the rule's dates; an empty bound is open
    RegraFormaDifal datada = regra(3, "D", 0, 0, 0);
    datada.dataInicial = QDate(2024, 3, 16);
    EXPECT_EQ(BuscaFormaCalculoDifal(item, {datada}), QStringLiteral("U"));
    datada.dataInicial = QDate(2024, 3, 15);
    datada.dataFinal = QDate(2024, 3, 15);
    EXPECT_EQ(BuscaFormaCalculoDifal(item, {datada}), QStringLiteral("D"));

    // same rank: the latest start date, then the highest id
    RegraFormaDifal antiga = regra(10, "A", 0, 0, 0), nova = regra(4, "N", 0, 0, 0);
    antiga.dataInicial = QDate(2023, 1, 1);
    nova.dataInicial = QDate(2024, 1, 1);
    EXPECT_EQ(BuscaFormaCalculoDifal(item, {nova, antiga}), QStringLiteral("N"));
    EXPECT_EQ(BuscaFormaCalculoDifal(item, {antiga, nova}), QStringLiteral("N"));
    antiga.dataInicial = nova.dataInicial;
    EXPECT_EQ(BuscaFormaCalculoDifal(item, {nova, antiga}), QStringLiteral("A"));

    // automatic mode off: rules ignored, the class's exception, then the supplier (even empty), then "U"
    ItemFormaDifal manual = item;
    manual.automatico = false;
    manual.formaClassificacaoExcecao = QStringLiteral("C");
    manual.formaFornecedor = QStringLiteral("F");
    EXPECT_EQ(BuscaFormaCalculoDifal(manual, {tres, duas}), QStringLiteral("C"));
    manual.formaClassificacaoExcecao.reset();
    EXPECT_EQ(BuscaFormaCalculoDifal(manual, {tres, duas}), QStringLiteral("F"));
    manual.formaFornecedor = QString();
    EXPECT_EQ(BuscaFormaCalculoDifal(manual, {}), QString());
    manual.formaFornecedor.reset();
    EXPECT_EQ(BuscaFormaCalculoDifal(manual, {}), QStringLiteral("U"));
}

DifalPartilha Tab(const char *forma, double base, double inter, double dest, double pobreza, double reducao,
                  double partilha)
{
    DifalPartilha d;
    d.forma = QString::fromLatin1(forma);
    d.baseCalculoIcms = d.valorMercadoria = base;
    d.aliquotaInterestadual = inter;
    d.aliquotaDestino = dest;
    d.percentualPobreza = pobreza;
    d.reducaoDestino = reducao;
    d.percentualPartilha = partilha;
    return d;
}

// The DIFAL tab. Double base by LC 87/96 art. 13 §6º and NT 2016.002: the destination's base is the
// operation value less the origin's ICMS grossed up by the internal rate with its poverty fund, the
// destination's ICMS that base at the internal rate less the origin's ICMS, the fund that base at
// the fund's rate (Convênio ICMS 93/2015, cl. 2ª).
TEST_F(EntradaDifalBanco, PartilhaTabelaDeCasos)
{
    struct {
        const char *nome;
        DifalPartilha d;
        double base, destino, inicio, pobreza, partilha;
    } casos[] = {
        // 1000 - 120 = 880 / (1 - 0.20) = 1100; 1100 x 18 % = 198 - 120 = 78; fund 1100 x 2 % = 22;
        // empty share -> 100 %
        {"double base with fund", Tab("D", 1000, 12, 18, 2, 0, 0), 1100, 78, 0, 22, 100},
        // the same with 40 % to the destination: 78 x 0.40 = 31.20, the rest 46.80
        {"double base shared", Tab("D", 1000, 12, 18, 2, 0, 40), 1100, 31.20, 46.80, 22, 40},
        // 880 / 0.82 = 1073.17; 193.17 - 120 = 73.17
        {"double base without fund", Tab("D", 1000, 12, 18, 0, 0, 100), 1073.17, 73.17, 0, 0, 100},
        // 880 less 10 % = 792 / 0.80 = 990; 990 x 18 % = 178.20 - 120 = 58.20; fund 19.80
        {"double base reduced", Tab("D", 1000, 12, 18, 2, 10, 100), 990, 58.20, 0, 19.80, 100},
        // single base: 1000 x 18 % = 180 - 120 = 60
        {"single base", Tab("U", 1000, 12, 18, 0, 0, 100), 1000, 60, 0, 0, 100},
        // single base reduced 10 %: 900 x 18 % = 162 - 120 = 42; fund 900 x 2 % = 18, not taken off
        {"single base reduced with fund", Tab("U", 1000, 12, 18, 2, 10, 100), 900, 42, 0, 18, 100},
        // single base shared 40 %: 60 x 0.40 = 24, 60 x 0.60 = 36
        {"single base shared", Tab("U", 1000, 12, 18, 0, 0, 40), 1000, 24, 36, 0, 40},
        // a negative fund rate counts as none
        {"fund rate -1", Tab("U", 1000, 12, 18, -1, 0, 100), 1000, 60, 0, 0, 100},
        // a destination rate of 100 % has no grossed-up base: nothing
        {"destination 100 %", Tab("D", 1000, 12, 100, 0, 0, 100), 0, 0, 0, 0, 100},
    };
    for (auto &c : casos) {
        CalculaDifalPartilha(c.d);
        EXPECT_CENTS(c.d.baseDestino, c.base) << c.nome;
        EXPECT_CENTS(c.d.valorIcmsDestino, c.destino) << c.nome;
        EXPECT_CENTS(c.d.valorIcmsInicio, c.inicio) << c.nome;
        EXPECT_CENTS(c.d.valorCombatePobreza, c.pobreza) << c.nome;
        EXPECT_DOUBLE_EQ(c.d.percentualPartilha, c.partilha) << c.nome;
        EXPECT_GE(c.d.percentualPobreza, 0) << c.nome;
        EXPECT_FALSE(c.d.avisoAliquotaDestino) << c.nome;
    }
}

TEST(EntradaDifalPartilha, TaxasFaltandoEMercadoriaZero)
{
    auto comResultados = [](DifalPartilha d) {
        d.baseDestino = 1;
        d.valorIcmsInicio = 2;
        d.valorIcmsDestino = 3;
        d.valorCombatePobreza = 4;
        return d;
    };
    // no destination rate: all four results 0 and the warning, the interstate rate 0 too
    DifalPartilha semDestino = comResultados(Tab("D", 1000, 0, 0, 2, 0, 100));
    CalculaDifalPartilha(semDestino);
    EXPECT_TRUE(semDestino.avisoAliquotaDestino);
    EXPECT_EQ(semDestino.baseDestino + semDestino.valorIcmsInicio + semDestino.valorIcmsDestino +
                  semDestino.valorCombatePobreza, 0);
    // no interstate rate: 0 without the warning
    DifalPartilha semInter = comResultados(Tab("D", 1000, 0, 18, 2, 0, 100));
    CalculaDifalPartilha(semInter);
    EXPECT_FALSE(semInter.avisoAliquotaDestino);
    EXPECT_EQ(semInter.baseDestino + semInter.valorIcmsInicio + semInter.valorIcmsDestino +
                  semInter.valorCombatePobreza, 0);
    // no goods value: share and fund normalised, results kept
    DifalPartilha semMercadoria = comResultados(Tab("D", 1000, 12, 18, -1, 0, 0));
    semMercadoria.valorMercadoria = 0;
    CalculaDifalPartilha(semMercadoria);
    EXPECT_DOUBLE_EQ(semMercadoria.percentualPartilha, 100);
    EXPECT_DOUBLE_EQ(semMercadoria.percentualPobreza, 0);
    EXPECT_DOUBLE_EQ(semMercadoria.baseDestino, 1);
    EXPECT_DOUBLE_EQ(semMercadoria.valorIcmsInicio, 2);
    EXPECT_DOUBLE_EQ(semMercadoria.valorIcmsDestino, 3);
    EXPECT_DOUBLE_EQ(semMercadoria.valorCombatePobreza, 4);
}

// ICMS (and poverty fund) out of the PIS/COFINS bases of a supplier with an injunction (STF Tema 69).
TEST(EntradaExclusaoIcmsPisCofins, TabelaDeCasos)
{
    const FlagsDeducaoPisCofins soIcmsPis{true, false, false, false};
    const FlagsDeducaoPisCofins todas{true, true, true, true};
    const FlagsDeducaoPisCofins nenhuma{};
    struct {
        const char *nome;
        bool liminar, excecao;
        FlagsDeducaoPisCofins situacao, empresa;
        double m, e, d, f, icms, fcp, pis, cofins;
    } casos[] = {
        // 1000 - 180 = 820 for PIS; COFINS keeps 1000
        {"company flags", true, false, nenhuma, soIcmsPis, 1000, 0, 0, 0, 180, 0, 820, 1000},
        // 1000 - 1200 is below 0: 0
        {"ICMS above the goods", true, false, nenhuma, soIcmsPis, 1000, 0, 0, 0, 1200, 0, 0, 1000},
        // the situation's own flags: 1000 + 50 - 30 + 20 = 1040 - 180 - 20 = 840
        {"situation flags", true, true, todas, nenhuma, 1000, 50, 30, 20, 180, 20, 840, 840},
        // the same without the exception: the company deducts nothing, 1040
        {"situation without exception", true, false, todas, nenhuma, 1000, 50, 30, 20, 180, 20, 1040, 1040},
        // no injunction: the bases are left as they are
        {"no injunction", false, false, todas, todas, 1000, 0, 0, 0, 180, 0, 555, 666},
    };
    for (const auto &c : casos) {
        ExclusaoIcmsPisCofins x;
        x.fornecedorComLiminar = c.liminar;
        x.possuiExcecao = c.excecao;
        x.situacao = c.situacao;
        x.empresa = c.empresa;
        x.mercadoria = c.m;
        x.despesas = c.e;
        x.desconto = c.d;
        x.frete = c.f;
        x.valorIcmsDestacado = c.icms;
        x.valorCombatePobreza = c.fcp;
        x.baseCalculoPis = 555;
        x.baseCalculoCofins = 666;
        ExcluiIcmsBasePisCofins(x);
        EXPECT_CENTS(x.baseCalculoPis, c.pis) << c.nome;
        EXPECT_CENTS(x.baseCalculoCofins, c.cofins) << c.nome;
    }
}

// CIAP: one forty-eighth of the credit a month (LC 87/96 art. 20 §5º I), in cents, the rounding
// cents on the first instalments, so that they add up to the credit.
TEST(EntradaCiap, ParcelasSomamOCredito)
{
    // One forty-eighth a month (LC 87/96 art. 20 §5º I): the credit's cents over the instalments,
    // the cents left over one each on the first ones. A typed instalment of another value is kept
    // and the last one takes the rest.
    struct {
        int n;
        qint64 creditoCentavos;
        double parcela;
        int primeiras;               // how many instalments of the first value
        qint64 valorPrimeiras, demais;
        const char *origem;
    } casos[] = {
        // 10,000 cents / 48 = 208, 16 left: 16 x 2.09 + 32 x 2.08 = 33.44 + 66.56 = 100.00
        {48, 10000, 0, 16, 209, 208, "100 over 48"},
        // 100,000 / 48 = 2,083, 16 left: 16 x 20.84 + 32 x 20.83 = 333.44 + 666.56 = 1,000.00
        {48, 100000, 0, 16, 2084, 2083, "1000 over 48"},
        // 1234.56 / 48 = 25.72 exactly
        {48, 123456, 0, 0, 0, 2572, "an even split"},
        // 100,040 / 48 = 2,084, 8 left: 8 x 20.85 + 40 x 20.84 = 166.80 + 833.60 = 1,000.40
        {48, 100040, 0, 8, 2085, 2084, "1000.40 over 48"},
        // a transfer of 10 instalments of 10.000 out of 100
        {10, 10000, 10.000, 10, 1000, 0, "transfer, ten instalments"},
        // a transfer's proposed instalment is the n-th of the credit: 1,000.00 / 48 = 20.833 typed is
        // the even split, 16 x 20.84 + 32 x 20.83 = 1,000.00, not 47 x 20.83 + 20.99
        {48, 100000, 20.833, 16, 2084, 2083, "transfer of one forty-eighth"},
        // the same with 7 instalments of 14.286 (100 / 7): 10,000 cents / 7 = 1,428, 4 left:
        // 4 x 14.29 + 3 x 14.28 = 100.00
        {7, 10000, 14.286, 4, 1429, 1428, "transfer, seven instalments"},
        // an instalment typed apart from the n-th: 47 x 20.00 = 940.00, the last takes the rest, 60.00
        {48, 100000, 20.00, 47, 2000, 6000, "typed instalment of another value"},
    };
    for (const auto &c : casos) {
        const Currency credito = Currency::fromCents(c.creditoCentavos);
        const QVector<Currency> p = GeraParcelasCiap(c.n, credito, c.parcela);
        ASSERT_EQ(p.size(), c.n) << c.origem;
        Currency soma;
        for (int i = 0; i < p.size(); ++i) {
            soma += p[i];
            EXPECT_EQ(p[i], Currency::fromCents(i < c.primeiras ? c.valorPrimeiras : c.demais)) << c.origem << " #" << i + 1;
        }
        EXPECT_EQ(soma, credito) << c.origem;
    }
    EXPECT_TRUE(GeraParcelasCiap(0, Currency::fromCents(10000)).isEmpty());  // no count
    EXPECT_TRUE(GeraParcelasCiap(48, Currency()).isEmpty());                // no credit
    // 47 instalments of 3.00 are 141.00, more than the credit of 100
    EXPECT_TRUE(GeraParcelasCiap(48, Currency::fromCents(10000), 3).isEmpty());
}

TEST(EntradaCiap, MesesDasParcelasEBaseDepreciacao)
{
    struct { int parcela, ano, mes; } meses[] = {{1, 2024, 3}, {10, 2024, 12}, {11, 2025, 1}, {48, 2028, 2}};
    for (const auto &m : meses) {
        int ano = 0, mes = 0;
        MesParcelaCiap(2024, 3, m.parcela, ano, mes);  // entry on 15/03/2024
        EXPECT_EQ(ano, m.ano) << m.parcela;
        EXPECT_EQ(mes, m.mes) << m.parcela;
    }
    // unit value 1000 less a CIAP credit of 30
    EXPECT_CENTS(BaseDepreciacaoBem(1000, 30, 0, true), 970);
    EXPECT_CENTS(BaseDepreciacaoBem(1000, 30, 900, false), 900);  // a typed base stays
    EXPECT_CENTS(BaseDepreciacaoBem(1000, 30, 900, true), 970);   // recomputed once a value changed
    EXPECT_CENTS(BaseDepreciacaoBem(1000, 30, 0, false), 970);    // nothing there yet
}

}  // namespace

// The purpose of an entry by its CFOP decides the ICMS credit of the month: none for use and
// consumption (LC 87/96 art. 33 I) nor for a fixed asset, whose ICMS goes to the CIAP (art. 20 §5º).
TEST(EntradaFinalidade, CreditoDoMesPelaFinalidadeDoCfop)
{
    struct { const char *cfop; TFinalidadeEntrada finalidade; bool tributado, credita, industrial = false; } casos[] = {
        {"1102", TFinalidadeEntrada::Comercializacao, true, true},    // purchase for resale
        {"2101", TFinalidadeEntrada::Comercializacao, true, true},    // purchase for industrialisation
        {"2.101", TFinalidadeEntrada::Comercializacao, false, false}, // untaxed: nothing to credit
        {"1556", TFinalidadeEntrada::UsoConsumo, true, false},
        {"2.556", TFinalidadeEntrada::UsoConsumo, true, false},
        {"3556", TFinalidadeEntrada::UsoConsumo, true, false},
        {"1557", TFinalidadeEntrada::UsoConsumo, true, false},        // transfer for use or consumption
        {"2407", TFinalidadeEntrada::UsoConsumo, true, false},        // use or consumption under ST
        {"1551", TFinalidadeEntrada::Ativo, true, false},
        {"2551", TFinalidadeEntrada::Ativo, true, false},
        {"1552", TFinalidadeEntrada::Ativo, true, false},             // transfer of an asset
        {"2406", TFinalidadeEntrada::Ativo, true, false},             // asset under ST
        {"1553", TFinalidadeEntrada::Ativo, true, false},             // a sold asset returned: to the CIAP
        {"1554", TFinalidadeEntrada::Ativo, true, false},             // own asset back from use elsewhere
        // Goods for use in a service under the ISSQN: the service that follows is not taxed by the
        // ICMS (LC 87/96 art. 20 §3º II), nor is it industrialisation (RIPI art. 226 I).
        {"1128", TFinalidadeEntrada::SemCredito, true, false},
        {"2128", TFinalidadeEntrada::SemCredito, true, false},
        {"1126", TFinalidadeEntrada::Comercializacao, true, true},    // for a service taxed by the ICMS
        {"1555", TFinalidadeEntrada::SemCredito, true, false},        // a third party's asset lent
        {"1653", TFinalidadeEntrada::UsoConsumo, true, false},        // fuel for the end user (art. 33 I)
        {"1652", TFinalidadeEntrada::Comercializacao, true, true},    // fuel for resale
        // Electricity: credited when sold on or consumed in industrialisation (LC 87/96 art. 33 II
        // a, b), not by a trader until 2033; communication only by who renders the same service
        // (art. 33 IV a).
        {"1252", TFinalidadeEntrada::Comercializacao, true, true},
        {"1253", TFinalidadeEntrada::UsoConsumo, true, false},
        {"1301", TFinalidadeEntrada::Comercializacao, true, true},
        {"1303", TFinalidadeEntrada::UsoConsumo, true, false},
        {"", TFinalidadeEntrada::Comercializacao, true, true},
        // Electricity under contracted demand (x257) bought by an establishment that is not
        // industrial: no credit until 2033 (LC 87/96 art. 33 II d).
        {"1257", TFinalidadeEntrada::UsoConsumo, true, false},
        {"2257", TFinalidadeEntrada::UsoConsumo, true, false},
        // By an industrial establishment, which consumes it in its industrialisation: credited (art.
        // 33 II b); so is the fuel it burns in its production, an input (art. 20; STJ EREsp
        // 1.775.781/SP). Its communication services stay without credit (art. 33 IV), and a code
        // of another buyer's nature (x253, a commercial establishment's electricity) does not change.
        {"1257", TFinalidadeEntrada::Comercializacao, true, true, true},
        {"2257", TFinalidadeEntrada::Comercializacao, true, true, true},
        {"1653", TFinalidadeEntrada::Comercializacao, true, true, true},
        {"2653", TFinalidadeEntrada::Comercializacao, true, true, true},
        {"1653", TFinalidadeEntrada::Comercializacao, false, false, true},  // untaxed: nothing to credit
        {"1302", TFinalidadeEntrada::UsoConsumo, true, false, true},
        {"1253", TFinalidadeEntrada::UsoConsumo, true, false, true},
        {"1556", TFinalidadeEntrada::UsoConsumo, true, false, true},
        {"1551", TFinalidadeEntrada::Ativo, true, false, true},
    };
    for (const auto &c : casos) {
        const int cfop = Cfop(QString::fromLatin1(c.cfop));
        EXPECT_EQ(FinalidadeEntrada(cfop, c.industrial), c.finalidade) << c.cfop << (c.industrial ? " industrial" : "");
        EXPECT_EQ(CreditaIcmsNoMes(cfop, c.tributado, c.industrial), c.credita) << c.cfop << (c.industrial ? " industrial" : "");
    }
}

// PIS/COFINS credit base of a purchase: the acquisition value with the IPI not recovered, less the
// purchase's ICMS (art. 3º §2º III of Leis 10.637/2002 and 10.833/2003, by Lei 14.592/2023).
TEST(EntradaCreditoPisCofins, BaseSemOIcmsDaAquisicao)
{
    struct { double aquisicao, ipi, icms, base; const char *origem; } casos[] = {
        // 1000 - 120 = 880.00 (PIS 1.65 % = 14.52, COFINS 7.6 % = 66.88)
        {1000, 0, 120, 880, "ICMS 12 % out of the base"},
        // 1000 + IPI 100 not recovered = 1100 - ICMS 120 = 980.00
        {1000, 100, 120, 980, "the IPI not recovered is acquisition cost"},
        {1000, 0, 0, 1000, "no ICMS"},
        {100, 0, 150, 0, "never below 0"},
    };
    for (const auto &c : casos)
        EXPECT_CENTS(BaseCreditoPisCofins(c.aquisicao, c.ipi, c.icms), c.base) << c.origem;
}

// The ST of an incoming item computed from its margin beside the supplier's value (Convênio ICMS
// 142/2018 cl. 13): goods 1,000.00, MVA 40 %, internal rate 18 % in Rio Grande do Sul.
TEST(EntradaIcmsSt, CalculadoPelaMargemAoLadoDoDocumento)
{
    struct {
        const char *nome;
        bool interestadual;
        double aliquota, icms, documento, base, valor, diferenca;
    } casos[] = {
        // from São Paulo at 12 %: MVA 1.40 x 0.88 / 0.82 = 1.502439; base 1,502.44; ST 270.4392 - 120.00
        // = 150.44; the document charged 132.00: 18.44 short
        {"interstate", true, 12, 120, 132, 1502.44, 150.44, -18.44},
        // within the state at 18 %: base 1,400.00; ST 252.00 - 180.00 = 72.00, as the document
        {"internal", false, 18, 180, 72, 1400, 72, 0},
    };
    for (const auto &c : casos) {
        TIcmsStEntrada s;
        s.mercadoria = 1000;
        s.margem = 40;
        s.aliquotaInterna = 18;
        s.aliquotaIcms = c.aliquota;
        s.icmsProprio = c.icms;
        s.interestadual = c.interestadual;
        s.valorDocumento = c.documento;
        CalculaIcmsStEntrada(s);
        EXPECT_CENTS(s.base, c.base) << c.nome;
        EXPECT_CENTS(s.valor, c.valor) << c.nome;
        EXPECT_CENTS(s.diferenca, c.diferenca) << c.nome;
    }
}

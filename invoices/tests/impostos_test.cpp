// Line values, taxes and totals of stand-alone invoices, worked by hand from the public rules.
#include "U_Nota_Avulsa_Impostos.h"
#include "U_Nota_Avulsa_Situacao.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <functional>

using namespace nota_avulsa;

namespace {

// Compares two amounts to the cent (the unrounded ones too: 80.004 is 80.00).
#define EXPECT_CENTS(a, b) EXPECT_EQ(std::llround((a) * 100), std::llround((b) * 100)) << #a

TEST(NotaAvulsaArredondamento, TruncarRedondaEPais)
{
    struct { double v, truncar; } casos[] = {
        {2.345, 2.35}, {2.344, 2.34}, {2.3449995, 2.35}, {4.9995, 5.00}, {0.0049, 0.00}, {-2.349, -2.34}};
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(Truncar(c.v), c.truncar) << c.v;
    EXPECT_DOUBLE_EQ(RedondaValores(2, 0.125), 0.12);  // ties to even
    EXPECT_DOUBLE_EQ(RedondaValores(2, 0.375), 0.38);
    EXPECT_DOUBLE_EQ(ArredondaValorPais(0.125, 2), 0.13);  // the database's ROUND: away from zero
    EXPECT_DOUBLE_EQ(ArredondaValorPais(2716.5, 0), 2717);
    EXPECT_EQ(CasasValorPais(5860, 1, 1), 0);
    EXPECT_EQ(CasasValorPais(5860, 2, 1), 2);
    EXPECT_EQ(CasasValorPais(1058, 1, 1), 2);
}

TEST(NotaAvulsaLinha, TabelaDeCasos)
{
    struct Caso {
        const char *nome;
        TLinha l;
        double total, baseIcms, icms, baseIpi, ipi, basePis, pis, baseCofins, cofins, despesas;
    };
    auto linha = [](double qtd, double unit) {
        TLinha l;
        l.unidade = "UN";
        l.quantidade = qtd;
        l.valorUnitario = unit;
        l.totalProdutosNota = qtd * unit;
        return l;
    };
    QVector<Caso> casos;
    {   // 10 x 100.00 at 18 %: base 1000.00, ICMS 180.00
        TLinha l = linha(10, 100);
        l.icms = 18;
        casos.append({"ICMS sem redução", l, 1000, 1000, 180, 1000, 0, 1000, 0, 1000, 0, 0});
    }
    {   // reduction 33.33 %: 333.30 off, base 666.70 at 12 % = 80.004 -> 80.00
        TLinha l = linha(10, 100);
        l.icms = 12;
        l.reducaoBaseIcms = 33.33;
        casos.append({"ICMS com redução", l, 1000, 666.70, 80.00, 1000, 0, 1000, 0, 1000, 0, 0});
    }
    {   // CF art. 155 §2º XI: a sale between contributors for resale leaves the IPI out of the
        // ICMS base: 2 x 250.00 at 18 % = 90.00 (the IPI 50.00 still due)
        TLinha l = linha(2, 250);
        l.ipi = 10;
        l.icms = 18;
        l.ipiNaBaseIcms = IpiNaBaseIcms(6102, 1, false);
        casos.append({"IPI fora da base do ICMS: revenda", l, 500, 500, 90, 500, 50, 500, 0, 500, 0, 0});
    }
    {   // LC 87/96 art. 13 §2º: sold to an end consumer the IPI 50.00 joins the base: 550.00 x 18 % = 99.00
        TLinha l = linha(2, 250);
        l.ipi = 10;
        l.icms = 18;
        l.ipiNaBaseIcms = IpiNaBaseIcms(6102, 1, true);
        casos.append({"IPI na base do ICMS: consumidor final", l, 500, 550, 99, 500, 50, 500, 0, 500, 0, 0});
    }
    {   // 10 x 100.00 less 10 %: the IPI 10 % is on the net 900.00 = 90.00 (RIPI art. 190, STF Tema 84)
        TLinha l = linha(10, 100);
        l.campoDesconto = "PERC";
        l.descontoPercentual = 10;
        l.ipi = 10;
        l.ipiNaBaseIcms = IpiNaBaseIcms(5101, 1, false);
        casos.append({"IPI sobre o líquido do desconto", l, 900, 900, 0, 900, 90, 900, 0, 900, 0, 0});
    }
    {   // freight of 50.00 charged on the invoice: IPI base 1050.00 (RIPI art. 190 §1º), IPI 105.00;
        // ICMS base to an end consumer 1000 + 50 + 105 = 1155.00 (LC 87/96 art. 13 §1º II b), 18 % = 207.90
        TLinha l = linha(10, 100);
        l.frete = 50;
        l.ipi = 10;
        l.icms = 18;
        l.ipiNaBaseIcms = IpiNaBaseIcms(5102, 9, true);
        // and the freight charged is revenue: PIS/COFINS bases 1050.00 (Leis 10.637/2002 and
        // 10.833/2003 art. 1º)
        casos.append({"Frete cobrado nas bases", l, 1000, 1155, 207.90, 1050, 105, 1050, 0, 1050, 0, 0});
    }
    {   // 10 % discount on 200.00: net 180.00; PIS 1.65 % = 2.97, COFINS 7.6 % = 13.68
        TLinha l = linha(2, 100);
        l.campoDesconto = "PERC";
        l.descontoPercentual = 10;
        l.aliquotaPis = 1.65;
        l.aliquotaCofins = 7.6;
        casos.append({"PIS/COFINS sobre o líquido", l, 180, 180, 0, 180, 0, 180, 2.97, 180, 13.68, 0});
    }
    {   // ICMS 180.00 out of the PIS/COFINS bases: 820.00 x 1.65 % = 13.53, x 7.6 % = 62.32
        TLinha l = linha(10, 100);
        l.icms = 18;
        l.aliquotaPis = 1.65;
        l.aliquotaCofins = 7.6;
        l.deduzIcmsPis = l.deduzIcmsCofins = true;
        casos.append({"ICMS fora da base PIS/COFINS", l, 1000, 1000, 180, 1000, 0, 820, 13.53, 820, 62.32, 0});
    }
    {   // line of 400.00 on a 1000.00 invoice with 50.00 expenses: share 20.00; base 420.00 x 12 % = 50.40;
        // the expenses charged to the buyer are revenue: PIS/COFINS bases 420.00 as well
        TLinha l = linha(4, 100);
        l.totalProdutosNota = 1000;
        l.despesasNota = 50;
        l.icms = 12;
        casos.append({"Rateio de despesas", l, 400, 420, 50.40, 420, 0, 420, 0, 420, 0, 20});
    }
    {   // Leis 10.637/2002 and 10.833/2003 art. 1º: the revenue billed, charged expenses included:
        // 400.00 + the share 20.00 = 420.00; PIS 1.65 % = 6.93, COFINS 7.6 % = 31.92
        TLinha l = linha(4, 100);
        l.totalProdutosNota = 1000;
        l.despesasNota = 50;
        l.aliquotaPis = 1.65;
        l.aliquotaCofins = 7.6;
        casos.append({"Despesas cobradas na base PIS/COFINS", l, 400, 420, 0, 420, 0, 420, 6.93, 420, 31.92, 20});
    }
    {   // What the invoice charges the buyer is its revenue, the freight charged on it included
        // (Leis 10.637/2002 and 10.833/2003 art. 1º; DL 1.598/77 art. 12; Solução de Consulta Cosit
        // 130/2018): 400.00 + the expenses' share 20.00 + the line's freight 30.00 = 450.00;
        // COFINS 7.6 % = 34.20. The IPI base takes the freight as well (RIPI art. 190 §1º).
        TLinha l = linha(4, 100);
        l.totalProdutosNota = 1000;
        l.despesasNota = 50;
        l.frete = 30;
        l.aliquotaCofins = 7.6;
        casos.append({"Frete cobrado na base PIS/COFINS", l, 400, 450, 0, 450, 0, 450, 0, 450, 34.20, 20});
    }
    {   // 1.5 kg at 3.333 = 4.9995, cut to 5.00
        TLinha l = linha(0, 3.333);
        l.unidade = "kg";
        l.peso = 1.5;
        l.totalProdutosNota = 5;
        casos.append({"Preço por peso", l, 5.00, 5.00, 0, 5.00, 0, 5.00, 0, 5.00, 0, 0});
    }
    {   // deferral of 33.33 % of 18.00: 12.0006 -> 12.00
        TLinha l = linha(1, 100);
        l.icms = 18;
        l.icmsDiferido = 33.33;
        casos.append({"ICMS diferido", l, 100, 100, 12.00, 100, 0, 100, 0, 100, 0, 0});
    }
    {   // country 5860, national currency, VAT 22 % inside 12345.60: tax 2716.032 -> 2716,
        // base 12345.60 - 2716 = 9629.60 -> 9630 (whole units)
        TLinha l = linha(10, 1234.56);
        l.icms = 22;
        l.ivaIncluso = true;
        l.casasPais = CasasValorPais(5860, 1, 1);
        casos.append({"IVA 5860", l, 12345.60, 9630, 2716, 12345.60, 0, 12345.60, 0, 12345.60, 0, 0});
    }
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CalculaValorTotal(c.l);
        EXPECT_CENTS(c.l.valorTotal, c.total);
        EXPECT_CENTS(c.l.baseCalculoIcms, c.baseIcms);
        EXPECT_CENTS(c.l.valorIcms, c.icms);
        EXPECT_CENTS(c.l.baseCalculoIpi, c.baseIpi);
        EXPECT_CENTS(c.l.ipiValor, c.ipi);
        EXPECT_CENTS(c.l.baseCalculoPis, c.basePis);
        EXPECT_CENTS(c.l.valorPis, c.pis);
        EXPECT_CENTS(c.l.baseCalculoCofins, c.baseCofins);
        EXPECT_CENTS(c.l.valorCofins, c.cofins);
        EXPECT_CENTS(c.l.despesasAcessorias, c.despesas);
    }
}

// Whether the IPI joins the ICMS base: CF art. 155 §2º XI and LC 87/96 art. 13 §2º leave it out
// only on a sale between contributors of goods for resale or industrialization.
TEST(NotaAvulsaLinha, IpiNaBaseDoIcmsPelaFinalidade)
{
    struct { const char *nome; int cfop, indicador; bool consumidorFinal, naBase; } casos[] = {
        {"venda de produção a contribuinte", 5101, 1, false, false},
        {"revenda interestadual a contribuinte", 6102, 1, false, false},
        {"venda com ST a contribuinte", 5405, 1, false, false},
        {"transferência de produção", 5151, 1, false, false},
        {"contribuinte consumidor final", 6101, 1, true, true},
        {"CFOP de venda a não contribuinte", 6107, 1, false, true},
        {"venda de ativo imobilizado", 5551, 1, false, true},
        {"destinatário isento de inscrição", 5101, 2, false, true},
        {"não contribuinte", 5102, 9, false, true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(IpiNaBaseIcms(c.cfop, c.indicador, c.consumidorFinal), c.naBase) << c.nome;
}

// A complementary invoice keeps its PIS/COFINS bases: once the ICMS is out of them (1000.00 less
// the ICMS 180.00 = 820.00) it is never taken again at each recompute.
TEST(NotaAvulsaLinha, ComplementarTiraOIcmsDaBasePisCofinsUmaVez)
{
    TLinha l;
    l.notaComplementar = true;
    l.icms = 18;
    l.baseCalculoIcms = 1000;
    l.valorIcms = 180;  // typed on the complementary line, kept (no value to recompute it from)
    l.aliquotaPis = 1.65;
    l.aliquotaCofins = 7.6;
    l.deduzIcmsPis = l.deduzIcmsCofins = true;
    l.baseCalculoPis = l.baseCalculoCofins = 1000;  // as typed
    DeduzIcmsBasesPisCofins(l);
    EXPECT_CENTS(l.baseCalculoPis, 820);
    EXPECT_CENTS(l.baseCalculoCofins, 820);
    for (int gravacao = 1; gravacao <= 3; ++gravacao) {
        SCOPED_TRACE(gravacao);
        CalculaValorTotal(l);
        EXPECT_CENTS(l.baseCalculoPis, 820);
        EXPECT_CENTS(l.baseCalculoCofins, 820);
        EXPECT_CENTS(l.valorIcms, 180);
    }
}

TEST(NotaAvulsaLinha, DescontoNotaComCupomMantemBruto)
{
    TLinha l;
    l.unidade = "UN";
    l.quantidade = 2;
    l.valorUnitario = 100;
    l.totalProdutosNota = 200;
    l.campoDesconto = "PERC";
    l.descontoPercentual = 10;
    l.notaComCupom = true;
    CalculaValorTotal(l);
    EXPECT_CENTS(l.valorTotal, 200);
    EXPECT_CENTS(l.descontoValor, 20);
    l.campoDesconto = "VALOR";
    l.descontoValor = 50;
    l.notaComCupom = false;
    CalculaValorTotal(l);
    EXPECT_CENTS(l.descontoPercentual, 25);
    EXPECT_CENTS(l.valorTotal, 150);
}

// A line typed by its total: the unit price that gives it (total plus discount less the expense
// share, over the quantity, or over the weight cut to cents for "KG"), the IPI over the same amount.
TEST(NotaAvulsaLinha, UnitarioPeloTotal)
{
    struct Caso {
        const char *nome, *ramo, *unidade;
        double quantidade, peso, total;
        const char *campoDesconto;
        double percentual, totalProdutos, despesas, ipi;
        double unitario, descontoValor, despesasLinha, ipiValor;
    } casos[] = {
        {"quantidade 4, total 100", "FRIG", "UN", 4, 0, 100, "", 0, 0, 0, 0, 25, 0, 0, 0},
        {"por peso, cortado ao centavo", "FRIG", "kg", 2, 1.5, 10, "", 0, 0, 0, 0, 6.67, 0, 0, 0},  // 6.6667
        {"agrícola divide pela quantidade", "AGRI", "KG", 4, 100, 100, "", 0, 0, 0, 0, 25, 0, 0, 0},
        {"desconto de 10 % sobre o total", "FRIG", "UN", 2, 0, 180, "PERC", 10, 0, 0, 0, 99, 18, 0, 0},  // (18 + 180) / 2
        {"despesas pela parte da linha, IPI", "FRIG", "UN", 1, 0, 100, "", 0, 400, 40, 10, 90, 0, 10, 9},  // 25 % of 40
        {"sem total de produtos a linha responde", "FRIG", "UN", 1, 0, 100, "", 0, 0, 40, 0, 60, 0, 40, 0},
        {"sem quantidade o preço fica", "FRIG", "UN", 0, 0, 100, "", 0, 0, 0, 0, 7.5, 0, 0, 0},
        {"sem peso o preço fica", "FRIG", "KG", 3, 0, 100, "", 0, 0, 0, 0, 7.5, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaPorTotal l;
        l.ramoAtividade = QString::fromLatin1(c.ramo);
        l.unidade = QString::fromLatin1(c.unidade);
        l.quantidade = c.quantidade;
        l.peso = c.peso;
        l.valorTotal = c.total;
        l.campoDesconto = QString::fromLatin1(c.campoDesconto);
        l.descontoPercentual = c.percentual;
        l.totalProdutosNota = c.totalProdutos;
        l.despesasNota = c.despesas;
        l.ipi = c.ipi;
        l.valorUnitario = 7.5;
        CalculaValorUnitario(l);
        EXPECT_CENTS(l.valorUnitario, c.unitario);
        EXPECT_CENTS(l.descontoValor, c.descontoValor);
        EXPECT_CENTS(l.despesasAcessorias, c.despesasLinha);
        EXPECT_CENTS(l.ipiValor, c.ipiValor);
    }
}

// The DIFAL destination base of a 1000.00 line at 12 % follows a changed quantity, weight or price:
// the full base, or for a registered contributor buying as end consumer (1000 - 120) / (1 - 20 %).
TEST(NotaAvulsaLinha, BaseDeDestinoAcompanhaAMudanca)
{
    struct Caso {
        const char *nome;
        bool mudou, contribuinte;
        double aliquotaDestino, fcp, baseAntes, baseDepois;
    } casos[] = {
        {"contribuinte consumidor final", true, true, 18, 2, 500, 1100},
        {"não contribuinte: a base cheia", true, false, 18, 2, 500, 1000},
        {"nada mudou: a base fica", false, true, 18, 2, 500, 500},
        {"sem DIFAL na linha", true, true, 0, 0, 0, 0},
        {"alíquotas somando 100 %", true, true, 98, 2, 500, 0},
    };
    for (const Caso &c : casos) {
        TLinha l;
        l.unidade = "UN";
        l.quantidade = 10;
        l.valorUnitario = 100;
        l.icms = 12;
        l.quantidadeMudou = c.mudou;
        l.contribuinteConsumidorFinal = c.contribuinte;
        l.aliquotaInternaDestino = c.aliquotaDestino;
        l.percentualCombatePobreza = c.fcp;
        l.baseDestino = c.baseAntes;
        CalculaValorTotal(l);
        EXPECT_CENTS(l.baseDestino, c.baseDepois) << c.nome;
        EXPECT_CENTS(l.valorIcms, 120) << c.nome;
    }
}

// The situation rules: every field opened and every value cleared, from a line whose four
// situations are taxed, changing one thing at a time.
TEST(NotaAvulsaSituacao, CamposAbertosEValoresZerados)
{
    auto ligados = [](const TCamposSituacao &r) {
        const std::pair<const char *, bool> todos[] = {
            {"reducao", r.reducao}, {"aliquotaIcms", r.aliquotaIcms}, {"baseIcmsComplemento", r.baseIcmsComplemento},
            {"valorIcmsComplemento", r.valorIcmsComplemento}, {"zeraReducao", r.zeraReducao}, {"zeraIcms", r.zeraIcms},
            {"camposIcmsTransferencia", r.camposIcmsTransferencia}, {"substituicao", r.substituicao},
            {"substituicaoComplemento", r.substituicaoComplemento}, {"reducaoStComplemento", r.reducaoStComplemento},
            {"zeraSubstituicao", r.zeraSubstituicao}, {"zeraSubstituicaoSemBase", r.zeraSubstituicaoSemBase},
            {"zeraReducaoSt", r.zeraReducaoSt}, {"zeraSubstituicaoERetido", r.zeraSubstituicaoERetido},
            {"modalidadeStDaIcms", r.modalidadeStDaIcms}, {"ipi", r.ipi}, {"valorIpiComplemento", r.valorIpiComplemento},
            {"baseIpiComplemento", r.baseIpiComplemento}, {"zeraIpi", r.zeraIpi}, {"aliquotaPis", r.aliquotaPis},
            {"aliquotaCofins", r.aliquotaCofins}, {"zeraPis", r.zeraPis}, {"zeraBasePis", r.zeraBasePis},
            {"zeraCofins", r.zeraCofins}, {"zeraBaseCofins", r.zeraBaseCofins}, {"situacaoPisCofins", r.situacaoPisCofins},
            {"basePisComplemento", r.basePisComplemento}, {"valorPisComplemento", r.valorPisComplemento},
            {"baseCofinsComplemento", r.baseCofinsComplemento}, {"valorCofinsComplemento", r.valorCofinsComplemento},
            {"aliquotaIva", r.aliquotaIva}, {"baseIvaComplemento", r.baseIvaComplemento}, {"valorIva", r.valorIva}};
        QStringList l;
        for (const auto &[nome, ligado] : todos)
            if (ligado)
                l << QString::fromLatin1(nome);
        return l.join(QLatin1Char(' '));
    };
    struct Caso {
        const char *nome;
        std::function<void(TTiposSituacao &, TContextoSituacao &)> muda;
        const char *esperado;
    } casos[] = {
        {"tudo tributado, sem redução", [](auto &, auto &) {},
         "aliquotaIcms zeraReducao zeraSubstituicao ipi aliquotaPis aliquotaCofins situacaoPisCofins aliquotaIva"},
        {"redução permitida", [](auto &t, auto &) { t.icmsReducao = 1; },
         "reducao aliquotaIcms zeraSubstituicao ipi aliquotaPis aliquotaCofins situacaoPisCofins aliquotaIva"},
        {"ICMS não tributado", [](auto &t, auto &) { t.icmsTributacao = 2; },
         "zeraIcms zeraSubstituicao ipi aliquotaPis aliquotaCofins situacaoPisCofins"},
        {"transferência com alíquota mantém o ICMS",
         [](auto &t, auto &c) {
             t.icmsTributacao = 2;
             c.transferenciaIcms = true;
             c.icms = 12;
         },
         "zeraSubstituicao ipi aliquotaPis aliquotaCofins situacaoPisCofins"},
        {"transferência na situação 090 abre base, alíquota e valor",
         [](auto &t, auto &c) {
             t.icmsTributacao = 2;
             c.transferenciaIcms = true;
             c.icms = 12;
             c.situacaoIcms090 = true;
         },
         "camposIcmsTransferencia zeraSubstituicao ipi aliquotaPis aliquotaCofins situacaoPisCofins"},
        {"substituição sem alíquota ST zera também o retido", [](auto &t, auto &) { t.icmsSubstituicao = 1; },
         "aliquotaIcms zeraReducao substituicao substituicaoComplemento zeraReducaoSt zeraSubstituicaoERetido "
         "modalidadeStDaIcms ipi aliquotaPis aliquotaCofins situacaoPisCofins aliquotaIva"},
        {"substituição com alíquota ST",
         [](auto &t, auto &c) {
             t.icmsSubstituicao = 1;
             c.aliquotaIcmsSt = 18;
         },
         "aliquotaIcms zeraReducao substituicao substituicaoComplemento zeraReducaoSt modalidadeStDaIcms ipi aliquotaPis "
         "aliquotaCofins situacaoPisCofins aliquotaIva"},
        {"IPI tributado à alíquota zero", [](auto &t, auto &) { t.ipiAliquotaZero = 1; },
         "aliquotaIcms zeraReducao zeraSubstituicao zeraIpi aliquotaPis aliquotaCofins situacaoPisCofins aliquotaIva"},
        {"PIS à alíquota zero decide a COFINS pelo tipo do PIS",
         [](auto &t, auto &) { t.pisAliquotaZero = 1; },
         "aliquotaIcms zeraReducao zeraSubstituicao ipi aliquotaCofins zeraPis zeraBasePis situacaoPisCofins aliquotaIva"},
        {"PIS não tributado leva a COFINS tributada", [](auto &t, auto &) { t.pisTributacao = 0; },
         "aliquotaIcms zeraReducao zeraSubstituicao ipi zeraPis zeraBasePis zeraCofins zeraBaseCofins situacaoPisCofins "
         "aliquotaIva"},
        {"alíquota não aplicável mantém as bases",
         [](auto &t, auto &) {
             t.pisTributacao = 2;
             t.cofinsTributacao = 3;
         },
         "aliquotaIcms zeraReducao zeraSubstituicao ipi zeraPis zeraCofins situacaoPisCofins aliquotaIva"},
        {"método B", [](auto &, auto &c) { c.metodoA = false; }, "aliquotaIcms zeraReducao zeraSubstituicao ipi aliquotaIva"},
        {"método B em nota complementar",
         [](auto &t, auto &c) {
             c.metodoA = false;
             c.complementar = true;
             t.pisAliquotaZero = 1;
         },
         "aliquotaIcms baseIcmsComplemento valorIcmsComplemento zeraReducao zeraSubstituicao ipi valorIpiComplemento "
         "baseIpiComplemento aliquotaCofins situacaoPisCofins basePisComplemento baseCofinsComplemento valorCofinsComplemento "
         "aliquotaIva baseIvaComplemento valorIva"},
    };
    for (const Caso &c : casos) {
        TTiposSituacao t;
        t.icmsTributacao = t.ipiTributacao = t.pisTributacao = t.cofinsTributacao = 1;
        TContextoSituacao ctx;
        c.muda(t, ctx);
        EXPECT_EQ(ligados(RegrasSituacao(t, ctx)), QString::fromLatin1(c.esperado)) << c.nome;
    }
}

TEST(NotaAvulsaIcmsSt, MvaComESemIpiNaBase)
{
    struct { const char *nome; bool ipiNaBase; double reducao, base, st; } casos[] = {
        // (1000 + 100 IPI) x 1.40 = 1540.00; x 18 % = 277.20 - 120.00 own ICMS = 157.20
        {"IPI na base", true, 0, 1540.00, 157.20},
        // 1000 x 1.40 = 1400.00; 252.00 - 120.00 = 132.00
        {"IPI fora da base", false, 0, 1400.00, 132.00},
        // 1540.00 less 20 % = 1232.00; 221.76 - 120.00 = 101.76
        {"Redução da base ST", true, 20, 1232.00, 101.76},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TIcmsSt s;
        s.valor = 1000;
        s.ipi = 100;
        s.ipiNaBase = c.ipiNaBase;
        s.mva = 40;
        s.reducaoSt = c.reducao;
        s.aliquotaInterna = 18;
        s.icmsProprio = 120;
        CalculaIcmsSt(s);
        EXPECT_CENTS(s.base, c.base);
        EXPECT_CENTS(s.valorSt, c.st);
    }
    TIcmsSt s;  // own ICMS above the substitution: nothing is due
    s.valor = 100;
    s.aliquotaInterna = 12;
    s.icmsProprio = 18;
    CalculaIcmsSt(s);
    EXPECT_EQ(s.valorSt, 0);
}

// The margin of an interstate operation adjusted (Convênio ICMS 142/2018 cl. 13 §2º), freight and
// insurance in the base (cl. 13 I), the poverty fund on the same base.
TEST(NotaAvulsaIcmsSt, MvaAjustadaNaOperacaoInterestadualComFreteESeguro)
{
    struct {
        const char *nome;
        double interestadual, icmsProprio, mvaAplicada, base, st, fcp;
    } casos[] = {
        // operation 1000 + 50 freight + 10 insurance = 1060; MVA 40 % adjusted:
        // 1.40 x (1 - 0.12) / (1 - 0.18) - 1 = 0.502439 (50.2439 %); 1060 x 1.502439 = 1592.585 -> 1592.59;
        // x 18 % = 286.6662 - own ICMS 12 % of 1060 = 127.20 -> 159.47; FCP-ST 2 % = 31.8518 -> 31.85
        {"interstate, margin adjusted", 12, 127.20, 50.2439, 1592.59, 159.47, 31.85},
        // within the state the margin stands: 1060 x 1.40 = 1484.00; 267.12 - 18 % of 1060 = 190.80 -> 76.32;
        // FCP-ST 2 % = 29.68
        {"internal, the margin as it is", 0, 190.80, 40, 1484.00, 76.32, 29.68},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TIcmsSt s;
        s.valor = 1000;
        s.frete = 50;
        s.seguro = 10;
        s.ipiNaBase = false;
        s.mva = 40;
        s.aliquotaInterna = 18;
        s.aliquotaInterestadual = c.interestadual;
        s.icmsProprio = c.icmsProprio;
        s.percentualFcpSt = 2;
        CalculaIcmsSt(s);
        EXPECT_NEAR(s.mvaAplicada, c.mvaAplicada, 0.00005);
        EXPECT_CENTS(s.base, c.base);
        EXPECT_CENTS(s.valorSt, c.st);
        EXPECT_CENTS(s.valorFcpSt, c.fcp);
    }
}

// The DIFAL of a line is worked out by the database rule billing shares: tests/difal_test.cpp.

TEST(NotaAvulsaDesoneracao, TiposDeTributacao)
{
    auto elegivel = [](int tipo) {
        TDesoneracao d;
        d.valorTotal = 1000;
        d.valorOperacao = 1000;
        d.aliquotaDesoneracao = 12;
        d.exigeBeneficio = d.empresaPossuiBeneficio = true;
        d.possuiResolucao33 = 1;
        d.codigoTipoTributacao = tipo;
        d.codigoAjuste = "SP10090721";
        return d;
    };
    {   // type 2, relief by the rate on the value with the tax inside: 120 / 0.88 = 136.363636...
        TDesoneracao d = elegivel(2);
        CalculaDesoneracao(d);
        EXPECT_NEAR(d.valorDesoneracao, 136.363636, 1e-6);
        EXPECT_EQ(d.motivo, 9);
        EXPECT_EQ(d.codigoAjusteLinha, "SP10090721");
    }
    {   // type 1, reduction type, 33.33 %: 1000 x (1 - 0.12 x 0.6667) / 0.88 - 1000 = 45.45
        TDesoneracao d = elegivel(1);
        d.codigoTipoReducao = 1;
        d.reducaoBaseIcms = 33.33;
        CalculaDesoneracao(d);
        EXPECT_CENTS(d.valorDesoneracao, 45.45);
    }
    {   // not eligible: a relief already there is cleared
        TDesoneracao d = elegivel(2);
        d.empresaPossuiBeneficio = false;
        d.valorDesoneracao = 10;
        d.motivo = 9;
        d.codigoAjusteLinha = "X";
        CalculaDesoneracao(d);
        EXPECT_EQ(d.valorDesoneracao, 0);
        EXPECT_EQ(d.motivo, 0);
        EXPECT_TRUE(d.codigoAjusteLinha.isEmpty());
    }
    {   // eligible without the resolution flag: left as it was
        TDesoneracao d = elegivel(2);
        d.possuiResolucao33 = 0;
        d.valorDesoneracao = 7;
        CalculaDesoneracao(d);
        EXPECT_EQ(d.valorDesoneracao, 7);
    }
}

TEST(NotaAvulsaIss, AliquotaEZero)
{
    double base = 0, valor = -1;
    CalculaISS(5, 1000, base, valor);
    EXPECT_CENTS(base, 1000);
    EXPECT_CENTS(valor, 50);
    CalculaISS(0, 1000, base, valor);
    EXPECT_CENTS(base, 1000);
    EXPECT_EQ(valor, 0);
}

TEST(NotaAvulsaTotais, IpiStIrrfIssEDespesas)
{
    QVector<TItemTotal> itens(2);
    itens[0].unidade = "UN";
    itens[0].quantidade = 10;
    itens[0].valorUnitario = 10;
    itens[0].descontoValor = 10;   // 10 % of 100.00
    itens[0].valorTotal = 90;
    itens[0].ipi = 10;
    itens[0].ipiValor = 9.70;      // 10 % of 90.00 + its 7.00 expense share
    itens[0].irrf = 1.5;           // 1.35: not above 10.00, not deducted
    itens[0].valorIcmsSt = 5;
    itens[1].unidade = "KG";
    itens[1].peso = 2.5;
    itens[1].valorUnitario = 3.333;  // 8.3325 -> 8.33
    itens[1].valorTotal = 8.33;
    TTotaisNota t;
    t.despesasAcessorias = 7;
    CalculaTotaisNota(itens, t);
    EXPECT_CENTS(t.totalProdutos, 108.33);
    EXPECT_CENTS(t.valorIpi, 9.70);  // the sum of the lines' IPI
    EXPECT_CENTS(t.descontoValor, 10);
    EXPECT_CENTS(t.valorIcmsSt, 5);
    EXPECT_CENTS(t.valorTotal, 120.03);  // 108.33 - 10 + 9.70 + 5 ST + 7 expenses
    EXPECT_EQ(t.peso, 2.5);
    EXPECT_EQ(t.quantidade, 10);

    QVector<TItemTotal> servico(1);  // IRRF 15.00 is deducted; ISS 50.00 when the company owes it
    servico[0].unidade = "UN";
    servico[0].quantidade = 1;
    servico[0].valorUnitario = 1000;
    servico[0].valorTotal = 1000;
    servico[0].irrf = 1.5;
    servico[0].iss = 5;
    TTotaisNota s;
    CalculaTotaisNota(servico, s);
    EXPECT_CENTS(s.valorTotal, 985);
    s.incideIss = true;
    CalculaTotaisNota(servico, s);
    EXPECT_CENTS(s.valorTotal, 935);

    TTotaisNota n;  // no item value: the typed product total stays; a negative total is 0
    n.totalProdutos = 40;
    n.descontosNota = 100;
    CalculaTotaisNota({}, n);
    EXPECT_EQ(n.totalProdutos, 40);
    EXPECT_EQ(n.valorTotal, 0);
    EXPECT_EQ(n.descontoValor, 100);
}

// The invoice's totals against the NF-e's own sums (vNF = vProd - vDesc + vST + vFrete + vOutro +
// vIPI, NT 2019.001 rules 537, 538 and 610) and the IRRF waived at 10.00 or less (Lei 9.430/96 art. 67).
TEST(NotaAvulsaTotais, DescontoIpiFreteEIrrfComoANFe)
{
    struct Caso {
        const char *nome;
        double quantidade, unitario, descontoItem, ipiItem, irrf, descontosNota, frete;
        double desconto, ipi, total;
    } casos[] = {
        // a discount row of 100.00 spread onto the only item: counted once, 1000 - 100 = 900.00
        {"desconto da nota rateado no item", 10, 100, 100, 0, 0, 100, 0, 100, 0, 900},
        // 10 x 100 less 10 %, IPI 10 % on the net 900.00 = 90.00: 1000 - 100 + 90 = 990.00
        {"IPI do item após o desconto", 10, 100, 100, 90, 0, 0, 0, 100, 90, 990},
        // freight 50.00 charged: in the total, 1000 + 50 = 1050.00
        {"frete cobrado na nota", 10, 100, 0, 0, 0, 0, 50, 0, 0, 1050},
        // 1.5 % of 666.67 = 10.00005, in cents 10.00: waived
        {"IRRF de 10,00 dispensado", 1, 666.67, 0, 0, 1.5, 0, 0, 0, 0, 666.67},
        // 1.5 % of 667.34 = 10.0101, in cents 10.01: deducted, 667.34 - 10.01 = 657.33
        {"IRRF de 10,01 retido", 1, 667.34, 0, 0, 1.5, 0, 0, 0, 0, 657.33},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QVector<TItemTotal> itens(1);
        itens[0].unidade = "UN";
        itens[0].quantidade = c.quantidade;
        itens[0].valorUnitario = c.unitario;
        itens[0].descontoValor = c.descontoItem;
        itens[0].valorTotal = c.quantidade * c.unitario - c.descontoItem;
        itens[0].ipi = c.ipiItem > 0 ? 10 : 0;
        itens[0].ipiValor = c.ipiItem;
        itens[0].irrf = c.irrf;
        TTotaisNota t;
        t.descontosNota = c.descontosNota;
        t.frete = c.frete;
        CalculaTotaisNota(itens, t);
        EXPECT_CENTS(t.descontoValor, c.desconto);
        EXPECT_CENTS(t.valorIpi, c.ipi);
        EXPECT_CENTS(t.valorTotal, c.total);
    }
}

}  // namespace

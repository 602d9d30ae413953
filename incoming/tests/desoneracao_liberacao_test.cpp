// The ICMS relief of an incoming item by its motive, the enabling of its fields, and the table of
// released values and their triggers, each case worked by hand from the rule it names.
#include "DesoneracaoEntrada.h"
#include "LiberacaoValoresItem.h"

#include <gtest/gtest.h>

using namespace erp::incoming;

namespace {

// Goods 1,000.00 as the ICMS base, relief rate 12 %, entered 10/12/2026; the company's state and
// the entry category give the EFD code "RS020001".
DesoneracaoEntrada Base(const char *metodo)
{
    DesoneracaoEntrada d;
    d.metodo = QString::fromLatin1(metodo);
    d.aliquota = 12;
    d.valorMercadoria = 1000;
    d.baseIcms = 1000;
    d.dataEntrada = QDate(2026, 12, 10);
    d.codigoAjusteBuscado = QStringLiteral("RS020001");
    return d;
}

// The company's benefit for the situation, with the authority's resolution.
DesoneracaoEntrada Beneficio(const char *metodo, int tipo)
{
    DesoneracaoEntrada d = Base(metodo);
    d.exigeBeneficio = d.possuiBeneficio = true;
    d.possuiResolucao = 1;
    d.tipoTributacao = tipo;
    return d;
}

DesoneracaoEntrada ComRelievoAnterior(DesoneracaoEntrada d)
{
    d.valorDesoneracao = 50;
    d.motivo = 9;
    d.codigoAjuste = QStringLiteral("RS020001");
    return d;
}

}  // namespace

// Motives of the NF-e's relieved ICMS (motDesICMS): 7 SUFRAMA, 8 sale to a public body, 9 other.
// The simple formula is the rate over the ICMS base, 12 % x 1,000.00 = 120.00; the gross-up the
// ICMS "por dentro" of the goods (LC 87/96 art. 13 §1º I): 1,000 / 0.88 x 0.12 = 136.3636...; the
// reduced one (1 - 0.12 x (1 - r)) x 1,000 / 0.88 - 1,000.
TEST(EntradaDesoneracaoMotivo, PorMetodoParceiroETributacao)
{
    const double grossUp = 1000.0 / 0.88 * 0.12;
    struct Caso {
        const char *origem;
        DesoneracaoEntrada d;
        double valor;
        int motivo;
        const char *codigo;
    };
    auto suframa = [](DesoneracaoEntrada d, QDate validade) {
        d.suframa = QStringLiteral("200123456");
        d.validadeSuframa = validade;
        return d;
    };
    auto publico = [](DesoneracaoEntrada d) {
        d.orgaoPublico = true;
        return d;
    };
    auto com = [](DesoneracaoEntrada d, auto f) {
        f(d);
        return d;
    };
    const QDate valida(2026, 12, 31), vencida(2026, 11, 30);
    const Caso casos[] = {
        {"M, SUFRAMA valid on the entry day, no benefit: motive 7 without a code", suframa(Base("METODO_M"), valida), 120, 7, ""},
        {"M, SUFRAMA valid until the entry day itself", suframa(Base("METODO_M"), QDate(2026, 12, 10)), 120, 7, ""},
        {"H, SUFRAMA valid: the same partner step", suframa(Base("METODO_H"), valida), 120, 7, ""},
        {"M, SUFRAMA valid, rate 0: value 0, the motive stays",
         com(ComRelievoAnterior(suframa(Base("METODO_M"), valida)), [](auto &d) { d.aliquota = 0; }), 0, 9, "RS020001"},
        {"M, public body without SUFRAMA: motive 8", publico(Base("METODO_M")), 120, 8, ""},
        {"M, public body whose SUFRAMA expired: motive 7", publico(suframa(Base("METODO_M"), vencida)), 120, 7, ""},
        {"H, SUFRAMA expired, no benefit: an earlier relief is cleared", ComRelievoAnterior(suframa(Base("METODO_H"), vencida)), 0, 0, ""},
        {"O with SUFRAMA: nothing changes, not even an earlier relief",
         ComRelievoAnterior(suframa(Base("METODO_O"), valida)), 50, 9, "RS020001"},
        {"P without SUFRAMA, benefit, taxation 2: gross-up with motive 9 and the looked-up code", Beneficio("METODO_P", 2), grossUp,
         9, "RS020001"},
        {"E, taxation 2 with the resolution", Beneficio("METODO_E", 2), grossUp, 9, "RS020001"},
        {"E, taxation 1 with deferral", com(Beneficio("METODO_E", 1), [](auto &d) { d.diferimento = 1; }), grossUp, 9, "RS020001"},
        {"E, taxation 1, reduction type without deferral, reduction 0: cleared",
         com(ComRelievoAnterior(Beneficio("METODO_E", 1)), [](auto &d) { d.tipoReducao = 2; }), 0, 0, ""},
        {"E, taxation 1, reduction type, reduction 20 %: (1 - 0.096) x 1,000 / 0.88 - 1,000",
         com(Beneficio("METODO_E", 1), [](auto &d) { d.tipoReducao = 2; d.reducaoIcms = 20; }), 0.904 * 1000 / 0.88 - 1000, 9,
         "RS020001"},
        {"E, taxation 1, neither deferral nor reduction: cleared", ComRelievoAnterior(Beneficio("METODO_E", 1)), 0, 0, ""},
        {"E without the resolution: no change", com(ComRelievoAnterior(Beneficio("METODO_E", 2)), [](auto &d) { d.possuiResolucao = 0; }),
         50, 9, "RS020001"},
        {"E: a resolution of 2 counts as none", com(ComRelievoAnterior(Beneficio("METODO_E", 2)), [](auto &d) { d.possuiResolucao = 2; }),
         50, 9, "RS020001"},
        {"M without the resolution: the simple formula, no code", com(Beneficio("METODO_M", 2), [](auto &d) { d.possuiResolucao = 0; }),
         120, 9, ""},
        {"M: any resolution but 0 counts", com(Beneficio("METODO_M", 3), [](auto &d) { d.possuiResolucao = 2; }), grossUp, 9, "RS020001"},
        {"E, the company asks for no benefit: an earlier relief is cleared",
         com(ComRelievoAnterior(Beneficio("METODO_E", 2)), [](auto &d) { d.exigeBeneficio = false; }), 0, 0, ""},
        {"E, no benefit for the situation: cleared",
         com(ComRelievoAnterior(Beneficio("METODO_E", 2)), [](auto &d) { d.possuiBeneficio = false; }), 0, 0, ""},
        {"E: the item's own code stays and is written again",
         com(Beneficio("METODO_E", 2), [](auto &d) { d.codigoAjuste = QStringLiteral("RS029999"); }), grossUp, 9, "RS029999"},
        {"another method leaves the item alone", ComRelievoAnterior(Beneficio("METODO_A", 2)), 50, 9, "RS020001"},
    };
    for (const Caso &c : casos) {
        DesoneracaoEntrada d = c.d;
        AplicaDesoneracaoICMS(d);
        EXPECT_NEAR(d.valorDesoneracao, c.valor, 1e-9) << c.origem;
        EXPECT_EQ(d.motivo, c.motivo) << c.origem;
        EXPECT_EQ(d.codigoAjuste, QString::fromLatin1(c.codigo)) << c.origem;
    }
}

// The relief fields: open for a customer return with a motive or a company that asks for the
// benefit, else for a special-regime category; the value exactly when released.
TEST(EntradaDesoneracaoMotivo, CamposDaDevolucaoEDoRegimeEspecial)
{
    struct {
        bool devolucao, motivo, exige;
        int regime;
        bool liberado;
        bool aliquota, valor, zera;
        const char *origem;
    } casos[] = {
        {true, true, false, 0, false, true, false, false, "a return whose item has a motive"},
        {true, false, true, 0, false, true, false, false, "a return of a company that asks for the benefit"},
        {true, false, false, 0, false, false, false, false, "a return without either: closed, nothing lost"},
        {false, false, false, 1, false, true, false, false, "a special-regime category"},
        {false, true, false, 0, false, false, false, false, "a motive keeps its relief"},
        {false, false, false, 0, false, false, false, true, "no return, no motive, no regime: the relief goes"},
        {false, false, false, 1, true, true, true, false, "released: the value may be typed"},
        {true, false, false, 0, true, false, true, false, "the value follows its release, whatever the rate"},
    };
    for (const auto &c : casos) {
        const HabilitacaoDesoneracao h = HabilitaCamposDesoneracao(c.devolucao, c.motivo, c.exige, c.regime, c.liberado);
        EXPECT_EQ(h.aliquota, c.aliquota) << c.origem;
        EXPECT_EQ(h.liberacao, c.aliquota) << c.origem;
        EXPECT_EQ(h.valor, c.valor) << c.origem;
        EXPECT_EQ(h.zera, c.zera) << c.origem;
    }
}

// The fields' exits: which releases a change withdraws and which bases and values the situation
// check then rewrites.
TEST(EntradaLiberacao, TabelaDosGatilhos)
{
    auto flags = [](const char *campo, bool mudou, unsigned liberados) {
        const GatilhoCampo *g = GatilhoDoCampo(QString::fromLatin1(campo));
        EXPECT_NE(g, nullptr) << campo;
        return g ? FlagsDoGatilho(*g, mudou, liberados) : FlagsVerificacao{};
    };
    auto retira = [](const char *campo) { return GatilhoDoCampo(QString::fromLatin1(campo))->retira; };
    // A new unit value: the six releases and the relief go; every base and value follows.
    EXPECT_EQ(retira("VALOR_UNITARIO_ITEM"), kSeisLiberacoes | LibDesoneracao);
    FlagsVerificacao todos;
    todos.atualiza_base = todos.atualiza_valor_imposto = todos.atualiza_base_ipi = todos.atualiza_valor_ipi =
        todos.atualiza_base_pis_cofins = todos.atualiza_base_iss = todos.atualiza_valor_pis = todos.atualiza_valor_cofins =
            todos.atualiza_valor_iss = todos.atualiza_valor_desoneracao = true;
    EXPECT_EQ(flags("VALOR_UNITARIO_ITEM", true, 0), todos);
    // Left unchanged with the ICMS value typed: no base of IPI, PIS/COFINS or ISS, the ICMS (and
    // so its relief split) kept.
    FlagsVerificacao f = flags("VALOR_UNITARIO_ITEM", false, LibIcms);
    EXPECT_TRUE(f.atualiza_base);
    EXPECT_FALSE(f.atualiza_valor_imposto || f.atualiza_valor_desoneracao || f.atualiza_base_ipi || f.atualiza_base_pis_cofins ||
                 f.atualiza_base_iss);
    EXPECT_TRUE(f.atualiza_valor_ipi && f.atualiza_valor_pis && f.atualiza_valor_cofins && f.atualiza_valor_iss);
    // The quantity, discounts, goods value and freight withdraw the six but not the relief.
    for (const char *c : {"QUANTIDADE_CONVERSAO", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA", "VALOR_FRETE"}) {
        EXPECT_EQ(retira(c), kSeisLiberacoes) << c;
        EXPECT_EQ(flags(c, true, 0), todos) << c;
    }
    // The item's IPI: the ICMS base and values (the IPI may enter the ICMS base) and the IPI base.
    EXPECT_EQ(retira("VALOR_IPI"), unsigned(LibBaseIcms | LibIcms | LibIpi));
    f = flags("VALOR_IPI", true, 0);
    EXPECT_TRUE(f.atualiza_base && f.atualiza_valor_imposto && f.atualiza_base_ipi && f.atualiza_valor_ipi);
    EXPECT_FALSE(f.atualiza_base_pis_cofins || f.atualiza_valor_pis || f.atualiza_base_iss);
    // The ICMS base typed: not rebuilt itself; its value and, when it changed, the PIS/COFINS follow.
    EXPECT_EQ(retira("BASE_CALCULO_ICMS"), unsigned(LibIcms | LibPis | LibCofins));
    f = flags("BASE_CALCULO_ICMS", true, 0);
    EXPECT_FALSE(f.atualiza_base);
    EXPECT_TRUE(f.atualiza_valor_imposto && f.atualiza_base_pis_cofins && f.atualiza_valor_pis && f.atualiza_valor_cofins);
    f = flags("BASE_CALCULO_ICMS", false, 0);
    EXPECT_FALSE(f.atualiza_base_pis_cofins || f.atualiza_valor_pis || f.atualiza_valor_cofins);
    // Rates: each its own value.
    f = flags("ALIQUOTA_PERCENTUAL_COFINS", true, 0);
    EXPECT_EQ(retira("ALIQUOTA_PERCENTUAL_COFINS"), unsigned(LibCofins));
    EXPECT_TRUE(f.atualiza_valor_cofins);
    EXPECT_FALSE(f.atualiza_valor_pis || f.atualiza_valor_imposto);
    f = flags("ALIQUOTA_ISS", true, LibIss);
    EXPECT_FALSE(f.atualiza_valor_iss) << "still released: the value stays";
    // The relief rate: its own release and value only.
    EXPECT_EQ(retira("ALIQUOTA_DESONERACAO"), unsigned(LibDesoneracao));
    f = flags("ALIQUOTA_DESONERACAO", false, 0);
    EXPECT_TRUE(f.atualiza_valor_desoneracao);
    EXPECT_FALSE(f.atualiza_valor_imposto || f.atualiza_base);
    // The ICMS value typed runs no check; the ICMS of the NF-e rebuilds the PIS/COFINS bases, but
    // only when it changed.
    EXPECT_FALSE(GatilhoDoCampo(QStringLiteral("VALOR_ICMS_NFE"))->verifica);
    const GatilhoCampo *destacado = GatilhoDoCampo(QStringLiteral("valor_icms_destacado_nfe"));
    EXPECT_TRUE(destacado->soQuandoMudou);
    EXPECT_TRUE(FlagsDoGatilho(*destacado, true, 0).atualiza_base_pis_cofins);
    // A new situation withdraws its own tax's releases only.
    EXPECT_EQ(retira("CODIGO_SITUACAO_TRIBUTARIA"), unsigned(LibIcms));
    EXPECT_EQ(retira("SITUACAO_TRIBUTARIA_IPI"), unsigned(LibIpi));
    EXPECT_EQ(retira("SITUACAO_TRIBUTARIA_PIS"), unsigned(LibPis | LibCofins));
    EXPECT_EQ(flags("SITUACAO_TRIBUTARIA_PIS", false, 0).atualiza_base_pis_cofins, false);
    // The discount switch: everything again.
    EXPECT_EQ(flags("NAO_CONSIDERA_DESCONTO", true, 0), todos);
    // A withdrawal runs base first, then ICMS, IPI, COFINS, PIS, ISS.
    EXPECT_EQ(kOrdemLiberacoes[0], LibBaseIcms);
    EXPECT_EQ(kOrdemLiberacoes[3], LibCofins);
    EXPECT_EQ(kOrdemLiberacoes[4], LibPis);
    EXPECT_EQ(GatilhoDoCampo(QStringLiteral("DETALHES")), nullptr);
}

// "ICMS Destacado Nota": typed apart only for an ICMS situation that is not taxed, on an open invoice.
TEST(EntradaLiberacao, IcmsDestacadoEPadroesPisCofins)
{
    struct {
        const char *situacao;
        int tipo;
        bool aberto;
    } casos[] = {{"A", 2, true},  {"A", 0, true},  {"", 3, true},  {"A", 1, false}, {"A", -1, false},
                 {"F", 2, false}, {"C", 2, false}, {"O", 2, false}, {"R", 2, false}, {"D", 2, true}};
    for (const auto &c : casos)
        EXPECT_EQ(IcmsDestacadoNfeAberto(QString::fromLatin1(c.situacao), c.tipo), c.aberto) << c.situacao << c.tipo;
    // Non-cumulative PIS 1.65 % and COFINS 7.6 % (Lei 10.637/2002 art. 2º, Lei 10.833/2003 art. 2º);
    // cumulative 0.65 % and 3 % (Lei 9.718/1998 art. 8º, LC 70/1991).
    const AliquotasPisCofins nc = AliquotasPisCofinsPadrao(1, 1.65, 7.6, 0.65, 3);
    EXPECT_DOUBLE_EQ(nc.pis, 1.65);
    EXPECT_DOUBLE_EQ(nc.cofins, 7.6);
    const AliquotasPisCofins c = AliquotasPisCofinsPadrao(2, 1.65, 7.6, 0.65, 3);
    EXPECT_DOUBLE_EQ(c.pis, 0.65);
    EXPECT_DOUBLE_EQ(c.cofins, 3);
    EXPECT_TRUE(CreditaPisCofinsDaSituacao(1, 1));
    EXPECT_FALSE(CreditaPisCofinsDaSituacao(1, 0));
    EXPECT_FALSE(CreditaPisCofinsDaSituacao(2, 1));
}

/*
 * Turns the exit of an item field into the set of tax bases and values to recompute, driven by a
 * constant table. GatilhoDoCampo finds the field's row, the releases named there are withdrawn,
 * and FlagsDoGatilho resolves the row's rules against the switches still ticked. That order
 * matters: a switch read before its withdrawal would still count as a typed value and hold back
 * the recomputation. The remaining functions are small decisions made from their arguments alone.
 * Nothing here touches a dataset or keeps state between calls.
 */
#include "LiberacaoValoresItem.h"

namespace erp::incoming {

namespace {

// One-letter aliases keep the rows below aligned in columns. Each letter's meaning depends on its
// position, which selects the flag and, for N, the release switch consulted.
constexpr Regra F = Regra::Falso, N = Regra::NaoLiberado, M = Regra::Mudou, V = Regra::Verdadeiro;
// Used by the unit price row alone. A new unit price also withdraws a typed relief, whereas a new
// discount or freight leaves it standing.
constexpr unsigned kSeisEDesoneracao = kSeisLiberacoes | LibDesoneracao;

// A value field of the goods: every base follows a change, every value not typed by hand.
#define VALOR_DA_MERCADORIA {N, N, M, N, M, M, N, N, N, F}

// clang-format off
const GatilhoCampo kGatilhos[] = {
    // campo                        retira                          check  só mudou  base imp  bIPI vIPI bPC  bISS vPIS vCOF vISS des   seguimento
    {"VALOR_UNITARIO_ITEM",         kSeisEDesoneracao,              true,  false, VALOR_DA_MERCADORIA, Seguimento::Nenhum},
    {"PERCENTUAL_DESCONTO_ITEM",    kSeisLiberacoes,                true,  false, VALOR_DA_MERCADORIA, Seguimento::Nenhum},
    {"VALOR_MERCADORIA",            kSeisLiberacoes,                true,  false, VALOR_DA_MERCADORIA, Seguimento::Nenhum},
    {"VALOR_DESCONTO_ITEM",         kSeisLiberacoes,                true,  false, VALOR_DA_MERCADORIA, Seguimento::Nenhum},
    {"QUANTIDADE_CONVERSAO",        kSeisLiberacoes,                true,  false, VALOR_DA_MERCADORIA, Seguimento::Nenhum},
    {"VALOR_FRETE",                 kSeisLiberacoes,                true,  false, VALOR_DA_MERCADORIA, Seguimento::Nenhum},
    {"VALOR_IPI",                   LibBaseIcms | LibIcms | LibIpi, true,  false, {N, N, M, N, F, F, F, F, F, F}, Seguimento::Nenhum},
    {"ICMS",                        LibIcms,                        true,  false, {F, N, F, F, F, F, F, F, F, F}, Seguimento::AliquotaIcms},
    {"REDUCAO_ICMS",                LibIcms,                        true,  false, {N, N, F, F, F, F, F, F, F, F}, Seguimento::Desoneracao},
    {"BASE_CALCULO_ICMS",           LibIcms | LibPis | LibCofins,   true,  false, {F, N, F, F, M, F, M, M, F, F}, Seguimento::DiferencialItem},
    {"VALOR_ICMS_NFE",              0,                              false, false, {F, F, F, F, F, F, F, F, F, F}, Seguimento::IcmsDestacadoPisCofins},
    {"ALIQUOTA_DESONERACAO",        LibDesoneracao,                 true,  false, {F, F, F, F, F, F, F, F, F, N}, Seguimento::Desoneracao},
    {"ALIQUOTA_ESTADO_ORIGEM",      0,                              false, true,  {F, F, F, F, F, F, F, F, F, F}, Seguimento::Diferencial},
    {"IPI",                         LibIpi,                         true,  false, {F, F, F, N, F, F, F, F, F, F}, Seguimento::ValorUnitario},
    {"BASE_CALCULO_IPI",            LibIpi,                         true,  false, {F, F, F, N, F, F, F, F, F, F}, Seguimento::Nenhum},
    {"BASE_CALCULO_PIS",            LibPis | LibCofins,             true,  false, {F, F, F, F, F, F, N, N, F, F}, Seguimento::Nenhum},
    {"BASE_CALCULO_COFINS",         LibCofins,                      true,  false, {F, F, F, F, F, F, N, N, F, F}, Seguimento::Nenhum},
    {"ALIQUOTA_PERCENTUAL_PIS",     LibPis,                         true,  false, {F, F, F, F, F, F, N, F, F, F}, Seguimento::ValorUnitario},
    {"ALIQUOTA_PERCENTUAL_COFINS",  LibCofins,                      true,  false, {F, F, F, F, F, F, F, N, F, F}, Seguimento::ValorUnitario},
    {"VALOR_ICMS_DESTACADO_NFE",    0,                              true,  true,  {F, F, F, F, V, F, N, N, F, F}, Seguimento::Nenhum},
    {"BASE_CALCULO_ISS",            LibIss,                         true,  false, {F, F, F, F, F, F, F, F, N, F}, Seguimento::Nenhum},
    {"ALIQUOTA_ISS",                LibIss,                         true,  false, {F, F, F, F, F, F, F, F, N, F}, Seguimento::Nenhum},
    {"ICMS_DIFERIDO",               0,                              true,  false, {F, N, F, F, F, F, F, F, F, F}, Seguimento::Nenhum},
    // The situations: a new code withdraws the releases of its own tax.
    {"CODIGO_SITUACAO_TRIBUTARIA",  LibIcms,                        true,  false, {F, N, F, F, F, F, F, F, F, F}, Seguimento::Nenhum},
    {"SITUACAO_TRIBUTARIA_IPI",     LibIpi,                         true,  false, {F, F, M, N, F, F, F, F, F, F}, Seguimento::Nenhum},
    {"SITUACAO_TRIBUTARIA_PIS",     LibPis | LibCofins,             true,  false, {F, F, F, F, M, F, N, N, F, F}, Seguimento::Nenhum},
    // "Não Considerar Desconto nos Impostos": every base and value again.
    {"NAO_CONSIDERA_DESCONTO",      kSeisLiberacoes,                true,  false, {V, V, V, V, V, V, V, V, V, F}, Seguimento::Nenhum},
};
// clang-format on

#undef VALOR_DA_MERCADORIA

// The switch that releases the value (or base) each flag writes; 0 for the base flags of IPI,
// PIS/COFINS and ISS, which no switch holds.
constexpr unsigned kLiberacaoDaFlag[10] = {LibBaseIcms, LibIcms, 0, LibIpi, 0, 0, LibPis, LibCofins, LibIss, LibDesoneracao};

}  // namespace

// Case is ignored, so "valor_frete" finds VALOR_FRETE. The pointer refers to the constant table:
// it stays valid for the whole run and must not be deleted. Callers have to handle nullptr, the
// answer for a field without a row.
const GatilhoCampo *GatilhoDoCampo(const QString &campo)
{
    for (const GatilhoCampo &g : kGatilhos)
        if (campo.compare(QLatin1String(g.campo), Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

// Reads only the rules of the row; withdrawing `retira` and honouring `verifica` and
// `soQuandoMudou` are left to the caller. Example: VALOR_IPI changed with only LibPis still ticked
// gives true for the ICMS base and value and the IPI base and value, false for the PIS/COFINS and
// ISS flags, and true for the relief through the last step.
FlagsVerificacao FlagsDoGatilho(const GatilhoCampo &g, bool mudou, unsigned liberados)
{
    // Not initialised, because the switch assigns every element. A new Regra value needs its own
    // case here, or its flag would be read undefined.
    bool f[10];
    for (int k = 0; k < 10; ++k) {
        switch (g.regras[k]) {
        case Regra::Falso: f[k] = false; break;
        // Where the mask is 0 this test is true whatever is ticked, so N would act like V on the
        // IPI, PIS/COFINS and ISS base flags. The table uses M, V or F there.
        case Regra::NaoLiberado: f[k] = (liberados & kLiberacaoDaFlag[k]) == 0; break;
        case Regra::Mudou: f[k] = mudou; break;
        case Regra::Verdadeiro: f[k] = true; break;
        }
    }
    // The indexes tie three orders together: the columns of `regras`, the entries of
    // kLiberacaoDaFlag and these members. Moving one means moving all three.
    FlagsVerificacao r;
    r.atualiza_base = f[0];
    r.atualiza_valor_imposto = f[1];
    r.atualiza_base_ipi = f[2];
    r.atualiza_valor_ipi = f[3];
    r.atualiza_base_pis_cofins = f[4];
    r.atualiza_base_iss = f[5];
    r.atualiza_valor_pis = f[6];
    r.atualiza_valor_cofins = f[7];
    r.atualiza_valor_iss = f[8];
    r.atualiza_valor_desoneracao = f[9];
    // A recomputed ICMS value carries the relief of a special regime along (the value due and the
    // relieved value are one split), unless the relieved value was typed.
    if (r.atualiza_valor_imposto && !(liberados & LibDesoneracao))
        r.atualiza_valor_desoneracao = true;
    return r;
}

// Only the first letter of the situation counts, in upper case, and an empty situation closes
// nothing by itself. With an open invoice, types 0 and 2 give true, 1 and -1 give false.
bool IcmsDestacadoNfeAberto(const QString &situacaoNota, int tipoTributacao)
{
    for (QLatin1Char c : {QLatin1Char('C'), QLatin1Char('F'), QLatin1Char('O'), QLatin1Char('R')})
        if (situacaoNota.startsWith(c))
            return false;
    return tipoTributacao >= 0 && tipoTributacao != 1;
}

// Only incidence 1 picks the first pair; 0 or an unknown code falls to the cumulative one. For
// example, (2, 1.65, 7.6, 0.65, 3) returns 0.65 and 3. The four rates share one type, so swapped
// arguments would compile unnoticed.
AliquotasPisCofins AliquotasPisCofinsPadrao(int incidenciaEmpresa, double pisNaoCumulativo, double cofinsNaoCumulativo,
                                            double pisCumulativo, double cofinsCumulativo)
{
    if (incidenciaEmpresa == 1)
        return {pisNaoCumulativo, cofinsNaoCumulativo};
    return {pisCumulativo, cofinsCumulativo};
}

// Both arguments must be exactly 1: a taxed situation that stays out of the average cost, (1, 0),
// gives no credit.
bool CreditaPisCofinsDaSituacao(int tipoTributacao, int incideCustoMedio)
{
    return tipoTributacao == 1 && incideCustoMedio == 1;
}

}  // namespace erp::incoming

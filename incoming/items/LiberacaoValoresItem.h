#pragma once
// Released tax values of an incoming-invoice item and what recomputes them, as one table: for
// each field of the item editor whose exit (or click) recomputes the taxes, which releases a
// change withdraws, and which bases and values the situation check may then rewrite. A value the
// user released (typed by hand) is never rewritten: a value flag is the negation of its release
// switch, read after the withdrawal; a base flag follows whether the field changed.
//
// Also small decisions of the tax pages that belong to the same mechanism: the "ICMS Destacado
// Nota" lock, the PIS/COFINS default rates of a situation and its stock-cost credit switches.
#include <QString>

namespace erp::incoming {

// The release switches, in the order a withdrawal runs them.
enum Liberacao : unsigned {
    LibBaseIcms = 1u << 0,     // TRIBUTACAO_ALTERADA_MANUAL: the ICMS base typed
    LibIcms = 1u << 1,         // LIBERADO_VALOR_ICMS_NFE
    LibIpi = 1u << 2,          // LIBERADO_VALOR_IPI_NFE
    LibCofins = 1u << 3,       // LIBERADO_VALOR_COFINS_NFE
    LibPis = 1u << 4,          // LIBERADO_VALOR_PIS_NFE
    LibIss = 1u << 5,          // LIBERADO_VALOR_ISS
    LibDesoneracao = 1u << 6,  // LIBERA_VALOR_DESONERACAO1: the relieved ICMS typed
};
inline constexpr unsigned kSeisLiberacoes = LibBaseIcms | LibIcms | LibIpi | LibCofins | LibPis | LibIss;
inline constexpr Liberacao kOrdemLiberacoes[] = {LibBaseIcms, LibIcms, LibIpi, LibCofins, LibPis, LibIss, LibDesoneracao};

// How a flag of the situation check is set by a field's exit.
enum class Regra : unsigned char {
    Falso,        // not listed: false
    NaoLiberado,  // the negation of the value's (or base's) release switch
    Mudou,        // the field's value changed
    Verdadeiro,   // always
};

// The flags of verifica_situacao, in its order.
struct FlagsVerificacao {
    bool atualiza_base = false, atualiza_valor_imposto = false, atualiza_base_ipi = false, atualiza_valor_ipi = false,
         atualiza_base_pis_cofins = false, atualiza_base_iss = false, atualiza_valor_pis = false,
         atualiza_valor_cofins = false, atualiza_valor_iss = false, atualiza_valor_desoneracao = false;
    bool operator==(const FlagsVerificacao &) const = default;
};

// What a field's exit does after its own first steps.
enum class Seguimento : unsigned char {
    Nenhum,
    ValorUnitario,           // the unit cost
    AliquotaIcms,            // a transfer or special-regime "090" opens rate and base; the relief fields by the category
    Desoneracao,             // on change, the relief by its motive
    DiferencialItem,         // the rate difference of the item
    IcmsDestacadoPisCofins,  // on change, the ICMS shown on the NF-e and the PIS/COFINS follow the ICMS value
    Diferencial,             // on change, the rate difference and its value
};

struct GatilhoCampo {
    const char *campo;      // the item column the field edits
    unsigned retira;        // releases withdrawn when the value changed (in kOrdemLiberacoes' order)
    bool verifica;          // runs the situation check
    bool soQuandoMudou;     // nothing at all when the value did not change
    // atualiza_base, _valor_imposto, _base_ipi, _valor_ipi, _base_pis_cofins, _base_iss, _valor_pis,
    // _valor_cofins, _valor_iss, _valor_desoneracao
    Regra regras[10];
    Seguimento seguimento;
};

// The field's row; nullptr for a field that recomputes nothing.
const GatilhoCampo *GatilhoDoCampo(const QString &campo);

// The flags of the situation check after a field's exit: `liberados` is the set of switches
// ticked after the withdrawal. Whenever the ICMS value is recomputed the special regime's relief
// split follows (unless its relieved value is released): the ICMS due and the relieved value are
// one computation, and recomputing one alone would leave the full ICMS as due.
FlagsVerificacao FlagsDoGatilho(const GatilhoCampo &g, bool mudou, unsigned liberados);

// "ICMS Destacado Nota": closed on an invoice cancelled, closed, awaiting analysis or denied
// ("C", "F", "O", "R") and on an item without ICMS situation (taxation type below 0); otherwise
// open exactly when the situation is not taxed (taxation type other than 1), where the NF-e's ICMS
// is typed apart from the item's own.
bool IcmsDestacadoNfeAberto(const QString &situacaoNota, int tipoTributacao);

// The default rates of a PIS/COFINS situation for the company: the non-cumulative regime's
// (incidence 1, the default) or the cumulative regime's (Lei 10.637/2002, 10.833/2003 and
// Lei 9.718/1998).
struct AliquotasPisCofins {
    double pis = 0, cofins = 0;
};
AliquotasPisCofins AliquotasPisCofinsPadrao(int incidenciaEmpresa, double pisNaoCumulativo, double cofinsNaoCumulativo,
                                            double pisCumulativo, double cofinsCumulativo);
// "PIS (-)" and "COFINS (-)": the situation is taxed and its tax enters the average cost.
bool CreditaPisCofinsDaSituacao(int tipoTributacao, int incideCustoMedio);

}  // namespace erp::incoming

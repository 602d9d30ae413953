#pragma once
// Tax computations of an incoming-invoice item, as plain functions over values: the ICMS relief
// split, the rate difference (DIF) with its base and value, the DIFAL split of the DIFAL tab, the
// exclusion of the ICMS and the poverty fund from the PIS/COFINS bases, the CIAP instalments of a
// fixed asset and its depreciation base. The item editor copies the item's fields in, calls these
// and writes the results back.
//
// Amounts are doubles as the item row stores them, rounded on their decimal form (platform/rtl
// Math.h): RedondaValores is two decimals with ties to the even cent. The CIAP instalments are
// Currency, so that they add up to the credit exactly.
//
// The DIFAL itself (single and double base) is the stand-alone invoices' computation
// (nota_avulsa::CalculaDifal, invoices/U_Nota_Avulsa_Impostos.h), called here: the tax due to the
// destination state is the same whether the company sells to or buys from another state. What
// differs on an entry is said where it applies.
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

#include <optional>

namespace erp::incoming {

// ICMS relief of a special regime: the ICMS due U = (base - base x relief / 100) x rate / 100 and
// the full ICMS F = base x rate / 100, each rounded to the cent with ties to even; the relieved
// value is F - U of the rounded amounts, so that due and relieved add up to the full ICMS.
void CalculaDesoneracaoICMS(double &valorIcms, double &valorDesonerado, double base, double aliquota,
                            double aliquotaDesoneracao);

// The purpose of an entry by its CFOP: goods for resale or industrialisation (and anything else
// that carries the credit of the month), use and consumption (x407, x556, x557, fuel x653, and the
// electricity and communication services the law does not yet let the buyer credit), a fixed asset
// (x406, x551-x554), whose ICMS is credited in forty-eight monthly instalments of the CIAP, or an
// entry that gives no credit at all (goods for a service under the ISSQN, x128; a third party's
// asset, x555). The list, with the rule behind each code, is kFinalidadesSemCredito in the .cpp.
enum class TFinalidadeEntrada { Comercializacao, UsoConsumo, Ativo, SemCredito };
struct TFinalidadeCfop {
    int operacao;  // the CFOP's last three digits
    TFinalidadeEntrada finalidade;
    const char *fundamento;
};
// The purpose also depends on who buys: an industrial establishment (erp_fis.estabelecimento_
// industrial, the header's ESTABELECIMENTO_INDUSTRIAL) consumes the electricity it
// buys under contracted demand (x257) and its fuel (x653) in its industrialisation, and credits
// them; any other establishment does not.
TFinalidadeEntrada FinalidadeEntrada(int cfop, bool industrial);
// The codes whose purpose takes the credit of the month away from such an establishment, with
// their rules.
QList<TFinalidadeCfop> FinalidadesSemCredito(bool industrial);
// Whether the purpose of the entry allows the ICMS and IPI credits of the month at all (see the
// list). The item's switches "ICMS (-)" and "IPI (-)" cannot credit against it.
bool CreditoPelaFinalidade(int cfop, bool industrial);
// Whether the item's ICMS is a credit of the month: a taxed situation on an entry whose purpose
// allows it.
bool CreditaIcmsNoMes(int cfop, bool tributado, bool industrial);
// The CFOP of a text as the item stores it ("2.556", "2556"); 0 when it has no digit.
int Cfop(const QString &texto);
// Whether the IPI of an entry joins its ICMS base: the operation decides, not the material (CF art.
// 155 §2º XI): out of it when the goods are bought for resale or industrialisation, in it for use,
// consumption or a fixed asset.
bool IpiNaBaseIcmsEntrada(int cfop, bool industrial);

// The ICMS substitution of an incoming item computed from the margin (the stand-alone invoices'
// nota_avulsa::CalculaIcmsSt, Convênio ICMS 142/2018 cl. 13), set beside what the supplier's
// document charged, which stands: base = (goods + IPI + freight + expenses - discount) x (1 + MVA),
// the margin adjusted when the supplier is in another state (the interstate rate the item's own
// ICMS rate), less the base reduction; ST = base x internal rate - own ICMS. The difference is
// the document's value less the computed one.
struct TIcmsStEntrada {
    // in
    double mercadoria = 0, ipi = 0, frete = 0, despesas = 0, desconto = 0;
    double margem = 0, reducao = 0, aliquotaInterna = 0, aliquotaIcms = 0, icmsProprio = 0;
    bool interestadual = false;
    double valorDocumento = 0;
    // out
    double base = 0, valor = 0, diferenca = 0;
};
void CalculaIcmsStEntrada(TIcmsStEntrada &s);

// PIS/COFINS credit base of a purchase (Leis 10.637/2002 and 10.833/2003, art. 3º §2º III, as
// Lei 14.592/2023 wrote it): the acquisition value (goods + expenses - discount + freight) with
// the IPI that is not recovered, less the ICMS of the purchase, for every supplier; never below 0.
double BaseCreditoPisCofins(double valorAquisicao, double ipiNaoRecuperavel, double icmsAquisicao);

// The rate difference of an entry from another state: the destination's internal rate less the
// interstate rate, an empty rate counting as 0. Nothing is due when the interstate rate is not
// below the internal one (LC 87/96 art. 13 §3º: the difference between the internal and the
// interstate rate), so the difference is then 0 and never the absolute value.
double CalculaDiferencialAliquota(double aliquotaInterna, double aliquotaOrigem);

// The calculation form of the DIFAL: "U" single base (the value of the operation), any other code
// the double base of LC 87/96 art. 13 §6º (the operation value less the origin's ICMS, grossed up by
// the destination's internal rate).
bool FormaBaseUnica(const QString &forma);

// Which calculation form applies to an item. The entry-tax rules count only in automatic mode (a
// start date set and the unified incoming invoice on); a rule matches the states, the entry
// category and the entry day within its dates (an empty bound is open), and each of its selectors
// (establishment nature and framing, fiscal class, CFOP, CST) is "any" (0, or "0"/empty for the
// CST) or the item's, an item's selector of 0 or empty matching any rule. The rule naming more of
// nature, framing and fiscal class wins (all three first, then nature and framing, nature and
// class, framing and class, nature alone, class alone, framing alone, none); among rules of the same
// rank the latest start date, then the highest id, so the same data always give the same form. No
// rule: the fiscal class's form when it overrides the rules, else the supplier's (empty when the
// supplier has none), else "U".
bool EntradaImpostoAutomatica(const QString &inicioImpostoEntradaAuto, double ativaNotaEntradaUnificada);
struct RegraFormaDifal {
    qint64 id = 0;
    QString forma;
    double naturezaEstabelecimento = 0, enquadramentoEstabelecimento = 0, idClassificacaoFiscal = 0, cfop = 0;
    QString cst;
    QDate dataInicial, dataFinal;
    QString ufOrigem, ufDestino;
    double categoriaEntrada = 0;
};
struct ItemFormaDifal {
    QString cst, ufOrigem, ufDestino;
    double categoriaEntrada = 0, naturezaEstabelecimento = 0, enquadramentoEstabelecimento = 0,
           idClassificacaoFiscal = 0, cfop = 0;
    QDate dataEntrada;
    bool automatico = false;
    std::optional<QString> formaClassificacaoExcecao;  // set when the fiscal class overrides the rules
    std::optional<QString> formaFornecedor;            // set when the supplier exists
};
// The rank of a matching rule, -1 when it does not match.
int OrdemRegraFormaDifal(const RegraFormaDifal &r, const ItemFormaDifal &i);
QString BuscaFormaCalculoDifal(const ItemFormaDifal &item, const QVector<RegraFormaDifal> &regras);

// DIFAL base of an item (DIF of the ICMS tab). valorMercadoria is the item's ICMS base. A released
// base (liberaBase 1) is the base typed on the item and is kept.
double CalculaBaseDifal(const QString &forma, double valorMercadoria, double diferencialAliquota,
                        double aliquotaOrigem, double aliquotaInterna, int liberaBase, double baseInformada);
// DIFAL value over a base: single base, base x rate difference / 100; double base, base x internal
// rate / 100 less the origin's ICMS (valorMercadoria x origin rate / 100), each rounded to the cent;
// never below 0.
double CalculaValorDifal(const QString &forma, double valorMercadoria, double diferencialAliquota,
                         double aliquotaOrigem, double aliquotaInterna, double base);
// Both outputs set (0 first), the value over the base just computed.
void CalculaBaseValorDifal(const QString &forma, double &valor, double &base, double valorMercadoria,
                           double diferencialAliquota, double aliquotaOrigem, double aliquotaInterna, int liberaBase,
                           double baseInformada);

// "DIF (+)": ticked exactly when the company marks it automatically and there is a rate difference.
bool MarcaCreditoDiferencial(bool empresaMarcaAutomatico, double diferencialAliquota);
// The DIFAL tab belongs to a CFOP of an entry from another state (2xxx) or from abroad (3xxx).
bool CfopComAbaDifal(const QString &cfop);

// The DIFAL tab ("Calcular"). Inputs as typed on the tab; the percentages in/out (an empty or 0 share
// becomes 100, an empty or negative poverty-fund rate 0).
struct DifalPartilha {
    // in
    QString forma;                       // the item's calculation form
    double baseCalculoIcms = 0;          // BASE_CALCULO_ICMS: the value of the operation
    double valorMercadoria = 0;          // nothing is computed when not above 0
    double aliquotaDestino = 0, aliquotaInterestadual = 0, reducaoDestino = 0;
    // in/out
    double percentualPartilha = 0, percentualPobreza = 0;
    double baseDestino = 0, valorIcmsInicio = 0, valorIcmsDestino = 0, valorCombatePobreza = 0;
    // out
    bool avisoAliquotaDestino = false;   // "A Alíquota UF Término não foi informada." to be shown
};
void CalculaDifalPartilha(DifalPartilha &d);

// ICMS shown on the supplier's NF-e and the poverty fund taken out of the PIS and COFINS bases of an
// item whose supplier holds an injunction (the same deduction as the stand-alone invoices'
// DeduzIcmsBasesPisCofins). The flags are the item's PIS/COFINS situation's when it carries its
// own (possuiExcecao), else the company's. Bases = goods + expenses - discount + freight less the
// deductions, never below 0; without the injunction they are left as they are.
struct FlagsDeducaoPisCofins {
    bool icmsPis = false, icmsCofins = false, fecpPis = false, fecpCofins = false;
};
struct ExclusaoIcmsPisCofins {
    // in
    bool fornecedorComLiminar = false;
    bool possuiExcecao = false;
    FlagsDeducaoPisCofins situacao, empresa;
    double mercadoria = 0, despesas = 0, desconto = 0, frete = 0;
    double valorIcmsDestacado = 0, valorCombatePobreza = 0;
    // in/out
    double baseCalculoPis = 0, baseCalculoCofins = 0;
};
void ExcluiIcmsBasePisCofins(ExclusaoIcmsPisCofins &e);

// CIAP instalments of a fixed asset's ICMS credit (LC 87/96 art. 20 §5º: one forty-eighth a month).
// Without valorParcela each instalment is the credit / count in whole cents, the cents left over
// one each on the first instalments, and so too for a typed valorParcela that is the credit / count
// to the cent (what a transfer proposes); with another typed value each instalment but the last is
// that value rounded to the cent and the last takes the rest. Either way they add up to the credit.
// Empty for a count below 1, a credit not above 0, or instalments that would exceed the credit.
QVector<Currency> GeraParcelasCiap(int numeroParcelas, Currency credito, double valorParcela = 0);
// Year and month of the k-th instalment (1-based): the entry date's month, then one a month.
void MesParcelaCiap(int anoEntrada, int mesEntrada, int parcela, int &ano, int &mes);

// Depreciation base of one asset: the unit value less the CIAP credit, unless a base is already
// there (not 0) and none of unit value, quantity, CIAP credit or average unit cost changed.
double BaseDepreciacaoBem(double valorUnitario, double creditoCiap, double baseAtual, bool valoresMudaram);

}  // namespace erp::incoming

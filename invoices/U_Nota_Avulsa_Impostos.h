#pragma once
// Values of a stand-alone invoice line and of the invoice: the line total with its discount,
// accessory-expense share, IPI, ICMS, PIS and COFINS; DIFAL; the ICMS relief of a fiscal benefit;
// ISS; ICMS substitution; the invoice totals. Plain functions over values: the item editor and
// the invoice editor copy their fields in, call these, and write the results back.
//
// Amounts are doubles as the item row stores them; every rounding the rules ask for is decided on
// the value's decimal form (platform/rtl Math.h), so results land on the cent a person computes:
//   RedondaValores, Arredonda: two decimals, ties to even;
//   ArredondaValorPais: the database's ROUND, ties away from zero, 0 or 2 decimals;
//   Truncar: cut to cents, plus a cent when the rest is 0.004999 or more.
#include <QString>
#include <QVector>

namespace nota_avulsa {

double Truncar(double Valor);
double RedondaValores(int Casas, double Vr);
// Decimals of the country rounding: 0 for a company of country 5860 invoicing in the national
// currency (the value-added tax is then kept in whole units), else 2.
int CasasValorPais(int codigoPaisEmpresa, int codigoIndice, int moedaNacional);
double ArredondaValorPais(double valor, int casas);

// One invoice line as the item editor computes it (`Valor_Total`).
struct TLinha {
    // in
    QString ramoAtividade;          // company's branch of activity ("AGRI" multiplies quantity x price)
    QString unidade;                // CODIGO_UNIDADE_MEDIDA ("KG" in any case prices by weight)
    double quantidade = 0, peso = 0, valorUnitario = 0;
    QString campoDesconto;          // "PERC", "VALOR" or empty: which discount the user typed last
    double descontoPercentual = 0, descontoValor = 0;
    double totalProdutosNota = 0;   // displayed product total of the invoice
    double despesasNota = 0;        // accessory expenses of the invoice
    bool notaComCupom = false;      // invoice of a fiscal coupon keeps the gross total
    bool notaComplementar = false;
    double ipi = 0, ipiValor = 0;   // IPI rate; IPI amount used when the rate is 0
    double frete = 0;               // the line's share of the freight charged on the invoice
    bool ipiNaBaseIcms = true;      // IpiNaBaseIcms: false on a sale between contributors for resale
    double icms = 0, reducaoBaseIcms = 0, icmsDiferido = 0;
    bool ivaIncluso = false;        // foreign VAT layout: the tax is contained in the price
    int casasPais = 2;              // CasasValorPais
    double aliquotaPis = 0, aliquotaCofins = 0;
    double valorCombatePobreza = 0;
    bool deduzIcmsPis = false, deduzFecpPis = false, deduzIcmsCofins = false, deduzFecpCofins = false;
    // DIFAL destination base, refreshed when quantity, weight or unit price changed since their
    // field was entered (rates read 0 when empty; a divisor of 0 gives a base of 0).
    bool quantidadeMudou = false, contribuinteConsumidorFinal = false;
    double aliquotaInternaDestino = 0, percentualCombatePobreza = 0;
    double baseDestino = 0;         // in/out
    // in/out
    double valorTotal = 0;
    double baseCalculoIcms = 0, valorIcms = 0;  // kept on a complementary invoice without value
    // out
    double despesasAcessorias = 0, baseCalculoIpi = 0, baseCheia = 0;
    double baseCalculoPis = 0, valorPis = 0, baseCalculoCofins = 0, valorCofins = 0;
};
void CalculaValorTotal(TLinha &l);

// Whether the IPI joins the ICMS base of a line (CF art. 155 §2º XI, LC 87/96 art. 13 §2º): it
// stays out only when the sale, between ICMS contributors, is of goods bound for resale or
// industrialization: a recipient registered as contributor (indicador 1) not buying as end
// consumer, under a CFOP of sale or transfer of production or goods (x101-x125 but x107 and x108,
// which name a non-contributor; x151-x156; x401-x405). Any other purpose (use, consumption,
// fixed assets, a non-contributor) takes the IPI into the base.
bool IpiNaBaseIcms(int cfop, int indicador, bool consumidorFinal);

// The ICMS and the poverty fund taken out of the PIS and COFINS bases where the company or the
// ICMS group says so (STF Tema 69). CalculaValorTotal applies it to the bases it computes; a
// complementary invoice keeps its typed bases, so the item editor applies it once, when a base
// is typed, and never again when the line is recomputed.
void DeduzIcmsBasesPisCofins(TLinha &l);

// A line typed by its total (`Valor_Unitario`): the unit price that gives the total (the total
// plus its discount less its share of the invoice's accessory expenses, over the quantity, or over
// the weight cut to cents for "KG"; a zero divisor leaves the price as it is), the discount pair,
// the expense share and the IPI. The bases are not recomputed.
struct TLinhaPorTotal {
    // in
    QString ramoAtividade, unidade;
    double quantidade = 0, peso = 0, valorTotal = 0;
    QString campoDesconto;
    double totalProdutosNota = 0, despesasNota = 0, ipi = 0;
    // in/out
    double descontoPercentual = 0, descontoValor = 0, valorUnitario = 0, ipiValor = 0;
    // out
    double despesasAcessorias = 0;
};
void CalculaValorUnitario(TLinhaPorTotal &l);

// DIFAL of a line (`CalculaDifal`). forma: the ICMS group's 'U' single base, 'D' double base or
// 'N' none. The double base follows LC 87/96 art. 13 §6º and NT 2016.002: the operation value V
// (line total, IPI, expenses, freight) less the ICMS highlighted, grossed up by the destination's
// internal rate with its poverty fund; the destination's ICMS is that base at the internal rate
// less the ICMS highlighted, and the fund that base at the fund's rate. The addressee: indicador (1 contributor, 2 exempt, 9 non-contributor),
// naoContribuinte and consumidorFinal flags.
struct TDifal {
    // in
    char formaGrupo = 'N';
    int indicador = 9;
    bool naoContribuinte = false, consumidorFinal = false;
    double valorTotal = 0, baseCalculoIcms = 0, valorIcms = 0, icms = 0;
    // What the operation value adds to the line total in the double base: the IPI, the share of
    // the accessory expenses and of the freight charged (LC 87/96 art. 13 §1º).
    double ipi = 0, despesas = 0, frete = 0;
    double aliquotaInternaDestino = 0, reducaoDestino = 0;
    // in/out (empty partilha or poverty-fund rate read as 0)
    double percentualPartilha = 0, percentualCombatePobreza = 0;
    double baseDestino = 0;
    // out
    double aliquotaInter = 0, valorDestino = 0, valorRemetente = 0, valorCombatePobreza = 0;
    char forma = 'N';
    bool avisoGrupoSemDifal = false;  // the group computes no DIFAL for this addressee
};
void CalculaDifal(TDifal &d);

// ICMS relief of a fiscal benefit (`CalculaDesoneracaoBeneficioFiscal`).
struct TDesoneracao {
    // in
    double valorTotal = 0;          // the line total; nothing happens when not above 0
    double valorOperacao = 0;       // ValorOperacaoDesoneracao
    double aliquotaDesoneracao = 0, reducaoBaseIcms = 0;
    bool exigeBeneficio = false, empresaPossuiBeneficio = false;
    int possuiResolucao33 = 0, codigoTipoTributacao = 0, diferimento = 0, codigoTipoReducao = 0;
    QString codigoAjuste;
    // in/out
    double valorDesoneracao = 0;
    int motivo = 0;                 // 0 = empty
    QString codigoAjusteLinha;
};
void CalculaDesoneracao(TDesoneracao &d);
// The benefit's rule itself, whatever the line total: not eligible, the relief is cleared; without
// the authority's resolution nothing changes; taxed without deferral and with a reduction type,
// the reduced formula (none without a reduction); taxed with deferral, or any other taxation, the
// operation value grossed up by the rate. Motive 9 and the adjustment code with a value above 0.
void AplicaDesoneracaoBeneficio(TDesoneracao &d);

// ISS of an electronic service line: base = total; value = rate x total / 100 (not rounded).
void CalculaISS(double aliquotaIss, double valorTotal, double &baseIss, double &valorIss);

// ICMS substitution by the added-value margin (MVA), Convênio ICMS 142/2018 cl. 13: base = (value
// [+ IPI] + freight + insurance + expenses - discount) x (1 + MVA) x (1 - ST reduction), rounded to
// cents; ST = base x internal rate - own ICMS, rounded to cents, never below 0; FCP-ST = base x
// the fund's rate. In an interstate operation (an interstate rate below the internal one) the
// margin is adjusted: (1 + MVA) x (1 - interstate rate) / (1 - internal rate) - 1 (cl. 13 §2º).
struct TIcmsSt {
    double valor = 0, ipi = 0, despesas = 0, desconto = 0;
    double frete = 0, seguro = 0;
    bool ipiNaBase = true;
    double mva = 0, reducaoSt = 0, aliquotaInterna = 0, icmsProprio = 0;
    double aliquotaInterestadual = 0;  // 0: an operation within the state, the margin as it is
    double percentualFcpSt = 0;
    double mvaAplicada = 0, base = 0, valorSt = 0, valorFcpSt = 0;  // out
};
void CalculaIcmsSt(TIcmsSt &s);

// Invoice totals (`Calcula_Valores`) from its lines as stored.
struct TItemTotal {
    QString unidade;
    double quantidade = 0, peso = 0, valorUnitario = 0, valorTotal = 0;
    double descontoValor = 0, descontoPercentual = 0;
    double inss = 0, irrf = 0, iss = 0, ipi = 0, ipiValor = 0, valorIcmsSt = 0;
};
// The invoice's discount is the sum of its items' discounts: the invoice-level discount rows are
// spread over the items before the totals run, so they count only when there is no item to carry
// them. The invoice's IPI is the sum of its items' IPI to the cent, which follows each line's
// discount and expense share. IRRF of 10.00 or less, in cents, is waived (Lei 9.430/96 art. 67).
// The freight charged on the invoice enters the total.
struct TTotaisNota {
    // in
    double descontosNota = 0;       // sum of erp_mat.nota_saida_desconto
    bool lancaValorTotal = false, notaComplementar = false;
    bool incideIss = false;
    double despesasAcessorias = 0;
    double frete = 0;               // freight charged on the invoice (FRETE)
    // in/out
    double totalProdutos = 0, valorIpi = 0, descontoValor = 0;
    // out
    double valorTotal = 0, peso = 0, quantidade = 0, valorIcmsSt = 0;
};
void CalculaTotaisNota(const QVector<TItemTotal> &itens, TTotaisNota &t);

}  // namespace nota_avulsa

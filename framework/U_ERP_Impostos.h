#pragma once
// ICMS of incoming invoice items: the item's share of the invoice discount and accessory
// expenses, its ICMS base and value; the deferral field; the ST-DIEF operation of a CFOP.
// Amounts are currency values in doubles, rounded to 2 decimals half to even (Arredonda).
#include <QString>
#include <QVariant>
#include <QtGlobal>

class TControlBase;
class TField;

// Arguments of CalculaValoresItemEntrada by name. A field read from a Null column (AsFloat) is 0,
// as the computation counts Null. Fields marked "out" are written only on the paths that say so;
// otherwise they keep what the caller put in.
struct TValoresItemEntrada {
    // in/out
    double Aliquota = 0;        // ICMS rate in percent
    double Reducao = 0;         // reduction of the base in percent
    double BaseCalculo = 0;     // ICMS base of the item
    // in
    double DescontoNota = 0;    // discount of the whole invoice to share out
    double ValorItem = 0;       // the item's merchandise value
    double TotalNota = 0;       // products plus services of the invoice
    double DespesasNota = 0;    // accessory expenses of the whole invoice to share out
    double FreteItem = 0;       // freight of the item
    double IPIItem = 0;         // IPI of the item that enters the ICMS base (0 when it does not)
    int TipoTributacao = 1;     // 1 for an item taxed normally
    int AjustaRateio = 0;       // 1: the invoice's rounding residue goes to its largest item
    int CalculaICMS = 0;        // 1: compute (or clear) the ICMS value
    int ReconstroiBase = 0;     // 1: recompute the base even when it is already set
    qint64 SequencialNotaEntrada = 0;  // erp_mat.nota_entrada
    qint64 SequencialItemEntrada = 0;  // erp_mat.item_entrada
    int IgnoraDesconto = 0;     // not 0: the discount share does not reduce the base
    int BaseInformada = 0;      // taxation type other than 1: 0 not taxed, 1 ICMS = base x rate
    double PercentualDiferido = 0;  // part of the ICMS value that is deferred (removed)
    // out
    double DescontoItem = 0;    // the item's share of the invoice discount
    double DespesasItem = 0;    // the item's share of the invoice expenses
    double ValorICMS = 0;       // the item's ICMS value
};

// Computes the item's shares, base and ICMS value:
//   - shares: ValorItem x 100 / TotalNota x (discount or expenses) / 100, rounded, when the
//     invoice amount is above 0 (else 0); AjustaRateio = 1 then applies AjustaRateioItemEntrada;
//   - base rule: X = item + IPI + expenses share + freight, less the discount share unless
//     IgnoraDesconto; base = round(X - round(X x Reducao / 100));
//   - taxation type not 1, BaseInformada 0 (not taxed): rate and reduction 0, base rebuilt when
//     0 or ReconstroiBase = 1, ICMS value 0 when CalculaICMS = 1;
//   - taxation type not 1, BaseInformada 1: ICMS = round(base x rate / 100) x (1 - deferred/100);
//   - otherwise: base rebuilt (when 0 or ReconstroiBase = 1, and the item value is above 0);
//     with CalculaICMS = 1, ICMS = round(base x rate / 100), or, for a company of country 5860
//     (erp.config_erp.codigo_pais_empresa), where the tax is included in the price: the base and
//     the value at 0 decimals for an invoice in the national currency (erp_mat.nota_entrada
//     codigo_indice Null or equal to erp.config_erp.moeda_nacional), else at 2, value =
//     base / ((100 + rate) / rate) (0 when the rate is 0), base = base - value; then ICMS x
//     (1 - deferred / 100).
// Raises Exception when a discount or expenses above 0 is to be shared over an invoice total of
// 0; database errors reach the caller.
void CalculaValoresItemEntrada(TValoresItemEntrada &valores);

// Adds the invoice's rounding residue to the item's shares when the item is the invoice's item
// with the largest valor_total (the lowest key among equals): residue = invoice amount - (the
// other items' stored shares + this item's share). Nothing happens when neither invoice amount
// is above 0, when the invoice has no other item, or when both residues are 0.
void AjustaRateioItemEntrada(double &descontoItem, double &despesasItem,
                             qint64 sequencialNotaEntrada, qint64 sequencialItemEntrada,
                             double despesasNota, double descontoNota, double valorItem);

// Opens or closes the deferred-ICMS field by the tax situation. `flag` 1 (may be deferred): the
// control is enabled with a white background. -1 with a situation code: the flag is first read
// from erp_fis.situacao_tributaria.diferimento (EConvertError when the code is unknown or its
// flag Null). Any other flag: the control is disabled in the menu colour and its database field
// (when given) is set to 0, which needs its dataset in edit or insert.
void HabilitaCampoDiferimento(const QString &codigoSituacao, TControlBase &campo,
                              TField *campoBanco, int flag);

// The ST-DIEF operation of a nature of operation: operacao_st_dief_sem when the tax value is 0,
// else operacao_st_dief, of erp_mat.natureza_operacao restricted to the nature types of
// `tiposNatureza`, a list of quoted codes as "'DE','FE'" (each code is bound as a parameter).
// Null when the nature does not exist for those types. Raises Exception for a list that is not
// such quoted codes.
QVariant RetornaOperacaoSTDief(const QString &tiposNatureza, double valorImposto,
                               qint64 codigoNaturezaOperacao);

#pragma once
// ICMS relief (ICMS desonerado) of an incoming-invoice item by its motive, as a plain function over
// values: a SUFRAMA beneficiary or a public body as the invoice's partner (NF-e motDesICMS 7 and 8),
// or the company's own fiscal benefit for the item's ICMS situation (motive 9, with the EFD
// adjustment code of the relieved ICMS). Which of them applies depends on the company's billing
// calculation method. The benefit's taxation rule (gross-up, or reduced base without deferral) is
// the stand-alone invoices' one (nota_avulsa::AplicaDesoneracaoBeneficio): one rule, not two.
//
// Also the enabling of the relief fields of the item editor, for a customer return or a
// special-regime category.
#include <QDate>
#include <QString>

#include <optional>

namespace erp::incoming {

struct DesoneracaoEntrada {
    // in
    QString metodo;                  // calculo_faturamento: "METODO_M", "METODO_E", "METODO_H", "METODO_O", "METODO_P"
    double aliquota = 0;             // ALIQUOTA_DESONERACAO, percent
    double valorMercadoria = 0;      // VALOR_MERCADORIA
    double baseIcms = 0;             // BASE_CALCULO_ICMS
    double reducaoIcms = 0;          // REDUCAO_ICMS, percent
    int tipoTributacao = 0;          // of the item's ICMS situation
    double possuiResolucao = 0;      // POSSUI_RESOLUCAO_ICMS_SEFAZ (empty read as 0)
    int diferimento = 0;             // the situation allows deferral
    int tipoReducao = 0;             // reduction type of the situation (0 none)
    bool exigeBeneficio = false;     // the company's exige_beneficio_fiscal_icms is 1
    bool possuiBeneficio = false;    // the company holds a benefit for the item's situation
    QString suframa;                 // the partner's SUFRAMA registration
    std::optional<QDate> validadeSuframa;
    QDate dataEntrada;
    bool orgaoPublico = false;       // the partner is a public body
    QString codigoAjusteBuscado;     // the EFD code of the company's state and the entry category
    // in/out
    double valorDesoneracao = 0;     // VALOR_DESONERACAO
    int motivo = 0;                  // MOTIVO_DESONERACAO_ICMS, 0 = empty
    QString codigoAjuste;            // COD_AJUSTE_ICMS_DESONERADO: kept when set, else the looked-up one
};

// The relief of the item (no rounding). A value of 0 or less leaves motive and code as they were;
// clearing happens only over a relief above 0. Methods other than the five leave the item alone,
// as do "METODO_O" and "METODO_P" for a partner with a SUFRAMA registration.
void AplicaDesoneracaoICMS(DesoneracaoEntrada &d);

// Which relief fields may be typed. The rate opens for a customer return whose item already has a
// motive or whose company asks for the fiscal benefit, otherwise for a special-regime category; the
// release switch with the rate; the value exactly when released. An item that is not a customer
// return, has no motive and belongs to no special-regime category loses rate, value and release.
struct HabilitacaoDesoneracao {
    bool aliquota = false, valor = false, liberacao = false, zera = false;
};
HabilitacaoDesoneracao HabilitaCamposDesoneracao(bool devolucaoCliente, bool temMotivo, bool empresaExigeBeneficio,
                                                 int regimeEspecial, bool valorLiberado);

}  // namespace erp::incoming

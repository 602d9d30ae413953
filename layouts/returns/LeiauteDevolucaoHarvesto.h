#pragma once
// The return-invoice forms of Harvesto's kind, whose band goes on over Kormalt's sheets
// (LeiauteDevolucaoFolhas): the returned products with the description and unit they were billed
// under, the nature of operation that undoes the sale's and their classification, then, each a
// row of the sheets, the returned invoices' discounts and the customer's SUFRAMA code; the
// carried subtotal beside dotted labels ("A TRANSPORTAR" and "DE TRANSPORTE" followed by 43
// dots, the subtotal in its own cell); the CFOP as "1.201"; a foreign customer's zero CNPJ,
// "ISENTO" and gross weight; the carrier's CNPJ formatted; the weights "###.00". The print is
// recorded unless the incoming invoice itself was printed or cancelled, or the return was
// cancelled.
//
// Cells beyond the frame's: "cfop_ponto", "documento" and "inscricao" (the header's CFOP,
// document and state registration), "linha_descricao" and "linha_valor" (the rows without a
// product), "transporte_saida", "transporte_saida_valor", "transporte_entrada",
// "transporte_entrada_valor", "folha", "folha_continua"; the stub is the form's.
#include "LeiauteDevolucaoFolhas.h"

namespace devolucao {

// Their rows: the description as its cell holds it, the quantity and the weight "##,###.000", the
// ICMS rate whole, left out for a customer with a SUFRAMA code.
inline constexpr Produto kProdutoHarvesto{.descricao = 0, .quantidade = "##,###.000", .icms = "#0", .semIcmsSuframa = true};

class LeiauteDevolucaoHarvesto : public LeiauteDevolucaoFolhas {
public:
    using LeiauteDevolucaoFolhas::LeiauteDevolucaoFolhas;

protected:
    QString ConsultaItens() const override;
    void Cabecalho() override;
    // The discount and SUFRAMA rows below the products; a discount's value is carried with the
    // products'.
    void Observacoes() override;
    void LinhaTransporte(bool entrada, int linha) override;
    QString DocumentoTransportador() const override;
    const char *MascaraPesos() const override { return "###.00"; }
    bool PesoBruto() const override { return Estrangeiro(); }

    bool Estrangeiro() const;
};

}  // namespace devolucao

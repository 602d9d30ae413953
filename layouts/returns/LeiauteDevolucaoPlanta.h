#pragma once
// The return-invoice forms of the Nestorra plants (Pirelto, Sorbeta), whose band goes on over as
// many sheets as the return needs. Their runs start with the hand-over of companies 4 and 5 to the
// Ranfila and Quadrelo plants' forms (EntregaAPlanta). The band holds the returned products and
// the discounts of the returned invoices by description, then the incoming invoice's
// observations, in as many rows as "item_codigo" has lines on the first sheet and one less below
// the carried subtotal on the others. A full sheet, or one whose last row would leave no room for
// the observations, closes with "A TRANSPORTAR....           " and the products' subtotal on the
// line of the pending row and asterisks over its total and carrier boxes (not over the carry-out
// text); the next one repeats the header and opens with "DE TRANSPORTE....           " on the
// band's first line.
//
// Cells beyond the frame's: "transporte_entrada", "transporte_saida", "numero_rodape" (the number
// at the foot of every sheet) and "numero_canhoto" (on the last sheet).
#include "LeiauteDevolucao.h"

#include <span>

namespace devolucao {

// A company's own form of an export.
struct FormaDaEmpresa {
    qint64 empresa;
    void (*imprime)(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
};
// When `formas` has a form of the company `empresa`, the run prints on it and ends with the
// silent abort; otherwise nothing happens.
void EntregaAEmpresa(TF_Devolucao_Nota_Saida *tela, TRDprint *printer, qint64 empresa, std::span<const FormaDaEmpresa> formas);
// Companies 4 and 5 (the screen's current return's) print on the Ranfila and Quadrelo plants'
// forms and the run ends with the silent abort; a failed lookup is told and counts as company 0.
void EntregaAPlanta(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
// The same for the company `empresa`.
void EntregaAPlanta(TF_Devolucao_Nota_Saida *tela, TRDprint *printer, qint64 empresa);
// The company of the return on the screen's current row (0 without one).
qint64 EmpresaDaTela(TF_Devolucao_Nota_Saida &tela);
// The same; a failed lookup is told and counts as company 0.
qint64 EmpresaDaTelaOuAviso(TF_Devolucao_Nota_Saida &tela);

class LeiauteDevolucaoPlanta : public LeiauteDevolucao {
public:
    LeiauteDevolucaoPlanta(TF_Devolucao_Nota_Saida &tela, TRDprint &printer, const Modelo &modelo,
                           std::span<const Asteriscos> asteriscos);

protected:
    void Cabecalho() override;
    void Itens() override;
    void Observacoes() override;
    void Canhoto() override;

private:
    void FechaFolha();

    std::span<const Asteriscos> asteriscos;
    int naFolha = 0;          // lines of the current sheet's band
    double transportado = 0;  // the products printed so far
};

}  // namespace devolucao

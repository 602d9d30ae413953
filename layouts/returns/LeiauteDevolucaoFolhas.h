#pragma once
// The return-invoice forms whose band goes on over as many sheets as the return needs. By default
// (Kormalt's kind) the returned products, the discounts of the returned invoices and the returned
// invoices' body observations in pieces of 130, a row each, so many rows a sheet; as Folhas says,
// the sheets close instead by the band's lines (Dravino, Valdrino) or as an estimate of its lines
// gives (Casmelo). A sheet that holds its rows closes on the carried subtotal
// ("A TRANSPORTAR....    "), the authorisation text, asterisks over its boxes and
// "Folha NN / NN - Continua..."; the next one repeats the header and opens with the same subtotal ("DE TRANSPORTE .....  ") above
// its rows. The last sheet of a return of several says "Folha NN / NN". By default the print is
// recorded unless the incoming invoice itself was printed or cancelled, or the return was
// cancelled.
//
// Cells beyond the frame's: "transporte_entrada" (its line is the line above a further sheet's
// rows), "transporte_saida", "autorizacao", "diversas" ("DIVERSAS") and "folha_continua" (a closed
// sheet's notes), "folha" (the last one's), "registro" (Folhas::registro), "marca" (the brand
// "KORMALT"), "desconto_descricao", "desconto_valor", "obs_corpo", "observacao_devolucao" (the
// return's own observation), the header's by the sheet (Cabecalho) and the stub's (CanhotoFolha);
// the band starts at "item_codigo"'s line.
#include "LeiauteDevolucao.h"

#include <span>

namespace devolucao {

// The stub's customer and total of a closed sheet and of the last one ("canhoto_cliente",
// "canhoto_valor"): the name and the invoice's total after their captions.
struct DadosCanhoto {
    const char *cliente;    // before the customer's name
    const char *valor;      // before the total
    const char *mascara;    // the total's
};

struct Folhas {
    int linhasPrimeira = 0;                 // rows of the first sheet
    int linhas = 0;                         // rows of each further sheet
    std::span<const Asteriscos> asteriscos; // over the boxes of a closed sheet
    bool observacoesCorpo = true;           // the returned invoices' body observations in the band
    const char *registro = nullptr;         // in "registro" on every sheet
    // > 0: the sheets close by the band's lines, not by its rows: a product row (and its
    // observation below it) that would pass this line opens the next sheet.
    int ultimaLinha = 0;
    // The cell of a product's observation, in `pedacos` pieces of its width at most, each on a line
    // of its own below the row.
    const char *observacao = nullptr;
    int pedacos = 1;
    // > 0: the band in counted lines, a row and each piece of an observation one; a row without a
    // product (its text in pieces of cell `texto`, below its own line) counts its pieces only. The
    // sheets are those of an estimate of this many lines a sheet (a line a row, two more for a
    // product observation over 30 characters, one for a shorter one): a row closes a sheet only
    // before the last of them, and a band that reached "observacao_devolucao" goes on on a further
    // sheet. The band starts at "transporte_entrada"'s line.
    int estimativa = 0;
    const char *texto = nullptr;
    // The band's rows without a product by the estimate: the distinct observations of the returned
    // products' ICMS groups, then the caption `referencia` followed by the returned invoices'
    // numbers joined by "/".
    bool observacoesIcms = false;
    const char *referencia = nullptr;
    const DadosCanhoto *canhoto = nullptr;     // the stub's customer and total
    const char *nota = "Folha %1 / %2";     // the sheet note (sheet and sheets, two digits each)
    const char *continua = " - Continua...";  // after the note of a closed sheet
    // The states of the incoming invoice and of the return that keep a print from being recorded
    // (a cancelled return stays cancelled).
    const char *naoGravaEntrada = "IC";
    const char *naoGravaDevolucao = "C";
    QStringList (*declaracao)() = nullptr;  // on the last sheet, a piece on each line of "declaracao"
};

class LeiauteDevolucaoFolhas : public LeiauteDevolucao {
public:
    LeiauteDevolucaoFolhas(TF_Devolucao_Nota_Saida &tela, TRDprint &printer, const Modelo &modelo, const Folhas &folhas);

protected:
    bool Grava() const override;
    void ImprimeDevolucao() override;
    // The frame's header, then by the sheet: "emissao_primeira" or "emissao_continuacao" (the
    // issue date), "cep_folha" (the postal code as stored on the first sheet, 99999-999 from its
    // digits on the others), "hora_folha" (the time, on the first sheet only).
    void Cabecalho() override;
    void Itens() override;
    void LinhaProduto(TQuery &item) override;
    // The discounts, the returned invoices' body observations, then the return's own observation
    // in "observacao_devolucao" where the form has it.
    void Observacoes() override;
    void Transportador() override;
    void Canhoto() override;
    // Before a row of `linhas` counted lines: a full sheet (its rows, or its counted lines, at the
    // sheet's count) closes and the row opens the next one; `fecha` false: the row stays on it.
    void Reserva(int linhas = 1, bool fecha = true);
    // Closes the sheet at `linha` on the carried subtotal and opens the next one below the same
    // subtotal; `linha` is then the next sheet's first row line.
    void FechaFolha();
    // The stub of a closed sheet and of the last one: the number in "numero_canhoto" ("000000")
    // and in "canhoto_seis" (its last six digits), the customer and total (Folhas::canhoto).
    // Besides, the last sheet has the number in "numero_final" ("000000"), a closed one in
    // "numero_folha" (its last six digits).
    virtual void CanhotoFolha();
    // The carry-out (entrada false) or carry-in line on `linha` with the carried subtotal: by
    // default "A TRANSPORTAR....    " and "DE TRANSPORTE .....  " followed by the subtotal, in
    // "transporte_saida" and "transporte_entrada".
    virtual void LinhaTransporte(bool entrada, int linha);
    // The sheet note of sheet `n` (of `total`), as Folhas::nota says; a closed sheet's followed by
    // Folhas::continua.
    QString NotaFolha(int n, bool continua) const;
    // The discounts of the returned invoices below the products, a row each.
    void Descontos();
    // The line below the last product row (the band's first line without one).
    int AbaixoDosProdutos() const;
    // The statement of the rows without a product by the estimate (Folhas::observacoesIcms, referencia).
    QString ConsultaTextos() const;
    // The band row's observation in pieces of cell `celula`'s width (none without the cell).
    QStringList PedacosDaLinha(TQuery &linhaBanda, const char *celula) const;

    int folha = 1, total = 1;
    double transportado = 0;  // the products printed so far

private:
    const Folhas &folhas;
    TQuery observacoes;
    int naFolha = 0;          // rows (counted lines) on the current sheet
    int produtos = 0;         // product rows of the return so far
    int proxima = 0;          // the line below the last product
};

}  // namespace devolucao

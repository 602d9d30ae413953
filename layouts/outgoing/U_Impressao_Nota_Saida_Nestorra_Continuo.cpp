// Nestorra's continuous forms, 88 lines of 165 columns at 8 lines per inch, 20 cpi, one job per
// invoice and as many sheets as its band needs (LeiauteFolhas.h):
//   - Nestorra's own: 25 band rows on the first sheet, 24 on the others; the amount in words in
//     full, four titles, the freight's ICMS line for a company of Mato Grosso do Sul, the
//     guideline list and the tax classifications four a line;
//   - Sorbeta's: its cells moved, 24 band rows on the first sheet, no amount in words, nine
//     titles in two columns, no freight line, no guideline list;
//   - Pirelto's: Nestorra's moved up the sheet, six titles, a blank line under the band, the
//     number once more in the additional data. Its band stops one line above the total boxes
//     (24 rows on the first sheet, 23 on the others), so the carry-out line stays off them.
// The invoices of companies 4 and 5 print on their plants' forms. The ICMS summary keeps clear of
// the observation of its row; the classification list starts below the summary's last row.
#include "FormasDeValores.h"
#include "FormulariosContinuo.h"
#include "LeiautesNestorra.h"
#include "LeiautesNotaSaida.h"

namespace saida {
namespace {

// The three forms' values, read by the sheets' frame; Nestorra's freight's ICMS line for a company
// of Mato Grosso do Sul is a step of the band its table has the cells of (LeiauteFolhas::LinhaIcmsFrete).
constexpr FormaFolhas kContinuos[] = {
    // Nestorra's own.
    {.opcoes = {.empresas = kPlantasNestorra},
     .modelo = {kPaginaContinuo, kContinuo, Trabalho::PorNota, 0, 0, true, 4},
     .rodape = {71, 73, 77, 75},
     .folhas = {52, kMascarasContinuo}},
    // Sorbeta's: no amount in words.
    {.opcoes = {.empresas = kPlantasNestorra, .extenso = false},
     .modelo = {kPaginaContinuo, kSorbeta.celulas(), Trabalho::PorNota, 0, 0, true, 9},
     .rodape = {70, 0, 0, 72},
     .folhas = {51, kMascarasSorbeta}},
    // Pirelto's: a blank line under the band; company 9's producer name; its number in the
    // additional data is a cell of its table.
    {.opcoes = {.empresas = kPlantasNestorra, .linhasAposItens = 1},
     .modelo = {kPaginaContinuo, kPirelto.celulas(), Trabalho::PorNota, 0, 0, true, 6},
     .rodape = {.linhaResumo = 68, .linhaPauta = 0, .ultimaPauta = 0, .linhaClassificacao = 69, .empresaProdutor = 9,
                .nomeProdutor = "PENDRUSA IND. COM. ALIM. LTDA."},
     .folhas = {50, kMascarasPirelto}},
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaNestorraContinuo(TF_Nota_Faturada **painel) { saida::ImprimeFolhas(painel, saida::kContinuos[0]); }
void ImprimeNotaSaidaNestorraSorbeta(TF_Nota_Faturada **painel) { saida::ImprimeFolhas(painel, saida::kContinuos[1]); }
void ImprimeNotaSaidaNestorraPirelto(TF_Nota_Faturada **painel) { saida::ImprimeFolhas(painel, saida::kContinuos[2]); }

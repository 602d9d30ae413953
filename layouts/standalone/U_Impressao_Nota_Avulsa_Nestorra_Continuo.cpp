// Nestorra's stand-alone invoices on the continuous forms of its outgoing invoices
// (FormulariosContinuo.h), each under its own number, the body going on over further
// forms with the carried subtotal (LeiauteContinuo). The lists of companies 4 and 5 print on
// their plants' forms.
//   - Nestorra's own: the amount in words from line 20 with four instalments beside it, the body
//     on 25 lines from line 28 (24 on a further form), the additional observations beside the ICMS
//     rows from line 72, the classifications four a line from 76;
//   - Sorbeta's: no amount in words and no freight text, four instalments at the left, 24 body
//     lines (23 on a further form), the ICMS rows below the additional observations and the
//     classifications one a line below the rows;
//   - Pirelto's: Nestorra's moved up the sheet, six instalments, no IPI rate, the body stopping
//     above the total boxes (24 lines from line 27, 23 on a further form) so that the carried
//     subtotal stays off them, company 9's producer name, the number beside the ICMS rows and the
//     classifications one a line below them.
#include "FormulariosContinuo.h"
#include "LeiauteNotaAvulsa.h"

namespace avulsa {
namespace {

// Body groups: 1 the items and their description's further pieces, 3 the invoice observation,
// 4 the ICMS observations, 5 the freight text, 9 the carry lines; the additional observations
// where the outgoing invoices print the guideline list.
constexpr Celula kMudancasContinuo[] = {
    {"xx", 3, 1, 103, 2},
    {"numero", 4, 1, 149, 6, Comp12},
    {"natureza", 10, 1, 3, 40},
    {"fone", 17, 1, 66, 28},
    {"uf", 17, 1, 95, 2},
    {"numero_canhoto", 85, 1, 149, 6, Comp12},
    {"item_codigo", 28, 25, 2, 8, Normal, A::Direita, 1},
    {"item_descricao", 28, 25, 14, 45, Normal, A::Esquerda, 1},
    {"item_peso", 28, 25, 100, 10, Normal, A::Direita, 1},
    {"item_ipi", 28, 25, 157, 4, Normal, A::Esquerda, 1},
    {"obs_corpo", 28, 25, 7, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 28, 25, 14, 145, Normal, A::Esquerda, 4},
    {"transp_uf", 65, 1, 127, 2},
    {"transp_ie", 65, 1, 130, 20},
    {"adicionais", 72, 2, 3, 70},
};
constexpr auto kContinuo = NaFolhaDeSaida(saida::kPaginaContinuo, saida::kContinuo, kMudancasContinuo);

// The carrier's name and address boxes voided from column 3.
constexpr auto kMascarasContinuo = MascarasNaFolha(saida::kPaginaContinuo, saida::kMascarasContinuo, {{63, 2, 3}, {65, 2, 3}});

// Nestorra's: the classifications four a line while their lines last.
constexpr Curso kCursoContinuo{.item = {"00#.###", 5}, .classificacoes = 36};
constexpr Modelo kModeloContinuo{saida::kPaginaContinuo, kContinuo.celulas(), 1000, 0, false, nullptr, &kCursoContinuo, kPlantasNestorra};

// Sorbeta's: the instalments' values at 63; the quantity narrowed to the columns after the
// description's (same right edge). Below the producer line 11 the additional observations, 7 the
// ICMS rows, 10 the classifications, each list below the one before.
constexpr Celula kMudancasSorbeta[] = {
    {"numero", 1, 1, 147, 6, Comp12},
    {"numero_canhoto", 81, 1, 147, 6, Comp12},
    {"titulo_valor1", 22, 1, 63, 10, Normal, A::Direita},
    {"titulo_valor2", 23, 1, 63, 10, Normal, A::Direita},
    {"titulo_valor3", 24, 1, 63, 10, Normal, A::Direita},
    {"titulo_valor4", 25, 1, 63, 10, Normal, A::Direita},
    saida::Fora("titulo_numero5"),
    saida::Fora("titulo_vencimento5"),
    saida::Fora("titulo_valor5"),
    saida::Fora("titulo_numero6"),
    saida::Fora("titulo_vencimento6"),
    saida::Fora("titulo_valor6"),
    saida::Fora("titulo_numero7"),
    saida::Fora("titulo_vencimento7"),
    saida::Fora("titulo_valor7"),
    saida::Fora("titulo_numero8"),
    saida::Fora("titulo_vencimento8"),
    saida::Fora("titulo_valor8"),
    saida::Fora("titulo_numero9"),
    saida::Fora("titulo_vencimento9"),
    saida::Fora("titulo_valor9"),
    {"item_codigo", 28, 24, 1, 8, Normal, A::Direita, 1},
    {"item_descricao", 28, 24, 10, 45, Normal, A::Esquerda, 1},
    {"item_quantidade", 28, 24, 55, 6, Normal, A::Direita, 1},
    {"item_peso", 28, 24, 79, 10, Normal, A::Direita, 1},
    {"item_ipi", 28, 24, 136, 4, Normal, A::Esquerda, 1},
    {"obs_corpo", 28, 24, 7, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 28, 24, 10, 145, Normal, A::Esquerda, 4},
    {"adicionais", 70, 2, 3, 70, Normal, A::Esquerda, 11},
    {"resumo_cfop", 71, 5, 3, 7, Normal, A::Direita, 7},
    {"classificacao1", 73, 11, 3, 30, Normal, A::Esquerda, 10},
};
constexpr auto kSorbeta = NaFolhaDeSaida(saida::kPaginaContinuo, saida::kSorbeta, kMudancasSorbeta);

// Sorbeta's and Pirelto's: the foot's lists one below the other; Pirelto's with company 9's name.
constexpr Curso kCursoSorbeta{.item = {"00#.###", 5}, .listasDoPe = true};
constexpr Modelo kModeloSorbeta{saida::kPaginaContinuo, kSorbeta.celulas(), 1000, 0, false, nullptr, &kCursoSorbeta, kPlantasNestorra};

// Pirelto's: the band the outgoing invoices use (24 lines from 27), the classifications flowing
// below the ICMS rows.
constexpr Celula kMudancasPirelto[] = {
    {"numero", 3, 1, 147, 6, Comp12},
    {"numero_canhoto", 83, 1, 147, 6, Comp12},
    {"natureza", 9, 1, 3, 40},
    {"fone", 16, 1, 66, 28},
    {"uf", 16, 1, 95, 2},
    {"item_codigo", 27, 24, 2, 8, Normal, A::Direita, 1},
    {"item_descricao", 27, 24, 14, 45, Normal, A::Esquerda, 1},
    {"item_peso", 27, 24, 100, 10, Normal, A::Direita, 1},
    {"obs_corpo", 27, 24, 7, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 27, 24, 14, 145, Normal, A::Esquerda, 4},
    {"transp_uf", 60, 1, 127, 2},
    {"transp_ie", 60, 1, 130, 20},
    {"produtor", 64, 1, 3, 80},
    {"adicionais", 66, 2, 3, 70},
    {"classificacao1", 71, 13, 3, 30, Normal, A::Esquerda, 10},
};
constexpr auto kPirelto = NaFolhaDeSaida(saida::kPaginaContinuo, saida::kPirelto, kMudancasPirelto);

// The outgoing invoices' asterisks with the carrier's name box voided from column 3, the first
// volumes box from 11.
constexpr auto kMascarasPirelto = MascarasNaFolha(saida::kPaginaContinuo, saida::kMascarasPirelto, {{58, 2, 3}, {62, 5, 11}});

constexpr Curso kCursoPirelto{.item = {"00#.###", 5}, .produtora = {9, "PENDRUSA. IND. COM. ALIM. LTDA."}, .listasDoPe = true};
constexpr Modelo kModeloPirelto{saida::kPaginaContinuo, kPirelto.celulas(), 1000, 0, false, nullptr, &kCursoPirelto, kPlantasNestorra};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaNestorraContinuo, avulsa::LeiauteContinuo, avulsa::kModeloContinuo, avulsa::kMascarasContinuo)
ERP_NOTA_AVULSA(ImprimeNotaAvulsaNestorraSorbeta, avulsa::LeiauteContinuo, avulsa::kModeloSorbeta, saida::kMascarasSorbeta)
ERP_NOTA_AVULSA(ImprimeNotaAvulsaNestorraPirelto, avulsa::LeiauteContinuo, avulsa::kModeloPirelto, avulsa::kMascarasPirelto)

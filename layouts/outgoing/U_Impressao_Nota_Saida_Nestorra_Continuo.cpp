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
#include "LeiauteFolhas.h"
#include "LeiautesNestorra.h"
#include "LeiautesNotaSaida.h"

#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaContinuo{88, 165, TLPP::Oito, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 text, 3 observation row, 4 observations, 5 CIF freight line, 8 the
// freight's ICMS line, 9 carry-out and carry-in lines. Foot: 6 the SUFRAMA line, 7 the ICMS
// summary and the guideline list, 10 the classifications (below the summary).
constexpr Celula kContinuo[] = {
    {"xx", 3, 1, 102, 2},
    {"numero", 4, 1, 147, 6, Expandido},
    {"natureza", 10, 1, 3, 40, Comp17},
    {"cfop", 10, 1, 55, 16},
    {"cliente", 13, 1, 3, 100},
    {"cnpj", 13, 1, 104, 18},
    {"emissao", 13, 1, 150, 10},
    {"endereco", 15, 1, 3, 86},
    {"bairro", 15, 1, 90, 28},
    {"cep", 15, 1, 119, 10},
    {"saida", 15, 1, 150, 10},
    {"cidade", 17, 1, 3, 60},
    {"fone", 17, 1, 64, 28},
    {"uf", 17, 1, 93, 2},
    {"ie", 17, 1, 103, 20},
    {"hora", 17, 1, 150, 8},
    {"numero_canhoto", 85, 1, 147, 6, Expandido},
    {"extenso", 20, 8, 17, 80},
    {"titulo_numero1", 21, 1, 107, 22},
    {"titulo_vencimento1", 21, 1, 130, 10},
    {"titulo_valor1", 21, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero2", 22, 1, 107, 22},
    {"titulo_vencimento2", 22, 1, 130, 10},
    {"titulo_valor2", 22, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero3", 23, 1, 107, 22},
    {"titulo_vencimento3", 23, 1, 130, 10},
    {"titulo_valor3", 23, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero4", 24, 1, 107, 22},
    {"titulo_vencimento4", 24, 1, 130, 10},
    {"titulo_valor4", 24, 1, 149, 10, Normal, A::Direita},
    {"item_codigo", 28, 25, 2, 7, Normal, A::Direita, 1},
    {"item_descricao", 28, 25, 14, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 28, 25, 61, 8, Normal, A::Direita, 1},
    {"item_classificacao", 28, 25, 71, 5, Normal, A::Esquerda, 1},
    {"item_st", 28, 25, 79, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 28, 25, 89, 3, Normal, A::Esquerda, 1},
    {"item_peso", 28, 25, 100, 10, Normal, A::Esquerda, 1},
    {"item_unitario", 28, 25, 120, 10, Normal, A::Direita, 1},
    {"item_total", 28, 25, 140, 10, Normal, A::Direita, 1},
    {"item_icms", 28, 25, 153, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 28, 25, 14, 50, Normal, A::Esquerda, 2},
    {"texto_total", 28, 25, 140, 10, Normal, A::Direita, 2},
    {"obs_corpo", 28, 25, 11, 129, Normal, A::Esquerda, 3},
    {"obs_total", 28, 25, 140, 10, Normal, A::Direita, 3},
    {"observacao", 28, 25, 14, 143, Normal, A::Esquerda, 4},
    {"frete_texto", 28, 25, 11, 89, Normal, A::Esquerda, 5},
    // "Valor ICMS Frete:" ends on column 58, where the amount right-aligned in 9 begins blank.
    {"frete_ms_base_rotulo", 28, 25, 11, 19, Normal, A::Esquerda, 8},
    {"frete_ms_base", 28, 25, 30, 9, Normal, A::Direita, 8},
    {"frete_ms_icms_rotulo", 28, 25, 42, 17, Normal, A::Esquerda, 8},
    {"frete_ms_icms", 28, 25, 59, 8, Normal, A::Direita, 8},
    {"frete_ms_aliquota_rotulo", 28, 25, 67, 6, Normal, A::Esquerda, 8},
    {"frete_ms_aliquota", 28, 25, 74, 6, Normal, A::Esquerda, 8},
    {"transporte", 28, 26, 10, 44, Normal, A::Esquerda, 9},
    {"base_icms", 57, 1, 19, 14},
    {"icms", 57, 1, 50, 14},
    {"base_st", 57, 1, 85, 14},
    {"icms_st", 57, 1, 115, 14},
    {"total_produtos", 57, 1, 145, 14},
    {"frete", 59, 1, 19, 14},
    {"seguro", 59, 1, 50, 14},
    {"despesas", 59, 1, 85, 14},
    {"ipi", 59, 1, 115, 14},
    {"total_nota", 59, 1, 145, 14},
    {"transp_nome", 63, 1, 3, 95},
    {"transp_frete", 63, 1, 99, 1},
    {"placa", 63, 1, 107, 8, Comp12},
    {"transp_cnpj", 63, 1, 133, 18},
    {"transp_endereco", 65, 1, 3, 92},
    {"transp_cidade", 65, 1, 96, 29},
    {"transp_uf", 65, 1, 126, 2},
    {"transp_ie", 65, 1, 133, 20},
    {"volumes", 67, 1, 11, 11},
    {"especie", 67, 1, 23, 31},
    {"marca", 67, 1, 55, 60},
    {"peso_bruto", 67, 1, 125, 10, Normal, A::Direita},
    {"peso_liquido", 67, 1, 149, 10, Normal, A::Direita},
    {"pedido", 70, 1, 23, 40},
    {"produtor", 71, 1, 3, 80},
    {"suframa", 73, 1, 3, 50, Normal, A::Esquerda, 6},
    // The CFOP right-aligned in 7 ends on column 93, where the base right-aligned in 12 begins
    // blank: the base takes the eleven columns after it.
    {"resumo_cfop", 72, 13, 87, 7, Normal, A::Direita, 7},
    {"resumo_base", 72, 13, 94, 11, Normal, A::Direita, 7},
    {"resumo_obs", 72, 13, 110, 15, Normal, A::Esquerda, 7},
    {"resumo_icms", 72, 13, 125, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 72, 13, 143, 6, Normal, A::Esquerda, 7},
    {"pauta_titulo", 72, 1, 3, 13, Normal, A::Esquerda, 7},
    {"pauta_cabecalho1", 73, 1, 3, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho2", 73, 1, 27, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho3", 73, 1, 51, 21, Normal, A::Esquerda, 7},
    {"pauta_codigo1", 74, 4, 3, 7, Normal, A::Direita, 7},
    {"pauta_preco1", 74, 4, 11, 12, Normal, A::Direita, 7},
    {"pauta_codigo2", 74, 4, 27, 7, Normal, A::Direita, 7},
    {"pauta_preco2", 74, 4, 35, 12, Normal, A::Direita, 7},
    {"pauta_codigo3", 74, 4, 51, 7, Normal, A::Direita, 7},
    {"pauta_preco3", 74, 4, 59, 12, Normal, A::Direita, 7},
    {"classificacao1", 76, 9, 88, 16, Normal, A::Esquerda, 10},
    {"classificacao2", 76, 9, 104, 16, Normal, A::Esquerda, 10},
    {"classificacao3", 76, 9, 120, 16, Normal, A::Esquerda, 10},
    {"classificacao4", 76, 9, 136, 16, Normal, A::Esquerda, 10},
    {"motorista", 78, 1, 2, 80},
    {"canhoto_cliente", 85, 1, 40, 60},
    {"canhoto_valor", 85, 1, 108, 27},
};
static_assert(valido(kPaginaContinuo, kContinuo));

// Sorbeta's and Pirelto's papers have no line for the freight's ICMS, no guideline list and one
// column of classifications.
constexpr Celula kSemFreteMsNemPauta[] = {
    Fora("frete_ms_base_rotulo"), Fora("frete_ms_base"), Fora("frete_ms_icms_rotulo"), Fora("frete_ms_icms"),
    Fora("frete_ms_aliquota_rotulo"), Fora("frete_ms_aliquota"), Fora("pauta_titulo"), Fora("pauta_cabecalho1"),
    Fora("pauta_cabecalho2"), Fora("pauta_cabecalho3"), Fora("pauta_codigo1"), Fora("pauta_preco1"),
    Fora("pauta_codigo2"), Fora("pauta_preco2"), Fora("pauta_codigo3"), Fora("pauta_preco3"),
    Fora("classificacao2"), Fora("classificacao3"), Fora("classificacao4"),
};
constexpr auto kContinuoSimples = sobrepoe(kContinuo, kSemFreteMsNemPauta);

constexpr Mascara kMascarasContinuo[] = {
    {57, 19, "********"}, {57, 50, "********"}, {57, 85, "********"}, {57, 115, "********"}, {57, 145, "********"},
    {59, 19, "********"}, {59, 50, "********"}, {59, 85, "********"}, {59, 115, "********"}, {59, 145, "********"},
    {63, 2, "********"},  {63, 99, "*"},        {63, 107, "********"}, {63, 133, "********"},
    {65, 2, "********"},  {65, 96, "********"}, {65, 126, "**"},      {65, 133, "********"},
    {67, 5, "********"},  {67, 23, "********"}, {67, 128, "********"}, {67, 151, "********"},
};
static_assert(valido(kPaginaContinuo, kMascarasContinuo));

// Sorbeta.
constexpr Celula kMudancasSorbeta[] = {
    {"xx", 3, 1, 104, 2},
    {"numero", 1, 1, 147, 6, Expandido},
    {"natureza", 9, 1, 2, 40, Comp20},
    {"cfop", 9, 1, 48, 16},
    {"endereco", 16, 1, 3, 86},
    {"bairro", 16, 1, 90, 28},
    {"cep", 16, 1, 119, 10},
    {"saida", 16, 1, 150, 10},
    {"cidade", 19, 1, 3, 62},
    {"fone", 19, 1, 66, 28},
    {"uf", 19, 1, 95, 2},
    {"ie", 19, 1, 103, 20},
    {"hora", 19, 1, 150, 8},
    {"numero_canhoto", 81, 1, 147, 6, Expandido},
    Fora("extenso"),
    // Titles 1 to 4 in the first column, 5 to 9 in the second.
    {"titulo_numero1", 22, 1, 22, 11},
    {"titulo_vencimento1", 22, 1, 34, 10},
    {"titulo_valor1", 22, 1, 50, 10, Normal, A::Direita},
    {"titulo_numero2", 23, 1, 22, 11},
    {"titulo_vencimento2", 23, 1, 34, 10},
    {"titulo_valor2", 23, 1, 50, 10, Normal, A::Direita},
    {"titulo_numero3", 24, 1, 22, 11},
    {"titulo_vencimento3", 24, 1, 34, 10},
    {"titulo_valor3", 24, 1, 50, 10, Normal, A::Direita},
    {"titulo_numero4", 25, 1, 22, 11},
    {"titulo_vencimento4", 25, 1, 34, 10},
    {"titulo_valor4", 25, 1, 50, 10, Normal, A::Direita},
    {"titulo_numero5", 22, 1, 60, 14},
    {"titulo_vencimento5", 22, 1, 75, 10},
    {"titulo_valor5", 22, 1, 85, 10, Normal, A::Direita},
    {"titulo_numero6", 23, 1, 60, 14},
    {"titulo_vencimento6", 23, 1, 75, 10},
    {"titulo_valor6", 23, 1, 85, 10, Normal, A::Direita},
    {"titulo_numero7", 24, 1, 60, 14},
    {"titulo_vencimento7", 24, 1, 75, 10},
    {"titulo_valor7", 24, 1, 85, 10, Normal, A::Direita},
    {"titulo_numero8", 25, 1, 60, 14},
    {"titulo_vencimento8", 25, 1, 75, 10},
    {"titulo_valor8", 25, 1, 85, 10, Normal, A::Direita},
    {"titulo_numero9", 26, 1, 60, 14},
    {"titulo_vencimento9", 26, 1, 75, 10},
    {"titulo_valor9", 26, 1, 85, 10, Normal, A::Direita},
    {"item_codigo", 28, 24, 1, 7, Normal, A::Direita, 1},
    {"item_descricao", 28, 24, 10, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 28, 24, 53, 8, Normal, A::Direita, 1},
    {"item_classificacao", 28, 24, 64, 5, Normal, A::Esquerda, 1},
    {"item_st", 28, 24, 70, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 28, 24, 75, 3, Normal, A::Esquerda, 1},
    // The weight right-aligned in 10 ends on column 88, where the unit price right-aligned in 10
    // begins blank: the price takes the nine columns after it.
    {"item_peso", 28, 24, 79, 10, Normal, A::Esquerda, 1},
    {"item_unitario", 28, 24, 89, 9, Normal, A::Direita, 1},
    {"item_total", 28, 24, 110, 10, Normal, A::Direita, 1},
    {"item_icms", 28, 24, 132, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 28, 24, 10, 50, Normal, A::Esquerda, 2},
    {"texto_total", 28, 24, 110, 10, Normal, A::Direita, 2},
    {"obs_corpo", 28, 24, 11, 99, Normal, A::Esquerda, 3},
    {"obs_total", 28, 24, 110, 10, Normal, A::Direita, 3},
    {"observacao", 28, 24, 10, 143, Normal, A::Esquerda, 4},
    Fora("frete_texto"),
    {"transporte", 28, 25, 10, 44, Normal, A::Esquerda, 9},
    {"base_icms", 53, 1, 18, 14},
    {"icms", 53, 1, 45, 14},
    {"base_st", 53, 1, 80, 14},
    {"icms_st", 53, 1, 110, 14},
    {"total_produtos", 53, 1, 145, 14},
    {"frete", 56, 1, 19, 14},
    {"seguro", 56, 1, 45, 14},
    {"despesas", 56, 1, 80, 14},
    {"ipi", 56, 1, 110, 14},
    {"total_nota", 56, 1, 145, 14},
    {"transp_nome", 60, 1, 3, 88},
    {"transp_frete", 60, 1, 92, 1},
    {"placa", 60, 1, 98, 8, Comp12},
    {"transp_cnpj", 60, 1, 133, 18},
    {"transp_endereco", 62, 1, 3, 76},
    {"transp_cidade", 62, 1, 80, 38},
    {"transp_uf", 62, 1, 119, 2},
    {"transp_ie", 62, 1, 133, 20},
    {"volumes", 65, 1, 11, 11},
    {"especie", 65, 1, 23, 31},
    {"marca", 65, 1, 55, 60},
    {"peso_bruto", 65, 1, 117, 10, Normal, A::Direita},
    {"peso_liquido", 65, 1, 145, 10, Normal, A::Direita},
    {"pedido", 67, 1, 23, 40},
    {"produtor", 68, 1, 3, 80},
    {"suframa", 69, 1, 3, 50, Normal, A::Esquerda, 6},
    {"resumo_cfop", 71, 5, 3, 7, Normal, A::Direita, 7},
    {"resumo_base", 71, 5, 10, 12, Normal, A::Direita, 7},
    {"resumo_obs", 71, 5, 26, 18, Normal, A::Esquerda, 7},
    {"resumo_icms", 71, 5, 44, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 71, 5, 60, 6, Normal, A::Esquerda, 7},
    {"classificacao1", 73, 3, 3, 30, Normal, A::Esquerda, 10},
    {"motorista", 76, 1, 2, 80},
    {"canhoto_cliente", 84, 1, 2, 60},
    {"canhoto_valor", 84, 1, 68, 27},
};
constexpr auto kSorbeta = sobrepoe(kContinuoSimples, kMudancasSorbeta);
static_assert(valido(kPaginaContinuo, kSorbeta.celulas()));

constexpr Mascara kMascarasSorbeta[] = {
    {53, 18, "********"}, {53, 45, "********"}, {53, 80, "********"}, {53, 110, "********"}, {53, 145, "********"},
    {56, 19, "********"}, {56, 45, "********"}, {56, 80, "********"}, {56, 110, "********"}, {56, 145, "********"},
    {60, 2, "********"},  {60, 92, "*"},        {60, 98, "********"}, {60, 133, "********"},
    {62, 3, "********"},  {62, 80, "********"}, {62, 119, "**"},      {62, 133, "********"},
    {65, 5, "********"},  {65, 23, "********"}, {65, 117, "********"}, {65, 145, "********"},
};
static_assert(valido(kPaginaContinuo, kMascarasSorbeta));

// Pirelto: Nestorra's moved up the sheet.
constexpr Celula kMudancasPirelto[] = {
    {"xx", 2, 1, 102, 2},
    {"numero", 3, 1, 145, 6, Expandido},
    {"natureza", 9, 1, 3, 40, Comp17},
    {"cfop", 9, 1, 55, 16},
    {"cliente", 12, 1, 3, 100},
    {"cnpj", 12, 1, 104, 18},
    {"emissao", 12, 1, 150, 10},
    {"endereco", 14, 1, 3, 86},
    {"bairro", 14, 1, 90, 28},
    {"cep", 14, 1, 119, 10},
    {"saida", 14, 1, 150, 10},
    {"cidade", 16, 1, 3, 60},
    {"fone", 16, 1, 64, 28},
    {"uf", 16, 1, 93, 2},
    {"ie", 16, 1, 103, 20},
    {"hora", 16, 1, 150, 8},
    {"numero_canhoto", 83, 1, 145, 6, Expandido},
    {"extenso", 19, 8, 17, 80},
    {"titulo_numero1", 19, 1, 107, 22},
    {"titulo_vencimento1", 19, 1, 130, 10},
    {"titulo_valor1", 19, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero2", 20, 1, 107, 22},
    {"titulo_vencimento2", 20, 1, 130, 10},
    {"titulo_valor2", 20, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero3", 21, 1, 107, 22},
    {"titulo_vencimento3", 21, 1, 130, 10},
    {"titulo_valor3", 21, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero4", 22, 1, 107, 22},
    {"titulo_vencimento4", 22, 1, 130, 10},
    {"titulo_valor4", 22, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero5", 23, 1, 107, 22},
    {"titulo_vencimento5", 23, 1, 130, 10},
    {"titulo_valor5", 23, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero6", 24, 1, 107, 22},
    {"titulo_vencimento6", 24, 1, 130, 10},
    {"titulo_valor6", 24, 1, 149, 10, Normal, A::Direita},
    {"item_codigo", 27, 24, 2, 7, Normal, A::Direita, 1},
    {"item_descricao", 27, 24, 14, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 27, 24, 61, 8, Normal, A::Direita, 1},
    {"item_classificacao", 27, 24, 71, 5, Normal, A::Esquerda, 1},
    {"item_st", 27, 24, 79, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 27, 24, 89, 3, Normal, A::Esquerda, 1},
    {"item_peso", 27, 24, 100, 10, Normal, A::Esquerda, 1},
    {"item_unitario", 27, 24, 120, 10, Normal, A::Direita, 1},
    {"item_total", 27, 24, 140, 10, Normal, A::Direita, 1},
    {"item_icms", 27, 24, 153, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 27, 24, 14, 50, Normal, A::Esquerda, 2},
    {"texto_total", 27, 24, 140, 10, Normal, A::Direita, 2},
    {"obs_corpo", 27, 24, 11, 129, Normal, A::Esquerda, 3},
    {"obs_total", 27, 24, 140, 10, Normal, A::Direita, 3},
    {"observacao", 27, 24, 14, 143, Normal, A::Esquerda, 4},
    {"frete_texto", 27, 24, 11, 89, Normal, A::Esquerda, 5},
    {"transporte", 27, 25, 10, 44, Normal, A::Esquerda, 9},
    {"base_icms", 52, 1, 19, 14},
    {"icms", 52, 1, 50, 14},
    {"base_st", 52, 1, 85, 14},
    {"icms_st", 52, 1, 115, 14},
    {"total_produtos", 52, 1, 145, 14},
    {"frete", 54, 1, 19, 14},
    {"seguro", 54, 1, 50, 14},
    {"despesas", 54, 1, 85, 14},
    {"ipi", 54, 1, 115, 14},
    {"total_nota", 54, 1, 145, 14},
    {"transp_nome", 58, 1, 3, 95},
    {"transp_frete", 58, 1, 99, 1},
    {"placa", 58, 1, 107, 8, Comp12},
    {"transp_cnpj", 58, 1, 133, 18},
    {"transp_endereco", 60, 1, 3, 92},
    {"transp_cidade", 60, 1, 96, 29},
    {"transp_uf", 60, 1, 126, 2},
    {"transp_ie", 60, 1, 133, 20},
    {"volumes", 62, 1, 11, 11},
    {"especie", 62, 1, 23, 31},
    {"marca", 62, 1, 55, 60},
    {"peso_bruto", 62, 1, 125, 10, Normal, A::Direita},
    {"peso_liquido", 62, 1, 149, 10, Normal, A::Direita},
    {"pedido", 65, 1, 3, 40},
    {"produtor", 66, 1, 3, 80},
    {"suframa", 67, 1, 3, 50, Normal, A::Esquerda, 6},
    {"resumo_cfop", 69, 6, 3, 7, Normal, A::Direita, 7},
    {"resumo_base", 69, 6, 12, 12, Normal, A::Direita, 7},
    {"resumo_obs", 69, 6, 26, 20, Normal, A::Esquerda, 7},
    {"resumo_icms", 69, 6, 46, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 69, 6, 65, 6, Normal, A::Esquerda, 7},
    {"numero_rodape", 69, 1, 108, 6},
    {"classificacao1", 70, 5, 3, 30, Normal, A::Esquerda, 10},
    {"motorista", 75, 1, 2, 80},
    {"canhoto_cliente", 84, 1, 40, 60},
    {"canhoto_valor", 84, 1, 108, 27},
};
constexpr auto kPirelto = sobrepoe(kContinuoSimples, kMudancasPirelto);
static_assert(valido(kPaginaContinuo, kPirelto.celulas()));

constexpr Mascara kMascarasPirelto[] = {
    {52, 19, "********"}, {52, 50, "********"}, {52, 85, "********"}, {52, 115, "********"}, {52, 145, "********"},
    {54, 19, "********"}, {54, 50, "********"}, {54, 85, "********"}, {54, 115, "********"}, {54, 145, "********"},
    {58, 2, "********"},  {58, 99, "*"},        {58, 107, "********"}, {58, 133, "********"},
    {60, 3, "********"},  {60, 96, "********"}, {60, 126, "**"},      {60, 133, "********"},
    {62, 5, "********"},  {62, 23, "********"}, {62, 125, "********"}, {62, 149, "********"},
};
static_assert(valido(kPaginaContinuo, kMascarasPirelto));

constexpr Modelo kModeloContinuo{kPaginaContinuo, kContinuo, Trabalho::PorNota, 0, 0, true, 4};
constexpr Modelo kModeloSorbeta{kPaginaContinuo, kSorbeta.celulas(), Trabalho::PorNota, 0, 0, true, 9};
constexpr Modelo kModeloPirelto{kPaginaContinuo, kPirelto.celulas(), Trabalho::PorNota, 0, 0, true, 6};
constexpr RodapeFiscal kRodapeContinuo{71, 73, 77, 75};
constexpr RodapeFiscal kRodapeSorbeta{70, 0, 0, 72};
constexpr RodapeFiscal kRodapePirelto{68, 0, 0, 69};
constexpr Folhas kFolhasContinuo{52, kMascarasContinuo};
constexpr Folhas kFolhasSorbeta{51, kMascarasSorbeta};
constexpr Folhas kFolhasPirelto{50, kMascarasPirelto};

class LeiauteContinuo : public LeiauteFolhas {
public:
    using LeiauteFolhas::LeiauteFolhas;

protected:
    std::unique_ptr<LeiauteNotaSaida> Variante(qint64 empresa) override { return LeiautePlantaNestorra(p, empresa); }
};

// Nestorra's: a company of Mato Grosso do Sul prints the freight's ICMS in place of the CIF text.
class LeiauteNestorraContinuo final : public LeiauteContinuo {
public:
    using LeiauteContinuo::LeiauteContinuo;

protected:
    void LinhaFrete() override
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT /*PRG#6197*/ e.uf FROM erp_fis.empresa e WHERE e.codigo_empresa = :empresa"));
        q.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("uf"))->AsString().trimmed() != QLatin1String("MS"))
            return LeiauteContinuo::LinhaFrete();
        // Q_Frete of the invoice, as the freight box reads it.
        PreparaTotais();
        const double aliquota = p.Q_Frete.IsEmpty() ? 0 : p.Q_Frete.FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->AsFloat();
        Poe("frete_ms_base_rotulo", QStringLiteral("Base Cálculo FRETE:"), linha);
        Poe("frete_ms_base", M("#,###,##0.00", V("FRETE")), linha);
        Poe("frete_ms_icms_rotulo", QStringLiteral("Valor ICMS Frete:"), linha);
        Poe("frete_ms_icms", M("##,##0.00", V("FRETE") * aliquota / 100), linha);
        Poe("frete_ms_aliquota_rotulo", QStringLiteral(" Aliq:"), linha);
        Poe("frete_ms_aliquota", M("##0.00", aliquota), linha);
    }
};

// Sorbeta's: no amount in words.
class LeiauteSorbeta final : public LeiauteContinuo {
public:
    using LeiauteContinuo::LeiauteContinuo;

protected:
    void Extenso() override {}
};

// Pirelto's: a blank line under the band, company 9's producer name, the number in the
// additional data.
class LeiautePirelto final : public LeiauteContinuo {
public:
    using LeiauteContinuo::LeiauteContinuo;

protected:
    void AposItens() override { ++linha; }
    QString NomeProdutor(qint64 empresa) const override
    {
        return empresa == 9 ? QStringLiteral("PENDRUSA IND. COM. ALIM. LTDA.") : LeiauteContinuo::NomeProdutor(empresa);
    }
    void Canhoto() override
    {
        LeiauteContinuo::Canhoto();
        Poe("numero_rodape", M("000000", numero));
    }
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaNestorraContinuo(TF_Nota_Faturada **painel)
{
    saida::LeiauteNestorraContinuo(**painel, saida::kModeloContinuo, saida::kRodapeContinuo, saida::kFolhasContinuo).Executa();
}

void ImprimeNotaSaidaNestorraSorbeta(TF_Nota_Faturada **painel)
{
    saida::LeiauteSorbeta(**painel, saida::kModeloSorbeta, saida::kRodapeSorbeta, saida::kFolhasSorbeta).Executa();
}

void ImprimeNotaSaidaNestorraPirelto(TF_Nota_Faturada **painel)
{
    saida::LeiautePirelto(**painel, saida::kModeloPirelto, saida::kRodapePirelto, saida::kFolhasPirelto).Executa();
}

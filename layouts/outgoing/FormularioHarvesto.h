#pragma once
// Harvesto's continuous invoice form (72 lines of 83 columns at 6 lines per inch, 10 cpi) as its
// outgoing invoices fill it, with the asterisks over the boxes of a closed sheet. Its return
// invoices print on the same form.
#include "LeiauteFolhas.h"

namespace saida {

inline constexpr Pagina kPaginaHarvesto{72, 83, TLPP::Seis, TFonteTamanho::S10cpp};

// Band groups: 1 product, 2 text, 3 observation row, 4 observation row with its discount, 9 and
// 10 the carry lines. Below: 12 the CAT text of the last sheet and the tax notes, 15 what a
// closed sheet prints instead; 23 the discounted ICMS or 24 the reduced bases; 13 the sheet text
// and 14 the classifications, which keep clear of each other.
// The customer's name stops before the CNPJ (86 characters in comp17), the district before the
// postal code (22), the stub's name before its total (56); the quantity follows the unit.
inline constexpr Celula kHarvesto[] = {
    {"xx", 6, 1, 52, 2},
    {"numero", 6, 1, 70, 6, Expandido},
    {"natureza", 11, 1, 2, 40, Comp17},
    {"cfop", 11, 1, 28, 16, Comp20},
    {"cliente", 14, 1, 2, 86, Comp17},
    {"cnpj", 14, 1, 53, 18},
    {"emissao", 14, 1, 73, 10},
    {"endereco", 16, 1, 2, 77, Comp17},
    {"bairro", 16, 1, 49, 22, Comp17},
    {"cep", 16, 1, 62, 10},
    {"saida", 16, 1, 73, 10},
    {"cidade", 18, 1, 2, 35},
    {"fone", 18, 1, 38, 18, Comp17},
    {"uf", 18, 1, 49, 2},
    {"ie", 18, 1, 53, 20},
    {"hora_primeira", 18, 1, 74, 8},
    {"selo", 19, 1, 14, 60},
    {"titulo_vencimento1", 21, 4, 8, 10},
    {"titulo_valor1", 21, 4, 19, 10, Normal, Alinha::Direita},
    {"titulo_vencimento2", 21, 4, 34, 10},
    {"titulo_valor2", 21, 4, 45, 10, Normal, Alinha::Direita},
    {"titulo_vencimento3", 21, 4, 60, 10},
    {"titulo_valor3", 21, 4, 71, 10, Normal, Alinha::Direita},
    {"item_codigo", 25, 11, 2, 5, Comp12, Alinha::Direita, 1},
    {"item_descricao", 25, 11, 8, 27, Comp12, Alinha::Esquerda, 1},
    {"item_cfop", 25, 11, 31, 5, Comp12, Alinha::Esquerda, 1},
    {"item_classificacao", 25, 11, 36, 4, Comp12, Alinha::Esquerda, 1},
    {"item_st", 25, 11, 40, 4, Comp12, Alinha::Esquerda, 1},
    {"item_unidade", 25, 11, 44, 3, Comp12, Alinha::Esquerda, 1},
    {"item_quantidade", 25, 11, 47, 9, Comp12, Alinha::Direita, 1},
    {"item_unitario", 25, 11, 55, 9, Comp12, Alinha::Direita, 1},
    {"item_total", 25, 11, 65, 10, Comp12, Alinha::Direita, 1},
    {"item_icms", 25, 11, 76, 2, Comp12, Alinha::Direita, 1},
    {"texto_descricao", 25, 11, 8, 40, Comp12, Alinha::Esquerda, 2},
    {"texto_total", 25, 11, 65, 10, Comp12, Alinha::Direita, 2},
    {"obs_corpo", 25, 11, 2, 140, Comp17, Alinha::Esquerda, 3},
    {"obs_desconto_texto", 25, 11, 2, 88, Comp17, Alinha::Esquerda, 4},
    {"obs_total", 25, 11, 65, 10, Comp12, Alinha::Direita, 4},
    {"transporte", 25, 12, 8, 56, Comp12, Alinha::Esquerda, 9},
    {"transporte_valor", 25, 12, 66, 9, Comp12, Alinha::Direita, 9},
    {"transporte_entrada", 25, 1, 8, 56, Comp12, Alinha::Esquerda, 10},
    {"transporte_entrada_valor", 25, 1, 65, 10, Comp12, Alinha::Direita, 10},
    {"cat", 37, 1, 8, 56, Normal, Alinha::Esquerda, 12},
    {"cat_continua", 37, 1, 8, 56, Comp12, Alinha::Esquerda, 15},
    {"base_icms", 47, 1, 3, 10, Normal, Alinha::Direita},
    {"icms", 47, 1, 20, 10, Normal, Alinha::Direita},
    {"total_produtos", 47, 1, 70, 10, Normal, Alinha::Direita},
    {"frete", 49, 1, 3, 10, Normal, Alinha::Direita},
    {"despesas", 49, 1, 36, 10, Normal, Alinha::Direita},
    {"ipi", 49, 1, 50, 10, Normal, Alinha::Direita},
    {"total_nota", 49, 1, 70, 10, Normal, Alinha::Direita},
    {"transp_nome", 52, 1, 2, 47},
    {"transp_frete", 52, 1, 50, 1},
    {"placa", 52, 1, 53, 8, Comp12},
    {"transp_cnpj", 52, 1, 65, 18},
    {"transp_endereco", 54, 1, 2, 41},
    // The carrier's city whole: 19 characters reach the state's box, a longer name runs into it.
    {"transp_cidade", 54, 1, 44, 18, Normal, Alinha::Esquerda, 0, true},
    {"transp_uf", 54, 1, 63, 2},
    {"transp_ie", 54, 1, 66, 17},
    {"volumes", 56, 1, 6, 8},
    {"especie", 56, 1, 19, 13},
    {"marca", 56, 1, 33, 22},
    {"peso_bruto", 56, 1, 56, 10, Normal, Alinha::Direita},
    {"peso_liquido", 56, 1, 70, 10, Normal, Alinha::Direita},
    {"vendedor", 57, 1, 13, 60, Comp17},
    {"pedido_numero", 58, 1, 7, 12, Comp17},
    {"representante", 58, 1, 28, 6, Comp17},
    {"sequencia", 58, 1, 35, 7},
    {"icms_descontado", 59, 1, 2, 60, Comp12, Alinha::Esquerda, 23},
    {"reduzida_texto1", 59, 1, 2, 22, Comp17, Alinha::Esquerda, 24},
    {"reduzida_base1", 59, 1, 15, 10, Comp17, Alinha::Direita, 24},
    {"reduzida_texto2", 59, 1, 27, 22, Comp17, Alinha::Esquerda, 24},
    {"reduzida_base2", 59, 1, 40, 10, Comp17, Alinha::Direita, 24},
    {"reduzida_texto3", 59, 1, 52, 22, Comp17, Alinha::Esquerda, 24},
    {"reduzida_base3", 59, 1, 65, 10, Comp17, Alinha::Direita, 24},
    {"observacao", 60, 4, 2, 70, Comp17, Alinha::Esquerda, 12},
    {"folha", 65, 1, 13, 30, Normal, Alinha::Esquerda, 13},
    {"folha_continua", 65, 1, 13, 30, Normal, Alinha::Esquerda, 15},
    {"classificacao1", 60, 8, 2, 20, Comp17, Alinha::Esquerda, 14},
    {"classificacao2", 60, 8, 18, 20, Comp17, Alinha::Esquerda, 14},
    {"classificacao3", 60, 8, 34, 20, Comp17, Alinha::Esquerda, 14},
    {"classificacao4", 60, 8, 50, 20, Comp17, Alinha::Esquerda, 14},
    {"canhoto_cliente", 69, 1, 24, 56, Comp17},
    {"canhoto_valor", 69, 1, 57, 10, Normal, Alinha::Direita},
    {"numero_canhoto", 69, 1, 71, 6, Expandido},
};
static_assert(valido(kPaginaHarvesto, kHarvesto));

inline constexpr Mascara kMascarasHarvesto[] = {
    {47, 2, "**********"}, {47, 20, "**********"}, {47, 36, "**********"}, {47, 50, "**********"}, {47, 67, "**********"},
    {49, 2, "**********"}, {49, 20, "**********"}, {49, 36, "**********"}, {49, 50, "**********"}, {49, 67, "**********"},
    {52, 2, "********************"}, {52, 53, "**********"}, {52, 63, "**"}, {52, 67, "**********"},
    {54, 2, "********************"}, {54, 44, "*******************"}, {54, 63, "**"}, {54, 67, "**********"},
    {56, 2, "**"}, {56, 15, "**********"}, {56, 33, "**********"}, {56, 44, "**********"}, {56, 57, "**********"}, {56, 71, "**********"},
};
static_assert(valido(kPaginaHarvesto, kMascarasHarvesto));

}  // namespace saida

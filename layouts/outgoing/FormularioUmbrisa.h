#pragma once
// Umbrisa's continuous invoice form (66 lines of 160 columns) as its outgoing invoices fill it,
// with the asterisks over the boxes of a closed sheet; its stand-alone invoices print on the same
// form.
#include "LeiauteFolhas.h"

namespace saida {

inline constexpr Pagina kPaginaUmbrisa{66, 160, TLPP::Seis, TFonteTamanho::S20cpp};

// Band groups: 1 product (12 the quantity of a unit other than KG, in place of the weight),
// 2 text, 3 observation row, 9 and 10 the carry lines. Below: 16 the observations and 17 the
// continuation-sheet text; 7 the summary or 8 the contract and the order's note, then the sheet
// text (13) and the classifications (14), each below the other; 15 the sheet text of a closed
// sheet.
inline constexpr Celula kUmbrisa[] = {
    {"xx", 3, 1, 103, 2, Comp12},
    {"numero", 3, 1, 144, 6, Expandido},
    {"natureza", 8, 1, 1, 40, Comp17},
    {"cfop", 8, 1, 56, 16},
    {"cliente", 11, 1, 1, 100},
    {"cnpj", 11, 1, 104, 18},
    {"emissao_primeira", 11, 1, 146, 10, Normal, Alinha::Esquerda, 18},
    {"emissao_continuacao", 11, 1, 148, 10, Normal, Alinha::Esquerda, 19},
    {"endereco", 13, 1, 1, 78},
    {"bairro", 13, 1, 80, 42},
    {"cep", 13, 1, 124, 10},
    {"saida", 13, 1, 146, 10},
    {"cidade", 15, 1, 1, 64},
    {"fone", 15, 1, 66, 29},
    {"uf", 15, 1, 97, 2},
    {"ie", 15, 1, 106, 20},
    {"selo", 16, 1, 10, 60},
    {"item_codigo", 19, 17, 2, 7, Normal, Alinha::Direita, 1},
    {"item_descricao", 19, 17, 14, 50, Normal, Alinha::Esquerda, 1},
    {"item_classificacao", 19, 17, 70, 4, Normal, Alinha::Esquerda, 1},
    {"item_st", 19, 17, 77, 3, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 19, 17, 85, 3, Normal, Alinha::Esquerda, 1},
    {"item_peso", 19, 17, 91, 12, Normal, Alinha::Direita, 1},
    {"item_quantidade", 19, 17, 94, 7, Normal, Alinha::Direita, 12},
    {"item_unitario", 19, 17, 106, 10, Normal, Alinha::Direita, 1},
    {"item_total", 19, 17, 126, 10, Normal, Alinha::Direita, 1},
    {"item_icms", 19, 17, 140, 4, Normal, Alinha::Esquerda, 1},
    {"texto_descricao", 19, 17, 14, 40, Normal, Alinha::Esquerda, 2},
    {"texto_total", 19, 17, 126, 10, Normal, Alinha::Direita, 2},
    {"obs_corpo", 19, 17, 1, 159, Normal, Alinha::Esquerda, 3},
    {"transporte", 19, 18, 28, 34, Normal, Alinha::Esquerda, 9},
    {"transporte_entrada", 19, 1, 10, 35, Normal, Alinha::Esquerda, 10},
    {"observacao", 37, 3, 1, 152, Normal, Alinha::Esquerda, 16},
    {"cat", 39, 1, 12, 56, Normal, Alinha::Esquerda, 17},
    {"base_icms", 42, 1, 12, 14},
    {"icms", 42, 1, 44, 14},
    {"base_st", 42, 1, 80, 14},
    {"icms_st", 42, 1, 110, 14},
    {"total_produtos", 42, 1, 138, 14},
    {"frete", 44, 1, 12, 14},
    {"seguro", 44, 1, 44, 14},
    {"despesas", 44, 1, 80, 14},
    {"ipi", 44, 1, 110, 14},
    {"total_nota", 44, 1, 138, 14},
    {"transp_nome", 47, 1, 1, 92},
    {"transp_frete", 47, 1, 94, 1},
    {"placa", 47, 1, 102, 8, Comp12},
    {"transp_cnpj", 47, 1, 128, 18},
    {"transp_endereco", 49, 1, 1, 80},
    {"transp_cidade", 49, 1, 82, 37},
    {"transp_uf", 49, 1, 120, 2},
    {"transp_ie", 49, 1, 128, 20},
    {"volumes", 51, 1, 5, 14},
    {"especie", 51, 1, 20, 33},
    {"marca", 51, 1, 54, 60},
    {"peso_bruto", 51, 1, 116, 10},
    {"peso_liquido", 51, 1, 142, 10},
    {"pedido", 52, 1, 30, 30},
    {"contrato", 52, 1, 60, 40},
    {"resumo_titulo", 54, 1, 1, 70, Normal, Alinha::Esquerda, 7},
    {"resumo_cfop", 55, 5, 1, 7, Normal, Alinha::Direita, 7},
    {"resumo_base", 55, 5, 10, 12, Normal, Alinha::Direita, 7},
    {"resumo_obs", 55, 5, 23, 22, Normal, Alinha::Esquerda, 7},
    {"resumo_icms", 55, 5, 48, 12, Normal, Alinha::Direita, 7},
    {"resumo_aliquota", 55, 5, 65, 6, Normal, Alinha::Esquerda, 7},
    {"observacao_pedido", 54, 5, 1, 79, Normal, Alinha::Esquerda, 8},
    {"folha", 54, 8, 2, 30, Normal, Alinha::Esquerda, 13},
    {"classificacao1", 55, 8, 1, 16, Normal, Alinha::Esquerda, 14},
    {"classificacao2", 55, 8, 18, 16, Normal, Alinha::Esquerda, 14},
    {"classificacao3", 55, 8, 34, 16, Normal, Alinha::Esquerda, 14},
    {"classificacao4", 55, 8, 50, 16, Normal, Alinha::Esquerda, 14},
    {"folha_continua", 59, 1, 2, 30, Normal, Alinha::Esquerda, 15},
    {"canhoto_cliente", 63, 1, 40, 60},
    {"canhoto_valor", 63, 1, 105, 27},
    {"canhoto_numero", 63, 1, 144, 6, Expandido},
};
static_assert(valido(kPaginaUmbrisa, kUmbrisa));

inline constexpr Mascara kMascarasUmbrisa[] = {
    {42, 12, "******"}, {42, 44, "******"}, {42, 80, "******"}, {42, 110, "******"}, {42, 138, "******"},
    {44, 12, "******"}, {44, 44, "******"}, {44, 80, "******"}, {44, 110, "******"}, {44, 138, "******"},
    {47, 2, "****************"}, {47, 94, "**"}, {47, 102, "********"}, {47, 128, "********"},
    {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
    {51, 5, "***"}, {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"},
};
static_assert(valido(kPaginaUmbrisa, kMascarasUmbrisa));

}  // namespace saida

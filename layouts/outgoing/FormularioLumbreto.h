#pragma once
// Lumbreto's continuous invoice form (66 lines) as its outgoing invoices fill it, with the
// asterisks over the boxes of a closed sheet; its stand-alone invoices print on the same form.
#include "LeiauteFolhas.h"

namespace saida {

inline constexpr Pagina kPaginaLumbreto{66, 160, TLPP::Seis, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 text, 3 observation row, 9 and 10 the carry lines, 11 the NCM line
// (on line 38, the carry-out line's place, it stops before the observation text). Then 12 the
// observation text, the order's body note and the notes below; 15 what a closed sheet prints
// instead. Lower block: 7 the ICMS summary with 16 and 17 the guideline lines below it or 22 the
// notice lines, or 8 the foreign customer's order note and 20 the exchange rate below it; 13 the
// sheet line, 14 the classifications.
inline constexpr Celula kLumbreto[] = {
    {"numero", 4, 1, 144, 6, Expandido},
    {"xx", 8, 1, 102, 2},
    {"natureza", 14, 1, 2, 40, Comp17},
    {"cfop", 14, 1, 49, 16},
    {"cliente", 17, 1, 2, 100},
    {"cnpj", 17, 1, 104, 18},
    {"emissao", 17, 1, 148, 10},
    {"endereco", 19, 1, 4, 74},
    {"bairro", 19, 1, 79, 44},
    {"cep", 19, 1, 124, 10},
    {"saida", 19, 1, 148, 10},
    {"cidade", 21, 1, 4, 61},
    {"fone", 21, 1, 66, 28},
    {"uf", 21, 1, 95, 2},
    {"ie", 21, 1, 106, 20},
    {"selo", 22, 1, 10, 60},
    {"item_codigo", 25, 13, 2, 7, Normal, Alinha::Direita, 1},
    {"item_descricao", 25, 13, 12, 40, Normal, Alinha::Esquerda, 1},
    {"item_peso", 25, 13, 72, 7, Normal, Alinha::Direita, 1},
    {"item_classificacao", 25, 13, 83, 4, Normal, Alinha::Esquerda, 1},
    {"item_st", 25, 13, 88, 5, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 25, 13, 94, 3, Normal, Alinha::Esquerda, 1},
    {"item_quantidade", 25, 13, 99, 7, Normal, Alinha::Direita, 1},
    {"item_unitario", 25, 13, 119, 10, Normal, Alinha::Direita, 1},
    {"item_total", 25, 13, 145, 10, Normal, Alinha::Direita, 1},
    {"item_icms", 25, 13, 156, 4, Normal, Alinha::Esquerda, 1},
    {"texto_descricao", 25, 13, 12, 40, Normal, Alinha::Esquerda, 2},
    {"texto_total", 25, 13, 120, 10, Normal, Alinha::Direita, 2},
    {"obs_corpo", 25, 13, 3, 150, Normal, Alinha::Esquerda, 3},
    {"transporte", 25, 14, 28, 34, Normal, Alinha::Esquerda, 9},
    {"transporte_entrada", 25, 1, 10, 35, Normal, Alinha::Esquerda, 10},
    {"ncm", 25, 13, 2, 150, Normal, Alinha::Esquerda, 11},
    {"ncm_fim", 38, 1, 2, 37, Normal, Alinha::Esquerda, 11},
    {"observacoes", 38, 1, 40, 120, Normal, Alinha::Esquerda, 12},
    {"nota_pedido", 39, 1, 3, 85, Normal, Alinha::Esquerda, 12},
    {"cat", 39, 1, 88, 56},
    {"cat_continua", 39, 1, 12, 56, Normal, Alinha::Esquerda, 15},
    {"observacao", 40, 2, 3, 143, Normal, Alinha::Esquerda, 12},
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
    {"transp_nome", 47, 1, 2, 96},
    {"transp_frete", 47, 1, 99, 1},
    {"placa", 47, 1, 102, 8, Comp12},
    {"transp_cnpj", 47, 1, 128, 18},
    {"transp_endereco", 49, 1, 2, 79},
    {"transp_cidade", 49, 1, 82, 37},
    {"transp_uf", 49, 1, 120, 2},
    {"transp_ie", 49, 1, 128, 20},
    {"volumes", 51, 1, 12, 7},
    {"especie", 51, 1, 20, 29},
    {"marca", 51, 1, 50, 60},
    {"peso_bruto", 51, 1, 116, 10},
    {"peso_liquido", 51, 1, 142, 10},
    {"folha", 52, 1, 2, 27, Normal, Alinha::Esquerda, 13},
    {"folha_continua", 52, 1, 2, 27, Normal, Alinha::Esquerda, 15},
    {"pedido", 52, 1, 30, 30},
    {"contrato", 52, 1, 60, 40},
    {"resumo_titulo", 53, 1, 2, 70, Normal, Alinha::Esquerda, 7},
    {"resumo_cfop", 54, 5, 2, 7, Normal, Alinha::Direita, 7},
    {"resumo_base", 54, 5, 11, 12, Normal, Alinha::Direita, 7},
    {"resumo_obs", 54, 5, 24, 22, Normal, Alinha::Esquerda, 7},
    {"resumo_icms", 54, 5, 49, 12, Normal, Alinha::Direita, 7},
    {"resumo_aliquota", 54, 5, 66, 6, Normal, Alinha::Esquerda, 7},
    {"pauta_titulo", 55, 5, 2, 46, Normal, Alinha::Esquerda, 17},
    {"pauta_codigo", 56, 4, 16, 7, Normal, Alinha::Direita, 16},
    {"pauta_base", 56, 4, 28, 12, Normal, Alinha::Direita, 16},
    {"pauta_icms", 56, 4, 41, 12, Normal, Alinha::Direita, 16},
    {"aviso", 54, 6, 2, 100, Normal, Alinha::Esquerda, 22},
    {"observacao_pedido", 53, 7, 2, 73, Normal, Alinha::Esquerda, 8},
    {"cambio", 53, 7, 2, 60, Normal, Alinha::Esquerda, 20},
    {"classificacao1", 60, 2, 2, 15, Normal, Alinha::Esquerda, 14},
    {"classificacao2", 60, 2, 18, 15, Normal, Alinha::Esquerda, 14},
    {"classificacao3", 60, 2, 34, 15, Normal, Alinha::Esquerda, 14},
    {"classificacao4", 60, 2, 50, 15, Normal, Alinha::Esquerda, 14},
    {"canhoto_cliente", 63, 1, 63, 50},
    {"canhoto_valor", 63, 1, 115, 27},
    {"numero_canhoto", 63, 1, 144, 6, Expandido},
    {"local_entrega", 64, 1, 30, 70},
};
static_assert(valido(kPaginaLumbreto, kLumbreto));

inline constexpr Mascara kMascarasLumbreto[] = {
    {42, 12, "******"}, {42, 44, "******"}, {42, 80, "******"}, {42, 110, "******"}, {42, 138, "******"},
    {44, 12, "******"}, {44, 44, "******"}, {44, 80, "******"}, {44, 110, "******"}, {44, 138, "******"},
    {47, 2, "****************"}, {47, 98, "**"}, {47, 102, "********"}, {47, 128, "********"},
    {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
    {51, 12, "***"}, {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"},
};
static_assert(valido(kPaginaLumbreto, kMascarasLumbreto));

}  // namespace saida

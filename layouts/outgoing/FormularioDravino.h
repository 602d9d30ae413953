#pragma once
// Dravino's continuous invoice form (66 lines of 140 columns at 17 cpi) as its outgoing invoices
// fill it, with the asterisks over the boxes of a closed sheet; its stand-alone invoices print on
// the same form.
#include "LeiauteFolhas.h"

namespace saida {

inline constexpr Pagina kPaginaDravino{66, 140, TLPP::Seis, TFonteTamanho::S17cpp};

// Band groups: 1 product, 3 observation text, 9 and 10 the carry lines.
inline constexpr Celula kDravino[] = {
    {"xx", 2, 1, 90, 2},
    {"numero_texto", 3, 1, 124, 6},
    {"natureza", 7, 1, 2, 44},
    {"cfop_codigo", 7, 1, 47, 16},
    {"razao_cliente", 10, 1, 2, 86},
    {"cnpj", 10, 1, 90, 18},
    {"emissao", 10, 1, 125, 10},
    {"endereco", 12, 1, 2, 62},
    {"bairro", 12, 1, 65, 38},
    {"cep", 12, 1, 104, 10},
    {"saida", 12, 1, 125, 10},
    {"cidade", 14, 1, 2, 80},
    {"uf", 14, 1, 84, 2},
    {"ie", 14, 1, 90, 20},
    {"hora_estacao", 14, 1, 126, 8},
    {"titulo_numero1", 17, 4, 2, 20},
    {"titulo_vencimento1", 17, 4, 24, 19},
    {"titulo_valor1", 17, 4, 44, 21, Normal, Alinha::Direita},
    {"titulo_numero2", 17, 4, 66, 20},
    {"titulo_vencimento2", 17, 4, 88, 19},
    {"titulo_valor2", 17, 4, 108, 21, Normal, Alinha::Direita},
    {"item_codigo", 21, 18, 1, 8, Normal, Alinha::Direita, 1},
    {"item_descricao", 21, 18, 10, 50, Normal, Alinha::Esquerda, 1},
    {"item_classificacao", 21, 18, 62, 4, Normal, Alinha::Esquerda, 1},
    {"item_st", 21, 18, 67, 6, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 21, 18, 74, 9, Normal, Alinha::Esquerda, 1},
    {"item_quantidade", 21, 18, 84, 6, Normal, Alinha::Direita, 1},
    {"item_unitario", 21, 18, 95, 12, Normal, Alinha::Direita, 1},
    {"item_total", 21, 18, 119, 14, Normal, Alinha::Direita, 1},
    {"item_icms", 21, 18, 133, 5, Normal, Alinha::Direita, 1},
    {"obs_texto", 21, 18, 15, 125, Normal, Alinha::Esquerda, 3},
    {"transporte", 21, 19, 28, 34, Normal, Alinha::Esquerda, 9},
    {"transporte_entrada", 21, 1, 10, 35, Normal, Alinha::Esquerda, 10},
    {"base_icms", 42, 1, 10, 15, Normal, Alinha::Direita},
    {"icms", 42, 1, 35, 15, Normal, Alinha::Direita},
    {"base_st", 42, 1, 72, 4},
    {"icms_st", 42, 1, 99, 4},
    {"total_produtos", 42, 1, 114, 21, Normal, Alinha::Direita},
    {"frete", 44, 1, 10, 15, Normal, Alinha::Direita},
    {"seguro", 44, 1, 72, 4},
    {"ipi", 44, 1, 91, 12, Normal, Alinha::Direita},
    {"total_nota", 44, 1, 114, 21, Normal, Alinha::Direita},
    {"transp_nome", 47, 1, 2, 78},
    {"transp_frete", 47, 1, 81, 1},
    {"placa", 47, 1, 85, 20},
    {"transp_cnpj", 47, 1, 107, 20},
    {"transp_endereco", 49, 1, 2, 61},
    {"transp_cidade", 49, 1, 64, 36},
    {"transp_uf", 49, 1, 101, 2},
    {"transp_ie", 49, 1, 107, 20},
    {"volumes", 51, 1, 4, 16},
    {"especie", 51, 1, 21, 40},
    {"peso_bruto", 51, 1, 103, 9, Normal, Alinha::Direita},
    {"peso_liquido", 51, 1, 126, 9, Normal, Alinha::Direita},
    {"observacao_nota", 54, 1, 10, 120},
    {"numero_texto_pe", 63, 1, 124, 6},
};
static_assert(valido(kPaginaDravino, kDravino));

inline constexpr Mascara kMascarasDravino[] = {
    {42, 14, "******"}, {42, 40, "******"}, {42, 63, "******"}, {42, 93, "******"}, {42, 123, "******"},
    {44, 14, "******"}, {44, 40, "******"}, {44, 63, "******"}, {44, 93, "******"}, {44, 123, "******"},
    {47, 6, "****************"}, {47, 82, "***"}, {47, 87, "********"}, {47, 102, "***"}, {47, 114, "********"},
    {49, 6, "****************"}, {49, 65, "****************"}, {49, 102, "***"}, {49, 114, "*********"},
    {51, 6, "***"}, {51, 28, "*****"}, {51, 103, "*******"}, {51, 127, "*******"},
};
static_assert(valido(kPaginaDravino, kMascarasDravino));

}  // namespace saida

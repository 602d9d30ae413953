#pragma once
// Valdrino's continuous invoice form and its later revision with the IPI columns (68 lines at
// 17 cpi) as its outgoing invoices fill them; its stand-alone invoices print on the same forms.
#include "Formulario.h"

namespace saida {

inline constexpr Pagina kPaginaValdrino{68, 140, TLPP::Oito, TFonteTamanho::S17cpp};

// Band groups: 1 product, 2 discount, 3 ICMS group observation, 4 the order's note, 9 the carry
// lines, which close a page whose OBSERVACOES line (10) never prints.
inline constexpr Celula kValdrino[] = {
    {"xx", 3, 1, 104, 1},
    {"numero", 3, 1, 130, 7},
    {"natureza", 8, 1, 24, 25},
    {"cfop", 8, 1, 50, 16},
    {"cliente", 11, 1, 24, 76},
    {"cnpj", 11, 1, 101, 18},
    {"emissao", 11, 1, 126, 10},
    {"endereco", 13, 1, 24, 56},
    {"bairro", 13, 1, 81, 27},
    {"cep", 13, 1, 109, 10},
    {"saida", 13, 1, 126, 10},
    {"cidade", 15, 1, 24, 50},
    {"fone", 15, 1, 75, 16},
    {"uf", 15, 1, 92, 2},
    {"ie", 15, 1, 102, 20},
    {"hora", 15, 1, 126, 9},
    {"titulo", 16, 1, 45, 90},
    {"item_grupo", 19, 20, 20, 3, Normal, Alinha::Esquerda, 1},
    {"item_codigo", 19, 20, 24, 7, Normal, Alinha::Direita, 1},
    {"item_descricao", 19, 20, 33, 25, Normal, Alinha::Esquerda, 1},
    {"item_quantidade", 19, 20, 60, 3, Normal, Alinha::Direita, 1},
    {"item_pc", 19, 20, 65, 2, Normal, Alinha::Esquerda, 1},
    {"item_st", 19, 20, 89, 3, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 19, 20, 93, 2, Normal, Alinha::Esquerda, 1},
    {"item_peso", 19, 20, 95, 10, Normal, Alinha::Direita, 1},
    {"item_unitario", 19, 20, 107, 10, Normal, Alinha::Direita, 1},
    {"item_total", 19, 20, 122, 11, Normal, Alinha::Direita, 1},
    {"item_icms", 19, 20, 133, 5, Normal, Alinha::Direita, 1},
    {"desconto_descricao", 19, 20, 33, 35, Normal, Alinha::Esquerda, 2},
    {"desconto_valor", 19, 20, 101, 11, Normal, Alinha::Direita, 2},
    {"obs_item", 19, 20, 24, 110, Normal, Alinha::Esquerda, 3},
    {"observacao_nota", 19, 20, 24, 110, Normal, Alinha::Esquerda, 4},
    {"transporte", 19, 21, 32, 36, Normal, Alinha::Esquerda, 9},
    {"observacoes", 39, 1, 45, 90, Normal, Alinha::Esquerda, 10},
    {"base_icms", 41, 1, 24, 15, Normal, Alinha::Direita},
    {"icms", 41, 1, 41, 15, Normal, Alinha::Direita},
    {"base_st", 41, 1, 72, 15, Normal, Alinha::Direita},
    {"icms_st", 41, 1, 94, 15, Normal, Alinha::Direita},
    // Right-aligned in 21 from column 105 ends where this does, after the ICMS-ST amount.
    {"total_produtos", 41, 1, 110, 16, Normal, Alinha::Direita},
    {"frete", 43, 1, 24, 15, Normal, Alinha::Direita},
    {"seguro", 43, 1, 52, 4},
    {"despesas", 43, 1, 94, 4},
    {"total_nota", 43, 1, 105, 21, Normal, Alinha::Direita},
    {"carga_propria", 44, 1, 65, 13},
    {"transp_nome", 46, 1, 24, 66},
    {"transp_frete", 46, 1, 91, 1},
    {"placa", 46, 1, 95, 12},
    {"transp_uf", 46, 1, 109, 2},
    {"transp_cnpj", 46, 1, 114, 18},
    {"transp_endereco", 48, 1, 24, 56},
    {"transp_cidade", 48, 1, 81, 32},
    {"transp_ie", 48, 1, 114, 20},
    {"volumes", 50, 1, 30, 15},
    {"especie", 50, 1, 46, 17},
    {"diversas", 50, 1, 64, 8},
    {"pedido", 50, 1, 83, 18},
    {"peso_bruto", 50, 1, 102, 9, Normal, Alinha::Direita},
    {"peso_liquido", 50, 1, 119, 9, Normal, Alinha::Direita},
    {"pedido_cliente", 51, 1, 55, 60},
    {"posto_fiscal", 53, 1, 78, 40},
    {"icms_frete", 58, 2, 24, 50},
    {"representante", 59, 1, 78, 40},
    {"canhoto_numero", 64, 1, 124, 7},
};
static_assert(valido(kPaginaValdrino, kValdrino));

// ValdrinoNovo: the product row's columns from the tax situation on, with the IPI. The unit
// price begins where the weight right-aligned in 10 ends on the form, the IPI amount one
// column after the IPI rate: right-aligned, their figures fall where the form has them.
inline constexpr Celula kMudancasNovo[] = {
    {"item_st", 19, 20, 80, 3, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 19, 20, 88, 2, Normal, Alinha::Esquerda, 1},
    {"item_peso", 19, 20, 90, 9, Normal, Alinha::Direita, 1},
    {"item_unitario", 19, 20, 99, 7, Normal, Alinha::Direita, 1},
    {"item_total", 19, 20, 111, 11, Normal, Alinha::Direita, 1},
    {"item_icms", 19, 20, 123, 3, Normal, Alinha::Direita, 1},
    {"item_aliquota_ipi", 19, 20, 127, 3, Normal, Alinha::Direita, 1},
    {"item_ipi", 19, 20, 130, 8, Normal, Alinha::Direita, 1},
};
inline constexpr auto kValdrinoNovo = sobrepoe(kValdrino, kMudancasNovo);
static_assert(valido(kPaginaValdrino, kValdrinoNovo.celulas()));

}  // namespace saida

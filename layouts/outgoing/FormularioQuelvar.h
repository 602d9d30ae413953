#pragma once
// Quelvar's continuous invoice form (72 lines of 170 columns) as its outgoing invoices fill it,
// with and without the IPI columns; its stand-alone invoices print on the same form.
#include "Formulario.h"

namespace saida {

inline constexpr Pagina kPaginaQuelvar{72, 170, TLPP::Seis, TFonteTamanho::S20cpp};

// Lines 28 to 42 take the item rows (group 1), then the promotional discount (2) and the notes
// (4), each line one of them. The foot runs down lines 57 to 67.
inline constexpr Celula kQuelvar[] = {
    {"numero", 7, 1, 148, 6, Expandido},
    {"xx", 8, 1, 105, 2},
    // In the condensed pitch 40 characters would reach into the CFOP at 48: 36 fit.
    {"natureza", 14, 1, 5, 36, Comp17},
    {"cfop", 14, 1, 48, 16},
    {"cliente", 17, 1, 5, 108},
    {"cnpj", 17, 1, 115, 18},
    {"emissao", 17, 1, 150, 10},
    {"endereco", 19, 1, 5, 78},
    {"bairro", 19, 1, 85, 41},
    {"cep", 19, 1, 128, 10},
    {"saida", 19, 1, 150, 10},
    {"cidade", 21, 1, 5, 63},
    {"fone", 21, 1, 70, 26},
    {"uf", 21, 1, 98, 2},
    {"ie", 21, 1, 120, 20},
    {"selo", 24, 1, 9, 60},
    {"ncm_titulo", 26, 1, 65, 3},
    {"item_codigo", 28, 15, 5, 7, Normal, Alinha::Direita, 1},
    {"item_descricao", 28, 15, 15, 40, Normal, Alinha::Esquerda, 1},
    {"item_ncm", 28, 15, 60, 8, Normal, Alinha::Direita, 1},
    {"item_peso", 28, 15, 77, 12, Normal, Alinha::Direita, 1},
    {"item_st", 28, 15, 92, 3, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 28, 15, 97, 3, Normal, Alinha::Esquerda, 1},
    {"item_quantidade", 28, 15, 105, 7, Normal, Alinha::Direita, 1},
    {"item_unitario", 28, 15, 121, 10, Normal, Alinha::Direita, 1},
    {"item_total", 28, 15, 147, 10, Normal, Alinha::Direita, 1},
    {"item_icms", 28, 15, 159, 6, Normal, Alinha::Esquerda, 1},
    {"desconto_texto", 28, 15, 121, 24, Normal, Alinha::Esquerda, 2},
    {"desconto_valor", 28, 15, 147, 18, Normal, Alinha::Direita, 2},
    {"observacao", 28, 15, 9, 150, Normal, Alinha::Esquerda, 4},
    {"observacoes", 43, 1, 45, 100},
    {"base_icms", 45, 1, 26, 14},
    {"icms", 45, 1, 60, 14},
    {"base_st", 45, 1, 85, 14},
    {"icms_st", 45, 1, 120, 14},
    {"total_produtos", 45, 1, 148, 14},
    {"frete", 47, 1, 26, 14},
    {"seguro", 47, 1, 60, 14},
    {"despesas", 47, 1, 85, 14},
    {"ipi", 47, 1, 120, 14},
    {"total_nota", 47, 1, 148, 14},
    {"transp_nome", 50, 1, 9, 84},
    {"transp_frete", 50, 1, 94, 1},
    {"placa", 50, 1, 103, 8, Comp12},
    {"transp_cnpj", 50, 1, 138, 18},
    {"transp_endereco", 52, 1, 9, 68},
    {"transp_cidade", 52, 1, 79, 44},
    {"transp_uf", 52, 1, 124, 2},
    {"transp_ie", 52, 1, 138, 20},
    {"volumes", 54, 1, 20, 12},
    {"especie", 54, 1, 34, 40},
    {"peso_bruto", 54, 1, 130, 12},
    {"peso_liquido", 54, 1, 152, 12},
    // The foot's lines (5) and, on some of them, the rows of the ICMS summary (6).
    {"rodape", 57, 11, 10, 90, Normal, Alinha::Esquerda, 5},
    {"resumo_cfop", 57, 11, 10, 7, Normal, Alinha::Direita, 6},
    {"resumo_base", 57, 11, 19, 12, Normal, Alinha::Direita, 6},
    {"resumo_obs", 57, 11, 32, 22, Normal, Alinha::Esquerda, 6},
    {"resumo_icms", 57, 11, 57, 12, Normal, Alinha::Direita, 6},
    {"resumo_aliquota", 57, 11, 74, 6, Normal, Alinha::Esquerda, 6},
    // The freight's ICMS line under the summary (11).
    {"frete_resumo_base_rotulo", 57, 11, 10, 19, Normal, Alinha::Esquerda, 11},
    {"frete_resumo_base", 57, 11, 30, 9, Normal, Alinha::Direita, 11},
    // The label starts one column early: at 42 it would end on the amount's first column.
    {"frete_resumo_icms_rotulo", 57, 11, 41, 17, Normal, Alinha::Esquerda, 11},
    {"frete_resumo_icms", 57, 11, 58, 9, Normal, Alinha::Direita, 11},
    {"frete_resumo_aliquota_rotulo", 57, 11, 67, 6, Normal, Alinha::Esquerda, 11},
    {"frete_resumo_aliquota", 57, 11, 74, 6, Normal, Alinha::Esquerda, 11},
    {"numero_canhoto", 68, 1, 107, 6, Expandido},
    {"pedido_canhoto", 69, 1, 115, 40},
};
static_assert(valido(kPaginaQuelvar, kQuelvar));

// The column set with IPI: the item cells move left to make room for the IPI rate and value, and
// the ICMS-ST and IPI totals stand at 116.
inline constexpr Celula kMudancasIpi[] = {
    {"item_peso", 28, 15, 70, 12, Normal, Alinha::Direita, 1},
    {"item_st", 28, 15, 86, 3, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 28, 15, 92, 3, Normal, Alinha::Esquerda, 1},
    {"item_quantidade", 28, 15, 95, 7, Normal, Alinha::Direita, 1},
    {"item_unitario", 28, 15, 103, 10, Normal, Alinha::Direita, 1},
    {"item_total", 28, 15, 127, 10, Normal, Alinha::Direita, 1},
    {"item_icms", 28, 15, 142, 6, Normal, Alinha::Esquerda, 1},
    {"item_aliquota_ipi", 28, 15, 148, 6, Normal, Alinha::Esquerda, 1},
    {"item_ipi", 28, 15, 154, 8, Normal, Alinha::Direita, 1},
    {"icms_st", 45, 1, 116, 14},
    {"ipi", 47, 1, 116, 14},
};
inline constexpr auto kQuelvarIpi = sobrepoe(kQuelvar, kMudancasIpi);
static_assert(valido(kPaginaQuelvar, kQuelvarIpi.celulas()));

}  // namespace saida

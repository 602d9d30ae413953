#pragma once
// Fontalvo's wide continuous invoice form (96 lines of 175 columns at 8 lines per inch, 20 cpi) as
// its outgoing invoices fill it, with the asterisks over the boxes of a continued page. Its
// return invoices print on the same form.
#include "LeiauteFolhas.h"

namespace saida {

inline constexpr Pagina kPaginaFontalvo{96, 175, TLPP::Oito, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 text, 3 observation row with 4 its SUFRAMA discount (which comes on
// short rows of its own), 9 the carry lines.
inline constexpr Celula kFontalvo[] = {
    {"xx", 4, 1, 110, 2},
    {"numero", 4, 1, 155, 6},
    {"natureza", 11, 1, 2, 40},
    {"cfop", 11, 1, 62, 16},
    {"cliente", 15, 1, 2, 100},
    {"cnpj", 15, 1, 110, 18},
    {"emissao", 15, 1, 151, 10},
    {"endereco", 17, 1, 2, 86},
    {"bairro", 17, 1, 90, 38},
    {"cep", 17, 1, 130, 10},
    {"saida", 17, 1, 151, 10},
    {"cidade", 20, 1, 2, 72},
    {"fone", 20, 1, 75, 26},
    {"uf", 20, 1, 103, 2},
    {"ie", 20, 1, 115, 20},
    {"hora", 20, 1, 152, 8},
    {"titulo_valor_impar", 25, 7, 52, 10, Normal, Alinha::Direita},
    {"titulo_vencimento_impar", 25, 7, 90, 10},
    {"titulo_valor_par", 25, 7, 120, 10, Normal, Alinha::Direita},
    {"titulo_vencimento_par", 25, 7, 149, 10},
    {"item_codigo", 32, 21, 1, 5, Normal, Alinha::Direita, 1},
    {"item_descricao", 32, 21, 11, 27, Normal, Alinha::Esquerda, 1},
    {"item_peso", 32, 21, 69, 12, Normal, Alinha::Direita, 1},
    {"item_classificacao", 32, 21, 87, 4, Normal, Alinha::Esquerda, 1},
    {"item_st", 32, 21, 93, 3, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 32, 21, 100, 3, Normal, Alinha::Esquerda, 1},
    {"item_quantidade", 32, 21, 103, 12, Normal, Alinha::Direita, 1},
    {"item_unitario", 32, 21, 122, 9, Normal, Alinha::Direita, 1},
    {"item_total", 32, 21, 145, 10, Normal, Alinha::Direita, 1},
    {"item_icms", 32, 21, 160, 2, Normal, Alinha::Direita, 1},
    {"texto_descricao", 32, 21, 2, 40, Normal, Alinha::Esquerda, 2},
    {"texto_lacre", 32, 21, 11, 40, Normal, Alinha::Esquerda, 5},
    {"texto_total", 32, 21, 65, 10, Normal, Alinha::Direita, 2},
    {"obs_corpo", 32, 21, 2, 130, Comp20, Alinha::Esquerda, 3},
    {"obs_total", 32, 21, 65, 10, Normal, Alinha::Direita, 4},
    {"transporte", 32, 22, 8, 45, Comp12, Alinha::Esquerda, 9},
    {"base_icms", 60, 1, 3, 10, Normal, Alinha::Direita},
    {"icms", 60, 1, 40, 10, Normal, Alinha::Direita},
    {"total_produtos", 60, 1, 145, 10, Normal, Alinha::Direita},
    {"frete", 63, 1, 3, 10, Normal, Alinha::Direita},
    {"despesas", 63, 1, 40, 10, Normal, Alinha::Direita},
    {"ipi", 63, 1, 110, 10, Normal, Alinha::Direita},
    {"total_nota", 63, 1, 145, 10, Normal, Alinha::Direita},
    {"transp_nome", 67, 1, 2, 86},
    {"transp_frete", 67, 1, 89, 1},
    {"placa", 67, 1, 105, 10},
    {"transp_cnpj", 67, 1, 135, 18},
    {"transp_endereco", 69, 1, 2, 72},
    {"transp_cidade", 69, 1, 75, 48},
    {"transp_uf", 69, 1, 124, 2},
    {"transp_ie", 69, 1, 135, 20},
    {"volumes", 72, 1, 6, 20},
    {"especie", 72, 1, 30, 19},
    {"marca", 72, 1, 50, 39},
    {"peso_bruto", 72, 1, 90, 10, Normal, Alinha::Direita},
    {"peso_liquido", 72, 1, 150, 10, Normal, Alinha::Direita},
    {"classificacao1", 77, 9, 2, 30},
    {"pagina", 89, 1, 153, 7},
    {"rodape_fantasia", 90, 1, 80, 50},
    {"rodape_placa", 90, 1, 132, 10},
    {"rodape_numero", 90, 1, 151, 6},
};
static_assert(valido(kPaginaFontalvo, kFontalvo));

inline constexpr Mascara kMascarasFontalvo[] = {
    {60, 3, "**********"}, {60, 40, "**********"}, {60, 77, "**********"}, {60, 115, "**********"}, {60, 145, "**********"},
    {63, 3, "**********"}, {63, 40, "**********"}, {63, 77, "**********"}, {63, 115, "**********"}, {63, 145, "**********"},
    {67, 3, "********************"}, {67, 89, "**"}, {67, 105, "**********"}, {67, 124, "**"}, {67, 135, "**********"},
    {69, 3, "********************"}, {69, 75, "********************"}, {69, 124, "**"}, {69, 135, "**********"},
    {72, 3, "**"}, {72, 30, "**********"}, {72, 45, "**********"}, {72, 75, "**********"}, {72, 105, "**********"},
    {72, 150, "**********"},
};
static_assert(valido(kPaginaFontalvo, kMascarasFontalvo));

}  // namespace saida

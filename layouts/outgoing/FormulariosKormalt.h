#pragma once
// Kormalt's continuous invoice forms (66 lines at 6 lines per inch, 20 cpi) as its outgoing
// invoices fill them, with the asterisks over the boxes of a closed sheet: Kormalt's (160
// columns) and company 6's (166 columns). Its return invoices print on the same forms.
#include "LeiauteFolhas.h"

namespace saida {

inline constexpr Pagina kPaginaKormalt{66, 160, TLPP::Seis, TFonteTamanho::S20cpp};
inline constexpr Pagina kPaginaKormaltQuimica{66, 166, TLPP::Seis, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 text, 3 observation row, 9 and 10 the carry lines, 11 the NCM line
// below the last row. Then 12 the observations and the order's note; 15 what a closed sheet
// prints instead. Lower block: 7 the ICMS summary with 16 the guideline lines below it, or 8 the
// contract's note and exchange rate (foreign customer); 17 the guideline heading, 13 the sheet
// line, 14 the classifications below it, 18 the due dates; 19 company 6's order note, below the
// observations.
inline constexpr Celula kKormalt[] = {
    {"xx", 4, 1, 106, 2},
    {"numero", 4, 1, 144, 6, Expandido},
    {"natureza", 9, 1, 2, 40, Comp17},
    {"cfop", 9, 1, 49, 16},
    {"cliente", 12, 1, 2, 100},
    {"cnpj", 12, 1, 104, 18},
    {"emissao", 12, 1, 148, 10},
    {"endereco", 14, 1, 4, 85},
    {"bairro", 14, 1, 90, 33},
    {"cep", 14, 1, 124, 10},
    {"saida", 14, 1, 148, 10},
    {"cidade", 16, 1, 4, 61},
    {"fone", 16, 1, 66, 28},
    {"uf", 16, 1, 95, 2},
    {"ie", 16, 1, 106, 20},
    {"selo", 17, 1, 10, 60},
    {"item_codigo", 20, 14, 2, 7, Normal, Alinha::Direita, 1},
    {"item_descricao", 20, 14, 12, 40, Normal, Alinha::Esquerda, 1},
    {"item_peso", 20, 14, 58, 7, Normal, Alinha::Direita, 1},
    {"item_classificacao", 20, 14, 70, 4, Normal, Alinha::Esquerda, 1},
    {"item_st", 20, 14, 75, 5, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 20, 14, 81, 3, Normal, Alinha::Esquerda, 1},
    {"item_quantidade", 20, 14, 87, 7, Normal, Alinha::Direita, 1},
    {"item_unitario", 20, 14, 100, 10, Normal, Alinha::Direita, 1},
    {"item_total", 20, 14, 120, 10, Normal, Alinha::Direita, 1},
    {"item_icms", 20, 14, 136, 4, Normal, Alinha::Esquerda, 1},
    {"texto_descricao", 20, 14, 12, 40, Normal, Alinha::Esquerda, 2},
    {"texto_total", 20, 14, 120, 10, Normal, Alinha::Direita, 2},
    {"obs_corpo", 20, 14, 2, 150, Normal, Alinha::Esquerda, 3},
    {"transporte", 20, 15, 28, 34, Normal, Alinha::Esquerda, 9},
    {"transporte_entrada", 20, 1, 10, 35, Normal, Alinha::Esquerda, 10},
    {"ncm", 20, 15, 2, 150, Normal, Alinha::Esquerda, 11},
    {"observacao", 34, 2, 2, 143, Normal, Alinha::Esquerda, 12},
    {"nota_pedido", 36, 1, 2, 85, Normal, Alinha::Esquerda, 12},
    {"cat", 36, 1, 88, 56},
    {"cat_continua", 36, 1, 12, 56, Normal, Alinha::Esquerda, 15},
    {"observacoes", 38, 1, 40, 120},
    {"base_icms", 39, 1, 12, 14},
    {"icms", 39, 1, 44, 14},
    {"base_st", 39, 1, 80, 14},
    {"icms_st", 39, 1, 110, 14},
    {"total_produtos", 39, 1, 138, 14},
    {"frete", 41, 1, 12, 14},
    {"seguro", 41, 1, 44, 14},
    {"despesas", 41, 1, 80, 14},
    {"ipi", 41, 1, 110, 14},
    {"total_nota", 41, 1, 138, 14},
    {"transp_nome", 44, 1, 2, 96},
    {"transp_frete", 44, 1, 99, 1},
    {"placa", 44, 1, 102, 8, Comp12},
    {"transp_cnpj", 44, 1, 128, 18},
    {"transp_endereco", 46, 1, 2, 79},
    {"transp_cidade", 46, 1, 82, 37},
    {"transp_uf", 46, 1, 120, 2},
    {"transp_ie", 46, 1, 128, 20},
    {"volumes", 48, 1, 12, 7},
    {"especie", 48, 1, 20, 29},
    {"marca", 48, 1, 50, 60},
    {"peso_bruto", 48, 1, 116, 10},
    {"peso_liquido", 48, 1, 142, 10},
    {"pedido", 49, 1, 30, 30},
    {"contrato", 49, 1, 60, 40},
    {"resumo_titulo", 50, 1, 2, 70, Normal, Alinha::Esquerda, 7},
    {"resumo_cfop", 51, 5, 2, 7, Normal, Alinha::Direita, 7},
    {"resumo_base", 51, 5, 11, 12, Normal, Alinha::Direita, 7},
    {"resumo_obs", 51, 5, 24, 22, Normal, Alinha::Esquerda, 7},
    {"resumo_icms", 51, 5, 49, 12, Normal, Alinha::Direita, 7},
    {"resumo_aliquota", 51, 5, 66, 6, Normal, Alinha::Esquerda, 7},
    {"pauta_titulo", 52, 4, 2, 46, Normal, Alinha::Esquerda, 17},
    {"pauta_codigo", 53, 4, 16, 7, Normal, Alinha::Direita, 16},
    {"pauta_base", 53, 4, 28, 12, Normal, Alinha::Direita, 16},
    {"pauta_icms", 53, 4, 41, 12, Normal, Alinha::Direita, 16},
    {"observacao_pedido", 50, 3, 2, 73, Normal, Alinha::Esquerda, 8},
    {"cambio", 53, 1, 2, 60, Normal, Alinha::Esquerda, 8},
    {"folha", 56, 3, 2, 30, Normal, Alinha::Esquerda, 13},
    {"folha_continua", 56, 1, 2, 45, Normal, Alinha::Esquerda, 15},
    {"classificacao1", 57, 4, 2, 15, Normal, Alinha::Esquerda, 14},
    {"classificacao2", 57, 4, 18, 15, Normal, Alinha::Esquerda, 14},
    {"classificacao3", 57, 4, 34, 15, Normal, Alinha::Esquerda, 14},
    {"classificacao4", 57, 4, 50, 15, Normal, Alinha::Esquerda, 14},
    {"canhoto_cliente", 61, 1, 30, 60},
    {"canhoto_valor", 61, 1, 95, 30},
    {"local_entrega", 62, 1, 30, 70},
    {"numero_canhoto", 62, 1, 144, 6, Expandido},
};
static_assert(valido(kPaginaKormalt, kKormalt));

// Company 6's form: the header further right (the CFOP two columns right of the form's 50, where
// the nature of operation in comp17 ends), a band of 15 lines with the IPI columns and no
// weight, the notes lower, the carrier's and volumes' boxes two columns further right, the lower
// block a line lower with the due dates, the sheet line beside them.
inline constexpr Celula kMudancasQuimica[] = {
    {"xx", 4, 1, 108, 2},
    {"natureza", 9, 1, 5, 40, Comp17},
    {"cfop", 9, 1, 52, 16},
    {"cliente", 12, 1, 5, 98},
    {"cnpj", 12, 1, 105, 18},
    {"endereco", 14, 1, 5, 84},
    {"cidade", 16, 1, 5, 60},
    {"fone", 16, 1, 66, 29},
    {"uf", 16, 1, 96, 2},
    Fora("selo"),
    {"item_codigo", 20, 15, 6, 7, Normal, Alinha::Direita, 1},
    {"item_descricao", 20, 15, 22, 40, Normal, Alinha::Esquerda, 1},
    Fora("item_peso"),
    {"item_classificacao", 20, 15, 63, 4, Normal, Alinha::Esquerda, 1},
    {"item_st", 20, 15, 67, 7, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 20, 15, 75, 3, Normal, Alinha::Esquerda, 1},
    {"item_quantidade", 20, 15, 82, 7, Normal, Alinha::Direita, 1},
    {"item_unitario", 20, 15, 97, 10, Normal, Alinha::Direita, 1},
    {"item_total", 20, 15, 112, 10, Normal, Alinha::Direita, 1},
    Fora("item_icms"),
    {"item_icms_inteiro", 20, 15, 135, 3, Normal, Alinha::Esquerda, 1},
    {"item_ipi_aliquota", 20, 15, 142, 3, Normal, Alinha::Esquerda, 1},
    {"item_ipi", 20, 15, 150, 14, Normal, Alinha::Esquerda, 1},
    {"texto_descricao", 20, 15, 12, 40, Normal, Alinha::Esquerda, 2},
    {"texto_total", 20, 15, 120, 10, Normal, Alinha::Direita, 2},
    {"obs_corpo", 20, 15, 3, 150, Normal, Alinha::Esquerda, 3},
    {"transporte", 20, 16, 28, 34, Normal, Alinha::Esquerda, 9},
    {"ncm", 20, 16, 2, 150, Normal, Alinha::Esquerda, 11},
    {"observacao", 36, 2, 3, 150, Normal, Alinha::Esquerda, 12},
    {"nota_pedido", 37, 1, 3, 140, Normal, Alinha::Esquerda, 19},
    Fora("cat"),
    Fora("cat_continua"),
    {"transp_nome", 44, 1, 4, 95},
    {"transp_frete", 44, 1, 100, 1},
    {"placa", 44, 1, 104, 8, Comp12},
    {"transp_endereco", 46, 1, 4, 79},
    {"transp_cidade", 46, 1, 84, 37},
    {"transp_uf", 46, 1, 122, 2},
    {"volumes", 48, 1, 12, 9},
    {"especie", 48, 1, 22, 29},
    {"marca", 48, 1, 52, 60},
    {"peso_bruto", 48, 1, 118, 10},
    {"peso_liquido", 48, 1, 144, 10},
    {"pedido", 50, 1, 30, 30},
    {"contrato", 50, 1, 60, 40},
    {"resumo_titulo", 51, 1, 3, 70, Normal, Alinha::Esquerda, 7},
    {"resumo_cfop", 52, 4, 2, 7, Normal, Alinha::Direita, 7},
    {"resumo_base", 52, 4, 11, 12, Normal, Alinha::Direita, 7},
    {"resumo_obs", 52, 4, 24, 22, Normal, Alinha::Esquerda, 7},
    {"resumo_icms", 52, 4, 49, 12, Normal, Alinha::Direita, 7},
    {"resumo_aliquota", 52, 4, 66, 6, Normal, Alinha::Esquerda, 7},
    {"pauta_codigo", 53, 3, 16, 7, Normal, Alinha::Direita, 16},
    {"pauta_base", 53, 3, 28, 12, Normal, Alinha::Direita, 16},
    {"pauta_icms", 53, 3, 41, 12, Normal, Alinha::Direita, 16},
    {"observacao_pedido", 51, 2, 2, 73, Normal, Alinha::Esquerda, 8},
    {"vencimentos", 56, 1, 5, 60, Normal, Alinha::Esquerda, 18},
    {"folha", 56, 1, 66, 30, Normal, Alinha::Esquerda, 13},
    {"folha_continua", 56, 1, 3, 45, Normal, Alinha::Esquerda, 15},
    {"classificacao1", 57, 2, 3, 15, Normal, Alinha::Esquerda, 14},
    {"classificacao2", 57, 2, 18, 16, Normal, Alinha::Esquerda, 14},
    {"classificacao3", 57, 2, 34, 16, Normal, Alinha::Esquerda, 14},
    {"classificacao4", 57, 2, 50, 15, Normal, Alinha::Esquerda, 14},
    {"canhoto_cliente", 61, 1, 31, 60},
    {"canhoto_valor", 61, 1, 96, 30},
    {"local_entrega", 62, 1, 31, 70},
    {"numero_canhoto", 62, 1, 142, 6, Expandido},
};
inline constexpr auto kKormaltQuimica = sobrepoe(kKormalt, kMudancasQuimica);
static_assert(valido(kPaginaKormaltQuimica, kKormaltQuimica.celulas()));

inline constexpr Mascara kMascarasKormalt[] = {
    {39, 12, "******"}, {39, 44, "******"}, {39, 80, "******"}, {39, 110, "******"}, {39, 138, "******"},
    {41, 12, "******"}, {41, 44, "******"}, {41, 80, "******"}, {41, 110, "******"}, {41, 138, "******"},
    {44, 2, "****************"}, {44, 98, "**"}, {44, 102, "********"}, {44, 128, "********"},
    {46, 2, "****************"}, {46, 82, "****************"}, {46, 120, "***"}, {46, 128, "*********"},
    {48, 12, "***"}, {48, 20, "*****"}, {48, 116, "*******"}, {48, 142, "*******"},
};
static_assert(valido(kPaginaKormalt, kMascarasKormalt));

inline constexpr Mascara kMascarasKormaltQuimica[] = {
    {39, 12, "******"}, {39, 44, "******"}, {39, 80, "******"}, {39, 110, "******"}, {39, 138, "******"},
    {41, 12, "******"}, {41, 44, "******"}, {41, 80, "******"}, {41, 110, "******"}, {41, 138, "******"},
    {44, 4, "****************"}, {44, 100, "**"}, {44, 104, "********"}, {44, 128, "********"},
    {46, 4, "****************"}, {46, 84, "****************"}, {46, 122, "***"}, {46, 128, "*********"},
    {48, 12, "***"}, {48, 22, "*****"}, {48, 118, "*******"}, {48, 144, "*******"},
};
static_assert(valido(kPaginaKormaltQuimica, kMascarasKormaltQuimica));

}  // namespace saida

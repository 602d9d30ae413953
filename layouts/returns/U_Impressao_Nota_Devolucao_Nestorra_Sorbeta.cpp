// The NestorraSorbeta plant's return invoices: companies 4 and 5 go to the plants' forms
// (EntregaAPlanta), any other prints on Sorbeta's own form (88 lines of 165 columns at 8 lines per
// inch, 20 cpi) on the plant's sheets (LeiauteDevolucaoPlanta): 24 rows on the first (lines 28 to
// 51), 23 below the carried subtotal on the others; up to nine referenced invoices.
#include "LeiauteDevolucaoPlanta.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

constexpr saida::Pagina kPaginaSorbeta{88, 165, TLPP::Oito, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 discount, 3 the invoice's observations, 4 the carried subtotals
// (the carry-out line below the last row, on line 52 when the sheet is full).
constexpr Celula kSorbeta[] = {
    {"numero", 1, 1, 147, 6, saida::Expandido},
    {"xx", 3, 1, 112, 2},
    {"natureza", 9, 1, 2, 40, saida::Comp20},
    {"cfop", 9, 1, 48, 10},
    {"cliente", 13, 1, 3, 100},
    {"cnpj", 13, 1, 104, 18},
    {"emissao", 13, 1, 150, 10},
    {"endereco", 16, 1, 3, 86},
    {"bairro", 16, 1, 90, 28},
    {"cep", 16, 1, 119, 10},
    {"saida", 16, 1, 150, 10},
    {"cidade", 19, 1, 3, 62},
    {"fone", 19, 1, 66, 28},
    {"uf", 19, 1, 95, 2},
    {"ie", 19, 1, 103, 20},
    {"hora", 19, 1, 150, 8},
    {"transporte_entrada", 28, 1, 10, 41, Normal, A::Esquerda, 4},
    {"item_codigo", 28, 24, 1, 7, Normal, A::Direita, 1},
    {"item_descricao", 28, 24, 10, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 28, 24, 53, 8, Normal, A::Direita, 1},
    {"item_classificacao", 28, 24, 64, 5, Normal, A::Esquerda, 1},
    {"item_st", 28, 24, 70, 4, Normal, A::Esquerda, 1},
    {"item_unidade", 28, 24, 75, 3, Normal, A::Esquerda, 1},
    {"item_peso", 28, 24, 79, 10, Normal, A::Direita, 1},
    // right-aligned to column 97 like the map's 10 from column 88, whose first column the weight takes
    {"item_unitario", 28, 24, 89, 9, Normal, A::Direita, 1},
    {"item_total", 28, 24, 110, 10, Normal, A::Direita, 1},
    {"item_icms", 28, 24, 132, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 28, 24, 10, 40, Normal, A::Esquerda, 2},
    {"texto_total", 28, 24, 135, 10, Normal, A::Direita, 2},
    {"observacao", 28, 24, 10, 141, Normal, A::Esquerda, 3},
    {"transporte_saida", 29, 23, 10, 41, Normal, A::Esquerda, 4},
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
    {"placa", 60, 1, 98, 8, saida::Comp12},
    {"transp_cnpj", 60, 1, 133, 18},
    {"transp_endereco", 62, 1, 3, 76},
    {"transp_cidade", 62, 1, 80, 38},
    {"transp_uf", 62, 1, 119, 2},
    {"transp_ie", 62, 1, 133, 20},
    {"volumes", 65, 1, 11, 11},
    {"especie", 65, 1, 23, 40},
    {"peso_bruto", 65, 1, 117, 9, Normal, A::Direita},
    {"peso_liquido", 65, 1, 145, 9, Normal, A::Direita},
    {"referencias_titulo", 68, 1, 3, 30},
    {"referencias", 69, 9, 3, 49},
    {"numero_rodape", 81, 1, 147, 6, saida::Expandido},
};
static_assert(saida::valido(kPaginaSorbeta, kSorbeta));

// Over the total and carrier boxes of a closed sheet.
constexpr Asteriscos kAsteriscos[] = {
    {53, 18, "********"}, {53, 45, "********"}, {53, 80, "********"}, {53, 110, "********"}, {53, 145, "********"},
    {56, 19, "********"}, {56, 45, "********"}, {56, 80, "********"}, {56, 110, "********"}, {56, 145, "********"},
    {60, 2, "********"}, {60, 92, "*"}, {60, 98, "********"}, {60, 133, "********"},
    {62, 3, "********"}, {62, 80, "********"}, {62, 119, "**"}, {62, 133, "********"},
    {65, 5, "********"}, {65, 23, "********"}, {65, 117, "********"}, {65, 145, "********"},
};

constexpr Modelo kModeloSorbeta{kPaginaSorbeta, kSorbeta, false, 0, true};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoNestorraSorbeta(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::EntregaAPlanta(tela, printer);
    devolucao::LeiauteDevolucaoPlanta(*tela, *printer, devolucao::kModeloSorbeta, devolucao::kAsteriscos).Executa();
}

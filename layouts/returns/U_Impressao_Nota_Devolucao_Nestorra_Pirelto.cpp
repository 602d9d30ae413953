// The NestorraPirelto plant's return invoices: companies 4 and 5 go to the plants' forms
// (EntregaAPlanta), any other prints on Pirelto's own form (88 lines of 165 columns at 8 lines per
// inch, 20 cpi) on the plant's sheets (LeiauteDevolucaoPlanta): 25 rows on the first (lines 27 to
// 51), 24 below the carried subtotal on the others; up to thirteen referenced invoices.
#include "LeiauteDevolucaoPlanta.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

constexpr saida::Pagina kPaginaPirelto{88, 165, TLPP::Oito, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 discount, 3 the invoice's observations, 4 the carried subtotals
// (the carry-out line below the last row, on line 52 when the sheet is full).
constexpr Celula kPirelto[] = {
    {"xx", 2, 1, 115, 2},
    {"numero", 3, 1, 147, 6, saida::Expandido},
    {"natureza", 9, 1, 3, 40, saida::Comp17},
    {"cfop", 9, 1, 55, 10},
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
    {"transporte_entrada", 27, 1, 10, 41, Normal, A::Esquerda, 4},
    {"item_codigo", 27, 25, 2, 7, Normal, A::Direita, 1},
    {"item_descricao", 27, 25, 14, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 27, 25, 61, 8, Normal, A::Direita, 1},
    {"item_classificacao", 27, 25, 71, 5, Normal, A::Esquerda, 1},
    {"item_st", 27, 25, 79, 5, Normal, A::Esquerda, 1},
    {"item_unidade", 27, 25, 89, 3, Normal, A::Esquerda, 1},
    {"item_peso", 27, 25, 100, 10, Normal, A::Direita, 1},
    {"item_unitario", 27, 25, 120, 10, Normal, A::Direita, 1},
    {"item_total", 27, 25, 140, 10, Normal, A::Direita, 1},
    {"item_icms", 27, 25, 153, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 27, 25, 14, 40, Normal, A::Esquerda, 2},
    {"texto_total", 27, 25, 135, 10, Normal, A::Direita, 2},
    {"observacao", 27, 25, 11, 141, Normal, A::Esquerda, 3},
    {"transporte_saida", 28, 24, 10, 41, Normal, A::Esquerda, 4},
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
    {"placa", 58, 1, 107, 8, saida::Comp12},
    {"transp_cnpj", 58, 1, 133, 18},
    {"transp_endereco", 60, 1, 3, 92},
    {"transp_cidade", 60, 1, 96, 29},
    {"transp_uf", 60, 1, 126, 2},
    {"transp_ie", 60, 1, 133, 20},
    {"volumes", 62, 1, 11, 11},
    {"especie", 62, 1, 23, 40},
    {"peso_bruto", 62, 1, 125, 9, Normal, A::Direita},
    {"peso_liquido", 62, 1, 149, 9, Normal, A::Direita},
    {"referencias_titulo", 64, 1, 3, 30},
    {"referencias", 65, 13, 3, 49},
    {"numero_canhoto", 69, 1, 108, 6},
    {"numero_rodape", 83, 1, 147, 6, saida::Expandido},
};
static_assert(saida::valido(kPaginaPirelto, kPirelto));

// Over the total and carrier boxes of a closed sheet.
constexpr Asteriscos kAsteriscos[] = {
    {52, 19, "********"}, {52, 50, "********"}, {52, 85, "********"}, {52, 115, "********"}, {52, 145, "********"},
    {54, 19, "********"}, {54, 50, "********"}, {54, 85, "********"}, {54, 115, "********"}, {54, 145, "********"},
    {58, 3, "********"}, {58, 99, "*"}, {58, 107, "********"}, {58, 133, "********"},
    {60, 3, "********"}, {60, 96, "********"}, {60, 126, "**"}, {60, 133, "********"},
    {62, 11, "*****"}, {62, 23, "*****"}, {62, 125, "********"}, {62, 149, "********"},
};

constexpr Modelo kModeloPirelto{kPaginaPirelto, kPirelto, false, 0, true};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoNestorraPirelto(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::EntregaAPlanta(tela, printer);
    devolucao::LeiauteDevolucaoPlanta(*tela, *printer, devolucao::kModeloPirelto, devolucao::kAsteriscos).Executa();
}

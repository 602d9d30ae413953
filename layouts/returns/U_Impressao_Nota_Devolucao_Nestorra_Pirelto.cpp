// The NestorraPirelto plant's return invoices: companies 4 and 5 go to the plants' forms
// (EntregaAPlanta), any other prints on Pirelto's own form (88 lines of 165 columns at 8 lines per
// inch, 20 cpi) on the plant's sheets (LeiauteDevolucaoPlanta): 25 rows on the first (lines 27 to
// 51), 24 below the carried subtotal on the others; up to thirteen referenced invoices.
#include "FormulariosContinuo.h"
#include "LeiauteDevolucaoPlanta.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

// Band groups: 1 product, 2 discount, 3 the invoice's observations, 4 the carried subtotals
// (the carry-out line below the last row, on line 52 when the sheet is full).
constexpr Celula kMudancasPirelto[] = {
    {"xx", 2, 1, 115, 2},
    {"numero", 3, 1, 147, 6, saida::Expandido},
    {"cfop", 9, 1, 55, 10},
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
    {"especie", 62, 1, 23, 40},
    {"peso_bruto", 62, 1, 125, 9, Normal, A::Direita},
    {"peso_liquido", 62, 1, 149, 9, Normal, A::Direita},
    {"referencias_titulo", 64, 1, 3, 30},
    {"referencias", 65, 13, 3, 49},
    {"numero_canhoto", 69, 1, 108, 6},
    {"numero_rodape", 83, 1, 147, 6, saida::Expandido},
    Fora("extenso"), Fora("titulo_numero1"), Fora("titulo_vencimento1"), Fora("titulo_valor1"),
    Fora("titulo_numero2"), Fora("titulo_vencimento2"), Fora("titulo_valor2"), Fora("titulo_numero3"),
    Fora("titulo_vencimento3"), Fora("titulo_valor3"), Fora("titulo_numero4"), Fora("titulo_vencimento4"),
    Fora("titulo_valor4"), Fora("obs_corpo"), Fora("obs_total"), Fora("frete_texto"),
    Fora("transporte"), Fora("marca"), Fora("pedido"), Fora("produtor"),
    Fora("suframa"), Fora("resumo_cfop"), Fora("resumo_base"), Fora("resumo_obs"),
    Fora("resumo_icms"), Fora("resumo_aliquota"), Fora("classificacao1"), Fora("motorista"),
    Fora("canhoto_cliente"), Fora("canhoto_valor"), Fora("titulo_numero5"), Fora("titulo_vencimento5"),
    Fora("titulo_valor5"), Fora("titulo_numero6"), Fora("titulo_vencimento6"), Fora("titulo_valor6"),
};
constexpr auto kPirelto = saida::sobrepoe(saida::kPirelto, kMudancasPirelto);
static_assert(saida::valido(saida::kPaginaContinuo, kPirelto.celulas()));

// Over the total and carrier boxes of a closed sheet.
constexpr Asteriscos kAsteriscos[] = {
    {52, 19, "********"}, {52, 50, "********"}, {52, 85, "********"}, {52, 115, "********"}, {52, 145, "********"},
    {54, 19, "********"}, {54, 50, "********"}, {54, 85, "********"}, {54, 115, "********"}, {54, 145, "********"},
    {58, 3, "********"}, {58, 99, "*"}, {58, 107, "********"}, {58, 133, "********"},
    {60, 3, "********"}, {60, 96, "********"}, {60, 126, "**"}, {60, 133, "********"},
    {62, 11, "*****"}, {62, 23, "*****"}, {62, 125, "********"}, {62, 149, "********"},
};

constexpr Modelo kModeloPirelto{saida::kPaginaContinuo, kPirelto.celulas(), false, 0, true};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoNestorraPirelto(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::EntregaAPlanta(tela, printer);
    devolucao::LeiauteDevolucaoPlanta(*tela, *printer, devolucao::kModeloPirelto, devolucao::kAsteriscos).Executa();
}

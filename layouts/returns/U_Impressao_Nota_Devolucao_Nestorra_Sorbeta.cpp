// The NestorraSorbeta plant's return invoices: companies 4 and 5 go to the plants' forms
// (EntregaAPlanta), any other prints on Sorbeta's own form (88 lines of 165 columns at 8 lines per
// inch, 20 cpi) on the plant's sheets (LeiauteDevolucaoPlanta): 24 rows on the first (lines 28 to
// 51), 23 below the carried subtotal on the others; up to nine referenced invoices.
#include "FormulariosContinuo.h"
#include "LeiauteDevolucaoPlanta.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

// Band groups: 1 product, 2 discount, 3 the invoice's observations, 4 the carried subtotals
// (the carry-out line below the last row, on line 52 when the sheet is full).
constexpr Celula kMudancasSorbeta[] = {
    {"xx", 3, 1, 112, 2},
    {"cfop", 9, 1, 48, 10},
    {"transporte_entrada", 28, 1, 10, 41, Normal, A::Esquerda, 4},
    {"item_st", 28, 24, 70, 4, Normal, A::Esquerda, 1},
    {"item_peso", 28, 24, 79, 10, Normal, A::Direita, 1},
    {"texto_descricao", 28, 24, 10, 40, Normal, A::Esquerda, 2},
    {"texto_total", 28, 24, 135, 10, Normal, A::Direita, 2},
    {"observacao", 28, 24, 10, 141, Normal, A::Esquerda, 3},
    {"transporte_saida", 29, 23, 10, 41, Normal, A::Esquerda, 4},
    {"especie", 65, 1, 23, 40},
    {"peso_bruto", 65, 1, 117, 9, Normal, A::Direita},
    {"peso_liquido", 65, 1, 145, 9, Normal, A::Direita},
    {"referencias_titulo", 68, 1, 3, 30},
    {"referencias", 69, 9, 3, 49},
    {"numero_rodape", 81, 1, 147, 6, saida::Expandido},
    Fora("numero_canhoto"), Fora("titulo_numero1"), Fora("titulo_vencimento1"), Fora("titulo_valor1"),
    Fora("titulo_numero2"), Fora("titulo_vencimento2"), Fora("titulo_valor2"), Fora("titulo_numero3"),
    Fora("titulo_vencimento3"), Fora("titulo_valor3"), Fora("titulo_numero4"), Fora("titulo_vencimento4"),
    Fora("titulo_valor4"), Fora("obs_corpo"), Fora("obs_total"), Fora("transporte"),
    Fora("marca"), Fora("pedido"), Fora("produtor"), Fora("suframa"),
    Fora("resumo_cfop"), Fora("resumo_base"), Fora("resumo_obs"), Fora("resumo_icms"),
    Fora("resumo_aliquota"), Fora("classificacao1"), Fora("motorista"), Fora("canhoto_cliente"),
    Fora("canhoto_valor"), Fora("titulo_numero5"), Fora("titulo_vencimento5"), Fora("titulo_valor5"),
    Fora("titulo_numero6"), Fora("titulo_vencimento6"), Fora("titulo_valor6"), Fora("titulo_numero7"),
    Fora("titulo_vencimento7"), Fora("titulo_valor7"), Fora("titulo_numero8"), Fora("titulo_vencimento8"),
    Fora("titulo_valor8"), Fora("titulo_numero9"), Fora("titulo_vencimento9"), Fora("titulo_valor9"),
};
constexpr auto kSorbeta = saida::sobrepoe(saida::kSorbeta, kMudancasSorbeta);
static_assert(saida::valido(saida::kPaginaContinuo, kSorbeta.celulas()));

constexpr Modelo kModeloSorbeta{saida::kPaginaContinuo, kSorbeta.celulas(), false, 0, true};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoNestorraSorbeta(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::EntregaAPlanta(tela, printer);
    devolucao::LeiauteDevolucaoPlanta(*tela, *printer, devolucao::kModeloSorbeta, saida::kMascarasSorbeta).Executa();
}

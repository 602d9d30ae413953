// Yarvento's return invoices on its outgoing invoices' form: the entry mark and the incoming
// invoice's number in their boxes, no instalments, the discounts two columns right of the
// products, the observations in pieces of 141, the ICMS-ST boxes at "0,00", at most 13 body lines.
#include "FormularioYarvento.h"
#include "LeiauteDevolucao.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

constexpr Celula kMudancasYarvento[] = {
    {"uf", 16, 1, 89, 2},  // the stand-alone invoices' column on this paper
    {"texto_descricao", 22, 19, 11, 40, Normal, Alinha::Esquerda, 2},
    {"obs_corpo", 22, 19, 8, 126, Normal, Alinha::Esquerda, 3},
    {"observacao", 22, 19, 11, 141, Normal, Alinha::Esquerda, 4},
    {"peso_bruto", 50, 1, 105, 9, Normal, Alinha::Direita},
    {"peso_liquido", 50, 1, 138, 9, Normal, Alinha::Direita},
    Fora("titulos"),
    Fora("obs_total"),
    Fora("frete_texto"),
    Fora("marca"),
    Fora("pedido"),
};
constexpr auto kYarvento = saida::sobrepoe(saida::kYarvento, kMudancasYarvento);
static_assert(saida::valido(saida::kPaginaYarvento, kYarvento.celulas()));

constexpr Modelo kModeloYarvento{saida::kPaginaYarvento, kYarvento.celulas(), false, 13, false};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoYarvento(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucao(*tela, *printer, devolucao::kModeloYarvento).Executa();
}

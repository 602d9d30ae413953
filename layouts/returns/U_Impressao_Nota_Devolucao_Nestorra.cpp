// Nestorra's return invoices. The return selected on the screen decides the form of the whole run:
// the returns of company 4 print on the Ranfila plant's form, those of company 5 on Quadrelo's,
// after which the Nestorra export ends with the silent abort; any other company prints on
// Nestorra's own form (its outgoing invoices' form with the entry mark and number in their boxes,
// the referenced invoices in the additional-data area, six at most). The continuous-form export
// prints nothing itself: Ranfila's form for company 4, Quadrelo's for any other, and it returns
// normally.
#include "FormularioNestorra.h"
#include "LeiauteDevolucaoPlanta.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

constexpr Celula kMudancasNestorra[] = {
    {"numero", 4, 1, 117, 6, saida::Expandido},
    {"xx", 6, 1, 116, 2},
    {"obs_corpo", 33, 22, 8, 126, Normal, Alinha::Esquerda, 3},
    {"observacao", 33, 22, 11, 141, Normal, Alinha::Esquerda, 4},
    {"peso_bruto", 68, 1, 120, 9, Normal, Alinha::Direita},
    {"peso_liquido", 68, 1, 146, 9, Normal, Alinha::Direita},
    {"referencias_titulo", 72, 1, 2, 30},
    {"referencias", 73, 6, 2, 49},
    Fora("motorista"),
};
constexpr auto kNestorra = saida::sobrepoe(saida::sobrepoe(saida::kNestorra, kSemPauta), kMudancasNestorra);
static_assert(saida::valido(saida::kPaginaNestorra, kNestorra.celulas()));

constexpr Modelo kModeloNestorra{saida::kPaginaNestorra, kNestorra.celulas()};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoNestorra(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::EntregaAPlanta(tela, printer, devolucao::EmpresaDaTela(*tela));
    devolucao::LeiauteDevolucao(*tela, *printer, devolucao::kModeloNestorra).Executa();
}

void ImprimeNotaDevolucaoNestorraContinuo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    if (devolucao::EmpresaDaTelaOuAviso(*tela) == 4)
        ImprimeNotaDevolucaoNestorraRanfila(tela, printer);
    else
        ImprimeNotaDevolucaoNestorraQuadrelo(tela, printer);
}

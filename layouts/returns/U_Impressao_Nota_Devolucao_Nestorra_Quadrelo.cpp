// The return invoices of Nestorra's Quadrelo plant (company 5) on the plant's invoice form: the
// ICMS-ST boxes always "0,00", the invoices the return refers to in the additional-data area (nine
// at most) and the form number on the stub. The band ends on line 38, above the total boxes: a
// return whose body goes further stops the run as one over the line limit.
#include "FormulariosPlanta.h"
#include "LeiauteDevolucao.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

constexpr Celula kMudancasQuadrelo[] = {
    {"texto_total", 21, 18, 122, 10, Normal, Alinha::Direita, 2},
    {"observacao", 21, 18, 16, 122, Normal, Alinha::Esquerda, 4},
    {"placa", 45, 1, 92, 8, saida::Comp12},
    {"peso_bruto", 49, 1, 100, 9, Normal, Alinha::Direita},
    {"peso_liquido", 49, 1, 120, 9, Normal, Alinha::Direita},
    {"referencias_titulo", 51, 1, 5, 30},
    {"referencias", 52, 9, 5, 49},
    {"canhoto_numero", 66, 1, 118, 6, saida::Expandido},
};
constexpr auto kQuadrelo = saida::sobrepoe(saida::sobrepoe(saida::kQuadrelo, kSemPauta), kMudancasQuadrelo);
static_assert(saida::valido(saida::kPaginaPlanta, kQuadrelo.celulas()));

constexpr Modelo kModeloQuadrelo{saida::kPaginaPlanta, kQuadrelo.celulas(), false, 20, false, 38};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoNestorraQuadrelo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucao(*tela, *printer, devolucao::kModeloQuadrelo).Executa();
}

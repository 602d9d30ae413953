// Nestorra's single-page form: 86 lines of 160 columns at 8 lines per inch, 20 cpi, one job per
// invoice, at most 20 body lines; the foot of the fiscal family (guideline prices, ICMS summary,
// classifications, driver, receipt stub). The invoices of companies 4 and 5 print on their
// plants' forms.
#include "FormularioNestorra.h"
#include "LeiauteRodapeFiscal.h"
#include "LeiautesNestorra.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

namespace saida {
namespace {

constexpr Modelo kModeloNestorra{kPaginaNestorra, kNestorra, Trabalho::PorNota, 20, 19, true, 5};
constexpr RodapeFiscal kRodapeNestorra{71, 73, 77, 76};
// The plants' invoices go to the plants' forms; after the totals the form opens only what was read ahead.
constexpr Opcoes kOpcoesNestorra{.empresas = kPlantasNestorra, .marcaComOsTotais = true};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaNestorra, saida::ComOpcoes<saida::LeiauteRodapeFiscal>, saida::kOpcoesNestorra, saida::kModeloNestorra,
               saida::kRodapeNestorra)

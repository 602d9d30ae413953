// Ilvedra's form: 100 lines of 165 columns at 8 lines per inch, 20 cpi, one job per invoice, at
// most 20 body lines, four instalment slots side by side, no amount in words and no freight
// line; the ICMS summary, the guideline prices and the classifications in the foot.
#include "FormularioIlvedra.h"
#include "LeiauteRodapeFiscal.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

#include "U_Nota_Faturada.h"

namespace saida {
namespace {

constexpr Modelo kModeloIlvedra{kPaginaIlvedra, kIlvedra, Trabalho::PorNota, 20, 0, true, 4};
constexpr RodapeFiscal kRodapeIlvedra{78, 79, 85, 84, true, true};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaIlvedra, saida::LeiauteRodapeFiscal, saida::kModeloIlvedra, saida::kRodapeIlvedra)

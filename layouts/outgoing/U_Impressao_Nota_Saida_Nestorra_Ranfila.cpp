// The forms of Nestorra's plants: Ranfila (company 4) and Quadrelo (company 5), which is Ranfila's
// form with its blocks moved up. 96 lines of 150 columns at 8 lines per inch, 20 cpi, one job
// per invoice; no amount in words, titles in two columns, the ICMS-ST boxes always "0,00", the
// producer text in pieces of 48 and a receipt stub with the form number (Ranfila has a second
// stub with the invoice's products).
//
// The additional-data area is laid out so that no block prints over another: the producer text
// keeps its three lines, the SUFRAMA line and the guideline list start below it, the ICMS
// summary keeps to the lines above the guideline blocks on the right, and the driver's line
// stops before the tax classifications. Quadrelo's band holds 17 body lines, which is what fits
// above its total boxes on line 39.
#include "FormulariosPlanta.h"
#include "LeiauteRodapeFiscal.h"
#include "LeiautesNestorra.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

namespace saida {
namespace {

constexpr Modelo kModeloRanfila{kPaginaPlanta, kRanfila, Trabalho::PorNota, 20, 19, true, 5};
constexpr Modelo kModeloQuadrelo{kPaginaPlanta, kQuadrelo.celulas(), Trabalho::PorNota, 17, 19, true, 4};
constexpr RodapeFiscal kRodapeRanfila{54, 59, 61, 61, true};
constexpr RodapeFiscal kRodapeQuadrelo{50, 55, 58, 58, true};
constexpr Opcoes kOpcoesPlanta{.extenso = false};
// Ranfila's second stub with the invoice's products is a block of the fiscal foot its table has.
using LeiautePlanta = ComOpcoes<LeiauteRodapeFiscal>;

}  // namespace

const LeiauteDaEmpresa kPlantasNestorra[] = {  // declared extern in LeiautesNestorra.h
    {4, Cria<LeiautePlanta, kOpcoesPlanta, kModeloRanfila, kRodapeRanfila>},
    {5, Cria<LeiautePlanta, kOpcoesPlanta, kModeloQuadrelo, kRodapeQuadrelo>},
};

}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaNestorraRanfila, saida::LeiautePlanta, saida::kOpcoesPlanta, saida::kModeloRanfila, saida::kRodapeRanfila)
ERP_NOTA_SAIDA(ImprimeNotaSaidaNestorraQuadrelo, saida::LeiautePlanta, saida::kOpcoesPlanta, saida::kModeloQuadrelo, saida::kRodapeQuadrelo)

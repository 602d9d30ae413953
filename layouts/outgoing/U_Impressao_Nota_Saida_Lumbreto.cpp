// Lumbreto's continuous form (LeiauteKormalt.h): 66 lines of 160 columns at 6 lines per inch,
// 20 cpi. Each invoice its own job on the port of its billing type through the print manager,
// the printer set-up shown for each one. The header takes more lines: a band of 13 lines (25 to
// 37), the NCM line below it, the ICMS-group notes on lines 40 and 41 below the order's body note.
// Invoices of species "NS" of category 99 print the issuer's notice lines (settings of the layout,
// erp.leiaute_parametro "aviso1" to "aviso3") instead of the guideline lines. A foreign customer's
// order note runs over lines 53 to 59 and leaves the exchange rate the line below it.
#include "FormularioLumbreto.h"
#include "LeiauteKormalt.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"
#include "TextosNota.h"

namespace saida {
namespace {

constexpr Kormalt kDadosLumbreto{"/*PRG#6721*/", true, true, true, false, 85, 7, false, {52, 52}, {60, 60}, 50, "Total: ",
                                 "ex_impressao_nota_saida_lumbreto"};
constexpr Modelo kModeloLumbreto{kPaginaLumbreto, kLumbreto, Trabalho::PorNota, 0, 0, true, 0};
// The guideline lines end on line 59, above the classifications of line 60.
constexpr RodapeFiscal kRodapeLumbreto{53, 55, 60, 59, true, false, kTituloResumo};
constexpr Folhas kFolhasLumbreto{37, kMascarasLumbreto, "A TRANSPORTAR....    ", "##,###,##0.00", "DE TRANSPORTE .....  ", "###,###,##0.00"};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaLumbreto, saida::LeiauteKormalt, saida::kModeloLumbreto, saida::kRodapeLumbreto, saida::kFolhasLumbreto,
               saida::kDadosLumbreto)

// Kormalt's continuous forms (LeiauteKormalt.h): 66 lines at 6 lines per inch, 20 cpi.
//   - Kormalt's (160 columns): each invoice its own job, sent without dialogs straight to the
//     printer port of the invoice's billing type (erp_ven.tipo_faturamento); band of 14 lines
//     (20 to 33), the net weight column, the CAT 32/96 text on every sheet of a continued invoice;
//   - company 6's (166 columns): the printer chosen once in the print dialog, then one job per
//     invoice; band of 15 lines (20 to 34), the IPI columns, the ICMS-group notes of the
//     customer's RICMS regime and a due-date line; a seal row whose seal is "." is left out.
#include "FormulariosKormalt.h"
#include "LeiauteKormalt.h"
#include "LeiautesNotaSaida.h"
#include "TextosNota.h"
#include "OpcoesLeiaute.h"

namespace saida {
namespace {

constexpr Kormalt kDadosKormalt{"/*PRG#6197*/", true, false, false, false, 85, 3, false, {56, 58}, {57, 59}, 60, "Valor Total: ", nullptr};
constexpr Kormalt kDadosKormaltQuimica{"/*PRG#6811*/", false, true, true, true, 140, 2, true, {56, 56}, {57, 57}, 60, "Valor Total: ", nullptr};

constexpr Modelo kModeloKormalt{kPaginaKormalt, kKormalt, Trabalho::PorNota, 0, 0, false, 0};
constexpr Modelo kModeloKormaltQuimica{kPaginaKormaltQuimica, kKormaltQuimica.celulas(), Trabalho::PorNotaEscolhaUnica, 0, 0, false, 0};
constexpr RodapeFiscal kRodapeKormalt{50, 52, 56, 56, true, false, kTituloResumo};
constexpr RodapeFiscal kRodapeKormaltQuimica{51, 52, 56, 56, true, false, kTituloResumo};
constexpr Folhas kFolhasKormalt{33, kMascarasKormalt, "A TRANSPORTAR....    ", "##,###,##0.00", "DE TRANSPORTE .....  ", "###,###,##0.00"};
constexpr Folhas kFolhasKormaltQuimica{34, kMascarasKormaltQuimica, "A TRANSPORTAR....    ", "##,###,##0.00", "DE TRANSPORTE .....  ",
                                       "###,###,##0.00"};

// Kormalt's form hands company 6's invoices to company 6's form.
constexpr LeiauteDaEmpresa kEmpresasKormalt[] = {
    {6, Cria<LeiauteKormalt, kModeloKormaltQuimica, kRodapeKormaltQuimica, kFolhasKormaltQuimica, kDadosKormaltQuimica>}};
constexpr Opcoes kOpcoesKormalt{.empresas = kEmpresasKormalt};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaKormalt, saida::ComOpcoes<saida::LeiauteKormalt>, saida::kOpcoesKormalt, saida::kModeloKormalt,
               saida::kRodapeKormalt, saida::kFolhasKormalt, saida::kDadosKormalt)

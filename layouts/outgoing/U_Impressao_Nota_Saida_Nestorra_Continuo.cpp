// Nestorra's continuous forms, 88 lines of 165 columns at 8 lines per inch, 20 cpi, one job per
// invoice and as many sheets as its band needs (LeiauteFolhas.h):
//   - Nestorra's own: 25 band rows on the first sheet, 24 on the others; the amount in words in
//     full, four titles, the freight's ICMS line for a company of Mato Grosso do Sul, the
//     guideline list and the tax classifications four a line;
//   - Sorbeta's: its cells moved, 24 band rows on the first sheet, no amount in words, nine
//     titles in two columns, no freight line, no guideline list;
//   - Pirelto's: Nestorra's moved up the sheet, six titles, a blank line under the band, the
//     number once more in the additional data. Its band stops one line above the total boxes
//     (24 rows on the first sheet, 23 on the others), so the carry-out line stays off them.
// The invoices of companies 4 and 5 print on their plants' forms. The ICMS summary keeps clear of
// the observation of its row; the classification list starts below the summary's last row.
#include "FormulariosContinuo.h"
#include "LeiauteFolhas.h"
#include "LeiautesNestorra.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

namespace saida {
namespace {

constexpr Modelo kModeloContinuo{kPaginaContinuo, kContinuo, Trabalho::PorNota, 0, 0, true, 4};
constexpr Modelo kModeloSorbeta{kPaginaContinuo, kSorbeta.celulas(), Trabalho::PorNota, 0, 0, true, 9};
constexpr Modelo kModeloPirelto{kPaginaContinuo, kPirelto.celulas(), Trabalho::PorNota, 0, 0, true, 6};
constexpr RodapeFiscal kRodapeContinuo{71, 73, 77, 75};
constexpr RodapeFiscal kRodapeSorbeta{70, 0, 0, 72};
// Pirelto's: company 9's producer name; its number in the additional data is a cell of its table.
constexpr RodapeFiscal kRodapePirelto{.linhaResumo = 68, .linhaPauta = 0, .ultimaPauta = 0, .linhaClassificacao = 69,
                                      .empresaProdutor = 9, .nomeProdutor = "PENDRUSA IND. COM. ALIM. LTDA."};
constexpr Folhas kFolhasContinuo{52, kMascarasContinuo};
constexpr Folhas kFolhasSorbeta{51, kMascarasSorbeta};
constexpr Folhas kFolhasPirelto{50, kMascarasPirelto};
constexpr Opcoes kOpcoesContinuo{.empresas = kPlantasNestorra};
constexpr Opcoes kOpcoesSorbeta{.empresas = kPlantasNestorra, .extenso = false};
// Pirelto's: a blank line under the band.
constexpr Opcoes kOpcoesPirelto{.empresas = kPlantasNestorra, .linhasAposItens = 1};

// Nestorra's freight's ICMS line for a company of Mato Grosso do Sul is a step of the band its
// table has the cells of (LeiauteFolhas::LinhaIcmsFrete).
using LeiauteContinuo = ComOpcoes<LeiauteFolhas>;

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaNestorraContinuo, saida::LeiauteContinuo, saida::kOpcoesContinuo, saida::kModeloContinuo,
               saida::kRodapeContinuo, saida::kFolhasContinuo)
ERP_NOTA_SAIDA(ImprimeNotaSaidaNestorraSorbeta, saida::LeiauteContinuo, saida::kOpcoesSorbeta, saida::kModeloSorbeta,
               saida::kRodapeSorbeta, saida::kFolhasSorbeta)
ERP_NOTA_SAIDA(ImprimeNotaSaidaNestorraPirelto, saida::LeiauteContinuo, saida::kOpcoesPirelto, saida::kModeloPirelto,
               saida::kRodapePirelto, saida::kFolhasPirelto)

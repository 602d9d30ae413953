// Fontalvo's wide continuous form: 96 lines of 175 columns at 8 lines per inch, 20 cpi, one job
// per invoice, always shown in the preview first; the invoice's own number, marked printed with
// its company's billing series when the job reached the printer. Titles two a line, twenty band
// rows a page (LeiauteFolhas.h) with the page number over the boxes of a continued page and on
// the last one, the tax classifications one a line.
//
// Titles keep to their lines above the band (25 to 31, fourteen titles). The carry lines'
// dotted labels are cut to what fits in comp12 before the total's column.
#include "FormularioFontalvo.h"
#include "LeiauteFolhas.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

#include "U_Nota_Faturada.h"

namespace saida {
namespace {

constexpr Modelo kModeloFontalvo{kPaginaFontalvo, kFontalvo, Trabalho::PorNota, 0, 0, true, 0};
// No summary or guideline blocks; eight classifications at most.
constexpr RodapeFiscal kRodapeFontalvo{.linhaClassificacao = 76, .maximoClassificacoes = 8};
constexpr ColunasProduto kProdutoFontalvo{.codigo = "#####", .quantidade = "##,###.000", .peso = "##,###.000", .icms = "#0"};
// The fancy name, the plate and the number in the foot of every page.
constexpr CampoFolha kCabecalhoFontalvo[] = {{"rodape_fantasia", "NOME_FANTAZIA"}, {"rodape_placa", "PLACA_VEICULO"}, {"rodape_numero", nullptr}};
// Twenty rows a page: lines 32 to 51 on the first, 33 to 52 under the carry-in line after. Every
// row adds its amount to the carried total; the seal row prints only on the invoice of the load
// list's first-loaded order. The sheet's number is "NN / NN" alone, on a closed sheet without a
// note (as on its return invoices); the foot is the classifications alone, a line further down on
// the last sheet of a continued invoice. It has no observations: its table has no cell for them.
constexpr Folhas kFolhasFontalvo{.ultimaLinha = 51, .mascaras = kMascarasFontalvo, .saida = "A TRANSPORTAR.....................",
                                 .entrada = "DE TRANSPORTE.....................", .mascaraEntrada = "###,###,##0.00", .larguraTotal = 10,
                                 .ultimaContinuacao = 52, .produto = &kProdutoFontalvo, .cabecalho = kCabecalhoFontalvo,
                                 .primeiraFolha = true, .contagem = Contagem::Registros, .numeroProprio = true,
                                 .observacaoNumaLinha = true, .transportaObservacao = true, .lacreSoDaPrimeiraOrdem = true,
                                 .continua = "", .celulaContinua = "pagina", .soClassificacoes = "pagina", .previa = Previa::CadaTrabalho,
                                 .rotuloFolha = ""};
// Two titles a line from line 25, odd ones on the left; no amount in words.
constexpr const char *kVagasFontalvo[] = {"_impar", "_par"};
constexpr Opcoes kOpcoesFontalvo{.extenso = false, .titulosLadoALado = kVagasFontalvo, .itens = &TF_Nota_Faturada::Q_Item_Nota_Geral};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaFontalvo, saida::ComOpcoes<saida::LeiauteFolhasExportacao<true>>, saida::kOpcoesFontalvo,
               saida::kModeloFontalvo, saida::kRodapeFontalvo, saida::kFolhasFontalvo)

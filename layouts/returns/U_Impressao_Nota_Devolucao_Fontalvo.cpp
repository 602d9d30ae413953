// Fontalvo's return invoices on its outgoing invoices' wide continuous form (96 lines of 175
// columns at 8 lines per inch, 20 cpi), shown in the preview after the printer's set-up, on
// Harvesto's kind of sheets (LeiauteDevolucaoHarvesto) of 15 rows: lines 32 to 46 on the first,
// 33 to 47 below the carried subtotal on the others. Each product's weight and quantity in their
// columns; the referenced invoices (six at most) from line 50; the sheet note "NN / NN" over the
// boxes of a continued sheet and on the last one; the stub is the incoming invoice's number.
#include "FormularioFontalvo.h"
#include "LeiauteDevolucaoHarvesto.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

// Band groups: 1 product, 2 discount and SUFRAMA rows, 9 and 10 the carry lines; the referenced
// invoices (20) below the band's lines; the sheet note of a closed sheet (15) or of the last one
// (13).
constexpr Celula kMudancasFontalvo[] = {
    {"xx", 4, 1, 125, 2},
    {"cfop_ponto", 11, 1, 62, 16},
    {"documento", 15, 1, 110, 18},
    {"inscricao", 20, 1, 115, 20},
    {"linha_descricao", 32, 21, 11, 50, Normal, A::Esquerda, 2},
    {"linha_valor", 32, 21, 145, 10, Normal, A::Direita, 2},
    {"transporte_saida", 32, 17, 8, 56, Normal, A::Esquerda, 9},
    {"transporte_saida_valor", 32, 17, 66, 9, Normal, A::Direita, 9},
    {"transporte_entrada", 32, 1, 8, 56, Normal, A::Esquerda, 10},
    {"transporte_entrada_valor", 32, 1, 65, 10, Normal, A::Direita, 10},
    {"referencias_titulo", 50, 1, 2, 30, Normal, A::Esquerda, 20},
    {"referencias", 51, 6, 2, 49, Normal, A::Esquerda, 20},
    {"folha", 89, 1, 153, 7, Normal, A::Esquerda, 13},
    {"folha_continua", 89, 1, 153, 7, Normal, A::Esquerda, 15},
    {"item_unidade", 32, 21, 100, 2, Normal, A::Esquerda, 1},
    {"numero_canhoto", 90, 1, 151, 6},
    Fora("rodape_numero"), Fora("cfop"), Fora("cnpj"), Fora("ie"), Fora("hora"), Fora("titulo_valor_impar"), Fora("titulo_vencimento_impar"),
    Fora("titulo_valor_par"), Fora("titulo_vencimento_par"), Fora("texto_descricao"), Fora("texto_lacre"), Fora("texto_total"),
    Fora("obs_corpo"), Fora("obs_total"), Fora("transporte"), Fora("marca"), Fora("classificacao1"), Fora("pagina"),
    Fora("rodape_fantasia"), Fora("rodape_placa"),
};
constexpr auto kFontalvo = saida::sobrepoe(saida::kFontalvo, kMudancasFontalvo);
static_assert(saida::valido(saida::kPaginaFontalvo, kFontalvo.celulas()));

constexpr Modelo kModeloFontalvo{.pagina = saida::kPaginaFontalvo, .celulas = kFontalvo.celulas(), .limiteCorpo = 0,
                                 .substituicao = false, .previa = true, .produto = kProdutoHarvesto};
// The sheet note without its caption or "Continua".
constexpr Folhas kFolhasFontalvo{.linhasPrimeira = 15, .linhas = 15, .asteriscos = saida::kMascarasFontalvo,
                                 .observacoesCorpo = false, .nota = "%1 / %2", .continua = ""};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoFontalvo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucaoHarvesto(*tela, *printer, devolucao::kModeloFontalvo, devolucao::kFolhasFontalvo).Executa();
}

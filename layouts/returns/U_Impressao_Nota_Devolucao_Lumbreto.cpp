// Lumbreto's return invoices on its continuous form (66 lines of 166 columns at 6 lines per inch,
// 20 cpi), after the screen's print dialog, on Kormalt's sheets (LeiauteDevolucaoFolhas) of 13
// rows: lines 25 to 37 on the first, 23 to 35 below the carried subtotal on the others. Where the
// forms are not controlled a return not printed yet takes the company's next invoice number,
// drawn under the sequence's lock, where the print is recorded; otherwise the incoming invoice's
// own number.
#include "FormularioLumbreto.h"
#include "LeiauteDevolucaoFolhas.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

constexpr saida::Pagina kPaginaLumbreto{66, 166, TLPP::Seis, TFonteTamanho::S20cpp};

// Its outgoing invoices' paper. Band groups: 1 product, 2 discount, 3 observation, 4 the carried
// subtotal; the authorisation text of a closed sheet (5) shares its line with nothing printed
// there; the sheet note of a closed sheet (6) or of the last one (7). The band is the first
// sheet's; on the others it opens two lines higher, below the carried subtotal.
constexpr Celula kMudancasLumbreto[] = {
    {"cfop", 14, 1, 49, 10},
    {"transporte_entrada", 22, 1, 10, 31, Normal, A::Esquerda, 4},
    {"item_peso", 25, 13, 72, 12, Normal, A::Direita, 1},
    {"desconto_descricao", 25, 13, 12, 40, Normal, A::Esquerda, 2},
    {"desconto_valor", 25, 13, 120, 10, Normal, A::Direita, 2},
    {"obs_corpo", 25, 13, 2, 130, Normal, A::Esquerda, 3},
    {"transporte_saida", 36, 3, 28, 34, Normal, A::Esquerda, 4},
    {"autorizacao", 39, 1, 12, 56, Normal, A::Esquerda, 5},
    {"transp_nome", 47, 1, 2, 95},
    {"transp_frete", 47, 1, 98, 1},
    {"marca", 51, 1, 50, 7},
    {"folha_continua", 52, 1, 2, 27, Normal, A::Esquerda, 6},
    {"folha", 52, 1, 2, 13, Normal, A::Esquerda, 7},
    {"referencias_titulo", 53, 1, 23, 30},
    {"referencias", 54, 4, 23, 49},
    Fora("selo"), Fora("item_classificacao"), Fora("texto_descricao"), Fora("texto_total"),
    Fora("transporte"), Fora("ncm"), Fora("ncm_fim"), Fora("observacoes"),
    Fora("nota_pedido"), Fora("cat"), Fora("cat_continua"), Fora("observacao"),
    Fora("peso_bruto"), Fora("peso_liquido"), Fora("pedido"), Fora("contrato"),
    Fora("resumo_titulo"), Fora("resumo_cfop"), Fora("resumo_base"), Fora("resumo_obs"),
    Fora("resumo_icms"), Fora("resumo_aliquota"), Fora("pauta_titulo"), Fora("pauta_codigo"),
    Fora("pauta_base"), Fora("pauta_icms"), Fora("aviso"), Fora("observacao_pedido"),
    Fora("cambio"), Fora("classificacao1"), Fora("classificacao2"), Fora("classificacao3"),
    Fora("classificacao4"), Fora("canhoto_cliente"), Fora("canhoto_valor"), Fora("local_entrega"),
};
constexpr auto kLumbreto = saida::sobrepoe(saida::kLumbreto, kMudancasLumbreto);
static_assert(saida::valido(kPaginaLumbreto, kLumbreto.celulas()));

constexpr Folhas kFolhasLumbreto{13, 13, saida::kMascarasLumbreto};
// A number is drawn only where it is recorded: a print that records nothing shows the incoming
// invoice's own.
constexpr Modelo kModeloLumbreto{kPaginaLumbreto, kLumbreto.celulas(), true, 0, false, 0, false, true,
                                 {.sorteia = true, .soGravando = true}};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoLumbreto(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucaoFolhas(*tela, *printer, devolucao::kModeloLumbreto, devolucao::kFolhasLumbreto).Executa();
}

// Dravino's return invoices on its continuous form: 66 lines of 140 columns at 6 lines per inch,
// 12 cpi; the entry mark "X", the incoming invoice's number as plain digits, the returned products
// only (each product's ICMS observation on the line below it), the return's own observation in
// three lines of 80, the volumes of the returned invoices. The item band holds lines 21 to 35
// above the observation box: a full sheet closes with the carried subtotal and asterisks over its
// boxes, and the next one repeats the header and opens with the same subtotal. Printing marks the
// return 'I' (unless it or its incoming invoice is cancelled); no number or sequence is written.
#include "FormularioDravino.h"
#include "LeiauteDevolucaoFolhas.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

constexpr saida::Pagina kPaginaDravino{66, 140, TLPP::Seis, TFonteTamanho::S12cpp};

// Band groups: 1 product, 2 the product's observation, 3 the carried subtotal; 4 the observation
// box, never printed on a sheet that carries its subtotal on.
constexpr Celula kDravino[] = {
    {"xx", 2, 1, 109, 1},
    {"numero_seis", 3, 1, 124, 6},
    {"natureza", 7, 1, 2, 25},
    {"cfop", 7, 1, 47, 10},
    {"cliente", 10, 1, 2, 86},
    {"cnpj", 10, 1, 90, 18},
    {"emissao", 10, 1, 125, 10},
    {"endereco", 12, 1, 2, 62},
    {"bairro", 12, 1, 65, 38},
    {"cep_folha", 12, 1, 104, 10},
    {"saida", 12, 1, 125, 10},
    {"cidade", 14, 1, 2, 81},
    {"uf", 14, 1, 84, 2},
    {"ie", 14, 1, 90, 20},
    {"hora_folha", 14, 1, 126, 8},
    {"item_codigo", 21, 15, 1, 8, Normal, A::Direita, 1},
    {"item_descricao", 21, 15, 10, 50, Normal, A::Esquerda, 1},
    {"item_codigo_classificacao", 21, 15, 62, 4, Normal, A::Esquerda, 1},
    {"item_st", 21, 15, 67, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 21, 15, 74, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 21, 15, 84, 10, Normal, A::Direita, 1},
    {"item_unitario", 21, 15, 95, 10, Normal, A::Direita, 1},
    {"item_total", 21, 15, 115, 11, Normal, A::Direita, 1},
    {"item_icms", 21, 15, 132, 5, Normal, A::Direita, 1},
    {"item_observacao", 22, 14, 15, 80, Normal, A::Esquerda, 2},
    {"transporte_entrada", 21, 1, 10, 35, Normal, A::Esquerda, 3},
    {"transporte_saida", 35, 2, 28, 34, Normal, A::Esquerda, 3},
    {"observacao_devolucao", 36, 3, 30, 80, Normal, A::Esquerda, 4},
    {"base_icms", 42, 1, 10, 15, Normal, A::Direita},
    {"icms", 42, 1, 35, 15, Normal, A::Direita},
    {"base_st", 42, 1, 72, 14},
    {"icms_st", 42, 1, 99, 14},
    {"total_produtos", 42, 1, 114, 21, Normal, A::Direita},
    {"frete", 44, 1, 10, 15, Normal, A::Direita},
    {"seguro", 44, 1, 72, 14},
    {"ipi", 44, 1, 91, 15, Normal, A::Direita},
    {"total_nota", 44, 1, 114, 21, Normal, A::Direita},
    {"transp_nome", 47, 1, 2, 78},
    {"transp_frete", 47, 1, 81, 1},
    {"placa", 47, 1, 85, 8},
    {"transp_cnpj", 47, 1, 107, 18},
    {"transp_endereco", 49, 1, 2, 61},
    {"transp_cidade", 49, 1, 64, 36},
    {"transp_uf", 49, 1, 101, 2},
    {"transp_ie", 49, 1, 107, 20},
    {"volumes_notas", 51, 1, 4, 16},
    {"especie", 51, 1, 21, 40},
    {"peso_bruto", 51, 1, 103, 9, Normal, A::Direita},
    {"peso_liquido", 51, 1, 126, 9, Normal, A::Direita},
    {"referencias_titulo", 53, 1, 23, 30},
    {"referencias", 54, 4, 23, 49},
    {"canhoto_seis", 63, 1, 124, 6},
};
static_assert(saida::valido(kPaginaDravino, kDravino));

// The entry mark "X", the number's last six digits; the rows as stored with their rate as "12%", each
// product's ICMS observation below it, the band down to line 35; the sheets of the outgoing paper.
constexpr Modelo kModeloDravino{.pagina = kPaginaDravino, .celulas = kDravino, .limiteCorpo = 0, .substituicao = false,
                                .produto = kProdutoPercentual, .soSituacao = true};
constexpr Folhas kFolhasDravino{.asteriscos = saida::kMascarasDravino, .observacoesCorpo = false, .ultimaLinha = 35,
                                .observacao = "item_observacao"};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoDravino(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucaoFolhas(*tela, *printer, devolucao::kModeloDravino, devolucao::kFolhasDravino).Executa();
}

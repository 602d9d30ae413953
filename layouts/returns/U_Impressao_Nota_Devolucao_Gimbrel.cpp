// Gimbrel's return invoices on its continuous form: 86 lines of 160 columns at 8 lines per inch,
// 20 cpi, one page per return; no entry mark, no time, the ICMS-ST boxes at "0,00", the invoices
// the return refers to at the foot (eleven at most).
#include "LeiauteDevolucao.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using saida::Alinha;
using saida::Celula;
using saida::Normal;
using A = Alinha;

constexpr saida::Pagina kPaginaGimbrel{86, 160, TLPP::Oito, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 discount, 3 observation row, 4 the invoice's observations.
constexpr Celula kGimbrel[] = {
    {"numero", 1, 1, 127, 6, saida::Expandido},
    {"natureza", 11, 1, 12, 40},
    {"cfop", 11, 1, 59, 10},
    {"cliente", 15, 1, 12, 100},
    {"cnpj", 15, 1, 114, 18},
    {"emissao", 15, 1, 149, 10},
    {"endereco", 17, 1, 12, 76},
    {"bairro", 17, 1, 89, 31},
    {"cep", 17, 1, 121, 10},
    {"saida", 17, 1, 149, 10},
    {"cidade", 20, 1, 12, 53},
    {"fone", 20, 1, 66, 31},
    {"uf", 20, 1, 98, 2},
    {"ie", 20, 1, 106, 20},
    {"item_codigo", 26, 32, 11, 7, Normal, A::Direita, 1},
    {"item_descricao", 26, 32, 21, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 26, 32, 79, 7, Normal, A::Direita, 1},
    {"item_st", 26, 32, 91, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 26, 32, 99, 3, Normal, A::Esquerda, 1},
    {"item_peso", 26, 32, 109, 7, Normal, A::Direita, 1},
    {"item_unitario", 26, 32, 124, 10, Normal, A::Direita, 1},
    {"item_total", 26, 32, 145, 10, Normal, A::Direita, 1},
    {"item_icms", 26, 32, 157, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 26, 32, 20, 40, Normal, A::Esquerda, 2},
    {"texto_total", 26, 32, 133, 10, Normal, A::Direita, 2},
    {"obs_corpo", 26, 32, 8, 150, Normal, A::Esquerda, 3},
    {"observacao", 26, 32, 22, 133, Normal, A::Esquerda, 4},
    {"base_icms", 58, 1, 23, 14},
    {"icms", 58, 1, 52, 14},
    {"base_st", 58, 1, 83, 14},
    {"icms_st", 58, 1, 111, 14},
    {"total_produtos", 58, 1, 141, 14},
    {"frete", 61, 1, 23, 14},
    {"seguro", 61, 1, 52, 14},
    {"despesas", 61, 1, 83, 14},
    {"ipi", 61, 1, 111, 14},
    {"total_nota", 61, 1, 141, 14},
    {"transp_nome", 65, 1, 12, 88},
    {"transp_frete", 65, 1, 102, 1},
    {"placa", 65, 1, 107, 8, saida::Comp12},
    {"transp_cnpj", 65, 1, 133, 18},
    {"transp_endereco", 67, 1, 12, 74},
    {"transp_cidade", 67, 1, 87, 40},
    {"transp_uf", 67, 1, 128, 2},
    {"transp_ie", 67, 1, 133, 20},
    {"volumes", 70, 1, 15, 12},
    {"especie", 70, 1, 28, 40},
    {"peso_bruto", 70, 1, 120, 9, Normal, A::Direita},
    {"peso_liquido", 70, 1, 141, 9, Normal, A::Direita},
    {"referencias_titulo", 74, 1, 12, 30},
    {"referencias", 75, 11, 12, 49},
};
static_assert(saida::valido(kPaginaGimbrel, kGimbrel));

constexpr Modelo kModeloGimbrel{kPaginaGimbrel, kGimbrel, false, 20, false};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoGimbrel(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucao(*tela, *printer, devolucao::kModeloGimbrel).Executa();
}

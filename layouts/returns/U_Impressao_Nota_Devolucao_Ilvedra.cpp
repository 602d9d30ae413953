// Ilvedra's return invoices on its continuous form: 86 lines of 160 columns at 8 lines per inch,
// 20 cpi, one page per return; no entry mark, no time, the ICMS-ST boxes at "0,00", the invoices
// the return refers to at the foot (six at most).
#include "LeiauteDevolucao.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

// The table below must fit these limits: total_nota starts at column 141 with width 14 and so ends
// at 154 of 160, and the last line of referencias is 73 + 6 - 1 = 78 of 86.
constexpr saida::Pagina kPaginaIlvedra{86, 160, TLPP::Oito, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 discount, 3 observation row, 4 the invoice's observations.
constexpr Celula kIlvedra[] = {
    {"numero", 6, 1, 113, 6, saida::Expandido},
    {"natureza", 14, 1, 12, 40},
    {"cfop", 14, 1, 56, 10},
    {"cliente", 18, 1, 12, 88},
    {"cnpj", 18, 1, 101, 18},
    {"emissao", 18, 1, 140, 10},
    {"endereco", 20, 1, 12, 70},
    {"bairro", 20, 1, 83, 28},
    {"cep", 20, 1, 112, 10},
    {"saida", 20, 1, 140, 10},
    {"cidade", 23, 1, 12, 52},
    {"fone", 23, 1, 65, 25},
    {"uf", 23, 1, 91, 2},
    {"ie", 23, 1, 98, 20},
    {"item_codigo", 29, 28, 12, 7, Normal, A::Direita, 1},
    {"item_descricao", 29, 28, 22, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 29, 28, 73, 7, Normal, A::Direita, 1},
    {"item_st", 29, 28, 85, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 29, 28, 91, 3, Normal, A::Esquerda, 1},
    {"item_peso", 29, 28, 96, 7, Normal, A::Direita, 1},
    {"item_unitario", 29, 28, 109, 10, Normal, A::Direita, 1},
    {"item_total", 29, 28, 133, 10, Normal, A::Direita, 1},
    {"item_icms", 29, 28, 147, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 29, 28, 22, 40, Normal, A::Esquerda, 2},
    {"texto_total", 29, 28, 133, 10, Normal, A::Direita, 2},
    {"obs_corpo", 29, 28, 8, 140, Normal, A::Esquerda, 3},
    {"observacao", 29, 28, 22, 133, Normal, A::Esquerda, 4},
    {"base_icms", 57, 1, 23, 14},
    {"icms", 57, 1, 52, 14},
    {"base_st", 57, 1, 83, 14},
    {"icms_st", 57, 1, 111, 14},
    {"total_produtos", 57, 1, 141, 14},
    {"frete", 59, 1, 23, 14},
    {"seguro", 59, 1, 52, 14},
    {"despesas", 59, 1, 83, 14},
    {"ipi", 59, 1, 111, 14},
    {"total_nota", 59, 1, 141, 14},
    {"transp_nome", 63, 1, 12, 80},
    {"transp_frete", 63, 1, 93, 1},
    {"placa", 63, 1, 100, 8, saida::Comp12},
    {"transp_cnpj", 63, 1, 126, 18},
    {"transp_endereco", 65, 1, 12, 70},
    {"transp_cidade", 65, 1, 85, 32},
    {"transp_uf", 65, 1, 118, 2},
    {"transp_ie", 65, 1, 124, 20},
    {"volumes", 68, 1, 15, 20},
    {"especie", 68, 1, 38, 30},
    {"peso_bruto", 68, 1, 120, 9, Normal, A::Direita},
    {"peso_liquido", 68, 1, 141, 9, Normal, A::Direita},
    {"referencias_titulo", 72, 1, 12, 30},
    {"referencias", 73, 6, 12, 49},
};
static_assert(saida::valido(kPaginaIlvedra, kIlvedra));

// Filled by position: dialogo false, limiteCorpo 20, substituicao false. The two flags have the
// same type, so swapping them would still compile.
constexpr Modelo kModeloIlvedra{kPaginaIlvedra, kIlvedra, false, 20, false};

}  // namespace
}  // namespace devolucao

// Both pointers are dereferenced unchecked, so the caller must pass live objects; it keeps their
// ownership.
void ImprimeNotaDevolucaoIlvedra(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    // The plain layout takes no Folhas, which is why the table has no carry or sheet-note cells.
    // The temporary lives until Executa returns.
    devolucao::LeiauteDevolucao(*tela, *printer, devolucao::kModeloIlvedra).Executa();
}

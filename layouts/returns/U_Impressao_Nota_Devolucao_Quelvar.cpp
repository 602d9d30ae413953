// Quelvar's return invoices on its continuous form: 72 lines of 170 columns at 6 lines per inch,
// 20 cpi, one page per return, shown in preview after the screen's print dialog; numbered by the
// layout where the forms are not controlled; no product code.
#include "LeiauteDevolucaoNumerada.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

constexpr saida::Pagina kPaginaQuelvar{72, 170, TLPP::Seis, TFonteTamanho::S20cpp};

// Band groups: 1 the returned products, 2 the ICMS rows.
constexpr Celula kQuelvar[] = {
    {"numero_simples", 7, 1, 144, 10, saida::Expandido},
    {"xx", 8, 1, 119, 2},
    {"natureza", 14, 1, 8, 40},
    {"cfop", 14, 1, 52, 10},
    {"cliente", 17, 1, 9, 100},
    {"cnpj", 17, 1, 115, 18},
    {"emissao", 17, 1, 150, 10},
    {"endereco", 19, 1, 9, 78},
    {"bairro", 19, 1, 89, 38},
    {"cep", 19, 1, 128, 10},
    {"saida", 19, 1, 150, 10},
    {"cidade", 21, 1, 9, 60},
    {"fone", 21, 1, 70, 26},
    {"uf", 21, 1, 98, 2},
    {"ie", 21, 1, 120, 20},
    // a description's 53rd character would meet the weight's first column: 52 are printed
    {"item_descricao", 28, 13, 18, 52, Normal, A::Esquerda, 1},
    {"item_peso", 28, 13, 70, 12, Normal, A::Direita, 1},
    {"item_st", 28, 13, 91, 5, Normal, A::Esquerda, 1},
    {"item_unidade", 28, 13, 97, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 28, 13, 100, 7, Normal, A::Direita, 1},
    {"item_unitario", 28, 13, 108, 10, Normal, A::Direita, 1},
    {"item_total", 28, 13, 135, 10, Normal, A::Direita, 1},
    {"item_icms", 28, 13, 156, 6, Normal, A::Esquerda, 1},
    {"observacao", 41, 1, 9, 150},
    {"observacao_resto", 42, 1, 9, 162},
    {"base_icms", 45, 1, 26, 14},
    {"icms", 45, 1, 60, 14},
    {"base_st", 45, 1, 90, 14},
    {"icms_st", 45, 1, 120, 14},
    {"total_produtos", 45, 1, 148, 14},
    {"frete", 47, 1, 26, 14},
    {"seguro", 47, 1, 60, 14},
    {"despesas", 47, 1, 90, 14},
    {"ipi", 47, 1, 120, 14},
    {"total_nota", 47, 1, 148, 14},
    {"transp_nome", 50, 1, 9, 82},
    {"transp_frete", 50, 1, 92, 1},
    {"placa", 50, 1, 103, 8, saida::Comp12},
    {"transp_cnpj", 50, 1, 138, 18},
    {"transp_endereco", 52, 1, 9, 69},
    {"transp_cidade", 52, 1, 79, 42},
    {"transp_uf", 52, 1, 122, 2},
    {"transp_ie", 52, 1, 138, 20},
    {"volumes_constante", 54, 1, 20, 12},
    {"especie", 54, 1, 34, 40},
    {"peso_bruto_simples", 54, 1, 130, 12},
    {"peso_liquido_simples", 54, 1, 152, 12},
    {"tributos_titulo", 57, 1, 10, 71},
    {"tributo_natureza", 58, 15, 10, 7, Normal, A::Direita, 2},
    {"tributo_base", 58, 15, 19, 12, Normal, A::Direita, 2},
    {"tributo_observacao", 58, 15, 32, 22, Normal, A::Esquerda, 2},
    {"tributo_imposto", 58, 15, 57, 12, Normal, A::Direita, 2},
    {"tributo_aliquota", 58, 15, 74, 6, Normal, A::Esquerda, 2},
    {"numero_canhoto", 68, 1, 107, 10, saida::Expandido},
};
static_assert(saida::valido(kPaginaQuelvar, kQuelvar));

constexpr Modelo kModeloQuelvar{kPaginaQuelvar, kQuelvar, true, 13, true, 0, true};

constexpr Numeracao kNumeracaoQuelvar{"##0.00", true};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoQuelvar(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucaoNumerada(*tela, *printer, devolucao::kModeloQuelvar, devolucao::kNumeracaoQuelvar).Executa();
}

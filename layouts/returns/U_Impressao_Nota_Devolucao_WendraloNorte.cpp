// WendraloNorte's return invoices on its continuous form: 66 lines of 166 columns at 6 lines per
// inch, 20 cpi, one page per return after the screen's print dialog; numbered by the layout where
// the forms are not controlled; the ICMS-ST boxes at "0,00"; a cancelled incoming invoice prints
// but is not recorded.
#include "LeiauteDevolucaoNumerada.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

// At 20 characters and 6 lines per inch, 166 columns by 66 lines cover 8.3 by 11 inches. Lines and
// columns in the cells below count from 1 on this grid.
constexpr saida::Pagina kPaginaWendraloNorte{66, 166, TLPP::Seis, TFonteTamanho::S20cpp};

// Band groups: 1 the returned products, 2 the ICMS rows.
constexpr Celula kWendraloNorte[] = {
    {"xx", 2, 1, 101, 2},
    {"numero_simples", 2, 1, 145, 10, saida::Expandido},
    {"natureza", 7, 1, 2, 40, saida::Comp17},
    {"cfop", 7, 1, 51, 10},
    {"cliente", 10, 1, 2, 106},
    {"cnpj", 10, 1, 110, 18},
    {"emissao", 10, 1, 145, 10},
    {"endereco", 12, 1, 2, 86},
    {"bairro", 12, 1, 90, 32},
    {"cep", 12, 1, 123, 10},
    {"saida", 12, 1, 145, 10},
    {"cidade", 14, 1, 2, 60},
    {"fone", 14, 1, 64, 28},
    {"uf", 14, 1, 94, 2},
    {"ie", 14, 1, 110, 20},
    {"item_codigo", 22, 14, 2, 7, Normal, A::Direita, 1},
    {"item_descricao", 22, 14, 11, 53, Normal, A::Esquerda, 1},
    {"item_st", 22, 14, 86, 4, Normal, A::Esquerda, 1},
    {"item_unidade", 22, 14, 91, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 22, 14, 97, 7, Normal, A::Direita, 1},
    {"item_peso", 22, 14, 105, 12, Normal, A::Direita, 1},
    {"item_unitario", 22, 14, 117, 10, Normal, A::Direita, 1},
    {"item_total", 22, 14, 138, 10, Normal, A::Direita, 1},
    {"item_icms", 22, 14, 157, 5, Normal, A::Esquerda, 1},
    {"observacao", 36, 1, 11, 150},
    {"observacao_resto", 37, 1, 11, 156},
    {"base_icms", 40, 1, 12, 14},
    {"icms", 40, 1, 44, 14},
    {"base_st", 40, 1, 80, 14},
    {"icms_st", 40, 1, 110, 14},
    {"total_produtos", 40, 1, 138, 14},
    {"frete", 42, 1, 12, 14},
    {"seguro", 42, 1, 44, 14},
    {"despesas", 42, 1, 80, 14},
    {"ipi", 42, 1, 110, 14},
    {"total_nota", 42, 1, 138, 14},
    {"transp_nome", 45, 1, 4, 88},
    {"transp_frete", 45, 1, 94, 1},
    {"placa", 45, 1, 103, 8, saida::Comp12},
    {"transp_cnpj", 45, 1, 128, 18},
    {"transp_endereco", 47, 1, 4, 76},
    {"transp_cidade", 47, 1, 82, 36},
    {"transp_uf", 47, 1, 120, 2},
    {"transp_ie", 47, 1, 128, 20},
    {"volumes_constante", 49, 1, 15, 12},
    {"especie", 49, 1, 34, 40},
    {"peso_bruto_simples", 49, 1, 116, 12},
    {"peso_liquido_simples", 49, 1, 142, 12},
    {"tributos_titulo", 52, 1, 4, 71},
    {"tributo_natureza", 53, 14, 4, 7, Normal, A::Direita, 2},
    {"tributo_base", 53, 14, 13, 12, Normal, A::Direita, 2},
    {"tributo_observacao", 53, 14, 26, 22, Normal, A::Esquerda, 2},
    {"tributo_imposto", 53, 14, 51, 12, Normal, A::Direita, 2},
    {"tributo_aliquota", 53, 14, 68, 6, Normal, A::Esquerda, 2},
    {"numero_canhoto", 61, 1, 142, 10, saida::Expandido},
};
static_assert(saida::valido(kPaginaWendraloNorte, kWendraloNorte));

constexpr Modelo kModeloWendraloNorte{kPaginaWendraloNorte, kWendraloNorte, true, 14, false};
// The mask has one decimal place where Quelvar's has two: 7 comes out as 7.0, decimal separator
// aside.
constexpr Numeracao kNumeracaoWendraloNorte{"#0.0", false};

}  // namespace
}  // namespace devolucao

// Both pointers are dereferenced unconditionally, so the caller must pass a live screen and
// printer.
void ImprimeNotaDevolucaoWendraloNorte(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    // The layout is a temporary that lasts until Executa returns, while the model and numbering
    // are constants that outlive it.
    devolucao::LeiauteDevolucaoNumerada(*tela, *printer, devolucao::kModeloWendraloNorte, devolucao::kNumeracaoWendraloNorte)
        .Executa();
}

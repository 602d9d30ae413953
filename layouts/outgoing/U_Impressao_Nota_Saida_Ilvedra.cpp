// Ilvedra's form: 100 lines of 165 columns at 8 lines per inch, 20 cpi, one job per invoice, at
// most 20 body lines, four instalment slots side by side, no amount in words and no freight
// line; the ICMS summary, the guideline prices and the classifications in the foot.
#include "LeiauteRodapeFiscal.h"
#include "LeiautesNotaSaida.h"

#include "U_Nota_Faturada.h"

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaIlvedra{100, 165, TLPP::Oito, TFonteTamanho::S20cpp};

// Item band groups: 1 product, 2 text, 3 observation row, 4 observations. Foot: 6 the SUFRAMA
// line, 7 the ICMS summary and the guideline list.
constexpr Celula kIlvedra[] = {
    {"numero", 4, 1, 106, 6, Expandido},
    {"xx", 6, 1, 108, 2},
    {"natureza", 14, 1, 12, 40},
    {"cfop", 14, 1, 58, 16},
    {"cliente", 18, 1, 12, 96},
    {"cnpj", 18, 1, 110, 18},
    {"emissao", 18, 1, 149, 10},
    {"saida", 20, 1, 149, 10},
    {"endereco", 21, 1, 12, 72},
    {"bairro", 21, 1, 86, 32},
    {"cep", 21, 1, 120, 10},
    {"cidade", 23, 1, 12, 52},
    {"fone", 23, 1, 66, 28},
    {"uf", 23, 1, 97, 2},
    {"ie", 23, 1, 104, 20},
    {"titulo_numero1", 26, 1, 59, 20, Normal, A::Direita},
    {"titulo_vencimento1", 28, 1, 59, 20, Normal, A::Direita},
    {"titulo_valor1", 29, 1, 59, 20, Normal, A::Direita},
    {"titulo_numero2", 26, 1, 85, 20, Normal, A::Direita},
    {"titulo_vencimento2", 28, 1, 85, 20, Normal, A::Direita},
    {"titulo_valor2", 29, 1, 85, 20, Normal, A::Direita},
    {"titulo_numero3", 26, 1, 113, 20, Normal, A::Direita},
    {"titulo_vencimento3", 28, 1, 113, 20, Normal, A::Direita},
    {"titulo_valor3", 29, 1, 113, 20, Normal, A::Direita},
    {"titulo_numero4", 26, 1, 139, 20, Normal, A::Direita},
    {"titulo_vencimento4", 28, 1, 139, 20, Normal, A::Direita},
    {"titulo_valor4", 29, 1, 139, 20, Normal, A::Direita},
    {"item_codigo", 35, 24, 11, 7, Normal, A::Direita, 1},
    {"item_descricao", 35, 24, 20, 45, Normal, A::Esquerda, 1},
    {"item_quantidade", 35, 24, 79, 7, Normal, A::Direita, 1},
    {"item_st", 35, 24, 91, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 35, 24, 99, 3, Normal, A::Esquerda, 1},
    {"item_peso", 35, 24, 109, 7, Normal, A::Direita, 1},
    {"item_unitario", 35, 24, 124, 10, Normal, A::Direita, 1},
    {"item_total", 35, 24, 145, 10, Normal, A::Direita, 1},
    {"item_icms", 35, 24, 157, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 35, 24, 20, 40, Normal, A::Esquerda, 2},
    {"texto_total", 35, 24, 145, 10, Normal, A::Direita, 2},
    {"obs_corpo", 35, 24, 20, 123, Normal, A::Esquerda, 3},
    {"obs_total", 35, 24, 145, 10, Normal, A::Direita, 3},
    {"observacao", 35, 24, 20, 133, Normal, A::Esquerda, 4},
    {"base_icms", 61, 1, 23, 14},
    {"icms", 61, 1, 52, 14},
    {"base_st", 61, 1, 83, 14},
    {"icms_st", 61, 1, 111, 14},
    {"total_produtos", 61, 1, 141, 14},
    {"frete", 64, 1, 23, 14},
    {"seguro", 64, 1, 52, 14},
    {"despesas", 64, 1, 83, 14},
    {"ipi", 64, 1, 111, 14},
    {"total_nota", 64, 1, 141, 14},
    {"transp_nome", 68, 1, 12, 86},
    {"transp_frete", 68, 1, 99, 1},
    {"placa", 68, 1, 104, 8, Comp12},
    {"transp_cnpj", 68, 1, 133, 18},
    {"transp_endereco", 71, 1, 12, 74},
    {"transp_cidade", 71, 1, 87, 38},
    {"transp_uf", 71, 1, 127, 2},
    {"transp_ie", 71, 1, 133, 20},
    {"volumes", 73, 1, 15, 8},
    {"especie", 73, 1, 28, 30},
    {"marca", 73, 1, 59, 30},
    {"peso_bruto", 73, 1, 120, 10},
    {"peso_liquido", 73, 1, 141, 10},
    {"pedido", 75, 1, 23, 40},
    {"suframa", 79, 1, 12, 50, Normal, A::Esquerda, 6},
    {"resumo_titulo", 78, 1, 97, 62, Normal, A::Esquerda, 7},
    // The CFOP ends one column before the base: on the form both start at 104.
    {"resumo_cfop", 79, 6, 98, 6, Normal, A::Direita, 7},
    {"resumo_base", 79, 6, 104, 12, Normal, A::Direita, 7},
    {"resumo_obs", 79, 6, 117, 18, Normal, A::Esquerda, 7},
    {"resumo_icms", 79, 6, 135, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 79, 6, 152, 6, Normal, A::Esquerda, 7},
    {"pauta_titulo", 78, 1, 12, 13, Normal, A::Esquerda, 7},
    {"pauta_cabecalho1", 79, 1, 12, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho2", 79, 1, 36, 21, Normal, A::Esquerda, 7},
    {"pauta_codigo1", 80, 6, 12, 7, Normal, A::Direita, 7},
    {"pauta_preco1", 80, 6, 21, 12, Normal, A::Direita, 7},
    {"pauta_codigo2", 80, 6, 36, 7, Normal, A::Direita, 7},
    {"pauta_preco2", 80, 6, 45, 12, Normal, A::Direita, 7},
    {"classificacao1", 85, 2, 97, 16},
    {"classificacao2", 85, 2, 113, 16},
    {"classificacao3", 85, 2, 129, 16},
    {"classificacao4", 85, 2, 145, 16},
};
static_assert(valido(kPaginaIlvedra, kIlvedra));

constexpr Modelo kModeloIlvedra{kPaginaIlvedra, kIlvedra, Trabalho::PorNota, 20, 0, true, 4};
constexpr RodapeFiscal kRodapeIlvedra{78, 79, 85, 84, true, true};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaIlvedra(TF_Nota_Faturada **painel)
{
    saida::LeiauteRodapeFiscal(**painel, saida::kModeloIlvedra, saida::kRodapeIlvedra).Executa();
}

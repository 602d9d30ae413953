// Celmoro's stand-alone invoice form: 100 lines of 165 columns at 8 lines per inch, 20 cpi, each
// invoice under its own number. Four titles side by side on lines 26 to 29, the products from
// line 30 (from 27 below the carried amount on a further sheet) and the services from line 52
// with their figures (LeiauteMercadoriasServicos), the observations below the products (at most
// 20 lines), the ISS boxes of an invoice with services, the totals, carrier and volumes, the
// additional observations beside the ICMS rows and the classifications.
#include "LeiauteNotaAvulsa.h"

namespace avulsa {
namespace {

constexpr Pagina kPaginaCelmoro{100, 165, TLPP::Oito, TFonteTamanho::S20cpp};

// Products (lines 26 to 51): group 1 the products, 2 their description's further pieces, 3 the
// observations below them, 9 the carried subtotal, 10 the amounts carried in; 11 the first
// sheet's titles, where a further sheet has its products. Services (from 52): 6 the services, 8
// the income tax withheld, 7 the carried subtotal. The ICMS rows' cells narrowed where the next
// begins (same right edge), their heading above them.
constexpr Celula kCelmoro[] = {
    {"numero", 5, 1, 100, 6, Expandido},
    {"xx", 7, 1, 102, 2},
    {"natureza", 12, 1, 12, 40},
    {"cfop", 12, 1, 58, 16},
    {"cliente", 15, 1, 12, 96},
    {"cnpj", 15, 1, 110, 18},
    {"emissao", 15, 1, 144, 10},
    {"endereco", 17, 1, 12, 72},
    {"bairro", 17, 1, 86, 32},
    {"cep", 17, 1, 120, 10},
    {"saida", 17, 1, 144, 10},
    {"cidade", 19, 1, 12, 66},
    {"fone", 19, 1, 80, 16},
    {"uf", 19, 1, 97, 2},
    {"ie", 19, 1, 104, 10},
    {"hora", 19, 1, 114, 8},
    {"titulo_numero1", 26, 1, 59, 20, Normal, A::Direita, 11},
    {"titulo_vencimento1", 28, 1, 59, 20, Normal, A::Direita, 11},
    {"titulo_valor1", 29, 1, 59, 20, Normal, A::Direita, 11},
    {"titulo_numero2", 26, 1, 85, 20, Normal, A::Direita, 11},
    {"titulo_vencimento2", 28, 1, 85, 20, Normal, A::Direita, 11},
    {"titulo_valor2", 29, 1, 85, 20, Normal, A::Direita, 11},
    {"titulo_numero3", 26, 1, 113, 20, Normal, A::Direita, 11},
    {"titulo_vencimento3", 28, 1, 113, 20, Normal, A::Direita, 11},
    {"titulo_valor3", 29, 1, 113, 20, Normal, A::Direita, 11},
    {"titulo_numero4", 26, 1, 139, 20, Normal, A::Direita, 11},
    {"titulo_vencimento4", 28, 1, 139, 20, Normal, A::Direita, 11},
    {"titulo_valor4", 29, 1, 139, 20, Normal, A::Direita, 11},
    {"item_codigo", 26, 26, 7, 7, Normal, A::Direita, 1},
    {"item_descricao", 26, 26, 16, 45, Normal, A::Esquerda, 1},
    {"descricao_segue", 26, 26, 16, 45, Normal, A::Esquerda, 2},
    {"item_quantidade", 26, 26, 64, 7, Normal, A::Direita, 1},
    {"item_classificacao", 26, 26, 73, 4, Normal, A::Esquerda, 1},
    {"item_st", 26, 26, 78, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 26, 26, 84, 3, Normal, A::Esquerda, 1},
    {"item_peso", 26, 26, 91, 6, Normal, A::Direita, 1},
    {"item_unitario", 26, 26, 104, 9, Normal, A::Direita, 1},
    {"item_total", 26, 26, 125, 10, Normal, A::Direita, 1},
    {"item_icms", 26, 26, 139, 2, Normal, A::Esquerda, 1},
    {"item_ipi", 26, 26, 144, 4, Normal, A::Esquerda, 1},
    {"obs_corpo", 26, 26, 16, 133, Normal, A::Esquerda, 3},
    {"transporte", 26, 26, 28, 40, Normal, A::Esquerda, 9},
    {"transporte_entrada", 26, 1, 8, 40, Normal, A::Esquerda, 10},
    {"servico_quantidade", 52, 10, 8, 7, Normal, A::Direita, 6},
    {"servico", 52, 10, 20, 80, Normal, A::Esquerda, 6},
    {"servico_unitario", 52, 10, 108, 9, Normal, A::Direita, 6},
    {"servico_total", 52, 10, 125, 10, Normal, A::Direita, 6},
    {"servico_irrf", 52, 10, 8, 80, Comp12, A::Esquerda, 8},
    {"transporte_servico", 52, 10, 28, 40, Normal, A::Esquerda, 7},
    {"transporte_servico_entrada", 52, 1, 2, 40, Normal, A::Esquerda, 10},
    {"aliquota_iss", 56, 1, 144, 10, Normal, A::Direita},
    {"valor_iss", 59, 1, 144, 10, Normal, A::Direita},
    {"total_servicos", 62, 1, 144, 10, Normal, A::Direita},
    {"base_icms", 66, 1, 23, 14},
    {"icms", 66, 1, 52, 14},
    {"base_st", 66, 1, 83, 14},
    {"icms_st", 66, 1, 111, 14},
    {"total_produtos", 66, 1, 141, 14},
    {"frete", 68, 1, 23, 14},
    {"seguro", 68, 1, 52, 14},
    {"despesas", 68, 1, 83, 14},
    {"ipi", 68, 1, 111, 14},
    {"total_nota", 68, 1, 141, 14},
    {"transp_nome", 71, 1, 12, 80},
    {"transp_frete", 71, 1, 93, 1},
    {"placa", 71, 1, 98, 20},
    {"transp_cnpj", 71, 1, 130, 18},
    {"transp_endereco", 73, 1, 12, 74},
    {"transp_cidade", 73, 1, 87, 26},
    {"transp_uf", 73, 1, 114, 2},
    {"transp_ie", 73, 1, 133, 20},
    {"volumes", 75, 1, 15, 14},
    {"especie", 75, 1, 30, 40},
    {"peso_bruto", 75, 1, 116, 10},
    {"peso_liquido", 75, 1, 141, 10},
    {"adicionais", 78, 6, 12, 70},
    {"resumo_titulo", 78, 1, 92, 60},
    {"resumo_cfop", 79, 6, 93, 7, Normal, A::Direita},
    {"resumo_base", 79, 6, 100, 9, Normal, A::Direita},
    {"resumo_obs", 79, 6, 111, 18},
    {"resumo_icms", 79, 6, 129, 12, Normal, A::Direita},
    {"resumo_aliquota", 79, 6, 146, 6},
    {"classificacao1", 85, 2, 91, 16},
    {"classificacao2", 85, 2, 107, 16},
    {"classificacao3", 85, 2, 123, 16},
    {"classificacao4", 85, 2, 139, 16},
};
static_assert(valido(kPaginaCelmoro, kCelmoro));

// The boxes of a closed sheet: the totals, carrier and volumes, the ISS of an invoice with services.
constexpr saida::Mascara kMascarasCelmoro[] = {
    {66, 23, "******"}, {66, 52, "******"}, {66, 83, "******"}, {66, 111, "******"}, {66, 141, "******"},
    {68, 23, "******"}, {68, 52, "******"}, {68, 83, "******"}, {68, 111, "******"}, {68, 141, "******"},
    {71, 12, "********************"}, {71, 93, "*"}, {71, 98, "**********"}, {71, 130, "**********"},
    {73, 12, "********************"}, {73, 87, "**********"}, {73, 114, "**"}, {73, 133, "**********"},
    {75, 15, "**"}, {75, 30, "**********"}, {75, 116, "**********"}, {75, 141, "**********"},
};
static_assert(valido(kPaginaCelmoro, kMascarasCelmoro));
constexpr saida::Mascara kMascarasIss[] = {{56, 144, "******"}, {59, 144, "******"}, {62, 144, "******"}};

// Below the products a blank line, then the observations one a line, 20 at most.
constexpr Modelo kModeloCelmoro{kPaginaCelmoro, kCelmoro, 20, 0, false, nullptr, &kCursoCemLinhas};
// The products from line 30 below the titles, their descriptions in four pieces at most; the
// income tax withheld with its rate.
constexpr LeiauteMercadoriasServicos::Areas kAreasCelmoro{
    {"00#.###", 4, "###,###,##0.00", "#0", "#0.0", "#####.00"}, 3, 30, true, kMascarasCelmoro, kMascarasIss};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaCelmoro, avulsa::LeiauteMercadoriasServicos, avulsa::kModeloCelmoro, avulsa::kAreasCelmoro)

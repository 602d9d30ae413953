// XandeloZelbrano's stand-alone invoice form: 88 lines of 165 columns at 8 lines per inch, 20 cpi,
// each invoice under its own number. The amount in words from line 19 with the instalments
// beside it, the body (items, the invoice observation, the ICMS observations, the CIF freight
// text) on 32 lines from line 24; an invoice that needs more goes on over further forms: a full
// form ends with the carried subtotal on line 56 and asterisks over its boxes, the next repeats
// the header and opens with the carried amount on line 24, then 31 body lines. Only the last form
// has the totals, carrier, producer line, additional observations and stub; every form the
// number on the stub.
#include "LeiauteNotaAvulsa.h"

namespace avulsa {
namespace {

constexpr Pagina kPaginaXandelo{88, 165, TLPP::Oito, TFonteTamanho::S20cpp};

// Body: group 1 the items and their description's further pieces, 3 the invoice observation,
// 4 the ICMS observations, 5 the freight text, 9 the carry lines. Six instalments beside the
// amount in words: a seventh would stand on the first item's line, over its figures.
constexpr Celula kXandelo[] = {
    {"xx", 3, 1, 107, 2},
    {"numero", 3, 1, 147, 6, TEstilos{TEstilo::negrito, TEstilo::comp12}},
    {"natureza", 9, 1, 1, 40},
    {"cfop", 9, 1, 62, 16},
    {"cliente", 12, 1, 1, 110},
    {"cnpj", 12, 1, 112, 18},
    {"emissao", 12, 1, 142, 10},
    {"endereco", 14, 1, 1, 81},
    {"bairro", 14, 1, 83, 36},
    {"cep", 14, 1, 120, 21},
    {"saida", 14, 1, 142, 10},
    {"cidade", 16, 1, 1, 70},
    {"fone", 16, 1, 72, 28},
    {"uf", 16, 1, 101, 2},
    {"ie", 16, 1, 107, 34},
    {"hora", 16, 1, 142, 8},
    {"titulo_numero1", 18, 1, 107, 22},
    {"titulo_vencimento1", 18, 1, 130, 10},
    {"titulo_valor1", 18, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero2", 19, 1, 107, 22},
    {"titulo_vencimento2", 19, 1, 130, 10},
    {"titulo_valor2", 19, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero3", 20, 1, 107, 22},
    {"titulo_vencimento3", 20, 1, 130, 10},
    {"titulo_valor3", 20, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero4", 21, 1, 107, 22},
    {"titulo_vencimento4", 21, 1, 130, 10},
    {"titulo_valor4", 21, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero5", 22, 1, 107, 22},
    {"titulo_vencimento5", 22, 1, 130, 10},
    {"titulo_valor5", 22, 1, 149, 10, Normal, A::Direita},
    {"titulo_numero6", 23, 1, 107, 22},
    {"titulo_vencimento6", 23, 1, 130, 10},
    {"titulo_valor6", 23, 1, 149, 10, Normal, A::Direita},
    {"extenso", 19, 4, 17, 80},
    {"item_codigo", 24, 32, 1, 8, Normal, A::Direita, 1},
    {"item_descricao", 24, 32, 10, 45, Normal, A::Esquerda, 1},
    {"item_classificacao", 24, 32, 66, 5, Normal, A::Esquerda, 1},
    {"item_st", 24, 32, 73, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 24, 32, 79, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 24, 32, 85, 8, Normal, A::Direita, 1},
    {"item_unitario", 24, 32, 104, 10, Normal, A::Direita, 1},
    {"item_total", 24, 32, 136, 10, Normal, A::Direita, 1},
    {"item_icms", 24, 32, 150, 4, Normal, A::Esquerda, 1},
    {"item_ipi", 24, 32, 157, 4, Normal, A::Esquerda, 1},
    {"obs_corpo", 24, 32, 7, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 24, 32, 11, 145, Normal, A::Esquerda, 4},
    {"frete_texto", 24, 32, 11, 145, Normal, A::Esquerda, 5},
    {"transporte", 24, 33, 10, 45, Normal, A::Esquerda, 9},
    {"base_icms", 59, 1, 17, 14},
    {"icms", 59, 1, 50, 14},
    {"base_st", 59, 1, 82, 14},
    {"icms_st", 59, 1, 115, 14},
    {"total_produtos", 59, 1, 150, 14},
    {"frete", 61, 1, 17, 14},
    {"seguro", 61, 1, 50, 14},
    {"despesas", 61, 1, 82, 14},
    {"ipi", 61, 1, 115, 14},
    {"total_nota", 61, 1, 150, 14},
    {"transp_nome", 64, 1, 3, 97},
    {"transp_frete", 64, 1, 101, 1},
    {"placa", 64, 1, 107, 8, Comp12},
    {"transp_cnpj", 64, 1, 135, 18},
    {"transp_endereco", 66, 1, 3, 72},
    {"transp_cidade", 66, 1, 76, 52},
    {"transp_uf", 66, 1, 129, 2},
    {"transp_ie", 66, 1, 135, 20},
    {"volumes", 68, 1, 5, 21},
    {"especie", 68, 1, 27, 60},
    {"peso_bruto", 68, 1, 123, 10, Normal, A::Direita},
    {"peso_liquido", 68, 1, 150, 10, Normal, A::Direita},
    {"produtor", 71, 1, 3, 150},
    {"adicionais", 72, 2, 3, 70},
    {"canhoto_cliente", 83, 1, 35, 60},
    {"canhoto_valor", 83, 1, 100, 27},
    {"numero_canhoto", 83, 1, 147, 6, Comp12},
};
static_assert(valido(kPaginaXandelo, kXandelo));

// The boxes of a form that goes on over the next.
constexpr saida::Mascara kMascarasXandelo[] = {
    {59, 17, "********"}, {59, 50, "********"}, {59, 82, "********"}, {59, 115, "********"}, {59, 150, "********"},
    {61, 17, "********"}, {61, 50, "********"}, {61, 82, "********"}, {61, 115, "********"}, {61, 150, "********"},
    {64, 3, "********"},  {64, 101, "*"},       {64, 107, "********"}, {64, 135, "********"},
    {66, 3, "********"},  {66, 76, "********"}, {66, 129, "**"},       {66, 135, "********"},
    {68, 5, "********"},  {68, 27, "********"}, {68, 125, "********"}, {68, 150, "********"},
};
static_assert(valido(kPaginaXandelo, kMascarasXandelo));

constexpr Curso kCursoXandelo{.item = {"000#.###", 5}, .totais = {}, .produtorTodaEmpresa = true};
constexpr Modelo kModeloXandelo{kPaginaXandelo, kXandelo, 1000, 0, false, nullptr, &kCursoXandelo};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaXandeloZelbrano, avulsa::LeiauteContinuo, avulsa::kModeloXandelo, avulsa::kMascarasXandelo)

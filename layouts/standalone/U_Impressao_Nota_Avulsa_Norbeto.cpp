// Norbeto's continuous stand-alone invoice form: 66 lines of 166 columns at 12 cpi, each invoice
// under the company's next number (one found printed keeps its own), which the form never prints.
// The items from line 18, nineteen a sheet (eighteen below an amount brought in), with the
// product's observation below each in compressed print; a sheet that goes on carries the amount
// of the rows read so far and asterisks over its boxes, and the next repeats the whole header and
// brings the amount in. The last sheet: the invoice observation, the ISS boxes and the invoice's
// total, carrier and volumes, and the additional observations unless an item with an observation
// is managed by lot and validity.
#include "LeiauteTransporte.h"

namespace avulsa {
namespace {

// Item lines 18 to 37: group 1 the items and their description's further pieces, 2 the products'
// observations (comp17), 9 the carried amount, 10 the amount brought in; 12 the additional
// observations in normal pitch, 13 in comp12 pieces.
constexpr Celula kNorbeto[] = {
    {"natureza", 8, 1, 2, 25},
    {"cfop", 8, 1, 30, 10},
    {"cliente_nome", 11, 1, 2, 60},
    {"cnpj", 11, 1, 62, 18},
    {"emissao", 11, 1, 85, 10},
    {"endereco", 13, 1, 2, 51},
    {"bairro", 13, 1, 53, 18},
    {"cep", 13, 1, 71, 10},
    {"saida", 13, 1, 85, 10},
    {"cidade", 15, 1, 2, 37},
    {"fone", 15, 1, 39, 19},
    {"uf", 15, 1, 58, 2},
    {"ie", 15, 1, 63, 22},
    {"hora", 15, 1, 86, 8},
    {"item_descricao", 18, 20, 14, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 18, 20, 57, 7, Normal, A::Direita, 1},
    {"item_unitario", 18, 20, 69, 8, Normal, A::Direita, 1},
    {"item_total", 18, 20, 81, 10, Normal, A::Direita, 1},
    {"observacao_produto", 18, 20, 5, 100, Comp17, A::Esquerda, 2},
    {"transporte", 18, 20, 28, 34, Normal, A::Esquerda, 9},
    {"transporte_entrada", 18, 20, 28, 34, Normal, A::Esquerda, 10},
    {"obs_corpo", 38, 4, 5, 90},
    {"base_iss", 43, 1, 6, 15},
    {"valor_iss", 43, 1, 21, 16},
    {"total_nota", 43, 1, 75, 14},
    {"transp_nome", 46, 1, 2, 54},
    {"transp_frete", 46, 1, 56, 2},
    {"placa", 46, 1, 59, 18},
    {"transp_cnpj", 46, 1, 77, 18},
    {"transp_endereco", 48, 1, 2, 48},
    {"transp_cidade", 48, 1, 50, 23},
    {"transp_uf", 48, 1, 73, 4},
    {"transp_ie", 48, 1, 77, 20},
    {"volumes", 50, 1, 6, 9},
    {"especie", 50, 1, 15, 20},
    {"peso_bruto", 50, 1, 71, 13},
    {"peso_liquido", 50, 1, 86, 13},
    {"adicionais", 52, 1, 2, 41, Normal, A::Esquerda, 12},
    {"adicionais_comp", 52, 4, 2, 42, Comp12, A::Esquerda, 13},
};
static_assert(valido(kPaginaTransporte, kNorbeto));

// The boxes of a sheet that goes on.
constexpr saida::Mascara kMascarasNorbeto[] = {
    {43, 2, "**********"}, {43, 19, "**********"}, {43, 72, "*******************"},
    {46, 2, "****************************************"}, {46, 56, "*"}, {46, 59, "**********"}, {46, 76, "************"},
    {48, 2, "****************************************"}, {48, 50, "*********************"}, {48, 73, "**"},
    {48, 76, "*************"},
    {50, 2, "*******"}, {50, 12, "*******"}, {50, 70, "**********"}, {50, 85, "**********"},
};
static_assert(valido(kPaginaTransporte, kMascarasNorbeto));

constexpr Modelo kModeloNorbeto{kPaginaTransporte, kNorbeto, 1000, 0, true};
// The header of every sheet whole; the texts without accents. The ISS boxes: the base and the
// amount of the invoice's first ISS row.
constexpr Transporte kTransporteNorbeto{19, 18, kMascarasNorbeto, nullptr, true, false, false,
                                        {.freteDaCaixa = false, .mascaraPeso = "###.000", .proprio = false}, 41,
                                        "SELECT base_calculo AS base_iss, imposto_debitado AS valor_iss FROM erp_fis.tributacao_saida "
                                        "WHERE sequencial_nota_saida = :nota AND tipo_imposto = 11 ORDER BY sequencial_tributacao_saida LIMIT 1"};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaNorbeto, avulsa::LeiauteTransporte, avulsa::kModeloNorbeto, avulsa::kTransporteNorbeto)

// Ilvedra's and Gimbrel's stand-alone invoices on the forms of their outgoing invoices
// (FormularioIlvedra.h, FormularioGimbrel.h), and Brisoto's on its form: 100 lines of 165 columns at 8 lines per inch,
// 20 cpi, one sheet an invoice under its own number, at most 20 body lines. Four instalments side
// by side, the items (from line 35 on Ilvedra's form, 32 on Gimbrel's, whose boxes lie three
// lines higher), the observations below them (no freight text), the totals, the carrier, the
// additional observations beside the ICMS rows and the classifications.
#include "FormularioGimbrel.h"
#include "FormularioIlvedra.h"
#include "LeiauteNotaAvulsa.h"

namespace avulsa {
namespace {

// Item band: group 1 the item and its description's pieces, 3 the invoice observation, 4 the
// ICMS observations. Foot: 7 the ICMS rows, 8 the additional observations. The ICMS rows keep
// their figures where the form has them: each right-aligned figure ends where its box does.
constexpr Celula kMudancasIlvedra[] = {
    {"numero", 4, 1, 106, 6, Comp12},
    {"item_peso", 35, 24, 109, 6, Normal, A::Direita, 1},
    {"obs_corpo", 35, 24, 20, 133, Normal, A::Esquerda, 3},
    {"obs_icms", 35, 24, 20, 133, Normal, A::Esquerda, 4},
    {"resumo_cfop", 79, 6, 98, 7, Normal, A::Direita, 7},
    {"resumo_base", 79, 6, 105, 11, Normal, A::Direita, 7},
    {"resumo_obs", 79, 6, 117, 20, Normal, A::Esquerda, 7},
    {"resumo_icms", 79, 6, 137, 10, Normal, A::Direita, 7},
    {"adicionais", 79, 6, 12, 70, Normal, A::Esquerda, 8},
    {"classificacao1", 85, 2, 91, 16},
    {"classificacao2", 85, 2, 107, 16},
    {"classificacao3", 85, 2, 123, 16},
    {"classificacao4", 85, 2, 139, 16},
};
constexpr auto kIlvedra = NaFolhaDeSaida(saida::kPaginaIlvedra, saida::kIlvedra, kMudancasIlvedra);

// The lists of company 3 on Celmoro's form; the course of the 100-line forms (kCursoCemLinhas).
constexpr Repasse kRepassesIlvedra[] = {{3, ImprimeNotaAvulsaCelmoro}};
constexpr Modelo kModeloIlvedra{saida::kPaginaIlvedra, kIlvedra.celulas(), 20, 0, false, nullptr, &kCursoCemLinhas, kRepassesIlvedra};

// Gimbrel's: the same cells three lines higher, the due dates on line 25, the number expanded
// and no exit mark (the outgoing table's).
constexpr Celula kMudancasGimbrel[] = {
    {"titulo_vencimento1", 25, 1, 59, 20, Normal, A::Direita},
    {"titulo_vencimento2", 25, 1, 85, 20, Normal, A::Direita},
    {"titulo_vencimento3", 25, 1, 113, 20, Normal, A::Direita},
    {"titulo_vencimento4", 25, 1, 139, 20, Normal, A::Direita},
    {"item_peso", 32, 24, 109, 6, Normal, A::Direita, 1},
    {"obs_corpo", 32, 24, 20, 133, Normal, A::Esquerda, 3},
    {"obs_icms", 32, 24, 20, 133, Normal, A::Esquerda, 4},
    {"resumo_cfop", 76, 6, 98, 7, Normal, A::Direita, 7},
    {"resumo_base", 76, 6, 105, 11, Normal, A::Direita, 7},
    {"resumo_obs", 76, 6, 117, 20, Normal, A::Esquerda, 7},
    {"resumo_icms", 76, 6, 137, 10, Normal, A::Direita, 7},
    {"adicionais", 76, 6, 12, 70, Normal, A::Esquerda, 8},
    {"classificacao1", 82, 2, 91, 16},
    {"classificacao2", 82, 2, 107, 16},
    {"classificacao3", 82, 2, 123, 16},
    {"classificacao4", 82, 2, 139, 16},
};
constexpr auto kGimbrel = NaFolhaDeSaida(saida::kPagina100, saida::kGimbrel, kMudancasGimbrel);

constexpr Modelo kModeloGimbrel{saida::kPagina100, kGimbrel.celulas(), 20, 0, false, nullptr, &kCursoCemLinhas, kRepassesIlvedra};

// Brisoto's: Ilvedra's cells moved (the exit date above the address line, the species at 45), no
// exit mark, no ICMS rows and no classifications; the ICMS base zero without ICMS, the carrier's
// name blank without a carrier.
constexpr Celula kMudancasBrisoto[] = {
    {"numero", 7, 1, 106, 6, Comp12},
    {"natureza", 13, 1, 12, 40},
    {"cfop", 13, 1, 58, 16},
    {"cliente", 17, 1, 12, 96},
    {"cnpj", 17, 1, 110, 18},
    {"emissao", 17, 1, 149, 10},
    {"saida", 19, 1, 149, 10},
    {"endereco", 20, 1, 12, 72},
    {"bairro", 20, 1, 86, 32},
    {"cep", 20, 1, 120, 10},
    {"cidade", 22, 1, 12, 52},
    {"fone", 22, 1, 66, 28},
    {"uf", 22, 1, 97, 2},
    {"ie", 22, 1, 104, 20},
    {"titulo_numero1", 27, 1, 59, 20, Normal, A::Direita},
    {"titulo_vencimento1", 29, 1, 59, 20, Normal, A::Direita},
    {"titulo_valor1", 30, 1, 59, 20, Normal, A::Direita},
    {"titulo_numero2", 27, 1, 85, 20, Normal, A::Direita},
    {"titulo_vencimento2", 29, 1, 85, 20, Normal, A::Direita},
    {"titulo_valor2", 30, 1, 85, 20, Normal, A::Direita},
    {"titulo_numero3", 27, 1, 113, 20, Normal, A::Direita},
    {"titulo_vencimento3", 29, 1, 113, 20, Normal, A::Direita},
    {"titulo_valor3", 30, 1, 113, 20, Normal, A::Direita},
    {"titulo_numero4", 27, 1, 139, 20, Normal, A::Direita},
    {"titulo_vencimento4", 29, 1, 139, 20, Normal, A::Direita},
    {"titulo_valor4", 30, 1, 139, 20, Normal, A::Direita},
    {"item_codigo", 34, 24, 11, 7, Normal, A::Direita, 1},
    {"item_descricao", 34, 24, 20, 45, Normal, A::Esquerda, 1},
    {"item_quantidade", 34, 24, 79, 7, Normal, A::Direita, 1},
    {"item_st", 34, 24, 91, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 34, 24, 99, 3, Normal, A::Esquerda, 1},
    {"item_peso", 34, 24, 109, 6, Normal, A::Direita, 1},
    {"item_unitario", 34, 24, 124, 10, Normal, A::Direita, 1},
    {"item_total", 34, 24, 145, 10, Normal, A::Direita, 1},
    {"item_icms", 34, 24, 157, 4, Normal, A::Esquerda, 1},
    {"obs_corpo", 34, 24, 20, 133, Normal, A::Esquerda, 3},
    {"obs_icms", 34, 24, 20, 133, Normal, A::Esquerda, 4},
    {"base_icms", 60, 1, 23, 14},
    {"icms", 60, 1, 52, 14},
    {"base_st", 60, 1, 83, 14},
    {"icms_st", 60, 1, 111, 14},
    {"total_produtos", 60, 1, 141, 14},
    {"frete", 63, 1, 23, 14},
    {"seguro", 63, 1, 52, 14},
    {"despesas", 63, 1, 83, 14},
    {"ipi", 63, 1, 111, 14},
    {"total_nota", 63, 1, 141, 14},
    {"transp_nome", 67, 1, 12, 86},
    {"transp_frete", 67, 1, 99, 1},
    {"placa", 67, 1, 104, 8, saida::Comp12},
    {"transp_cnpj", 67, 1, 133, 18},
    {"transp_endereco", 70, 1, 12, 74},
    {"transp_cidade", 70, 1, 87, 38},
    {"transp_uf", 70, 1, 127, 2},
    {"transp_ie", 70, 1, 133, 20},
    {"volumes", 72, 1, 15, 8},
    {"especie", 72, 1, 45, 30},
    {"peso_bruto", 72, 1, 120, 10},
    {"peso_liquido", 72, 1, 141, 10},
    saida::Fora("xx"),
    saida::Fora("resumo_titulo"),
    saida::Fora("resumo_cfop"),
    saida::Fora("resumo_base"),
    saida::Fora("resumo_obs"),
    saida::Fora("resumo_icms"),
    saida::Fora("resumo_aliquota"),
    saida::Fora("classificacao1"),
    saida::Fora("classificacao2"),
    saida::Fora("classificacao3"),
    saida::Fora("classificacao4"),
};
constexpr auto kBrisoto = NaFolha(saida::kPaginaIlvedra, kIlvedra, kMudancasBrisoto);

constexpr Curso kCursoBrisoto{.unidadeDoItem = true,
                              .totais = {.substituicaoZerada = true, .mascaraPeso = "###.000", .proprio = false, .baseSemIcms = false},
                              .adicionais = 6};
constexpr Modelo kModeloBrisoto{saida::kPaginaIlvedra, kBrisoto.celulas(), 20, 0, false, nullptr, &kCursoBrisoto, kRepassesIlvedra};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaIlvedra, avulsa::LeiauteNotaAvulsa, avulsa::kModeloIlvedra)
ERP_NOTA_AVULSA(ImprimeNotaAvulsaBrisoto, avulsa::LeiauteNotaAvulsa, avulsa::kModeloBrisoto)
ERP_NOTA_AVULSA(ImprimeNotaAvulsaGimbrel, avulsa::LeiauteNotaAvulsa, avulsa::kModeloGimbrel)

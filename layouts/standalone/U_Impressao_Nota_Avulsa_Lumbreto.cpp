// Lumbreto's stand-alone invoices on the form of its outgoing invoices: 66 lines of 166 columns
// at 6 lines per inch, 20 cpi, each invoice under its own number. The band holds 10 lines from line 24 on the first form; an
// invoice that needs more goes on over further forms: a full form ends with the carried subtotal
// below its band, asterisks over its boxes and the number, the next repeats the header (the
// district further right) and opens with the carried amount on line 25, then 9 band lines. Only
// the last form has the observations, totals, carrier, ICMS rows, additional observations,
// classifications and foot.
#include "FormularioLumbreto.h"
#include "LeiauteNotaAvulsa.h"

namespace avulsa {
namespace {

// The form of Lumbreto's outgoing invoices (FormularioLumbreto.h), 166 columns wide, with the
// cells the stand-alone invoices fill otherwise. Band: group 1 the items from line 24, 9 and 10
// the carry lines, 5 the ICMS observations below it; the additional observations (8) below the
// ICMS rows (7).
constexpr Pagina kPaginaLumbreto{66, 166, TLPP::Seis, TFonteTamanho::S20cpp};

constexpr Celula kMudancasLumbreto[] = {
    {"numero", 4, 1, 144, 6, Comp12},
    {"xx", 8, 1, 102, 2, Comp12},
    {"natureza", 14, 1, 2, 40},
    {"item_codigo", 24, 11, 2, 7, Normal, A::Direita, 1},
    {"item_descricao", 24, 11, 12, 40, Normal, A::Esquerda, 1},
    {"item_peso", 24, 11, 72, 6, Normal, A::Direita, 1},
    {"item_classificacao", 24, 11, 83, 4, Normal, A::Esquerda, 1},
    {"item_st", 24, 11, 88, 5, Normal, A::Esquerda, 1},
    {"item_unidade", 24, 11, 94, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 24, 11, 99, 7, Normal, A::Direita, 1},
    {"item_unitario", 24, 11, 119, 10, Normal, A::Direita, 1},
    {"item_total", 24, 11, 145, 10, Normal, A::Direita, 1},
    {"item_icms", 24, 11, 156, 4, Normal, A::Esquerda, 1},
    {"transporte", 24, 12, 28, 34, Normal, A::Esquerda, 9},
    {"obs_icms", 35, 3, 6, 159, Normal, A::Esquerda, 5},
    {"obs_corpo", 38, 2, 2, 150},
    {"transp_nome", 47, 1, 2, 95},
    {"transp_frete", 47, 1, 98, 1},
    {"adicionais", 53, 10, 2, 70, Normal, A::Esquerda, 8},
    {"canhoto_cliente", 64, 1, 30, 60},
    {"canhoto_valor", 64, 1, 95, 27},
    saida::Fora("selo"),
    saida::Fora("texto_descricao"),
    saida::Fora("texto_total"),
    saida::Fora("ncm"),
    saida::Fora("ncm_fim"),
    saida::Fora("observacoes"),
    saida::Fora("nota_pedido"),
    saida::Fora("cat"),
    saida::Fora("cat_continua"),
    saida::Fora("observacao"),
    saida::Fora("marca"),
    saida::Fora("folha"),
    saida::Fora("folha_continua"),
    saida::Fora("pedido"),
    saida::Fora("contrato"),
    saida::Fora("pauta_titulo"),
    saida::Fora("pauta_codigo"),
    saida::Fora("pauta_base"),
    saida::Fora("pauta_icms"),
    saida::Fora("aviso"),
    saida::Fora("observacao_pedido"),
    saida::Fora("cambio"),
    saida::Fora("local_entrega"),
};
constexpr auto kLumbreto = NaFolha(kPaginaLumbreto, saida::kLumbreto, kMudancasLumbreto);

// A further form's district further right, cut where the CEP's box begins.
constexpr Celula kBairroSeguinte[] = {{"bairro", 19, 1, 90, 34}};
constexpr auto kSeguintesLumbreto = NaFolha(kPaginaLumbreto, kLumbreto, kBairroSeguinte);

// The band's last line 33 on the first form, 34 on the others.
constexpr Continua kContinuaLumbreto{saida::kMascarasLumbreto, 25, 26, 0, true, false, 33, 34, kSeguintesLumbreto.celulas()};
// The additional observations in pieces of 70 below the ICMS rows, the fifth on only while the
// line is above 58. Each item on its line, its description in pieces of 40 (at most five lines);
// the ICMS observations below the band in pieces of 139, 159 and 152; the invoice observation.
constexpr Curso kCursoLumbreto{.totais = {.substituicaoZerada = true, .freteDaCaixa = false, .mascaraPeso = "###.000"},
                               .adicionais = 7,
                               .adicionaisAbaixoDaAreaDoResumo = true,
                               .adicionaisQuintaAte = 57,
                               .larguraBanda = 40,
                               .pecasBanda = 5,
                               .icmsNaArea = {139, 159, 152}};
constexpr Modelo kModeloLumbreto{kPaginaLumbreto, kLumbreto.celulas(), 1000, 0, false, &kContinuaLumbreto, &kCursoLumbreto};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaLumbreto, avulsa::LeiauteNotaAvulsa, avulsa::kModeloLumbreto)

// Dravino's stand-alone invoices on the form of its outgoing invoices (FormularioDravino.h), each
// under its own number (its last six digits, no leading zeros), the customer as registered. The
// instalments two a line from line 17 to line 20 (eight at most: the items begin on line 21). The
// items in the order of their product codes, each ICMS observation after them below a blank line,
// on 14 lines from line 21; an invoice that needs more goes on over further forms: a full form
// ends with the carried subtotal one line below its band, asterisks over its boxes and the number,
// the next repeats the header and opens with the carried amount on line 20, then 13 band lines.
// Only the last form has the invoice observation and the boxes.
#include "FormularioDravino.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

namespace avulsa {
namespace {

// Band: group 1 the items and their description's further pieces, 3 the ICMS observations; 8 the
// invoice observation below the band on the last form, where a form that goes on has its carried
// subtotal (9); 11 the first form's instalments, where a further form has its carried amount (10).
// The exit mark a single X, the nature cut at 25.
constexpr Celula kMudancasDravino[] = {
    {"xx", 2, 1, 90, 1},
    {"natureza", 7, 1, 2, 25},
    {"titulo_numero1", 17, 4, 2, 20, Normal, A::Esquerda, 11},
    {"titulo_vencimento1", 17, 4, 24, 19, Normal, A::Esquerda, 11},
    {"titulo_valor1", 17, 4, 44, 21, Normal, A::Direita, 11},
    {"titulo_numero2", 17, 4, 70, 18, Normal, A::Esquerda, 11},
    {"titulo_vencimento2", 17, 4, 89, 18, Normal, A::Esquerda, 11},
    {"titulo_valor2", 17, 4, 108, 21, Normal, A::Direita, 11},
    {"item_total", 21, 14, 115, 14, Normal, A::Direita, 1},
    {"item_icms", 21, 14, 132, 5, Normal, A::Direita, 1},
    {"obs_icms", 21, 14, 7, 100, Comp17, A::Esquerda, 3},
    {"transporte", 21, 16, 28, 34, Normal, A::Esquerda, 9},
    {"transporte_entrada", 20, 1, 10, 35, Normal, A::Esquerda, 10},
    {"obs_corpo", 36, 4, 7, 90, Normal, A::Esquerda, 8},
    saida::Fora("obs_texto"),
    saida::Fora("observacao_nota"),
};
constexpr auto kDravino = NaFolha(saida::kPaginaDravino, saida::kDravino, kMudancasDravino);

// A further form's nature cut at 30.
constexpr Celula kNaturezaSeguinte[] = {{"natureza", 7, 1, 2, 30}};
constexpr auto kSeguintesDravino = NaFolha(saida::kPaginaDravino, kDravino, kNaturezaSeguinte);

// The band's last line 34 on the first form, 33 on a further one.
constexpr Continua kContinuaDravino{saida::kMascarasDravino, 0, 0, 1, false, false, 34, 33, kSeguintesDravino.celulas()};
// The customer as registered; the instalments two a line; the items in the order of their codes,
// their descriptions in pieces of 50, at most four lines; the invoice observation below the band
// on the last form.
constexpr Curso kCursoDravino{.clienteCadastrado = true,
                              .item = {",0.00", 4, "#,##0.00####", "0%"},
                              .totais = {.substituicaoZerada = true, .freteDaCaixa = false, .mascaraPeso = "#,##0.000", .proprio = false},
                              .titulosPorLinha = 2, .larguraBanda = 50, .pecasBanda = 4, .porCodigo = true};
constexpr Modelo kModeloDravino{saida::kPaginaDravino, kDravino.celulas(), 1000, 0, false, &kContinuaDravino, &kCursoDravino};

}  // namespace
}  // namespace avulsa

void ImprimeNotaAvulsaDravino(QObject *, TRDprint *printer)
{
    avulsa::LeiauteNotaAvulsa(*printer, avulsa::kModeloDravino).Executa();
}

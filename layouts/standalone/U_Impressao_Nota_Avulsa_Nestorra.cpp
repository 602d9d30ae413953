// Nestorra's stand-alone invoice form: 86 lines of 160 columns at 8 lines per inch, 20 cpi, one
// job for the run (set-up after opening it), at most 20 body lines. The amount in words from line
// 25 with the instalments beside its last line, the item band from line 33, the totals on lines
// 56 and 59, the carrier on 63 and 65, the SIF producer line 71, the ICMS summary from line 72
// with the additional observations below it, the classifications on 77 and 78 and the receipt
// stub on 86. The lists of companies 4 and 5 print on their plants' forms.
#include "FormularioNestorra.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

namespace avulsa {
namespace {

using saida::kPaginaNestorra;

// The paper of Nestorra's outgoing invoices (FormularioNestorra.h) with the cells the stand-alone
// invoices fill otherwise: the additional observations where the guideline prices go.
// Item band (groups: 1 the item's figures, 2 its description pieces, which begin on the
// quantity's first column when full; 3 the invoice observation, 4 the ICMS observations, 5 the
// freight text).
constexpr Celula kMudancasNestorra[] = {
    {"numero", 4, 1, 98, 6, Comp12},
    {"natureza", 12, 1, 1, 40},
    {"cfop", 12, 1, 52, 16},
    {"titulo_numero", 25, 7, 101, 20},
    {"item_classificacao", 33, 22, 70, 4, Normal, A::Esquerda, 1},
    {"item_peso", 33, 22, 97, 6, Normal, A::Direita, 1},
    {"item_ipi", 33, 22, 155, 4, Normal, A::Esquerda, 1},
    {"item_descricao", 33, 22, 11, 50, Normal, A::Esquerda, 2},
    {"obs_corpo", 33, 22, 11, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 33, 22, 11, 143, Normal, A::Esquerda, 4},
    {"produtor", 71, 1, 2, 79},
    {"adicionais", 72, 10, 2, 70},
};
constexpr auto kNestorra = saida::sobrepoe(saida::sobrepoe(saida::kNestorra, kForaAvulsa), kMudancasNestorra);
static_assert(valido(kPaginaNestorra, kNestorra.celulas()));

// The amount in words, one piece of 80 a line from line 25; the first of five instalments on the
// line of its last piece, the next one line down each. The additional observations below the
// ICMS rows.
constexpr Curso kCursoNestorra{.horaSaida = true, .titulosNoExtenso = 5, .adicionaisAbaixoDoResumo = true};
constexpr Modelo kModeloNestorra{kPaginaNestorra, kNestorra.celulas(), 20, 19, false, nullptr, &kCursoNestorra, kPlantasNestorra};

}  // namespace
}  // namespace avulsa

void ImprimeNotaAvulsaNestorra(QObject *, TRDprint *printer)
{
    avulsa::LeiauteNotaAvulsa(*printer, avulsa::kModeloNestorra).Executa();
}

// Yarvento's stand-alone invoice form: 66 lines of 160 columns at 6 lines per inch, 20 cpi, one
// job for the run, each invoice under its own number. The instalments one after the other from
// line 18, the items from line 22 (each on one line, its description whole), the observations and
// the CIF freight text below them, at most 13 body lines; the totals on 41 and 43, the carrier on
// 46 and 48, the volumes on 50.
#include "FormularioYarvento.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

namespace avulsa {
namespace {

// The paper of Yarvento's outgoing invoices (FormularioYarvento.h) with the cells the stand-alone
// invoices fill otherwise. Item band: group 1 the items, 3 the invoice observation, 4 the ICMS
// observations, 5 the freight text (each line holds one kind).
constexpr Celula kMudancasYarvento[] = {
    {"numero", 4, 1, 128, 6, Comp12},
    {"natureza", 9, 1, 1, 40},
    {"bairro", 14, 1, 83, 28},
    {"cidade", 16, 1, 1, 67},
    {"uf", 16, 1, 89, 7},
    {"parcelas", 18, 3, 1, 160},
    {"item_descricao", 22, 19, 9, 67, Normal, A::Esquerda, 1},  // printed whole, however long
    {"item_classificacao", 22, 19, 76, 4, Normal, A::Esquerda, 1},
    {"item_peso", 22, 19, 97, 6, Normal, A::Direita, 1},
    {"obs_corpo", 22, 19, 9, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 22, 19, 9, 143, Normal, A::Esquerda, 4},
    {"frete_texto", 22, 19, 11, 100, Normal, A::Esquerda, 5},
    {"transp_endereco", 48, 1, 2, 67},
    saida::Fora("titulos"),
    saida::Fora("texto_descricao"),
    saida::Fora("texto_total"),
    saida::Fora("obs_total"),
    saida::Fora("observacao"),
    saida::Fora("marca"),
    saida::Fora("pedido"),
};
constexpr auto kYarvento = saida::sobrepoe(saida::kYarvento, kMudancasYarvento);
static_assert(valido(saida::kPaginaYarvento, kYarvento.celulas()));

// Every title in due-date order, side by side ten columns apart (PosicoesParcelasYarvento);
// titles that do not fit the form stop the run with a message, nothing printed or written.
constexpr Curso kCursoYarvento{.unidadeDoItem = true,
                               .descricaoInteira = true,
                               .totais = {.substituicaoZerada = true, .mascaraPeso = "###.000"},
                               .posicoesParcelas = saida::PosicoesParcelasYarvento,
                               .parcelasDemais = saida::kParcelasDemais};
constexpr Modelo kModeloYarvento{saida::kPaginaYarvento, kYarvento.celulas(), 13, 12, false, nullptr, &kCursoYarvento};

}  // namespace
}  // namespace avulsa

void ImprimeNotaAvulsaYarvento(QObject *, TRDprint *printer)
{
    avulsa::LeiauteNotaAvulsa(*printer, avulsa::kModeloYarvento).Executa();
}

// Yarvento's form: 66 lines of 160 columns at 6 lines per inch, 20 cpi, one job per invoice, at
// most 13 body lines; the titles flow along a line instead of filling slots; no amount in words.
#include "FormularioYarvento.h"
#include "LeiauteNotaSaida.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

namespace saida {
namespace {

static_assert(valido(kPaginaYarvento, kYarvento));

constexpr Modelo kModeloYarvento{kPaginaYarvento, kYarvento, Trabalho::PorNota, 13, 12, true, 0};
// "number  due date  value" one after the other, ten columns apart (PosicoesParcelasYarvento).
constexpr Opcoes kOpcoesYarvento{.substituicao = false, .mascaraPeso = "#####.00",
                                 .parcelasCorridas = PosicoesParcelasYarvento, .parcelasDemais = kParcelasDemais};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaYarvento, saida::ComOpcoes<saida::LeiauteNotaSaida>, saida::kOpcoesYarvento, saida::kModeloYarvento)

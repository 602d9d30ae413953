// The forms of Nestorra's plants, to which the Nestorra layouts hand the lists of their companies:
// Ranfila (company 4) and Quadrelo (company 5), both 96 lines of 150 columns at 8 lines per inch,
// 20 cpi, one job for the run, at most 20 body lines, each invoice under its own number. The two
// forms differ in their positions, in the instalments they have room for (five and four) and in
// Ranfila's lower part: a stub of the invoice on lines 66 and 70 and a second list of its items
// from line 72 (Quadrelo's stub is line 64).
#include "FormulariosPlanta.h"
#include "LeiauteNotaAvulsa.h"

namespace avulsa {
namespace {

using saida::kPaginaPlanta;

// The outgoing invoices' paper of each plant (FormulariosPlanta.h), without the SIF producer line,
// with the cells a stand-alone invoice places otherwise. Item band groups: 1 the item's figures,
// 2 the invoice observation, 3 the ICMS observation's first piece, 4 its further pieces, 5 the
// freight text, 6 the description's further pieces.
constexpr Celula kMudancasRanfila[] = {
    Fora("produtor"),
    {"numero", 3, 1, 120, 6, Comp12},
    {"titulo_valor1", 17, 1, 57, 10, Normal, A::Direita},
    {"titulo_valor2", 17, 1, 123, 10, Normal, A::Direita},
    {"titulo_valor3", 18, 1, 57, 10, Normal, A::Direita},
    {"titulo_valor4", 18, 1, 123, 10, Normal, A::Direita},
    {"titulo_valor5", 19, 1, 123, 10, Normal, A::Direita},
    {"item_descricao", 22, 20, 16, 50, Normal, A::Esquerda, 1},
    {"item_peso", 22, 20, 91, 6, Normal, A::Direita, 1},
    {"item_unitario", 22, 20, 104, 12, Normal, A::Direita, 1},
    {"item_icms", 22, 20, 134, 5, Normal, A::Esquerda, 1},
    {"obs_corpo", 22, 20, 16, 122, Normal, A::Esquerda, 2},
    {"obs_icms", 22, 20, 16, 122, Normal, A::Esquerda, 3},
    {"obs_icms_segue", 22, 20, 11, 122, Normal, A::Esquerda, 4},
    {"descricao_segue", 22, 20, 16, 50, Normal, A::Esquerda, 6},
    {"placa", 48, 1, 92, 8, Comp12},
    {"especie", 52, 1, 32, 30},
    // Producer pieces and additional observations from line 55 (without a SIF they begin where
    // the body ended).
    {"dados_adicionais", 55, 8, 5, 48},
    {"resumo_cfop", 55, 7, 54, 7, Normal, A::Direita},
    {"resumo_base", 55, 7, 63, 12, Normal, A::Direita},
    {"resumo_obs", 55, 7, 76, 20},  // 20 characters of the row, padded with blanks to 22
    {"resumo_icms", 55, 7, 96, 11, Normal, A::Direita},
    {"resumo_aliquota", 55, 7, 111, 6},
    {"canhoto_numero", 66, 1, 118, 6, Comp12},
    {"via_cliente", 70, 1, 11, 52},
    {"via_numero", 70, 1, 75, 6},
    {"via_emissao", 70, 1, 114, 10},
    {"lista_descricao", 72, 25, 17, 50},
    {"lista_peso", 72, 25, 101, 6, Normal, A::Direita},
    {"lista_unitario", 72, 25, 108, 12, Normal, A::Direita},
    Fora("canhoto2_cliente"), Fora("canhoto2_romaneio"), Fora("canhoto2_emissao"),
};
constexpr auto kRanfila = NaFolhaDeSaida(kPaginaPlanta, saida::kRanfila, kMudancasRanfila);

constexpr Celula kMudancasQuadrelo[] = {
    Fora("produtor"),
    {"numero", 2, 1, 120, 6, Comp12},
    {"cliente", 10, 1, 5, 110},
    {"endereco", 12, 1, 5, 110},
    {"cidade", 14, 1, 5, 110},
    {"titulo_valor1", 17, 1, 57, 10, Normal, A::Direita},
    {"titulo_valor2", 17, 1, 123, 10, Normal, A::Direita},
    {"titulo_valor3", 18, 1, 57, 10, Normal, A::Direita},
    {"titulo_valor4", 18, 1, 123, 10, Normal, A::Direita},
    // The band's last two of its 20 lines fall on the totals' lines 39 and 40 (declared up to 38).
    {"item_descricao", 21, 18, 16, 50, Normal, A::Esquerda, 1},
    {"item_peso", 21, 18, 91, 6, Normal, A::Direita, 1},
    {"item_unitario", 21, 18, 100, 12, Normal, A::Direita, 1},
    {"item_icms", 21, 18, 133, 5, Normal, A::Esquerda, 1},
    {"obs_corpo", 21, 18, 16, 122, Normal, A::Esquerda, 2},
    {"obs_icms", 21, 18, 16, 122, Normal, A::Esquerda, 3},
    {"obs_icms_segue", 21, 18, 11, 122, Normal, A::Esquerda, 4},
    {"descricao_segue", 21, 18, 16, 50, Normal, A::Esquerda, 6},
    {"transp_nome", 44, 1, 5, 110},
    {"placa", 45, 1, 91, 8, Comp12},
    {"transp_endereco", 46, 1, 5, 110},
    {"especie", 48, 1, 32, 30},
    {"dados_adicionais", 51, 8, 5, 48},
    {"resumo_cfop", 52, 7, 54, 7, Normal, A::Direita},
    {"resumo_base", 52, 7, 63, 12, Normal, A::Direita},
    {"resumo_obs", 52, 7, 76, 20},
    {"resumo_icms", 52, 7, 96, 11, Normal, A::Direita},
    {"resumo_aliquota", 52, 7, 111, 6},
    {"canhoto_numero", 64, 1, 118, 6, Comp12},
};
constexpr auto kQuadrelo = NaFolhaDeSaida(kPaginaPlanta, saida::kQuadrelo, kMudancasQuadrelo);

// The SIF producer line and the additional observations in one area; what follows the body
// starts below its freight text. Ranfila's below its stub the customer, number and date again
// (via_ cells) and a second list of the items (lista_ cells).
constexpr Curso kCursoPlanta{.horaSaida = true, .linhaAposFrete = true};
constexpr Modelo kModeloRanfila{kPaginaPlanta, kRanfila.celulas(), 20, 19, false, nullptr, &kCursoPlanta};
constexpr Modelo kModeloQuadrelo{kPaginaPlanta, kQuadrelo.celulas(), 20, 19, false, nullptr, &kCursoPlanta};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaNestorraRanfila, avulsa::LeiauteNotaAvulsa, avulsa::kModeloRanfila)
ERP_NOTA_AVULSA(ImprimeNotaAvulsaNestorraQuadrelo, avulsa::LeiauteNotaAvulsa, avulsa::kModeloQuadrelo)

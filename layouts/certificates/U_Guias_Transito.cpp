// The full transit guides: the Nestorra plants' forms (the page of FormulariosNestorra.h) and
// Xandelo's. Every page is a whole guide with the totals of its own items.
#include "FormulariosNestorra.h"
#include "LeiautesCertificado.h"

namespace certificado {
namespace {

using A = Alinha;

// Nestorra's edible guide: 18 item lines from line 17, the certificate's item columns.
constexpr Celula kGuiaNestorra[] = {
    {"descricao", 17, 18, 8, 60, Comp17, A::Esquerda, 1},
    {"peso", 17, 18, 80, 15, Comp17, A::Direita, 1},
    {"quantidade", 17, 18, 103, 10, Comp17, A::Direita, 1},
    {"volume", 17, 18, 122, 6, Comp17, A::Esquerda, 1},
    {"observacao", 17, 18, 8, 120, Comp17, A::Esquerda, 2},
    B(1, 36, 30), B(2, 36, 60), B(3, 36, 80), B(4, 36, 103), B(5, 36, 122),
    B(6, 38, 37), B(7, 38, 107),
    B(8, 40, 37), B(9, 40, 107),
    B(10, 42, 49), B(11, 42, 107),
    B(12, 44, 37), B(13, 44, 107),
    B(14, 46, 49), B(15, 46, 107),
    B(16, 49, 104),
    B(17, 51, 64), B(18, 51, 101), B(19, 51, 115), B(20, 51, 150),
};
static_assert(valido(kPaginaNestorra, kGuiaNestorra));

// Its inedible guide: 17 item lines, the upper block and the place and date one line higher.
constexpr Celula kMudancasGuiaNestorraNaoComestivel[] = {
    {"descricao", 17, 17, 8, 60, Comp17, A::Esquerda, 1},
    {"peso", 17, 17, 80, 15, Comp17, A::Direita, 1},
    {"quantidade", 17, 17, 103, 10, Comp17, A::Direita, 1},
    {"volume", 17, 17, 122, 6, Comp17, A::Esquerda, 1},
    {"observacao", 17, 17, 8, 120, Comp17, A::Esquerda, 2},
    B(1, 35, 30), B(2, 35, 60), B(3, 35, 80), B(4, 35, 103), B(5, 35, 122),
    B(6, 37, 37), B(7, 37, 107),
    B(8, 39, 37), B(9, 39, 107),
    B(12, 44, 36),
    B(16, 48, 104),
    B(17, 50, 64), B(18, 50, 101), B(19, 50, 115), B(20, 50, 150),
};
constexpr auto kGuiaNestorraNaoComestivel = saida::sobrepoe(kGuiaNestorra, kMudancasGuiaNestorraNaoComestivel);
static_assert(valido(kPaginaNestorra, kGuiaNestorraNaoComestivel.celulas()));

// Sorbeta's guide is its certificate with the right-hand column one further on.
constexpr Celula kMudancasGuiaSorbeta[] = {B(7, 33, 107), B(9, 35, 107), B(11, 37, 107), B(13, 39, 107), B(15, 41, 107)};
constexpr auto kGuiaSorbeta = saida::sobrepoe(kSorbeta, kMudancasGuiaSorbeta);
static_assert(valido(kPaginaNestorra, kGuiaSorbeta.celulas()));

// Tervosa's plant prints its guide on Nestorra's edible certificate form; the block of a page
// that ends between items has the consignee (and, on the inedible guide, the sender) one column
// further on.
constexpr Celula kMudancasQuebraTervosa[] = {B(9, 39, 107)};
constexpr auto kQuebraTervosa = saida::sobrepoe(kNestorra, kMudancasQuebraTervosa);
static_assert(valido(kPaginaNestorra, kQuebraTervosa.celulas()));
constexpr Celula kMudancasQuebraTervosaNaoComestivel[] = {B(7, 37, 107), B(9, 39, 107)};
constexpr auto kQuebraTervosaNaoComestivel = saida::sobrepoe(kNestorra, kMudancasQuebraTervosaNaoComestivel);
static_assert(valido(kPaginaNestorra, kQuebraTervosaNaoComestivel.celulas()));

// Xandelo: 136 columns at 17 cpi; the guide makes the page 48 lines at 8 lines per inch and
// prints its place and date on line 49, the form's last (the check's page is the paper's 49).
constexpr Pagina kPaginaXandelo{49, 136, TLPP::Oito, TFonteTamanho::S17cpp};
constexpr Celula kXandelo[] = {
    {"descricao", 17, 14, 1, 60, Comp17, A::Esquerda, 1},
    {"peso", 17, 14, 68, 15, Comp17, A::Direita, 1},
    {"quantidade", 17, 14, 86, 10, Comp17, A::Direita, 1},
    {"volume", 17, 14, 108, 6, Comp17, A::Esquerda, 1},
    {"observacao", 17, 14, 1, 131, Comp17, A::Esquerda, 2},
    B(1, 33, 18), B(2, 33, 41), B(3, 33, 68), B(4, 33, 86), B(5, 33, 115),
    B(6, 36, 22), B(7, 36, 83),
    B(8, 38, 22), B(9, 38, 83),
    B(10, 40, 32), B(11, 40, 83),
    B(12, 42, 25), B(13, 42, 83),
    B(14, 44, 42), B(15, 44, 83),
    B(16, 46, 81),
    B(17, 49, 33), B(18, 49, 73), B(19, 49, 83), B(20, 49, 123),
};
static_assert(valido(kPaginaXandelo, kXandelo));

const Modelo kModeloGuiaNestorra{{kGuiaNestorra}, {kGuiaNestorraNaoComestivel.celulas()}, "NESTORRA", Serie::UmComoTres};
const Modelo kModeloGuiaSorbeta{{kGuiaSorbeta.celulas()}, {kGuiaSorbeta.celulas()}, "NESTORRA", Serie::UmComoTres};
const Modelo kModeloGuiaNestorraTervosa{{kNestorra, kQuebraTervosa.celulas()},
                                        {kNestorra, kQuebraTervosaNaoComestivel.celulas()}, "NESTORRA"};
constexpr Modelo kModeloGuiaXandelo{{kXandelo}, {kXandelo}, "TRAMONEL", Serie::ComoDigitada, {}, false, 'x', 48};

}  // namespace
}  // namespace certificado

using TForm = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoNestorra(TForm **form) { certificado::Imprime(**form, certificado::kModeloGuiaNestorra); }
void ImprimeGuiaTransitoNestorraSorbeta(TForm **form) { certificado::Imprime(**form, certificado::kModeloGuiaSorbeta); }
void ImprimeGuiaTransitoNestorraTervosa(TForm **form) { certificado::Imprime(**form, certificado::kModeloGuiaNestorraTervosa); }
void ImprimeGuiaTransitoXandelo(TForm **form) { certificado::Imprime(**form, certificado::kModeloGuiaXandelo); }

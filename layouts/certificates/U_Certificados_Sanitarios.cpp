// The full sanitary certificates of the Nestorra plants and of Mirasco: 57 lines of 155 columns at
// 8 lines per inch and 20 cpi (set by the print form), every text condensed. Edible and inedible
// products go on two forms of their own where the plant has two.
#include "LeiauteCertificado.h"
#include "LeiautesCertificado.h"

namespace certificado {
namespace {

using A = Alinha;
constexpr Pagina kPagina{57, 155, TLPP::Oito, TFonteTamanho::S20cpp};

// Nestorra's edible form: 18 item lines from line 16, observation pieces of 120 characters.
constexpr Celula kNestorra[] = {
    {"descricao", 16, 18, 8, 60, Comp17, A::Esquerda, 1},
    {"peso", 16, 18, 80, 15, Comp17, A::Direita, 1},
    {"quantidade", 16, 18, 103, 10, Comp17, A::Direita, 1},
    {"volume", 16, 18, 122, 6, Comp17, A::Esquerda, 1},
    {"observacao", 16, 18, 8, 120, Comp17, A::Esquerda, 2},
    B(1, 35, 30), B(2, 35, 60), B(3, 35, 80), B(4, 35, 103), B(5, 35, 122),
    B(6, 37, 37), B(7, 37, 106),
    B(8, 39, 37), B(9, 39, 106),
    B(10, 41, 49), B(11, 41, 106),
    B(12, 43, 36), B(13, 43, 106),
    B(14, 45, 49), B(15, 45, 106),
    B(16, 47, 99),
    B(17, 50, 64), B(18, 50, 101), B(19, 50, 115), B(20, 50, 150),
};
static_assert(valido(kPagina, kNestorra));

// Nestorra's inedible form: 14 item lines from line 19, everything a little higher and to the left.
constexpr Celula kNestorraNaoComestivel[] = {
    {"descricao", 19, 14, 8, 60, Comp17, A::Esquerda, 1},
    {"peso", 19, 14, 78, 15, Comp17, A::Direita, 1},
    {"quantidade", 19, 14, 100, 10, Comp17, A::Direita, 1},
    {"volume", 19, 14, 119, 6, Comp17, A::Esquerda, 1},
    {"observacao", 19, 14, 8, 120, Comp17, A::Esquerda, 2},
    B(1, 34, 30), B(2, 34, 60), B(3, 34, 78), B(4, 34, 100), B(5, 34, 120),
    B(6, 36, 37), B(7, 36, 106),
    B(8, 38, 37), B(9, 38, 106),
    B(10, 40, 49), B(11, 40, 106),
    B(12, 42, 36), B(13, 42, 106),
    B(14, 45, 49), B(15, 45, 106),
    B(16, 47, 95),
    B(17, 49, 62), B(18, 49, 101), B(19, 49, 115), B(20, 49, 150),
};
static_assert(valido(kPagina, kNestorraNaoComestivel));

// Sorbeta: one form for both kinds, 12 item lines from line 17.
constexpr Celula kSorbeta[] = {
    {"descricao", 17, 12, 8, 60, Comp17, A::Esquerda, 1},
    {"peso", 17, 12, 85, 15, Comp17, A::Direita, 1},
    {"quantidade", 17, 12, 106, 10, Comp17, A::Direita, 1},
    {"volume", 17, 12, 130, 6, Comp17, A::Esquerda, 1},
    {"observacao", 17, 12, 8, 120, Comp17, A::Esquerda, 2},
    B(1, 29, 30), B(2, 29, 60), B(3, 29, 85), B(4, 29, 106), B(5, 29, 132),
    B(6, 33, 37), B(7, 33, 106),
    B(8, 35, 37), B(9, 35, 106),
    B(10, 37, 40), B(11, 37, 106),
    B(12, 39, 34), B(13, 39, 106),
    B(14, 41, 49), B(15, 41, 106),
    B(16, 43, 85),
    B(17, 47, 62), B(18, 47, 101), B(19, 47, 117), B(20, 47, 150),
};
static_assert(valido(kPagina, kSorbeta));

// Pirelto: one form for both kinds, 16 item lines from line 20, the year in two digits.
constexpr Celula kPirelto[] = {
    {"descricao", 20, 16, 8, 59, Comp17, A::Esquerda, 1},
    {"peso", 20, 16, 77, 15, Comp17, A::Direita, 1},
    {"quantidade", 20, 16, 100, 10, Comp17, A::Direita, 1},
    {"volume", 20, 16, 130, 6, Comp17, A::Esquerda, 1},
    {"observacao", 20, 16, 8, 120, Comp17, A::Esquerda, 2},
    B(1, 38, 30), B(2, 38, 60), B(3, 38, 77), B(4, 38, 100), B(5, 38, 130),
    B(6, 40, 37), B(7, 40, 115),
    B(8, 42, 37), B(9, 42, 115),
    B(10, 44, 40), B(11, 44, 115),
    B(12, 46, 34), B(13, 46, 115),
    B(14, 48, 49), B(15, 48, 115),
    B(16, 50, 90),
    B(17, 53, 62), B(18, 53, 101), B(19, 53, 117), B(20, 53, 150),
};
static_assert(valido(kPagina, kPirelto));

// Mirasco's edible form is Nestorra's with 16 item lines from line 18 and the place and date on
// line 49, all four columns to the right; its inedible form is Nestorra's with 14 lines from 18.
constexpr Celula kMudancasMirasco[] = {
    {"descricao", 18, 16, 8, 60, Comp17, A::Esquerda, 1},
    {"peso", 18, 16, 80, 15, Comp17, A::Direita, 1},
    {"quantidade", 18, 16, 103, 10, Comp17, A::Direita, 1},
    {"volume", 18, 16, 122, 6, Comp17, A::Esquerda, 1},
    {"observacao", 18, 16, 8, 120, Comp17, A::Esquerda, 2},
    B(17, 49, 53), B(18, 49, 92), B(19, 49, 108), B(20, 49, 142),
};
constexpr auto kMirasco = Desloca(saida::sobrepoe(kNestorra, kMudancasMirasco), 4);
static_assert(valido(kPagina, kMirasco.celulas()));
constexpr Celula kMudancasMirascoNaoComestivel[] = {
    {"descricao", 18, 14, 8, 60, Comp17, A::Esquerda, 1},
    {"peso", 18, 14, 78, 15, Comp17, A::Direita, 1},
    {"quantidade", 18, 14, 100, 10, Comp17, A::Direita, 1},
    {"volume", 18, 14, 119, 6, Comp17, A::Esquerda, 1},
    {"observacao", 18, 14, 8, 120, Comp17, A::Esquerda, 2},
};
constexpr auto kMirascoNaoComestivel = saida::sobrepoe(kNestorraNaoComestivel, kMudancasMirascoNaoComestivel);
static_assert(valido(kPagina, kMirascoNaoComestivel.celulas()));

constexpr Modelo kModeloNestorra{{kNestorra}, {kNestorraNaoComestivel}, "NESTORRA"};
constexpr Modelo kModeloNestorraTervosa{{kNestorra}, {kNestorra}, "NESTORRA"};
constexpr Modelo kModeloSorbeta{{kSorbeta}, {kSorbeta}, "NESTORRA"};
constexpr Modelo kModeloPirelto{{kPirelto}, {kPirelto}, "NESTORRA", Serie::ComoDigitada, "XXXXXX", true};
const Modelo kModeloMirasco{{kMirasco.celulas()}, {kMirascoNaoComestivel.celulas()}, "NESTORRA"};

}  // namespace
}  // namespace certificado

using TForm = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioNestorra(TForm **form) { certificado::Imprime(**form, certificado::kModeloNestorra); }
void ImprimeCertificadoSanitarioNestorraSorbeta(TForm **form) { certificado::Imprime(**form, certificado::kModeloSorbeta); }
void ImprimeCertificadoSanitarioNestorraPirelto(TForm **form) { certificado::Imprime(**form, certificado::kModeloPirelto); }
void ImprimeCertificadoSanitarioNestorraTervosa(TForm **form)
{
    certificado::Imprime(**form, certificado::kModeloNestorraTervosa);
}
void ImprimeCertificadoSanitarioMirasco(TForm **form) { certificado::Imprime(**form, certificado::kModeloMirasco); }

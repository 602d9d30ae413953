// The full sanitary certificates of the Nestorra plants and of Mirasco (the page of
// FormulariosNestorra.h). Edible and inedible products go on two forms of their own where the
// plant has two.
#include "FormulariosNestorra.h"
#include "LeiautesCertificado.h"

namespace certificado {
namespace {

using A = Alinha;
constexpr const Pagina &kPagina = kPaginaNestorra;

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

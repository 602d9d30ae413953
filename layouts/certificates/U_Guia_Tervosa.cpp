// Tervosa's transit guide on the full-form course: 44 lines of 136 columns at 6 lines per inch and
// 20 cpi (set by the print form), the rows of the report by product and SIF (the form loads that
// statement for this guide), each item line with the product code and its SIF. The item area is
// the 12 lines 15 to 26 above the closing block from line 27, the observation in its last lines.
// The form's observation rows of 120 characters from column 8 and its year at column 143 would run
// past the page: the rows are cut to the 110 characters that fit, the year stands at column 134.
#include "LeiauteCertificado.h"
#include "LeiautesCertificado.h"

namespace certificado {
namespace {

using A = Alinha;
constexpr Pagina kPaginaTervosa{44, 136, TLPP::Seis, TFonteTamanho::S20cpp};

// The edible form's last block (place and date in the standard style).
constexpr Celula kTervosa[] = {
    {"codigo", 15, 12, 7, 11, Comp17, A::Esquerda, 1},
    {"descricao", 15, 12, 20, 51, Comp17, A::Esquerda, 1},
    {"peso", 15, 12, 80, 15, Comp17, A::Direita, 1},
    {"quantidade", 15, 12, 101, 10, Comp17, A::Direita, 1},
    {"volume", 15, 12, 122, 12, Comp17, A::Esquerda, 1},
    {"observacao", 15, 12, 8, 110, Comp17, A::Esquerda, 2},
    {"notas", 27, 1, 26, 22, Comp17},
    {"serie", 27, 1, 53, 3, Comp17},
    {"peso_total", 27, 1, 80, 15, Comp17, A::Direita},
    {"quantidade_total", 27, 1, 101, 10, Comp17, A::Direita},
    {"temperatura", 27, 1, 116, 15, Comp17},
    {"embarque", 29, 1, 40, 40, Comp17},
    {"remetente", 29, 1, 104, 28, Comp17},
    {"marca", 30, 1, 40, 40, Comp17},
    {"consignatario", 30, 1, 104, 28, Comp17},
    {"sif", 31, 1, 40, 40, Comp17},
    {"embarcador", 31, 1, 104, 28, Comp17},
    {"transporte", 32, 1, 40, 40, Comp17},
    {"destino", 32, 1, 104, 28, Comp17},
    {"hora_lacre", 33, 1, 40, 8, Comp17},
    {"lacre", 33, 1, 104, 28, Comp17},
    {"vias", 34, 1, 89, 4, Comp17},
    {"local", 40, 1, 49, 30, Normal, A::Direita},
    {"dia", 40, 1, 99, 2, Normal},
    {"mes", 40, 1, 113, 9, Normal},
    {"ano", 40, 1, 134, 2, Normal},
};
static_assert(valido(kPaginaTervosa, kTervosa));

// The edible form's block at a page break: the series at column 60, the date condensed.
constexpr Celula kMudancasQuebraComestivel[] = {
    {"serie", 27, 1, 60, 3, Comp17},
    {"local", 40, 1, 49, 30, Comp17, A::Direita},
    {"dia", 40, 1, 99, 2, Comp17},
    {"mes", 40, 1, 113, 9, Comp17},
    {"ano", 40, 1, 134, 2, Comp17},
};
constexpr auto kQuebraComestivel = saida::sobrepoe(kTervosa, kMudancasQuebraComestivel);
static_assert(valido(kPaginaTervosa, kQuebraComestivel.celulas()));
// The inedible form's last block: the date condensed, the copies at column 104.
constexpr Celula kMudancasNaoComestivel[] = {
    {"vias", 34, 1, 104, 4, Comp17},
    {"local", 40, 1, 49, 30, Comp17, A::Direita},
    {"dia", 40, 1, 99, 2, Comp17},
    {"mes", 40, 1, 113, 9, Comp17},
    {"ano", 40, 1, 134, 2, Comp17},
};
constexpr auto kNaoComestivel = saida::sobrepoe(kTervosa, kMudancasNaoComestivel);
static_assert(valido(kPaginaTervosa, kNaoComestivel.celulas()));

// Edible: last block kTervosa, page breaks kQuebraComestivel; inedible: last block kNaoComestivel,
// page breaks the date in the standard style (kTervosa).
const Modelo kModeloGuiaTervosa{{kTervosa, kQuebraComestivel.celulas()},
                                {kNaoComestivel.celulas(), kTervosa},
                                {},
                                Serie::UmComoTres,
                                {},
                                true,
                                'x',
                                0,
                                true};

}  // namespace
}  // namespace certificado

void ImprimeGuiaTransitoTervosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form)
{
    certificado::Imprime(**form, certificado::kModeloGuiaTervosa);
}

#pragma once
// Wendralo's sanitary certificate form, 44 lines of 142 columns at 6 lines per inch and 17 cpi (the
// print form's design): Wendralo's and Dolvemar's certificates fill it with each page's totals,
// WendraloNorte's without them.
#include "LeiauteCertificado.h"

namespace certificado {

inline constexpr Pagina kPaginaWendralo{44, 142, TLPP::Seis, TFonteTamanho::S17cpp};

// Item band (group 1: item lines and the continuation mark beside the last one; group 2 the
// asterisk line; group 3 the observation), closing block from line 24. Nothing ends past
// column 135.
inline constexpr Celula kWendralo[] = {
    {"descricao", 11, 12, 9, 66, Comp17, Alinha::Esquerda, 1},
    {"peso", 11, 12, 76, 15, Comp17, Alinha::Direita, 1},
    {"quantidade", 11, 12, 97, 10, Comp17, Alinha::Direita, 1},
    {"volume", 11, 12, 110, 10, Comp17, Alinha::Esquerda, 1},
    {"continua", 11, 13, 124, 11, Comp17, Alinha::Esquerda, 1},  // line 23: below Dolvemar's observation
    {"asteriscos", 11, 12, 9, 73, Normal, Alinha::Esquerda, 2},
    {"observacao", 11, 12, 9, 126, Comp17, Alinha::Esquerda, 3},
    {"notas", 24, 1, 22, 22, Comp17},
    {"serie", 24, 1, 52, 3, Comp17},
    {"peso_total", 24, 1, 76, 15, Comp17, Alinha::Direita},
    {"quantidade_total", 24, 1, 97, 10, Comp17, Alinha::Direita},
    {"temperatura", 24, 1, 116, 15, Comp17},
    {"remetente", 26, 1, 86, 50, Comp17},
    {"consignatario", 27, 1, 86, 50, Comp17},
    {"embarcador", 28, 1, 86, 50, Comp17},
    {"transporte", 29, 1, 29, 50, Comp17},
    {"destino", 29, 1, 86, 50, Comp17},
    {"hora_lacre", 30, 1, 30, 8, Comp17},
    {"lacre", 30, 1, 86, 50, Comp17},
    {"vias", 31, 1, 61, 4, Comp17},
    {"dia", 34, 1, 76, 2, Normal},
    {"mes", 34, 1, 86, 9, Normal},
    {"ano", 34, 1, 126, 2, Normal},
};
static_assert(valido(kPaginaWendralo, kWendralo));

}  // namespace certificado

#pragma once
// The Nestorra plants' full forms that both a certificate and a transit guide print on: 57 lines
// of 155 columns at 8 lines per inch and 20 cpi (set by the print form), every text condensed.
#include "LeiauteCertificado.h"

namespace certificado {

inline constexpr Pagina kPaginaNestorra{57, 155, TLPP::Oito, TFonteTamanho::S20cpp};

// Nestorra's edible form: 18 item lines from line 16, observation pieces of 120 characters.
inline constexpr Celula kNestorra[] = {
    {"descricao", 16, 18, 8, 60, Comp17, Alinha::Esquerda, 1},
    {"peso", 16, 18, 80, 15, Comp17, Alinha::Direita, 1},
    {"quantidade", 16, 18, 103, 10, Comp17, Alinha::Direita, 1},
    {"volume", 16, 18, 122, 6, Comp17, Alinha::Esquerda, 1},
    {"observacao", 16, 18, 8, 120, Comp17, Alinha::Esquerda, 2},
    B(1, 35, 30), B(2, 35, 60), B(3, 35, 80), B(4, 35, 103), B(5, 35, 122),
    B(6, 37, 37), B(7, 37, 106),
    B(8, 39, 37), B(9, 39, 106),
    B(10, 41, 49), B(11, 41, 106),
    B(12, 43, 36), B(13, 43, 106),
    B(14, 45, 49), B(15, 45, 106),
    B(16, 47, 99),
    B(17, 50, 64), B(18, 50, 101), B(19, 50, 115), B(20, 50, 150),
};
static_assert(valido(kPaginaNestorra, kNestorra));

// Nestorra's inedible form: 14 item lines from line 19, everything a little higher and to the left.
inline constexpr Celula kNestorraNaoComestivel[] = {
    {"descricao", 19, 14, 8, 60, Comp17, Alinha::Esquerda, 1},
    {"peso", 19, 14, 78, 15, Comp17, Alinha::Direita, 1},
    {"quantidade", 19, 14, 100, 10, Comp17, Alinha::Direita, 1},
    {"volume", 19, 14, 119, 6, Comp17, Alinha::Esquerda, 1},
    {"observacao", 19, 14, 8, 120, Comp17, Alinha::Esquerda, 2},
    B(1, 34, 30), B(2, 34, 60), B(3, 34, 78), B(4, 34, 100), B(5, 34, 120),
    B(6, 36, 37), B(7, 36, 106),
    B(8, 38, 37), B(9, 38, 106),
    B(10, 40, 49), B(11, 40, 106),
    B(12, 42, 36), B(13, 42, 106),
    B(14, 45, 49), B(15, 45, 106),
    B(16, 47, 95),
    B(17, 49, 62), B(18, 49, 101), B(19, 49, 115), B(20, 49, 150),
};
static_assert(valido(kPaginaNestorra, kNestorraNaoComestivel));

// Sorbeta: one form for both kinds, 12 item lines from line 17.
inline constexpr Celula kSorbeta[] = {
    {"descricao", 17, 12, 8, 60, Comp17, Alinha::Esquerda, 1},
    {"peso", 17, 12, 85, 15, Comp17, Alinha::Direita, 1},
    {"quantidade", 17, 12, 106, 10, Comp17, Alinha::Direita, 1},
    {"volume", 17, 12, 130, 6, Comp17, Alinha::Esquerda, 1},
    {"observacao", 17, 12, 8, 120, Comp17, Alinha::Esquerda, 2},
    B(1, 29, 30), B(2, 29, 60), B(3, 29, 85), B(4, 29, 106), B(5, 29, 132),
    B(6, 33, 37), B(7, 33, 106),
    B(8, 35, 37), B(9, 35, 106),
    B(10, 37, 40), B(11, 37, 106),
    B(12, 39, 34), B(13, 39, 106),
    B(14, 41, 49), B(15, 41, 106),
    B(16, 43, 85),
    B(17, 47, 62), B(18, 47, 101), B(19, 47, 117), B(20, 47, 150),
};
static_assert(valido(kPaginaNestorra, kSorbeta));

}  // namespace certificado

#pragma once
// A small valid record of every picture the encoder knows: numbers, texts, a text and a number cut
// to their width, an amount with two implied decimals and a constant.
#include "cnab/Layout.h"

namespace bankfiles::cnab::teste {

inline constexpr Field kCamposTeste[] = {
    {"1", "codigo", 1, 3, Picture::N},
    {"2", "nome", 4, 8, Picture::X},
    {"3", "cortado", 9, 10, Picture::Xc},
    {"4", "valor", 11, 15, Picture::N, 2},
    {"5", "fixo", 16, 17, Picture::X, 0, "AB"},
    {"6", "numero_cortado", 18, 20, Picture::Nc},
};

}  // namespace bankfiles::cnab::teste

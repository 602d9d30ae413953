#pragma once
// The asterisks of a closed sheet of one form on another form of the same paper whose boxes
// start at other columns: the base's masks, those named by their line and column moved to a new
// column. A move that names no mask of the base does not compile.
//   constexpr auto kMascaras = movidas(kMascarasContinuo, {{63, 2, 3}, {65, 2, 3}});
#include "Formulario.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace saida {

struct Movida {
    int linha;
    int coluna;
    int para;  // the mask's new column
};

template <std::size_t N>
consteval std::array<Mascara, N> movidas(const Mascara (&base)[N], std::initializer_list<Movida> mudancas)
{
    std::array<Mascara, N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = base[i];
    for (const Movida &m : mudancas) {
        bool achou = false;
        for (Mascara &x : r)
            if (x.linha == m.linha && x.coluna == m.coluna && !achou) {
                x.coluna = m.para;
                achou = true;
            }
        if (!achou)
            throw "a mask the base does not have";
    }
    return r;
}

}  // namespace saida

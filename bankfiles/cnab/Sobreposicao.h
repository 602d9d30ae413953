#pragma once
// A bank's variant of a record layout as an overlay of the FEBRABAN table: the bank's table lists
// only the fields where it differs, and sobrepoe() builds, at compile time, the base table with
// every base field whose positions the bank's fields cover taken out and the bank's fields put
// in, in position order. A bank field that covers only part of a base field leaves a gap or an
// overlap, which the cnab::valid() check beside every layout refuses at compile time.
//
//   inline constexpr Field kMudancas[] = {{"14.0", "nome_banco", 103, 132, X, 0, "BANCO ..."}};
//   inline constexpr auto kCampos = cnab::sobrepoe(base::kHeaderArquivoCampos, kMudancas);
//   inline constexpr Layout kHeader{"...", 240, kCampos.campos()};
//   static_assert(cnab::valid(kHeader));
#include <array>
#include <cstddef>
#include <span>

#include "cnab/Layout.h"

namespace bankfiles::cnab {

template <std::size_t N>
struct CamposSobrepostos {
    std::array<Field, N> lista{};
    std::size_t n = 0;
    constexpr std::span<const Field> campos() const { return std::span<const Field>(lista.data(), n); }
};

template <std::size_t N, std::size_t M>
constexpr CamposSobrepostos<N + M> sobrepoe(const Field (&base)[N], const Field (&mudancas)[M])
{
    CamposSobrepostos<N + M> r;
    const auto coberta = [&](int posicao) {
        for (const Field &m : mudancas)
            if (m.start <= posicao && posicao <= m.end)
                return true;
        return false;
    };
    for (const Field &f : base) {
        bool toda = true;
        for (int p = f.start; p <= f.end && toda; ++p)
            toda = coberta(p);
        if (!toda)
            r.lista[r.n++] = f;
    }
    for (const Field &m : mudancas)
        r.lista[r.n++] = m;
    // Position order (insertion sort: a few dozen fields).
    for (std::size_t i = 1; i < r.n; ++i)
        for (std::size_t j = i; j > 0 && r.lista[j].start < r.lista[j - 1].start; --j) {
            const Field t = r.lista[j];
            r.lista[j] = r.lista[j - 1];
            r.lista[j - 1] = t;
        }
    return r;
}

}  // namespace bankfiles::cnab

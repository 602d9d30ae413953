#pragma once
// A customer's pre-printed invoice form as data: its page and the table of its cells, each a
// named box at a line and column with the width of the text it holds, its styles and its
// alignment. valido() checks a table at compile time (static_assert beside every form): every
// cell starts at line and column 1 or later, ends on the form (lines and physical width) and
// meets no other cell on paper. Two cells of different non-zero groups never print on the same
// line, so they may share the paper: each line of the item band holds one kind of row (product,
// text, observation, freight), and some blocks are alternatives (the guideline list or the
// SUFRAMA line).
//
// A form that differs from another in a few cells is that form with those cells:
//   inline constexpr Celula kMudancas[] = {{"numero", 2, 1, 120, 6, Expandido}};
//   inline constexpr auto kQuadrelo = sobrepoe(kRanfila, kMudancas);
//   static_assert(valido(kPaginaRanfila, kQuadrelo.celulas()));
// A changed cell takes the place of the base cell of the same name; a new name adds a cell; a
// cell of width 0 takes the base cell of its name out (Fora("marca")).
#include "PrintTypes.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace saida {

enum class Alinha : char {
    Esquerda,  // the first `largura` characters, from the column on
    Direita,   // blanks before the text up to the width; a longer amount stays whole
};

struct Pagina {
    int linhas;
    int colunas;
    TLPP lpp;
    TFonteTamanho passo;
};

struct Celula {
    std::string_view nome;
    int linha;       // first line (1-based)
    int linhas;      // lines the cell may use from `linha` down (a band, a list, wrapped text)
    int coluna;      // 1-based, at the page's pitch
    int largura;     // characters
    TEstilos estilo{};
    Alinha alinha = Alinha::Esquerda;
    int grupo = 0;   // 0: printed with any other cell; see above
    bool inteira = false;  // left-aligned: the text printed whole, past `largura` when longer (the map cuts it nowhere)
};

// Style sets of the tables.
inline constexpr TEstilos Normal{};
inline constexpr TEstilos Expandido{TEstilo::expandido};
inline constexpr TEstilos Comp12{TEstilo::comp12};
inline constexpr TEstilos Comp17{TEstilo::comp17};
inline constexpr TEstilos Comp20{TEstilo::comp20};

// Width of one character in 1/120 inch (the printer's pitches, PageModel.h).
constexpr int avanco(TFonteTamanho passo)
{
    switch (passo) {
    case TFonteTamanho::S05cpp: return 24;
    case TFonteTamanho::S10cpp: return 12;
    case TFonteTamanho::S12cpp: return 10;
    case TFonteTamanho::S15cpp: return 8;
    case TFonteTamanho::S17cpp: return 7;
    case TFonteTamanho::S20cpp: return 6;
    }
    return 12;
}

constexpr int avanco(const Celula &c, TFonteTamanho pagina)
{
    int a = avanco(pagina);
    if (c.estilo.contains(TEstilo::comp20)) a = 6;
    else if (c.estilo.contains(TEstilo::comp17)) a = 7;
    else if (c.estilo.contains(TEstilo::comp15)) a = 8;
    else if (c.estilo.contains(TEstilo::comp12)) a = 10;
    return c.estilo.contains(TEstilo::expandido) ? 2 * a : a;
}

constexpr int inicio(const Celula &c, const Pagina &p) { return (c.coluna - 1) * avanco(p.passo); }
constexpr int fim(const Celula &c, const Pagina &p) { return inicio(c, p) + c.largura * avanco(c, p.passo); }

constexpr bool seEncontram(const Celula &a, const Celula &b, const Pagina &p)
{
    if (a.grupo != 0 && b.grupo != 0 && a.grupo != b.grupo)
        return false;
    const bool linhas = a.linha < b.linha + b.linhas && b.linha < a.linha + a.linhas;
    return linhas && inicio(a, p) < fim(b, p) && inicio(b, p) < fim(a, p);
}

constexpr bool valido(const Pagina &p, std::span<const Celula> celulas)
{
    const int largura = p.colunas * avanco(p.passo);
    for (std::size_t i = 0; i < celulas.size(); ++i) {
        const Celula &c = celulas[i];
        if (c.nome.empty() || c.linha < 1 || c.linhas < 1 || c.coluna < 1 || c.largura < 1)
            return false;
        if (c.linha + c.linhas - 1 > p.linhas || fim(c, p) > largura)
            return false;
        for (std::size_t j = i + 1; j < celulas.size(); ++j)
            if (celulas[j].nome == c.nome || seEncontram(c, celulas[j], p))
                return false;
    }
    return true;
}

// The first pair of cells that meet, for a failing check in a test ("" when none).
constexpr std::string_view primeiroConflito(const Pagina &p, std::span<const Celula> celulas)
{
    for (std::size_t i = 0; i < celulas.size(); ++i)
        for (std::size_t j = i + 1; j < celulas.size(); ++j)
            if (celulas[j].nome == celulas[i].nome || seEncontram(celulas[i], celulas[j], p))
                return celulas[j].nome;
    return {};
}

template <std::size_t N>
struct Celulas {
    std::array<Celula, N> lista{};
    std::size_t n = 0;
    constexpr std::span<const Celula> celulas() const { return std::span<const Celula>(lista.data(), n); }
};

template <std::size_t R, std::size_t M>
constexpr Celulas<R> sobrepoeEm(std::span<const Celula> base, const Celula (&mudancas)[M])
{
    Celulas<R> r;
    for (const Celula &c : base) {
        bool trocada = false;
        for (const Celula &m : mudancas)
            trocada = trocada || m.nome == c.nome;
        if (!trocada)
            r.lista[r.n++] = c;
    }
    for (const Celula &m : mudancas)
        if (m.largura > 0)
            r.lista[r.n++] = m;
    return r;
}

template <std::size_t N, std::size_t M>
constexpr Celulas<N + M> sobrepoe(std::span<const Celula, N> base, const Celula (&mudancas)[M])
{
    return sobrepoeEm<N + M>(base, mudancas);
}

// A form that is itself another form with cells changed.
template <std::size_t N, std::size_t M>
constexpr Celulas<N + M> sobrepoe(const Celulas<N> &base, const Celula (&mudancas)[M])
{
    return sobrepoeEm<N + M>(base.celulas(), mudancas);
}

// Asterisks printed over a box of a sheet that carries its subtotal on to the next one.
struct Mascara {
    int linha;
    int coluna;
    std::string_view texto;
};

constexpr bool valido(const Pagina &p, std::span<const Mascara> mascaras)
{
    for (const Mascara &m : mascaras)
        if (m.linha < 1 || m.linha > p.linhas || m.coluna < 1 || m.texto.empty() ||
            m.coluna + int(m.texto.size()) - 1 > p.colunas)
            return false;
    return true;
}

constexpr Celula Fora(std::string_view nome) { return Celula{nome, 1, 1, 1, 0}; }

template <std::size_t N, std::size_t M>
constexpr Celulas<N + M> sobrepoe(const Celula (&base)[N], const Celula (&mudancas)[M])
{
    return sobrepoe(std::span<const Celula, N>(base), mudancas);
}

}  // namespace saida

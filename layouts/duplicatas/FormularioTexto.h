#pragma once
// A duplicata form filled by a text file, as data: the lines of its 36-line block that hold
// something, each a list of pieces "so many blanks, then a field". Fields are placed by runs of
// blanks, so a field of variable width moves what follows it on the line; a piece with a width
// is trimmed and then filled with blanks (or cut) to exactly that width. Line 1 of every block
// is the printer's condensed-print switch and holds no field.
//
// valido() checks a form at compile time (static_assert beside every form): its lines lie on
// the block (2 to 36) in ascending order, each holds at least one piece, and what the line takes
// for sure (the blanks and the fields of fixed width) fits the condensed line of the form.
#include <array>
#include <cstddef>
#include <span>

namespace duplicatas {

enum class Campo : unsigned char {
    Nenhum,
    Emissao,       // data_emissao, dd/mm/yyyy
    Nota,          // nota_saida with the mask "000000"
    Valor,         // valor with the mask "###,###,##0.00"
    Titulo,        // numero_titulo
    Vencimento,    // data_vencimento, dd/mm/yyyy
    RazaoSocial,
    Endereco,
    Cidade,        // descricao as stored
    CidadeAparada, // descricao without leading and trailing blanks
    Traco,         // " - "
    Uf,
    Cep,
    Cgc,
    Inscricao,
    Bairro,
    Extenso1,      // the amount in words, characters 1-90
    Extenso2,      // 91-180
    Extenso3,      // 181-270
};

struct Trecho {
    int brancos = 0;
    Campo campo = Campo::Nenhum;
    int largura = 0;  // 0: the field as long as it is; n: trimmed and made exactly n wide
};

struct LinhaTexto {
    int linha = 0;  // 2-36
    std::array<Trecho, 5> trechos{};
};

inline constexpr int kLinhasBloco = 36;
// 80 columns of the form at 10 characters per inch printed condensed (17 per inch).
inline constexpr int kColunasCondensadas = 136;

constexpr int larguraFixa(const Trecho &t)
{
    if (t.largura > 0)
        return t.largura;
    switch (t.campo) {
    case Campo::Emissao:
    case Campo::Vencimento: return 10;
    case Campo::Nota: return 6;
    case Campo::Traco: return 3;
    case Campo::Uf: return 2;
    case Campo::Extenso1:
    case Campo::Extenso2:
    case Campo::Extenso3: return 0;  // up to 90, but a short amount takes less
    default: return 0;
    }
}

constexpr bool valido(std::span<const LinhaTexto> linhas)
{
    int anterior = 1;
    for (const LinhaTexto &l : linhas) {
        if (l.linha <= anterior || l.linha > kLinhasBloco)
            return false;
        anterior = l.linha;
        if (l.trechos[0].campo == Campo::Nenhum)
            return false;
        int largura = 0;
        bool fim = false;
        for (const Trecho &t : l.trechos) {
            if (t.campo == Campo::Nenhum) {
                fim = true;
                continue;
            }
            if (fim || t.brancos < 0 || t.largura < 0)
                return false;
            largura += t.brancos + larguraFixa(t);
        }
        if (largura > kColunasCondensadas)
            return false;
    }
    return true;
}

}  // namespace duplicatas

#pragma once
// A row as a table of its columns (a band row, the print row's header or foot cells): each column
// names its cell and what it shows of the row (a field's text, a number by its mask, a rate, a
// date, a fixed text), so a form lists its columns instead of placing them one by one.
#include "Formulario.h"

#include <QString>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

class TDataSet;
class TRDprint;

namespace saida {

struct Coluna {
    enum class Tipo : unsigned char {
        Texto,   // the field's text as stored ("" when the row lacks the field)
        Numero,  // the field's value by `mascara` (0 when the row lacks the field)
        Taxa,    // a rate: "0%", or 0 by `mascara` when it has none
        Fixo,    // the text `campo` itself
        Campo,   // the field's text without the blanks around it, as the print row's (TextoCampo)
        Data,    // the field's date as dd/mm/yyyy, empty when null (DataCampo)
        Documento,  // the field's digits as the CNPJ or CPF of the row's TIPO_PESSOA (DocumentoPorTipo)
        NaoNulo,    // the field's value by `mascara`, nothing when it is 0 (or the row lacks the field)
    };
    std::string_view celula;
    const char *campo;
    Tipo tipo = Tipo::Texto;
    const char *mascara = nullptr;
};

constexpr Coluna ColunaTexto(std::string_view celula, const char *campo) { return {celula, campo, Coluna::Tipo::Texto}; }
constexpr Coluna ColunaNumero(std::string_view celula, const char *campo, const char *mascara)
{
    return {celula, campo, Coluna::Tipo::Numero, mascara};
}
constexpr Coluna ColunaNaoNula(std::string_view celula, const char *campo, const char *mascara)
{
    return {celula, campo, Coluna::Tipo::NaoNulo, mascara};
}
constexpr Coluna ColunaTaxa(std::string_view celula, const char *campo, const char *nula)
{
    return {celula, campo, Coluna::Tipo::Taxa, nula};
}
constexpr Coluna ColunaFixa(std::string_view celula, const char *texto) { return {celula, texto, Coluna::Tipo::Fixo}; }
constexpr Coluna ColunaCampo(std::string_view celula, const char *campo) { return {celula, campo, Coluna::Tipo::Campo}; }
constexpr Coluna ColunaData(std::string_view celula, const char *campo) { return {celula, campo, Coluna::Tipo::Data}; }
constexpr Coluna ColunaDocumento(std::string_view celula, const char *campo) { return {celula, campo, Coluna::Tipo::Documento}; }

// The columns of `a` followed by those of `b`: one table of two forms' shared and own columns.
template <std::size_t N, std::size_t M>
constexpr std::array<Coluna, N + M> junta(const Coluna (&a)[N], const Coluna (&b)[M])
{
    std::array<Coluna, N + M> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = a[i];
    for (std::size_t i = 0; i < M; ++i)
        r[N + i] = b[i];
    return r;
}

// What column `c` shows of the current row of `linha`.
QString TextoColuna(const TDataSet &linha, const Coluna &c);

// Every column of `colunas` for the current row of `linha`, in the table's order;
// `poe(celula, texto)` places a text in a cell.
template <class Poe>
void PoeColunas(Poe &&poe, const TDataSet &linha, std::span<const Coluna> colunas)
{
    for (const Coluna &c : colunas)
        poe(c.celula, TextoColuna(linha, c));
}

// Every column of `colunas` for the current row of `linha` in its cell of `celulas` (Imprime), on
// line `l` (0: each cell's own).
void ImprimeColunas(TRDprint &rd, std::span<const Celula> celulas, const TDataSet &linha, std::span<const Coluna> colunas,
                    int l = 0);

}  // namespace saida

#pragma once
// A boleto form on pre-printed continuous paper as data, and the run every boleto layout shares.
//
// A form is its page and a table of fields: each field is a cell of the invoice forms' grid
// (Formulario.h: line, column, width, styles, alignment) with what it prints, written as a text
// with the titles query's columns in braces:
//   {COLUNA}     the column as text (a date as dd/mm/yyyy)
//   {COLUNA:n}   a number with thousands separators and two decimals (1.234,50)
//   {COLUNA:m}   an amount in the regional currency format (R$ 1.234,50)
//   {COLUNA:d}   a number with the mask ###,##0.00
//   {#}          the boleto's bank number, a whole number with thousands separators (1.001)
// A field with an empty text is filled by a step of its layout (Texto), or by the run for the
// fields "observacao_1" and "observacao_2": the title's invoice observations (see below).
// valido() checks a form at compile time: the cells meet on paper nowhere and stay on the page,
// the texts are well formed and a field's fixed words fit its width. Texts are placed whole: a
// value longer than its width runs on (the run never cuts what the title holds); a right-aligned
// field ends at its last column, a longer value starting further left.
//
// The run (Executa): the titles query is opened unless it is open; the bank numbers count from
// its numero_primeiro_boleto; one page per title in the query's order, no page after the last.
// Then the printer's dialog: cancelled, the job is dropped and nothing is written. Otherwise each
// title gets its bank number (NUMERO_TITULO_BANCO) and the printed state (SITUACAO 'I') in one
// transaction of its own (a savepoint inside a caller's transaction, never a commit of the
// caller's work), kept only when the job went to the printer (printed, or printed from the
// preview): a preview closed without printing, an empty run or a failing printer keep nothing.
// Any error ends the run, drops the job and reaches the caller. The printer's page (lines,
// columns, lines per inch, pitch) is given back as the caller had it when the run ends.
//
// Invoice observations: when erp.config_erp.codigo_cooperativa is above 0, "Nota Fiscal: " and
// the title's erp_fin.titulo_receber_observacao.observacao2 rows joined by "/" in the order they
// were written (by their key); characters 1 to 55 go on "observacao_1" and the 111 from the 56th
// on "observacao_2"; no row, nothing on either.
#include "Formulario.h"

#include <QString>

#include <cstddef>
#include <span>
#include <string_view>

class TQuery;
class TRDprint;

namespace boletos {

struct Campo {
    saida::Celula celula;
    std::string_view texto;  // see above; empty: filled by the layout
};

// What a layout sets on the caller's printer before the job: nothing (the form is the callers'
// design grid, 24 lines of 82 columns at 12 cpi), the pitch, columns and lines, or also the lines
// per inch.
enum class Ajuste { Nenhum, LinhasColunas, Completo };

struct Modelo {
    saida::Pagina pagina;
    Ajuste ajuste;
    std::span<const Campo> campos;
};

// ---- compile-time checks of a form --------------------------------------------------------------

// Characters of a UTF-8 text (the tables are written in UTF-8).
constexpr int caracteres(std::string_view s)
{
    int n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The fixed words of a text (outside the braces), or -1 when its braces or formats are wrong.
constexpr int palavrasFixas(std::string_view s)
{
    int fixas = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '}')
            return -1;
        if (s[i] != '{') {
            fixas += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
            continue;
        }
        const std::size_t f = s.find('}', i);
        if (f == std::string_view::npos)
            return -1;
        const std::string_view dentro = s.substr(i + 1, f - i - 1);
        const std::size_t dp = dentro.find(':');
        const std::string_view coluna = dentro.substr(0, dp);
        if (coluna.empty() || coluna.find('{') != std::string_view::npos)
            return -1;
        if (dp != std::string_view::npos) {
            const std::string_view forma = dentro.substr(dp + 1);
            if (forma != "n" && forma != "m" && forma != "d")
                return -1;
        }
        if (coluna == "#" && dp != std::string_view::npos)
            return -1;
        i = f;
    }
    return fixas;
}

constexpr bool valido(const saida::Pagina &p, std::span<const Campo> campos)
{
    // saida::valido over the cells (at most 32 fields on a boleto).
    saida::Celula celulas[32]{};
    if (campos.size() > 32)
        return false;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        const int fixas = palavrasFixas(campos[i].texto);
        if (fixas < 0 || fixas > campos[i].celula.largura)
            return false;
        celulas[i] = campos[i].celula;
    }
    return saida::valido(p, std::span<const saida::Celula>(celulas, campos.size()));
}

template <std::size_t N>
constexpr bool valido(const saida::Pagina &p, const Campo (&campos)[N])
{
    return valido(p, std::span<const Campo>(campos, N));
}

// ---- the run ---------------------------------------------------------------------------------

class LeiauteBoleto {
public:
    LeiauteBoleto(TQuery &titulos, TRDprint &printer, const Modelo &modelo);
    virtual ~LeiauteBoleto();
    LeiauteBoleto(const LeiauteBoleto &) = delete;
    LeiauteBoleto &operator=(const LeiauteBoleto &) = delete;

    void Executa();

protected:
    // Whether the field prints on this title's boleto (all of them unless a layout says no).
    virtual bool Imprime(const Campo &) { return true; }
    // The field's text for the current title: its table text filled from the row.
    virtual QString Texto(const Campo &campo);

    // The current title's column as text, and as a floating value (0 when empty).
    QString S(const char *coluna) const;
    double V(const char *coluna) const;

    TQuery &titulos;
    TRDprint &rd;
    double numero = 0;  // the current title's bank number

private:
    void DefinePagina();
    void ImprimeBoleto();
    QString Preenche(std::string_view texto) const;
    QString ObservacaoNotas() const;

    const Modelo &modelo;
    QString observacao;  // the current title's invoice observations
};

// The due date's style on the banks' forms.
inline constexpr TEstilos Destaque{TEstilo::negrito, TEstilo::comp12};
// The boleto grid of the banks' forms and of Quelvar's: 24 lines of 82 columns at 12 cpi, six
// lines per inch.
inline constexpr saida::Pagina kPaginaBoleto{24, 82, TLPP::Seis, TFonteTamanho::S12cpp};

}  // namespace boletos

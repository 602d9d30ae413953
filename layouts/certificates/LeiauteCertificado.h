#pragma once
// The full certificate and transit-guide forms: a list of item lines (description, weight,
// quantity, volume kind) over an item area of N lines from line F, the observation in the last k
// lines of that area, and a closing block with the page's totals and the document's fixed fields
// on every page. Each form is a table of cells (Formulario.h) plus the few rules it changes; the
// course of the print is the same for all of them.
//
// Cell names of a form: the item line ("descricao", "peso", "quantidade", "volume", and "codigo"
// for a form that prints the product code with its SIF, group 1),
// the filler rows and observation pieces ("observacao", group 2; its width is the piece width),
// and the closing block ("notas", "serie", "peso_total", "quantidade_total", "temperatura",
// "embarque", "remetente", "firma" or "marca", "consignatario", "sif", "embarcador", "transporte",
// "destino", "hora_lacre", "lacre", "vias", "local", "dia", "mes", "ano"). The item cells and
// "observacao" give the first item line (F) and the lines of the area (N).
#include "Celulas.h"
#include "Formulario.h"

#include <QString>

#include <functional>
#include <span>
#include <string_view>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
class TRDprint;

namespace certificado {

using saida::Alinha;
using saida::Celula;
using saida::Pagina;

inline constexpr TEstilos Comp17{TEstilo::comp17};
inline constexpr TEstilos Normal{TEstilo::normal};

// One pre-printed form: its cells, and the closing block printed at a page break between items
// when that differs (empty: the same cells).
struct Variante {
    std::span<const Celula> celulas;
    std::span<const Celula> quebra{};
};

enum class Serie : char {
    ComoDigitada,  // the text of the series edit as typed
    UmComoTres,    // "1" prints as "3", anything else as typed
};

struct Modelo {
    Variante comestivel;     // edible products
    Variante naoComestivel;  // every other product
    std::string_view firma;  // fixed text of "firma"
    Serie serie = Serie::ComoDigitada;
    std::string_view semLacre{};  // printed at "hora_lacre" when no seal time is entered ("": nothing)
    bool anoDoisDigitos = false;  // "ano" as "yy"
    char enchimento = 'x';        // filler rows: this letter over the observation width
    int linhasPagina = 0;         // when not 0, the layout sets the page length and 8 lines per inch itself
    bool sifDaLinha = false;      // "sif" always from the report row (the set-up's SIF is not read)
};

// Prints one document of the form's invoice into the job the print form opened.
void Imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, const Modelo &modelo);

// The cell of that name of a form (a form without it is a fault of the layout: saida::CelulaDe), or none.
inline const Celula &Achar(std::span<const Celula> celulas, std::string_view nome) { return saida::CelulaDe(celulas, nome); }
inline const Celula *Talvez(std::span<const Celula> celulas, std::string_view nome) { return saida::Procura(celulas, nome); }
// `texto` in cell `c` on line `linha`, by the cells' one rule with the certificates' choice: a
// text of blanks is written too (an empty text prints nothing), a right-aligned one padded for its
// length as given and placed without its own blanks.
inline void ImprimeCelula(TRDprint &impressora, const Celula &c, int linha, const QString &texto)
{
    saida::Imprime(impressora, c, texto, linha, 0, saida::kRegraCertificado);
}

// A column of the report row the print form stands on, as text or as a number.
QString Texto(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, const char *coluna);
double Numero(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, const char *coluna);

// The item line of the report's current row: description, weight, quantity and volume kind, in
// that order, each printed through `imprime(cell name, line, text)` in the layout's own way.
using ImprimeNaCelula = std::function<void(std::string_view, int, const QString &)>;
void ImprimeItem(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, int linha, const ImprimeNaCelula &imprime);

// The weight and quantity of the items printed on one page.
struct Somas {
    double peso = 0, quantidade = 0;
};

// One step of the layouts whose closing block is the print form's own: the item line of the
// report's current row through `imprime`, its weight and quantity added to `somas`, then the next
// row. What the form's block prints follows at once (the first row's consignee and destination,
// the sums so far) and the form's check for several consignees runs.
void ItemSomado(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, int linha, const ImprimeNaCelula &imprime, Somas &somas,
                const QString &consignatario, const QString &destino);

// The next page of those layouts, its sums at zero; with `publica` the form's block takes the
// zero sums at once (a page without items shows none), otherwise it keeps the last ones.
void ProximaPagina(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form, Somas &somas, bool publica);

// The seal time typed as hh:mm (0 when none, or not a time of day).
double HoraLacreDigitada(TF_Rel_Nota_Avulsa_Certificado_Inspecao &form);

// Observation pieces: the text cut from the front into pieces of `largura` characters, each
// trimmed, with its line breaks as blanks.
QStringList Pedacos(const QString &observacao, int largura);

// Up to three observation pieces of `largura` characters cut from the memo as typed, each trimmed,
// with its line breaks as blanks. The pieces are counted on the trimmed memo: the first prints
// when it is longer than 1 character (a one-character note prints nothing), the second when it
// is longer than `largura`, the third when longer than 2 * `largura` + 1.
QStringList PedacosComoDigitados(const QString &memo, int largura);

// What the itemised layouts print after their last item, from line `lin` of an item area of
// `capacidade` lines from `primeira`: a line of `asteriscos` asterisks (cell "asteriscos"), unless
// a full page has no observation to follow, then each piece on the next line (cell "observacao");
// a full page is first closed by `quebra`, which sets `lin` back to `primeira`.
void AsteriscosEObservacao(int &lin, int primeira, int capacidade, const QString &memo, const QStringList &pedacos,
                           int asteriscos, const std::function<void()> &quebra, const ImprimeNaCelula &imprime);

// What the layouts that strike out the rest of their item area print after their last item, from
// line `lin` of an area of `capacidade` lines from `primeira`: `texto` in pieces of `largura`
// characters, the last one filled up with "*", each on the next line (cell "observacao"), then
// rows of `largura` asterisks down to the area's end; a full page before a piece is first closed
// by `quebra`, which sets `lin` back to `primeira`.
void ObservacaoRiscada(int &lin, int primeira, int capacidade, QString texto, int largura, const std::function<void()> &quebra,
                       const ImprimeNaCelula &imprime);

// A closing-block cell of a full form: its name and the width its item (1 to 20) takes on paper.
struct Item {
    std::string_view nome;
    int largura;
    Alinha alinha = Alinha::Esquerda;
};
inline constexpr Item kItens[20] = {
    {"notas", 22},      {"serie", 3},          {"peso_total", 15, Alinha::Direita},
    {"quantidade_total", 10, Alinha::Direita}, {"temperatura", 15}, {"embarque", 40},
    {"remetente", 35},  {"firma", 30},         {"consignatario", 35},
    {"sif", 30},        {"embarcador", 35},    {"transporte", 40},
    {"destino", 35},    {"hora_lacre", 8},     {"lacre", 30},
    {"vias", 4},        {"local", 30, Alinha::Direita}, {"dia", 2},
    {"mes", 9},         {"ano", 4},
};

// Closing-block item `n` (1 to 20) at a line and column, in the block's style.
constexpr Celula B(int n, int linha, int coluna, TEstilos estilo = Comp17)
{
    const Item &i = kItens[n - 1];
    return Celula{i.nome, linha, 1, coluna, i.largura, estilo, i.alinha};
}

// The same cells with `delta` added to every column.
template <std::size_t N>
constexpr saida::Celulas<N> Desloca(const saida::Celulas<N> &base, int delta)
{
    saida::Celulas<N> r;
    for (const Celula &c : base.celulas()) {
        Celula d = c;
        d.coluna += delta;
        r.lista[r.n++] = d;
    }
    return r;
}

}  // namespace certificado

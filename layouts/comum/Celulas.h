#pragma once
// Placing texts in the cells of a form (Formulario.h), the same for every family of layouts: a
// cell found by its name, a text cut to the cell's width or right-aligned in it, placed at the
// cell's line and column (or at the line and column a band or a flowing list gives), a blank text
// left out, with the few choices a family makes otherwise (Regra); and the customers' CNPJ and CPF
// as the forms print them.
#include "Formulario.h"

#include <QString>
#include <QStringList>

#include <span>
#include <string_view>

class TDataSet;
class TField;
class TRDprint;

namespace saida {

// The cell `nome` of the table, or none.
const Celula *Procura(std::span<const Celula> celulas, std::string_view nome);
// The cell `nome` of the table; a table without it is a fault of the layout (Exception).
const Celula &CelulaDe(std::span<const Celula> celulas, std::string_view nome);
// Blanks before `texto` up to `largura`; a longer text stays whole.
QString AlinhaDireita(const QString &texto, int largura);
// `texto` cut into pieces of `largura` characters, at most `pecas` of them, none past its end.
QStringList Pedacos(const QString &texto, int largura, int pecas);

// What a family of forms places otherwise; the defaults are every other family's.
struct Regra {
    bool brancos = false;     // a text of blanks is written too (certificates: their blank cells stand on the page)
    bool apara = false;       // right-aligned: blanks for the text's length as given, then the text without its own (certificates, duplicatas)
    bool moveColuna = false;  // right-aligned: the text's column moves to end at the cell's last column, unpadded (boletos)
    bool inteira = false;     // left-aligned: the text runs on whole past the cell's width (boletos, compact certificates)
};
inline constexpr Regra kRegraCertificado{.brancos = true, .apara = true};
inline constexpr Regra kRegraCertificadoCompacto{.apara = true, .inteira = true};
inline constexpr Regra kRegraDuplicata{.apara = true};
inline constexpr Regra kRegraBoleto{.moveColuna = true, .inteira = true};

// `texto` as cell `c` holds it: right-aligned in its width (blanks before it), or its first
// `largura` characters.
QString Ajusta(const Celula &c, const QString &texto, Regra regra = {});
// `texto` in cell `c` (Ajusta) on `linha` and at `coluna` (0: the cell's own), in the cell's
// styles; nothing when the text is blank (or, with `regra.brancos`, empty).
void Imprime(TRDprint &rd, const Celula &c, const QString &texto, int linha = 0, int coluna = 0, Regra regra = {});
// `texto` at (linha, coluna) inside the area of cell `c` (a flowing list), cut at the area's right
// edge; nothing outside its lines and columns.
void ImprimeNaArea(TRDprint &rd, const Celula &c, int linha, int coluna, const QString &texto);
// `texto` in pieces of cell `c`'s width, one on each of the cell's lines from its first, as far
// as the text lasts.
void ImprimeNasLinhas(TRDprint &rd, const Celula &c, const QString &texto);

// The digits of a document by person kind: 'J' a CNPJ "99.999.999/9999-99", any other a CPF
// "999.999.999-99" (characters by position, the separators alone when there are no digits).
QString DocumentoPorTipo(const QString &tipoPessoa, const QString &digitos);

// A form's number as plain digits, its last six when it has more (1000001 as "000001").
QString SeisUltimosDigitos(double numero);

// A rate as the item rows print it: "0%", or 0 by the mask `nula` when it has none.
QString Aliquota(const TField *taxa, const char *nula);

// Field `campo` of the current row of `dados` as the forms print it: its text without the blanks
// around it, its number, its date as dd/mm/yyyy; a field the row does not have gives an empty
// text or 0, a null date an empty text.
QString TextoCampo(const TDataSet &dados, const char *campo);
double ValorCampo(const TDataSet &dados, const char *campo);
QString DataCampo(const TDataSet &dados, const char *campo);

// The carrier's cells of an invoice, as the outgoing and return frames fill them: its name,
// document and state registration as the frame gives them, the freight payer, plate, address,
// city and state from the print row `dados`; `poe(celula, texto)` places a text in a cell.
template <class Poe>
void PoeTransportador(Poe &&poe, const TDataSet &dados, const QString &nome, const QString &documento,
                      const QString &inscricao)
{
    poe("transp_nome", nome);
    poe("transp_frete", TextoCampo(dados, "TIPO_FRETE"));
    poe("placa", TextoCampo(dados, "PLACA_VEICULO"));
    poe("transp_cnpj", documento);
    poe("transp_endereco", TextoCampo(dados, "ENDERECO_TRANSPORTADORA"));
    poe("transp_cidade", TextoCampo(dados, "CIDADE_TRANSPORTADORA"));
    poe("transp_uf", TextoCampo(dados, "UF_TRANSPORTADORA"));
    poe("transp_ie", inscricao);
}

// The customer's cells of an invoice's header after its name and document, each with the field
// of the print row it shows (`data`: a date, printed dd/mm/yyyy), in the order the forms place them.
struct CampoCliente {
    std::string_view celula;
    const char *campo;
    bool data;
};
inline constexpr CampoCliente kDadosCliente[] = {
    {"emissao", "DATA_EMISSAO", true},
    {"endereco", "ENDERECO_CLIENTE", false},
    {"bairro", "BAIRRO_CLIENTE", false},
    {"cep", "CEP_CLIENTE", false},
    {"saida", "DATA_SAIDA", true},
    {"cidade", "CIDADE_CLIENTE", false},
    {"fone", "FONE_CLIENTE", false},
    {"uf", "UF_CLIENTE", false},
};

}  // namespace saida

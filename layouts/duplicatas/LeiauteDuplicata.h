#pragma once
// What the duplicata layouts share: the panel's selection with its fallback, the amount in words
// in printed pieces, the text-file form written and sent to the printer port, and the marking
// of printed titles.
#include "Celulas.h"
#include "Formulario.h"
#include "FormularioTexto.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>
#include <string_view>

class TF_Nota_Faturada;
class TField;
class TQuery;
class TRDprint;

namespace duplicatas {

// Opens the panel's Q_Impressao_Duplicata with `base` followed by the invoices of key list 0 in
// invoice-number order.
void AbreSelecaoChave0(TF_Nota_Faturada &p, const QString &base);
// The same with the panel's sql_impressao_duplicata; when it comes out empty and the load list of
// the panel's current invoice has marchant orders, sql_impressao_duplicata becomes the statement
// of the invoices without titles and the selection is opened again with it.
void AbreSelecaoDoPainel(TF_Nota_Faturada &p);
// Whether the load list of the panel's current invoice has marchant orders.
bool RomaneioMarchant(TF_Nota_Faturada &p);

// The amount in words of the text-file forms cut at characters 90 and 180 (also inside a word;
// the rest of a longer text is dropped), a-z upper-cased.
QStringList PedacosExtenso(const QString &extenso);
// The amount in words of the printed forms: the words, a blank and 135 asterisks, trimmed, cut
// in three pieces of 43 characters, cleaned of special characters and a-z upper-cased.
QStringList PedacosExtensoAsteriscos(const QString &extenso);
// The amount in words of `valor` kept on the panel as its forms read it (extenso, and the pieces
// `pedacos` cuts it in as texto1 to texto3); the pieces.
QStringList ExtensoNoPainel(TF_Nota_Faturada &p, double valor, QStringList (*pedacos)(const QString &));
// Only the letters a-z upper-cased ("três" keeps its lower-case ê).
QString MaiusculasAZ(const QString &s);

// One block of the form for the query's current row (36 lines, the first ESC SI). Not composed
// as saida::Compoe composes a line: a piece with a width is trimmed before it is padded, and the
// amount in words comes in `extenso`, not from the row.
QStringList BlocoTexto(TQuery &q, std::span<const LinhaTexto> formulario, const QStringList &extenso);

// Writes one block per row of the panel's Q_Impressao_Duplicata (already open), then the line
// that ends condensed print, and sends the bytes to the printer port PRN (resolved by the print
// layer; no shell, no file). With `marca`, the titles of the rows are marked printed once the
// port has taken the job; a job that fails marks nothing.
void ImprimeTexto(TF_Nota_Faturada &p, std::span<const LinhaTexto> formulario, bool marca);

// Marks the duplicatas of the titles printed ('G' -> 'I'), in one transaction; a title already
// 'I' stays so, and 0 (a row without a title) is skipped.
void MarcaImpressas(const QList<qint64> &titulos);

// The page of the printed duplicata forms: 36 lines of 80 columns at 10 cpi, six lines per inch.
inline constexpr saida::Pagina kPaginaDuplicata{36, 80, TLPP::Seis, TFonteTamanho::S10cpp};
// Cell `nome` of a printed form's table; a table without it is a fault of the layout (Exception,
// as every family's: saida::CelulaDe).
inline const saida::Celula &CelulaDoFormulario(std::span<const saida::Celula> tabela, std::string_view nome)
{
    return saida::CelulaDe(tabela, nome);
}
// A cell of a printed form, by the cells' one rule (Celulas.h) with the duplicatas' choice: a
// right-aligned text padded for its length as given and placed without its own blanks.
inline void Poe(TRDprint &rd, const saida::Celula &c, const QString &texto, int linha = 0)
{
    saida::Imprime(rd, c, texto, linha, 0, saida::kRegraDuplicata);
}
// The amount in words the panel keeps (texto1 to texto3, ExtensoNoPainel) in the printed form's
// cells "extenso1" to "extenso3".
void PoeExtenso(TRDprint &rd, std::span<const saida::Celula> tabela, const TF_Nota_Faturada &p);
// The date of a printed form's header: "DD DE MES DE YYYY", the month upper-cased.
QString DataExtenso(double data);
// A date field as the forms print it, dd/mm/yyyy; empty when null.
QString Data(TField *f);
// The due date of the current row of `q` as the printed forms show it: "C/Apresen." when it is the
// issue date (payable on presentation).
QString VencimentoImpresso(TQuery &q);
// The client's document as CNPJ (person type "J") or CPF.
QString Documento(const QString &cgc, const QString &tipoPessoa);

}  // namespace duplicatas

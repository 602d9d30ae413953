#pragma once
// Ordering a grid by a clicked column title: the rewrites of the query's SQL that the browse
// grids, detail forms, consult forms and lookup dialogs share. Text work only: the callers set
// the cursor, put the result into the query and open it.
//
// The column is always named by the field of the query that the clicked column shows, written
// as a quoted identifier (IdentificadorSQL of TField::ColumnName), so only names of the query's
// own result reach the SQL text.
#include "TStringList.h"

#include <QString>

class TField;

// The framework's marker lines.
extern const QString MarcadorWhere;    // "/* Clausula WHERE */"
extern const QString MarcadorOrderBy;  // "/* Clausula ORDER BY */"

// `nome` in double quotes, an inner double quote doubled: a quoted SQL identifier.
QString IdentificadorSQL(const QString &nome);
// The quoted identifier of a field's column, in the case the server gave it ("codigo",
// "Tipo de Email").
QString IdentificadorCampo(const TField *campo);

// Direction words of the toggling members.
extern const QString OrdemAscendente;   // " ASC /* ORDER ASC */"
extern const QString OrdemDescendente;  // " DESC /* ORDER DESC */"

// The classic lookup dialog's ordering (OrdenaGridTitulo), on the SQL as one text. The text is
// searched lower-cased for its first "where" and first "order by":
//   - the head is the text before the first of them that exists (the whole text when none);
//   - the criterion is the text after "where " up to "order by" (or the end), the old order the
//     text after "order by " to the end, each less a final line break;
// and the result is the head, then " where " + the trimmed criterion when there is one, then
// " order by " + `coluna` + the direction, unless the old order is exactly `coluna` (then no
// order at all). The direction is OrdemDescendente when the text holds " order by " + `coluna`
// + OrdemAscendente, else OrdemAscendente.
QString SQLOrdenaGridTitulo(const QString &texto, const QString &coluna);

// The classic entry grid's ordering, on the SQL as one text: everything from the first ORDER BY
// marker on is dropped; a text without the marker is wrapped once as "SELECT * FROM (" + text
// + ") X". Then the lines MarcadorOrderBy and "ORDER BY " + `coluna` follow.
//   - `alternaDirecao` false (OrdenaGridTituloAscendente): no direction word;
//   - true (OnCliqueTitulo of TF_EntryGrid2): OrdemDescendente when the text held
//     "ORDER BY " + `coluna` + OrdemAscendente, else OrdemAscendente.
QString SQLOrdenaTituloClassico(const QString &texto, const QString &coluna, bool alternaDirecao);

// Which rule adds the WHERE marker in SQLOrdenaLinhas.
enum class TRegraMarcadorWhere {
    SemMarcadorWhere,   // when the lines hold no WHERE marker (TF_EntryGrid5)
    SemMarcadorOrderBy  // whenever no ORDER BY marker line was found (TF_DetailGrid5, TF_Consult_Form5)
};

// The newer generation's ordering (CliqueTitulo), on the SQL lines: the last line holding the
// ORDER BY marker (not counting line 0) and every line after it are deleted; then the WHERE
// marker line by `regra`, the ORDER BY marker line and "ORDER BY " + `coluna` + `direcao`
// ("" ascending; " ASC" or " DESC" for CliqueTituloCxGrid).
void SQLOrdenaLinhas(TStringList &sql, const QString &coluna, TRegraMarcadorWhere regra,
                     const QString &direcao = {});

// The last line (index above 0) that contains `marcador`; -1 when none.
int UltimaLinhaComMarcador(const TStringList &sql, const QString &marcador);

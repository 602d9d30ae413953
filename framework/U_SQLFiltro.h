#pragma once
// The SQL of the two filter builders of the browse grids (the free filter TF_FiltroGlobal and
// the criteria-grid filter TF_FiltroGlobal2): text work only; the dialogs test, bind and open.
//
// Columns are named only by fields of the filtered query, as quoted identifiers of their
// server names (IdentificadorCampo). The criteria grid binds every value it is given as a
// parameter; the free filter's criterion is the user's own SQL text (its statements run
// read-only, see TF_FiltroGlobal) and the literals its buttons write have their quotes doubled.
#include "TStringList.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;
class TField;
class TParams;

// ---- Free filter --------------------------------------------------------------------------------

// The criterion of the free filter with the caller's extra condition:
//   both non-empty (trimmed): "(" + criterio + ") AND (" + extra + ")";
//   only one: that one in parentheses; neither: "".
// The criterion is checked first (VerificaCriterioFiltroLivre), so that it can never close the
// parenthesis around it and leave the extra condition (the screen's company or user
// restriction) out of force.
QString CriterioFiltroLivre(const QString &criterio, const QString &condicaoExtra);

// Refuses, with Exception and a message saying why, a free criterion that
//   - has parentheses that do not balance outside literals and quoted names,
//   - holds a comment ("--", "/*", "*/") or a statement separator (";"),
//   - holds "$" outside literals (a dollar quote or a positional parameter would change what
//     the server reads as a literal),
//   - leaves a literal or a quoted name open.
// Literals are '...' with doubled quotes (E'...' also with backslash escapes), quoted names
// "..." with doubled quotes.
void VerificaCriterioFiltroLivre(const QString &criterio);

// The order part: "/* Clausula ORDER BY */ order by " + the entries joined by ",", or "" when
// no entry is left. An entry is a column name of the query, followed by " desc" when
// descending; it comes out as the quoted name followed by " desc" when descending, and as the
// bare name when ascending (quoted when the bare name would not name the same column: any
// character but lower-case letters, digits and "_"). Entries that name no column of `colunas`
// (compared ignoring case) are left out.
QString OrdemFiltroLivre(const QStringList &entradas, const QStringList &colunas);

// "SELECT * FROM ( " + sqlPrincipal + ") X", then " where " + criterio (when not empty), then
// `ordem`. The test statement adds " and 1 = 0" to the criterion (" where 1 = 0" without one).
QString SQLFiltroLivre(const QString &sqlPrincipal, const QString &criterio, const QString &ordem);
QString SQLTesteFiltroLivre(const QString &sqlPrincipal, const QString &criterio, const QString &ordem);

// A value typed for the field `campo` as an SQL literal: a string field's value in single
// quotes (an inner quote doubled); a date or time field's as "TO_DATE('dd/mm/yyyy',
// 'DD-MM-YYYY')" (false when the text is no valid date); any other field's as typed.
bool LiteralFiltroLivre(const TField *campo, const QString &valor, QString &literal);

// The LIKE pattern of the buttons "Iniciado por" (1), "Contendo" (2), "Finalizado por" (3),
// as a quoted literal of the trimmed value.
QString PadraoLikeFiltroLivre(int opcao, const QString &valor);

// ---- Criteria-grid filter ----------------------------------------------------------------------

// One row of the criteria grid, as the user filled it.
struct TCriterioFiltro {
    QString conector;  // "E", "OU"
    QString campo;     // a field name of the query
    QString operador;  // "CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL",
                       // "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"
    QString valor1;
    QString valor2;
};

enum class TFalhaCriterio {
    Nenhuma,
    DataInvalida,      // a value of a date field that is no valid date
    CriterioInvalido   // an unknown field, connector or operator, a value that is no number
                       // for a number field, an empty DENTRO list
};

// The rewrite of a query's SQL by criteria rows (Filtro of TF_FiltroGlobal2):
//   - in `sqlAtual` the last line holding the ORDER BY marker and every line after it go to
//     `ordem`; the last line holding the WHERE marker and every line after it are dropped (a
//     marker on line 0 counts as absent); the rest goes to `sql`;
//   - with rows, `sql` gains the lines MarcadorWhere and "WHERE ", then one line per row:
//     connector ("" for the first row, "AND" for "E", "OR" for "OU") + two blanks + the quoted
//     column + a blank + the SQL operator + a blank + the value part;
//   - the value part names parameters (":FILTRO_1", ...; names that the query already uses are
//     skipped) whose typed values go to `valores`: one for a comparison ("%" added for
//     INICIADO, FINALIZADO, CONTENDO), "(:a, :b)" for DENTRO (one per item of VALOR1, items
//     separated by commas and optionally in single quotes), ":a AND :b" for ENTRE, nothing for
//     NULO. Values are typed by the field: strings as text, dates parsed "dd/mm/yyyy", numbers
//     with a decimal comma (or point); other fields as text for the server to read.
// `consulta` is the open query being filtered (its fields and parameters).
TFalhaCriterio MontaFiltroCriterios(const TStringList &sqlAtual, const QList<TCriterioFiltro> &criterios,
                                    const TDataSet &consulta, const TParams &parametrosConsulta,
                                    TStringList &sql, TStringList &ordem, TParams &valores);

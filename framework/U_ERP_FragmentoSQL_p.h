#pragma once
// Checks of the SQL fragments that calling code passes to the lookup routines (table lists,
// column expressions, key columns, extra conditions, sequence and configuration column names).
// The fragments are program text, never values: values travel as bound parameters. A fragment
// that does not have the expected shape raises EDatabaseError (kind Misuse) naming the routine
// and the fragment, before any statement runs.
//
// Refused everywhere: quotes of any kind, ";", "\", "$", comments ("--", "/*", "*/") and
// characters outside the shapes below.
#include <QString>

namespace erp::sql {

// A name: letters, digits and "_", not starting with a digit.
bool IsIdentifier(const QString &text);
// 1 to `parts` names joined by ".": column, table.column, schema.table.column.
bool IsQualifiedIdentifier(const QString &text, int parts);
// "schema.table [[AS] alias] {, schema.table [[AS] alias]}".
bool IsTableList(const QString &text);
// A column expression: names, numbers, function calls, "*", arithmetic and comparison
// operators, CASE ... END; no statement words (SELECT, FROM, UNION, INTO, ...).
bool IsColumnExpression(const QString &text);
// A condition of a WHERE clause: as a column expression plus AND/OR/NOT and named parameters
// ":NAME" (never "::").
bool IsCondition(const QString &text);

// The checks above, raising EDatabaseError "<routine>: texto SQL recusado: <fragment>".
void CheckIdentifier(const QString &routine, const QString &text);
void CheckQualifiedIdentifier(const QString &routine, const QString &text, int parts);
void CheckTableList(const QString &routine, const QString &text);
void CheckColumnExpression(const QString &routine, const QString &text);
void CheckCondition(const QString &routine, const QString &text);

}  // namespace erp::sql

#pragma once
// The SQL of the lookup dialogs' word search: the wrapped statement, the search condition with
// its value bound as a parameter, and the line rewrite that replaces the previous search. Text
// work only; the dialogs bind and open.
#include "TStringList.h"

#include <QString>

class TField;
class TParams;

// The case mode of the search: the column inside Upper with the value upper-cased, inside Lower
// with the value lower-cased, or as it is with the value as typed.
enum class TModoCaixa { Maiusculas, Minusculas, Identico };

// The condition of a search and the value its parameter takes.
struct TPredicadoPesquisa {
    QString texto;  // "LIKE :NAME", "= :NAME", ...
    QString valor;  // the pattern or value, bound as a string
};

// The condition by the operator ("Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">",
// ">=", "<>"), for the value already trimmed and cased; `parametro` names the parameter.
// Raises Exception for another operator.
TPredicadoPesquisa Predicado(const QString &operador, const QString &valor, const QString &parametro);
bool OperadorLike(const QString &operador);

// The value as the case mode writes it.
QString ValorPorCaixa(const QString &valor, TModoCaixa modo);

// The column of `campo` as the search compares it: its quoted name, inside Upper or Lower by the
// mode. A column that is no text is compared as its text form ("dd/mm/yyyy" for dates) when the
// mode is not Identico or the operator is a LIKE (the server has no LIKE, Upper or Lower on
// numbers and dates). Upper(column) and the column alone are the expressions the registers' names
// are indexed on (trigram indexes in db/, for the LIKE searches): a search written otherwise would
// read the whole table.
QString ExpressaoColunaPesquisa(const TField *campo, TModoCaixa modo, bool like);

// The lines "SELECT * FROM (", `sql`, ") X", MarcadorWhere, MarcadorOrderBy, and, when `ordem`
// is not empty, "ORDER BY " + `ordem` (a quoted identifier).
TStringList SQLPesquisa(const QString &sql, const QString &ordem = {});

// Replaces the previous search: the lines from the last WHERE marker up to (not including) the
// last ORDER BY marker are deleted, and at the WHERE marker's place go the marker line, the line
// "WHERE " + `condicao`, then `linhaExtra` when not empty. Lines without both markers are left
// alone.
void SQLTrocaPesquisa(TStringList &sql, const QString &condicao, const QString &linhaExtra = {});

// A parameter name that the query's text does not use yet: `base`, or `base` + "_2", ...
QString NomeParametroLivre(const QString &base, const TParams &usados);

#pragma once
// Key lists and optional SQL blocks.
//
// Key lists: screens pass lists of selected rows to each other and into SQL through
// erp.clausula_in (CHAVE, NUMERO | DATA | CARACTER); the reader's SQL selects the values of its
// key ("... IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"). The rows belong to the
// database session that wrote them: another session never sees them. Every writer clears its
// key first.
//
// Optional blocks: a query text may hold, for a block name such as "CRITERIO-00",
//   switched on:  "/*CRITERIO-00(I)*/" the block's SQL "/*CRITERIO-00(F)*/"
//   switched off: "/*CRITERIO-00(R)" the block's SQL "CRITERIO-00(R)*/" (one comment)
// Inside a switched-off block every colon is doubled ("::NAME"); switching on halves them.
#include "DateTime.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <type_traits>

class TQuery;

// Deletes the session's rows of key `chave`.
void LimpaClausulaIn(int chave);

// Inserts one row under key `chave`, the value in the column of its type, bound with that type:
//   integers (signed or unsigned, up to 64 bits), floating point, Currency → NUMERO;
//   QDate, QDateTime → DATA; QString → CARACTER (an empty text is Null).
// Any other value (Null, invalid, Boolean, byte arrays, ...) raises Exception
// "Tipo de dado inválido!" and writes nothing.
void InsereClausulaIn(int chave, const QVariant &valor);

// A date of the session's TDateTime kind, for the DATA column. TDateTime is a double, so a date
// passed bare could not be told from a number: it travels wrapped, InsereClausulaIn(chave,
// DataClausulaIn{dia}).
struct DataClausulaIn {
    TDateTime valor;
};
void InsereClausulaIn(int chave, DataClausulaIn data);

// A bare double or float does not compile: it may be a TDateTime. Wrap a date in DataClausulaIn,
// or pass a number as QVariant(valor).
template <typename T>
    requires std::is_floating_point_v<T>
void InsereClausulaIn(int chave, T valor) = delete;

// Switches every block named in `nomes` on (`habilita`) or off, in the order given, and writes
// the text back as the query's SQL (which closes the query; parameters whose names remain keep
// their values). A block already in the wanted state, a name the text does not hold and a block
// whose closing marker is missing or comes first are left alone.
void HabilitaCriteriosSQL(TQuery *query, const QStringList &nomes, bool habilita);
// The text rewrite of HabilitaCriteriosSQL.
QString HabilitaCriteriosTexto(const QString &sql, const QStringList &nomes, bool habilita);

// Applies SubstituiTexto to every line of the query's SQL, line by line.
void SubstituiTextoSQL(TQuery *query, const QString &antigo, const QString &novo);

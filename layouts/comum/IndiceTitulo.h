#pragma once
// A receivable title's amount kept in an index (a foreign currency) turned into reais: one rule
// for every form that prints a title's amount (the invoice forms' instalments, the duplicatas).
#include <QString>

class TQuery;

namespace saida {

// The factor of the index reading `indice`, open, whose first row has the columns valor_indice
// (the index's value on the invoice's issue date, null when it has none that day) and descricao:
//   - no row (a title in no index) or the index "REAL" (in any case): 1;
//   - otherwise the index's value; an index without a value that day raises Exception with
//     "Não há cotação do índice <descricao> em <data>: a nota <nota> não pode ser impressa.",
//     `data` and `nota` as the form prints them: a title is never printed at 0 for a missing rate.
double FatorIndice(TQuery &indice, const QString &data, const QString &nota);

}  // namespace saida

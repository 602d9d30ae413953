#pragma once
// What a due date of an incoming invoice adds around its payable title: the contractual discount
// of a return (the highest rate of the returned order items), the title stored before its detail
// opens when the installation asks for it (with its cost row from the delivered purchase order),
// and the withheld-tax titles brought to the invoice's payment date after a due date is deleted.
#include "Currency.h"

#include <QDate>
#include <QVariant>

#include <optional>

class TDatabase;

namespace notaentrada {

// The contractual discount of the invoice's title: the rate (percent) and the amount it gives on
// the invoice total, rounded to the cent; none when the company does not give it, the invoice
// returns no order item with one, or the amount is not above 0.
struct DescontoContratual {
    Currency taxa, valor;
};
std::optional<DescontoContratual> DescontoContratualNota(TDatabase *db, qint64 nota);
// The date of the discount: the due date, or today when that is earlier.
QDate DataDescontoContratual(const QDate &vencimento, const QDate &hoje);

// 1: the title of a due date is stored before its detail opens.
bool InsereTituloAutomatico();
// The cost row of a title stored at once, under the cost system: the company's cost object, the
// commitment of a delivered purchase order of the invoice, and the order's share (at the invoice's
// issue-date rate of its index) of the title's value; none when either is missing. Answers
// whether a row was written.
bool InsereCustoTituloAutomatico(TDatabase *db, qint64 nota, qint64 titulo);
// A title stored at once whose detail was left without saving is taken back (with its cost rows).
void ExcluiTituloProvisorio(TDatabase *db, qint64 titulo);

// The invoice's withheld-tax titles (of the company; of one taxation line when given) follow its
// payment date; in a transaction of its own.
void AtualizaImpostoTituloDataPagamento(TDatabase *db, qint64 nota, const QVariant &tributacao, const QVariant &empresa);

}  // namespace notaentrada

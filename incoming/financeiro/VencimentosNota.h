#pragma once
// The due dates of an incoming invoice typed before closing: what adding one may generate (the
// invoice total less the advances already linked and the withheld taxes), the creditor, the
// local company and the species of the title, its number, the due date the purchase terms
// propose, the carrier's automatic freight instalments, and the advance and contract titles an
// invoice may use (linked and unlinked). The editor's tab "Financeiro" drives these; the title of
// a plain due date is completed by the clerk in the payables screens.
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class TDatabase;

namespace notaentrada {

// The withheld taxes of the invoice that generate payables but have no payable parameters for the
// invoice's company: empty when there is none, else the warning listing them.
QString ImpostosRetidosSemParametro(TDatabase *db, qint64 nota);

// What a new due date would pay: the invoice total, the advances already linked to it (titles not
// generated from a taxation line), what is left of the total, and the withheld taxes that reduce
// the payment.
struct ValoresVencimento {
    Currency total, adiantado, aPagar, retido;
    // Something is left to pay once the withheld taxes are taken (both to the cent).
    bool GeraTitulo() const;
    Currency Liquido() const;
};
// Raises the warnings of an invoice of total zero or whose linked titles exceed it.
ValoresVencimento AvaliaNovoVencimento(TDatabase *db, qint64 nota);

// The creditor of the invoice's titles: its supplier, else its customer when that is registered
// as a supplier entity; raises "Atenção! Este cliente não é um fornecedor!" otherwise.
qint64 CredorDoTitulo(TDatabase *db, qint64 nota);
// The local company of the payables: the company's parameter, else the user's collection place
// for the invoice's company, else the current company.
qint64 EmpresaLocalDoTitulo(TDatabase *db, qint64 empresaAtual, qint64 empresaNota);
// Whether the invoice is a freight document of a carrier with instalment rules (used by the
// installation): its due dates are then written automatically, one per rule.
bool ParcelasFreteAutomaticas(TDatabase *db, qint64 nota);
// Writes the carrier's instalments in one transaction (the species right checked first) and
// answers their keys; any failure leaves none.
QList<qint64> GravaParcelasFrete(TDatabase *db, qint64 nota, const ValoresVencimento &v, qint64 credor, qint64 local);
// The species of a title entered through the payables screens: the entry category's, else the
// company's default, whichever the user may use; raises the refusal when neither.
qint64 EspecieDoTitulo(TDatabase *db, qint64 nota);
// The number of the invoice's next title (the company's complement rule).
QString NumeroDoTitulo(TDatabase *db, qint64 nota);

// The first due date of the payment schedule of the purchase processes of the invoice's delivered
// orders (issue date plus the payment form's days, none before the issue date); without schedule,
// the issue date plus the company's minimum term when that is above zero; else a null date.
QDate VencimentoOrdemCompra(TDatabase *db, qint64 nota);
// The first due date of a customer return's payment condition: the issue date plus the fewest days
// of the instalments of the condition of the sales orders its occurrence reports return; invalid
// when there is none.
QDate VencimentoDevolucao(TDatabase *db, qint64 nota);
// The due date proposed for a new title: the entry date plus the company's minimum term (the
// entry date without one), or the purchase terms' date (a customer return's: its sales orders'
// payment condition) when later. `dosDocumentos` tells whether the documents gave a date (without
// one the clerk types the due dates).
struct VencimentoProposto {
    QDate data;
    bool dosDocumentos = false;
};
VencimentoProposto VencimentoDoTitulo(TDatabase *db, qint64 nota);

// The advance and contract titles the invoice may still use (the dialog "Titulo Adiantamento"):
// the statement, parameters :CGC_FORNECEDOR and :CODIGO_EMPRESA.
QString SqlTitulosAdiantamento();
// Links settled advances to the invoice in the given order; raises at the first one not settled
// (those before it stay linked).
void VinculaAdiantamentos(TDatabase *db, qint64 nota, const QList<qint64> &titulos);
// The advance or contract title no longer pays the invoice (the title itself stays).
void DesvinculaTitulo(TDatabase *db, qint64 nota, qint64 titulo);
// Every due date of an invoice with automatic freight instalments: advance and contract titles
// unlinked, the others deleted, in one transaction.
void ExcluiTitulosFrete(TDatabase *db, qint64 nota);

}  // namespace notaentrada

#pragma once
// The purchase orders an incoming invoice delivers: finding a pending order of the invoice
// supplier's family by its document number, and linking or unlinking it with the checks of the
// link (several orders per invoice only where the company allows it, the order of the supplier's
// family, an order not issued after the invoice where the category validates it).
#include "Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class TDatabase;

namespace notaentrada {

struct OrdemCompra {
    int ano = 0, numero = 0;
    QString documento, processo;
    QDate emissao;
    QVariant empenho;
    Currency valor;  // the order's total by its index on the invoice's issue date
};

// A pending order (items still awaited, sent, approved, not settled) of the supplier's family by
// its document number (blanks around ignored).
std::optional<OrdemCompra> BuscaOrdemPendente(TDatabase *db, qint64 nota, const QString &documento);
// Links the order of that document number to the invoice; raises the refusal of the link.
OrdemCompra VinculaOrdemCompra(TDatabase *db, qint64 nota, const QString &documento);
void DesvinculaOrdemCompra(TDatabase *db, qint64 nota, int ano, int numero);
// The lookup of the orders the invoice (:N) may deliver: the pending orders of its company and of
// its supplier's family not linked to an invoice still open (this one included), one row each,
// the document number in the second column. Filled with :WordSearch over the document number.
QString SqlPesquisaOrdensCompra();

}  // namespace notaentrada

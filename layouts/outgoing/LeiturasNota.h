#pragma once
// Readings of an invoice and of its order that several outgoing forms print.
#include <QString>

class TQuery;

namespace saida {

// Opens `q` for invoice `nota` (its parameter :sequencial_nota_saida, bound as bigint), with the
// statement `sql` when one is given, else with its own; `q` is closed first.
TQuery &AbreDaNota(TQuery &q, qint64 nota, const QString &sql = {});

// The contract number of invoice `nota` (erp_pcp.numero_contrato); empty when it has none.
QString NumeroContrato(qint64 nota);
// The invoice note of order `pedido` (observacao_nota) without its carriage returns; empty when
// the order has none.
QString ObservacaoNotaPedido(qint64 pedido);

}  // namespace saida

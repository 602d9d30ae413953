#pragma once
// Readings of an invoice's order that the foot of several outgoing forms prints.
#include <QString>

namespace saida {

// The contract number of invoice `nota` (erp_pcp.numero_contrato); empty when it has none.
QString NumeroContrato(qint64 nota);
// The invoice note of order `pedido` (observacao_nota) without its carriage returns; empty when
// the order has none.
QString ObservacaoNotaPedido(qint64 pedido);

}  // namespace saida

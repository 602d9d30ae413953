#pragma once
// Items of the invoices built by hand from a load list: each item takes free batches of the load
// list (of its order item, of its product on a distributed load list, or of every composition
// child), which weigh it; the balance of the order and the ICMS group are checked first; the
// item, its batches and the invoice's totals and weights are written in one transaction.
// Removing an item frees its batches and brings the invoice's totals and weights up to date.
#include "Currency.h"

#include <QString>

namespace romaneio {

struct ItemNotaManual {
    qint64 notaSaida = 0;
    qint64 sequencialRomaneio = 0;
    qint64 sequencialProduto = 0;
    qint64 sequencialItemPedido = 0;  // the order item (normal load list)
    bool distribuido = false;         // distributed load list: batches of the product on any order
    Currency quantidade;
    Currency valorUnitario;
    Currency desconto;                // percent
    QString tipoUnidade = QStringLiteral("P");  // 'U' unit, 'P' weight
    int categoria = 0;
    int cliente = 0;
    Currency freteNota;               // freight of the invoice's order, added to its total
};

struct ResultadoItemNota {
    QString erro;  // the message of a refusal; nothing written then
    qint64 idItem = 0;
    Currency pesoBruto, pesoLiquido;  // of the item
};

ResultadoItemNota AdicionaItemNotaSaida(const ItemNotaManual &item);
void RemoveItemNotaSaida(qint64 idItemSaidaProduto, Currency freteNota = {});

// The invoice's taxation (ICMS of its items and totals) by the database package, in one
// transaction (a savepoint inside a caller's); nothing for key 0.
void TributaNotaSaida(qint64 notaSaida);

}  // namespace romaneio

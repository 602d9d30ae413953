#pragma once
// Transport-document data of a load list: the toll-voucher check, the defaults of cargo type,
// predominant product and trip postal codes, and the batch-formation links of export order items
// (checked per row and stored all or nothing, replacing an earlier link of the same item,
// invoice and material).
#include "Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

class TQuery;

namespace romaneio {

// A toll voucher needs both CNPJs, the voucher number and the value; empty when accepted.
QString ValidaValePedagio(const QString &fornecedorCnpj, const QString &numeroComprovante, const QString &responsavelCnpj,
                          const QVariant &valor);

// Fills, on the desk's load-list row in edit, only what is empty: cargo type and predominant
// product from the billing parameters (TIPO_CARGA, SEQ_PRODUTO_PREDOMINANTE), and with
// PREENCHER_CEP_AUTOMATICAMENTE = 1 the initial postal code (the company's) and the final one
// (the client of the first order loaded).
void PreencheDadosTransporte(TQuery *romaneio, TQuery *parametros);

struct ItemRemessaLote {
    qint64 sequencialItemPedido = 0;
    qint64 codigoMaterial = 0;
    qint64 sequencialNotaSaida = 0;
    Currency saldoRemessa;
    Currency qtdeExportada;
    QString numeroRE;
};
// A row of the dialog: exported quantity within the batch's balance and an RE number.
QString ValidaItemRemessaLote(const ItemRemessaLote &item);
// The confirmation: order, invoice, RE and items present, and every row valid; then all links
// are written in one transaction. Empty when stored, otherwise the message (nothing stored).
QString GravaRemessaFormacaoLote(qint64 sequencialPedido, qint64 numeroNFe, const QString &numeroRE,
                                 const QList<ItemRemessaLote> &itens);

}  // namespace romaneio

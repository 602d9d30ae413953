#pragma once
// The steps the host program performs between the libraries' screens, written from what those
// screens read: an order approved (its credit and price release), a load list shipped (what
// the truck carries, its plate and carrier) and a batch of payable titles formed for the
// remittance. Each step runs in one transaction of the host's connection and answers with the
// clerk's message; the screens (menu "Operações" of the main window) only gather what it takes.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class QWidget;

struct ResultadoEtapa {
    bool ok = false;
    QString mensagem;  // what the clerk is told, in Portuguese
};

// Approves order `sequencialPedido`: it must be closed, pending (situation 'E'), have items and a
// client the tax registry did not block; its items priced below their minimum get the price
// release the order screens look for (erp_ven.liberacao_preco of the item at its price, by the
// session's user), then the order is 'A', which the load-list screens take.
ResultadoEtapa AprovaPedido(QSqlDatabase &conexao, qint64 sequencialPedido);

// What the truck of a load list carries: per item, the units and the weight shipped.
struct ItemExpedido {
    qint64 sequencialItemPedido = 0;
    QString quantidade;  // units (boxes), as typed ("10" or "10,5"); empty: as ordered
    QString peso;        // kilograms, as typed; empty: the ordered quantity of a weight item
};
struct Expedicao {
    qint64 romaneio = 0;
    QString placa, ufPlaca;
    qint64 transportadora = 0;  // 0: none
    int modalidadeFrete = 0;    // the NF-e's freight modality (0 to 4, 9)
    QList<ItemExpedido> itens;  // items left out ship as ordered
};

// Ships load list `e.romaneio`: every item of its approved orders is marked shipped with its
// units and weight, the orders shipped, the load list given its plate, state, carrier and freight
// modality. Refused when the load list does not exist, is cancelled, has no approved order, when
// a weight item ships without weight or a typed number is not one.
ResultadoEtapa ExpedeRomaneio(QSqlDatabase &conexao, const Expedicao &e);

// Forms an approved electronic-payment batch on account `conta` for `data` with the payment
// instructions of the given payable titles at the account's bank (their open value), numbered by
// the batch sequence; `lote` receives its key. Refused for a title settled, already in a batch
// not yet answered, or without a payment instruction at that bank.
ResultadoEtapa FormaLotePagamento(QSqlDatabase &conexao, qint64 conta, const QDate &data, const QList<qint64> &titulos,
                                  qint64 *lote = nullptr);

// The screens of the three steps, modal over `parent`.
void MostraAprovacaoPedido(QWidget *parent, QSqlDatabase &conexao);
void MostraExpedicaoRomaneio(QWidget *parent, QSqlDatabase &conexao);
void MostraFormacaoLote(QWidget *parent, QSqlDatabase &conexao);

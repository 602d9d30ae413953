#pragma once
// Re-invoicing of the goods of an occurrence report: the order that re-invoices them is put on a
// load list of its own (the report's open one, or a new one) and linked to the report; the undo
// removes the order again. The routines work on the re-invoicing context: the screen that holds
// the report being re-invoiced.
#include <QString>
#include <QVariantMap>

class TQuery;

struct TContextoRefaturamento {
    // The report: ID_BOLETIM_OCORRENCIA_DEV, PENDENTE_REFATURAMENTO, DESC_RAFATURAMENTO.
    TQuery *Boletim = nullptr;
    // The order row (CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA).
    TQuery *Pedido = nullptr;
    // The load-list data typed on the screen: uf_placa, codigo_veiculo, placa_veiculo,
    // placa_carreta, placa_carreta2, numero_lacre, sequencial_transportadora (lower-case keys).
    QVariantMap Romaneio;
    // Off: the undo also marks the report as no longer pending re-invoicing.
    bool Flag = true;
};

// The load list of a link of the report whose order is neither invoiced nor has a cancelled
// invoice; 0 when there is none.
qint64 RomaneioAbertoBoletim(const TContextoRefaturamento &contexto, qint64 idBoletim);
// Puts the order on the report's open load list, or on a new one, and links them.
void IncluiPedidoRefaturamento(TContextoRefaturamento &contexto, qint64 sequencialPedido, qint64 idBoletim);
void VinculaPedidoRefaturadoBoletim(TContextoRefaturamento &contexto, qint64 sequencialRomaneio,
                                    qint64 sequencialPedido, qint64 idBoletim);
// Removes the order with its items and its links (and, with the flag off, clears the report's
// pending mark).
void DesfazPedidoRefaturamento(TContextoRefaturamento &contexto, qint64 sequencialPedido);
void AtualizaSituacaoRefaturamento(TContextoRefaturamento &contexto);
// A vehicle plate of exactly seven characters gets a blank after the letters ("ABC1234" ->
// "ABC 1234"); other plates stay as they are.
QString FormataPlaca(const QVariant &placa);

#pragma once
// The incoming invoice the payables screens work for. While the incoming-invoice detail exists it
// registers a provider of its current invoice here (and clears it when it is released); the
// payables list and editor then take the invoice's data for a new title.
#include "Currency.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

struct NotaEntradaEmContexto {
    qint64 SequencialNotaEntrada = 0;
    qint64 CodigoEmpresa = 0;
    QVariant CodigoFornecedor, CodigoCliente;  // null when absent
    Currency ValorTotal;
    qint64 NotaEntrada = 0;                     // the invoice number
    QVariant SequencialCategoriaEntrada;
    QString Especie;
    QString flag;                               // "Adiciona", "AdicionaImpostoRetido", ...
    QString InsereDataVencimentoTitulo;         // empty: a new title's due dates stay empty
};

using ProvedorNotaEntrada = std::function<NotaEntradaEmContexto()>;

// The registered provider (empty: no invoice context).
ProvedorNotaEntrada &F_Nota_Entrada_Detalhe_Novo();
// The invoice of the context, when there is one.
std::optional<NotaEntradaEmContexto> NotaEntradaAtual();

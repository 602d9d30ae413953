#pragma once
// The overdue-client check of every way of putting an order on a load list (the order list's
// check, the add-order screens, the billing desk's assembly tab).
//
// With VALIDA_CLIENTE_DEV_ROMANEIO = 1 in the company's sales parameters, the client's debts at
// the company are its open receivable titles of boleto or portfolio species due before the server's
// day and its open post-dated cheques returned by the bank (a movement of type 2 with a return
// reason), due or not. With a debt the clerk is asked about the oldest one; on "Yes" a supervisor
// logs in and must hold PERMITE_CLIENTE_DEV_ROMANEIO, read for the user the login confirmed.
#include "DateTime.h"

#include <QDate>
#include <QString>

#include <optional>

namespace pedido {

struct TDebitoCliente {
    QString codigoCliente;
    QString razaoSocial;
    QString numero;  // title number, or the cheque's number
    QDate vencimento;
    double valor = 0;
};

// The client's oldest debt at the company (none while the company does not check).
std::optional<TDebitoCliente> DebitoMaisAntigoCliente(qint64 codigoEmpresa, qint64 codigoCliente);

// Who put the order on the load list: the clerk, or the supervisor who allowed an overdue client.
struct TInclusaoCliente {
    bool permitido = false;
    QString usuario;
    TDateTime data = 0;
};

// The check with its question and the supervisor's consent; an error while the login is shown
// stops the caller silently.
TInclusaoCliente ValidaClienteInadimplente(qint64 codigoEmpresa, qint64 codigoCliente);

}  // namespace pedido

#pragma once
// Putting orders on a load list (the add-order screens of the order list, with and without a
// loading order per call): creating the load list, the overdue-client check with the supervisor's
// consent before every order is attached (on every way of attaching, ">>" on a shown load list
// included), the inclusion user and time written with each order, the cost-object check of the
// loading-order variant, the marchant rules, removing orders, renumbering the loading order and
// sending the load list to shipping in one transaction.
#include "DateTime.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace romaneio {

// Who accepted an order on a load list: the clerk, or the supervisor who allowed an overdue client.
struct InclusaoRomaneio {
    bool permitido = false;
    QString usuario;
    TDateTime data = 0;
};
using VerificaClienteRomaneio = std::function<InclusaoRomaneio(qint64 codigoEmpresa, qint64 codigoCliente)>;

// The overdue-client check: with VALIDA_CLIENTE_DEV_ROMANEIO = 1 a client with an overdue
// receivable title (boleto or portfolio, not settled, due before today, of the company) needs the
// clerk's "Yes" and a supervisor who logs in and has PERMITE_CLIENTE_DEV_ROMANEIO; the right is
// read for the session user the login confirmed.
InclusaoRomaneio ValidaClienteInadimplenteRomaneio(qint64 codigoEmpresa, qint64 codigoCliente);

struct PedidoRomaneio {
    qint64 sequencialPedido = 0;
    qint64 codigoEmpresa = 0;
    qint64 codigoCliente = 0;
};

// What the add action does with the marchant orders among those selected for a new load list.
enum class RegraMarchant { Todos, SoMarchant, SemMarchant, Recusa };
RegraMarchant ClassificaMarchant(int quantidadeMarchant, int quantidadeOutros);
// The same rule of the loading-order variant: any marchant order must go alone.
RegraMarchant ClassificaMarchantCarregamento(int quantidadeMarchant, int quantidadeOutros);

// A new load list for the order (company, date, exit date, region, creator, cost object and
// freight modality of the order or the company's default). Its key.
qint64 CriaRomaneio(qint64 sequencialPedido);

// Attaches the orders one by one, each after the overdue-client check; an order refused stays
// available. `ordemFixa`: the loading order written on every order of the call (loading-order
// variant); without it each order keeps the one it has. The orders attached.
QList<qint64> IncluiPedidosRomaneio(qint64 sequencialRomaneio, const QList<PedidoRomaneio> &pedidos,
                                    std::optional<int> ordemFixa = std::nullopt,
                                    const VerificaClienteRomaneio &verifica = ValidaClienteInadimplenteRomaneio);

// The first order whose category's cost object differs from the load list's, with the message;
// empty when all agree.
QString ValidaObjetoCustoRomaneio(const QList<qint64> &pedidos, qint64 sequencialRomaneio);

// Loading orders 1..n in the load list's order (loading order, 0 last, then order number).
void RenumeraOrdemCarregamento(qint64 sequencialRomaneio);

// Removes orders from the load list; an invoiced order refuses the whole removal (message). A
// load list left empty is deleted when the current user created it. True when removed.
bool RemovePedidosRomaneio(qint64 sequencialRomaneio, const QList<qint64> &pedidos);

// Sends the load list to shipping in one transaction: with UTILIZA_ORDEM_ENTREGA = 1 the loading
// order is reversed into the delivery order; then EXPEDIDO = 1 and the observation. False (with
// the warning) when the company has no sales parameters.
bool EnviaExpedicao(qint64 sequencialRomaneio, qint64 codigoEmpresa, const QString &observacoes);

// Back to shipping from the orders of a load list: an invoiced order is refused (message);
// otherwise EXPEDIDO := 0. True when done.
bool VoltaParaExpedicao(qint64 sequencialPedido);

// Route planners: a load list with an order sent to (or returned from) a route planner is
// integrated; changing its load needs PERMITE_ALTERAR_ROM_INTEGRADO of the database user.
struct RoteirizacaoRomaneio {
    bool integrado = false;
    QString roteirizador;  // "Roteirizador", "Roteirizador Visilog", "Pathfind" by the company's export layout
    bool permiteAlterar = false;
    bool bloqueia() const { return integrado && !permiteAlterar; }
};
RoteirizacaoRomaneio VerificaRoteirizacao(qint64 sequencialRomaneio);
// False (after the warning) when the user may not change the load list's load.
bool VerificaPermissaoRoteirizacao(qint64 sequencialRomaneio);

// The client-status check of the load list's orders in the taxpayer registry before it goes to
// shipping: false (after its message) when a client is blocked, or when orders could not be
// consulted and their release was refused.
bool ConsultaClientesSefazExpedicao(qint64 sequencialRomaneio, QObject *owner);

}  // namespace romaneio

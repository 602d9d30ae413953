#pragma once
// Distribution of a marchant order's goods to the representative's clients: what remains to be
// distributed per product (composed products counted by their children), the client check, the
// header kept once per order and client, the item quantity checks (an item being modified
// credits its own quantity), undoing one distribution, leaving the screen (empty headers
// dropped) and the weight proposals of the weight variant.
#include "Currency.h"

#include <QString>
#include <QVariant>

namespace romaneio {

// Remaining quantity per product of an order (parameter SEQUENCIAL_PEDIDO): SEQUENCIAL_PRODUTO,
// CODIGO_PRODUTO, DESCRICAO, VALOR_UNITARIO (highest item price), QUANTIDADE (order quantity minus
// what its distributions hold), only products with something left.
extern const char *const SqlProdutoDistribuir;

// The remaining quantity of one product of the order (0 when none).
Currency RestanteDistribuir(qint64 sequencialPedido, qint64 sequencialProduto);

// The client (by entity code) serves the order's representative and is not blocked.
bool ClienteDoAgente(qint64 sequencialPedido, qint64 codigoEntidade);

// The order's distribution for the client, created when there is none (in one transaction); its key.
qint64 GravaCabecalhoDistribuicao(qint64 sequencialPedido, qint64 codigoCliente, const QVariant &condicaoPagamento);

// Checks an item before it is stored: quantity above 0 and not above what remains plus the
// quantity the item held before (`credito`, 0 for a new item). Empty when accepted, otherwise the
// message; `maximo` receives the quantity allowed.
QString ValidaItemDistribuicao(qint64 sequencialPedido, qint64 sequencialProduto, Currency quantidade, Currency credito,
                               Currency *maximo = nullptr);

// Stores an item of a distribution; its key.
qint64 GravaItemDistribuicao(qint64 idDistribuicao, qint64 sequencialProduto, Currency quantidade, Currency valorUnitario,
                             const QVariant &pesoMarchant = {});

// Deletes one distribution with its items.
void DesfazDistribuicao(qint64 idDistribuicao);

// Leaving the screen: whether goods remain undistributed; the headers left without items are
// deleted (their number).
bool RestamItensDistribuir(qint64 sequencialPedido);
int ExcluiDistribuicoesSemItens(qint64 sequencialPedido);

// Weight variant: the weight proposed for an item; none (`proposto` false) for the first item of
// a product (nothing of it distributed yet). `regra`: 0 product average, 1 shipped average, 2 the
// average still to distribute (times 1 when the quantity is below 1).
Currency PesoPropostoMarchant(int regra, Currency pesoMedioProduto, Currency pesoMedioEmbarcado, Currency pesoMedioDistribuir,
                              Currency quantidade, bool jaDistribuido, bool *proposto);

}  // namespace romaneio

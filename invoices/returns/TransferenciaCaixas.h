#pragma once
// Moving shipped boxes (rows of erp_ven.item_pedido_lote) from the items of one order to the
// items of another, on the local database or on the central site. No widgets: the transfer
// screen and the goods-return wizard call these routines.
//
// An order lives "LOCAL" (found in this database) or "REMOTO" (found only on the central site).
// A move that writes on both databases commits in two phases: the central site's work is
// prepared, the local transaction commits together with a decision row, and the central site
// is then committed. When the work stops between the two commits, the prepared central
// transaction is settled later by ResolvePendentesSiteCentral from the decision rows, so neither
// site keeps half of a move.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace devolucao {

inline const QString kLinkLocal = QStringLiteral("LOCAL");
inline const QString kLinkRemoto = QStringLiteral("REMOTO");

// Name of the TDatabase of the central site. Opened on first use from the settings
// (organisation "Brumalis", application "ERP", group "SiteCentral": "Servidor" as
// [host[:port]/]database, "Usuario") and the password (SenhaSiteCentral); a TDatabase named
// "MASTER" that is already connected is used as it is. Empty when no central site is configured:
// this database is the central site and the second write is skipped.
QString SiteCentral();

// The central site's password, kept in "ERP-SiteCentral.senha" beside the settings file,
// readable by its owner only. A password still in the setting "SiteCentral/Senha" moves there
// when first read.
QString SenhaSiteCentral();
void GravaSenhaSiteCentral(const QString &senha);

// Where an order lives: kLinkLocal, kLinkRemoto or empty when found on neither site. The
// condition excludes invoiced orders ("F") unless `aceitaFaturado`, and cancelled ones ("C")
// when `recusaCancelado`. Fills the customer's name when found.
QString LocalizaPedido(double pedido, bool aceitaFaturado, bool recusaCancelado, QString *cliente = nullptr);

// One box as the transfer grids show it.
struct Caixa {
    qint64 idItemPedidoLote = 0;
    qint64 sequencialItemPedido = 0;
    QString numeroCaixa;
    qint64 produtoExpedido = 0;  // the box's product
    QString produto;             // "00000123 - DESCRIÇÃO"
};

// The name of the TDatabase that holds the orders of a link.
QString BancoDoLink(const QString &link);

// The grid text of an order's boxes: :sequencial_pedido, :codigo_produto (0 = every item); one
// row per box with id_item_pedido_lote, sequencial_item_pedido, numero_caixa, produto, peso,
// data_producao, quantidade, codigo_sif, produto_pedido, produto_expedido.
QString SqlCaixasDoPedido();

// The boxes of an order (every item when `codigoProduto` is 0), read on the order's site.
QList<Caixa> CaixasDoPedido(double pedido, qint64 codigoProduto, const QString &link);

struct Movimento {
    double pedidoOrigem = 0;
    double pedidoDestino = 0;
    QString linkOrigem;
    QString linkDestino;
    double itemDestino = 0;  // target item; 0: any item of the product
    bool devolucao = false;     // run by the goods-return wizard
    bool cancelamento = false;  // run by invoice cancellation
};

struct ResultadoMovimento {
    QStringList caixasMovidas;  // box numbers, in the order moved
    QString produtosFaltantes;  // message for the boxes without a target item; empty when none
};

// Moves `caixas` (the selected rows of the source grid) as one action: every moved box gets a
// label-control row (or loses the one of the opposite move), the shipped quantities of the
// touched items are recomputed on their sites. Refusals raise Exception with the user's text;
// a database error rolls back every box of the action on both sites and raises again.
ResultadoMovimento TransferirCaixasPedido(const Movimento &m, const QList<Caixa> &caixas);

// True when an item of the order has a product shipped as its composition (composed or
// virtually composed) or a product of a substitute group: such boxes move item by item.
bool PedidoComCompostoOuSimilar(double pedido, const QString &link);
bool PedidoComComposto(double pedido, const QString &link);
bool PedidoComSimilar(double pedido, const QString &link);

// After an invoice cancellation's transfer: true when no box is left in the origin order. With
// composed or similar products the order must also have items at all.
bool TransferenciaFinalizada(double origem, const QString &link, bool compostoOuSimilar);

// Undoes an invoice cancellation's transfer: every box of `destino` goes back to `origem`.
// True when done or when either order is 0. With composed or similar products nothing is moved:
// false, with the user's message in `erro`, while `destino` still holds a box. Boxes whose
// product has no item in `origem` stay and are named in `faltantes`.
bool DesfazerTransferencia(double origem, double destino, QString *erro, QString *faltantes = nullptr);

// Inside a goods return (Movimento::devolucao with a transaction open on this database) a move
// is one level of the return's transaction and its central part stays prepared: the return
// settles it with ConcluiCentralPendentes after its own commit (true) or rollback (false).
void ConcluiCentralPendentes(bool confirma);

// Settles prepared central transactions left by an interrupted move: committed when the local
// decision row exists, rolled back otherwise. Returns how many were settled.
int ResolvePendentesSiteCentral();

// The same before boxes are read (the box grids, CaixasDoPedido) and when a library loads, so a
// move killed between its two commits shows on one site only from the next look on: a central
// site that cannot be reached now is left for the next look (-1) instead of failing the caller.
int ResolvePendentesSiteCentralSePossivel();

// Test seam: called at the named steps of a move ("escrita_local", "escrita_central",
// "preparacao", "confirmacao_local", "confirmacao_central"); throwing interrupts the move there.
extern std::function<void(const char *etapa)> g_etapaTransferencia;

}  // namespace devolucao

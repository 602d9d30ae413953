// The order editor's product cuts.
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "TQuery.h"
#include "U_CortesProdutos.h"

using pedidodetalhe::U;

// An item may be cut while it has no lots. The LEFT JOIN keeps an item without lots as a row with
// count 0, and an item that is not found gives no row; both return true. The name argument is not
// used: the message takes code and name from the query.
bool TF_DigitacaoPedidoDetalhe::PermiteCortarItem(const QString &, double idItem)
{
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT p.codigo_produto || ' - ' || p.nome AS produto, count(l.sequencial_item_pedido) AS lotes"
        " FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
        " LEFT JOIN erp_ven.item_pedido_lote l ON l.sequencial_item_pedido = i.sequencial_item_pedido"
        " WHERE i.sequencial_item_pedido = :ITEM GROUP BY p.codigo_produto, p.nome"));
    Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(qint64(idItem));
    Q_Execucao->Open();
    const bool emExpedicao = !Q_Execucao->IsEmpty() && Q_Execucao->FieldByName("LOTES")->AsInteger() > 0;
    const QString produto = Q_Execucao->IsEmpty() ? QString() : Q_Execucao->FieldByName("PRODUTO")->AsString();
    // Both values are copied out before the close, as the message needs the product text
    // afterwards.
    Q_Execucao->Close();
    if (!emExpedicao)
        return true;
    MessageDlg(U("ATENÇÃO: O produto ") + produto
                   + U(" encontra-se em expedição! Não será possível realizar o corte de produtos."),
               mtInformation, {mbOK});
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(TObject *)
{
    if (!btnCortarProdutoPedido->isEnabled() || Q_Item_Pedido->IsEmpty())
        return;
    // A refusal has already been explained to the user by PermiteCortarItem, so the click just
    // ends.
    if (!PermiteCortarItem(Q_Item_Pedido->FieldByName("NOME")->AsString(),
                           Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat()))
        return;
    auto *dialogo = CreateForm<TF_DigitacaoPedidoCorteProduto>(this, this);
    try {
        dialogo->ShowModal();
    } catch (...) {
        // A dialog that fails may already have changed items, so the items and credit are reloaded
        // on this path too before the error goes on.
        dialogo->Release();
        AbreItens();
        AtualizaCreditoCliente();
        throw;
    }
    dialogo->Release();
    AbreItens();
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(TObject *)
{
    // No current item is needed here, unlike btnCortarProdutoPedidoClick: only the button's state
    // decides.
    if (!btnListaCortesProdutos->isEnabled())
        return;
    auto *lista = CreateForm<TF_DigitacaoPedidoListaCortesProdutos>(this, this);
    try {
        lista->ShowModal();
    } catch (...) {
        lista->Release();
        AbreItens();
        AtualizaCreditoCliente();
        throw;
    }
    lista->Release();
    AbreItens();
    AtualizaCreditoCliente();
}

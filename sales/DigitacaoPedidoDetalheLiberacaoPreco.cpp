// The order editor's request for the release of a sale price below the minimum, and the grid's
// message about it.
#include "U_DigitacaoPedidoDetalhe.h"

#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "ExtCtrls.h"
#include "TQuery.h"
#include "U_LiberacaoTelaPedido.h"

using pedidodetalhe::U;

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(TObject *)
{
    if (Q_Item_Pedido->IsEmpty())
        return;
    TQuery *m = M();
    if (m->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat() > 0) {
        MessageDlg(U("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"), mtError,
                   {mbOK});
        Abort();
    }
    TQuery *i = Q_Item_Pedido;
    TLiberacaoTelaPedido r;
    r.CODIGO_CLIENTE = m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsFloat();
    r.CODIGO_EMPRESA = m->FieldByName("CODIGO_EMPRESA")->AsFloat();
    r.CODIGO_REPRESENTANTE = m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->AsFloat();
    r.SEQUENCIAL_TABELA_PRECO = m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsFloat();
    r.NUMERO_TABELA = m->FieldByName("NUMERO_TABELA")->AsFloat();
    r.CODIGO_PRODUTO = i->FieldByName("CODIGO_PRODUTO")->AsFloat();
    r.PRECO_LIBERADO = i->FieldByName("VALOR_UNITARIO")->AsFloat();
    r.DATA = m->FieldByName("DATA_EMISSAO")->Value().toDate();
    const QString tipo = m->FieldByName("TIPO_QTDE_NEGOCIADA")->AsString();
    r.PESO_MINIMO_LIBERACAO = tipo == "P"   ? m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat()
                              : tipo == "I" ? i->FieldByName("QUANTIDADE_ITEM_FATOR")->AsFloat()
                                            : 0;
    r.SEQUENCIAL_CONDICAO_PAGAMENTO = m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat();
    r.CODIGO_CONDICAO_PAGAMENTO = m->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString();
    r.SEQUENCIAL_ITEM_PEDIDO = i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat();
    r.CODIGO_CLIENTE_PEDIDO = m->FieldByName("CODIGO_CLIENTE")->AsFloat();
    r.CODIGO_REPRESENTANTE_PEDIDO = m->FieldByName("CODIGO_REPRESENTANTE")->AsFloat();
    r.SEQUENCIAL_PRODUTO = i->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat();
    r.QUANTIDADE_PREVISTA_PEDIDO = m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat();
    try {
        SolicitaLiberacaoPreco(this, r);
    } catch (...) {
        AbreItens();
        throw;
    }
    AbreItens();
}

void TF_DigitacaoPedidoDetalhe::AtualizaMensagemGrid()
{
    // The note under the grid, for users who may release prices, when a row is priced below its
    // minimum.
    bool abaixo = false;
    if (Q_Item_Pedido->Active() && vPERMITE_LIBERAR_PRECO_VENDA)
        for (int row = 0; row < Q_Item_Pedido->RecordCount(); ++row)
            abaixo = abaixo || Q_Item_Pedido->ValueAt(row, Q_Item_Pedido->FieldByName("VALOR_UNITARIO")).toDouble()
                                   < Q_Item_Pedido->ValueAt(row, Q_Item_Pedido->FieldByName("PRECO_MINIMO")).toDouble();
    pnlMensagemGrid->SetVisible(abaixo);
}

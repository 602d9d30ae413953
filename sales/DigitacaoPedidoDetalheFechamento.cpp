// The order editor's closing and reopening of an order, and the automatic closing.
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "Math.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

using pedidodetalhe::U;

// Closes and reopens the order in the editor, with the button's caption as the switch: "&Fechar"
// closes, another caption reopens. A close runs the minimum-value check, the card link step and
// FechaPedido, which saves the order, calls the database's closing function and leaves the row in
// edit with FECHADO = 1. ReabrePedido goes through its refusals before calling the reopening
// function and puts FECHADO back to 0. Both swap the caption, which ValidaFecharAutomatico also
// reads before it runs the click by code. A refusal shows its message and leaves through Abort, so
// the steps after it don't run.
void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(TObject *Sender)
{
    TQuery *m = M();
    if (B_FecharPedido->Caption() != "&Fechar") {
        ReabrePedido();
    } else {
        // A row still in edit is posted before the checks, so the typed distribution is stored
        // before the order closes. FechaPedido repeats this for callers that don't come through
        // here.
        if (m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1 && Q_ItemDistribuicaoRede->Active()
            && Q_ItemDistribuicaoRede->State() == dsEdit)
            Q_ItemDistribuicaoRede->Post();
        // Must come before ValidaPedidoMinimo, which refuses a low value only while GravandoPedido
        // or FechandoPedido is set.
        FechandoPedido = true;
        ValidaPedidoMinimo();
        GeraSuperLinkCartao();
        FechaPedido();
        // FechaPedido can return without closing, so FECHADO is tested again. Sender limits the
        // leaving of the form to this button, and ValidaFecharAutomatico passes the same button to
        // get it too.
        if (m->FieldByName("FECHADO")->AsInteger() == 1 && Sender == B_FecharPedido) {
            if (m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1) {
                Q_BuscaSituacao->Close();
                Q_BuscaSituacao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
                Q_BuscaSituacao->Open();
                // No row gives an empty text, which matches neither letter below, so no message is
                // shown.
                const QString situacao = Q_BuscaSituacao->IsEmpty() ? QString() : Q_BuscaSituacao->FieldByName("SITUACAO")->AsString();
                if (situacao == "E")
                    MessageDlg(U("Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no "
                                 "momento da aprovação a distribuição será gerada automativamente!"),
                               mtWarning, {mbOK});
                else if (situacao == "C")
                    MessageDlg(U("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."),
                               mtInformation, {mbOK});
            }
            Close();
        }
    }
    AtualizaBotaoFecharPedido();
    AplicaBotoesItem();
    // Tested after the caption has been swapped, so the button follows the new state: enabled for
    // an open order that has no order of origin.
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == "&Fechar" && m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    atualizaSituacao();
    // Comes after the refreshes above, so B_Novo ends up disabled whatever they did to it.
    if (FEdicaoDoRomaneio)
        B_Novo->SetEnabled(false);
}

// Works only on a main row in edit. Otherwise it refreshes the price grid, clears exibeMensagem
// and returns with the order still open, so a caller has to read FECHADO to know the result.
void TF_DigitacaoPedidoDetalhe::FechaPedido()
{
    TQuery *m = M();
    MainTable = m;
    if (Q_ItemDistribuicaoRede->Active() && Q_ItemDistribuicaoRede->State() == dsEdit)
        Q_ItemDistribuicaoRede->Post();
    if (!EmEdicaoPedido()) {
        AtualizaPrecoMinimoGrade();
        exibeMensagem = false;
        return;
    }
    // Cleared before the save, so without the tick in CheckBox1 the order is stored with no
    // delivery date.
    if (!CheckBox1->Checked() && !m->FieldByName("DATA_ENTREGA")->IsNull())
        m->FieldByName("DATA_ENTREGA")->Clear();
    // The row is saved so that the database function works on what was typed, then put back in
    // edit because fields are still set below.
    Grava();
    m->Edit();
    if (tabRemessaContaOrdem->TabVisible() && m->FieldByName("CODIGO_CLIENTE_REMESSA")->AsFloat() <= 0) {
        MessageDlg(U("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."),
                   mtWarning, {mbOK});
        Abort();
    }
    // An empty dataset is loaded once more before refusing, since the items may be stored but not
    // loaded.
    if (Q_Item_Pedido->IsEmpty()) {
        AbreItens();
        if (Q_Item_Pedido->IsEmpty()) {
            MessageDlg(U("Atenção! É Necessário informar os itens do pedido."), mtWarning, {mbOK});
            Abort();
        }
    }
    const bool mix = F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto;
    // With 100 planned and 80 in the items the close is refused; with 120 in the items it goes on.
    if (mix && m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() > Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat()) {
        MessageDlg(U("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista "
                     "para realizar o Fechamento do Pedido!"),
                   mtError, {mbOK});
        Abort();
    }
    {
        // The closing is committed before the row is marked. If the function throws, FECHADO and
        // the caption are not changed here.
        TTransactionScope transacao(m->Database());
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral("SELECT erp_ven.pedido__fechar(:SEQUENCIAL_PEDIDO)"));
        Q_Execucao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_Execucao->ExecSQL();
        transacao.Commit();
    }
    // The items have reached the planned quantity by now, so it is raised to their rounded total:
    // 100 planned with 120.6 in items becomes 121.
    if (mix)
        m->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(double(Round(Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat())));
    m->FieldByName("FECHADO")->SetAsInteger(1);
    Grava();
    m->Edit();
    // Set again after the save, so the row stays in edit still marked as closed for the code that
    // reads it next.
    m->FieldByName("FECHADO")->SetAsInteger(1);
    btnCalcular->SetEnabled(false);
    B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
    AtualizaPrecoMinimoGrade();
    exibeMensagem = false;
}

void TF_DigitacaoPedidoDetalhe::ReabrePedido()
{
    TQuery *m = M();
    MainTable = m;
    if (EmEdicaoPedido()) {
        const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
        // Only the value 1 passes; a null permission counts as 0.
        if (RetornaCampo(QStringLiteral("erp_rh.funcionario"), QStringLiteral("coalesce(permite_reabrir_pedido, 0)"),
                         QStringLiteral("username"), UsuarioAtual())
                .toInt() != 1) {
            MessageDlg(U("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"), mtWarning, {mbOK});
            Abort();
        }
        Q_EspecieCobranca->Close();
        Q_EspecieCobranca->ParamByName("ID_ESPECIE_COBRANCA")->SetAsLargeInt(m->FieldByName("ID_ESPECIE_COBRANCA")->AsLargeInt());
        Q_EspecieCobranca->Open();
        // A card order is held back once CARTAO_SITUACAO has text. Blanks alone don't count, so a
        // card order without a status can be reopened.
        if (!Q_EspecieCobranca->IsEmpty() && Q_EspecieCobranca->FieldByName("TIPO")->AsString() == "CT"
            && !m->FieldByName("CARTAO_SITUACAO")->AsString().trimmed().isEmpty()) {
            MessageDlg(U("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por "
                         "meio de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora "
                         "do Cartão!"),
                       mtError, {mbOK});
            Abort();
        }
        // Asks for the constant 1, so a non-null answer simply means that a transfer row exists
        // for this order.
        if (!RetornaCampo(QStringLiteral("erp_pcp.ordem_transferencia"), QStringLiteral("1"),
                          QStringLiteral("transf_sequencial_pedido"), seq)
                 .isNull()) {
            MessageDlg(U("Operação não permitida! O Pedido ") + m->FieldByName("NUMERO_PEDIDO")->AsString()
                           + U(" é proveniente de uma transferência e não pode ser alterado nesta tela."),
                       mtError, {mbOK});
            Abort();
        }
        // A load list counts as sealed when both the plate and the seal number are filled. Orders
        // of origin "BO" skip this test.
        if (Origem() != "BO") {
            const QVariant lacrado = RetornaCampo(
                QStringLiteral("erp_ven.romaneio"), QStringLiteral("1"), QStringLiteral("sequencial_romaneio"),
                m->FieldByName("SEQUENCIAL_ROMANEIO")->Value(),
                QStringLiteral("placa_veiculo IS NOT NULL AND numero_lacre IS NOT NULL"));
            if (!lacrado.isNull()) {
                MessageDlg(U("Operação não permitida! O Pedido ") + m->FieldByName("NUMERO_PEDIDO")->AsString()
                               + U(" já teve seu romaneio encerrado ao receber o lacre."),
                           mtError, {mbOK});
                Abort();
            }
        }
        // Read before the database call, because the same answer goes to the function as DESFAZ
        // and then decides which controls are enabled.
        const bool desfaz = PossuiPedidosDistribuicao();
        {
            // The reopening and the revalidation flag go to the database together.
            TTransactionScope transacao(m->Database());
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral("SELECT erp_ven.pedido__reabrir(:SEQUENCIAL_PEDIDO, :DESFAZ)"));
            Q_Execucao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
            Q_Execucao->ParamByName("DESFAZ")->SetAsBoolean(desfaz);
            Q_Execucao->ExecSQL();
            transacao.Commit();
        }
        // Without distributed orders, an order with no origin gets the whole form back, and one
        // with an origin gets just the date field. With distributed orders neither is enabled
        // here.
        if (!desfaz && m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) {
            HabilitaEdicao(this, true);
        } else if (!desfaz) {
            AdrockDBDateTimeEdit1->SetEnabled(true);
        }
        if (m->State() == dsBrowse)
            m->Edit();
        m->FieldByName("FECHADO")->SetAsInteger(0);
        // The stored row changed under the cached one: keep the cache in step so the next save
        // writes FECHADO = 0 again instead of an old value.
    }
    btnCalcular->SetEnabled(false);
    B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
    exibeMensagem = true;
}

// Closes an order that is on a load list. The list number is read from the database, not from the
// row in memory, and the caption must be "&Fechar" because the click would otherwise reopen a
// closed order.
void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico()
{
    if (Origem() == "BO")
        return;
    TQuery *m = M();
    const QVariant romaneio = RetornaCampo(QStringLiteral("erp_ven.pedido"), QStringLiteral("sequencial_romaneio"),
                                           QStringLiteral("sequencial_pedido"),
                                           m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    if (B_FecharPedido->Caption() == "&Fechar" && romaneio.toLongLong() > 0) {
        // FechaPedido does nothing to a row outside edit, so the row is put in edit first.
        if (!EmEdicaoPedido())
            m->Edit();
        B_FecharPedidoClick(B_FecharPedido);
    }
}

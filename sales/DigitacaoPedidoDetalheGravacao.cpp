// The order editor's saving and leaving: the minimum order value, the client's checks, "Novo",
// "Grava", "Sair" and closing the form.
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "Format.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Consultas.h"

using pedidodetalhe::U;

// Guards the ways out of the order editor: starting a new order, saving and closing the form run
// the minimum-value check and the client's order-number check. The flags carry the context:
// GravandoPedido or FechandoPedido arms the minimum check, sair turns its refusal into a question,
// permiteFechar becomes the answer of FormCloseQuery, and exibeMensagem decides whether the base
// FormClose runs. A check that returns false lets the next steps go on, true means the close is
// decided, and a refusal leaves through Abort. New and save then close the order, automatically or
// after asking, before the base handler runs.
bool TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimo()
{
    TQuery *m = M();
    qtd_item_expedido = 0;
    exibeMensagem = true;
    // A payment type set for the client skips the whole check, and permiteFechar keeps its earlier
    // value.
    if (especie_pagamento_cliente != 0)
        return false;
    // Counts items marked as shipped that have no shipped quantity. One such item is enough to
    // waive the minimum below.
    qtd_item_expedido = RetornaCampo(QStringLiteral("erp_ven.item_pedido"), QStringLiteral("count(*)"),
                                     QStringLiteral("sequencial_pedido"), m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(),
                                     QStringLiteral("expedido = 1 AND coalesce(quantidade_expedido, 0) = 0"))
                            .toInt();
    // The minimum belongs to the pair of representative and payment type. A null answer means that
    // no minimum applies.
    const QVariant minimo = RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_repres"), QStringLiteral("pedido_minimo"),
                                         QStringLiteral("codigo_representante"),
                                         m->FieldByName("CODIGO_REPRESENTANTE")->Value(),
                                         QStringLiteral("id_especie_cobranca = :ESPECIE"),
                                         {{"ESPECIE", m->FieldByName("ID_ESPECIE_COBRANCA")->Value()}});
    const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty();
    if ((minimo.isNull() || semItens) && qtd_item_expedido == 0)
        return false;
    // The value 0 is reached only when qtd_item_expedido is above zero, and then the refusal below
    // doesn't apply.
    const double valor = semItens ? 0 : Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL_PEDIDO")->AsFloat();
    // With a minimum of 500, an order of 450 is refused and one of exactly 500 passes. Outside a
    // save or a close nothing is refused.
    if (minimo.toDouble() > valor && qtd_item_expedido == 0 && (GravandoPedido || FechandoPedido)) {
        const QString texto = U("O Valor do pedido está abaixo do valor mínimo ( ")
                              + FormatFloat(QStringLiteral("##,###,##0.00"), minimo.toDouble())
                              + U(" ) para a Espécie Pagamento ( ") + m->FieldByName("ID_ESPECIE_COBRANCA")->AsString()
                              + U(" )!");
        if (!sair) {
            MessageDlg(texto, mtError, {mbOK});
            // The flags are put back before Abort, which leaves at once; left set, they would arm
            // the next check.
            GravandoPedido = permiteFechar = FechandoPedido = false;
            Abort();
        }
        // Leaving: the user either goes on typing or deletes the items and leaves; the
        // destructive choice says what it does.
        erp::ui::MessageRequest pergunta;
        pergunta.type = mtError;
        pergunta.caption = QStringLiteral("Erro");
        pergunta.text = erp::ui::MessageText(texto + U("\rDeseja continuar digitando o pedido?"));
        pergunta.buttons = {mrOk, mrCancel};
        pergunta.buttonTexts = {QStringLiteral("Continuar digitando"), U("Excluir itens e sair")};
        // The default button and Escape both mean going on, so the items are deleted only on an
        // explicit choice of the second button.
        pergunta.defaultButton = mrOk;
        pergunta.escapeResult = mrOk;
        if (erp::ui::Dialogs().Message(pergunta) != mrCancel) {
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            Abort();
        }
        {
            // Removes the items in a transaction of their own; the order row stays.
            TTransactionScope transacao(m->Database());
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral("DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"));
            Q_Execucao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
            Q_Execucao->ExecSQL();
            transacao.Commit();
        }
        permiteFechar = true;
        FechandoPedido = false;
        exibeMensagem = false;
        return true;  // the user chose to leave: the close is decided
    }
    // The order is saved here only when the user stays in the editor; when leaving, this step is
    // skipped.
    if (EmEdicaoPedido() && !sair)
        GravaEMantemEdicao();
    permiteFechar = true;
    exibeMensagem = false;
    return false;  // passed: the remaining checks of a close still run
}

// Applies when vExigeInfPedidoCompraXML is 1 and there are items. An empty number and "S/N" both
// count as missing. It returns false whenever it passes, since a refusal goes out through Abort.
bool TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente()
{
    if (vExigeInfPedidoCompraXML != 1 || !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return false;
    const QString numero = M()->FieldByName("PEDIDO_CLIENTE")->AsString().trimmed();
    if (!numero.isEmpty() && numero != "S/N") {
        sair = true;
        permiteFechar = true;
        return false;  // passed: the remaining checks of a close still run
    }
    MessageDlg(U("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"), mtError, {mbOK});
    GravandoPedido = sair = permiteFechar = false;
    Abort();
}

void TF_DigitacaoPedidoDetalhe::B_NovoClick(TObject *Sender)
{
    MainTable = M();
    // B_AdicionaClick locks these four controls once an order has items; the next order needs them
    // open again.
    DBEdit1->SetEnabled(true);
    b_representante->SetEnabled(true);
    DBEdit4->SetEnabled(true);
    B_Cliente->SetEnabled(true);
    // Set before the checks, as it arms the minimum-value refusal.
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    F_DigitacaoPedido->altera = false;
    // The next order starts in the sales team's box (the agent's by sales regions); the box being
    // left runs its exit, which may refuse.
    if (QWidget *caixa = CaixaInicial(); caixa && caixa->isEnabled() && caixa->isVisibleTo(this))
        SetActiveControl(caixa);
    AtualizaBotaoFecharPedido();
    ValidaFecharAutomatico();
    // Asked only for an open order without a load list; the automatic close above handles those on
    // one.
    if (M()->FieldByName("SEQUENCIAL_ROMANEIO")->IsNull() && M()->FieldByName("FECHADO")->AsInteger() != 1
        && MessageDlg(QStringLiteral("Fechar o pedido?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
        // Runs the closing steps directly, because B_FecharPedidoClick could also close the form.
        GeraSuperLinkCartao();
        FechaPedido();
    }
    // The base handler comes last, so the checks and the close above still work on the order being
    // left.
    TF_DetailGrid5::B_NovoClick(Sender);
    GravandoPedido = false;
    F_DigitacaoPedido->novo = true;
    F_DigitacaoPedido->altera = false;
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_GravaClick(TObject *Sender)
{
    MainTable = M();
    if (Q_ItemDistribuicaoRede->Active() && Q_ItemDistribuicaoRede->State() == dsEdit)
        Q_ItemDistribuicaoRede->Post();
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    ValidaFecharAutomatico();
    if (ModalResult() != mrNone)
        return;  // closed automatically (the order is on a load list): the form is closing
    if (M()->FieldByName("SEQUENCIAL_ROMANEIO")->IsNull() && M()->FieldByName("FECHADO")->AsInteger() != 1
        && MessageDlg(QStringLiteral("Fechar o pedido?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
        GeraSuperLinkCartao();
        FechaPedido();
    }
    // A refusal above has already left through Abort, so the base save runs only after both checks
    // have passed.
    TF_DetailGrid5::B_GravaClick(Sender);
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_SairClick(TObject *Sender)
{
    GravandoPedido = false;
    // Set before the base handler, so a minimum check reached from it asks the user what to do and
    // doesn't just refuse.
    sair = true;
    TF_DetailGrid5::B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(TObject *, bool &CanClose)
{
    sair = true;
    GravandoPedido = true;
    // A closed order skips both checks and takes permiteFechar as it stands. For an open one, the
    // client check runs only if the minimum check returned false.
    if (M()->FieldByName("FECHADO")->AsInteger() == 1 || ValidaPedidoMinimo() || ValidaPedidoCliente()) {
        CanClose = permiteFechar;
        return;
    }
    if (Origem() == "BO" && Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty()) {
        // An unfinished item edit is dropped before the loop moves through the rows.
        if (Q_Item_Pedido->State() != dsBrowse)
            Q_Item_Pedido->Cancel();
        for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
            if (Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->AsFloat() > 0)
                continue;
            if (MessageDlg(U("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                             "Deseja continuar?"),
                           mtConfirmation, {mbYes, mbNo}) == mrYes) {
                const qint64 seq = M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
                // The order row goes last, after the rows that point to it, and the three deletes
                // share one transaction so that they stand or fall together.
                TTransactionScope transacao(M()->Database());
                for (const char *sql : {"DELETE /*PRG# 8339*/ FROM erp_ven.boletim_pedido_refaturado WHERE sequencial_pedido = :SEQ",
                                        "DELETE /*PRG# 8339*/ FROM erp_ven.item_pedido WHERE sequencial_pedido = :SEQ",
                                        "DELETE /*PRG# 8339*/ FROM erp_ven.pedido WHERE sequencial_pedido = :SEQ"}) {
                    Q_Execucao->Close();
                    Q_Execucao->SQL.SetText(QString::fromLatin1(sql));
                    Q_Execucao->ParamByName("SEQ")->SetAsLargeInt(seq);
                    Q_Execucao->ExecSQL();
                }
                transacao.Commit();
            } else {
                // A "no" keeps the form open. Either answer ends the loop, so the question comes
                // once even with several zero prices.
                CanClose = false;
            }
            break;
        }
    }
}

void TF_DigitacaoPedidoDetalhe::FormClose(TObject *Sender, TCloseAction &Action)
{
    MainTable = M();
    if (exibeMensagem)
        TF_DetailGrid5::FormClose(Sender, Action);
    // The base handler can turn the close down; then the order must not be closed automatically.
    if (Action == caNone)
        return;
    ValidaFecharAutomatico();
    if (Origem() == "CA" || Origem() == "BO") {
        sair = true;
        DBEdit1->SetEnabled(true);
        b_representante->SetEnabled(true);
        DBEdit4->SetEnabled(true);
        B_Cliente->SetEnabled(true);
    }
}

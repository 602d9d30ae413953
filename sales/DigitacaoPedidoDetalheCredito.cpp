// The order editor's credit picture of the client (live or from the replicated credit history) and
// the credit, order and day limits.
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <QDateTime>
#include <QPalette>
#include <QPixmap>
#include <QThread>

#include <exception>

namespace pedidodetalhe {

// The live credit picture of a client. Each of the three figures is worked once: OFFSET 0 keeps
// the planner from copying its function call into every column that uses the figure (the pending
// orders' value is in five columns, the debit in four, the credit in six).
const char *const SqlCreditoCliente = R"(SELECT
       upper(translate(btrim(c.inscricao_estadual), '.-/', '')) AS inscricao_estadual, c.uf, c.tipo_pessoa,
       c.codigo_cliente, c.forma_analise_credito, s.descricao AS descricao_situacao,
       c.bloqueio_limite AS bloqueio_limite_cliente, coalesce(c.limite_pedido, 0) AS valor_limite_pedido,
       coalesce((SELECT m.limite_pedido FROM erp_fin.cliente m WHERE m.cgc = c.cgc_matriz LIMIT 1), 0)
         AS valor_limite_pedido_rede,
       x.credito AS valor_credito_total, x.credito * coalesce(cat.tolerancia, 0) / 100 AS valor_tolerancia_ctg,
       x.debito AS valor_debito_financeiro, x.pendentes AS valor_debito_pedidos_pendentes,
       x.pendentes AS valor_debito_ped_exibicao, x.debito + x.pendentes AS valor_debito_total,
       x.credito + x.credito * coalesce(cat.tolerancia, 0) / 100 - x.debito - x.pendentes AS valor_disponivel,
       x.credito + x.credito * coalesce(cat.tolerancia, 0) / 100 - x.debito - x.pendentes AS valor_disponivel_exibicao,
       substr(erp_ven.pkg_pedido__vencimento_titulos(:data_entrega, :sequencial_condicao_pagamento,
                                                     :codigo_empresa), 1, 100) AS vencimentos,
       ' '::varchar(200) AS observacao_atualizacao, 1 AS situacao_atualizacao
  FROM erp_fin.cliente c
 CROSS JOIN LATERAL (SELECT erp_fin.pkg_cliente__limite_credito(c.codigo_cliente) AS credito,
                            erp_fin.pkg_cliente__valor_debito(c.codigo_cliente) AS debito,
                            erp_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, 0, 0) AS pendentes
                     OFFSET 0) x
  LEFT JOIN erp_fin.situacao_cliente s ON s.codigo_situacao_cliente = c.codigo_situacao_cliente
  LEFT JOIN erp_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = :sequencial_categoria_pedido
 WHERE c.codigo_cliente = :CODIGO_CLIENTE)";

// The credit picture from the replicated credit history: the client's latest history row (the
// highest key of the latest update day), the value of this order taken out of the total debit.
// Without a history row every figure is 0 and the note says the limit is out of date.
const char *const SqlCreditoClienteRPL = R"(SELECT
       upper(translate(btrim(c.inscricao_estadual), '.-/', '')) AS inscricao_estadual, c.uf, c.tipo_pessoa,
       c.codigo_cliente, c.forma_analise_credito, s.descricao AS descricao_situacao,
       c.bloqueio_limite AS bloqueio_limite_cliente, coalesce(c.limite_pedido, 0) AS valor_limite_pedido,
       coalesce((SELECT m.limite_pedido FROM erp_fin.cliente m WHERE m.cgc = c.cgc_matriz LIMIT 1), 0)
         AS valor_limite_pedido_rede,
       coalesce(h.valor_credito_total, 0) AS valor_credito_total,
       coalesce(h.valor_credito_total, 0) * coalesce(cat.tolerancia, 0) / 100 AS valor_tolerancia_ctg,
       coalesce(h.valor_debito_financeiro, 0) AS valor_debito_financeiro,
       coalesce(h.valor_debito_pedidos_pendentes, 0) AS valor_debito_pedidos_pendentes,
       coalesce(h.valor_debito_pedidos_pendentes, 0) AS valor_debito_ped_exibicao,
       coalesce(h.valor_debito_total, 0) - coalesce((
         SELECT sum(CASE WHEN i.expedido = 1 THEN
                      CASE WHEN i.tipo_unidade_medida = 'U' THEN
                             CASE WHEN p.codigo_unidade_medida = 'KG'
                                  THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade * p.peso_liquido)
                                  ELSE coalesce(nullif(i.quantidade_expedido, 0), i.quantidade) END
                           ELSE coalesce(nullif(i.quantidade_peso, 0), i.quantidade) END
                    ELSE CASE WHEN i.tipo_unidade_medida = 'U' AND p.codigo_unidade_medida = 'KG'
                              THEN i.quantidade * p.peso_liquido ELSE i.quantidade END
                    END * i.valor_unitario)
           FROM erp_ven.pedido pd
           JOIN erp_ven.item_pedido i ON i.sequencial_pedido = pd.sequencial_pedido
           LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
          WHERE pd.sequencial_pedido = :sequencial_pedido AND pd.codigo_cliente = c.codigo_cliente), 0)
         AS valor_debito_total,
       coalesce(h.valor_disponivel, 0) + coalesce(h.valor_credito_total, 0) * coalesce(cat.tolerancia, 0) / 100
         AS valor_disponivel,
       coalesce(h.valor_disponivel, 0) + coalesce(h.valor_credito_total, 0) * coalesce(cat.tolerancia, 0) / 100
         AS valor_disponivel_exibicao,
       substr(erp_ven.pkg_pedido__vencimento_titulos(:data_entrega, :sequencial_condicao_pagamento,
                                                     :codigo_empresa), 1, 100) AS vencimentos,
       CASE WHEN h.id_historico_limite_credito IS NULL THEN 'LIMITE DESATUALIZADO!!!'
            ELSE h.observacao_atualizacao END::varchar(200) AS observacao_atualizacao,
       coalesce(h.situacao_atualizacao, 0) AS situacao_atualizacao
  FROM erp_fin.cliente c
  LEFT JOIN LATERAL (SELECT * FROM erp_ven.historico_limite_credito_rpl hh
                      WHERE hh.codigo_cliente = c.codigo_cliente
                      ORDER BY hh.data_atualizacao DESC NULLS LAST, hh.id_historico_limite_credito DESC
                      LIMIT 1) h ON true
  LEFT JOIN erp_fin.situacao_cliente s ON s.codigo_situacao_cliente = c.codigo_situacao_cliente
  LEFT JOIN erp_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = :sequencial_categoria_pedido
 WHERE c.codigo_cliente = :CODIGO_CLIENTE)";

}  // namespace pedidodetalhe

using pedidodetalhe::SqlCreditoCliente;
using pedidodetalhe::SqlCreditoClienteRPL;
using pedidodetalhe::U;

// Reloads the client, picks the live or the replicated statement, binds the order's values and
// fills the labels, the note and the buttons. Without a client it returns with Q_Credito_Cliente
// closed, and the limit checks treat a closed picture as a limit that cannot be read.
void TF_DigitacaoPedidoDetalhe::AtualizaCreditoCliente()
{
    TQuery *m = M();
    Q_Credito_Cliente->Close();
    AbreCliente();
    if (Q_Cliente->IsEmpty())
        return;
    TQuery *c = Q_Credito_Cliente;
    // The live figures, or those of the replicated history, refreshed once per showing.
    const bool replicado = vUtilizaLimiteCreditoRpl.toInt() == 1;
    // Only the value 1 selects the replicated history; any other value, also one that is not a
    // number, gives the live figures.
    const QString sql = QString::fromUtf8(replicado ? SqlCreditoClienteRPL : SqlCreditoCliente);
    if (c->SQL.Text() != sql)
        c->SQL.SetText(sql);
    // The synchronisation is tried once, and only for an order whose CODIGO_ENTIDADE_CLIENTE is
    // filled. It must come before the Open below, so that the query reads the history row it may
    // have renewed.
    if (replicado && !vExecutouAtualizacaoLimiteCredCliente
        && !m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsString().trimmed().isEmpty()) {
        AtualizaHistoricoCredito(Q_Cliente->FieldByName("CODIGO_CLIENTE")->AsLargeInt(),
                                 m->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
        // Set even when AtualizaHistoricoCredito returns false, so a central site that does not
        // answer costs its tries and pauses once and not at each reload.
        // btnAtualizaLimiteCreditoClick clears it to ask again.
        vExecutouAtualizacaoLimiteCredCliente = true;
    }
    c->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(Q_Cliente->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
    // Only the replicated statement has this parameter: it uses the order's key to take the
    // order's own value out of the total debit.
    if (replicado)
        c->ParamByName("sequencial_pedido")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    c->ParamByName("data_entrega")->SetAsVariant(m->FieldByName("DATA_ENTREGA")->Value());
    c->ParamByName("sequencial_condicao_pagamento")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsLargeInt());
    c->ParamByName("codigo_empresa")->SetAsLargeInt(m->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
    c->ParamByName("sequencial_categoria_pedido")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsLargeInt());
    c->Open();
    if (c->IsEmpty())
        return;
    const QString formato = QStringLiteral("#,###,###,##0.00");
    // The formats go on after the Open and before the captions, because the captions copy
    // DisplayText and would otherwise show unformatted figures.
    for (const char *campo : {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL", "VALOR_CREDITO_TOTAL",
                              "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DEBITO_FINANCEIRO",
                              "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO"})
        c->FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(formato);
    lblValorLimitePedido->SetCaption(c->FieldByName("VALOR_LIMITE_PEDIDO")->DisplayText());
    lblValorCredito->SetCaption(c->FieldByName("VALOR_CREDITO_TOTAL")->DisplayText());
    // The caption shows the financial debit alone and the pending orders have their own label.
    // With a debit of 300 and pending orders of 200 the labels show 300 and 200, while
    // VALOR_DEBITO_TOTAL in the live picture is 500.
    lblValorDebito->SetCaption(c->FieldByName("VALOR_DEBITO_FINANCEIRO")->DisplayText());
    lblValorPendentes->SetCaption(c->FieldByName("VALOR_DEBITO_PED_EXIBICAO")->DisplayText());
    lblValorDisponivel->SetCaption(c->FieldByName("VALOR_DISPONIVEL_EXIBICAO")->DisplayText());
    // Zero counts as exhausted. In the live picture a credit of 1000 with 10 % tolerance, a debit
    // of 800 and pending orders of 300 leave 1000 + 100 - 800 - 300 = 0, shown in red.
    lblValorDisponivel->SetFontColor(c->FieldByName("VALOR_DISPONIVEL")->AsFloat() <= 0 ? clRed : clNavy);
    // The note of the replicated figures: red while they could not be refreshed.
    QPalette paleta = dbObsAtualizacaoLimiteCredito->palette();
    // A client without a history row gets 0 here and so a red note. The live statement returns a
    // constant 1, but there the note is hidden anyway.
    paleta.setColor(QPalette::Text, c->FieldByName("SITUACAO_ATUALIZACAO")->AsInteger() != 0 ? Qt::black : Qt::red);
    dbObsAtualizacaoLimiteCredito->setPalette(paleta);
    // A client analysed by the outside credit supplier: no refresh and no request here.
    const bool analiseExterna = c->FieldByName("FORMA_ANALISE_CREDITO")->AsInteger() == 2;
    dbObsAtualizacaoLimiteCredito->SetVisible(replicado && !analiseExterna);
    btnAtualizaLimiteCredito->SetVisible(replicado && !analiseExterna);
    if (analiseExterna)
        B_SolicitaCredito->SetVisible(false);
    else
        ValidaBotaoSolicitaCredito();
    // The invalid QVariant tells MostraLogoAnaliseCredito to hide the panel, so a logo from a
    // client shown before does not stay.
    MostraLogoAnaliseCredito(analiseExterna ? c->FieldByName("CODIGO_CLIENTE")->Value() : QVariant());
}

// Shows the credit supplier's logo for a client, or hides the panel when the value is invalid or
// null. The old picture is cleared before anything else, so a failing query cannot leave another
// client's logo on the form.
void TF_DigitacaoPedidoDetalhe::MostraLogoAnaliseCredito(const QVariant &cliente)
{
    Q_LogoAnaliseCredito->Close();
    imgLogoAnaliseCredito->setPixmap(QPixmap());
    if (!cliente.isValid() || cliente.isNull()) {
        pnlLogoAnaliseCredito->SetVisible(false);
        return;
    }
    Q_LogoAnaliseCredito->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsVariant(cliente);
    Q_LogoAnaliseCredito->Open();
    QPixmap logo;
    if (!Q_LogoAnaliseCredito->IsEmpty())
        logo.loadFromData(Q_LogoAnaliseCredito->FieldByName(QStringLiteral("SUPPLIER_LOGOTIPO"))->AsBytes());
    imgLogoAnaliseCredito->setPixmap(logo);  // a missing or unreadable picture leaves the panel empty
    pnlLogoAnaliseCredito->SetVisible(true);
}

// Milliseconds slept after a try that raised an error, the third one included: at 1000, three
// errors add three seconds. It is static, so a change applies to every instance of the form.
int TF_DigitacaoPedidoDetalhe::PausaAtualizacaoCreditoMs = 1000;

// True means the database function answered 1 and the transaction was committed. After three tries
// without that it returns false and raises nothing; errors only go to the log, and the caller goes
// on with the history row it finds.
bool TF_DigitacaoPedidoDetalhe::AtualizaHistoricoCredito(qint64 codigoCliente, qint64 empresa)
{
    // The central site may be busy: three tries, a pause after each failure.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            TQuery q;
            q.SQL.SetText(QStringLiteral("SELECT erp_ven.atualiza_hist_credito_cliente(:P_CODIGO_CLIENTE, :P_EMPRESA_LOCAL) AS p_atualizou"));
            q.ParamByName(QStringLiteral("P_CODIGO_CLIENTE"))->SetAsLargeInt(codigoCliente);
            q.ParamByName(QStringLiteral("P_EMPRESA_LOCAL"))->SetAsLargeInt(empresa);
            // The function is called through a SELECT but is there to update the history, so it
            // runs in a transaction of its own for each try. An error leaves the scope before
            // Commit, and the next try starts with a new query and a new scope.
            TTransactionScope transacao(q.Database());
            q.Open();
            const bool atualizou = q.FieldByName(QStringLiteral("P_ATUALIZOU"))->AsInteger() == 1;
            q.Close();
            transacao.Commit();
            // An answer other than 1 is not an error: the loop goes straight to the next try,
            // without the pause.
            if (atualizou)
                return true;
        } catch (const EAbort &) {
            // A cancel ends the tries at once; it is neither logged nor repeated.
            throw;
        } catch (const std::exception &e) {
            qWarning("atualiza_hist_credito_cliente: %s", e.what());
            // The sleep blocks the calling thread, so a form that calls this from a click does not
            // respond meanwhile.
            QThread::msleep(static_cast<unsigned long>(PausaAtualizacaoCreditoMs));
        }
    }
    return false;
}

// Asks for a confirmation, requires a client on the order and then reloads the credit picture. The
// synchronisation itself happens inside AtualizaCreditoCliente, controlled by the flag handled
// here.
void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(TObject *)
{
    if (MessageDlg(U("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"), mtWarning,
                   {mbYes, mbNo}) != mrYes)
        return;
    if (M()->FieldByName("CODIGO_CLIENTE")->AsString().trimmed().isEmpty()) {
        MessageDlg(U("É necessário informar o cliente para poder atualizar a Situação !!"), mtWarning, {mbOK});
        // Moving the focus is only a convenience after the message, so a failure to do it is
        // swallowed.
        try {
            if (DBEdit4->CanFocus())
                DBEdit4->SetFocus();
        } catch (...) {
        }
        return;
    }
    // Clearing the flag is what allows a new synchronisation. If the user answers no, the flag
    // stays set and the call below only reads the picture again.
    if (vExecutouAtualizacaoLimiteCredCliente
        && MessageDlg(U("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados "
                        "novamente?"),
                      mtWarning, {mbYes, mbNo}) == mrYes)
        vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// The store-network distribution is offered when the client has a CGC_MATRIZ and does not ignore
// the head office's limit. Even then the box is enabled only for an order without an origin order.
void TF_DigitacaoPedidoDetalhe::ExibeCreditoRede()
{
    const bool rede = Q_Cliente->Active() && !Q_Cliente->IsEmpty() && !Q_Cliente->FieldByName("CGC_MATRIZ")->IsNull()
                      && Q_Cliente->FieldByName("IGNORAR_LIMITE_CREDITO_MATRIZ")->AsInteger() != 1;
    if (rede) {
        ckbDistribuicaoRede->SetEnabled(M()->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    } else {
        // Unticked while still enabled, because ckbDistribuicaoRedeClick returns at once for a
        // disabled box and would then neither clear the order's flag nor hide the tab.
        if (ckbDistribuicaoRede->Checked())
            ckbDistribuicaoRede->SetChecked(false);
        ckbDistribuicaoRede->SetEnabled(false);
    }
}

// Tells whether the pending value is above the client's available credit. Card orders (CT) are
// exempt and do not even read the picture. It raises when the picture cannot be read, so the
// caller must decide what a failure means; VerificaLimitesCliente refuses the value.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem)
{
    TQuery *m = M();
    if (m->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString() == "CT")
        return false;
    // Live figures are read again at each check, since they are worked out from current debits.
    // With the replicated history an open picture is reused.
    if (!Q_Credito_Cliente->Active() || vUtilizaLimiteCreditoRpl.toInt() == 0)
        AtualizaCreditoCliente();
    if (!Q_Credito_Cliente->Active() || Q_Credito_Cliente->IsEmpty())
        throw Exception(U("Não foi possível ler o limite de crédito do cliente."));
    const double disponivel = Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL")->AsFloat();
    // The available credit is recorded on the item whether or not the limit blocks anything. The
    // field can only be written in edit or insert state, hence the Edit for an item that is just
    // being browsed.
    if (atualizaItem) {
        if (Q_Item_Pedido->State() != dsEdit && Q_Item_Pedido->State() != dsInsert)
            Q_Item_Pedido->Edit();
        Q_Item_Pedido->FieldByName("LIMITE_CREDITO_CLIENTE")->SetAsFloat(disponivel);
    }
    Q_Categoria->Close();
    Q_Categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsLargeInt());
    Q_Categoria->Open();
    // Three conditions must hold together: the category blocks by limit, the client blocks by
    // limit, and the value is above the credit. A category that is not found never blocks. Both
    // amounts are rounded to two places first, so with 500.00 available a value of 500.004 passes
    // and 500.01 is over.
    return !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName("BLOQUEIO_POR_LIMITE")->AsInteger() == 1
           && Q_Credito_Cliente->FieldByName("BLOQUEIO_LIMITE_CLIENTE")->AsInteger() == 1
           && pedido::ArredondaCasasDecimais(2, valorPendente) > pedido::ArredondaCasasDecimais(2, disponivel);
}

namespace {
// The limit in force, read from the credit picture; raises when it cannot be read.
double LeLimite(TQuery *credito)
{
    if (!credito->Active() || credito->IsEmpty())
        throw Exception(QStringLiteral("sem situação de crédito do cliente"));
    // A null limit arrives as 0 because both credit statements coalesce it; the network limit is
    // also 0 when no client matches the head office's CGC.
    TField *limite = credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO"));
    TField *rede = credito->FieldByName(QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"));
    return pedido::LimiteEmVigor(limite->AsFloat(), rede->AsFloat());
}
}  // namespace

// True has two meanings: the limit is exceeded, or it could not be read. ErroLeituraLimite tells
// them apart, so it is emptied first, even for card orders, and callers must look at it after a
// true result.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente)
{
    ErroLeituraLimite.clear();
    if (M()->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString() == "CT")
        return false;
    double limite;
    try {
        // The picture is loaded only when closed; in VerificaLimitesCliente the credit check has
        // normally just opened it.
        if (!Q_Credito_Cliente->Active())
            AtualizaCreditoCliente();
        limite = LeLimite(Q_Credito_Cliente);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // A limit that cannot be read holds the order back instead of letting it through.
        ErroLeituraLimite = QString::fromUtf8(e.what());
        return true;
    }
    return pedido::ExcedeLimitePedido(limite, pedido::ArredondaCasasDecimais(2, M()->FieldByName("VALOR_TOTAL")->AsFloat()),
                                      valorPendente);
}

// The same contract as UltrapassouLimitePedido, with true plus ErroLeituraLimite for a failed
// reading, but measured against the client's orders of the issue day. There is no early return for
// card orders here.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente)
{
    ErroLeituraLimite.clear();
    TQuery *m = M();
    double limite, totalDia;
    try {
        if (!Q_Credito_Cliente->Active())
            AtualizaCreditoCliente();
        limite = LeLimite(Q_Credito_Cliente);
        Q_Pedidos_Dia->Close();
        Q_Pedidos_Dia->ParamByName("P_CODIGO_CLIENTE")->SetAsLargeInt(Q_Cliente->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
        Q_Pedidos_Dia->ParamByName("P_SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        // The time of day is dropped: an order issued at 15:20 is looked up with 00:00 of the same
        // day.
        Q_Pedidos_Dia->ParamByName("P_DATA_EMISSAO")->SetAsVariant(QDateTime(m->FieldByName("DATA_EMISSAO")->Value().toDateTime().date(), QTime(0, 0)));
        Q_Pedidos_Dia->ParamByName("LIMITE_REDE")->SetAsFloat(Q_Credito_Cliente->FieldByName("VALOR_LIMITE_PEDIDO_REDE")->AsFloat());
        Q_Pedidos_Dia->Open();
        totalDia = Q_Pedidos_Dia->FieldByName("VALOR_TOTAL")->AsFloat();
        Q_Pedidos_Dia->Close();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        ErroLeituraLimite = QString::fromUtf8(e.what());
        // As with the order limit, a day total that cannot be read counts as exceeded.
        return true;
    }
    return pedido::ExcedeLimiteDia(limite, totalDia, pedido::ArredondaCasasDecimais(2, m->FieldByName("VALOR_TOTAL")->AsFloat()),
                                   valorPendente);
}

// Checks a value before it goes into the order: first the credit, then either the day limit or the
// order limit. Returning normally means the value is accepted; each refusal shows its message and
// ends in Abort, so the caller's remaining steps do not run.
void TF_DigitacaoPedidoDetalhe::VerificaLimitesCliente(double valorPendente)
{
    // Closing the picture forces the checks below to load it again, also in replicated mode, where
    // an open one would be reused.
    Q_Credito_Cliente->Close();
    // The client is needed here for TIPO_LIMITE_PEDIDO: for a card order the credit check returns
    // before it loads anything.
    AbreCliente();
    auto recusa = [this](const QString &texto) {
        MessageBox(texto, U(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        // The focus goes back to the item editor after the message is closed and before Abort,
        // since nothing after Abort runs.
        if (EditorItem && EditorItem->FocaEditAposMensagem)
            EditorItem->FocaEditAposMensagem({});
        Abort();
    };
    // Left without a first value because each path that reaches the test below has assigned it:
    // the handlers either rethrow or end in recusa, which does not return.
    bool excedeCredito;
    try {
        excedeCredito = UltrapassouLimiteCredito(valorPendente, true);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // A credit limit that cannot be read holds the value back.
        recusa(U("Não foi possível ler o limite de Crédito do Cliente ! O valor não pode ser incluído.\r")
               + QString::fromUtf8(e.what()));
    }
    if (excedeCredito)
        recusa(U("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
    // Only the type D uses the day limit; every other type, or a client that is not found, uses
    // the limit per order.
    const bool porDia = !Q_Cliente->IsEmpty() && Q_Cliente->FieldByName("TIPO_LIMITE_PEDIDO")->AsString() == "D";
    const bool excede = porDia ? UltrapassouLimiteDia(valorPendente) : UltrapassouLimitePedido(valorPendente);
    // Must be tested before the plain excess: both cases come back as true, and a reading error
    // would otherwise be reported as an exceeded limit.
    if (excede && !ErroLeituraLimite.isEmpty())
        recusa((porDia ? U("Não foi possível ler o limite por Dia do Cliente ! ") : U("Não foi possível ler o limite por Pedido do Cliente ! "))
               + U("O valor não pode ser incluído.\r") + ErroLeituraLimite);
    if (excede)
        recusa(porDia ? U("Valor do Pedido Ultrapassou o limite por Dia do Cliente !")
                      : U("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
}

// The hand-off steps after an NF-e batch of billed load lists.
#include "U_eDocEtapasLote.h"

#include "Cielo_API_Checkout.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_IntegracaoSafeTrace.h"
#include "U_eDoc.h"

namespace edoc {

namespace {

// The holder is a function-local static, so one capture hook serves every TEtapasLote in the
// process, and it is created empty at the first call. It is returned by reference because
// DefineCaptura assigns through it. Empty has a meaning here: capturarVendasCartao then falls back
// to capturaPadrao.
TEtapasLote::TCaptura &captura()
{
    static TEtapasLote::TCaptura c;
    return c;
}

// Q_SupplierPayClientes: the selected invoices whose customer's credit Supplier analyses (form 2);
// with `autorizadas` those whose billing may go to Supplier: authorised outside FS-DA (mode 5),
// authorised in FS-DA, or in processing in FS-DA when the analysis sends FS-DA invoices.
QList<QPair<qint64, QString>> notasSupplier(bool autorizadas)
{
    TQuery q;
    // The selection comes from key list 1 of ERP.CLAUSULA_IN, which must be filled beforehand.
    // FILTRAR = 0 makes the whole bracket true, so the situation is ignored. With 1, an invoice in
    // 'P' with FORMA_EMISSAO 5 passes only when SUPPLIER_ENVIO_NFE_FSDA is 1; one in 'A' with mode
    // 5 passes whether that flag is 0, 1 or null. A null FORMA_EMISSAO counts as 1, so it needs
    // 'A'.
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#8339*/ N.ID_NOTA_FISCAL, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO AS DOCUMENTO\n"
        "  FROM ERP_NFE.NOTA_FISCAL N\n"
        "  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
        "  JOIN ERP_FIN.TIPO_ANALISE_CREDITO T ON T.ID_TIPO_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND C.FORMA_ANALISE_CREDITO = 2\n"
        "   AND (:FILTRAR = 0\n"
        "        OR (N.SITUACAO = 'A' AND NVL(N.FORMA_EMISSAO, 1) <> 5)\n"
        "        OR (N.SITUACAO = 'A' AND N.FORMA_EMISSAO = 5 AND NVL(T.SUPPLIER_ENVIO_NFE_FSDA, 0) = 0)\n"
        "        OR (N.SITUACAO IN ('P', 'A') AND N.FORMA_EMISSAO = 5 AND T.SUPPLIER_ENVIO_NFE_FSDA = 1))\n"
        " ORDER BY N.NUMERO_DOCUMENTO"));
    q.ParamByName(QStringLiteral("FILTRAR"))->SetAsInteger(autorizadas ? 1 : 0);
    q.Open();
    // The rows are copied out before returning, so callers can run their own queries and change an
    // invoice's situation without disturbing the list they are walking. An empty selection gives
    // an empty list, and the callers' loops then do nothing.
    QList<QPair<qint64, QString>> notas;
    for (; !q.Eof(); q.Next())
        notas << qMakePair(q.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt(),
                           q.FieldByName(QStringLiteral("DOCUMENTO"))->AsString());
    return notas;
}

// Runs one package routine for one invoice. The result row is not read, so an exception is the
// only sign of failure the callers get.
void supplierPay(const char *rotina, qint64 id)
{
    TQuery q;
    // A routine name cannot be a bound parameter, so it is spliced into the text:
    // "solicitarboletos" gives erp_ven.pkg_supplier_pay__solicitarboletos(:P_ID_NOTA_FISCAL). Pass
    // only fixed literals as `rotina`; the id stays bound.
    q.SQL.SetText(QStringLiteral("SELECT erp_ven.pkg_supplier_pay__%1(:P_ID_NOTA_FISCAL)").arg(QLatin1String(rotina)));
    q.ParamByName(QStringLiteral("P_ID_NOTA_FISCAL"))->SetAsLargeInt(id);
    q.Open();
}

QString capturaPadrao(const QString &pedido)
{
    TCieloCheckout checkout;
    QString json;
    // The returned text alone decides the outcome for the caller; `json` is there to satisfy the
    // call and is dropped.
    return checkout.CapturarTransacao(pedido, json);
}

}  // namespace

// Replaces the hook for later captures of all instances. Passing an empty function brings the
// checkout client back.
void TEtapasLote::DefineCaptura(TCaptura c) { captura() = std::move(c); }

void TEtapasLote::validarPreAutorizacoesSupplierPay()
{
    TF_eDoc &f = m_console;
    // Asks for the unfiltered list, since this runs before the batch, when invoices need not be
    // authorised yet.
    for (const auto &[id, documento] : notasSupplier(false)) {
        f.exibirLog(QStringLiteral("Supplier Pay - Validando Pré-Autorizações...") + documento);
        try {
            supplierPay("revalidarpreautorizacao", id);
        } catch (const EAbort &) {
            // EAbort is caught ahead of Exception so that it leaves with its own type; the handler
            // below would turn a silent abort into an ordinary error. The other loops keep the
            // same order of handlers.
            throw;
        } catch (const Exception &e) {
            // Leaves the loop at once: invoices already handled keep their new validation, the
            // ones after this are not tried.
            throw Exception(TraduzMensagemErro(e.Message()));
        }
        f.exibirLog(QString(), clGreen);
        f.exibirLog(QStringLiteral("Supplier Pay - Pré-Autorizações - Ok"), clGreen);
    }
}

void TEtapasLote::enviarFaturamentoSupplierPay()
{
    TF_eDoc &f = m_console;
    for (const auto &[id, documento] : notasSupplier(true)) {
        try {
            f.exibirLog(QStringLiteral("Supplier Pay - Enviando Faturamento ...") + documento);
            supplierPay("enviarfaturamento", id);
            f.exibirLog(QStringLiteral("Supplier Pay - Faturamento OK"), clGreen);
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            // The boleto step runs the filtered query afresh, so an ordinary-emission invoice put
            // back here no longer qualifies there, and no boleto is asked for billing that failed.
            f.setarSituacaoNFeProcessamento(id);
            f.exibirLog(TraduzMensagemErro(e.Message()), clRed);
        }
    }
}

void TEtapasLote::solicitarBoletosSupplierPay()
{
    TF_eDoc &f = m_console;
    for (const auto &[id, documento] : notasSupplier(true)) {
        try {
            f.exibirLog(QStringLiteral("Supplier Pay - Solicitando Boletos ...") + documento);
            supplierPay("solicitarboletos", id);
            f.exibirLog(QStringLiteral("Supplier Pay - Boletos Ok"), clGreen);
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            // Unlike a billing failure, this leaves the invoice's situation untouched, and the
            // next invoice follows.
            f.exibirLog(TraduzMensagemErro(e.Message()), clRed);
        }
    }
}

void TEtapasLote::solicitarCancelamentoSupplierPay(qint64 id_nota_fiscal)
{
    TF_eDoc &f = m_console;
    TQuery q;
    // This query is the gate: the invoice must already carry its cancellation date, its order must
    // have a Supplier transaction code, and no Supplier cancellation may be recorded yet.
    // Otherwise there is no row and the method returns silently, so it can be called for invoices
    // that have nothing to do with Supplier.
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#8339*/ N.ID_NOTA_FISCAL FROM ERP_MAT.NOTA_SAIDA N\n"
        "  JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND C.FORMA_ANALISE_CREDITO = 2\n"
        "   AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL AND N.DATA_CANCELAMENTO IS NOT NULL\n"
        "   AND N.SUPPLIER_PAY_DATA_CANCELADA IS NULL"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
    q.Open();
    if (q.IsEmpty())
        return;
    f.exibirLog(QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."));
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    db->StartTransaction();
    try {
        supplierPay("cancelarfaturamento", id_nota_fiscal);
        // The commit sits inside the try, so a commit that fails is handled like a failed routine,
        // and the Ok line is logged only once the work is committed.
        db->Commit();
    } catch (const Exception &e) {
        // The rollback comes before the status change; in the reverse order, putting the invoice
        // back could be undone together with the routine's work.
        db->Rollback();
        f.setarSituacaoNFeProcessamento(id_nota_fiscal);
        throw Exception(TraduzMensagemErro(e.Message()));
    }
    f.exibirLog(QStringLiteral("Supplier Pay - Cancelamento Ok"), clGreen);
}

void TEtapasLote::capturarVendasCartao()
{
    TF_eDoc &f = m_console;
    // Q_VendasCartao: the authorised selected invoices whose order's collection species is a card
    // ("CT") of the checkout integration.
    TQuery vendas;
    vendas.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#8339*/ N.ID_NOTA_FISCAL, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO AS DOCUMENTO, S.SEQUENCIAL_PEDIDO,\n"
        "       P.NUMERO_PEDIDO, EC.TIPO_INTEGRACAO_API, N.VALOR_TOTAL\n"
        "  FROM ERP_NFE.NOTA_FISCAL N\n"
        "  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
        "  JOIN ERP_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND N.SITUACAO = 'A' AND EC.TIPO = 'CT' AND EC.TIPO_INTEGRACAO_API = 1\n"
        " ORDER BY N.NUMERO_DOCUMENTO"));
    vendas.Open();
    for (; !vendas.Eof(); vendas.Next()) {
        // Read outside the try because the handler needs the id to put the invoice back.
        const qint64 id = vendas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        try {
            f.exibirLog(QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ...")
                        + vendas.FieldByName(QStringLiteral("DOCUMENTO"))->AsString());
            // The checkout knows the order by its sequence number (the order's id of the link).
            const QString pedido = vendas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString();
            const QString resultado = captura() ? captura()(pedido) : capturaPadrao(pedido);
            // The match is exact: "OK" passes, while "ok" or an empty text is a failure. Throwing
            // the text sends a refusal through the same handler as an exception raised by the
            // capture itself.
            if (resultado != QLatin1String("OK"))
                throw Exception(resultado);
            f.exibirLog(QStringLiteral("Integração Vendas Cartão - Transação OK"), clGreen);
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            f.setarSituacaoNFeProcessamento(id);
            f.exibirLog(TraduzMensagemErro(e.Message()), clRed);
        }
    }
}

void TEtapasLote::integrarSafeTrace()
{
    TF_eDoc &f = m_console;
    if (!f.utilizaIntegracaoSafeTrace)
        return;
    // Q_RomaneioXMLSafeTrace: the load lists of the selected invoices that are invoiced and whose
    // customer takes part in traceability.
    TQuery q;
    // The filter is per invoice but the result is per load list. Three matching invoices on one
    // load list give a single send thanks to DISTINCT, and one matching invoice is enough even if
    // the others on that load list do not qualify.
    q.SQL.SetText(QStringLiteral(
        "SELECT DISTINCT S.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA\n"
        "  FROM ERP_MAT.NOTA_SAIDA S\n"
        "  JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
        "  JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
        " WHERE S.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND S.SITUACAO = 'I' AND C.ATIVO_SAFE_TRACE = 1\n"
        " ORDER BY S.SEQUENCIAL_ROMANEIO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const qint64 romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
        f.exibirLog(QStringLiteral(" "));
        f.exibirLog(QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: ") + QString::number(romaneio));
        try {
            safetrace::EnviaIntegracaoSafeTrace(true, q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), romaneio);
            // Reached only when the sender returns without raising; after a failure the log shows
            // just the starting line for that load list.
            f.exibirLog(QStringLiteral("Envio do XML Concluído!"), clGreen);
        } catch (const EAbort &) {
            // An abort ends the whole loop, whereas any other error lets the next load list go
            // out.
            throw;
        } catch (const Exception &) {
            // The sender records a failure itself (the load list pending, a notice queued).
        }
    }
}

}  // namespace edoc

// The card pre-authorisation check before an NF-e batch.
#include "U_eDocVendasCartao.h"

#include "Cielo_API_Checkout.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Consultas.h"
#include "U_eDoc.h"

#include <QList>

namespace edoc {

namespace {

// Holds the one replacement lookup shared by all TVendasCartao objects. It is empty until
// DefineConsulta is called, and while it is empty validarVendasCartao uses consultaPadrao.
TVendasCartao::TConsulta &consulta()
{
    static TVendasCartao::TConsulta c;
    return c;
}

QString consultaPadrao(const QString &pedido)
{
    TCieloCheckout checkout;
    QString json;
    return checkout.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
}

// Used for the refusal text only. Codes outside 1 to 6 and 7, such as 0 or 8, also read
// "Chargeback".
QString descricaoStatus(int status)
{
    switch (status) {
    case 1: return QStringLiteral("Pendente");
    case 2: return QStringLiteral("Pago");
    case 3: return QStringLiteral("Negado");
    case 4: return QStringLiteral("Expirado");
    case 5: return QStringLiteral("Cancelado");
    case 6: return QStringLiteral("Não Finalizado");
    case 7: return QStringLiteral("Autorizado");
    default: return QStringLiteral("Chargeback");
    }
}

}  // namespace

void TVendasCartao::DefineConsulta(TConsulta c) { consulta() = std::move(c); }

// Judges each card invoice on its own, takes the refused ones out of the batch in CLAUSULA_IN and
// returns the row count of the reopened selection. The ids must already be in CLAUSULA_IN under
// CHAVE 1.
int TVendasCartao::validarVendasCartao(TQuery *selecao)
{
    TF_eDoc &f = m_console;
    // Q_VendasCartao: the selected invoices about to be sent whose order's collection species is a
    // card ("CT") of the checkout integration.
    TQuery vendas;
    // The inner joins leave out invoices without an order or a collection species; like those of
    // other species, they are not checked here and stay in the batch.
    vendas.SQL.SetText(QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO AS DOCUMENTO, S.SEQUENCIAL_PEDIDO,\n"
        "       EC.TIPO_INTEGRACAO_API, N.VALOR_TOTAL\n"
        "  FROM ERP_NFE.NOTA_FISCAL N\n"
        "  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
        "  JOIN ERP_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND N.SITUACAO = 'D' AND EC.TIPO = 'CT' AND EC.TIPO_INTEGRACAO_API = 1\n"
        " ORDER BY N.NUMERO_DOCUMENTO"));
    vendas.Open();
    QList<qint64> recusadas;
    for (; !vendas.Eof(); vendas.Next()) {
        const qint64 id = vendas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        const QString pedido = vendas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString();
        try {
            f.exibirLog(QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...")
                        + vendas.FieldByName(QStringLiteral("DOCUMENTO"))->AsString());
            // Any answer other than "OK" is itself the refusal message and skips the history
            // check.
            const QString resultado = consulta() ? consulta()(pedido) : consultaPadrao(pedido);
            if (resultado != QLatin1String("OK"))
                throw Exception(resultado);
            // Q_HistoricoTransacaoCartao: the order's newest payment record.
            TQuery historico;
            // NULLS LAST keeps a record without DATA from being taken for the newest one; the id
            // decides between equal dates.
            historico.SQL.SetText(QStringLiteral(
                "SELECT VIGENCIA_AUTORIZACAO, VALOR, STATUS FROM ERP_VEN.HISTORICO_TRANSACAO_CARTAO\n"
                " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND OPERACAO = 'F'\n"
                " ORDER BY DATA DESC NULLS LAST, ID_HISTORICO_TRANSACAO_CARTAO DESC LIMIT 1"));
            historico.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(pedido.toLongLong());
            historico.Open();
            QString recusa;
            // The first failing test gives the message, and the empty case must come first because
            // the others read the row. Status 4 is refused as "Expirado", while 2 and 7 go on to
            // the amount: an invoice of 150,00 against 150,00 passes, one of 150,01 does not.
            if (historico.IsEmpty()) {
                recusa = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido
                    + QStringLiteral(" não foi encontrada!");
            } else if (DataHoraServidor() > historico.FieldByName(QStringLiteral("VIGENCIA_AUTORIZACAO"))->AsDateTime()) {
                recusa = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido + QStringLiteral(" expirou!");
            } else if (const int status = historico.FieldByName(QStringLiteral("STATUS"))->AsInteger(); status != 2 && status != 7) {
                recusa = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido
                    + QStringLiteral(" está com status (") + descricaoStatus(status) + QStringLiteral(")");
            } else if (vendas.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsCurrency()
                       > historico.FieldByName(QStringLiteral("VALOR"))->AsCurrency()) {
                recusa = QStringLiteral("O Valor da Nota Fiscal (")
                    + FormatFloat(QStringLiteral("#,##0.00"), vendas.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat())
                    + QStringLiteral(") ultrapassa o valor Pré Autorizado no Cartão de Crédito (")
                    + FormatFloat(QStringLiteral("#,##0.00"), historico.FieldByName(QStringLiteral("VALOR"))->AsFloat())
                    + QStringLiteral(")");
            }
            if (!recusa.isEmpty())
                throw Exception(recusa);
        } catch (const EAbort &) {
            // An abort stops the whole check before anything is removed from CLAUSULA_IN, instead
            // of counting as a refusal of this invoice.
            throw;
        } catch (const Exception &e) {
            // Every other Exception lands here, so a failed lookup or history query refuses the
            // invoice just as a bad status does, and the loop goes on to the next one.
            recusadas << id;
            f.exibirLog(TraduzMensagemErro(e.Message()), clRed);
        }
    }
    // The batch is reduced only after all invoices have been judged. Nothing here changes
    // SITUACAO, so a refused invoice stays at 'D' and can be selected again.
    if (!recusadas.isEmpty()) {
        TQuery retira;
        retira.SQL.SetText(QStringLiteral("DELETE FROM ERP.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = :ID"));
        for (const qint64 id : std::as_const(recusadas)) {
            retira.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
            retira.ExecSQL();
        }
        f.exibirLog(QStringLiteral("As notas com pagamento em cartão recusado permanecem em digitação e não foram enviadas."),
                    clRed);
    }
    // Reopened even when nothing was refused, so the caller gets the selection positioned afresh
    // and a count read after the deletes.
    selecao->Close();
    selecao->Open();
    return selecao->RecordCount();
}

}  // namespace edoc

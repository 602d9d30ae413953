// The hand-off steps after an NF-e batch of billed load lists.
#include "U_eDocEtapasLote.h"

#include "Cielo_API_Checkout.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_eDoc.h"

namespace edoc {

namespace {

TEtapasLote::TCaptura &captura()
{
    static TEtapasLote::TCaptura c;
    return c;
}

QString capturaPadrao(const QString &pedido)
{
    TCieloCheckout checkout;
    QString json;
    return checkout.CapturarTransacao(pedido, json);
}

}  // namespace

void TEtapasLote::DefineCaptura(TCaptura c) { captura() = std::move(c); }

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
        const qint64 id = vendas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        try {
            f.exibirLog(QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ...")
                        + vendas.FieldByName(QStringLiteral("DOCUMENTO"))->AsString());
            // The checkout knows the order by its sequence number (the order's id of the link).
            const QString pedido = vendas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString();
            const QString resultado = captura() ? captura()(pedido) : capturaPadrao(pedido);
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

void TEtapasLote::integrarMonitoramentoViagem()
{
    TF_eDoc &f = m_console;
    if (!f.utilizaSistemaMonitoramento)
        return;
    f.exibirLog(QString());
    f.exibirLog(QStringLiteral("Monitoramento de Viagem: a integração com o monitoramento não está disponível nesta "
                               "versão. O romaneio não foi enviado para o monitoramento."),
                clRed);
}

void TEtapasLote::integrarSafeTrace()
{
    TF_eDoc &f = m_console;
    if (!f.utilizaIntegracaoSafeTrace)
        return;
    f.exibirLog(QString());
    f.exibirLog(QStringLiteral("Safe Trace: a integração de rastreabilidade não está disponível nesta versão. "
                               "O romaneio não foi enviado para a Safe Trace."),
                clRed);
}

}  // namespace edoc

#pragma once
// TCieloCheckout: the card acquirer's checkout (payment links) for orders paid by credit card
// with pre-authorisation. Each operation reads the order, calls the API through the checkout
// connection with a bearer token that it renews when expired, and records the outcome on the
// order (erp_ven.pedido) and in its card-transaction history (erp_ven.historico_transacao_cartao).
// Operations return "OK" or the failure's text; they do not raise for ordinary failures.
//
// A capture or void answered with a status outside 1-8 is a failure ("Status da transação
// desconhecido: <status>"), never taken for success.
#include "BrumalisCheckout_API_Conn.h"

#include <QString>

class TCieloCheckout {
public:
    QString CriarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString AtualizarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString ConsultarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString ExcluirLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString &AIdPedido, QString &AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString &AIdPedido, QString &AJsonRetorno);
    QString CapturarTransacao(const QString &AIdPedido, QString &AJsonRetorno);
    QString CancelarTransacao(const QString &AIdPedido, QString &AJsonRetorno);

    static QString getCamposJsonString(const QString &json, const QString &value);
    // 1 to 8 by the status text (any letter case), 0 for any other.
    static int RetornaStatusTransacao(const QString &status);
    // The digits of a value with `decimais` decimals, without separators (cents, grams).
    static QString Digitos(double valor, int decimais);
};

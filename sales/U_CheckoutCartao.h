#pragma once
// The order editor's door to the card acquirer's checkout client, which lives in the
// outside-service area. The client is plugged in once at start-up (DefineCheckoutCartao); the
// order editor only calls through this interface, so the sales area does not depend on the
// outside-service area.
#include <QString>

class QObject;

#include <functional>
#include <memory>

class ICheckoutCartao {
public:
    virtual ~ICheckoutCartao() = default;
    // Creates the payment link of the order whose SEQUENCIAL_PEDIDO is `idPedido`: "OK", or the
    // error text; `jsonRetorno` receives the service's answer.
    virtual QString CriarLinkPagamento(const QString &idPedido, QString &jsonRetorno) = 0;
    // The payment made through the order's link: "OK" or the error text; `jsonRetorno` the
    // service's answer (its member "orderNumber" names the card transaction).
    virtual QString ConsultarPagamentoIDLink(const QString &idPedido, QString &jsonRetorno);
    // Voids the card transaction of the order: "OK" or the error text.
    virtual QString CancelarTransacao(const QString &idPedido, QString &jsonRetorno);
    // Deletes the order's payment link: "OK" or the error text.
    virtual QString ExcluirLinkPagamento(const QString &idPedido, QString &jsonRetorno);
};

// A new checkout client for one call (each call opens and closes what it needs).
using FabricaCheckoutCartao = std::function<std::unique_ptr<ICheckoutCartao>()>;

// Plugs in the checkout client (an empty function unplugs it).
void DefineCheckoutCartao(FabricaCheckoutCartao fabrica);
// Whether a checkout client is plugged in.
bool CheckoutCartaoDisponivel();
// Creates the payment link through the plugged-in client. Without one the answer is the text
// MensagemSemCheckoutCartao, never "OK".
QString CriarLinkPagamentoCartao(const QString &idPedido, QString &jsonRetorno);

extern const char *const MensagemSemCheckoutCartao;

// A new client from the plugged-in factory; raises Exception(MensagemSemCheckoutCartao) when
// none is plugged in.
std::unique_ptr<ICheckoutCartao> NovoCheckoutCartao();

// The card transaction history of an order (the form of the outside-service area), shown modally
// with `owner` as its owner. Without one plugged in, ShowHistoricoTransacaoPagamento tells the
// user that it is not available.
using MostraHistoricoTransacao = std::function<void(QObject *owner, double sequencialPedido)>;
void DefineHistoricoTransacaoPagamento(MostraHistoricoTransacao mostra);
void ShowHistoricoTransacaoPagamento(QObject *owner, double sequencialPedido);

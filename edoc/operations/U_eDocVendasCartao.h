#pragma once
// The card pre-authorisation check of the send road: before a batch of billed load lists is
// built, every invoice about to be sent (in typing, "D") whose order is paid by card through the
// checkout has its order's payment asked of the checkout; the newest payment record must still be
// valid, paid or authorised, and cover the invoice's total. An invoice that fails stays in typing
// and is left out of the batch, with the reason in red in the console's log; the others go on.
#include <QString>

#include <functional>

class TF_eDoc;
class TQuery;

namespace edoc {

class TVendasCartao {
public:
    explicit TVendasCartao(TF_eDoc &console) : m_console(console) {}

    // Checks the invoices of `selecao` (the console's selection, key list 1), takes the refused
    // ones out of key list 1 and reopens `selecao`; answers how many invoices remain.
    int validarVendasCartao(TQuery *selecao);

    // How the order's payment is asked of the checkout (order number in; "OK" or the failure's
    // text out); the checkout records its answer in the order's card history. The installed one
    // is the card-checkout client; tests install their own.
    using TConsulta = std::function<QString(const QString &pedido)>;
    static void DefineConsulta(TConsulta consulta);

private:
    TF_eDoc &m_console;
};

}  // namespace edoc

#pragma once
// The hand-off steps after an NF-e batch of billed load lists: the card payments of the orders of
// authorised invoices are captured at the card acquirer's checkout; the trip goes to the
// monitoring provider and the shipment to the traceability service when the company uses them.
#include <QString>

#include <functional>

class TF_eDoc;

namespace edoc {

class TEtapasLote {
public:
    explicit TEtapasLote(TF_eDoc &console) : m_console(console) {}
    // Supplier Pay (customers whose credit Supplier analyses), through erp_ven.pkg_supplier_pay:
    // before the batch the orders' pre-authorisations are validated again (the first failure
    // stops the send, raised with its translated text); after it the billing is sent (a failure
    // puts the invoice back to "P" for a later resolve) and the boletos are asked (a failure is
    // logged). `solicitarCancelamentoSupplierPay` tells Supplier of a cancelled invoice in a
    // transaction of its own; a failure puts the invoice back to "P" and is raised.
    void validarPreAutorizacoesSupplierPay();
    void enviarFaturamentoSupplierPay();
    void solicitarBoletosSupplierPay();
    void solicitarCancelamentoSupplierPay(qint64 id_nota_fiscal);

    // For each authorised invoice of the selection (key list 1) whose order is paid by card
    // through the checkout: captures the order's pre-authorised transaction. A failure puts the
    // invoice back to processing ("P"), so that a later resolve captures again, and is logged in
    // red; the next invoice follows.
    void capturarVendasCartao();

    // The steps that follow the batch and its boletos, each when the company's sales parameters
    // enable it.
    // The trip of each ready load list to the SOAP monitoring service (record on the load list).
    void integrarMonitoramentoViagem();
    void integrarSafeTrace();
    // After the invoices of a load list are cancelled: its trip sent to the SOAP service is
    // cancelled there (load lists in "A" or "M" with no issued invoice left).
    void cancelarMonitoramentoViagem();
    // The trip of each ready load list to the REST monitoring provider of its company, through
    // the trip-monitoring console.
    void integrarTrafegus();

    // How a capture reaches the checkout (order number in; "OK" or the failure's text out). The
    // installed one is the card-checkout client; tests install their own.
    using TCaptura = std::function<QString(const QString &pedido)>;
    static void DefineCaptura(TCaptura captura);

private:
    TF_eDoc &m_console;
};

}  // namespace edoc

#pragma once
// Two small dialogs of the order list on its current order: TF_DigitacaoPedidoCancelamento
// ("Motivo Cancelamento Pedido") asks the reason, voids the order's card payment when it has one
// and cancels the order in the database; TF_DigitacaoPedidoMover ("Mover Pedido") moves the order
// to another company the user may use.
#include "C_Single_Form5.h"

#include <memory>

class TDataSource;
class TDBLookupComboBox;
class TLabel;
class TQuery;
class TSpeedButton;

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoCancelamento(QObject *AOwner);
    ~TF_DigitacaoPedidoCancelamento() override;

    // The order to cancel (SEQUENCIAL_PEDIDO), set by the caller before showing.
    double pedido = 0;

    TSpeedButton *btnConfirmar;  // "&Confirmar"
    TDBLookupComboBox *cmbMotivo;
    TQuery *Q_Motivo;
    TDataSource *DS_Motivo;
    TQuery *Q_Pedido;

    void FormShow(TObject *Sender) override;
    void btnConfirmarClick(TObject *Sender);
    // Whether the order was cancelled by this dialog.
    bool Cancelado() const { return m_cancelado; }

private:
    // Voids the card payment of the order; false when the order must not be cancelled (its
    // charge type is a card not integrated with the card service).
    bool CancelaPagamentoCartao(qint64 seq);
    bool m_cancelado = false;
};

class TF_DigitacaoPedidoMover : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoMover(QObject *AOwner);
    ~TF_DigitacaoPedidoMover() override;

    TSpeedButton *B_Confirmar;  // "&Confirmar"
    TDBLookupComboBox *ComboEmpresa;  // "Empresa Destino"
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TLabel *txtEmpresa, *txtPedido, *txtAgente, *txtCliente, *txtCategoria, *txtTotalPedido;

    void FormShow(TObject *Sender) override;
    void B_ConfirmarClick(TObject *Sender);
};

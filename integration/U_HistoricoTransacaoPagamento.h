#pragma once
// TF_HistoricoTransacaoPagamento ("Histórico Transação Pagamento"): the card-transaction
// history of one order, read-only.
//
//   auto *f = CreateForm<TF_HistoricoTransacaoPagamento>(this);
//   f->SetSequencialPedido(pedido);
//   f->ShowModal();
//   f->Release();
#include "C_Single_Form5.h"

#include <QPointer>

class TDBGrid;
class TDataSource;
class TQuery;

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_HistoricoTransacaoPagamento(QObject *AOwner);
    ~TF_HistoricoTransacaoPagamento() override;

    TQuery *Q_HistoricoTransacaoPagamento;
    TDataSource *DS_HistoricoTransacaoPagamento;
    TDBGrid *DBGrid1;

    void SetSequencialPedido(double ASequencialPedido) { m_pedido = ASequencialPedido; }
    void FormShow(TObject *Sender) override;

private:
    double m_pedido = 0;
};

extern QPointer<TF_HistoricoTransacaoPagamento> F_HistoricoTransacaoPagamento;

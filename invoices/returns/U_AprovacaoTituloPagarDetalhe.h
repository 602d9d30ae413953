#pragma once
// TF_AprovacaoTituloPagarDetalhe ("Detalhes da Devolução"): what a customer return did to one
// receivable title: the collection instructions on the title, the returned items of its order
// with their discounts, reasons and commission debits, and the order's agent current account.
// Read only; from it the title opens in the receivables list and the order in the return order
// entry, both read-only.
//
// Two modes: historical (titulo_historico, opened by the return order entry's "&Devolução": the
// title and order are set by the opener) and approval (opened from the payables-approval list of
// the host, which hands over the company and title of its current row and a way to switch its
// timer back on).
#include "C_Consult_Form.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QPointer>

#include <functional>

class TDBGrid;
class TLabel;
class TPageControl;
class TTabSheet;

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(QObject *AOwner);
    ~TF_AprovacaoTituloPagarDetalhe() override;

    bool titulo_historico = false;

    // Historical mode: the title of the order-history row and the return order entry's order.
    double tituloHistorico = 0;
    double pedidoHistorico = 0;
    // Approval mode: the approval list's current row and its timer.
    qint64 empresaAprovacao = 0;
    double tituloAprovacao = 0;
    std::function<void()> religaTimerAprovacao;

    TQuery Q_Detalhes, Q_Instrucao, Q_Comissao, Q_ContaCorrente;
    TDataSource DS_Instrucao, DS_Comissao, DS_ContaCorrente;
    TLabel *L_Pedido, *L_NotaFiscal, *L_Titulo, *L_Agente;
    TPageControl *PageControl1;
    TTabSheet *TabInstrucoes, *TabItens, *TabContaCorrente;
    TDBGrid *GridInstrucao, *GridComissao, *GridContaCorrente;
    TLabel *L_ValorPedido, *L_ValorComissao, *L_ExtornoComissao, *L_DescontoTotal;

    void FormShow(TObject *Sender) override;
    void b_detalheClick(TObject *Sender);
    void b_imprimeClick(TObject *Sender);
    // Opens the four queries on a title and an order.
    void AbreConsultas(double titulo, double pedido);
};

// Shows the title of the approval list's current row (company and key) in the receivables list,
// read-only, and switches the list's timer back on afterwards, also on error.
void AbreTituloReceberAprovacao(QObject *owner, qint64 empresa, double titulo, const std::function<void()> &religaTimer);

extern QPointer<TF_AprovacaoTituloPagarDetalhe> F_AprovacaoTituloPagarDetalhe;

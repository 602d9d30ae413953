#pragma once
// TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao ("Detalhes Critério Expedição"): one shipping
// criterion of the item editor's Q_CriterioExpedicao: a date window (production or expiry date,
// as the item editor's radio buttons say) or a lot number, and the quantity. The item editor's
// criterion checks run when the row is posted.
#include "C_DetailGrid5.h"

class TDBDateEdit;
class TDBEdit;
class TF_DigitacaoPedidoDetalheProduto;
class TPanel;

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(QObject *AOwner, TF_DigitacaoPedidoDetalheProduto *item);
    ~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao() override;

    TPanel *pnlData, *pnlNumeroLote;
    TDBDateEdit *AdrockDBDateTimeEdit1, *AdrockDBDateTimeEdit2;
    TDBEdit *DBEdit1;  // lot number
    TDBEdit *DBEdit4;  // quantity

    void FormShow(TObject *Sender) override;
    void B_GravaClick(TObject *Sender) override;

private:
    TF_DigitacaoPedidoDetalheProduto *m_item;
};

extern TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao *F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

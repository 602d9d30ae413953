#pragma once
// TF_DigitacaoPedidoDetalheProdutoExportacao ("Detalhe Itens Exportação"): one incoming invoice of
// an indirect-export order item (the item editor's Q_ItemPedidoExportacao): the invoice, the
// quantity exported from it and the export registration number.
#include "C_DetailGrid5.h"

class TDBEdit;
class TDBText;
class TF_DigitacaoPedidoDetalheProduto;
class TSpeedButton;

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalheProdutoExportacao(QObject *AOwner, TF_DigitacaoPedidoDetalheProduto *item);
    ~TF_DigitacaoPedidoDetalheProdutoExportacao() override;

    TDBEdit *DBEditRE, *DBEditnota, *DBEditqtd;
    TSpeedButton *btnNE;
    TDBText *DBTextNota, *DBTextSerie, *DBTextEntrada, *DBTextFornecedor;

    void btnNEClick(TObject *Sender);
    void DBEditnotaExit(TObject *Sender);

private:
    TF_DigitacaoPedidoDetalheProduto *m_item;
};

extern TF_DigitacaoPedidoDetalheProdutoExportacao *F_DigitacaoPedidoDetalheProdutoExportacao;

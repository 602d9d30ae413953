#pragma once
// TF_DigitacaoPedidoDetalhesRedeLojas ("Redes Lojas"): the stores of the order client's network,
// ticked for the store-network distribution of the order (at most 50, never a blocked one).
// "Confirmar" writes the choice into the order's distribution rows.
#include "C_Single_Form5.h"

class TDBGrid;
class TDataSource;
class TQuery;
class TSpeedButton;
class TF_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalhesRedeLojas(QObject *AOwner, TF_DigitacaoPedidoDetalhe *editor);
    ~TF_DigitacaoPedidoDetalhesRedeLojas() override;

    TQuery *Q_RedesLojas;
    TDBGrid *cxGridRedesLojas;
    TSpeedButton *B_Adicionar;
    int qtdeAdicionada = 0;

    void FormShow(TObject *Sender) override;
    // Ticks (1) or clears (0) the store of the current row; refuses a blocked store and a 51st.
    void MarcaLoja(int selecionado);
    void B_AdicionarClick(TObject *Sender);
    void GravaLojasSelecionadas();

private:
    TF_DigitacaoPedidoDetalhe *m_editor;
    TDataSource *m_ds;
};

#pragma once
// TF_DevolucaoMercadoriaAssistente ("Assistente - Devolução Mercadoria"): what follows a return of
// goods held by the goods-return screen (F_DevolucaoMercadoria): the reason, the recording of the
// return against the returned order, and by kind of return a collection instruction on the
// order's titles, a new order for re-invoicing with the move of the shipped boxes, a payable
// title in favour of the customer or a new receivable title.
//
// The whole return is one transaction of the connection: it begins when the wizard shows, every
// step writes inside it, "&Concluir" commits it and any cancellation (or closing the window)
// rolls it back, so a cancelled return leaves nothing behind.
//
// Its order query Q_Pedido (with UPD_Pedido and I_OcorrenciaPedido) is the header the return
// order entry edits: defaults of a new order and the checks before every post live in
// U_DevolucaoPedidoRegras.cpp.
#include "C_Single_Form.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class QStackedWidget;
class TLabel;
class TNumEdit;
class TRadioGroup;
class TSpeedButton;

class TF_DevolucaoMercadoriaAssistente : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoriaAssistente(QObject *AOwner);
    ~TF_DevolucaoMercadoriaAssistente() override;

    int v_controla_numeracao_pedido = 0;
    double pedido = 0;  // the order generated for the returned goods
    double sequencial_pedido_abatimento = 0;
    bool instrucao_parcial = false;
    bool titulo_devolucao = false;  // the receivable-title step has the title list open
    bool atualiza_item = false;     // the returned order was updated
    int utiliza_devolucao = 0;
    double gerou_titulo = 0;        // payable title created here
    QString tipo_devolucao;

    QStackedWidget *Notebook1;  // pages "Pagina0" to "Pagina11"
    // Page 0: update of the returned order.
    TSpeedButton *B_GerarPedido, *SpeedButton1, *SpeedButton2, *SpeedButton25;
    // Page 1: instruction.
    TSpeedButton *B_Instrucao, *SpeedButton5, *SpeedButton3, *SpeedButton26;
    // Page 2: instruction of a whole return.
    TSpeedButton *SpeedButton6, *SpeedButton7, *SpeedButton9, *SpeedButton10;
    // Page 3: settlement of the titles of a whole return.
    TSpeedButton *B_Liquidacao, *SpeedButton12, *SpeedButton28, *SpeedButton29;
    // Page 4: new order.
    TSpeedButton *b_Pedido, *SpeedButton16, *SpeedButton15, *SpeedButton27;
    // Page 5: instruction.
    TSpeedButton *SpeedButton4, *SpeedButton11, *SpeedButton8, *SpeedButton30;
    // Page 6: reason.
    TNumEdit *CurrencyEdit1;
    TSpeedButton *SpeedButton17, *SpeedButton21, *SpeedButton13, *SpeedButton14;
    TLabel *Label16;
    // Page 7: receivable title.
    TSpeedButton *SpeedButton20, *SpeedButton19, *SpeedButton18, *SpeedButton31;
    // Page 8: shipped boxes.
    TSpeedButton *SpeedButton22, *b_ExpManual, *SpeedButton24, *SpeedButton23, *SpeedButton32;
    // Page 9: instruction or payable title.
    TSpeedButton *SpeedButton33, *SpeedButton37, *SpeedButton35, *SpeedButton34, *SpeedButton36;
    // Page 10: abatement order.
    TNumEdit *CurrencyEdit2;
    TSpeedButton *SpeedButton38, *SpeedButton40, *SpeedButton39, *SpeedButton41;
    // Page 11: choice for re-invoicing.
    TRadioGroup *cxRadioGroup1;  // 0 "Instrução", 1 "Título a Pagar"
    TSpeedButton *SpeedButton43, *SpeedButton42, *SpeedButton44;

    TQuery Q_Pedido;
    TUpdateSQL UPD_Pedido;
    TDataSource DS_Pedido;

    // The visible page (0 to 11).
    int Pagina() const;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action);
    void CurrencyEdit1Exit(TObject *Sender);
    void SpeedButton17Click(TObject *Sender);
    void SpeedButton21Click(TObject *Sender);
    void SpeedButton14Click(TObject *Sender);
    void SpeedButton13Click(TObject *Sender);
    void CurrencyEdit2Exit(TObject *Sender);
    void SpeedButton38Click(TObject *Sender);
    void SpeedButton39Click(TObject *Sender);
    void SpeedButton40Click(TObject *Sender);
    void B_GerarPedidoClick(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void InstrucaoClick(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);
    void SpeedButton8Click(TObject *Sender);
    void SpeedButton9Click(TObject *Sender);
    void B_LiquidacaoClick(TObject *Sender);
    void VoltarClick(TObject *Sender);
    void b_PedidoClick(TObject *Sender);
    void SpeedButton15Click(TObject *Sender);
    void SpeedButton22Click(TObject *Sender);
    void b_ExpManualClick(TObject *Sender);
    void SpeedButton23Click(TObject *Sender);
    void SpeedButton24Click(TObject *Sender);
    void TituloPagar(TObject *Sender);
    void SpeedButton42Click(TObject *Sender);
    void SpeedButton20Click(TObject *Sender);
    void CancelarClick(TObject *Sender);
    void Conclui();

    // Header rules of Q_Pedido (U_DevolucaoPedidoRegras.cpp).
    void Q_PedidoAfterInsert(TDataSet *DataSet);
    void Q_PedidoBeforePost(TDataSet *DataSet);
    // Writes the numbering row of a new order (controla_numeracao_pedido 1) once its insert is
    // applied, inside the same transaction.
    void GravaOcorrenciaPedido();
    // Opens Q_Pedido on one order.
    void AbrePedido(double sequencialPedido);

private:
    bool m_transacao = false;  // the return's transaction is open
    bool m_ocorrenciaPendente = false;
    void MostraPagina(int pagina);
    void Desfaz();
    void RemoveItensDevolvidos();
    int Tipo() const;
    bool Integral() const;
    // A whole return of kind 0 without weight loss: its titles get the integral-return
    // instruction (page 2) and are then settled at zero (page 3).
    bool DevolucaoIntegral() const;
    // The order whose titles and invoice a grouped return uses (0: none).
    double PedidoAgrupado(double *notaSaida = nullptr) const;
};

extern QPointer<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

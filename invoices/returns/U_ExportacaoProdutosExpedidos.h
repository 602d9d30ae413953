#pragma once
// TF_ExportacaoProdutosExpedidos ("Exportação de Produtos Expedidos"): moves shipped boxes from
// one order to another, on this database or on the central site (TransferenciaCaixas.h).
//
// Invoice cancellation moves the boxes of the cancelled invoice's order to the order replacing it
// and reads whether the origin order was emptied:
//
//   F_ExportacaoProdutosExpedidos = CreateForm<TF_ExportacaoProdutosExpedidos>(this);
//   F_ExportacaoProdutosExpedidos->SetarPedidoOrigemDestino(origem, destino);  // shown modally
//   const bool concluida = F_ExportacaoProdutosExpedidos->vFinalizadaTransferencia;
//   F_ExportacaoProdutosExpedidos->Free();
//
// and undoes it without showing the form (false: boxes of composed or similar products are
// left on the destination order and the user was told to move them first):
//
//   bool ok = F_ExportacaoProdutosExpedidos->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
//
// The goods-return wizard sets executandoDevolucao, fills the two order fields, runs their exits
// and clicks btnOrigemDestinoTodos.
#include "C_Single_Form.h"

#include <QPointer>
#include <QString>

class TDataSource;
class TDBGrid;
class TGroupBox;
class TLabel;
class TNumEdit;
class TPanel;
class TQuery;
class TSpeedButton;

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QObject *AOwner);
    ~TF_ExportacaoProdutosExpedidos() override;

    double pedidoOrigemAntigo = 0, pedidoDestinoAntigo = 0;      // last order checked in each field
    double nSeqItemPedidoOrigem = 0, nSeqItemPedidoDestino = 0;  // chosen item; 0 for all
    double nTodos = 0;  // running move: 0 selected boxes, 1 all to the destination, 2 all back
    QString link_PedidoOrigem, link_PedidoDestino;  // "LOCAL", "REMOTO" or empty before the check
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    TGroupBox *gbOrigem, *gbDestino;
    TPanel *pnlBotoes;
    TNumEdit *nedtPedOrigem, *nedtPedDestino;
    TSpeedButton *btnPsqPedOrigem, *btnPsqPedDestino;
    TLabel *lblPedidoOrigem, *lblPedidoDestino;
    TNumEdit *Edt_ItemOrigem, *Edt_ItemDestino;  // product codes; 0 = every item
    TSpeedButton *b_item_origem, *b_item_destino;
    TLabel *lb_ItemOrigem, *Lb_ItemDestino;
    TQuery *Q_Origem, *Q_Destino;
    TDataSource *DS_Origem, *DS_Destino;
    TDBGrid *cxGridOrigem, *cxGridDestino;  // several rows selectable
    TSpeedButton *btnOrigemDestino, *btnOrigemDestinoTodos, *btnDestinoOrigem, *btnDestinoOrigemTodos;

    // Cancellation mode with the two orders (items 0); shows the form modally unless undoing.
    // Does nothing when either order is 0.
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action);
    void nedtPedOrigemExit(TObject *Sender);
    void nedtPedDestinoExit(TObject *Sender);
    void Edt_ItemOrigemExit(TObject *Sender);
    void Edt_ItemDestinoExit(TObject *Sender);
    void btnPsqPedOrigemClick(TObject *Sender);
    void btnPsqPedDestinoClick(TObject *Sender);
    void b_item_origemClick(TObject *Sender);
    void b_item_destinoClick(TObject *Sender);
    void btnOrigemDestinoClick(TObject *Sender);
    void btnOrigemDestinoTodosClick(TObject *Sender);
    void btnDestinoOrigemClick(TObject *Sender);
    void btnDestinoOrigemTodosClick(TObject *Sender);
    void AtualizarBotoesTransferencia();

private:
    void TransferirCaixasPedido(TDBGrid *fonte, bool todos, double itemAlvo, double pedidoAlvo, double pedidoFonte,
                                const QString &linkFonte, const QString &linkAlvo);
    void AbreGrade(TQuery *q, double pedido, double codigoProduto, const QString &link);
    void ReabreGrades();
    void DefineHabilitacao(bool habilitado);
};

extern QPointer<TF_ExportacaoProdutosExpedidos> F_ExportacaoProdutosExpedidos;

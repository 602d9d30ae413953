#pragma once
// TF_DevolucaoExportacaoProdutosManual ("Exportação dos Produtos Expedidos - Manual"): the shipped
// quantity and weight of each item of the order generated for a return, typed instead of moving
// boxes. The order comes from key 0 of erp.clausula_in; the quantity to invoice follows the
// shipped quantity typed. Each posted row is written at once.
#include "C_Single_Form.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TDBGrid;
class TLabel;
class TNumEdit;
class TSpeedButton;

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QObject *AOwner);
    ~TF_DevolucaoExportacaoProdutosManual() override;

    TNumEdit *EditPedido;
    TSpeedButton *b_pedido;
    TLabel *Label4;  // the customer; "-" when none
    TQuery Q_Item_Pedido;
    TUpdateSQL Upd_Item;
    TDataSource DS_Item_Pedido;
    TDBGrid *DBGrid1;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action);
    void EditPedidoExit(TObject *Sender);
    void b_pedidoClick(TObject *Sender);
};

extern QPointer<TF_DevolucaoExportacaoProdutosManual> F_DevolucaoExportacaoProdutosManual;

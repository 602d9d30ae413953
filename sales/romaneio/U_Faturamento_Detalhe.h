#pragma once
// The orders of a load list for the billing desk: TF_Faturamento_Detalhe ("Detalhe do Romaneio")
// lists them with those of its child load lists and, when billing works by order, sends a
// shipped order back to shipping; TF_Faturamento_Consulta_Pedidos ("Pedidos") lists them before
// the billing run starts from it.
#include "C_Single_Form.h"

#include <QPointer>
#include <QString>

class TDBGrid;
class TDataSource;
class TQuery;
class TSpeedButton;

class TF_Faturamento_Detalhe : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe(QObject *AOwner);
    ~TF_Faturamento_Detalhe() override;

    TQuery *Q_Pedido;  // parameter SEQUENCIAL_ROMANEIO, set by the desk
    TDataSource *DS_Pedido;
    TDBGrid *DBGrid1;
    TSpeedButton *b_volta_expedicao;  // "&Voltar para Expedição"
    QString v_forma_faturamento;

    void FormShow(TObject *Sender) override;
    void Q_PedidoAfterScroll(TDataSet *DataSet);
    void b_volta_expedicaoClick(TObject *Sender);
};

class TF_Faturamento_Consulta_Pedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento_Consulta_Pedidos(QObject *AOwner);
    ~TF_Faturamento_Consulta_Pedidos() override;

    TQuery *Q_Pedidos;  // parameter SEQUENCIAL_ROMANEIO
    TDataSource *DS_Pedidos;
    TDBGrid *DBGrid1;
    TSpeedButton *b_faturar;  // "&Faturar"

    void b_faturarClick(TObject *Sender);
};

extern QPointer<TF_Faturamento_Detalhe> F_Faturamento_Detalhe;
extern QPointer<TF_Faturamento_Consulta_Pedidos> F_Faturamento_Consulta_Pedidos;

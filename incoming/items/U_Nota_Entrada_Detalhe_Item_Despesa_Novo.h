#pragma once
// TF_Nota_Entrada_Detalhe_Item_Despesa_Novo ("Distribuição Financiera de Despesa"): the trip
// expenses of the invoice's supplier that no distribution line took yet; the ticked ones become
// distribution lines of the item being edited (erp_mat.objeto_custo_item_entrada), each linked to
// its expense, all in one transaction. The item editor opens it from "Despesa" with the expense
// query bound to the invoice's company and supplier.
#include "C_EntryGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QPointer>

class TComboBox;
class TDBGrid;
class TEdit;
class TLabel;
class TSpeedButton;

class TF_Nota_Entrada_Detalhe_Item_Despesa_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    // `item`: the item row the lines belong to (the item editor's main table).
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(QObject *AOwner, TQuery *item);

    TQuery Q_ViagemDespesa;  // parameters codigo_empresa, codigo_fornecedor
    TDataSource ds_ViagemDespesa;
    TDBGrid *cxGridDespesa;
    TComboBox *ComboCampo, *ComboBox2;
    TEdit *edPesquisa;
    TSpeedButton *btnLocalizar, *btnMarcarTodosImportar, *btnDesmarcarTodosImportar, *btnInverterTodosImportar, *btnGravar;
    TLabel *lblTotal;

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void edPesquisaExit(TObject *Sender);
    void btnLocalizarClick(TObject *Sender);
    void btnMarcarTodosImportarClick(TObject *Sender);
    void btnDesmarcarTodosImportarClick(TObject *Sender);
    void btnInverterTodosImportarClick(TObject *Sender);
    void btnGravarClick(TObject *Sender);
    void ds_ViagemDespesaUpdateData();

private:
    TQuery *m_item;
    QString m_sqlInicial;
    bool m_andando = false;  // walking the rows: no total per post
    // 0 untick, 1 tick, 2 flip every row shown.
    void Seleciona(int modo);
};

extern QPointer<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo> F_Nota_Entrada_Detalhe_Item_Despesa_Novo;

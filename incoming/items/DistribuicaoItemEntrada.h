#pragma once
// The page "Distribuição Financeira" of the incoming item editor: the item's distribution lines over
// ledger accounts and cost objects (written to the database as they are posted), the amount already
// distributed and the amount left, and the apportionment table applied in one step. The rules are
// members of TF_Nota_Entrada_Detalhe_Item_Novo (DistribuicaoItemEntrada.cpp).
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TDBGrid;
class TEdit;
class TLabel;
class TSpeedButton;
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;

struct TPaginaDistribuicao {
    TSpeedButton *b_add_obj_custo_empenho = nullptr, *b_modify_obj_custo_empenho = nullptr,
                 *b_exc_obj_custo_empenho = nullptr;
    TDBGrid *cxGridDistribuicao = nullptr;
    TLabel *lbDistribuido = nullptr, *lbADistribuir = nullptr;
    // The apportionment table.
    TEdit *Edit2 = nullptr;
    TSpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    TLabel *Label29 = nullptr;
    TQuery Q_Objeto_Custo_Empenho;
    TUpdateSQL UPD_Objeto_Custo_Empenho;
    TDataSource DS_Objeto_Custo_Empenho;
    TQuery Q_Total_Custo;
    TDataSource DS_Total_Custo;
    QPointer<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo> Dialogo;
};

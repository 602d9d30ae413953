#pragma once
// TF_Faturamento_Detalhe_Romaneio_Remessa ("Detalhes Pedidos Remessa Armazenagem"): the boxes of
// the load list's orders shipped to the warehouse, one row per box by order and product, with the
// count, the total weight and the average weight per unit.
#include "C_Single_Form5.h"

class TDBGrid;
class TLabel;
class TQuery;

class TF_Faturamento_Detalhe_Romaneio_Remessa : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Remessa(QObject *AOwner);
    ~TF_Faturamento_Detalhe_Romaneio_Remessa() override;

    TQuery *Q_Item_Pedido_Lote;  // parameter SEQUENCIAL_ROMANEIO; opened by the caller
    TDBGrid *grdItens;
    TLabel *lblTotais;           // quantity, weight and average of all boxes

    void Abre(qint64 sequencialRomaneio);
    void FormShow(TObject *Sender) override;
};

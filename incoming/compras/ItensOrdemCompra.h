#pragma once
// The items and totals an incoming invoice takes from the purchase orders it delivers, and the
// history of an order item: every incoming invoice its order was linked to, in the window
// "Notas de Entrada vinculadas ao Item da Ordem de Compra" opened by "Histórico OC" of the items.
#include "C_Single_Form.h"
#include "Currency.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QObject>
#include <QPointer>

class TDatabase;
class TDBGrid;
class TLabel;
class TSpeedButton;
class TF_Nota_Entrada_Detalhe_Novo;

namespace notaentrada {

// Makes the invoice's items from the order's items still awaited, in one transaction; answers how
// many were made.
int GeraItensOrdemCompra(TDatabase *db, qint64 nota, int ano, int ordem);

// What the linked orders add up to: their discounts (when the company takes them into the
// invoice), IPI and additions, and their items' totals of goods and of services.
struct TotaisOrdens {
    Currency descontos, ipi, acrescimos, produtos, servicos;
};
TotaisOrdens TotaisDasOrdens(TDatabase *db, qint64 nota);

}  // namespace notaentrada

class TF_Nota_Entrada_Detalhe_OC_Novo : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_OC_Novo(QObject *AOwner, int ano, int ordem, qint64 material);

    TQuery Q_Item, Q_Notas;
    TDataSource DS_Notas;
    TDBGrid *view_Notas;
    TLabel *lbMaterial, *lbOrdem, *lbQuantidades, *lbValores;
};

// The button "Histórico OC" of the items tab, shown while the current item's material is an item
// of a linked order.
class THistoricoOrdemCompraEditor : public QObject {
    Q_OBJECT
public:
    explicit THistoricoOrdemCompraEditor(TF_Nota_Entrada_Detalhe_Novo *editor);

    TSpeedButton *b_Historico_OC;
    TQuery Q_ItensOrdemCompra;
    void ExibeHistoricoOC();
    void b_Historico_OCClick();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
};

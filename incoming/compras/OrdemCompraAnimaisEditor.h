#pragma once
// The group "Ordem Compra Animais" of the incoming-invoice editor: the livestock purchase orders
// a cattle invoice pays (erp_mat.nota_entrada_ordem_compra_gado), with the farmer, the rural
// property and the order's value. "Adiciona" saves the header first (without asking for the
// orders it is about to receive), then links the order chosen among those with a value that this
// invoice does not link yet (another invoice may link the same order); "Exclui" unlinks the
// current one after the question. Each link is written at once.
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class TDBGrid;
class TSpeedButton;
class TF_Nota_Entrada_Detalhe_Novo;

namespace notaentrada {

// Whether the invoice links at least one livestock purchase order.
bool PossuiOrdemCompraAnimais(qint64 nota);
// The lookup's statement: the livestock orders with a value that invoice :N does not link yet,
// the newest first ("Número", "Valor", "Código", "Pecuarista", "Propriedade").
QString SqlOrdensCompraAnimaisDisponiveis();

}  // namespace notaentrada

class TOrdemCompraAnimaisEditor : public QObject {
    Q_OBJECT
public:
    explicit TOrdemCompraAnimaisEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~TOrdemCompraAnimaisEditor() override;

    TQuery qryOrdCompAnimais;
    TUpdateSQL updOrdCompAnimais;
    TDataSource dsOrdCompAnimais;
    TDBGrid *view_OrdCompAnimais;
    TSpeedButton *btnAdicionaOc, *btnExcluiOc;  // "Adiciona registro ", "Exclui registro "

    void Abre();
    void Habilita();
    // Links the order chosen in the lookup (or `escolhido` when given).
    void btnAdicionaOcClick(const QVariant &escolhido = {});
    void btnExcluiOcClick();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade;
    void Grava();
};

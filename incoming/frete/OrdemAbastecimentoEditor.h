#pragma once
// The group "Ordem Abastecimento" of the incoming-invoice editor, for the entry categories that
// demand fuel-supply orders: the orders of CT-e trips a fuel station's invoice consumes. An order
// is taken by the invoice, or given back, at once (whatever becomes of the invoice's own save);
// only a free order (not cancelled, on no invoice) of the invoice's supplier can be taken, and two
// clerks taking the same order at once: the second is refused.
#include "TDataSource.h"
#include "TQuery.h"

#include <QObject>
#include <QPointer>

class TDatabase;
class TDBGrid;
class TPopupMenu;
class TSpeedButton;
class TF_Nota_Entrada_Detalhe_Novo;

namespace notaentrada {

// Gives the invoice `nota` the free orders numbered `ordem` of the supplier; false when none was
// free any more (cancelled, of another supplier or taken by another invoice meanwhile).
bool ConsomeOrdemAbastecimento(TDatabase *db, qint64 nota, qint64 fornecedor, qint64 ordem);
// Frees the order row `id` the invoice `nota` consumed.
void LiberaOrdemAbastecimento(TDatabase *db, qint64 nota, qint64 id);

}  // namespace notaentrada

class TOrdemAbastecimentoEditor : public QObject {
    Q_OBJECT
public:
    explicit TOrdemAbastecimentoEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~TOrdemAbastecimentoEditor() override;

    TQuery Q_OrdemAbastecimento;
    TDataSource DS_OrdemAbastecimento;
    TDBGrid *view_OrdemAbastecimento;
    TSpeedButton *btnAdicionaOrdemAbastecimento, *btnExcluiOrdemAbastecimento;
    TPopupMenu *pmOrdemAbastecimento;  // "Adiciona" (Ins), "Exclui" (Ctrl+Del)

    // The orders the invoice consumed.
    void Abre();
    void btnAdicionaOrdemAbastecimentoClick();
    void btnExcluiOrdemAbastecimentoClick();

private:
    void escolheEConsome();
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade;
};

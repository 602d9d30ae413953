#pragma once
// The group "Detalhes da Recepção Física" of the conference tab: per material, what the invoice
// says against what was physically received, re-invoiced, adjusted, shipped, complemented and
// returned (pieces and kilos, or only the quantity for categories that receive materials), the
// tolerance, the difference (a negative weight difference in red) and how to resolve it; under it,
// for invoices with composed items, what each component of the current material contributed.
#include "TDataSource.h"
#include "TQuery.h"

#include <QObject>
#include <QPointer>

class TDBGrid;
class TDBMemo;
class TGroupBox;
class TF_Nota_Entrada_Detalhe_Novo;

class TRecepcaoFisicaEditor : public QObject {
    Q_OBJECT
public:
    TRecepcaoFisicaEditor(TF_Nota_Entrada_Detalhe_Novo *editor, QWidget *pai);
    ~TRecepcaoFisicaEditor() override;

    TGroupBox *gbRecepcaoFisica;
    TQuery Q_DivergenciaRecepcaoFisica, Q_DivergenciaRecepcaoFisicaDet;
    TDataSource DS_DivergenciaRecepcaoFisica, DS_DivergenciaRecepcaoFisicaDet;
    TDBGrid *view_RecepcaoFisica, *view_RecepcaoFisicaDet;
    TDBMemo *DBMemo_ComoResolver;  // "Resolução da Divergência"

    // The group and its columns by the invoice's entry category.
    void ConfiguraPorCategoria();
    // Reads the comparison of the invoice (and its components, shown only with composed items).
    void Abre();

private:
    void filtraDetalhe();
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade, m_gradeDet;
    QPointer<TDBMemo> m_memo;
};

#pragma once
// TF_DocumentosInconsistentes ("Documentos Inconsistentes"): the outgoing invoices of one state of
// the billing desk's dashboard; "Exibir Notas" puts their load lists on the desk (key list 99,
// every status ticked, the desk's search run, its period set to the load lists' dates).
#include "C_Consult_Form5.h"

#include <QStringList>

class TDBGrid;
class TDataSource;
class TF_Faturamento;
class TQuery;

class TF_DocumentosInconsistentes : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_DocumentosInconsistentes(QObject *AOwner, TF_Faturamento *desk = nullptr);
    ~TF_DocumentosInconsistentes() override;

    // Parameters CODIGO_EMPRESA and DATA_FATURAMENTO; optional blocks named in Criterios().
    TQuery *Q_DocumentosInconsistentes;
    TDataSource *DS_DocumentosInconsistentes;
    TDBGrid *cxGrid1;

    static const QStringList &Criterios();
    // The blocks switched on for a dashboard state ("F", "A", "DI", "P", "CO", "COA", "D", "C");
    // empty for any other.
    static QStringList CriteriosDoEstado(const QString &estado);

    void B_LocalizaClick(TObject *Sender) override;
    void TraduzTextos() override;

private:
    TF_Faturamento *m_desk;
};

// The dashboard drill-down of the desk: the list of the state's invoices of the desk's billing
// date and company, or "Sem dados para exibir!" when there are none.
void ExibeDocumentosPainel(TF_Faturamento *desk, const QString &estado);

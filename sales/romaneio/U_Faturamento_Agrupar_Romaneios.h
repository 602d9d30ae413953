#pragma once
// TF_Faturamento_Agrupar_Romaneios ("Agrupar Romaneios"): moves the orders and invoices of the
// load lists selected on the billing desk (key 14 of erp.clausula_in, listed from the desk's
// DS_AgruparRomaneios) onto the lowest-numbered of them, in one transaction.
#include "C_DetailGrid5.h"

class TDBGrid;

class TF_Faturamento_Agrupar_Romaneios : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Agrupar_Romaneios(QObject *AOwner);

    TDBGrid *grdRomaneios;

    void B_GravaClick(TObject *Sender) override;
};

#pragma once
// TF_DocumentosInconsistentes ("Documentos Inconsistentes"): the invoices behind a tile of the
// billing desk's dashboard. "Exibir Notas" puts their load lists (key list 99) and their period
// on the desk and searches there.
#include "C_Consult_Form5.h"

#include <QPointer>

class TDataSource;
class TDBGrid;
class TQuery;
class TF_Faturamento;

class TF_DocumentosInconsistentes : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_DocumentosInconsistentes(QObject *AOwner);
    ~TF_DocumentosInconsistentes() override;

    TQuery *Q_DocumentosInconsistentes;  // parameters codigo_empresa, data_faturamento; optional blocks
    TDataSource *DS_DocumentosInconsistentes;
    TDBGrid *grdDocumentos;
    QPointer<TF_Faturamento> Faturamento;  // the desk that opened it

    void B_LocalizaClick(TObject *Sender) override;  // "Exibir Notas"

    // The optional blocks of the query, all of them.
    static const QStringList Criterios;
    // The blocks a dashboard state switches on ("F", "A", "DI", "P", "CO", "COA", "D", "C").
    static QStringList CriteriosDoEstado(const QString &estado);
};

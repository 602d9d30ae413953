#pragma once
// TF_Nota_Avulsa_Detalhe_Container ("Detalhes Container"): the editor of one service order and
// container of a stand-alone invoice, the current row of the invoice editor's Q_Container.
#include "C_DetailGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QPointer>

class TDBEdit;
class TDBLookupComboBox;
class TF_Nota_Avulsa_Detalhe;

class TF_Nota_Avulsa_Detalhe_Container : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_Container(QObject *AOwner, TF_Nota_Avulsa_Detalhe *nota);
    ~TF_Nota_Avulsa_Detalhe_Container() override;

    TDBEdit *DBEditOS;         // "Número OS"
    TDBEdit *DBEditContainer;  // "Número Container"
    TQuery Q_TipoContainer;
    TDataSource DS_TipoContainer;
    TDBLookupComboBox *DBLookupTipo;  // "Tipo Container": shows DESCRICAO, stores CODIGO

    void FormShow(TObject *Sender) override;
};

extern QPointer<TF_Nota_Avulsa_Detalhe_Container> F_Nota_Avulsa_Detalhe_Container;

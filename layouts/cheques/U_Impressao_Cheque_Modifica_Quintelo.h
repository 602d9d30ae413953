#pragma once
// TF_Impressao_Cheque_Modifica_Quintelo ("Modificar Cheque"): the payee of a listed cheque;
// number and value are shown, not editable. The print run writes the corrected payee into the
// bank movement.
#include "C_Detail_Grid.h"

class TDBEdit;
class TDataSource;

class TF_Impressao_Cheque_Modifica_Quintelo : public TF_Detail_Grid {
    Q_OBJECT
public:
    TF_Impressao_Cheque_Modifica_Quintelo(QObject *AOwner, TDataSource *fonte);
    TDBEdit *DBEdit1;  // "Nº"
    TDBEdit *DBEdit3;  // "Valor"
    TDBEdit *DBEdit2;  // "Nominal"
    void FormCreate(TObject *Sender);
};

#pragma once
// TF_Titulo_Receber_Inconsistencias ("Detalhes Inconsistência"): the messages the boleto actions
// recorded for the title list's current title, in the order recorded.
#include "C_DetailGrid7.h"

class TDBGrid;
class TDataSource;
class TQuery;

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Inconsistencias(QObject *AOwner);
    ~TF_Titulo_Receber_Inconsistencias() override;
    TQuery *Q_Inconsistencias;
    TDataSource *DS_Inconsistencias;
    TDBGrid *DBGrid1;
    void FormShow(TObject *Sender);
};

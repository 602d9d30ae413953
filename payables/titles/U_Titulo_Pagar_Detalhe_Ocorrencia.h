#pragma once
// TF_Titulo_Pagar_Detalhe_Ocorrencia: "Detalhes Ocorrências", one occurrence of a payable title:
// its type, complement and note; and the rules that protect the occurrences of a title.
#include "C_DetailGrid2.h"

class TDBEdit;
class TDataSource;
class TDataSet;
class TDBMemo;
class TLabel;

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Ocorrencia(QObject *AOwner, TDataSource *ds);
    TDBEdit *DBEdit_Codigo;
    TLabel *L_Descricao;
    TDBEdit *DBEdit_Data;
    TDBEdit *DBEdit_Complemento;
    TDBMemo *DBMemo_Observacao;

    void DBEdit_CodigoExit(TObject *Sender);
    void OcorrenciaBeforePost(TDataSet *DataSet);
};

// Refuses (message and abort) deleting the current occurrence row of `ocorrencias` (columns
// ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR) when the user may not delete occurrences, may
// not use its type, when it was created by the fixed-day due rule, or when a later
// title-changing occurrence exists (those are deleted last-created first).
void VerificaExclusaoOcorrencia(TDataSet *ocorrencias);

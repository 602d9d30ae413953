#pragma once
// TF_Titulo_Receber_Novo_Observacao_Instrucao ("Observação Instrução"): shows the observation of
// the editor's current instruction, read-only.
#include "C_Filter.h"

class TDBMemo;
class TDataSource;

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(QObject *AOwner, TDataSource *DSQ_Instrucao_Titulo);
    TDBMemo *DBMemo1;
    void FormShow(TObject *Sender);
};

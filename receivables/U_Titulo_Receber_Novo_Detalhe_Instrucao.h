#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Instrucao ("Detalhes Instrução"): adds, changes and deletes one
// collection instruction of the title open in the editor, on the editor's Q_Instrucao; the
// editor's title refresh runs inside the instruction's transaction (OnCommit).
#include "C_DetailGrid2.h"

class TDBEdit;
class TDBMemo;
class TDBText;
class TDataSet;
class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(QObject *AOwner, TF_Titulo_Receber_Novo_Detalhe *editor);

    TF_Titulo_Receber_Novo_Detalhe *Editor;
    TDBEdit *DBEdit_Data, *DBEdit_Codigo, *DBEdit_Complemento;
    TDBText *DBText_Descricao;
    TDBMemo *DBMemo_Observacao;
    TSpeedButton *SB_Instrucao;

    void Novo() override;
    void FormShow(TObject *Sender) override;
    void CodigoExit(TObject *Sender);
    void SB_InstrucaoClick(TObject *Sender);

private:
    void AntesDeGravar(TDataSet *d);
    void AntesDeExcluir(TDataSet *d);
};

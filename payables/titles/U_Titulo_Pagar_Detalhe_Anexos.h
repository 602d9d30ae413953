#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos: "Título Pagar Detalhe Anexos", one attached file of a payable
// title: the file chosen from disk and its description. The file's bytes are stored in the row.
#include "C_DetailGrid5.h"

class TDBEdit;
class TDataSource;
class TDataSet;
class TSpeedButton;

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Anexos(QObject *AOwner, TDataSource *ds);
    TDBEdit *DBEdit_NomeArquivo;
    TSpeedButton *B_Arquivo;
    TDBEdit *DBEdit_Descricao;
    QString arquivoAnexado;  // full path chosen, until the row is saved

    void FormShow(TObject *Sender) override;
    void B_ArquivoClick(TObject *Sender);
    // The row's checks (before post) and the storing of the chosen file (after post).
    void AnexosBeforePost(TDataSet *DataSet);
    void AnexosAfterPost(TDataSet *DataSet);
};

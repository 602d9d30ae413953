#pragma once
// TF_Impressao_Cheque_Adiciona_Quintelo ("Adicionar Cheques"): adds cheques of the screen's
// account to its list: unnumbered ones ("Não Impressos") or, for a reprint, numbered ones of a
// period ("Impressos"). A cheque already listed is never offered; one a print run took off the
// list is listed again (no second row). The dialog stays open for the next cheque.
#include "C_Single_Form.h"

class TDBGrid;
class TDataSource;
class TDateEdit;
class TQuery;
class TRadioGroup;
class TF_Impressao_Cheque_Quintelo;

class TF_Impressao_Cheque_Adiciona_Quintelo : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Impressao_Cheque_Adiciona_Quintelo(QObject *AOwner, TF_Impressao_Cheque_Quintelo *tela);
    ~TF_Impressao_Cheque_Adiciona_Quintelo() override;

    TRadioGroup *AdrockRadioGroup1;      // "Não Impressos" (0), "Impressos" (1)
    TDateEdit *AdrockDateTimeEdit1;      // initial date
    TDateEdit *AdrockDateTimeEdit2;      // final date
    TSpeedButton *b_executa;
    TSpeedButton *b_cancela;             // "&Cancela"
    TDBGrid *DBGrid1;
    TQuery *Q_Nao_Impresso;
    TQuery *Q_Impresso;
    TDataSource *DS_Cheque;

    void FormCreate(TObject *Sender) override;
    void AdrockRadioGroup1Click(TObject *Sender);
    void b_executaClick(TObject *Sender);
    void B_SairClick(TObject *Sender) override;
    void b_cancelaClick(TObject *Sender);
    void DBGrid1DblClick(TObject *Sender);

private:
    TF_Impressao_Cheque_Quintelo *m_tela;
};

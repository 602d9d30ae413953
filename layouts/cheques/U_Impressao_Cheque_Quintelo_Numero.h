#pragma once
// TF_Impressao_Cheque_Quintelo_Numero ("Informe o número da cópia cheque..."): the number of the
// first copy; OK gives mrOk, Cancela mrCancel.
#include "C_Filter.h"

class TEdit;

class TF_Impressao_Cheque_Quintelo_Numero : public TFilter {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Quintelo_Numero(QObject *AOwner);
    TEdit *AdrockSpinEdit1;  // "Cópia"
    int Numero() const;
    void B_OKClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender) override;
};

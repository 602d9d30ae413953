#pragma once
// TF_Titulo_Pagar_Ocorrencia: "Observação", the note of one occurrence of a payable title shown
// read only in a memo (a click on the occurrence's description in the title editor).
#include "C_Single_Form5.h"

class TMemo;

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QObject *AOwner);
    TMemo *Memo1;  // empty when the viewer is created
};

#pragma once
// TF_eDocValidaNumeroNota ("Formulário de Confirmação"): before invoices print on numbered
// pre-printed forms, the user types the number of the form loaded in the printer; OK is accepted
// only when it is the number of the first invoice to print (compared as numbers, so leading
// zeros do not matter).
//
// Caller: create it (owner the console), set v_numero_nota, show it modally, print only when the
// result is mrOk, free it.
#include "C_Filter.h"

#include <QPointer>

class TEdit;
class TGroupBox;
class TLabel;

class TF_eDocValidaNumeroNota : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_eDocValidaNumeroNota(QObject *AOwner);

    TGroupBox *GroupBox1;  // "Informe o Número da Nota"
    TLabel *Label1;        // "Número"
    TEdit *Edit1;
    double v_numero_nota = 0;

    // An empty or different number keeps the dialog open with its error; a text that is not a
    // number raises the conversion error.
    void SpeedButton2Click(TObject *Sender) override;
};

extern QPointer<TF_eDocValidaNumeroNota> F_eDocValidaNumeroNota;

#pragma once
// TF_MotivoSintegra ("Motivo para Liberação do Pedido"): the reason a supervisor types for enabling
// an order without a valid registry check of the client. `ok` is True only when the dialog was
// left with "&Ok" and a reason; the reason is the text of Memo1.
#include "C_Single_Form5.h"

class TMemo;
class TSpeedButton;

class TF_MotivoSintegra : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MotivoSintegra(QObject *AOwner);
    ~TF_MotivoSintegra() override;

    TMemo *Memo1;
    TSpeedButton *SpeedButton1;  // "&Cancelar"
    bool ok = false;

    void FormShow(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
    void SpeedButton1Click(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
};

extern TF_MotivoSintegra *F_MotivoSintegra;

#pragma once
// Question of the print run when an order's invoice value and its titles' value differ:
// "&Sim" goes on, "&Não" (or "&Sair" when the parameters lock divergent values) stops.
#include "Forms.h"

class TBitBtn;
class TLabel;

class TF_Faturamento_Mensagem : public TForm {
    Q_OBJECT
public:
    explicit TF_Faturamento_Mensagem(QObject *AOwner);

    TLabel *Label1, *Label2;
    TBitBtn *BitBtn3;  // "&Sim"
    TBitBtn *BitBtn2;  // "&Não" / "&Sair"
    bool confirma = false;

    // Without confirmation possible: "&Sim" hidden, the other button reads "&Sair" in black.
    void Trava();
};

#pragma once
// TF_Consult_Form: the classic read-only query screen, a TF_Single_Form with the tool-bar
// buttons b_detalhe ("&Detalhes") and b_imprime ("&Imprime"), the hidden b_grafico and
// b_legenda, a divider and a print dialog. The base binds no handler to the buttons; a
// descendant binds its own.
#include "C_Single_Form.h"

class TPrintDialog;
class TSpeedButton;
class TToolButton;

class TF_Consult_Form : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consult_Form(QObject *AOwner);

    TPrintDialog *PrintDialog1;
    TSpeedButton *b_grafico;   // "&Gráfico", hidden
    TSpeedButton *b_imprime;   // "&Imprime"
    TSpeedButton *b_detalhe;   // "&Detalhes"
    TSpeedButton *b_legenda;   // "&Legenda", hidden
    TToolButton *ToolButton1;  // divider

    void TraduzTextos() override;
};

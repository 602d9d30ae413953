#pragma once
// TF_GerarParcelasContasReceber ("Gerar Parcelas Contas Receber"): further instalments of the
// title open in the editor. Each instalment is a copy of the title with its own key, the next
// instalment number and its own due date, with the full value; each is committed on its own.
#include "C_Single_Form.h"

#include "DateTime.h"

class TEdit;
class TLabel;
class TRadioGroup;

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasReceber(QObject *AOwner);

    TEdit *E_Parcelas;    // "Parcelas"
    TRadioGroup *RG_Prazo;  // "Prazo": "Fixo", "Projeção Dias"
    TEdit *E_Data;        // the original due date
    TEdit *E_Intervalo;   // days between instalments, default "30"
    TEdit *E_Valor;       // "Valor Parcela"
    TLabel *Label_ValorTotalParcela, *Label_ValorContrato, *L_ValorTotalParcela, *L_ValorContrato;
    TSpeedButton *B_OK;   // "&OK"

    double v_new_sequencial = 0;
    QString v_numero_titulo;

    void FormShow(TObject *Sender) override;
    void B_OKClick(TObject *Sender);
    void RG_PrazoClick(TObject *Sender);
    void EscondeContrato();
};

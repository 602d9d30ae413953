#pragma once
// TF_GerarParcelasContasPagar: "Gerar Parcelas Contas Pagar", the instalment generator of the
// payable-title editor: further titles copied from the stored current title, with new numbers,
// successive due dates and scaled cost rows, all in one transaction.
#include "C_Single_Form.h"
#include "Currency.h"

class TDateEdit;
class TEdit;
class TF_Titulo_Pagar_Detalhe;
class TLabel;
class TPanel;
class TRadioGroup;
class TSpeedButton;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    TF_GerarParcelasContasPagar(QObject *AOwner, TF_Titulo_Pagar_Detalhe *editor);

    TEdit *Edit1;                     // "Parcelas"
    TRadioGroup *AdrockRadioGroup1;   // "Data Fixa", "Dia Fixo", "Projeção Dias"
    TDateEdit *cxDateEdit1;           // start date
    TEdit *Edit2;                     // "Prazo"
    TEdit *edtDiaFixo;
    TRadioGroup *cxRadioGroup1;       // "Manter  Origem", "Previsão"
    TPanel *Panel2;
    TEdit *EditEmpresaLocal;
    TDateEdit *cxDateEdit2;           // "Emissão"
    TLabel *Label7;                   // value of one instalment
    TLabel *Label6;                   // "Valor Contrato": visible in contract mode
    TLabel *Label8;                   // total of the instalments in contract mode
    TSpeedButton *B_OK;

    qint64 v_new_sequencial = 0;
    Currency v_ValorContrato;

    // What the editor sets before showing it (plain or contract mode).
    void Prepara(bool contrato, Currency valorContrato);
    void FormShow(TObject *Sender) override;
    void B_OKClick(TObject *Sender);
    void Edit1Exit(TObject *Sender);
    void AdrockRadioGroup1Click(TObject *Sender);
    void cxRadioGroup1Click(TObject *Sender);

private:
    TF_Titulo_Pagar_Detalhe *m_editor;
};

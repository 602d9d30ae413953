#pragma once
// TF_FaturamentoAntecipadoContainer ("Faturamento Antecipado"): picks the outgoing invoice issued
// in advance for the client of a container load, so that the billing run bills the desk's current
// load list against it. Writes nothing; the desk reads SequencialNotaFiscalAntecipada after mrOk.
#include "C_Single_Form5.h"

class TCheckBox;
class TDateEdit;
class TLabel;
class TNumEdit;
class TSpeedButton;

class TF_FaturamentoAntecipadoContainer : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoAntecipadoContainer(QObject *AOwner);

    qint64 SequencialNotaFiscalAntecipada = 0;  // SEQUENCIAL_NOTA_SAIDA of the chosen invoice; 0 none

    TLabel *txtEmpresa;
    TNumEdit *edtNotaFiscal;
    TSpeedButton *btnNotaFiscal;
    TLabel *txtNotaFiscal;
    TCheckBox *ckbPeriodo;  // "Período"
    TDateEdit *edtDataInicial;
    TDateEdit *edtDataFinal;
    TSpeedButton *B_Confirma;  // "&Confirmar"

    void FormShow(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
    void ckbPeriodoClick(TObject *Sender);
    void btnNotaFiscalClick(TObject *Sender);
    void edtNotaFiscalExit(TObject *Sender);
    void B_ConfirmaClick(TObject *Sender);

private:
    bool m_escolhidaNaPesquisa = false;
};

#pragma once
// TF_Faturamento_Impressao_Parametros ("Impressão"): the range of load lists, the first
// pre-printed boleto (typed twice), the bank, the print type and the base date of the billing
// desk's printing of boletos and duplicatas. The desk shows or hides the boleto and bank
// controls before each use and reads the controls and fields after an OK.
#include "C_Filter.h"

#include <QPointer>
#include <QString>

class TDateEdit;
class TLabel;
class TNumEdit;
class TRadioGroup;
class TSpeedButton;

class TF_Faturamento_Impressao_Parametros : public TFilter {
    Q_OBJECT
public:
    explicit TF_Faturamento_Impressao_Parametros(QObject *AOwner);

    TNumEdit *Romaneio_Inicial, *Romaneio_Final;
    TNumEdit *boleto_1, *boleto_2;
    TNumEdit *CurrencyEdit1;  // bank, 0 = all
    TLabel *Label5;
    TSpeedButton *b_banco;
    TRadioGroup *rgTipoImpressao;
    TDateEdit *AdrockDateTimeEdit1;
    QString Metodo_Impressao = QStringLiteral("M");
    double Banco = 0;
    // The range proposed when the dialog shows; 0 proposes nothing.
    double RomaneioInicialProposto = 0, RomaneioFinalProposto = 0;

    virtual void FormShow(TObject *Sender);
    virtual void rgTipoImpressaoClick(TObject *Sender);
    virtual void CurrencyEdit1Exit(TObject *Sender);
    virtual void Romaneio_FinalExit(TObject *Sender);
    virtual void b_bancoClick(TObject *Sender);
    void B_OKClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender) override;
};

extern QPointer<TF_Faturamento_Impressao_Parametros> F_Faturamento_Impressao_Parametros;

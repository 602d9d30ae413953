#pragma once
// TF_Nota_Avulsa_Detalhe_Tributacao ("Tributação Nota Avulsa"): the editor of one tax line of a
// stand-alone invoice typed by hand, the current row of the invoice editor's Q_Tributacao. The
// fields follow the taxation kind: exempt and other amounts carry no rate or tax, substitution
// only for ICMS.
#include "C_DetailGrid2.h"

#include <QPointer>

class QLabel;
class TDBEdit;
class TDBRadioGroup;
class TDBText;
class TF_Nota_Avulsa_Detalhe;
class TSpeedButton;

class TF_Nota_Avulsa_Detalhe_Tributacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_Tributacao(QObject *AOwner, TF_Nota_Avulsa_Detalhe *nota);

    TF_Nota_Avulsa_Detalhe *NotaDetalhe;
    TDBEdit *DBEdit1;  // CFOP
    TDBText *DBText1;
    TDBEdit *DBEdit3;  // tax type
    TDBText *DBText3;
    TDBRadioGroup *AdrockDBRadioGroup2;  // 1 Tributado, 2 Isentas, 3 Outras, 5 Substituição Tributária
    QLabel *Label4;
    TDBEdit *DBEdit4;  // base
    TDBEdit *DBEdit5;  // rate
    TDBEdit *DBEdit2;  // tax amount
    TDBEdit *DBEdit6;  // corresponding ICMS rate
    TDBEdit *DBEdit7;  // observations

    void FormShow(TObject *Sender) override;
    void DBEdit1Exit(TObject *Sender);
    void DBEdit3Exit(TObject *Sender);
    void AdrockDBRadioGroup2Exit(TObject *Sender);
    void DBEdit5Exit(TObject *Sender);
    void HabilitaDesabilita();
};

extern QPointer<TF_Nota_Avulsa_Detalhe_Tributacao> F_Nota_Avulsa_Detalhe_Tributacao;

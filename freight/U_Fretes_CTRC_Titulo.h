#pragma once
// The title data of a freight bill ("Informações para o Título", TF_Fretes_CTRC_Titulo): cost
// object, commitment (ledger account), observation and due date of the payable side (a payable
// title, or an incoming invoice of intra-group freight), and cost object, collection species,
// due date, observation and commitment of the receivable side. It proposes the company's freight
// parameters and the values the bill's cargo nature fixes (those fields are locked), and on OK
// writes the values into the freight-bill list's public fields. Nothing is written to the
// database.
#include "C_Filter.h"
#include "Frete.h"
#include "TQuery.h"

class TDateEdit;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TF_Fretes_CTRC;

class TF_Fretes_CTRC_Titulo : public TFilter {
    Q_OBJECT
public:
    TF_Fretes_CTRC_Titulo(QObject *AOwner, TF_Fretes_CTRC *lista, const frete::RegraTitulo &regra);

    TF_Fretes_CTRC *Lista;
    frete::RegraTitulo Regra;
    int plano_contas_unificado = 0;

    TQuery Q_Parametro_Receber, Q_FreteCTRC, Q_NaturezaCarga;

    TGroupBox *Panel1;  // "Título a Pagar" / "Nota de Entrada"
    TEdit *Edit5;       // payable account (commitment)
    TEdit *Edit1;       // payable cost object
    TMemo *Memo1;       // payable observation
    TDateEdit *Vencimento_Pagar;
    TLabel *LabelVencimentoPagar;
    TGroupBox *Panel2;  // "Título a Receber"
    TEdit *Edit4;       // receivable account or commitment
    TLabel *LabelConta4;
    TEdit *Edit2;       // receivable cost object
    TEdit *Edit3;       // collection species
    TDateEdit *Vencimento_Receber;
    TMemo *Memo2;       // receivable observation
    TLabel *LblEdit1, *LblEdit2, *LblEdit3, *LblEdit4, *LblEdit5;  // descriptions

    void FormShow(TObject *Sender);
    void B_OKClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender) override;
    // The cargo nature includes a payable title.
    bool IncluiTituloPagar();

    // Exit checks.
    void ObjetoCustoExit(TEdit *campo, TLabel *rotulo);
    void EspecieExit();
    void EmpenhoExit(TEdit *campo, TLabel *rotulo);
    void VencimentoExit(TDateEdit *campo);
    // With the unified chart: the side's cost object follows the account ("P" payable, "R"
    // receivable): filled and locked when the account has a cost centre and exactly one linked
    // cost object, free when it has a cost centre and several, cleared and locked without one.
    void verifica_conta_contabil(const QString &lado, qint64 empenho);
    bool ObjetoFixadoPelaNatureza(TEdit *campo) const;
};

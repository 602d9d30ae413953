#pragma once
// TF_Impressao_Cheque_Quintelo ("Impressão dos Cheques"): the supplier-payment cheques that the
// payables recorded as bank movements of kind 'CHE' without a number, listed per bank account
// for printing.
//
// The working list lives in erp_fin.work_cheque, whose rows belong to the database session (the
// screen creates no table): filled with every unnumbered cheque when the screen opens, emptied
// when it closes. The user chooses bank, agency and account, lists that account's cheques,
// corrects payees, adds printed cheques for a reprint, removes cheques, and prints:
//   "&Cheque"  the fronts at the bank's stored positions, several side by side where the bank's
//              layout says so. Numbering the bank movements (documento, nominal) and the list
//              happens in one transaction with the print, under the account's row lock: only a
//              job the printer took numbers its cheques; a failed, cancelled or only previewed
//              job numbers nothing; a number another workstation gave meanwhile, or a cheque
//              whose amount in words would be cut, stops the run before anything prints. The run
//              then offers the backs, the copies and the list of issued cheques, and takes the
//              numbered cheques off the list.
//   "&Verso"   the backs: the titles each listed cheque pays.
//   "Cóp&ia "  one copy sheet per listed cheque, sent as text to the printer's destination.
//   "&Relação" the list of issued cheques of the number range; "Reci&bo" receipts of the
//              selected cheques.
#include "C_Single_Form.h"
#include "TRDprint.h"

#include <QList>
#include <QPointer>

class TDBEdit;
class TDBGrid;
class TDataSource;
class TEdit;
class TGroupBox;
class TQuery;
class TUpdateSQL;
class TF_Impressao_Cheque_Modifica_Quintelo;

class TF_Impressao_Cheque_Quintelo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Quintelo(QObject *AOwner);
    ~TF_Impressao_Cheque_Quintelo() override;

    TEdit *AdrockSpinEdit1;  // "Banco"
    TEdit *Edit2;            // bank name
    TEdit *Edit1;            // "Agência"
    TEdit *Edit3;            // agency name
    TEdit *AdrockSpinEdit2;  // "Conta"
    TEdit *Edit4;            // account name
    TGroupBox *GroupBox1;    // "Numeração de Cheques"
    TEdit *AdrockSpinEdit3;  // "Inicial"
    TEdit *AdrockSpinEdit4;  // "Final"
    TSpeedButton *b_conta, *SpeedButton3, *SpeedButton4;  // lookups of bank, agency, account
    TSpeedButton *b_executa;  // lists the account's cheques

    TSpeedButton *B_Print;       // "&Cheque"
    TSpeedButton *SpeedButton1;  // "Cóp&ia "
    TSpeedButton *b_modifica;    // "&Modifica"
    TSpeedButton *b_exclui;      // "&Exclui"
    TSpeedButton *SpeedButton2;  // "Reci&bo"
    TSpeedButton *b_verso;       // "&Verso"
    TSpeedButton *b_relacao;     // "&Relação"
    TSpeedButton *B_selecionar;  // "Selecio&nar Todos"
    TSpeedButton *b_adiciona;    // "&Adiciona"

    TQuery *TB_Work_Cheque;
    TUpdateSQL *Upd_Work_Cheque;
    TDataSource *DS_Work_Cheque;
    TDBGrid *DBGrid1;
    TQuery *Q_Total;
    TDataSource *DS_Total;
    TDBEdit *DBEdit1;  // "Valor Total"

    TRDprint RDprint1;
    TF_Impressao_Cheque_Modifica_Quintelo *F_Impressao_Cheque_Modifica_Quintelo = nullptr;

    qint64 seq_conta = 0;
    // Keys of the cheques of the current run (numbered by it) or of the last list printed.
    QList<qint64> clausula_in_movimento;
    // The agency chosen in the agency box ("" when none).
    QString AgenciaAtual;

    int Banco() const;
    int NumeroInicial() const;
    int NumeroFinal() const;

    void FormCreate(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    void AdrockSpinEdit1Exit(TObject *Sender);
    void Edit1Exit(TObject *Sender);
    void AdrockSpinEdit2Exit(TObject *Sender);
    void b_executaClick(TObject *Sender);
    void b_adicionaClick(TObject *Sender);
    void b_modificaClick(TObject *Sender);
    void DBGrid1DblClick(TObject *Sender);
    void b_excluiClick(TObject *Sender);
    void B_selecionarClick(TObject *Sender);
    void b_contaClick(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);
    void SpeedButton4Click(TObject *Sender);
    void B_PrintClick(TObject *Sender);
    void b_versoClick(TObject *Sender);
    void SpeedButton1Click(TObject *Sender);
    void b_relacaoClick(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);

    // Prints the fronts of the run (the first Final - Inicial + 1 listed cheques of the account,
    // numbered from Inicial) and numbers them; returns the keys numbered (none when the job did
    // not reach the printer).
    QList<qint64> Imprime_Cheque();
    void Impressao_Verso();
    // The list of issued cheques of these movements, previewed.
    void RelacaoCheques(const QList<qint64> &movimentos);
    // The movement keys of the grid's selected rows, in list order.
    QList<qint64> ChequesSelecionados() const;

    // Reopens the list with its filter, then the button rule and the total.
    void AtualizaLista();

private:
    void AbreLista();
    void AtualizaBotoes();
    void AtualizaTotal();
    QList<qint64> ChequesDaFaixa();
};

extern QPointer<TF_Impressao_Cheque_Quintelo> F_Impressao_Cheque_Quintelo;

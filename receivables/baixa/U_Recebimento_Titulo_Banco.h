#pragma once
// TF_Recebimento_Titulo_Banco ("Recebimento Título"): finishes a settlement of type B. The
// proposals of the settlement (held in memory by the settlement screen, never in a shared table)
// are shown, may be dropped, and are received into one bank account with one movement: the
// movement and one settlement row per title in one unit of work.
#include "C_Filter.h"
#include "U_PropostaBaixa.h"

#include <QList>

class TEdit;
class TLabel;
class TDateEdit;
class QTableWidget;

class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco(QObject *AOwner);

    // Set by the settlement screen before showing.
    QList<receivables::baixa::Proposta> propostas;
    QStringList numerosTitulos;  // per proposal: species and title number for the grid
    qint64 empresaLocal = 0;     // the collecting company
    qint64 empresaTitulos = 0;   // CODIGO_EMPRESA of the movement
    int codigoTipoBaixa = 0;

    double seq_conta = 0;
    double seq_movimento_bancario = 0;
    QString operacao = QStringLiteral("N");
    qint64 movimentoGravado = 0;  // the movement written on OK

    TEdit *Edit3;      // account number
    TLabel *L_Conta;   // account name, bank, agency
    TEdit *Edit5;      // history code
    TLabel *L_Historico;
    TEdit *Edit6;      // species of movement
    TDateEdit *DateEdit1;
    TEdit *Edit7;      // document
    TLabel *Label9;    // total
    QTableWidget *DBGrid1;  // "Títulos Selecionados"
    TSpeedButton *b_exclui;
    TSpeedButton *b_modifica;

    void FormShow(TObject *Sender);
    void B_OKClick(TObject *Sender) override;
    bool Edit3Exit(bool avisa);
    bool Edit5Exit(bool avisa);
    bool Edit7Exit();
    void b_excluiClick(TObject *Sender);
    // Opens the settlement detail for the current proposal; a confirmed change replaces it.
    void b_modificaClick(TObject *Sender);
    void MostraPropostas();
};

extern QPointer<TF_Recebimento_Titulo_Banco> F_Recebimento_Titulo_Banco;

#pragma once
// TF_Recebimento_Titulo_Cheque ("Detalhes Recebimento"): finishes a settlement of type C. The
// receipts (the settlement's proposals, in memory) are reviewed, the deposit account named and
// the cheques entered through the cheque detail; OK checks that the cheques add up to the
// receipts and writes the cheques, one receipt row per title and the receipt-to-cheque links in
// one unit of work. Cancela leaves nothing behind (nothing was written).
#include "C_Filter.h"
#include "U_GravaBaixa.h"

#include <QPointer>

#include <functional>

class TEdit;
class TLabel;
class QTableWidget;
class TF_Recebimento_Titulo_Cheque_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque(QObject *AOwner);

    // Set by the settlement screen before showing.
    QList<receivables::baixa::Proposta> propostas;
    QList<receivables::baixa::TituloPendente> titulos;  // of the proposals, in the same order
    qint64 empresaLocal = 0;
    int codigoTipoBaixa = 0;
    QDate data;                                  // the settlement's base date
    std::function<void()> executa;               // reruns the settlement screen's pending list

    QString operacao_cheque = QStringLiteral("N");
    QString operacao;
    QList<receivables::baixa::ChequeBaixa> cheques;
    qint64 seq_conta = 0;
    QList<qint64> recebimentosGravados;          // written on OK

    QTableWidget *DBGrid1;  // receipts
    QTableWidget *DBGrid2;  // cheques
    TLabel *L_Total, *lbTotalCheque;
    TEdit *Edit3;           // deposit account number
    TLabel *L_Conta, *L_Banco, *L_Agencia;
    TSpeedButton *b_conta, *b_modifica, *b_exclui, *SpeedButton1, *SpeedButton2, *SpeedButton3;
    TF_Recebimento_Titulo_Cheque_Detalhe *F_Detalhe;

    void FormShow(TObject *Sender);
    bool Edit3Exit(bool avisa);
    void Mostra();
    void AtualizaAdiciona();
    void b_modificaClick(TObject *Sender);
    void b_excluiClick(TObject *Sender);
    void SpeedButton1Click(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);
    void B_OKClick(TObject *Sender) override;

private:
    bool EditaCheque(int linha);
};

extern QPointer<TF_Recebimento_Titulo_Cheque> F_Recebimento_Titulo_Cheque;

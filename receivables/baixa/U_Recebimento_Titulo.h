#pragma once
// TF_Recebimento_Titulo ("Liquidação de Títulos"): the pending titles of a collecting company,
// a settlement type and "&Baixar": the proposals are made in memory and handed to the bank-account
// dialog (type B) or, for one title, to the settlement detail and written as a direct settlement
// (types D, F, N). Inside a goods return every write joins the return's transaction through a
// savepoint.
#include "C_Single_Form.h"
#include "U_GravaBaixa.h"
#include "U_SelecaoPendentes.h"

class TEdit;
class TLabel;
class TDateEdit;
class QTableWidget;

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QObject *AOwner);

    bool devolucao = false;
    bool devolucao_integral = false;
    receivables::baixa::SelecaoPendentes selecao;

    TEdit *Edit_Local;   // "&Local": the collecting company
    TDateEdit *DataBase; // "Da&ta Base"
    TEdit *Edit1;        // key of a title to add ("Chave")
    TEdit *Edit3;        // "T&ipo Baixa"
    TLabel *L_TipoBaixa;
    QTableWidget *DBGrid3;  // "Títulos Pendentes", first column marks the titles
    TSpeedButton *b_baixar;

    void Edit1Exit();
    void Edit3Exit();
    void Reativa_Sql();
    void b_baixarClick(TObject *Sender);
    QList<qint64> Marcados() const;

private:
    QList<receivables::baixa::TituloPendente> m_pendentes;
};

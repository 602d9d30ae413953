#pragma once
// TF_Titulo_Pagar_Detalhe_Custo: "Distribuição Financeira", one row of the cost distribution of
// a payable title (amount, commitment, cost object, note), with the distributed and the missing
// totals; and the permission rule of every change to a distribution.
#include "C_DetailGrid2.h"
#include "Currency.h"

class TDBEdit;
class TDataSource;
class TDataSet;
class TLabel;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Custo(QObject *AOwner, TDataSource *ds);
    TDBEdit *DBEdit_Valor, *DBEdit_Empenho, *DBEdit_ObjetoCusto, *DBEdit_Observacao;
    TLabel *L_Distribuido, *L_ADistribuir;
    qint64 Titulo = 0;
    Currency ValorTitulo;

    void FormShow(TObject *Sender) override;
    void AtualizaTotais();
    // "&Grava": a row names its commitment (or account) before it is saved.
    void Grava() override;
};

// Whether the session user may change the distribution of a title ("adicionar", "alterar",
// "excluir"): the employee row must allow distributions at all and, for an approved or seen title
// under payment approval (not a forecast), changes to approved titles. Shows the refusal and
// aborts.
void VerificaPermissaoDistribuicao(const QString &acao, const QString &situacaoAprovacao, const QString &origem);

// The stored distribution of the title and what is still to distribute.
Currency TotalDistribuido(qint64 titulo);

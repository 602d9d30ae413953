#pragma once
// TF_Titulo_Pagar_Detalhe_Custo: "Distribuição Financeira", one row of the cost distribution of
// a payable title (amount, commitment or ledger account, cost object, note, accounting history),
// with the distributed and the missing totals; and the permission rule of every change to a
// distribution.
#include "C_DetailGrid2.h"
#include "Currency.h"

class TDBEdit;
class TDataSource;
class TDataSet;
class TLabel;
class TSpeedButton;
class QFormLayout;
class QWidget;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Custo(QObject *AOwner, TDataSource *ds);
    TDBEdit *DBEdit_Valor, *DBEdit_Empenho, *DBEdit_ObjetoCusto, *DBEdit_Observacao, *DBEdit_Historico;
    TLabel *L_Distribuido, *L_ADistribuir;
    // descriptions beside the commitment (or account), the cost object and the history
    TLabel *L_DescricaoEmpenho, *L_DescricaoObjeto, *L_DescricaoHistorico;
    // lookups (F3 in their fields)
    TSpeedButton *B_Empenho, *B_ObjetoCusto, *B_Historico;
    QWidget *P_Historico;  // shown where the accounting parameters ask for the history
    qint64 Titulo = 0;
    qint64 Empresa = 0;  // the title's company
    Currency ValorTitulo;

    void FormShow(TObject *Sender) override;
    void AtualizaTotais();
    // Leaving the code, object and history fields: a destination the user may post to, an object
    // of it, the history's description. A refused exit keeps the focus.
    void DBEdit_EmpenhoExit(TObject *Sender);
    void DBEdit_ObjetoCustoExit(TObject *Sender);
    void DBEdit_HistoricoExit(TObject *Sender);
    void B_EmpenhoClick(TObject *Sender);
    void B_ObjetoCustoClick(TObject *Sender);
    void B_HistoricoClick(TObject *Sender);
    // "&Grava": a row names its commitment (or account) before it is saved.
    void Grava() override;

private:
    QFormLayout *m_campos = nullptr;
    bool m_unificado = false;  // the unified chart of accounts: the code is a ledger account
    bool Editando() const;
};

// Whether the session user may change the distribution of a title ("adicionar", "alterar",
// "excluir"): the employee row must allow distributions at all and, for an approved or seen title
// under payment approval (not a forecast), changes to approved titles. Shows the refusal and
// aborts.
void VerificaPermissaoDistribuicao(const QString &acao, const QString &situacaoAprovacao, const QString &origem);

// The stored distribution of the title and what is still to distribute.
Currency TotalDistribuido(qint64 titulo);

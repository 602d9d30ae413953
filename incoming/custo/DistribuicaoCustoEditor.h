#pragma once
// The financial distribution of the incoming-invoice editor: the group " Distribuição Financeira "
// of the tab "Financeiro" (rows charged to a commitment or ledger account and a cost object, their
// totals, rows added from a rate table), its line dialog "Detalhes Distribuição Financeira", and
// the invoice's own commitment and cost object on the tab "Contábil". Whether commitments are
// accounts of the unified chart (plano_contas_unificado) is read when the editor and the dialog
// are shown.
#include "C_DetailGrid2.h"
#include "DistribuicaoCustoNota.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QObject>
#include <QPointer>

class TDBEdit;
class TDBGrid;
class TDBText;
class TEdit;
class TGroupBox;
class TLabel;
class TSpeedButton;
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Custo_Novo(QObject *AOwner, TDataSource *ds, TF_Nota_Entrada_Detalhe_Novo *editor);

    TLabel *lbEmpenho, *lbConta, *lbDistribuido, *lbADistribuir;
    TDBEdit *DBEdit_Empenho, *DBEdit_ObjetoCusto, *DBEdit_Conta, *DBEdit_Valor;
    TDBText *DBText_Empenho, *DBText_ObjetoCusto, *DBText_Conta;
    TSpeedButton *b_empenho, *b_objeto_custo, *b_conta;
    QWidget *pnConta;
    int plano_contas_unificado = 0;
    bool PrimeiraExibicao = true;  // cleared by the editor before it opens a row
    QVariant EmpenhoEntrada;       // the row's commitment when the dialog opened

    void FormShow(TObject *Sender) override;
    // The account properties of the row's commitment applied to the row (the unified chart).
    void verifica_conta_contabil();
    bool DBEdit_EmpenhoExit();
    bool DBEdit_ObjetoCustoExit();
    bool DBEdit_ContaExit();
    void b_empenhoClick();
    void b_objeto_custoClick();
    void b_contaClick();
    notaentrada::ContextoDistribuicao Contexto() const;
    void AtualizaTotais();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    bool encerrada() const;
    bool novaOuAlterada() const;
    void propoeConta();
    QString sqlEmpenhos() const;
    QString sqlObjetos(const notaentrada::PropriedadesConta &p) const;
};

class TDistribuicaoCustoEditor : public QObject {
    Q_OBJECT
public:
    explicit TDistribuicaoCustoEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~TDistribuicaoCustoEditor() override;

    TGroupBox *gbDistribuicao;
    TQuery Q_DistribuicaoCusto;
    TUpdateSQL Upd_DistribuicaoCusto;
    TDataSource DS_DistribuicaoCusto;
    TDBGrid *view_DistribuicaoCusto;
    TSpeedButton *b_AdicionaCusto, *b_ModificaCusto, *b_ExcluiCusto;
    TLabel *lbValorNota, *lbDistribuido, *lbADistribuir;
    notaentrada::TotalDistribuicao Total;
    // "Tabela": the rate table whose lines become rows.
    TEdit *edtTabela;
    TLabel *lbTabela;
    TSpeedButton *b_tabela, *SpeedButton3;
    QPointer<TF_Nota_Entrada_Detalhe_Custo_Novo> F_Custo;
    // The invoice's commitment and cost object (tab "Contábil").
    TSpeedButton *b_empenho, *b_objeto_custo;
    TLabel *lbDescricaoEmpenho, *lbDescricaoObjetoCusto;
    notaentrada::PropriedadesConta ContaNota;  // of the invoice's commitment, as last read
    int plano_contas_unificado = 0;
    int referenciada = 0;

    void AbreDistribuicao();
    void AtualizaTotais();
    void HabilitaBotoes();
    void b_AdicionaCustoClick();
    void b_ModificaCustoClick();
    void b_ExcluiCustoClick();
    void SpeedButton3Click();
    void b_tabelaClick();
    void edtTabelaExit();
    // Tab "Contábil".
    void b_empenhoClick();
    void b_objeto_custoClick();
    bool DBEdit23Exit();
    bool DBEdit24Exit();
    void verifica_conta_contabil();

    // The item check before an item is stored (the editor's current item); shows its own
    // message and answers whether the item may be stored.
    bool Verifica_RateioItem();
    // The all-items check before payables are added: false (after its message) when an item's
    // cost differs from its distribution.
    bool verificaDivergenciaRateioItem();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade;
    bool dataAntesDoCusto() const;
    bool podeAlterar(const char *acao, bool todosTitulos);
};

#pragma once
// TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo ("Detalhes da Distribuição Financeira"): one
// line of an incoming item's financial distribution, a row of the item editor's
// Q_Objeto_Custo_Empenho: its value, its ledger account (commitment), cost object, asset and, for a
// fleet purchase of fuel, quantity and odometer. The accounts offered depend on whether the item is
// a direct application and on the unified chart of accounts; the checks made when the line is
// posted are the item editor's.
#include "C_DetailGrid2.h"

#include <QPointer>

class TDBEdit;
class TField;
class TDataSource;
class TF_Nota_Entrada_Detalhe_Item_Novo;
class TGroupBox;
class TLabel;
class TSpeedButton;

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(QObject *AOwner, TF_Nota_Entrada_Detalhe_Item_Novo *item);

    TF_Nota_Entrada_Detalhe_Item_Novo *Item;
    TDBEdit *DBEdit3;              // VALOR
    TLabel *DBText3, *DBText4;     // distributed, to distribute
    TDBEdit *DBEdit2;              // CODIGO_EMPENHO ("Conta Contábil")
    TSpeedButton *b_empenho;
    TLabel *DBText2;               // DESCRICAO_EMPENHO
    TDBEdit *DBEdit1;              // CODIGO_OBJETO_CUSTO
    TSpeedButton *b_objeto_custo;
    TLabel *DBText1;               // DESCRICAO_OBJETO_CUSTO
    TLabel *lbBem;
    TDBEdit *DBEdit4;              // CODIGO_BEM
    TSpeedButton *b_equipamento;
    TLabel *DBText5;               // DESCRICAO_BEM
    TGroupBox *gbFrotas;           // "Frotas"
    TDBEdit *edtQuantidadeComb, *edtKMAtual;
    int plano_contas_unificado = 0;
    int informar_equipamento = 0;

    void FormShow(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;
    // The account's cost objects on the unified chart: its only one taken and locked, free when it
    // has a cost centre, cleared and locked without.
    void verifica_conta_contabil(const QVariant &codigo_empenho);
    // The item editor's distributed and remaining amounts read again.
    void Atualiza_Valores();
    void DBEdit2Exit(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void DBEdit4Exit(TObject *Sender);
    void b_empenhoClick(TObject *Sender);
    void b_objeto_custoClick(TObject *Sender);
    void b_equipamentoClick(TObject *Sender);

    // The account list of the line: its SQL with `condicao` (a fixed fragment of the caller) and its
    // parameters.
    // With `unificado` the unified chart's list whatever the item.
    QString ContasPermitidas(const QString &condicao, bool lookup, QVariantMap &params, bool unificado = false) const;

private:
    TField *L(const char *campo) const;
    bool ContaUnica = false;
};

extern QPointer<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo> F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;

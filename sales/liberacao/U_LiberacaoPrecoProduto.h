#pragma once
// TF_LiberacaoPrecoProduto ("Planilha de Liberação"): releases prices of many products at once for
// one company, agent, client, price table, payment condition and validity range. The grid lists
// the default products (always) and the products released under that header; each posted row is
// written at once (an existing release of the same header and dates is updated, else one is
// inserted), judged against the user's bands first. Releases are read, written and deleted for the
// company chosen on screen, never under "<Todas>".
// TF_LiberacaoPrecoProdutoPadrao ("Produtos Padrão"): the list of default products.
#include "C_Single_Form5.h"

class TCheckBox;
class TDataSource;
class TDBGrid;
class TDBLookupComboBox;
class TDateEdit;
class TEdit;
class TField;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;

class TF_LiberacaoPrecoProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProduto(QObject *AOwner);
    ~TF_LiberacaoPrecoProduto() override;

    TDBLookupComboBox *dblEmpresa;
    TQuery *QEmpresa;
    TDataSource *DS_Empresa;
    TDateEdit *AdrockDateTimeEdit1, *AdrockDateTimeEdit2;
    TEdit *NumEdit1, *NumEdit2, *NumEdit3, *NumEdit4;
    TLabel *Label2, *Label5, *Label6, *Label9;
    TSpeedButton *SpeedButton2, *SpeedButton8, *SpeedButton3, *SpeedButton4;
    TCheckBox *CheckBox1;  // "Rede"
    TDBGrid *DTVProduto;
    TQuery *Q_Produtos;
    TDataSource *DS_Produtos;
    TQuery *Q_Parametros;
    TQuery *Q_PermissaoUsuario;
    TSpeedButton *b_execute, *B_Adiciona, *B_Exclui, *b_produtos;
    TPanel *Panel1;  // help line

    double v_codigo_empresa = 0;
    double v_codigo_representante = 0;
    double v_codigo_cliente = 0;
    double v_sequencial_tabela_preco = 0;
    double v_variacao_unidade_vendida = 0;
    double v_sequencial_condicao_pagamento = 0;

    // The company chosen in the combo (0 for "<Todas>").
    qint64 EmpresaSelecionada() const;

    void FormShow(TObject *Sender) override;
    void b_executeClick(TObject *Sender);
    void B_AdicionaClick(TObject *Sender);
    void B_ExcluiClick(TObject *Sender);
    void b_produtosClick(TObject *Sender);
    void B_SairClick(TObject *Sender) override;
    void NumEdit1Exit(TObject *Sender);
    void NumEdit2Exit(TObject *Sender);
    void NumEdit3Exit(TObject *Sender);
    void NumEdit4Exit(TObject *Sender);
    void CheckBox1Click(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void SpeedButton8Click(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);
    void SpeedButton4Click(TObject *Sender);
    void ProdutoClick(TObject *Sender);
    void AbreProdutos();
    void BuscaProdutoPlanilha();
    void Q_ProdutosAfterInsert(TDataSet *DataSet);
    void Q_ProdutosBeforePost(TDataSet *DataSet);
    void AtualizaBotoes();
    void AtualizaAjuda();

private:
    void PostaPendente();
    void AbreParametros();
    void VerificaFaixaUsuario(double anterior, double liberado, bool &foraDaFaixa);
    bool CondicaoValida(const QVariant &condicao);
    QVariant Valor(const QString &sql, const QList<QPair<QString, QVariant>> &parametros);
    QVariant Pesquisa(const QString &sql, int resultado, int coluna, int operador, const QList<QPair<QString, QVariant>> &parametros = {});
    TQuery *Q_Execucao;
    bool m_buscandoProduto = false;
};

class TF_LiberacaoPrecoProdutoPadrao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(QObject *AOwner);
    ~TF_LiberacaoPrecoProdutoPadrao() override;

    TDBGrid *DBGrid1;
    TQuery *Q_Padrao;
    TDataSource *DS_Padrao;
    TSpeedButton *B_Adiciona, *B_Exclui;

    void FormShow(TObject *Sender) override;
    void B_AdicionaClick(TObject *Sender);
    void B_ExcluiClick(TObject *Sender);
    // Adds the product of that code to the default products.
    void AdicionaProduto(const QVariant &codigo);
};

extern TF_LiberacaoPrecoProduto *F_LiberacaoPrecoProduto;
extern TF_LiberacaoPrecoProdutoPadrao *F_LiberacaoPrecoProdutoPadrao;

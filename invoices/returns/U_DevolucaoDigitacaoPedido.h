#pragma once
// TF_DevolucaoDigitacaoPedido ("Digitação Pedido"): the sales order a customer return gives rise
// to. The header is the current row of the goods-return wizard's Q_Pedido (its defaults and
// post checks are the wizard's); the items are copied from the returned items and priced one by
// one against the price table, each written as it is posted. Saving and leaving puts the orders
// of this entry (key 0 of erp.clausula_in) on a new load list released for shipping.
#include "C_DetailGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TPageControl;
class TTabSheet;
class TDBGrid;
class TLabel;
class TMemo;
class TPanel;
class TSpeedButton;
class TF_DevolucaoMercadoriaAssistente;

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_DevolucaoDigitacaoPedido(QObject *AOwner);
    ~TF_DevolucaoDigitacaoPedido() override;

    // The wizard whose Q_Pedido is the header (set by the caller before NovoRegistro or
    // AlteraRegistro).
    QPointer<TF_DevolucaoMercadoriaAssistente> Assistente;

    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;
    bool sair = false;
    int vFiltroCategoriaVenda = 0;
    QString vFiltro_digitacao_pedido;
    bool especie_pagamento_cliente = false;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    // Set by an order-history screen that opens this form: "&Devolução" is shown and opens the
    // return details of the history's current title (tituloHistoricoPedido).
    bool Historico_Pedido = false;
    double tituloHistoricoPedido = 0;

    // Header fields (bound to the wizard's DS_Pedido when the form shows).
    TDBEdit *DBEdit2;        // CODIGO_EMPRESA
    TDBEdit *DBEdit9;        // ID_SECAO_COMERCIAL
    TDBEdit *DBEdit3;        // SEQUENCIAL_CATEGORIA_PEDIDO
    TDBEdit *DBEdit5;        // NUMERO_TABELA
    TDBEdit *DBEdit6;        // CODIGO_CONDICAO_PAGAMENTO
    TDBEdit *DBEdit11;       // ID_ESPECIE_COBRANCA
    TDBEdit *DBEdit4;        // CODIGO_ENTIDADE_CLIENTE
    TDBEdit *DBEdit1;        // CODIGO_ENTIDADE_REPRESENTANTE
    TDBEdit *dbEquipeVenda;  // CODIGO_EQUIPE_VENDA
    TDBEdit *DBEdit7;        // SEQUENCIAL_REGIAO_VENDA
    TPanel *Panel_Secao, *Panel_EquipeVenda, *Panel_RegiaoVenda;
    TLabel *L_Empresa, *L_Cliente, *L_Representante, *L_Categoria, *L_Tabela, *L_Condicao, *L_Especie;
    TLabel *L_Secao, *L_EquipeVenda, *L_Regiao;
    // Lookups of the header fields (F3 in the field clicks them).
    TSpeedButton *SpeedButton1;  // company
    TSpeedButton *b_secao, *B_Categoria, *B_TabelaPreco, *B_CondicaoPagamento, *B_EspeciePagamento, *b_Cliente,
        *b_representante, *b_EquipeVenda;
    TSpeedButton *SpeedButton2;  // sales region
    TCheckBox *CheckBox1;        // "Data Entrega"
    TDBDateEdit *DBDateEdit1;    // DATA_ENTREGA

    TPageControl *PageControl1;
    TTabSheet *TabProdutos, *TabObservacoes, *TabDescontos;
    TDBMemo *DBMemo1, *DBMemo2;  // " Obs. Expedição " (OBSERVACAO), " Obs. Faturamento " (OBSERVACAO_NOTA)
    TMemo *MemoRomaneio;         // " Obs. Romaneio "
    // Discounts in percent; each label, field and "%" is shown by the representative's and the
    // customer's permissions (Visualiza_Descontos).
    TDBEdit *DBEdit_DescontoPromocional, *DBEdit_DescontoEspecial, *DBEdit_DescontoDuplicata;
    QWidget *Linha_DescontoPromocional, *Linha_DescontoEspecial, *Linha_DescontoDuplicata;

    // "Situação do Cliente": credit limit, debt, balance, limit per order and the situation.
    TQuery Q_Credito_Cliente;
    TLabel *L_LimiteCredito, *L_Debito, *L_Saldo, *L_LimitePedido, *L_SituacaoCliente;

    // Items.
    TQuery Q_Item_Pedido;
    TUpdateSQL UpdQ_Item_Pedido;
    TDataSource DS_Item_Pedido;
    TDBGrid *DBGrid1;
    TSpeedButton *b_adiciona, *b_Composicao, *SpeedButton4, *b_devolucao;
    TLabel *L_ValorTotalPedido;
    TLabel *L_PesoTotalPedido;  // the order's weight (Q_Peso)

    // The user's VISUALIZAR_PEDIDOS (Q_VerificaPermissao).
    int VisualizarPedidos() const { return m_visualizarPedidos; }
    // UTILIZA_TABELA_PRECO of erp.config_erp is 1 (false when it cannot be read).
    static bool ValidaTabelaPreco();

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void B_GravaClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;
    void DBEdit2Exit(TObject *Sender);
    void DBEdit4Exit(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void DBEdit3Exit(TObject *Sender);
    void DBEdit5Exit(TObject *Sender);
    void DBEdit6Exit(TObject *Sender);
    void DBEdit11Exit(TObject *Sender);
    void DBEdit9Exit(TObject *Sender);
    void dbEquipeVendaExit(TObject *Sender);
    void DBEdit7Exit(TObject *Sender);
    void CheckBox1Click(TObject *Sender);
    void SpeedButton1Click(TObject *Sender);
    void b_secaoClick(TObject *Sender);
    void B_CategoriaClick(TObject *Sender);
    void B_TabelaPrecoClick(TObject *Sender);
    void B_CondicaoPagamentoClick(TObject *Sender);
    void B_EspeciePagamentoClick(TObject *Sender);
    void B_ClienteClick(TObject *Sender);
    void b_representanteClick(TObject *Sender);
    void b_EquipeVendaClick(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void DBGrid1ColEnter(TObject *Sender);
    void DBGrid1ColExit(TObject *Sender);
    void DBGrid1KeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    // Opens the credit panel for the order's customer.
    void AbreCreditoCliente();
    void b_adicionaClick(TObject *Sender);
    void b_ComposicaoClick(TObject *Sender);
    void SpeedButton4Click(TObject *Sender);
    void b_devolucaoClick(TObject *Sender);
    void Q_Item_PedidoBeforePost(TDataSet *DataSet);
    void Q_Item_PedidoAfterPost(TDataSet *DataSet);
    void Visualiza_Descontos();

private:
    int m_visualizarPedidos = 0;
    int m_colunaAtual = 3;  // the grid's column (the "Quantidade" column when the items open)
    TQuery *Pedido() const;
    // Posts the header row when it is being edited and applies it inside the return.
    void GravaCabecalho();
    void ReabreItens(qint64 posicionaEm = 0);
    // "Valor Total Pedido" and "Peso Total Pedido" from the order's stored items.
    void AtualizaTotais();
    // Opens the lookup dialog; a chosen value goes into the order's `campo` and `saida` runs.
    void Pesquisa(const QString &sql, int coluna, const QList<QPair<QString, QVariant>> &parametros, const char *campo,
                  void (TF_DevolucaoDigitacaoPedido::*saida)(TObject *), TDBEdit *edit);
};

extern QPointer<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

// The statements of the wizard's order header (U_DevolucaoPedidoRegras.cpp).
void DefineSqlPedido(TQuery &q, TUpdateSQL &upd);

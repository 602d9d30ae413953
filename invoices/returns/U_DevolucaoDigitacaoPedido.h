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
class TDBEdit;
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
    bool Historico_Pedido = false;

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
    TSpeedButton *B_TabelaPreco, *B_CondicaoPagamento;
    TCheckBox *CheckBox1;  // "Data Entrega"
    TMemo *MemoRomaneio;   // " Obs. Romaneio "

    // Items.
    TQuery Q_Item_Pedido;
    TUpdateSQL UpdQ_Item_Pedido;
    TDataSource DS_Item_Pedido;
    TDBGrid *DBGrid1;
    TSpeedButton *b_adiciona, *b_Composicao, *SpeedButton4, *b_devolucao;
    TLabel *L_ValorTotalPedido;

    // The user's VISUALIZAR_PEDIDOS (Q_VerificaPermissao).
    int VisualizarPedidos() const { return m_visualizarPedidos; }
    // UTILIZA_TABELA_PRECO of erp.config_erp is 1 (false when it cannot be read).
    static bool ValidaTabelaPreco();

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void B_GravaClick(TObject *Sender) override;
    void DBEdit2Exit(TObject *Sender);
    void DBEdit4Exit(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void DBEdit3Exit(TObject *Sender);
    void DBEdit5Exit(TObject *Sender);
    void DBEdit6Exit(TObject *Sender);
    void DBEdit11Exit(TObject *Sender);
    void b_adicionaClick(TObject *Sender);
    void b_ComposicaoClick(TObject *Sender);
    void SpeedButton4Click(TObject *Sender);
    void Q_Item_PedidoBeforePost(TDataSet *DataSet);
    void Q_Item_PedidoAfterPost(TDataSet *DataSet);
    void Visualiza_Descontos();

private:
    int m_visualizarPedidos = 0;
    TQuery *Pedido() const;
    // Posts the header row when it is being edited and applies it inside the return.
    void GravaCabecalho();
    void ReabreItens(qint64 posicionaEm = 0);
};

extern QPointer<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

// The statements of the wizard's order header (U_DevolucaoPedidoRegras.cpp).
void DefineSqlPedido(TQuery &q, TUpdateSQL &upd);

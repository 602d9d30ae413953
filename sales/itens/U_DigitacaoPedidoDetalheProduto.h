#pragma once
// TF_DigitacaoPedidoDetalheProduto ("Detalhe Itens"): the order item editor. A detail form on the
// current row of the order editor's Q_Item_Pedido: the product (checked against the item's price
// table, the representative's lines and the material's blocking), the quantity in units or kilos,
// the unit price proposed by the price function, the item total, the commission with the user's
// right to change it, the billing criterion and the client's references. Saving posts the row,
// where the order editor's item checks run, and applies it.
//
// InstalaEditorItem plugs it into the order editor: the editor's item buttons open it through
// AbreEditorItem, and while it is open the editor's checks read it through EditorItem.
#include "C_DetailGrid5.h"
#include "U_DigitacaoPedidoDetalhe.h"

#include <QString>
#include <QVariant>

class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBGrid;
class TDBMemo;
class TRadioButton;
class TUpdateSQL;
class TDBRadioGroup;
class TDBText;
class TDataSource;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalheProduto(QObject *AOwner, TF_DigitacaoPedidoDetalhe *pedido);
    ~TF_DigitacaoPedidoDetalheProduto() override;

    // --- controls ---
    TPageControl *PageControl1;
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet3, *tabObs, *TabSheetExport;
    TDBEdit *Codigo_Produto;
    TSpeedButton *B_Produto;
    TDBText *DBText1;   // product name
    TDBEdit *DBEdit2;   // quantity
    TLabel *DBText5;    // "UNIDADE" / "QUILOS"
    TDBRadioGroup *AdrockDBRadioGroup2;    // shipping mode
    TDBRadioGroup *dbRgTipoUnidadeMedida;  // unit type
    TGroupBox *gbEstoqueVirtual;
    TDBText *lblEstoqueCaixa, *lblEstoquePeso, *lblEstoqueUnidade;
    TSpeedButton *btnAtualizaEstoque;
    TGroupBox *gbEstoqueDisponibilidade;  // "Estoque Vendas (Cota)"
    TDBText *lblDisponivel, *lblDisponivelPeso, *lblDisponivelUnidade;
    TSpeedButton *SpeedButton1;           // re-reads the quota
    TPanel *pnlRefaturamento;
    TDBEdit *edtQtdeExpedido;
    TDBEdit *DBEdit3;  // unit price
    TDBEdit *DBEdit1;  // commission
    TLabel *Label9, *Label12;
    TDBText *DBText3;  // item total
    TDBText *DBText4;  // order total
    TLabel *lbDescMedia, *lbMedia, *lb_descricao_preco;
    TPanel *pnlItemPedidoQtdeAuxiliar;
    TDBEdit *DBEdit10;
    TPanel *PnlItemPedidoCampanhaFIFO;
    TDBEdit *edtI_CamanhaFIFO;
    TSpeedButton *B_Campanha;
    TDBText *DBTextCampanha;  // DESCRICAO_CAMPANHA
    TPanel *pnlProdutoCliente;
    TDBEdit *edtItemPedidoCliente, *edtCodigoProdutoCliente;
    TPanel *pnlTabelaPreco;
    TDBLookupComboBox *cmbTabelaPreco;  // the item's own price table (SEQUENCIAL_TABELA_PRECO)
    TQuery *Q_TabelaPreco;
    TDataSource *DS_TabelaPreco;
    TPanel *pnlDesativarValidacaoOrdemVenda;
    // The upper panel of "Critério Expedição": loading of the day's production, the sales order
    // (contract) the item serves and, for carcass cuts, the destination market.
    TDBCheckBox *DBCheckBox1;  // PERMITE_CARREGAR_PRODUCAO_DIA
    TDBCheckBox *DBCheckBox2;  // DESATIVAR_CONTRATO
    TLabel *Label18, *Label28;
    TDBEdit *DBEdit9;            // ID_ORDEM_VENDA
    TSpeedButton *b_OrdemVenda;
    TDBText *DBText9;            // DESC_ORDEM_VENDA
    TDBEdit *dbedtDestinoAbate;  // ID_DESTINO_ABATE
    TSpeedButton *btnDestinoAbate;
    TDBText *DBText15;           // DESCRICAO_DESTINO_ABATE
    TDBEdit *DBEdit4;  // billing product
    TSpeedButton *b_DescFaturamento;
    TDBEdit *DBEdit6;  // billing unit
    TSpeedButton *btnUnidade;
    TLabel *DBText7;   // billing unit description
    TDBEdit *DBEdit7;  // billing quantity
    TDBEdit *DBEdit8;  // billing unit price
    TLabel *DBText8;   // billing total
    TDBMemo *DBMemo1;  // observation

    // --- "Critério Expedição": shipping criteria and reservations ---
    TRadioButton *RBDataProducao, *RbDataValidade;
    TSpeedButton *B_Adiciona, *B_Altera, *B_Exclui;  // the item's criteria
    TDBGrid *DBGrid1, *DBGridResrvaPallet, *DBGridReservaCaixas;
    TSpeedButton *btnReservaPallet, *btnExcluiReservaPallet, *btnReservaCaixa, *btnExcluiReservaCaixa;
    TLabel *lblTotalDoITemValor, *lblFaltamValor;
    TQuery *Q_CriterioExpedicao, *Q_ReservaPallet, *Q_ReservaCaixa, *Q_Reserva, *Q_Peso;
    TUpdateSQL *Upd_CriterioExpedicao;
    TDataSource *DS_CriterioExpedicao, *DS_ReservaPallet, *DS_ReservaCaixa;
    // --- "Exportação": the drawback number and the incoming invoices of an indirect export ---
    TLabel *lblpesoexpr, *lblQuantExpt;
    TDBEdit *DBEditdrAWN;
    TGroupBox *GroupBoxExp;
    TDBGrid *cxGridExportacao;
    TSpeedButton *btnincluiNEEXP, *btnAlteraItemExp, *btnexcluiItemExp;
    TQuery *Q_ItemPedidoExportacao;
    TUpdateSQL *Upd_ItemPedidoExportacao;
    TDataSource *DS_ItemPedidoExportacao;
    int situacao_alteracao = 0;     // 1 while a criterion is being changed
    double quantidade_pedido = 0;   // the item's quantity in units, components counted

    // --- queries ---
    TQuery *Q_Estoque_venda;
    TQuery *Q_Disponibilidade;  // the product's sales quota left for the order's region and sector
    TDataSource *DS_Disponibilidade;
    TDataSource *DS_Estoque_venda;
    TQuery *Q_Parametro_Funcionario;
    TQuery *Q_Comissao;

    // --- state ---
    double sequencial_produto = 0;
    double vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    double Codigo_Almoxarifado = 0;
    QString Old_produto, New_produto;
    double Old_quantidade = 0, New_quantidade = 0;
    bool AlteraPreco = true;
    bool Gravou = false;
    double v_preco_tabela = 0;
    double OldComissao = 0;
    double peso_anterior = 0;
    // What the order editor's checks read (xPeso, MediaQuantidade, MediaPeso, Quantidade,
    // vUnidadeMedida, vVisualizaCriterioFat, the average label and the commercial stock).
    TEstadoEditorItem Estado;

    // --- operations ---
    double RetornaPrecoTabela(const QString &produto);
    void Valor_Total();
    void CalculaPesoMedio();
    void VerificaExpedicao();
    bool ValidaPermissaoUsuario(double comissao);
    bool validaTabelaPrecoItem();
    void FocaEditAposMensagem();
    void Estoque_Vendas(const QString &produto);
    bool PermiteAlterarPreco(double tabela);
    bool PermiteAlterarFormaExpedicao();
    void HabilitaFormaExpedicao();
    void ConfiguraEdicaoPedido();
    void CalculaValorFaturamento();
    void AvancaProximoItem();
    // Shipping criteria and reservations (U_DigitacaoPedidoDetalheProdutoCriterio.cpp).
    void AtualizaCriterioExpedicao();
    void AtualizaDadosReserva();
    void ConfiguraCriterio();
    void ConfiguraColunasCriterio();
    double QuantidadeCriterio();
    void B_AdicionaClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender);
    void B_ExcluiClick(TObject *Sender);
    void btnReservaPalletClick(TObject *Sender);
    void btnReservaCaixaClick(TObject *Sender);
    void btnExcluiReservaPalletClick(TObject *Sender);
    void btnExcluiReservaCaixaClick(TObject *Sender);
    void Q_CriterioExpedicaoAfterInsert(TDataSet *DataSet);
    void Q_CriterioExpedicaoBeforePost(TDataSet *DataSet);
    // FIFO campaign, sales order and destination market (U_DigitacaoPedidoDetalheProdutoCampanha.cpp).
    // Shows the campaign panel when a campaign of the order's company, date, table and
    // representative offers the item's product; otherwise hides it and clears the campaign.
    void OfereceCampanhaFIFO();
    bool CampanhaValidaParaProduto(const QString &produto);
    void B_CampanhaClick(TObject *Sender);
    void edtI_CamanhaFIFOExit(TObject *Sender);
    void b_OrdemVendaClick(TObject *Sender);
    void DBEdit9Exit(TObject *Sender);
    void DBCheckBox2Click(TObject *Sender);
    void btnDestinoAbateClick(TObject *Sender);
    void dbedtDestinoAbateExit(TObject *Sender);
    // Shows the destination-market controls for carcass cuts ("CCO") only.
    void MostraDestinoAbate(bool mostra);
    // Export data (U_DigitacaoPedidoDetalheProdutoExportacao.cpp).
    void ConfiguraExportacao();
    // Refuses (message, silent abort) an indirect-export item whose notes do not add up to it.
    void validaQuantidadeExpIndireta();
    void PageControl1Change(TObject *Sender);
    void btnincluiNEEXPClick(TObject *Sender);
    void btnAlteraItemExpClick(TObject *Sender);
    void btnexcluiItemExpClick(TObject *Sender);
    void Q_ItemPedidoExportacaoAfterInsert(TDataSet *DataSet);
    void Q_ItemPedidoExportacaoBeforePost(TDataSet *DataSet);

    // --- handlers ---
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void B_NovoClick(TObject *Sender) override;
    void B_GravaClick(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
    void Codigo_ProdutoEnter(TObject *Sender);
    void Codigo_ProdutoExit(TObject *Sender);
    void cmbTabelaPrecoCloseUp(TObject *Sender);
    void B_ProdutoClick(TObject *Sender);
    void b_DescFaturamentoClick(TObject *Sender);
    void cmbTabelaPrecoExit(TObject *Sender);
    void TrocaTabelaPrecoItem(bool fechouLista);
    void AbreTabelasPrecoItem();
    void DBEdit2Enter(TObject *Sender);
    void DBEdit2Exit(TObject *Sender);
    void DBEdit3Exit(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void dbRgTipoUnidadeMedidaClick(TObject *Sender);
    void dbRgTipoUnidadeMedidaExit(TObject *Sender);
    void AdrockDBRadioGroup2Click(TObject *Sender);
    void btnAtualizaEstoqueClick(TObject *Sender);
    void AbreDisponibilidade(qint64 sequencialProduto);
    void SpeedButton1Click(TObject *Sender);
    void DBEdit6Exit(TObject *Sender);
    void btnUnidadeClick(TObject *Sender);

private:
    void CriaPaginaCriterio();
    void CriaPainelCriterio();
    void CriaCampanhaFIFO();
    void DestroiPaginaCriterio();
    void CriaPaginaExportacao();
    void CriaUnidadeFaturamento();
    QString ProdutoUnidadeFaturamento() const;
    void DestroiPaginaExportacao();
    double PesoPorUnidade();
    void AbreNotasExportacao();
    // Saves the item row when it is being edited, and puts it back in edit.
    void GravaItemAntes();
    TQuery *I() const;  // the item row
    TQuery *M() const;  // the order row
    bool Inserindo() const;
    bool Editando() const;
    void ComissaoNaTrocaDeProduto();
    void AtualizaEstado();
    QVariant Valor(const QString &sql, const QVariantMap &parametros);

    TF_DigitacaoPedidoDetalhe *m_pedido;
    TQuery *Q_Execucao;
    bool m_refaturamento = false;
};

extern TF_DigitacaoPedidoDetalheProduto *F_DigitacaoPedidoDetalheProduto;

// Makes the order editor's item buttons open this editor.
void InstalaEditorItem(TF_DigitacaoPedidoDetalhe &pedido);

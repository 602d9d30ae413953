#pragma once
// TF_DigitacaoPedidoDetalhe ("Detalhe Pedido"): the order editor. A detail form on the current
// row of the order list's MainTable (F_DigitacaoPedido, U_DigitacaoPedido.h): the header, the
// items (Q_Item_Pedido, each item stored as soon as it is posted, after the checks of
// Q_Item_PedidoBeforePost), the client's credit picture with the credit, order and day limits,
// closing and reopening, the minimum order value, the store-network distribution and the card
// payment link.
//
// The item editor posts the rows of Q_Item_Pedido; what the item checks read of it is the
// TEstadoEditorItem it hands over in EditorItem while it is open (defaults when none).
#include "C_DetailGrid5.h"
#include "U_PedidoRegras.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class TDBCheckBox;
class TDBLookupComboBox;
class TDBMemo;
class TCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDataSource;
class TDataSet;
class TEdit;
class TGroupBox;
class TPopupMenu;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TUpdateSQL;

// What the item checks read of the item editor.
struct TEstadoEditorItem {
    QString lbMedia;              // text of the average label (a number, maybe with separators)
    int MediaQuantidade = 0;      // pieces of a weight item
    double MediaPeso = 0;         // weight of a unit item
    double xPeso = 0;             // average weight of a weight item
    double Quantidade = 0;        // the quantity the row had when the editor opened
    QString vUnidadeMedida;
    int vVisualizaCriterioFat = 0;
    // The commercial stock row of the product (Q_Estoque_venda of the item editor); none: 0.
    bool TemEstoqueVenda = false;
    double DisponivelPeso = 0;
    double DisponivelCaixa = 0;
    std::function<void()> validaTabelaPrecoItem;   // refuses by itself
    std::function<void()> VerificaExpedicao;       // refuses by itself
    std::function<bool()> ValidaPermissaoComissao; // false: the post is abandoned
    std::function<void(const QString &controle)> FocaEditAposMensagem;
};

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalhe(QObject *AOwner);
    ~TF_DigitacaoPedidoDetalhe() override;

    // --- controls ---
    TSpeedButton *B_FecharPedido;
    TLabel *lblNumeroPedido;
    TLabel *txtSituacaoPedido;
    TDBEdit *DBEdit4;   // client (entity code)
    TDBEdit *DBEdit1;   // representative (entity code)
    TSpeedButton *B_Cliente;
    TSpeedButton *b_representante;
    TCheckBox *CheckBox1;  // "Data Entrega"
    TDBDateEdit *AdrockDBDateTimeEdit1;
    TPanel *pnlNotaDevolucao;
    TGroupBox *gbSituacaoCliente;
    TLabel *lblLimitePedido;
    TLabel *lblValorLimitePedido, *lblValorCredito, *lblValorDebito, *lblValorPendentes, *lblValorDisponivel;
    TPanel *pnlSituacaoPagamento;
    TLabel *lblSituacaoPagamento;
    TSpeedButton *btnSituacaoPagamento;
    TGroupBox *gbConsultaSefaz;
    TLabel *txtSituacaoConsultaSefaz;
    TSpeedButton *btnHabilitaPedido;
    TPageControl *PageControl1;
    TTabSheet *Tab_Produto, *Tab_LocalEntrega, *tabRemessaContaOrdem, *tabDistribuicaoRede;
    TDBGrid *cxGridItens;
    TPanel *Panel2;
    TSpeedButton *B_Adiciona, *B_Altera, *B_Exclui, *btnListaCortesProdutos, *btnCortarProdutoPedido,
        *btnLiberarPrecoVenda;
    TGroupBox *gbQuantidadePrevista;
    TDBEdit *edtQuantidadePrevista;
    TSpeedButton *btnCalcular;
    TCheckBox *ckbDistribuicaoRede;
    TPanel *pnlMensagemGrid;
    TDBEdit *DBEdit12;  // "Pedido Cliente": client's own order number, 15 characters
    TDBEdit *DBEdit_FilialCliente;  // "Filial Cliente": the client's branch (OBS_CONT)
    TPopupMenu *PopupMenu5 = nullptr;  // the item grid's menu, mirroring the item buttons
    // the order's four observation texts, at the bottom
    TPanel *pnObervacao = nullptr;
    TGroupBox *gbObservacaoPedido = nullptr, *gbObservacaoCorpoNota = nullptr, *gbObservacaoExpedicao = nullptr,
              *gbObservacaoFaturamento = nullptr;
    TDBMemo *DBMemo5 = nullptr, *DBMemo2 = nullptr, *DBMemoExpedicao = nullptr, *DBMemoFaturamento = nullptr;
    // The invoice-body and billing observations only where the company's parameters show them.
    void AplicaGruposObservacao(bool corpoNota, bool faturamento);
    TDBGrid *cxGridDistribuicaoRede;
    // Tab "Comissão": the agent's commission entries of the order (read only).
    TTabSheet *tabComissao = nullptr;
    TDBGrid *cxGridComissao = nullptr;
    TQuery *Q_ItemComissao = nullptr;
    TDataSource *DS_ItemComissao = nullptr;
    TSpeedButton *btnDestinos;

    // --- queries ---
    TQuery *Q_Item_Pedido;
    TUpdateSQL *UpdQ_Item_Pedido;
    TDataSource *DS_Item_Pedido;
    TQuery *Q_Peso;
    TQuery *Q_Cliente;
    TQuery *Q_Categoria;
    TQuery *Q_EspecieCobranca;
    TQuery *Q_Credito_Cliente;
    TQuery *Q_Pedidos_Dia;
    TQuery *Q_BuscaSituacao;
    TQuery *Q_PPL_TABELA_PRECO;
    TQuery *Q_ItemDistribuicaoRede;
    TUpdateSQL *UPD_ItemDistribuicaoRede;
    TDataSource *DS_ItemDistribuicaoRede;
    TQuery *Q_LocalizaColuna;
    // Re-invoicing items (inserted one by one, each checked against the limits) and the
    // re-delivery history of the order.
    TQuery *Q_IncluirItemRefaturamento;
    TUpdateSQL *UpdQ_Item_Refaturado;
    TQuery *Q_HistoricoReentrega;
    TTabSheet *TbS_HistoricoReentrega;
    TQuery *Q_boletim_ocorrencia_dev_item;
    TGroupBox *gbAdicionaItensBO;
    TSpeedButton *B_AdicionaItens;
    TSpeedButton *b_Composicao;
    // Re-invoicing mode (origin "BO"): the occurrence report being re-invoiced and the screen that
    // holds it; set by whoever opens the editor in that mode.
    qint64 BoletimRefaturamento = 0;
    struct TContextoRefaturamento *ContextoRefaturamento = nullptr;

    // --- state (shared with the item editor and the other order screens) ---
    bool FEdicaoDoRomaneio = false;
    bool sair = false;
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool permiteFechar = true;
    bool exibeMensagem = true;
    bool modifica_item = false;
    bool QuantidadePrevista_OK = true;
    int realiza_consulta = 0;
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    int especie_pagamento_cliente = 0;
    int qtd_item_expedido = 0;
    int limite_itens_pedido = 0;
    double v_codigo_pais_empresa = 0;
    // Currency index of the order's price table (companies of country 5860 only; 0 otherwise).
    double codigoIndiceTabelaPreco = 0;
    double v_total_itens_nota = 0;
    int sequencial_linha = 0;
    double old_sequencial_produto = 0;
    bool necessitaAprovacao = false;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    bool v_gerado_automatico_ordem_transferencia = false;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    QVariant vUtilizaLimiteCreditoRpl;
    // The item editor while it is open (the item checks read it); nullptr otherwise.
    TEstadoEditorItem *EditorItem = nullptr;
    // Opens the item editor on Q_Item_Pedido for a new row (alterar false) or the current row.
    std::function<void(TF_DigitacaoPedidoDetalhe &, bool alterar)> AbreEditorItem;

    // --- operations ---
    bool alterarPedido();
    void HabilitaControlesPedido();
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();
    void AtualizaBotaoFecharPedido();
    void FechaPedido();
    void ReabrePedido();
    void ValidaFecharAutomatico();
    // Both refuse with their message and a silent abort. ValidaPedidoMinimo answers True only when
    // the user chose to leave deleting the items (the close is then decided); a passed check
    // answers False, so a close goes on to its remaining checks.
    bool ValidaPedidoMinimo();
    bool ValidaPedidoCliente();
    void GeraSuperLinkCartao();
    bool PossuiPedidosDistribuicao();
    bool ativaConsultaSEFAZ(double categoriaPedido);
    void HabilitaDataEntrega();
    void VerificaOrdemTransferencia(double sequencialPedido);
    void BloqueiaPedidoTransferencia();
    double ArredondaCasasDecimais(int casas, double valor) { return pedido::ArredondaCasasDecimais(casas, valor); }
    // Number of stored items of an order.
    double QuantidadeItensPedido(double seqPedido);
    // The value of the current item row as the database computes it, to the cent.
    double ValorTotalItem();
    void AbrePrecoTabelaItem(double tabela, double produto, double empresa, double cliente, double condicao,
                             const QVariant &data, double linha, double regiao, double representante,
                             double especie, double secao, double peso, double quantidadePrevista, double item,
                             double campanhaFifo);
    void VerificaPrecoMaximo(double precoMaximo, double precoLiberado, double precoTabela, double valorUnitario);
    void AtualizaPrecoMinimoGrade();
    void AtualizaMensagemGrid();
    // The text colour of a row of the item grid.
    TColor CorLinhaItem(int row, TColor atual);

    // Credit, order and day limits.
    void AtualizaCreditoCliente();
    void ExibeCreditoRede();
    bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    bool UltrapassouLimitePedido(double valorPendente);
    bool UltrapassouLimiteDia(double valorPendente);
    // The checks every place that adds value to the order runs (the message and a silent abort
    // on a refusal).
    void VerificaLimitesCliente(double valorPendente);
    // The replicated credit history of the client refreshed (three tries); false when it could not be.
    bool AtualizaHistoricoCredito(qint64 codigoCliente, qint64 empresa);
    // Pause after a failed try of the history refresh.
    static int PausaAtualizacaoCreditoMs;
    TDataSource *DS_Credito_Cliente = nullptr;
    TDBMemo *dbObsAtualizacaoLimiteCredito = nullptr;  // the note of the replicated figures
    TSpeedButton *btnAtualizaLimiteCredito = nullptr;  // "Atualizar Situação do Cliente"
    void btnAtualizaLimiteCreditoClick(TObject *Sender);
    // "Solicitar &Crédito": a credit-limit request for the order's client, where the company uses
    // them; enabled for users allowed to request.
    TSpeedButton *B_SolicitaCredito = nullptr;
    TQuery *Q_ValidaBotaoSolicitaCredito = nullptr;
    // The outside credit supplier's logo, shown for clients whose credit it analyses.
    TPanel *pnlLogoAnaliseCredito = nullptr;
    TLabel *imgLogoAnaliseCredito = nullptr;
    TQuery *Q_LogoAnaliseCredito = nullptr;
    // Shows the logo panel with the supplier's logo for `cliente`; hides it for an invalid one.
    void MostraLogoAnaliseCredito(const QVariant &cliente);
    void B_SolicitaCreditoClick(TObject *Sender);
    void ValidaBotaoSolicitaCredito();
    // The box a new order starts in: the sales team's, or the agent's when orders are entered by
    // sales regions.
    QWidget *CaixaInicial() const;
    // A new order whose header is complete goes on to its first item; `reFaturamento`: the exits
    // that also open the report's items when the order re-invoices a report.
    void CabecalhoCompleto(bool reFaturamento = false);
    // Set when the last order or day check could not read the limit.
    QString ErroLeituraLimite;

    // Store-network distribution.
    void ckbDistribuicaoRedeClick(TObject *Sender);
    void btnDestinosClick(TObject *Sender);
    void PageControl1Change(TObject *Sender);
    void ValidaIndiceDolar();
    void AbreItemComissao();
    void PreparaDistribuicaoRede();
    void MontaGridDistribuicaoRede();
    double calculaTotalDistribuido(const QVariant &novoValor, int coluna);
    // Writes the stores chosen (added) and taken out (removed) into the order's distribution
    // rows: each new store takes the lowest free store column.
    void GravaLojasSelecionadas(const QList<qint64> &adicionadas, const QList<qint64> &removidas);

    // --- header: client and agent (U_PedidoCabecalho.cpp) ---
    bool Agente_OK = false;
    bool Cliente_OK = false;
    double vcodClienteAntigo = 0;
    double vcodClienteNovo = 0;
    QString vUf_Cliente;
    int especie_pagamento_cliente_padrao = 0;
    bool vRepresentanteDigitando = false;
    // FILTRO_DIGITACAO_PEDIDO of the company's sales parameters ("R", "E" or other).
    QString vFiltro_digitacao_pedido() const;
    void DBEdit4Enter(TObject *Sender);
    void DBEdit4Exit(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void PreencheClienteSelecionado();
    // The client's collection species that the payment condition allows, applied when it leaves
    // one choice or names a default.
    void buscaEspecieCobrancaCliente();
    // The client's default collection species: its own (the default first) that the condition
    // allows, else the species of its latest invoiced order of the category and company, else the
    // company's default.
    void EspeciePadraoDaCategoria();
    double buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento, double codigoCategoria, double codigoCliente,
                                      double codigoEmpresa);

    // --- header: price table, payment condition, collection species (U_PedidoCabecalho.cpp) ---
    bool TabelaPreco_OK = false;
    bool CondicaoPagamento_OK = false;
    bool EspeciePagamento_OK = false;
    TDBEdit *DBEdit5 = nullptr;   // price table number
    TDBEdit *DBEdit6 = nullptr;   // payment condition code
    TDBEdit *DBEdit11 = nullptr;  // collection species
    void DBEdit5Exit(TObject *Sender);
    void DBEdit6Exit(TObject *Sender);
    void DBEdit11Exit(TObject *Sender);
    // The SQL condition "the payment condition :CONDICAO fits the price table numbered :NUMERO_TABELA".
    static QString CondicaoServeTabela();

    // --- discount tab (U_PedidoCabecalho.cpp) ---
    TTabSheet *TabSheet1 = nullptr;  // "&Descontos"
    TDBEdit *DBEdit2 = nullptr, *DBEdit8 = nullptr, *DBEdit7 = nullptr;  // promotional, financial, special
    TLabel *Label14 = nullptr, *Label19 = nullptr, *Label34 = nullptr, *Label16 = nullptr, *Label22 = nullptr,
           *Label15 = nullptr, *Label21 = nullptr;
    double promocional_ate = 0, especial_ate = 0, financeiro_ate = 0;
    void CriaAbaDescontos();
    // Shows the discounts the agent, the client and the discount conditions allow the order.
    void Visualiza_Descontos();

    // --- header: order category (U_PedidoCabecalho.cpp) ---
    bool Categoria_OK = false;
    bool NotaDevolucao_Ok = true;

    // --- header: sales team, remittance client, return invoice, freight (U_PedidoCabecalhoEntrega.cpp) ---
    TDBEdit *dbEquipeVenda;
    TLabel *lblDescricaoEquipeVenda;
    TDBEdit *DBEdit15;  // remittance client
    TLabel *lblRazaoClienteRemessa;
    TDBEdit *DBNotaDevolucao;
    TLabel *lblNotaDevolucao;  // "Nota: <number> Série: <series>"
    TTabSheet *TabFretes;
    TDBLookupComboBox *dblkModalidadeFrete;
    TDBCheckBox *chkCobrarFrete;
    TDBEdit *edtValorFrete;
    TQuery *Q_ModalidadePadrao;
    TDataSource *DS_ModalidadePadrao;
    // The code of the only sales team of the user that has the agent (0: any) as a member; empty
    // when there is none or more than one.
    QString EquipeVendaRepresentante(double codigo_representante);
    void AtualizaModalidadeFrete();
    void dbEquipeVendaExit(TObject *Sender);
    void DBEdit15Exit(TObject *Sender);
    void DBNotaDevolucaoExit(TObject *Sender);
    void dblkModalidadeFreteCloseUp(TObject *Sender);
    void cxDBCheckBox1PropertiesChange(TObject *Sender);
    // A derived order whose outgoing invoice is not authorised may change the client's order number;
    // leaving the box then writes it to the order at once.
    bool PermiteAlterarPedidoCliente();
    void DBEdit12Exit(TObject *Sender);
    // Delivery date: entering without "Data Entrega" ticked clears it; leaving refreshes the credit;
    // a change on a derived order whose close button is off saves the order at once.
    bool DataEntrega_OK = false;
    void AdrockDBDateTimeEdit1Enter(TObject *Sender);
    void AdrockDBDateTimeEdit1Exit(TObject *Sender);
    void AdrockDBDateTimeEdit1PropertiesChange(TObject *Sender);
    void CriaCabecalhoEntrega();
    void DestroiCabecalhoEntrega();
    // Delivery place (tab "&Entrega", inner tab "Local"): the client's main address or one of its
    // places; the combo box writes SEQUENCIAL_LOCAL_ENTREGA (null: the main address).
    TGroupBox *GroupBox6 = nullptr, *GroupBox1 = nullptr;
    TLabel *lb_endereco_cliente = nullptr, *lb_bairro_cliente = nullptr, *lb_cidade_cliente = nullptr,
           *lb_cep_cliente = nullptr, *lb_uf_cliente = nullptr;
    TCheckBox *check_enderecoprincipal = nullptr, *check_outro = nullptr;
    TSpeedButton *B_Local_Entrega = nullptr;
    TDBLookupComboBox *DBLookupComboBox2 = nullptr;
    TLabel *lb_bairro_local_entrega = nullptr, *lb_cidade_local_entrega = nullptr, *lb_cep_local_entrega = nullptr,
           *lb_uf_local_entrega = nullptr;
    TQuery *Q_LocalEntrega = nullptr;
    TDataSource *DS_LocalEntrega = nullptr;
    // Re-opens Q_LocalEntrega for the order's client: place 0 lists every place; local 0 leaves
    // the place texts out.
    void AbreLocalEntrega(qint64 sequencialLocal, int local);
    // The opening: the boxes after the order's place and the labels.
    void MostraLocalEntrega();
    // Only the ticked box is enabled; the lookup and the combo box serve "Outro".
    void HabilitaLocalEntrega();
    // Lookups of the sales team, the remittance client and the return invoice (F3 in their edits).
    TSpeedButton *b_EquipeVenda = nullptr, *SpeedButton4 = nullptr, *b_nota_dev = nullptr;
    void b_EquipeVendaClick(TObject *Sender);
    void SpeedButton4Click(TObject *Sender);
    void b_nota_devClick(TObject *Sender);
    // The chosen value of a lookup written to the order's field, then the field's exit.
    void PesquisaCabecalho(TDBEdit *edit, const QString &sql, int resultado, int coluna, int operador,
                           const QString &campo, const QList<QPair<QString, QVariant>> &parametros,
                           void (TF_DigitacaoPedidoDetalhe::*saida)(TObject *));
    void check_enderecoprincipalClick(TObject *Sender);
    void check_outroClick(TObject *Sender);
    void DBLookupComboBox2CloseUp(TObject *Sender);
    void DBLookupComboBox2Exit(TObject *Sender);
    void B_Local_EntregaClick(TObject *Sender);
    TDBEdit *DBEdit3 = nullptr;  // order category
    void DBEdit3Exit(TObject *Sender);
    // The categories the order may take by FILTRO_CATEGORIA_PEDIDO (agent's, client's, both), as a
    // query with :REPRESENTANTE and :CLIENTE (and :PEDIDO when restricted to one category).
    static QString SqlCategoriasPedido(int filtro, bool umaCategoria);

    // --- header: section, port, the lookups of the commercial terms, client and agent, the order's
    // observation row (U_PedidoCabecalhoPesquisa.cpp) ---
    bool Secao_OK = false;
    TPanel *Panel_Secao = nullptr;
    TDBEdit *DBEdit9 = nullptr;  // commercial section
    TSpeedButton *b_secao = nullptr;
    TSpeedButton *B_Categoria = nullptr, *B_TabelaPreco = nullptr, *B_CondicaoPagamento = nullptr,
                 *B_EspeciePagamento = nullptr;
    TTabSheet *Tab_Exp = nullptr;  // "E&xportação"
    TDBEdit *DBEdit14 = nullptr;   // port of origin
    TSpeedButton *b_porto = nullptr;
    TDBMemo *DBMemoNotaRemessa = nullptr;  // "Observação Dados Adic. Nota Remessa"
    void CriaCabecalhoPesquisa();
    void b_secaoClick(TObject *Sender);
    void DBEdit9Exit(TObject *Sender);
    void b_portoClick(TObject *Sender);
    void DBEdit14Exit(TObject *Sender);
    void B_CategoriaClick(TObject *Sender);
    void B_TabelaPrecoClick(TObject *Sender);
    void B_CondicaoPagamentoClick(TObject *Sender);
    void B_EspeciePagamentoClick(TObject *Sender);
    void B_ClienteClick(TObject *Sender);
    void b_representanteClick(TObject *Sender);
    // The price tables the order may take: the client's, else the agent's. pTipo "L": the lookup's
    // columns. The named parameters the text needs are appended to `parametros`.
    QString alimentaSqlTabelaPreco(const QString &pTipo, QList<QPair<QString, QVariant>> *parametros = nullptr);
    // The export and remittance tabs the order's category asks for; what a hidden tab held is cleared.
    void AtualizaAbasCategoria();
    // The order's observation row (the list's Q_Observacoes) re-opened and kept in edit state.
    void AbreObservacoes();
    // Inside the order's save: the observation row is written with it.
    void GravaObservacoesPedido(bool Excluindo);
    // Whether the user sees every sales region (VISUALIZAR_PEDIDOS of the user's staff row).
    bool VisualizaTodasRegioes() const;

    // --- handlers ---
    void FormShow(TObject *Sender) override;
    void FormActivate(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void B_NovoClick(TObject *Sender) override;
    void B_GravaClick(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
    void B_FecharPedidoClick(TObject *Sender);
    void B_AdicionaClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender);
    void B_ExcluiClick(TObject *Sender);
    void CheckBox1Click(TObject *Sender);
    void edtQuantidadePrevistaExit(TObject *Sender);
    void btnCalcularClick(TObject *Sender);
    void btnLiberarPrecoVendaClick(TObject *Sender);
    void B_AdicionaItensClick(TObject *Sender);
    void b_ComposicaoClick(TObject *Sender);
    void btnCortarProdutoPedidoClick(TObject *Sender);
    void btnListaCortesProdutosClick(TObject *Sender);
    // False, with the reason shown, when the item is already in expedition.
    bool PermiteCortarItem(const QString &item, double idItem);
    void btnSituacaoPagamentoClick(TObject *Sender);
    // "&Habilitar Pedido": a supervisor enables an order whose client the registry could not check,
    // with a reason that is kept as an occurrence of the client.
    void btnHabilitaPedidoClick(TObject *Sender);
    void GravaOcorrenciaCliente(const QString &historico, qint64 cliente);
    void Q_Item_PedidoBeforeInsert(TDataSet *DataSet);
    void Q_Item_PedidoAfterInsert(TDataSet *DataSet);
    void Q_Item_PedidoBeforePost(TDataSet *DataSet);
    void Q_Item_PedidoAfterPost(TDataSet *DataSet);
    void Q_Item_PedidoBeforeDelete(TDataSet *DataSet);
    void Q_Item_PedidoAfterDelete(TDataSet *DataSet);
    void Q_Item_PedidoAfterScroll(TDataSet *DataSet);
    void Q_IncluirItemRefaturamentoBeforePost(TDataSet *DataSet);
    void Q_IncluirItemRefaturamentoAfterPost(TDataSet *DataSet);
    void Q_ItemDistribuicaoRedeBeforePost(TDataSet *DataSet);
    void Q_ItemDistribuicaoRedeAfterPost(TDataSet *DataSet);

    // The items and the gross weight read again from the database.
    void AbreItens();

private:
    TQuery *M() const;  // the order row
    QString Origem() const;
    bool EmEdicaoPedido() const;
    void GravaEMantemEdicao();
    void AbreCliente();
    void HabilitaControlesPedidoInterno();
    void AplicaBotoesItem();
    double TruncaCasasDecimais(int casas, double valor) { return pedido::TruncaCasasDecimais(casas, valor); }
    [[noreturn]] void RecusaItem(const QString &mensagem, TMsgDlgType tipo, const QString &foco = {});
    void GravaPendentesItens(TQuery *q);

    TQuery *Q_Execucao;  // statements of the editor

    // While the form is being shown, the configuration values its opening reads (and the user's
    // price-release permission) come from one statement, and the client row and the credit-request
    // permission already read are not read again; afterwards every read goes to the database.
    QVariant Configuracao(const QString &coluna);
    const QVariantMap &LeituraAbertura();
    bool m_abrindo = false;
    bool m_permissaoCreditoLida = false;
    QString m_clienteLido;  // "entity/company" of the client row read while the form is shown
    QVariantMap m_leituraAbertura;
    friend struct TAberturaPedido;
};

extern TF_DigitacaoPedidoDetalhe *F_DigitacaoPedidoDetalhe;

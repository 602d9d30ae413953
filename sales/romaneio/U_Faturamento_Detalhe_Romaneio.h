#pragma once
// TF_Faturamento_Detalhe_Romaneio ("Detalhes Romaneio"): the closing of a load list on the billing
// desk's current row (romaneio::F_Faturamento()->Q_Romaneio, edited in place through
// AlteraRegistro). Seal and weighing, the shipped quantities and weights of the bulk-loaded items
// (each item is written the moment it is posted), the boxing line's weight import, the warehouse
// shipment with its return-file import, and "&Fechar Romaneio" / "&Reabrir Romaneio".
//
// Closing and reopening write the items and the load-list row in one transaction level: a
// refusal or an error midway leaves nothing of it stored, the items come back as they were read
// and the row stays in edit with the user's values.
#include "C_DetailGrid2.h"

#include <functional>
#include <memory>

class QBoxLayout;
class QLayout;

namespace romaneio {
class PagamentoFreteRomaneio;
class ValePedagioRomaneio;
}  // namespace romaneio

class TCheckBox;
class TDBCheckBox;
class TDBComboBox;
class TDBLookupComboBox;
class TDBEdit;
class TDBText;
class TGroupBox;
class TDBGrid;
class TDataSource;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;
namespace romaneio {
class RemessaFormacaoLoteRomaneio;
}
class TUpdateSQL;

class TF_Faturamento_Detalhe_Romaneio : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_Romaneio(QObject *AOwner);
    ~TF_Faturamento_Detalhe_Romaneio() override;

    // --- general data (bound to the desk's DS_Romaneio) ---
    TPanel *pnlPainelDados;
    TPanel *Panel1;            // transport data
    TPanel *Panel2;            // hooks and pallets
    TPanel *Panel5;            // container and seals
    TPanel *pnlPlacaVeiculo;
    TDBEdit *DBEdit13;         // ID_PESAGEM ("Pesagem")
    TSpeedButton *btn_pesagem;
    TDBEdit *DBEditPlaca;      // PLACA_VEICULO
    TDBComboBox *cmbUF;        // UF_PLACA, list Q_UF
    TDBLookupComboBox *dblkModalidadeFrete;  // CODIGO_MODALIDADE_FRETE ("Modalidade Frete"), list Q_ModalidadePadrao
    TQuery *Q_UF;              // an empty entry, then the states
    TQuery *Q_ModalidadePadrao;  // the NF-e freight modalities of the layout version (VERSAO_XML_NFE)
    // Opens both lists; a row without modality takes the first one listed.
    void AbreListas();
    TDBLookupComboBox *cmbTipoOperacaoTransportadora;  // ID_TIPO_OPERACAO_TRANSP ("Tipo Operação")
    TLabel *lblTipoOperacaoTransportadora;
    TQuery *Q_TIpoOperacaoTransportadora;
    // Offered only with the multi-CT-e integration (ATIVAR_INTEGRACAO_MULTI_CTE = 1).
    void ConfiguraTipoOperacaoTransportadora();
    TPanel *PanelSetorEntrega;  // freight mode with automatic freight only
    TDBEdit *DBEdit15;          // CODIGO_SETOR_ENTREGA ("Setor Entrega")
    TSpeedButton *b_setor_entrega;
    void DBEdit15Exit(TObject *Sender);
    TDBEdit *DBEdit2;          // SEQUENCIAL_TRANSPORTADORA ("Transportadora")
    TDBEdit *edtPedidoCTe;     // ID_CTE_PEDIDO ("Pedido CT-e"), for carriers that issue CT-e
    TLabel *lblPedidoCTe;
    TDBEdit *DBEdit7;          // CODIGO_VEICULO ("Veículo")
    TDBEdit *DBEdit8;          // CODIGO_MOTORISTA ("Motorista")
    TDBEdit *DBEdit9;          // CODIGO_ENTREGADOR ("Entregador 1")
    TDBEdit *DBE_Entregador2;  // CODIGO_ENTREGADOR2 ("Entregador 2")
    TSpeedButton *b_transportadora, *btnPesquisaPedidoCTe, *b_veiculo, *b_motorista, *b_entregador, *b_entregador2;
    TDBEdit *DBEdit4;          // QUANTIDADE_GANCHO ("Qtde. Ganchos")
    TDBEdit *DBEdit5;          // QUANTIDADE_PALLET ("Qtde. Pallet")
    TDBEdit *DBEdit16, *DBEdit19, *DBEdit20;  // SELO_FISCAL_NUMERO, _DIGITO, _SERIE ("Selo Fiscal", "Série")
    TDBEdit *DBEdit11;         // NUMERO_CONTAINER ("Número Container", Panel5)
    TDBEdit *DBEdit12;         // NUMERO_LACRE_AGENCIA ("Lacre Agência")
    TDBEdit *DBEditLacre;      // NUMERO_LACRE
    TDBEdit *DBEditHorarioLacre;  // HORARIO_LACRE
    TDBEdit *DBEdit17, *DBEdit18;  // PLACA_CARRETA, PLACA_CARRETA2 ("Placa 1a. Carreta", "Placa 2a. Carreta")
    TDBEdit *DBEdit3;              // NUMERO_CERTIFICADO ("Número Certificado")
    TDBEdit *DBEditCarregamento;   // CARREGAMENTO ("Carregamento"), with the certificate control
    TLabel *LabelCarregamento;
    TDBEdit *dbEdtLacreNavio, *dbEdtLacreInsp;  // LACRE_NAVIO, LACRE_INSPECAO (Panel5)

    // --- tool bar ---
    TSpeedButton *btnEncerrar;     // "&Fechar Romaneio" / "&Reabrir Romaneio"
    TSpeedButton *b_ImportaPesos;  // "Importar Pesos"
    TSpeedButton *btnObterPeso;    // "Obter Peso"
    TCheckBox *CheckBox1;          // "Importar Pesos"
    TLabel *Label3;                // status of the weight import

    // --- lower pages ---
    TPageControl *PageControl1;
    TTabSheet *TabPedidoSemLeitor;    // "Pedidos Sem Leitor"
    TDBGrid *grdItens;
    TLabel *lblValorTotal;
    TTabSheet *TabPedidoSemLeitorValdrino;  // "Pedido Sem Leitor" (branch 'OUTR')
    TDBGrid *dbgItensSemLeitorValdrino;
    // its totals: ordered and shipped units and weight (hints "Total Pedido Unidade", ...)
    TLabel *lblTotalPedidoUnd, *lblTotalExpedidoUnd, *lblTotalPedidoPeso, *lblTotalExpedidoPeso;
    void MostraTotaisValdrino();
    TTabSheet *TabSheet3;             // "Certificado Sanitário Nacional"
    TDBGrid *DBGrid2;
    TSpeedButton *btn_Adiciona, *btn_excluir;
    TTabSheet *TabExpedicaoArmazem;   // "Expedição Armazém"
    TPageControl *PageControlArmazem;
    TTabSheet *TabPedidoArmazenagem;  // "Pedidos"
    TTabSheet *TabInconsistencias;    // "Inconsistências"
    TDBGrid *grdInconsistencias;
    TDBEdit *DBEditNotaRetorno;       // SEQUENCIAL_NOTA_ENTRADA ("Nota Retorno")
    TSpeedButton *B_importar;         // "&Importar" / "Desfazer &Importar"
    TSpeedButton *B_Detalhes;         // "&Detalhes"
    TSpeedButton *SpeedButton1;       // return-note lookup (F3 in DBEditNotaRetorno)
    TTabSheet *tabRemessaFormacaoLote;  // "Remessa Formação Lote" (export orders of a batch-formation shipment)
    TDBGrid *grdRemessaFormacao;
    TSpeedButton *btnInserirRemessaFormacaoLote, *btnExcluirRemessaFormacaoLote;
    romaneio::RemessaFormacaoLoteRomaneio *RemessaFormacaoLote;  // the grid's links
    void btnInserirRemessaFormacaoLoteClick(TObject *Sender);
    void btnExcluirRemessaFormacaoLoteClick(TObject *Sender);

    // --- client credit box ("Situação do Cliente ") ---
    TGroupBox *GroupBox4;
    TLabel *Label20;           // "Limite p/ Pedido" or "Limite p/ Dia"
    TDBText *txtLimiteCredito, *txtTolerancia, *txtDebito, *txtPendentes, *txtSaldo, *txtLimitePedido, *txtLimitePedidoRede;

    // --- queries ---
    TQuery *Q_Parametros;      // billing parameters of the load list's company
    TQuery *Q_Item_Pedido;     // bulk-loaded and warehouse items; cached, written on each post
    TUpdateSQL *Upd_Item_Pedido;
    TDataSource *DS_Item_Pedido;
    TQuery *Q_TotalItem;
    TQuery *Q_Credito_Cliente; // the client's credit situation (live or replicated figures)
    TDataSource *DsQ_Credito_Cliente;
    TQuery *Q_Categoria;
    TQuery *Q_Cliente;         // entity type and order-limit type of the load list's clients
    TQuery *Q_Pedidos_Dia;     // the client's other orders of the same day
    TQuery *Q_Certificado;     // certificates of the load list; each row written when posted
    TUpdateSQL *UpdateSQLCertificado;
    TQuery *Q_ItensSemLeitorValdrino;  // bulk items typed by gross weight and count
    TQuery *Q_TotalItensValdrino;
    TQuery *Q_Romaneio;        // the form's own: arquivo_importado of the load list
    TQuery *Q_Inconsistencias;
    TQuery *Q_InconsistenciasObrigatorias;

    // --- freight tab "Frete" (freight mode only) ---
    TTabSheet *TBS_frete;
    TPanel *pnlValoresFrete;
    TLabel *LbValorFrete;             // "Valor Frete (KG)", or the carrier table's caption
    TDBEdit *edtValorFrete;           // VALOR_FRETE_TABELA
    TDBEdit *edtValorDescarga, *edtValorPedagio, *edtValorSeguro, *edtDespesaAdicional;
    TDBCheckBox *chkPagarEntrega;     // PAGAR_ENTREGA ("Pagar Taxa No. Entregas")
    TLabel *lblValorEntrega;          // the delivery fee of the carrier's calculation
    TLabel *lblCapacidade, *lblPesoBruto, *lblPesoLiquido, *lblPesoBalancao, *lblDistancia, *lblTotalFrete;
    TGroupBox *gbTabelaFrete;         // "Tabela Frete"
    TLabel *lblTabelaFrete, *L_PorKm, *lblBonus;
    TSpeedButton *b_CalcularFrete;    // "Calcular Frete" (automatic mode)
    TSpeedButton *b_FecharFrete;      // "Fechar Frete" / "Reabrir Frete"
    TSpeedButton *b_AlterarFrete;     // "&Alterar" (automatic mode, supervisor)
    TPageControl *PageControlFrete;
    TTabSheet *TabSheet2;             // "Fretes por Pedido", manual mode
    TDBGrid *cxGrid1;
    TTabSheet *TabFreteAutomatico;    // "Fretes por Pedido", automatic mode
    TDBGrid *cxGrid2;
    TQuery *Q_PedidoFrete;            // per-order freight, manual mode; each post written to the order
    TUpdateSQL *Upd_PedidoFrete;
    TDataSource *DS_PedidoFrete;
    TQuery *Q_FretePedidoAutomatico;  // per-order freight, automatic mode; each post written to the order
    TUpdateSQL *UPD_FretePedidoAutomatico;
    TDataSource *DS_FretePedidoAutomatico;
    TQuery *Q_ValoresTelaAutomatico;  // the carrier's freight calculation for the load list
    TQuery *Q_VerificaTipoTabelaFrete;
    TQuery *Q_TabelaPreco;            // the freight-table row that applies to the load list
    TQuery *Q_Distancia_km;
    TQuery *Q_ValorFrete;             // VALOR_FRETE of the load list as stored
    TQuery *Q_PesoBruto;
    TQuery *Q_Funcionario;            // the user's freight-closing right

    bool vPermiteAlterarPedagio = false, vPermiteAlterarSeguro = false, vPermiteAlterarDescarga = false,
         vPermiteAlterarDespAdic = false;
    bool vReterICMSFrete = false;
    int vCodigoModalidadeFrete = 0;
    QVariant oldRateioFreteManual;
    // Supervisor login of "&Alterar": the confirmed user, empty when cancelled (tests replace it).
    std::function<QString()> ConfirmaSupervisor;

    void HabilitaBotoesFrete();
    void AtualizaValoresTela();
    void CalculaFreteRomaneio();
    bool validarFreteContainer();
    void b_CalcularFreteClick(TObject *Sender);
    void b_FecharFreteClick(TObject *Sender);
    void b_AlterarFreteClick(TObject *Sender);
    void DBEdit101Exit(TObject *Sender);  // leaving the table-rate edit
    void cxGrid1Enter();

    // --- transport-document tab "Transporte" (carriers that generate the MDF-e automatically) ---
    TTabSheet *tbsTransporte;
    TPageControl *PageControl3;
    TTabSheet *TBS_ProdPredominante;  // "Produto Predominante": cargo type, product, trip postal codes
    TQuery *Q_TipoCarga;
    TDBLookupComboBox *DBLCB_TipoCarga;
    TDBEdit *DBEProdPredominante, *DBEDescProdPredominante, *DBE_CEPInicial, *DBE_CEPFinal;
    TSpeedButton *B_ProdPredominante, *B_CEPInicial, *B_CEPFinal;
    TLabel *LBL_NCM, *LBL_GTIN;
    void B_ProdPredominanteClick(TObject *Sender);
    void DBEProdPredominanteExit(TObject *Sender);
    void B_CEPInicialClick(TObject *Sender);
    void B_CEPFinalClick(TObject *Sender);
    void DBE_CEPInicialExit(TObject *Sender);
    void DBE_CEPFinalExit(TObject *Sender);
    // NCM and GTIN labels of the load list's predominant product.
    void AtualizaRotulosProduto();
    TTabSheet *tbsValePedagio;        // "Vale Pedágio"
    TDBGrid *grdValePedagio;
    TSpeedButton *btnInserirValePedagio, *btnAlterarValePedagio, *btnExcluirValePedagio;
    TTabSheet *tbsPagamentoFrete;     // "Pagamento Frete"
    TPanel *PNL_PagFreteBotoes;
    TDBGrid *CXG_PagamentoFrete;
    TSpeedButton *B_AddPagFrete, *B_ModPagFrete, *B_ExcluiPagFrete;
    std::unique_ptr<romaneio::PagamentoFreteRomaneio> PagamentosFrete;
    std::unique_ptr<romaneio::ValePedagioRomaneio> ValesPedagio;
    // The carrier (or the company's own carrier record, same CNPJ) generates the MDF-e automatically.
    static bool TransportadoraGeraMDFe(qint64 empresa, qint64 transportadora);
    void AtualizaAbaTransporte();
    void B_AddPagFreteClick(TObject *Sender);
    void B_ModPagFreteClick(TObject *Sender);
    void B_ExcluiPagFreteClick(TObject *Sender);
    // Export load lists have no plate masks; the vehicle plate's follows its state.
    void AjustaMascarasPlaca();
    void cmbUFExit(TObject *Sender);

    void FormShow(TObject *Sender) override;
    void B_GravaClick(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;

    void btnEncerrarClick(TObject *Sender);
    void b_ImportaPesosClick(TObject *Sender);
    void CheckBox1Click(TObject *Sender);
    void btnObterPesoClick(TObject *Sender);
    void DBEdit13Exit(TObject *Sender);
    void btn_pesagemClick(TObject *Sender);  // weighing lookup (also F3 in the weighing edit)
    void DBEdit2Exit(TObject *Sender);   // carrier
    void edtPedidoCTeExit(TObject *Sender);  // CT-e order
    void btnPesquisaPedidoCTeClick(TObject *Sender);  // a cancelled lookup clears the chosen order
    void DBEdit7Exit(TObject *Sender);   // vehicle
    void DBEdit8Exit(TObject *Sender);   // driver
    void DBEdit9Exit(TObject *Sender);   // deliverer 1
    void DBE_Entregador2Exit(TObject *Sender);
    // The plate's edit mask for a state: "lll 9a99" for the 27 Brazilian states, else "lll9a99".
    static QString MascaraPlaca(const QString &uf);
    void B_importarClick(TObject *Sender);
    void SpeedButton1Click(TObject *Sender);      // the warehouse's return notes not yet linked
    void DBEditNotaRetornoExit(TObject *Sender);  // number and issue date of the return note
    void btn_AdicionaClick(TObject *Sender);
    void btn_excluirClick(TObject *Sender);
    // Posts every row of the customer-specific items again (on save, while its page shows).
    void RegravaItensSemLeitorValdrino();

    // The seal decides: filled, the load list is closed (data locked, caption "&Reabrir Romaneio").
    void AjustaSituacaoFechamento(const QString &numeroLacre);
    // Reads arquivo_importado and sets the warehouse import's buttons and pages.
    void AtualizaSituacaoImportacao();
    void AtualizaTotalItens();
    // "Em Falta" ticked (true) or cleared on the current item.
    void MarcaEmFalta(bool emFalta);
    // Re-reads the credit box for the current item's client.
    void AtualizaCreditoCliente();
    bool UltrapassouLimiteCreditoRomaneio(double pendente);
    bool UltrapassouLimitePedido();
    bool UltrapassouLimiteDia(double pendente);

    QVariant vUtilizaLimiteCreditoRpl;
    bool vExecutouAtualizacaoLimiteCredCliente = false;

private:
    TQuery *Linha() const;                    // the desk's Q_Romaneio
    qint64 SequencialRomaneio() const;
    QVariant CampoLinha(const QString &nome) const;  // null when the desk's row has no such column
    QVariant Parametro(const QString &nome) const;   // the form's Q_Parametros, then the desk's
    void AbreItens();
    void AjustaEdicaoItens();
    void Q_Item_PedidoBeforePost();
    void Q_Item_PedidoAfterPost();
    bool ChecaTrafegus();
    void Fecha();
    void Reabre();
    // Writes the items posted in memory and the row in one transaction; on failure the items come
    // back as read and the row's fields named in `restaura` get their earlier values back.
    void GravaEncerramento(const QList<QPair<QString, QVariant>> &restaura);

    void Q_CertificadoBeforePost();
    void Q_ItensSemLeitorValdrinoBeforePost();
    void Q_ItensSemLeitorValdrinoAfterPost();
    void AbreItensValdrino();
    QString vRamoAtividade;
    QVariant vCodigoVeiculoOld;
    void SetCampo(const QString &nome, const QVariant &valor);  // only when the desk's row has it
    void CriaAbaFrete();
    void CriaAbaTransporte();
    void ConfiguraFrete();          // the freight tab's set-up when the form shows
    void GravaEEdita();             // saves the row when in edit or insert, then edits it again
    void AbrePedidoFrete();
    void AbreFretePedidoAutomatico();
    void AbreValoresFrete();        // distance, weights, stored total and freight table
    bool FreteAutomatico() const;   // calcula_frete_automatico <> 0
    bool FreteFechado() const;
    bool DireitoFechamentoFrete() const;
    int QuantidadePedidos() const;
    void Q_PedidoFreteAfterPost();
    void Q_FretePedidoAutomaticoAfterPost();
    bool m_abrindoFrete = false;
    // A lookup button of a code field: the pick goes into the field and the field's exit runs.
    TSpeedButton *Pesquisa(QWidget *pai, QLayout *l, const char *nome, TDBEdit *edit, std::function<QVariant()> abre);
    void ChecaFuncionario(const char *codigo, const char *nome, const QString &mensagem);
    bool v_pedido_exportacao = false;  // export load list: no plate masks, gross weights kept
    bool m_encerrando = false;
    bool m_marcando = false;  // MarcaEmFalta is writing the short mark itself  // items are posted in memory only (closing or reopening)
};

extern TF_Faturamento_Detalhe_Romaneio *F_Faturamento_Detalhe_Romaneio;

#pragma once
// TF_Faturamento ("Faturamento de Saída"): the billing desk. Lists the load lists of a period and
// company with their billing state, bills one of them in one transaction (U_FaturamentoExecucao),
// and hands load lists to the other screens. The load-list forms work on its public state
// (romaneio::Faturamento of U_FaturamentoPublico.h), which the desk fills while it is open.
//
// "<Todas>" in the company combo means every company the user may see: the searches bind the
// user's permitted companies, never all companies of the database.
#include "C_Single_Form.h"
#include "U_FaturamentoExecucao.h"
#include "U_FaturamentoMontagem.h"
#include "U_FaturamentoPublico.h"

#include <QPointer>

#include <functional>
#include <memory>

class TCheckBox;
class TComboBox;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TTabSheet;
class TTimer;
class TUpdateSQL;
class TRDprint;

class TF_Faturamento : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento(QObject *AOwner);
    ~TF_Faturamento() override;

    // Toolbar
    TSpeedButton *B_Localiza, *b_frete, *b_distribuir, *b_ordem_entrega;
    TSpeedButton *b_imprime_duplicata;
    // Top panel
    TComboBox *combo_empresas;
    TDateEdit *AdrockDateTimeEdit3;  // "Data Faturamento"
    // Billing-date control (shown when the company's parameters turn it on).
    TPanel *pnl_DataFaturamento;
    TSpeedButton *btn_abrir, *btn_Fechar, *btnAtualizar;
    TLabel *pnl_EtiquetaSituacaoFat, *lblDescAbertura, *lblDescFechamento;
    TQuery *Q_ControleDataFaturamento;
    // Tabs
    TPageControl *pgcPrincipal;
    TTabSheet *tbsExpedicao, *tbsRomaneio, *tbsFaturamento, *tbsMDFe;
    // Faturamento tab
    TComboBox *ComboPeriodo;
    TPanel *pnData;
    TDateEdit *DataInicial, *DataFinal;
    TCheckBox *cbPendentes, *cbAptosFaturar, *cbFaturados, *cbAutorizados;
    TSpeedButton *b_Pedidos, *b_fechamento, *b_faturar, *b_eDoc, *b_Agrupar, *b_MultiCTe, *b_Monitoramento,
        *b_NotasFaturadas;
    TSpeedButton *btnSelecionarTodos, *btnDesmarcarTodos, *btnInverterSelecao;
    TDBGrid *cxGrid1;
    TLabel *LblMensagem;
    TGroupBox *gpbObservacoesFaturamento;
    TDBGrid *grdObservacoes;
    TTimer *Timer1;
    // Expedition tab (simplified manual expedition)
    TEdit *edtPedidoExpedicao;
    TSpeedButton *btnLocalizaPedidos, *btnConcluirExpedicao, *btnEditarPedido;
    TLabel *lblPedidoExpedicao;
    TDBGrid *viewPedidoExpedicao;
    TQuery *Q_Pedido;
    TQuery *Q_Item_Pedido;
    TUpdateSQL *Upd_Item_Pedido;
    TDataSource *DS_Item_Pedido;
    bool ProcessoSimplificadoExpedicaoManual = false;
    // Load-list assembly tab (with the simplified manual expedition)
    faturamento::TMontagemRomaneio *Montagem = nullptr;
    // MDF-e tab
    TComboBox *comboPeriodoMDfe;
    TPanel *pnDataMDFe;
    TDateEdit *DataIniMDFe, *DataFimMDFe;
    TCheckBox *cbMDFeAbertos, *cbMDFeEmitidos, *cbMDFeDenegados, *cbMDFeEncerrados, *cbSemMDFe, *cbMDFeCancelados;
    TSpeedButton *b_eDocMDFe, *btnGerarMDFe, *SpeedButton9, *SpeedButton10, *SpeedButton11;
    TDBGrid *grdMDFe;
    // Dashboard (billing-date control on)
    TPanel *pnlDashBoard;
    TLabel *DBTXT_Faturadas, *DBTXT_Autorizadas, *DBTXT_Digitacao, *DBTXT_Processamento, *DBTXT_Contingencia,
        *DBTXT_Anteriores, *DBTXT_Denegadas, *DBTXT_Canceladas;
    TQuery *Q_MDFe;
    TDataSource *DS_MDFe;
    TQuery *Q_Painel;

    // Datasets (public: the load-list forms read and position them)
    TQuery *Q_Romaneio;
    TUpdateSQL *Upd_Romaneio;
    TDataSource *DS_Romaneio;
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TQuery *Q_Parametros;
    TQuery *Q_ObservacaoFaturamento;
    TDataSource *DS_ObservacaoFaturamento;
    TQuery *Q_Pedido_RomaneioTMP;
    TQuery *Q_AgruparRomaneios;          // the load lists of key list 14 (the grouping dialog's list)
    // The truck weighing of the load list being billed and what all load lists of that weighing
    // shipped: the weight check reads them (AbrePesagem opens them).
    TQuery *Q_Pesagem;
    TQuery *Q_PesoRomaneios;
    TDataSource *DS_AgruparRomaneios;

    // State
    double empresa = 0;
    QString vRamoAtividade;
    QString forma_faturamento;
    QString calculo_faturamento, Metodo_Faturamento, Calculo_Mora;
    int exibindoNotasPaineis = 0;
    romaneio::Faturamento Publico;  // what the load-list forms see through F_Faturamento()

    // Services of the billing run (tests replace them).
    faturamento::ServicosFaturamento ServicosFaturamento;
    // Posts the owed webhooks after the commit (tests replace the client).
    std::function<QString(qint64, const QString &)> PostaWebhook;
    // Screens of other areas the desk opens; empty: the button reports that the screen is not
    // available in this installation.
    std::function<void(qint64 romaneio)> AbreNotasFaturadas;     // invoiced-notes panel
    std::function<void(const QList<qint64> &romaneios)> AbreConsoleEDoc;  // electronic-document console
    std::function<void(const QList<qint64> &mdfes)> AbreConsoleMDFe;      // the console on MDF-e
    std::function<void(qint64 romaneio)> AbrePedidosRomaneio;   // orders of a load list ("Pe&didos")
    std::function<void(qint64 romaneio)> AbreConsultaPedidos;   // billing order by order: the orders to bill

    void FormShow(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;

    // The search of the active tab (B_Localiza, F9, check boxes, period).
    void B_LocalizaClick(TObject *Sender);
    void combo_empresasChange(TObject *Sender);
    void ComboPeriodoChange(TObject *Sender);
    void AtualizaBotoesRomaneio();
    void AtualizaRomaneios(qint64 romaneio);
    int QuantidadeRomaneiosSelecionados() const;
    QList<qint64> RomaneiosSelecionados() const;  // in view order

    // The validation of every post of a load-list row (whoever posts it), and the carrier test.
    void Q_RomaneioBeforePost();
    bool TransportadoraTerceira(qint64 transportadora);
    int transp_conhecimento_tr = 0;

    // Billing
    void b_faturarClick(TObject *Sender);
    void faturar();
    bool cobrarFreteCliente(double sequencialRomaneio);
    // Container loads billed against an invoice issued in advance.
    static bool FaturamentoAntecipadoRomaneio(qint64 romaneio);
    void faturamentoAntecipado();
    // The truck-weight difference of a weighing, stored on its unreleased load lists.
    void GravaDiferencaPesoRomaneio(qint64 pesagem);
    // Opens Q_Pesagem for load list `romaneio` and its weighing `pesagem`, and Q_PesoRomaneios
    // for the load lists of that weighing.
    void AbrePesagem(qint64 romaneio, qint64 pesagem);
    // The loading-weight release dialog (true: released); empty: not installed, billing stops.
    std::function<bool(qint64 romaneio)> VerificaPeso;
    bool RomaneioOrdemTransferenciaAbate(double sequencial_romaneio);
    void GeraArquivosPedido(qint64 romaneio);
    void LimpaEnvioArquivoFaturamento(qint64 romaneio);
    // Retained ICMS-ST: items that compute it, whether the incoming invoices hold enough of
    // each product, and the audit row of a billing that goes on without it.
    int UtilizaICMSSTRet(double ARomaneio);
    bool VerificaICMSRetido(double ASequencial);
    bool ExisteQtdSuficiente(double AEmpresa, double AMaterial, double AQtd);
    bool GeraLogErp(double sequencial);
    static qint64 RetornaMaterial(qint64 produto);

    // Other screens
    void b_eDocClick(TObject *Sender);
    void b_PedidosClick(TObject *Sender);
    void b_NotasFaturadasClick(TObject *Sender);
    void b_AgruparClick(TObject *Sender);
    void b_MultiCTeClick(TObject *Sender);
    void b_MonitoramentoClick(TObject *Sender);
    // Empty when every ticked load list is in state 'I'; else why the first that is not may not go on.
    QString MotivoSelecaoNaoAutorizada() const;
    // The outside integrations these buttons open; empty: the button reports that the
    // integration is not available in this installation.
    std::function<void(qint64 romaneio)> AbreMultiCTe;
    // company (0 "<Todas>"), load list, LAYOUT_INTEGRACAO ('X': opened as "Faturamento"); empty:
    // the trip-monitoring console (integration/monitoring) itself
    std::function<void(qint64 empresa, qint64 romaneio, const QString &layout)> AbreMonitoramentoViagens;
    void b_fechamentoClick(TObject *Sender);
    // Expedition tab
    void btnLocalizaPedidosClick(TObject *Sender);
    void btnEditarPedidoClick(TObject *Sender);
    void btnConcluirExpedicaoClick(TObject *Sender);
    void FechaPedidoExpedicao();
    // The load-list closing form on the desk's current row (its AlteraRegistro on Q_Romaneio).
    std::function<void()> AbreFechamentoRomaneio;
    void DistribuirClick(TObject *Sender);  // marks the current load list to distribute ('C')
    // "Dis&tribuir": the distribution by quantity ('A'), by weight ('M') or the manual invoices.
    void b_distribuirClick(TObject *Sender);
    // The grouping dialog: receives the load lists that passed the checks (also in key list 14).
    std::function<void(const QList<qint64> &romaneios)> AbreAgrupamento;
    void SelecionaTodos(int modo);  // 1 all, 0 none, -1 invert
    // MDF-e tab
    void PesquisaMDFe();
    void btnGerarMDFeClick(TObject *Sender);
    void b_eDocMDFeClick(TObject *Sender);
    void SelecionaMDFe(int modo);  // 1 all, 0 none, -1 invert
    QList<qint64> RomaneiosMDFeSelecionados() const;
    // Dashboard
    void AtualizaPainel();
    // Billing-date control
    int FparametroControleDataFaturamento = 0;
    void SetParametroControleDataFaturamento(int valor);
    void AtualizaControleDataFaturamento();
    // The billing date the invoicing package proposes for the combo's company (the current one
    // for "<Todas>").
    void LeDataFaturamento();
    // Multi CT-e and trip-monitoring buttons by the company's parameters.
    void AtualizaVisibilidadeIntegracoes();
    void btn_abrirClick(TObject *Sender);
    void btn_FecharClick(TObject *Sender);
    // Printing for a range of load lists
    void b_imprime_duplicataClick(TObject *Sender);
    // Boletos of the range: on the bank's pre-printed form (the layout the bank names, with
    // Q_Impressao_Boleto and RDprint) or drawn on the laser printer (Q_Impressao_Boleto_Laser).
    void b_imprime_boletoClick(TObject *Sender);
    void b_ordem_entregaClick(TObject *Sender);  // the delivery order in the preview
    QString GeraNossoNumeroTitulo(qint64 titulo);  // drawn and committed apart; the number
    TSpeedButton *b_imprime_boleto;
    TQuery *Q_Impressao_Boleto, *Q_Impressao_Boleto_Laser;
    std::unique_ptr<TRDprint> RDprint;
    QString UltimoArquivoBoletos;  // the laser boletos last sent to the printer
    bool PerguntaFaixaImpressao(bool boleto);
    QList<qint64> NotasDaFaixaImpressao();
    std::function<void(const QString &estado)> ExibeDocumentosPainel;  // the inconsistent-documents list
    // The dashboard drill-down: the invoices of a tile's state ("F", "A", "DI", "P", "CO", "COA",
    // "D", "C") of the billing date and the combo's company, in TF_DocumentosInconsistentes.
    void MostraDocumentosPainel(const QString &estado);

    // Empresa of the combo: 0 for "<Todas>".
    qint64 EmpresaCombo() const;
    void SelecionaEmpresa(qint64 codigo);

private:
    void abreParametros(qint64 codigoEmpresa);
    void defineDatasPeriodo();
    QList<qint64> m_empresas;  // combo index -> company
    bool m_mostrando = false;  // FormShow runs: a page change does not search
    QVariant m_selecaoAntes, m_lacreAntes;  // of the row being edited
    bool m_pendentesAntes = false;  // cached changes of the load lists before the current edit
};

extern QPointer<TF_Faturamento> F_Faturamento;

// The row handed to an order-file writer: the library export named by
// erp_ven.arquivo_faturamento.comando, resolved in the library's own export table
// (erp::shell::ChamaExportacao with a `const LinhaArquivoPedido *`).
namespace faturamento {
struct LinhaArquivoPedido {
    QString comando;
    qint64 sequencialPedido = 0;
    qint64 codigoEmpresa = 0;
    QString diretorio;           // the user's temporary folder
    QString situacaoNota = QStringLiteral("D");
    int geraLog = 1;
};
}  // namespace faturamento

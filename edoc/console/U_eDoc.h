#pragma once
// TF_eDoc ("Gerenciador e-Doc"): the electronic-document console. Another screen creates it,
// puts the documents into a key list of erp.clausula_in and calls one entry point, which shows
// the console modally on the tab of that kind of document. From the console the user sends,
// resolves, cancels, prints and e-mails the documents through the electronic-document service.
//
// The form itself (tabs, selection, progress log, button protocol, certificate banner, printing
// preference) lives here; the service's modes and status in U_eDocModos.cpp, the shared lookups
// and gates in U_eDocConsultas.cpp, and the operations behind the buttons in documents/,
// operations/ and printing/.
#include "C_Single_Form5.h"
#include "DateTime.h"
#include "UiTypes.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TCheckBox;
class TComboBox;
class TDataSource;
class Exception;
class TDBGrid;
class TDBText;
class TGroupBox;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TTimer;
class TUpdateSQL;
class QTextEdit;
class TF_eDocCancelamento;

namespace edoc {
class TClienteEDoc;
class TCupomEDoc;
struct TRetornoManager;
struct TMDFe;
}  // namespace edoc

// The emission mode chosen on screen (the code is what erp_nfe.nota_fiscal.forma_emissao stores).
struct TFormaEmissao {
    int codigo = 1;
    QString descricao = QStringLiteral("Normal");
    QString MotivoContingencia;
};

// The record an entry point for one NF-e returns (and the send road's document in flight).
struct TNFeResultado {
    qint64 id_nota = 0;
    QString situacao;
    QString descricao_situacao;
};

// The data the cancellation dialog hands to the console.
struct TDadosCancelamento {
    QString justificativa;
    QString motivo;
    int reimprime = 0;
    qint64 id_recepcao_produto = 0;
    qint64 sequencial_pedido_destino = 0;
    bool cancelamento_nota = false;
};

class TF_eDoc : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc(QObject *AOwner);
    ~TF_eDoc() override;

    // ---- entry points (each returns when the window has closed) ----
    TNFeResultado gerenciarNFe(qint64 id_nota_fiscal);
    void gerenciarRomaneio();              // load lists of key list 14
    void gerenciarOrdemCompra(qint64 id_ordem_compra);
    void gerenciarNFSe(int chaveClausula); // invoices of that key list
    void gerenciarCTe();                   // key list 15
    void gerenciarViagem();                // trips of key list 14
    void gerenciarMDFe();                  // key list 16

    // ---- public fields the billing desk sets ----
    int vParametroDataFaturamento = 0;
    QString vDataFaturamento;  // dd/mm/yyyy
    qint64 vCodigoEmpresa = 0;

    // ---- service settings ----
    QString ServerURL;
    QString delimitador;
    bool FSemControle = false;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool vPermiteContigenciaFSDA = true;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    qint64 v_sequencial_romaneio_selecionado = 0;
    int V_QtdeReentradaSelecionado = 0;

    // ---- the trip and MDF-e tabs of the load list under the cursor (console/U_eDocAbasRomaneio.cpp) ----
    qint64 v_id_viagem_romaneio = 0;          // trip of a CT-e issued for an invoice of that load list
    qint64 v_sequencial_romaneio_viagem = 0;  // and that load list
    qint64 v_sequencial_viagem_selecionada = 0;
    TQuery *Q_VerificaFat_NFe_CTe = nullptr;  // the trips of the load list under the cursor
    void verificaViagemRomaneio(qint64 romaneio);
    void verificaMDFeRomaneioViagem(qint64 romaneio, qint64 viagem);
    // A tab of the load list's trip or MDF-e became the active page.
    void configurarAbaViagemRomaneio();
    void configurarAbaMDFeRomaneio();
    void configurarBotoesAba(TTabSheet *aba);  // the observation and undo buttons of each tab

    // ---- log, buttons, panels ----
    void exibirLog(const QString &texto, TColor cor = clBlack);
    void limparLog();
    QString textoLog() const;  // the log's plain text
    void habilitaBotoesOperacao(bool habilitar, bool manterExtras);
    void exibeFalhaComunicacao(bool exibir, const QString &mensagem = {});
    bool verificaCertificadoVencido(const QString &retorno);
    void VerificaVencimentoCertificado(const QString &tipo);
    void carregarMotivosContingencia(const QString &motivos);
    void carregarModosNFSe();
    void carregarModosMDFe();

    // ---- selection ----
    TQuery *selecionarNFe();
    TQuery *queryAtual() const;
    void gravaSelecaoRomaneio();
    void gravaSelecaoOrdemCompra();
    bool abaCTeAtiva() const;
    bool abaNFSeAtiva() const;
    bool abaMDFeAtiva() const;
    bool abaRomaneioPresente() const;  // the load-list tab is the tab of this console

    // ---- service (Part of the client) ----
    // Prepares the service settings of the active tab's company (the issuer's CNPJ, or the
    // company's own when null); a failure is shown and the previous settings stay.
    void setarParametrosEDoc(const QVariant &cnpj = {});
    edoc::TClienteEDoc &Servico() const { return *m_servico; }

    // ---- coupon interface of a point-of-sale program (coupons/) ----
    edoc::TCupomEDoc &Cupons();

    // ---- lookups and gates ----
    TDateTime ServerDate();
    QString GetNomeDiretorioTemp();
    QString formataDataMascara(const QString &valor, const QString &mascara);
    QString formataValorMascara(const QString &mascara, double valor);
    QString completaComEspacos(const QString &padrao, const QVariant &valor);
    QString letraAmbiente() const;
    void validaDataFaturamento(const QString &dataFaturamento, const QString &dataSaida, qint64 empresa);
    void validaDataFaturamentoRomaneio();
    bool existeGuiaRecolhimento(qint64 ordem, qint64 empresa);
    bool existeApuracaoSigSifFechada(qint64 ordem);
    void setarModoUnidadeTributada();

    // ---- modes and status ----
    TFormaEmissao formaEmissaoNFe() const;
    QString motivoContingenciaSelecionado() const;
    void carregarModosNFe();
    bool permiteContingenciaFSDA(qint64 empresa);
    void consultarModoServico();
    void consultarStatusServico();
    void consultarStatusServicoNFe();
    QString validarStatus(const QString &retorno);
    void alterarModoEmissao();
    void alterarModoNFe(const QString &modo);
    void validarModo(const QString &retorno);
    QString consultarNumeroAutomatico(const QString &tipo);
    bool verificarServicoParalisado(const QString &retorno);

    // ---- NF-e transmission and states (documents/U_NFeTransmissao.cpp) ----
    void btnEnviaClick(TObject *Sender);
    void btnResolveClick(TObject *Sender);
    void enviarNFeFacade(TQuery *selecao);
    void enviarLoteNFe(TQuery *selecao);
    void resolverNFeFacade(TQuery *Q_Notas);
    bool verificaSelecaoNFe(const QString &operacao);
    void remarcarSelecaoNFe(TQuery *selecao);
    void setarSituacaoNFeProcessamento(qint64 id);
    void setarSituacaoNFeDigitacao(qint64 id);
    void setarFormaEmissaoNFe(qint64 id, int forma);
    void descartarNFe(const QString &chave);
    void consultarXmlCancelamentoDestinatario(const QString &chave, QString &xml);
    void tratarRetornoNFe(const edoc::TRetornoManager &retorno, bool emLote);
    void resolverNFe(qint64 id, const QString &chave);
    void enviarNFeIgnorandoModo(qint64 id, const QString &chave);
    void exibirRetornoDocumento(const edoc::TRetornoManager &retorno, const QString &documento);
    void setarSituacaoNFeAutorizada(const edoc::TRetornoManager &retorno);
    void setarSituacaoNFeDenegada(qint64 id);
    void gravarXmlNFe(const edoc::TRetornoManager &retorno);
    void atualizarNumeracaoNFe(TQuery *selecao);
    void validaRegraTransportadora(qint64 id);
    // The NF-e writer: the TX2 lines of one invoice (it stores them with the invoice) and its
    // access key.
    std::function<QStringList(qint64 id_nota, QString &chave_acesso)> gerarNFeTX2;

    // ---- e-mail (operations/U_eDocEmail.cpp) ----
    void btnReenviaClick(TObject *Sender);
    void reenviarEmailFacade();
    void verificaSelecaoReenviarEmail(TQuery *query);
    void gerenciaReenvioemails(TQuery *query);
    void enviarEmailNFe(const QString &chave, const QString &destinatario, const QString &numero, qint64 id_entidade);
    void EnviarEmailTransportadora(TQuery *query);

    // ---- cancellation (operations/U_NFeCancelamento.cpp) ----
    void btnCancelaClick(TObject *Sender);
    void cancelarFacade();
    void verificaSelecaoCancelamento(TQuery *query);
    void gerenciaCancelamento(TQuery *query);
    void cancelarNFe(const QString &chave_acesso, qint64 id_nota_fiscal);
    void cancelarNFeBanco(qint64 id_nota_fiscal, const TDateTime &data_cancelamento);
    // The print panel's cancellation (companies whose invoices are printed on forms): "Integral"
    // cancels the invoice, "Formulário" (pImprime 1) only the printed form, to print it again.
    void cancelarImpressao(int pImprime);
    // The cancellation dialog and the walk over the selection (print flag `imprime`); false when
    // an error stopped it (shown in red in the log).
    bool cancelaSelecionadas(int imprime);
    void cancelarNotaImpressa(qint64 id_nota_fiscal);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    void setarSituacaoNFeCancelada(qint64 id_nota_fiscal, const QString &chave_acesso,
                                   const QString &numero_protocolo_cancelamento, const QString &data_cancelamento,
                                   bool cancelaNoBanco);
    bool VerificaBO(qint64 id_nota);
    bool verificaVinculoMDFe(qint64 id_cte, qint64 id_nota_fiscal);
    void dadosCancelamento(const QString &justificativa, const QString &motivo, int reimprime,
                           qint64 id_recepcao_produto, qint64 sequencial_pedido_destino, bool cancelamento_nota);
    TDadosCancelamento DadosCancelamento;
    QString vMensagemRetornoNFe;          // the message part of the last NF-e cancellation answer
    QList<qint64> vNotasComOcorrencia;    // invoices left out of the cancellation (return bulletin)
    edoc::TRetornoManager validaRetornoCancelamento(const QString &retorno, qint64 id_nota, const QString &chave_acesso);
    edoc::TRetornoManager situacaoAposCancelamentoIncerto(const Exception &falha, bool recusado, const QString &retorno,
                                                          const QString &chave_acesso, qint64 id_nota_fiscal);

    // ---- printing (printing/U_eDocImpressao.cpp) ----
    void btnImprimeClick(TObject *Sender);
    void btnPreviewClick(TObject *Sender);
    void imprimeFacade();
    void previewFacade();
    void previewNFe();
    QString retornaImpressoraEdoc() const;

    // ---- MDF-e (documents/U_MDFeTransmissao.cpp) ----
    TQuery *selecionarMDFe();
    TFormaEmissao formaEmissaoMDFe() const;
    void consultarStatusServicoMDFe();
    void validarStatusMDFe(const QString &retorno);
    void alterarModoMDFe(const QString &modo);
    void enviarMDFeFacade(TQuery *selecao);
    bool verificaSelecaoMDFe(const QString &operacao);
    void enviarLoteMDFe(TQuery *selecao);
    void setarFormaEmissaoMDFe(edoc::TMDFe &mdfe);
    void setarSituacaoMDFeProcessamento(qint64 id);
    void tratarRetornoMDFe(const edoc::TRetornoManager &retorno, bool resolvendo);
    void gravarXmlMDFe(const edoc::TRetornoManager &retorno);
    void setarSituacaoMDFeAutorizada(const edoc::TRetornoManager &retorno);
    void setarSituacaoMDFeEncerrada(const edoc::TRetornoManager &retorno);
    void setarSituacaoMDFeCancelado(const QString &chave, qint64 id);
    void setarSituacaoMDFeDenegado(qint64 id);
    void setarSituacaoMDFeDigitacao(qint64 id);
    void exibirRetornoMDFe(const edoc::TRetornoManager &retorno);
    edoc::TRetornoManager consultarMDFe(const QString &chave, qint64 id);
    QString consultaMDFePorChave(const QString &chave);  // the raw answer line
    void resolverMDFeFacade(TQuery *selecao);
    void resolverMDFe(qint64 id, const QString &chave);
    void descartarMDFe(const QString &chave);
    QString consultarXmlCancelamentoMDFe(const QString &chave);
    void btnEncerraClick(TObject *Sender);
    void encerrarFacade();
    void gerenciaEncerramentoMDFe(TQuery *selecao);
    void encerrarMDFe(qint64 id);
    void btnInserirCondutorClick(TObject *Sender);
    void inserirCondutorMDFe();
    QVariant pesquisarCondutor();
    void gravarCondutorMDFe(TQuery *condutor, qint64 id);
    void remarcarSelecaoMDFe(TQuery *selecao);
    // The MDF-e tab's grid query (the MDF-e of key list 16, or with `romaneioViagem` those of a
    // load list or a trip, unticked), its columns and its own buttons.
    void configurarAbaMDFe(bool romaneioViagem);
    void cancelarMDFeFacade();
    void verificaSelecaoCancelamentoMDFe(TQuery *selecao);
    void gerenciaCancelamentoMDFe(TQuery *selecao);
    void cancelarMDFe(qint64 id);
    void validaRetornoCancelamentoMDFe(const QString &retorno, qint64 id);
    TQuery *Q_MDFeSelecionado = nullptr;

    // ---- undoing billing (operations/U_eDocDesfazFaturamento.cpp) ----
    void btnDesfazerClick(TObject *Sender);
    void verificaSelecaoFaturamento(TQuery *query);
    // "Desfazer Manifestação" on the trip tab: the billing of the selected CT-e still in typing.
    void btnDesfazerFaturamentoCTeClick(TObject *Sender);
    void desfazerFaturamentoCTe(qint64 id_viagem, qint64 id_cte);
    void enviarReclassificacaoWebhook(const QString &AId_Reclassificacao, const QString &AOperacao);
    bool romaneioPossuiContaCorrente(qint64 romaneio);
    void reserprControleICMSSTRetido(const QString &sequencial_nota_saida);
    void excluirControleICMSSTRetido(double sequencial_nota_saida);

    // ---- XML export (operations/U_eDocExportaXml.cpp) ----
    void btnExportaClick(TObject *Sender);
    void exportarXmlFacade();
    void verificaSelecaoExportaXml(TQuery *selecao);
    void verificaSelecaoExportaXMLMDFe(TQuery *selecao);
    void verificaSelecaoExportaXMLCTe(TQuery *selecao);
    void exportarXmlCTe(const QString &chave, const QString &pasta);
    void gerenciaExportacao(TQuery *selecao, const QString &pasta);
    void exportarXmlNFe(const QString &chave, const QString &pasta, double id_nota_fiscal);
    void exportarXmlMDFe(const QString &chave, const QString &pasta);

    // ---- document observations (operations/U_eDocObservacao.cpp) ----
    void btnObservacoesRomaneioClick(TObject *Sender);
    void btnObservacoesCompraGadoClick(TObject *Sender);
    void btnObservacaoMDFeClick(TObject *Sender);
    void observacoes();
    // Refuses (warning, silent stop) an empty selection or one that is not all in typing; a
    // selection with cancelled invoices opens read-only.
    void verificaSelecaoObservacoes(TQuery *query);
    void verificaSelecaoObservacoesMDFe(TQuery *query);
    void gerenciaObservacoes(TQuery *) {}
    void abreObservacoes(qint64 id_nota_fiscal, qint64 id_mdfe, qint64 id_cte = 0);
    TQuery *Q_Observacoes = nullptr;
    TDataSource *DS_Observacoes = nullptr;
    TSpeedButton *btnObservacaoMDFe = nullptr;

    // ---- EPEC contingency control (console/U_eDocEPEC.cpp) ----
    // The timer only counts the EPEC invoices still in processing and shows the alert bar; it
    // never sends or resolves anything.
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    void TrataIndicadoresContingencia(const TFormaEmissao &Forma_Emissao);
    void TimerStandByTimer(TObject *Sender);
    void btnContingenciaClick(TObject *Sender);  // the dialog of the EPEC invoices to transmit
    TLabel *lblTextoDocumentosPendentes = nullptr;
    TSpeedButton *btnContingencia = nullptr;

    // ---- controls ----
    TPageControl *PageControl1;
    TTabSheet *TabSheetNFe, *TabSheetRomaneio, *TabSheetOrdemCompra, *TabSheetNFSe, *TabSheetCTe, *TabSheetViagem,
        *TabSheetMDFe;
    TDBGrid *DBTVRomaneio, *DBTVOrdemCompra, *cxGridNFSeDBTb, *cxGridDBTCTeAvulso, *cxGridDBTViagem, *cxGridDBTVMDFe;
    TDBText *DBText4;  // access key of the NF-e tab
    TGroupBox *GroupCancelamento;
    TPanel *Panel4;  // select all / clear / invert
    TSpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao, *btnExportaRomaneioExcel;
    TPanel *Panel1;  // operations
    TLabel *LblDanfeDacte;
    TSpeedButton *btnEnvia, *btnResolve, *btnCancela, *btnImprime, *btnPreview, *btnReenvia, *btnExporta,
        *btnInutiliza, *btnEncerra, *btnAtualizaStatus, *btnObservacoesRomaneio, *btnDocumentos, *btnTermoCompromisso,
        *btnObservacoesCompraGado, *btnComprovante, *BtnCertificados, *btnInserirCondutor, *BtnMonitoramento,
        *btnDesfazer, *btnDesfazerFaturamentoCTe;
    TPanel *pnlGerenciador;
    TGroupBox *GroupProgresso, *GroupGerenciador, *GroupBoxMotivoContingencia;
    QTextEdit *RichProgresso;
    TLabel *lblAmbiente, *LBLSituacao, *lblSefaz, *lblScan;
    TComboBox *comboModo, *ComboBoxMotivoContingencia, *ComboBoxImpressoras;
    TCheckBox *CheckUtilizaImpressaoEdoc;
    TPanel *pnlStatusComunicacaoManager;
    TMemo *MemoMensagemFalhaComunicacao;
    TPanel *Pnl_Impressao;
    TSpeedButton *btnImprimeNota, *btnDocumentosPy, *btnComprovantePy, *BtnCancelaIntegral, *BtnCancelaFormulario;
    TLabel *lblInfoDataCertificado;
    TPanel *pnlVerificaCertificado;
    TLabel *lblInfoCertificado;
    TPanel *pnlAlerta;
    TTimer *TimerAtualizaStatus, *TimerStandBy;

    // ---- queries ----
    TQuery *Q_NFe, *Q_Romaneio, *Q_OrdemCompra, *Q_NFSe, *Q_Cte, *Q_Viagem, *Q_MDFe;
    TDataSource *DS_NFe, *DS_Romaneio, *DS_OrdemCompra, *DS_NFSe, *DS_Cte, *DS_Viagem, *DS_MDFe;
    TQuery *Q_NFeSelecionada;
    TDataSource *DS_NFeSelecionada;
    TQuery *Q_Parametros, *Q_ParametrosVendas;
    TQuery *Q_UsuarioPreferencias;
    TUpdateSQL *UPD_UsuarioPreferencias;
    TQuery *Q_cancelamento;

    // Handlers.
    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action);
    void PageControl1Change(TObject *Sender);
    void b_SelecionarTodosClick(TObject *Sender);
    void b_DesmarcarTodosClick(TObject *Sender);
    void b_InverterSelecaoClick(TObject *Sender);
    void CheckUtilizaImpressaoEdocClick(TObject *Sender);
    void ComboBoxImpressorasCloseUp(TObject *Sender);
    void comboModoCloseUp(TObject *Sender);
    void btnAtualizaStatusClick(TObject *Sender);
    void TimerAtualizaStatusTimer(TObject *Sender);
    void CopiarChaveAcesso1Click(TObject *Sender);

private:
    void mostraSomenteAba(TTabSheet *aba);
    void aplicaChaveEDocumento(qint64 empresa, int altura);
    void abreParametros(qint64 empresa);
    void marcarLinhas(int modo);  // 1 select all, 0 clear all, -1 invert
    void carregarPreferenciasImpressao();
    void gravarPreferenciasImpressao();
    void avisaDocumentoNaoDisponivel(const QString &documento);

    std::unique_ptr<edoc::TClienteEDoc> m_servico;
    QList<TDataSource *> m_fontes;
    qint64 m_entidadeUsuario = 0;
    int m_alturaProjeto = 607;
};

extern QPointer<TF_eDoc> F_eDoc;

namespace edoc {
// "Certificados": the stand-alone invoices' certificate and transit-guide dialog, opened once per
// chosen document with the console's selection on that document (installed by the billing
// library; without it the button says the printing is not available).
using AbreCertificados = void (*)();
void DefineCertificados(AbreCertificados abre);
}  // namespace edoc

#pragma once
// TF_Titulo_Receber_Novo_Detalhe: the modal editor of one receivable title ("Detalhes do Título
// a Receber"). It edits the current row of the title list's Q_Titulo_Receber; the list's
// after-insert defaults, save checks and after-save links apply to every save. The field exits
// and lookups, the instruction, observation and comment tabs, the history tabs, the approval of
// manual titles and the instalment generation live here too.
#include "C_DetailGrid2.h"

#include <QPointer>

class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TDataSet;
class TDataSource;
class TLabel;
class TDBText;
class TPageControl;
class TPanel;
class TQuery;
class TTabSheet;
class TUpdateSQL;
class TF_Titulo_Receber_Novo;
class TF_GerarParcelasContasReceber;
class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TF_Acompanhamento_Titulo_Receber;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe(QObject *AOwner, TF_Titulo_Receber_Novo *lista);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    TF_Titulo_Receber_Novo *Lista;
    TDataSource *DS;  // the list's data source

    // --- header ---
    TDBEdit *DBEdit11, *DBEdit30, *DBEdit12, *DBEdit1, *DBEdit2, *DBEdit14, *DBEdit16, *DBEdit3,
        *DBEdit15, *DBEdit8, *DBEdit27, *DBEdit17, *DBEdit18, *DBEdit13, *DBEdit4, *DBEdit5, *DBEdit6,
        *DBEdit7, *DBEdit9, *DBEdit20, *DBEdit_Abatimento, *DBEdit_NumeroTituloBanco;
    TDBDateEdit *AdrockDBDateTimeEdit1, *DBDateEdit_VencimentoOriginal, *DBDateEdit_Vencimento, *DBDateEdit4;
    TDBMemo *DBMemo1;
    TDBRadioGroup *RG_Origem;
    TSpeedButton *SB_Local, *SB_Empresa, *SB_Especie, *SB_Cliente, *SB_Emitente, *SB_Agente, *SB_Empenho,
        *SB_ObjetoCusto, *SB_EspecieCobranca, *SB_Banco, *SB_Conta, *SB_Indice;
    TLabel *Label_Empenho, *Label_Emissao, *Label_CNPJ, *Label_ObjetoCusto, *Label_CotacaoDia, *Label_Aprovacao;
    TPanel *pnlSituacaoAprovacao, *Panel_Correspondente;
    TSpeedButton *B_EnviarAprovacao;
    TSpeedButton *b_parcela;  // "G&erar Parcelas"

    // --- tabs ---
    TPageControl *PageControl1;
    TTabSheet *TabSheet1, *TabSheet5, *TabBoleto, *TabSheet4, *TabSheet2, *TabConversao, *TabSerasa,
        *TabSheet7, *TabSheet3, *TabSheet6, *TabSheet8, *TabSheet9;
    TSpeedButton *B_Visualiza, *B_Envia, *B_Atualizar, *B_Substituir, *B_Complementar;
    TSpeedButton *B_AdicionaInstrucao, *B_ModificaInstrucao, *B_ExcluiInstrucao;
    TSpeedButton *B_AdicionaObservacao, *B_ModificaObservacao, *B_ExcluiObservacao;
    TSpeedButton *B_AdicionaComentario, *B_ModificaComentario, *B_ExcluiComentario;
    TDBGrid *Grid_Instrucao, *Grid_Observacao, *Grid_Comentario, *Grid_Baixa, *Grid_Resumo;
    TQuery *Q_Instrucao, *Q_Observacao, *Q_Comentario, *Q_Baixa, *Q_Resumo, *Q_Bordero,
        *Q_HistCancelamentoBaixa, *Q_Comissao;
    TUpdateSQL *Upd_Instrucao, *Upd_Observacao, *Upd_Comentario;
    TDataSource *DSQ_Instrucao_Titulo, *DS_Observacao, *Ds_Comentario, *DS_Baixa, *DS_Resumo;
    // "Conversão": the conversions of the title (Q_Conversao), their origin items (Q_Origem, the
    // conversions of key list 50) and the destination titles of the last one (Q_Destino).
    TQuery *Q_Conversao = nullptr, *Q_Origem = nullptr, *Q_Destino = nullptr;
    TDataSource *DS_Origem = nullptr, *DS_Destino = nullptr, *DS_Comissao = nullptr, *DS_HistCancelamentoBaixa = nullptr;
    TDBGrid *Grid_Origem = nullptr, *Grid_Destino = nullptr, *Grid_Comissao = nullptr, *Grid_HistCancelamentoBaixa = nullptr;
    // "Comissão": the commission entries (Q_Comissao) and, in a panel shown only when there are
    // any, the titles a conversion moved the commission to (Q_Comissao_Transferida).
    TQuery *Q_Comissao_Transferida = nullptr;
    TPanel *Panel_ComissaoTransferida = nullptr;
    TLabel *Label_ComissaoTransferida = nullptr;
    void AbreConversao();
    void AbreComissaoTransferida();
    // Currency summary: national, quotation and foreign panels with the received and open amounts.
    TPanel *Panel_Nacional, *Panel_Cotacao, *Panel_Estrangeira;
    // Today's quotation of the title (DBText_CotacaoHoje), or, once a foreign title is fully
    // settled, a zero shown in its place (Label_CotacaoZerada) without touching the title's row.
    TDBText *DBText_CotacaoHoje = nullptr;
    TLabel *Label_CotacaoZerada = nullptr;
    void MostraCotacaoHoje();
    TLabel *Label_Liquidado, *Label_LiquidadoE1, *Label_LiquidadoE2, *Label_MoedaNacional, *Label_MoedaEstrangeira;
    // Shows the national panel, and the quotation and foreign panels only for a foreign title.
    void MostraPainelMoeda(bool estrangeira);
    // The foreign lines of the summary: none without foreign currencies; the configured currencies
    // while nothing was received in a foreign one (unless the configuration keeps international
    // accounts); else one line per foreign currency the title's bank receipts came in.
    void MostraLinhasMoedaEstrangeira();
    // "Lucros e Perdas"
    TDBDateEdit *DBDateEdit_LucroPerda;
    class TDBLookupComboBox *DBLookupComboBox_IndiceLucroPerda;
    TDBEdit *DBEdit_ValorLucroPerda;
    TQuery *Q_Indices;
    TDataSource *DS_Indices;
    // Leaving the index: the open amount of the title in the chosen index at the due date.
    void IndiceLucroPerdaExit();

    // --- state read and set by other screens ---
    QString numero;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    double mora = 0, multa = 0;
    double old_banco = 0, new_banco = 0, old_conta = 0, new_conta = 0;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    QPointer<TF_GerarParcelasContasReceber> F_GerarParcelasContasReceber;
    QPointer<TF_Titulo_Receber_Novo_Detalhe_Instrucao> F_Titulo_Receber_Novo_Detalhe_Instrucao;
    QPointer<TF_Acompanhamento_Titulo_Receber> F_Acompanhamento_Titulo_Receber;

    // --- public methods ---
    struct ContaContabil {
        int possui_centro_custo = 0;
        int possui_objeto_custo = 0;
        QVariant codigo_objeto_custo;
        QVariant codigo_conta_contabil;
    };
    ContaContabil verifica_conta_contabil(double codigo_empenho);
    void ValidaContaCorrente();
    bool BuscarDadosConta(double SEQUENCIAL_CONTA_CORRENTE);
    void AtualizaTituloReceber() { RecarregaTitulo(false); }
    // Raises (title-screen mode) or shows the message and aborts when the title's invoice is not
    // authorised.
    void VerificaSituacaoNota(double p_sequencial_titulo_receber);
    void HabilitaCamposTitulo(bool habilitar);
    void ConfiguraAprovacao();
    void PintaSituacaoAprovacao();
    // Called by the list.
    void AbreHistoricoLista();
    void TravaOrigensEdicao();
    void TravaDataEmissao();
    void DepoisDeGravar();
    bool PossuiInstrucao(const QString &campo);

    // --- handlers ---
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    // The framework's activation, then the view-only lock of the collection parameters.
    void FormActivate(TObject *Sender) override;
    void B_GravaClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
    void b_parcelaClick(TObject *Sender);
    void B_EnviarAprovacaoClick(TObject *Sender);
    void PageControl1Change(TObject *Sender);
    // The history tabs' queries and grids (U_Titulo_Receber_Novo_Detalhe_Historico.cpp).
    void CriaAbasHistorico();
    void LiberaAbasHistorico();
    void DBDateEdit_VencimentoOriginalExit(TObject *Sender);
    void B_AdicionaInstrucaoClick(TObject *Sender);
    void B_ModificaInstrucaoClick(TObject *Sender);
    void B_ExcluiInstrucaoClick(TObject *Sender);
    void Q_InstrucaoAfterScroll(TDataSet *DataSet);
    void B_AdicionaComentarioClick(TObject *Sender);
    void B_ModificaComentarioClick(TObject *Sender);
    void B_ExcluiComentarioClick(TObject *Sender);
    void B_AdicionaObservacaoClick(TObject *Sender);
    void B_ExcluiObservacaoClick(TObject *Sender);
    void BoletoClick(const QString &acao);
    // The boletos already issued for the title, newest first (grid of the boleto tab).
    TQuery *qryTituloReceberBoleto = nullptr;
    TDataSource *DS_Boleto = nullptr;
    TDBGrid *Grid_Boleto = nullptr;
    void AbreBoletos();
    // Serasa/PEFIN tab: the titles sharing this title's boleto item of the credit bureau
    // (Q_OrigemSerasa) and that item with its batch (Q_BoletoSerasa); "Visualiza" generates the
    // item's boleto (the boleto area's action "VisualizaSerasa").
    TQuery *Q_OrigemSerasa = nullptr, *Q_BoletoSerasa = nullptr;
    TDataSource *DS_OrigemSerasa = nullptr, *DS_BoletoSerasa = nullptr;
    TDBGrid *Grid_OrigemSerasa = nullptr, *Grid_BoletoSerasa = nullptr;
    TSpeedButton *B_VisualizaSerasa = nullptr;
    void AbreSerasa();
    // The refresh of the title row after an instruction (commit hook of the instruction dialog).
    void RecarregaTitulo(bool Exclusao);

    // A currency ("Moeda") the title `t` may carry: empty, or an index of erp_fin.indice. Otherwise
    // "Moeda não cadastrada!", the focus back in its box `caixa` (when given) and the step stops.
    static void VerificaMoeda(TDataSet *t, TDBEdit *caixa);
private:
    TDataSet *T() const;
    void AplicaTravas();
    void HabilitaDesconto(bool habilitar);
    void TravaDataDesconto();
    void HabilitaLocal(bool habilitar);
    void HabilitaDataEmissao();
    void FocaPrimeiroCampo();
    void TravaBoletoAutorizado();
    void DesabilitaEdicao();
    void EmpresaExit();
    // The company (or, with `local`, the local company) typed in `edit` must be one the title
    // can belong to: a company the user may see, a local company that exists; else the error,
    // the focus back and the exit stopped.
    void VerificaEmpresa(TDBEdit *edit, bool local);
    void ClienteExit();
    void AbreHistorico();
    void GravaObservacoes();
    void Editavel(QWidget *w, bool editavel);
    // The classic lookup over `sql` (may use :WordSearch); the chosen row's column `coluna`, or
    // Null when cancelled. `parametros` are bound on the dialog's query.
    QVariant Pesquisa(const QString &sql, int coluna, bool palavra, const QVariantMap &parametros = {});
    // A chosen code goes into the field and the field's exit runs.
    void Escolhe(TDBEdit *edit, const char *campo, const QVariant &valor);
    void LigaPesquisas();
    void EspecieCobrancaExit();
    void ValorExit();
    void IndiceExit();
    void BancoExit();
    void ContaExit();
    QVariant pesquisaContaCorrente(int colunaRetorno);
    bool m_pesquisarConta = false;
    double m_oldCodBanco = 0;

    QVariant m_especieCobrancaParametro;  // CODIGO_ESPECIE_COBRANCA of Q_Parametros
    int m_obrigAprovacao = 0;
    QString m_alterarTitulo;
};

extern QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

#pragma once
#include <QMap>
// TF_ParametrosCobrancaDetalhe ("Detalhes Parâmetros de Cobrança"): the modal editor of one
// collection-parameter record, the current row of the list's MainTable (every data control is
// bound to the list's DS_MainTable). The header chooses the bank account; the tabs hold the
// agreement ("Convênio"), boleto, remittance and return values and the homologation steps.
//
// Saving: B_GravaClick checks the day counts and the header, then the base Grava posts (the
// list's MainTableBeforePost runs the record checks and creates the carteira, species,
// carteira-bank and account-species rows) and applies the record in one transaction.
//
// The homologation steps that need the receivable-title and boleto screens or the boleto web
// API are reached through THomologacaoServicos (U_HomologacaoServicos.h); until those exist the
// step buttons report that the step is not available yet and change nothing.
#include "C_DetailGrid5.h"

#include <QPointer>

#include <memory>

class TComboBox;
class TDBCheckBox;
class TDBGrid;
class TDBText;
class TDataSource;
class TUpdateSQL;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TDataSet;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TF_ParametrosCobranca;

class TF_ParametrosCobrancaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ParametrosCobrancaDetalhe(QObject *AOwner, TF_ParametrosCobranca *lista);
    ~TF_ParametrosCobrancaDetalhe() override;

    // --- header ---
    TPanel *PNL_Top;
    TLabel *LBL_Empresa;
    TEdit *EDT_ContaCorrente;  // digits only
    TSpeedButton *B_ContaCorrente;  // lookup of the company's active accounts
    TLabel *LBL_NomeConta, *LBL_Banco, *LBL_Agencia, *LBL_Digito;
    TDBRadioGroup *DBCMB_TipoConta;  // "Brumalis" 'S', "PlugBoleto" 'P'
    TDBRadioGroup *CXRDG_CNAB;       // "Padrão CNAB": 0, 3, 1, 2
    TLabel *LBL_Situacao;
    // Shown for an account whose bank has no boleto rule here: its boletos are refused.
    TLabel *LBL_SemRegraBoleto;

    TPageControl *PGC_Main;
    TTabSheet *TBS_Convenio, *TBS_Boleto, *TBS_Remessa, *TBS_Retorno, *TBS_Homolog;
    // --- Convênio ---
    TDBEdit *DBECodigo, *DBEDescricao, *DBECarteiraBoleto, *DBECarteiraRemessa;
    TDBEdit *DBEEspecie, *DBTEspecie, *DBEContaContabil, *DBTContaContabil;
    // Lookups of the code fields; each choice runs the field's exit check.
    TSpeedButton *B_Especie, *B_ContaContabil, *B_InstrucaoRegistro, *B_AutoTextoRemessa, *B_UF, *B_CEP;
    TSpeedButton *B_ContaCreditoRetorno;  // any account; only the typed number after a duplicate
    TDBEdit *DBEInstrucaoRegistro, *DBTInstrucaoRegistro;
    TDBEdit *CXDBSPE_DiasProtesto, *CXDBSPE_DiasDevolucao, *DBEMoraDiaria, *DBEMulta;
    TDBEdit *DBEIdEmpresa, *DBECodEmpBanco, *DBEEspecieBoleto;
    TDBRadioGroup *CXDBRDG_TipoCobranca, *CXDBRG_ImprimeBoleto, *CXDBRG_Vencimento, *DCBMAceite;
    TDBEdit *cxDiasVencimento;
    TLabel *LBL_DiasVencimento;  // "Dias Para Recebimento Após Vencimento "
    // The carteira's instructions, variation and prefix; the bank's fields of the boleto; the
    // nosso-número prefix, typed in either of its two edits.
    TDBEdit *DBE1Instrucao, *DBE2Instrucao, *DBEVariacao, *DBE_PrefixoBoleto;
    TDBEdit *DBEPostoAgencia, *DBEUsoBanco, *DBECip, *DBECodigoOperacao, *DBEPrefixoN, *DBEPrefixoCodConvenio;
    TDBRadioGroup *CXDBRDG_NumeroDoc;  // 'T' Título, 'N' Nota, 'P' Pedido
    TDBCheckBox *DBCHK_NaoImprimir;    // "Não Imprimir/Enviar Boleto no Faturamento"
    // --- Boleto ---
    TDBEdit *DBEInicioFaixa, *DBEFimFaixa, *DBEBeneficiario, *DBEBeneficiarioDigito, *DBENomeBeneficiario,
        *DBELocalPagamento;
    TLabel *lblNumeroBoleto;
    TDBMemo *DBMObsBoleto;
    TSpeedButton *b_VariaveisOBS;  // "Campos de Substituição": a variable inserted at the cursor
    TDBCheckBox *DBCHK_ImprimeEndBeneficiario;  // the address group follows it
    TGroupBox *GBX_Beneficiario;
    TDBEdit *DBEEndereco, *DBENumero, *DBEBairro, *DBECidade, *DBEUF, *DBTDescricaoUF, *DBECEP;
    TDBCheckBox *DBCHK_GeraObservacaoPadraoVariaveis;
    TDBEdit *DBEQtAviso, *DBEdt_CodigoConvenioPagamento;
    TDBCheckBox *DBCHK_ImprimeLinhaDigitavel, *CHK_AvisoTerminoFaixa, *CHK_RegraPadraoNossoNumero;
    // Drawer/guarantor: the group follows the check box; name and document are read-only while
    // it is off.
    TDBCheckBox *DBCHK_ImprimeSacadorAvalista;
    TGroupBox *GBX_SacadorAvalista;
    TDBEdit *DBENomeSacadorAvalista, *DBECPFCNPJ;
    TDBRadioGroup *CXDBRDG_TipoPessoa;  // 'F' Física, 'J' Jurídica
    TDBRadioGroup *cxDBRadioGroup2;     // instructions answered by 'B' Beneficiário, 'S' Sacador / Avalista
    virtual void DBCHK_ImprimeSacadorAvalistaClick(TObject *Sender);
    // --- Remessa ---
    TDBEdit *DBEGeraRemessa, *DBEPrefixoRemessa, *DBEExtensaoRemessa, *DBEDiretorioRemessa,
        *DBEVersaoLayoutArquivoRemessa, *DBEVersaoLayoutLoteRemessa;
    TSpeedButton *btnDiretorio;  // folder choice of the remittance folder
    TDBCheckBox *DBCHK_GerarRemessaNFE;  // the group of the NF-e XML sending follows it
    TGroupBox *GBX_Remessa;
    TDBEdit *DBEAutoTextoRemessa, *DBEEmailRemessa, *DBTAutoTextoRemessa;
    TDBRadioGroup *CXDBRDG_EnviarCNPJ;  // 'E' Empresa, 'A' Agência, 'S' Sacador/Avalista
    TDBCheckBox *DBCHK_ReiniciaNumeracao, *ckbIgnorarPadroesPrefixo, *ckbIgnorarPadroesExtensao;
    // --- Retorno ---
    TDBRadioGroup *CXDBRDG_BaixarTituloCom;
    TDBEdit *DBEProcessaRetorno;
    TDBEdit *DBEContaCreditoRetorno;   // shows NUMERO_CONTA_CREDITO
    TDBEdit *DBTContaCreditoRetorno;   // NOME_CONTA_CREDITO
    // "Validar Prefixo e Extensão do Arquivo": the group of the expected prefix and extension
    // follows it (while the account's homologation has no date).
    TDBCheckBox *ckbValidaExtensaoRetorno;
    TGroupBox *grpValidaExtensaoRetorno;
    TDBEdit *DBEPrefixoRetorno, *DBEExtensaoRetorno;
    // Liquidation parameters per carteira and caucionada carteiras of the account (both belong
    // to the account, shared by its records; each posted or deleted row is written at once).
    TQuery *Q_Liquidacao_Carteira;
    TDBGrid *CXG_ParametrosLiquidacao;
    TSpeedButton *B_AddParamsLiqCarteira, *B_RemoveParamsLiqCarteira;
    TDBCheckBox *DBCHK_CobrancaCaucioada;
    TDBRadioGroup *CXDBRDG_TipoCobrancaCaucionada;  // 'C' "Por Conta", 'A' "Por Carteira"
    TDBEdit *DBE_DiasCobrancaCaucionada;
    TQuery *Q_ContaCarteiraCaucionada;
    TDBGrid *CXG_CobrancaCaucionada;
    TSpeedButton *B_AddParamsCobCaucionada, *B_RemoveParamsCobCaucionada;
    // Re-opens both grids for SequencialCC.
    void AbreGradesRetorno();
    // The column lookup of a return grid ("..." beside the grid, or F3 in the grid) for the
    // current column: only while the row is being inserted; the chosen code fills the column
    // and, through its change, the description. False when the column has no lookup or nothing
    // was chosen.
    bool PesquisaColunaRetorno(TDBGrid *grade);
    // Own-process accounts pick the remittance (step 3) and the return (step 4) that the regular
    // collection processing produced: the lookups, and the checks that fill the record's columns
    // from the chosen key (a key that does not qualify is refused and clears them).
    void PesquisaRemessaHomologacao();
    void EscolheRemessaHomologacao(const QVariant &sequencialRemessa);
    void PesquisaRetornoHomologacao();
    void EscolheRetornoHomologacao(const QVariant &sequencialRetorno);
    TSpeedButton *B_PesquisaLiquidacao, *B_PesquisaCaucionada;
    // --- Homologação ---
    TGroupBox *GBX_HomologSync;          // "Passo 1 - Sincronizar Conta Corrente e Convênio PlugBoleto"
    TSpeedButton *B_Sync;                // "Sincronizar"
    // Who synchronised and when, and the name of the stored replies: a click on it opens them.
    TDBText *DBTUsuarioSync, *DBTDataSync, *DBTArquivoSync;
    TGroupBox *GBX_HomologGerarBoletos;  // "Passo 2 - Gerar Boletos"
    TSpeedButton *B_GerarBoletos;        // "Gerar Boletos"
    // The folder the boleto PDFs of the homologation titles are saved into ("Salvar Em"), chosen
    // through a save dialog; without an existing folder "Gerar Boletos" is refused.
    TEdit *EDT_SalvarBoletosEm;
    TSpeedButton *B_SalvarBoletosEm;
    // "Boletos Gerados": the record's homologation titles; the current one's stored boleto is
    // opened by B_VisualizaBoleto.
    TGroupBox *GBX_HomologBoletosGerados;
    TQuery *Q_BoletosHomolog;
    TDBGrid *CXG_BoletosHomolog;
    TSpeedButton *B_VisualizaBoleto;
    // The current homologation title opened, read-only, in the receivable-title detail.
    TSpeedButton *B_DetalhesBoletoGerado;
    virtual void B_DetalhesBoletoGeradoClick(TObject *Sender);
    void AbreBoletosHomolog();
    // Writes the stored boleto of every homologation title into the folder
    // ("boletoHomolog_<n>-<total>_<dd-mm-yyyy>.pdf") and tells where.
    void SalvaBoletosHomologacao();
    virtual void B_SalvarBoletosEmClick(TObject *Sender);
    virtual void B_VisualizaBoletoClick(TObject *Sender);
    TPageControl *PGC_Homolog;
    TTabSheet *TBS_HomologGerarRemessa, *TBS_HomologProcessarRetorno, *TBS_HomologFinalizar;
    TDBEdit *DBENumeroRemessa;
    // The chosen remittance: its file name (a click opens the stored file), date and user.
    TDBText *DBTArquivoRemessaGerado, *DBTDataRemessa, *DBTUsuarioRemessa;
    // The chosen return: key, file name and date.
    TDBText *DBTRetorno, *DBTArquivoRetorno, *DBTDataRetorno;
    // The rows of the record's return, as the bank reported each title.
    TQuery *Q_ProcessaRetorno;
    TDBGrid *CXG_ProcessaRetorno;
    void AbreLinhasRetorno();
    // Who accepted the term and when; who finished the homologation and when.
    TDBText *DBTUsuarioTermo, *DBTDataTermo, *DBTDataHomolog, *DBTUsuarioHomolog;
    TSpeedButton *SpdB_GerarRemessa, *SpdB_ProcessarRetorno;
    TSpeedButton *B_ProcessarRetorno;  // "Processar Retorno": settles the rows of the record's return
    TGroupBox *GBX_Termo;  // "Termo de Responsabilidade"
    TDBCheckBox *CHK_Termo;
    TGroupBox *GBX_Finalizar;  // "Finalizar"
    TSpeedButton *B_FinalizarHomolog;
    TSpeedButton *B_P1, *B_P2, *B_P3, *B_P4;  // step buttons, Tag = step

    // --- state ---
    double SequencialCC() const { return FSequencialCC; }
    double CodigoBanco() const { return FCodigoBanco; }
    double SequencialContaCredito() const { return FSequencialContaCredito; }
    bool ContaValida() const { return FContaValida; }
    bool Usuario_admin = false;
    bool ValidaCamposEssenciais = false;
    bool SituacaoHomolocacao = false;

    // Creates the species, carteira, carteira-bank and account-species rows of a new record.
    void AtualizaTabelas();
    // Creates whichever of the carteira, species and carteira-bank rows is missing.
    void Pr_InsereCarteira(double P_IdEspecieCobranca, double P_CodigoCarteira);
    // While "Boleto" is shown: the account's current NUMERO_BOLETO in lblNumeroBoleto.
    void Pr_AtualizaNumeroBoleto();

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    // Leaving a record whose only changes are the bank's defaults filled in on showing it asks
    // nothing and keeps nothing (the defaults come back the next time it is shown).
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void B_GravaClick(TObject *Sender) override;
    virtual void EDT_ContaCorrenteExit(TObject *Sender);
    virtual void B_ContaCorrenteClick(TObject *Sender);
    virtual void DBEContaCreditoRetornoExit(TObject *Sender);
    virtual void B_ContaCreditoRetornoClick(TObject *Sender);
    // Account type and layout: "PlugBoleto" offers the layouts "240" and "400" only; the file
    // layout versions follow "Brumalis" with a 240 layout, the remittance generator and prefix
    // "Brumalis"; step 1 of the homologation exists for "PlugBoleto".
    virtual void DBCMB_TipoContaChange(TObject *Sender);
    virtual void DBEEspecieExit(TObject *Sender);
    virtual void DBEContaContabilExit(TObject *Sender);
    virtual void DBEInstrucaoRegistroExit(TObject *Sender);
    virtual void DiasExit(TObject *Sender);
    virtual void DBCHK_ImprimeEndBeneficiarioClick(TObject *Sender);
    virtual void DBEUFExit(TObject *Sender);
    virtual void DBECEPExit(TObject *Sender);
    // The caucionada controls follow the check box; "Por Conta" uses the days edit, "Por
    // Carteira" the grid and its buttons.
    virtual void DBCHK_CobrancaCaucioadaClick(TObject *Sender);
    virtual void btnDiretorioClick(TObject *Sender);
    virtual void b_VariaveisOBSClick(TObject *Sender);
    virtual void DBEAutoTextoRemessaExit(TObject *Sender);
    virtual void DBEInicioFaixaEnter(TObject *Sender);
    virtual void DBEInicioFaixaExit(TObject *Sender);
    virtual void PGC_MainChange(TObject *Sender);
    virtual void B_P1Click(TObject *Sender);
    virtual void B_P2Click(TObject *Sender);
    virtual void B_P3Click(TObject *Sender);
    virtual void B_P4Click(TObject *Sender);
    virtual void CHK_TermoClick(TObject *Sender);
    virtual void B_FinalizarHomologClick(TObject *Sender);
    virtual void B_ExcluirTitulosClick(TObject *Sender);
    // The actions of the steps, through the homologation services (U_HomologacaoServicos.h).
    virtual void AcaoHomologacaoClick(TObject *Sender);
    // Settles the rows of the record's return against the receivable titles (receipts, bank
    // movements, returned and rebate instructions), in one transaction.
    virtual void B_ProcessarRetornoClick(TObject *Sender);
    // Takes into the open record what the homologation services wrote on its row (web-API ids,
    // sync, remittance and return columns), so the next save writes them back unchanged.
    void ReleColunasServicos();
    virtual void B_AddParamsLiqCarteiraClick(TObject *Sender);
    virtual void B_RemoveParamsLiqCarteiraClick(TObject *Sender);
    virtual void B_AddParamsCobCaucionadaClick(TObject *Sender);
    virtual void B_RemoveParamsCobCaucionadaClick(TObject *Sender);
    virtual void Q_Liquidacao_CarteiraBeforePost(TDataSet *DataSet);
    virtual void Q_ContaCarteiraCaucionadaBeforePost(TDataSet *DataSet);

    // Remittance type ("Tipo Remessa"): "Brumalis Manual" for an own-process account,
    // "PlugBoleto Manual" and "PlugBoleto Automático" for a web-API one; the user's choice
    // writes TIPO_REMESSA ('BM', 'PM', 'PA').
    TComboBox *CMB_TipoRemessa;
    void PreencheTiposRemessa();
    virtual void CMB_TipoRemessaChange(TObject *Sender);
    // The stored remittance file of the record's remittance and the stored sync replies, written
    // under their stored names into the temporary folder's "BRUMALIS" subfolder and opened.
    virtual void DBTArquivoRemessaGeradoClick(TObject *Sender);
    virtual void DBTArquivoSyncClick(TObject *Sender);

    // --- homologation workflow ---
    // Steps 1 to 5 exist for the web-API remittance types 'PM' and 'PA'; 2 to 5 otherwise.
    bool TipoRemessaApi() const;
    void MarcaPasso(int Passo, const QString &Modo);  // "C" marks, anything else clears
    void AlternaPasso(int Passo);
    bool PassoLiberado(int Passo) const;
    bool PassosConcluidos() const;
    bool PodeFinalizarHomologacao() const;
    void GravaTermoResponsabilidade(bool Aceito);
    void GravaHomologacao(int Homologada);
    void AtualizaSituacaoHomologacao(int Homologada, double IdEspecieCobranca, double SequencialContaCorrente);
    void ExcluiTitulosHomologacao(double SequencialContaCorrente);
    // Enables the step buttons, the term and the finish from the record's state.
    void AtualizaBotoesPassos();
    bool FBadSync = false;

    // --- change validation against the registers the record was built from ---
    // When MainTable is in edit state: the record's former values against the bank, account,
    // carteira and species registers; at the first difference a warning naming the field and
    // the register, then a silent abort.
    void Pr_ValidaParametroCobrancaOrigem();
    static QString RemoveQuebrasLinha(const QString &texto);

private:
    void ExibeContaCorrente(double sequencial);
    void CarregaPadroesBanco(double sequencial);
    void LimpaCabecalhoConta(bool focaConta);
    void TravaCabecalho();
    QMap<QString, QString> m_padroesBanco;  // the bank's defaults written into the record, by field
    TDataSet *Registro() const;
    int Valor(const char *campo) const;
    void SalvaEEdita();
    void GravaRegistroNovo();
    void AbreArquivoGravado(const QString &texto, const QString &nome, const QString &erro);
    std::unique_ptr<TQuery> m_liquidacao, m_caucionada, m_boletosHomolog, m_linhasRetorno;
    std::unique_ptr<TDataSource> m_dsBoletosHomolog, m_dsLinhasRetorno;
    std::unique_ptr<TUpdateSQL> m_updLiquidacao, m_updCaucionada;
    std::unique_ptr<TDataSource> m_dsLiquidacao, m_dsCaucionada;
    TF_ParametrosCobranca *m_lista;
    double FSequencialCC = 0, FCodigoBanco = 0, FSequencialContaCredito = 0;
    bool FContaCreditoDuplicada = false;
    bool FContaValida = false, FContaDuplicada = false;
    QString FFaixaInicial;  // the range start's text on entering its field
};

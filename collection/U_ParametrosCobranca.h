#pragma once
// TF_ParametrosCobranca ("Parâmetros de Cobrança"): the collection-parameter records of one
// company (one row per bank account, species and carteira) and, on "Parâmetros Gerais", the
// company's general collection parameters (erp_fin.parametros) with the values of the
// homologation test titles.
//
// - The company box lists the companies erp.permissao_empresa allows; every dataset follows it.
// - B_Novo / B_Altera open TF_ParametrosCobrancaDetalhe on the current row of MainTable (cached
//   updates, written by the detail's Grava in one transaction with the carteira, species,
//   carteira-bank and account-species rows of the save); B_Exclui only for a row whose account
//   has no homologation row.
// - The lockable groups of the general parameters ("Impressão Boleto", "Arquivos
//   Remessa/Retorno") are edited freely while open; they reach the database only through
//   B_Bloqueio, which needs the login of an ERP_ADMIN user (TF_Login_ParametrosCobranca) and
//   toggles the lock. The homologation test values are written as each field is left.
#include "C_EntryGrid5.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <vector>

class TComboBox;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBRadioGroup;
class TDataSource;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TUpdateSQL;
class TF_ParametrosCobrancaDetalhe;

class TF_ParametrosCobranca : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ParametrosCobranca(QObject *AOwner);
    ~TF_ParametrosCobranca() override;

    TLabel *LBL_Empresa;
    TComboBox *DBLKEmpresa;  // "(01) RAZAO SOCIAL", in the order of that text
    TQuery *Q_Empresa;
    TPageControl *PGC_Main;
    TTabSheet *TBS_ContasCobranca;    // "Contas de Cobrança"
    TTabSheet *TBS_ParametrosGerais;  // "Parâmetros Gerais"
    TDBGrid *CXG_ContasDeCobranca;

    TQuery *Q_ParametrosGerais;
    TDataSource *DS_ParametrosGerais;
    TGroupBox *GBX_ImpressaoBoleto;
    TDBEdit *DBEAutoTexto;
    TDBCheckBox *DBCHKComprovanteEntrega;  // "Comprovante de Entrega"
    TDBCheckBox *DBCHKEnviarBoletoEmail;   // "Enviar Boleto por E-Mail"
    TGroupBox *GBX_RemessaRetorno;
    TDBEdit *DBEBancoPadrao, *DBEHistorico, *DBEContaCorrente, *DBETipoBaixa;
    TDBEdit *DBEDiretorioRemessa, *DBEDiretorioRetorno;
    TDBRadioGroup *DBRDG_Acrescimo;  // "Forma de Acrescimo"
    TDBRadioGroup *DBRDG_Desconto;   // "Forma de Desconto"
    TDBEdit *DBEInstrucaoAbatimento;  // shown only for 'I'
    TDBEdit *DBTDescricaoBanco, *DBTDescricaoHistorico, *DBTDescricaoConta, *DBTDescricaoTipoBaixa,
        *DBTDescricaoAbatimento, *DBTDescricaoAutoTexto;
    TGroupBox *GBX_Homologacao;
    TDBEdit *DBEQtTitulosHomolog, *DBEPrefixoHomolog, *DBEClienteHomolog, *DBEAgenteHomolog,
        *DBEMoedaHomolog, *DBEContaContabilHomolog;
    TSpeedButton *B_Bloqueio;
    // Lookups of the code fields (F_PesquisaGlobal5); a chosen code runs the field's exit check.
    TSpeedButton *B_AutoTexto, *B_BancoPadrao, *B_Historico, *B_ContaCorrente, *B_TipoBaixa, *B_InstrucaoAbatimento,
        *B_ClienteHomolog, *B_AgenteHomolog, *B_MoedaHomolog;

    // Ask the observation-variables question at the next save (the detail's save path).
    bool VerificaMensagemGerarObservacaoPadraoVariaveis = true;
    // While a detail is open.
    QPointer<TF_ParametrosCobrancaDetalhe> F_ParametrosCobrancaDetalhe;

    // The company chosen in the box (0 when none).
    int EmpresaSelecionada() const;
    void SelecionaEmpresa(int codigo);
    // True as soon as an essential column of MainTable's current record is unfilled (the flags
    // IMPRIME_ENDERECO_CEDENTE, FLAG_MENSAGEM, NOSSO_NUMERO_REGRA_PADRAO and
    // NUMERACAO_REMESSA_ANUAL count as unfilled when "0").
    bool Fn_ValidaCamposEssenciais();
    // The captions of the essential fields left unfilled, in the order they are checked.
    QStringList CamposEssenciaisVazios();
    // The current row's account has no row in erp_fin.homologacao_boleto.
    bool ContaSemHomologacao();
    // Disables every data edit and edit (button-face colour), data radio group, data check box,
    // speed button and combo box owned by `form`; other components stay as they are.
    static void DesabilitaAlteracao(QWidget *form);
    // The text holds one of the observation variables (letter case ignored).
    static bool ObservacaoPossuiVariaveis(const QString &texto);

    // General parameters.
    void AbreParametrosGerais();
    void GravaParametrosGerais();
    void AtualizaBotaoBloqueio();
    bool ParametrosGeraisBloqueados() const;
    // Writes one homologation test value (empty: null) of the company's general row.
    void AtualizaParametroGeral(const QString &coluna, const QVariant &valor);
    static bool ExisteRegistro(const QString &tabela, const QString &colunaChave, const QString &valor);

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    virtual void DBLKEmpresaChange(TObject *Sender);
    virtual void PGC_MainChange(TObject *Sender);
    virtual void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    void B_LocalizaClick(TObject *Sender) override;
    virtual void B_BloqueioClick(TObject *Sender);
    virtual void CXG_ContasDeCobrancaCellClick(TObject *Sender);
    virtual void DBRDG_DescontoClick(TObject *Sender);
    virtual void MainTableBeforeOpen(TDataSet *DataSet);
    virtual void MainTableAfterInsert(TDataSet *DataSet);
    virtual void MainTableBeforePost(TDataSet *DataSet);
    void MainTableAfterPost(TDataSet *DataSet) override;

private:
    void CriaParametrosGerais();
    void ConfereParametrosGerais(bool avisa);
    void HabilitaGruposBloqueaveis();
    // Exit check of a homologation code: its description, or the message and the field cleared.
    void SaidaHomologacao(TDBEdit *edit, const QString &coluna, const QString &sqlDescricao,
                          const QString &campoDescricao, const QString &mensagem);
    template <class Acao>
    void ComDetalhe(Acao acao);
    std::vector<int> m_empresas;
    std::unique_ptr<TQuery> m_empresa, m_gerais;
    std::unique_ptr<TDataSource> m_dsGerais;
    std::unique_ptr<TUpdateSQL> m_updGerais;
    int m_paginaAnterior = 0;
};

extern QPointer<TF_ParametrosCobranca> F_ParametrosCobranca;

#pragma once
// The payment-data form of a payable title: the paying bank, the payment modality and value,
// the supplier's account, tax and FGTS data, and per paying bank its tab with the boleto page
// (bar code or typed line split by the payee bank's layout, the decoded-fields grid) and, for
// the banks that have it, the page of utility bills and taxes with bar code.
#include "CodBarPagamento.h"
#include "Favorecido.h"
#include "RegrasAba.h"
#include "Forms.h"
#include "LeitorCodBar.h"
#include "ModalidadeTitulo.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <memory>

class QFormLayout;
class QLabel;
class QTableWidget;
class TButton;
class TComboBox;
class TCheckBox;
class TEdit;
class TLabel;
class TPageControl;
class TRadioGroup;
class TTabSheet;

class TF_Titulo_Pagar_Detalhe_Modalidade : public TForm {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(QObject *AOwner);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // Opens the row of the title for the paying bank (a new one when there is none).
    // Opens a new instruction of the title at the paying bank (idModalidade 0) or the stored
    // instruction idModalidade; an instruction the bank rejected is instructed again in a new row
    // that starts as its copy, the rejected one staying as it was.
    void Abre(qint64 sequencialTitulo, int bancoPagador, const QDate &emissaoTitulo, qint64 idModalidade = 0);
    const pagamento::RegistroModalidade &Registro() const { return m_registro; }
    pagamento::LeitorCodBar &Leitor() { return m_leitor; }
    // Opens the station's reader (company, station name); an error is shown once.
    void ConfiguraLeitorCodBar(int empresa, const QString &estacao);

    // One boleto page of a bank tab.
    struct PaginaBoleto {
        int banco = 0;
        bool cnab240 = false;          // Bradesco: the CNAB 240 tab (else "Título de Terceiro")
        QStringList modalidades;       // modalities whose entry is checked
        bool exigeBancoFornecedor = false;
        TTabSheet *aba = nullptr;
        TEdit *entrada = nullptr;
        TRadioGroup *tipoLayout = nullptr;
        TEdit *tipoCodBar = nullptr;
        TLabel *rotuloTipo = nullptr;
        TEdit *bancoFornecedor = nullptr;
        TButton *limpa = nullptr;
        TButton *pesquisaBanco = nullptr;   // the payee bank, by name
        TButton *pesquisaTipo = nullptr;    // the payee bank's bar-code types
        QTableWidget *grade = nullptr;
        TLabel *statusLeitor = nullptr;
        pagamento::GradeCamposBoleto modelo;
        QString ultimoDecodificado;    // the entry text last split into the row
    };
    // The utility-and-tax page of a bank tab.
    struct PaginaConta {
        int banco = 0;
        TEdit *codigoBarra = nullptr;
        TEdit *blocos[4] = {};
        TRadioGroup *tipoLayout = nullptr;
        TEdit *vencimento = nullptr;
        TEdit *valor = nullptr;
    };

    // The boleto page of the paying bank (nullptr when it has none).
    PaginaBoleto *PaginaBoletoAtual();
    PaginaConta *PaginaContaAtual();

    bool SetarCodBarraBoleto();   // false when the entry was refused
    void AtualizaGradeCamposBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    void SetaModoContaTributo(const QString &modo);
    void ConfiguraTelaModalidade();
    // The clerk chose an entry of the paying bank's launch-form list.
    void FormaLancamentoChange();
    // The INSS payment code: typed (exit) or picked from the parameters (search button, F3).
    void CodigoPagamentoExit();
    void CodigoPagamentoPesquisa();
    void Grava();

private:
    TEdit *CampoRegistro(QWidget *pai, const QString &nome, const QString &coluna);
    void MostraRegistro(bool copiaAntes = true);
    bool CopiaCampo(TEdit *campo);   // true when its text changed the row
    void CopiaCamposEditados();
    void EntradaExit(PaginaBoleto &p);
    void TipoCodBarExit(PaginaBoleto &p);
    void PesquisaBancoFornecedor(PaginaBoleto &p);
    void PesquisaTipoCodBar(PaginaBoleto &p);
    void BancoFornecedorExit(PaginaBoleto &p, bool pelaAba = false);
    void ContaCodBarraExit(PaginaConta &p);
    void ContaBlocoExit(PaginaConta &p, int bloco);
    void LeituraRecebida(const QString &texto);
    void AtualizaFornecedor();
    QList<pagamento::CampoLayout> LeLayout(int tipo) const;
    void AplicaPaginaModalidade(int banco);
    void AplicaEdicaoPagforHsbc(int banco);
    void MostraCampo(QWidget *campo, bool mostra);
    QString LeiautePagfor(int banco) const;
    void MostraOpcoesBanrisul();
    void ConfiguraOpcoesBanrisul();
    void AplicaPartes(int banco);
    void AplicaRegrasAba(int banco);
    void MostraEscolha(TRadioGroup *rg, const pagamento::GrupoEscolha &g);
    void EscolhaClick(TRadioGroup *rg);
    bool PagforDocTed() const;
    void MostraFinalidadeDocTed();
    void TipoDocTedExit();
    void FinalidadeExit();
    void HoraConsultaSaldoExit();
    void PixQrCodeExit();
    void TipoContaExit();
    void FinalidadeHsbc();
    QMap<TRadioGroup *, pagamento::GrupoEscolha> m_escolhas;
    pagamento::PartesTitulo m_partes;
    pagamento::PainelFavorecido m_painelFavorecido;
    bool m_mostrandoOpcoes = false;
    bool m_contaPorBanrisul = false;   // the Banrisul tab last decided what of the account is typed

    pagamento::RegistroModalidade m_registro;
    QDate m_emissao;
    QString m_leiautePagfor;
    QString m_ultimaModalidade;   // the code of the last new-record pass of Banrisul, Safra, Sofisa, Sicoob
    pagamento::LeitorCodBar m_leitor;
    QMap<TEdit *, QString> m_colunaDoCampo;   // edits bound to a column
    QMap<TEdit *, QString> m_textoMostrado;   // the text each showed when the row was shown
    std::vector<std::unique_ptr<PaginaBoleto>> m_boletos;
    std::vector<std::unique_ptr<PaginaConta>> m_contas;
    QFormLayout *m_formulario = nullptr;

public:
    TEdit *edtBancoModalidade = nullptr, *edtModalidade = nullptr, *edtFinalidade = nullptr, *edtTipoDocumento = nullptr,
          *edtValor = nullptr, *edtBancoFornecedor = nullptr, *edtAgenciaFornecedor = nullptr,
          *edtDigitoAgencia = nullptr, *edtContaFornecedor = nullptr, *edtDigitoConta = nullptr, *edtTipoConta = nullptr, *edtTipoChave = nullptr, *edtChavePix = nullptr,
          *edtTipoContribuinte = nullptr, *edtIdContribuinte = nullptr, *edtNomeContribuinte = nullptr,
          *edtCodigoReceita = nullptr, *edtReferenciaTributo = nullptr, *edtExercicio = nullptr, *edtLacre = nullptr, *edtDigitoLacre = nullptr;
    // Tax panels shown by the paying bank's rule for the code (instalment, gross revenue, other
    // entities); the exercise caption tells the date pattern the bank expects.
    TEdit *edtParcelaTributo = nullptr, *edtReceitaBruta = nullptr, *edtOutrasEntidades = nullptr;
    TEdit *edtInscricaoEstadual = nullptr, *edtDividaAtiva = nullptr, *edtHonorario = nullptr, *edtIdFgts = nullptr;
    // The favoured party (name; person type and CPF/CNPJ), Itaú's payer and drawer.
    TEdit *edtRazaoFavorecido = nullptr, *edtTipoPessoaFavorecido = nullptr, *edtCnpjCpfFavorecido = nullptr;
    TEdit *edtRazaoPagador = nullptr, *edtTipoPessoaPagador = nullptr, *edtCnpjCpfPagador = nullptr,
          *edtRazaoSacador = nullptr, *edtTipoPessoaSacador = nullptr, *edtCnpjCpfSacador = nullptr;
    // The service-type choice of the page (FINALIDADE_DOC) and Unibanco's clearing choice; the
    // caption of the page (Santander).
    TRadioGroup *rgTipoServico = nullptr, *rgCamaraCompensacaoUnb = nullptr;
    // Santander's clearing of a transfer to another bank; Bradesco PAG-FOR's short purpose list
    // of a DOC/TED between accounts of the same holder (in place of the purpose field).
    TRadioGroup *rgCamaraCompensacaoSantander = nullptr, *rgFinalidadeDocTedD = nullptr;
    TLabel *lblPaginaModalidade = nullptr;
    // Unibanco GPS: the payment-code list and the kind of identifier it asks for.
    TButton *psqCodPagGPSUnb = nullptr, *psqTipoDocUnb = nullptr;
    void PesquisaGps(bool codigo);
    TEdit *edtTipoDocTed = nullptr, *edtPixQrCode = nullptr, *edtReconhecimentoDivida = nullptr,
          *edtMotivoAlegacao = nullptr;
    TEdit *edtFinalidadeTed = nullptr, *edtIndicativoFormaPagamento = nullptr, *edtInstrucao = nullptr,
          *edtHoraConsultaSaldo = nullptr;
    QLabel *lblExercicio = nullptr;
    TCheckBox *chkPagamentoFgts = nullptr;
    TComboBox *dbFormaLancamento = nullptr;
    TEdit *edtCodigoPagamento = nullptr;
    TLabel *lblDescricaoPagamento = nullptr;
    TButton *psqCodigoPagamento = nullptr;   // the fixed list of the paying bank (hidden when it has none)
    TButton *psqBancoModalidade = nullptr;   // the paying banks of the register (F3 in "Banco")
    // Citibank: the branch where an administrative cheque is issued (CODIGO_FILIAL), picked from
    // the bank's branch list (button or F3); the label shows the branch of a listed code.
    TEdit *dbeFilialCitiBank = nullptr;
    // Vehicle taxes (IPVA "25", licensing "26", DPVAT "27"): shown only for those modalities;
    // "Novo Renavam" only when Santander pays.
    TEdit *edtUnidadeFederativa = nullptr, *edtCodigoMunicipio = nullptr, *edtPlaca = nullptr, *edtRenavam = nullptr,
          *edtNovoRenavam = nullptr;
    TButton *psqFilialCitiBank = nullptr;
    TLabel *lblFilialCitiBank = nullptr, *lblTituloFilialCitiBank = nullptr;
    void FilialCitiBankExit();
    void PesquisaFilialCitiBank();
    TLabel *lblBancoModalidade = nullptr;    // the paying bank's name
    // Leaving "Banco": a bank that does not send electronic payments is refused ("Banco não
    // Localizado! Por favor, verifique!", every bank tab hidden); otherwise its name and tab.
    void BancoModalidadeExit();
    // Leaving the credit's supplier bank: BANCO_CREDITO takes the bank's name, by the paying bank's
    // rule (PAG-FOR silent; HSBC only for a code; Banco do Brasil also empties the clearing code for
    // bank 1; Bradesco CNAB 240 warns of an unknown bank; Sicoob, Safra, Sofisa and Banrisul refuse
    // it, "Banco do Fornecedor não Localizado! Por favor, verifique!"; the others clear the name
    // with the code).
    void BancoCreditoExit();
    void PesquisaBancoModalidade();
    // Banrisul: the clearing choice (`CODIGO_COMPENSACAO`: "DOC" 700, "TED" 018, "PIX" 009) and
    // the PIX key type (`TIPO_CHAVE` 01 to 05, "Dados Bancários" the last). PIX is offered only
    // to the launch code "45" (transfers via PIX); another code loses its key.
    TRadioGroup *rgpBanrisulCamaraCompensacao = nullptr, *ckb_Banrisul_tipo_chave_pix = nullptr;
    void CamaraCompensacaoBanrisulClick();
    // Safra: the clearing of a credit follows its launch code ("DOC" 01, "TED" 02, "CC" 03) and
    // is shown, not chosen; an administrative cheque ("CHQ") has none.
    TRadioGroup *rgpSafraCamaraCompensacao = nullptr;
    // The supplier's bank and account are typed only for a key given by bank details (or none).
    void TipoChavePixBanrisulClick();
    TPageControl *pgBancos = nullptr;
    TButton *B_Grava = nullptr, *B_AtualizaCadForn = nullptr, *B_Leitor = nullptr;
};

// Opens the payment data of a payable title for a paying bank modally: a new instruction
// (idModalidade 0) or the stored one (see Abre); the payable-title editor calls it. Returns the
// modal result.
TModalResult AbreDadosPagamentoTitulo(qint64 sequencialTitulo, int bancoPagador, qint64 idModalidade = 0);

#pragma once
// TF_SEFAZ ("Consulta Cadastro"): the taxpayer-registry query (SEFAZ "Consulta Cadastro") through
// the electronic-document service's HTTP API, with the connection data of the current company
// (erp_nfe.parametros) and a one-day cache of replies (erp.cache_cadastro).
//
// Silent use: create, ConsultaCNPJ per client, read XMLCadastro. Dialog use: ConsultaNovoCNPJ.
//
// ConsultaCNPJ results: 0 active, 1 not active (status 111, or 112 with the registration
// chosen), 9 the registry could not be consulted (no service parameters, no connection,
// time-out, HTTP error, error reply, database error), -1 the registry answered with any other
// status (not registered, refused query...).
//
// The service is reached over https unless its host is written with "http://" and the
// installation allows plain http (setting Rede/PermiteHttpSemTls); the Basic credentials of the
// service never travel otherwise, and are never shown or logged.
#include "C_Global_Form.h"

#include <QPointer>
#include <QString>

class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TRadioButton;
class TButton;
class TF_CEP;

enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;
    QString MotivoRetorno;
    QString SituacaoCadastro;
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

class TF_SEFAZ : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QObject *AOwner);
    ~TF_SEFAZ() override;

    TComboBox *cmbUF;
    TLabel *LTipoDocumento;
    TEdit *edDocumento;
    TLabel *LProgresso;
    TButton *cxButton1;      // "&Prosseguir"
    TPanel *Panel1;          // result panel
    TLabel *L_nome;
    TRadioButton *R_endereco1;
    TRadioButton *R_endereco2;
    TLabel *L_cep;
    TButton *b_confirmar;    // "C&onfirmar"

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    QPointer<TF_CEP> _F_CEP;
    TXMLCadastro XMLCadastro;

    int ConsultaCNPJ(double CodigoEmpresa, const QString &CNPJ, const QString &UF);
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString &CNPJ);
    static QString GetValueTag(const QString &sTag, const QString &sXML);
    static bool FindString(const QString &sSubString, const QString &sString);
    void Inicializa(double CodigoEmpresa);
    QString NomeDocumento() const;

    void FormShow(TObject *Sender);
    void cxButton1Click(TObject *Sender);
    void b_confirmarClick(TObject *Sender);

    static constexpr int TempoLimite = 12000;  // read time-out of the service (ms)

private:
    TXMLCadastro ConsultaCadastroEDoc(const QString &CNPJ, const QString &UF);
    void Progresso(const QString &texto);
    void MostraEndereco();
};

extern QPointer<TF_SEFAZ> F_SEFAZ;

// HTML character references decoded (&amp; &lt; &gt; &quot; &apos; &#N; &#xH;).
QString DecodificaHtml(const QString &texto);

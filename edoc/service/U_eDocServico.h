#pragma once
// Client of the electronic-document service (the "Manager eDoc"): it signs the documents, sends
// them to the tax authorities, keeps their state and XML, prints and mails them. Its HTTP API
// lives under "/DizadazAVODoz/" of a host and port configured per issuing company
// (erp_nfe.parametros). This unit holds the service settings, the request building, the answer
// record TRetornoManager, the reading of query answers, the mapping of the service's situation
// words to the one-letter situations of the database and the send interpreter.
//
// Transport: https unless the configured host names the plain "http" scheme, which the
// installation must allow explicitly (Rede/PermiteHttpSemTls). The identification travels in
// one Cookie header built in memory for each request: the user and the password are never
// logged, shown or kept anywhere else.
#include "HttpClient.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace edoc {

// The kind of document of the console's active tab; it decides a few rules of the answer reader.
enum class TAbaEDoc { NFe, CTe, MDFe, NFSe, NFCe };

// One document's decoded answer from the service.
struct TRetornoManager {
    double id_documento = 0;
    QString protocolo;
    QString chaveAcesso;
    QString digitoChaveAcesso;
    QString formaEmissao;
    QString modeloDocumento;
    QString codigoRetorno;
    QString descricaoRetorno;
    QString situacao;            // one letter (D, P, A, C, G, E), or the service's own word
    QString descricaoSituacao;
    QString eMailEnviado;
    QString destinatariosEmail;
    QString descricaoFormaEmissao;
    QString dataCancelamento;
    QString dataAutorizacao;
    QString numero_documento;
    QString serie_documento;
    QString protocoloCancelamento;
    QString xmlDestinatario;
    QString dataEncerramento;
    QString protocoloEncerramento;
    QString retorno_completo;
    bool EPEC = false;
};

// The service settings of one issuer.
struct TParametrosEDoc {
    QString host;         // a host name, or an address that begins with "http://" or "https://"
    QString porta;
    QString grupo;
    QString usuario;      // secret: never logged or shown
    QString senha;        // secret: never logged or shown
    QString delimitador;
    QString cnpj;         // digits only
};

// The settings of a company from erp_nfe.parametros (and the company's CNPJ, digits only, when
// `cnpj` is null or empty), checked in the order host, port, group, user, password, delimiter:
// raises "Atenção! Host não configurado!", "Atenção! Porta não configurada!", "Atenção! Grupo
// não configurado!", "Atenção! Usuario não configurado!", "Atenção! Senha não configurada!" or
// "Atenção! Delimitador não configurado!" for the first one missing.
TParametrosEDoc LerParametrosEDoc(qint64 codigoEmpresa, const QVariant &cnpj = {});
// The same checks on settings read elsewhere (the point-of-sale rows trim each value first).
void ValidaParametrosEDoc(const TParametrosEDoc &p);

// The one-letter situation of a service situation word (compared upper-cased), after the reason
// text's overrides that mean "already sent: resolve, do not send again".
QString MapeiaSituacaoEDoc(const QString &situacaoServico, const QString &descricaoRetorno, bool epec,
                           TAbaEDoc aba);

class TClienteEDoc {
public:
    TClienteEDoc();

    // Settings. Configura keeps the previous settings when it raises.
    void Configura(const TParametrosEDoc &parametros);
    bool Configurado() const { return !m_serverUrl.isEmpty(); }
    // "http(s)://" + host + ":" + port: the base of every request.
    const QString &ServerURL() const { return m_serverUrl; }
    const QString &delimitador() const { return m_delimitador; }
    const QString &grupo() const { return m_grupo; }
    const QString &cnpj() const { return m_cnpj; }

    // The kind of the console's active tab (abaCTeAtiva, abaMDFeAtiva, abaNFSeAtiva).
    void DefineAba(TAbaEDoc aba) { m_aba = aba; }
    TAbaEDoc Aba() const { return m_aba; }

    // Time limit of each request (ms); the service answers a send only once the tax authority
    // has answered, so the default is generous.
    void DefineTempoLimite(int ms) { m_tempoLimiteMs = ms; }
    int TempoLimite() const { return m_tempoLimiteMs; }

    // GET ServerURL + `caminho` (path and query exactly as given) and the answer's text. A
    // transport failure or an HTTP status outside 200-299 raises Exception with the failure's
    // text; nothing is retried.
    QString Get(const QString &caminho) const;
    // POST of a form body: the pairs joined by "&" as the caller built them (values that may hold
    // reserved characters are encoded by the caller with CodificaURL).
    QString Post(const QString &caminho, const QStringList &pares) const;
    // POST of a body sent as given (texts the service takes whole).
    QString PostTexto(const QString &caminho, const QString &corpo) const;

    // Answer checks.
    void validaException(const QString &retorno) const;
    static bool validaExceptionSemRetornarExcecao(const QString &retorno);
    void validaRejeicao(const QString &retorno) const;
    static QString removeCDATA(const QString &retorno);

    // One line of a document query. Raises "Atenção! O Manager eDoc encontrou problemas com este
    // documento! Verifique! " + CR + the reason.
    TRetornoManager lerRetornoConsulta(const QString &linha, double idDocumento) const;
    QString extrairXmlDestinatario(const QString &resto) const;

    // The NF-e of an access key, asked of the service and read by lerRetornoConsulta.
    TRetornoManager consultarNFe(const QString &chave, double idDocumento) const;
    // The query of the active tab's kind; the CT-e and MDF-e queries are installed by their units.
    TRetornoManager consultarDocumento(const QString &chave, double idDocumento) const;
    std::function<TRetornoManager(const QString &chave, double id)> ConsultaCTe;
    std::function<TRetornoManager(const QString &chave, double id)> ConsultaMDFe;

    // The send interpreter: with `consultar` it asks the service for the key, else it reads
    // `retorno`; `modo` is the description of the emission mode the send was made in. Raises
    // "Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! " + CR + the reason.
    TRetornoManager validaRetornoEnvio(double idDocumento, const QString &chave, bool consultar,
                                       const QString &modo, const QString &retorno) const;

    // The text of a one-letter situation (erp_nfe.descricao_situacao, first 100 characters).
    QString buscaDescricaoSituacao(const QString &situacao) const;
    // For tests and the point of sale: how situation texts are found (default: the database).
    std::function<QString(const QString &)> DescricaoSituacao;

    static const char *const CaminhoConsultaNFePorChave;

private:
    QString Envia(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo) const;
    QString m_serverUrl;
    QString m_delimitador;
    QString m_grupo;
    QString m_cnpj;
    QByteArray m_cookie;   // "DizadazAVODoz=cnpj=...&grupo=...&usuario=...&senha=...;"
    TAbaEDoc m_aba = TAbaEDoc::NFe;
    int m_tempoLimiteMs = 120000;
};

// The pieces of an answer line between delimiters, from the left: at most `quantos` fields, the
// last taking the rest of the line; `resto` receives what follows the delimiter after field
// `quantos` (empty when there is none); `achados`, when given, how many pieces the line had (up
// to `quantos` + 1).
QStringList CamposResposta(const QString &linha, const QString &delim, int quantos, QString *resto,
                           int *achados = nullptr);


// The name of a downloaded document's file: `nome` (an access key, a number) kept to its ASCII
// letters and digits, so that no value can lead the file out of its folder; a name left empty
// raises Exception naming `documento` ("CT-e", "MDF-e", ...).
QString NomeArquivoDocumento(const QString &nome, const QString &documento);

// Downloads the PDF at `endereco`, an address the service answered, into `arquivo`. Only an
// address on the service's own origin (`base`: scheme, host and port) is fetched, and only a PDF
// is written; anything else raises Exception and writes nothing. Plain http follows `permiteHttp`
// when given (a device's own permission), else the installation's.
void BaixaPdfServico(const QString &base, const QString &endereco, const QString &arquivo, int tempoLimiteMs = 60000,
                     std::optional<bool> permiteHttp = std::nullopt);

// The body of the file at `endereco`, fetched only from the service's own origin as
// BaixaPdfServico does; `tipo` names the file in the errors ("PDF", "XML"). The caller checks
// what it received.
QByteArray BaixaArquivoServico(const QString &base, const QString &endereco, const QString &tipo, int tempoLimiteMs = 60000,
                               std::optional<bool> permiteHttp = std::nullopt);

}  // namespace edoc

#pragma once
// U_PlugBoleto: the client of the outside boleto registration web API (PlugBoleto), shared by the
// boleto screens and the collection-parameter homologation. This header holds what every
// operation shares: configuration, endpoints, the HTTP client with its identification headers,
// JSON text written in member order, and the readers of the reply envelope ("_dados", "_status").
//
// Rules kept by every operation:
//   - TLS is verified always; plain http only with the installation setting
//     Rede/PermiteHttpSemTls (erp::net::PermiteHttpSemTls()).
//   - The software house's token ("token-sh") travels only in its header; it is never logged,
//     shown or put into an exception text.
//   - Values that go into an address (ids, protocols, tokens) are checked against the pattern the
//     service uses and percent-encoded; anything else is refused before a request is sent.
//   - Replies are parsed as JSON first and read by member; a reply that is not JSON, a transport
//     failure or a timeout raises Exception: a failure is never read as success.
#include "HttpClient.h"
#include "Exceptions.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace plugboleto {

// Configuration: settings of organisation "Brumalis", application "ModFinanceiro", group
// "PlugBoleto":
//   UrlBase          base A, the boleto service (scheme and host, e.g. https://api.example)
//   UrlBaseCobranca  base B, the bank-collection service
//   CnpjSH           the software house's CNPJ (14 digits)
//   TokenSH          the software house's token (32 lowercase hexadecimal characters; secret): kept
//                    apart in "ModFinanceiro-PlugBoleto.token" beside the settings file, readable
//                    by its owner only (mode 0600); a file others may read is refused, and a token
//                    found in the settings file moves there
//   CnpjCedente      the beneficiary's CNPJ (14 digits), one value for every company
//   TempoLimiteMs    timeout of each request (30000 when unset)
struct TConfiguracaoPlugBoleto {
    QString urlBase;
    QString urlBaseCobranca;
    QString cnpjSh;
    QString tokenSh;
    QString cnpjCedente;
    int tempoLimiteMs = 30000;
    // Waits before the PDF of a print job is fetched (status query, print batch) and between
    // further attempts while the job is not finished.
    int esperaConsultaMs = 5000;
    int esperaImpressaoMs = 6000;
    int esperaNovaTentativaMs = 2000;
    int tentativasPdf = 5;

    static TConfiguracaoPlugBoleto Le();
    void Grava() const;
};

// Endpoints (base + fixed path). Ids, protocols and tokens are validated (letters, digits, "-",
// "_", "."; account and agreement ids digits only) and percent-encoded; a bad value raises
// Exception "Identificador inválido para o PlugBoleto: <valor>".
QUrl UrlBoletosLote(const TConfiguracaoPlugBoleto &c);
QUrl UrlBoletos(const TConfiguracaoPlugBoleto &c, const QStringList &ids, const QString &chave = QStringLiteral("IdIntegracao"));
QUrl UrlImpressaoLote(const TConfiguracaoPlugBoleto &c);
QUrl UrlImpressaoLoteProtocolo(const TConfiguracaoPlugBoleto &c, const QString &protocolo);
QUrl UrlRemessasLote(const TConfiguracaoPlugBoleto &c);
QUrl UrlRetornos(const TConfiguracaoPlugBoleto &c);
QUrl UrlRetornoToken(const TConfiguracaoPlugBoleto &c, const QString &token);
QUrl UrlContas(const TConfiguracaoPlugBoleto &c);
QUrl UrlConta(const TConfiguracaoPlugBoleto &c, const QString &idConta);
QUrl UrlConvenios(const TConfiguracaoPlugBoleto &c);
QUrl UrlConvenio(const TConfiguracaoPlugBoleto &c, const QString &idConvenio);

// A JSON object written in the order its members are added (the service's field maps fix the
// order). Strings are written as UTF-8 characters, escaping only what JSON requires.
class TObjetoJson {
public:
    TObjetoJson &Adiciona(const QString &nome, const QJsonValue &valor);
    TObjetoJson &AdicionaTexto(const QString &nome, const QByteArray &jsonPronto);  // an already written value
    QByteArray Texto() const;
    bool Contem(const QString &nome) const;
    int Quantidade() const { return int(m_membros.size()); }

private:
    QList<QPair<QString, QByteArray>> m_membros;
};
QByteArray EscreveValorJson(const QJsonValue &valor);

// The outcome of one request: transport failures raise; an HTTP status outside 2xx comes back
// with erroHttp() true, its status and its body.
struct TRespostaPlugBoleto {
    int status = 0;
    QByteArray corpo;
    bool erroHttp() const { return status < 200 || status > 299; }
    QString texto() const { return QString::fromUtf8(corpo); }
};

// CriaClienteHttpPlugBoleto: a client that sends every request with the content type
// "application/json" and the headers "cnpj-sh", "token-sh" and "cnpj-cedente", no other
// credentials, TLS verified.
class TClientePlugBoleto {
public:
    explicit TClientePlugBoleto(TConfiguracaoPlugBoleto configuracao);
    const TConfiguracaoPlugBoleto &Configuracao() const { return m_cfg; }

    // Sends and returns the reply. No answer (refused, timeout, TLS, plain http not allowed)
    // raises Exception "Falha de comunicação com o PlugBoleto: <motivo>".
    TRespostaPlugBoleto Envia(const QByteArray &metodo, const QUrl &url, const QByteArray &corpo = {}) const;

private:
    TConfiguracaoPlugBoleto m_cfg;
};
TClientePlugBoleto CriaClienteHttpPlugBoleto();

// Parses a reply; a body that is not a JSON object or array raises Exception
// "Resposta inválida do PlugBoleto: <início do texto>".
QJsonDocument LeJsonResposta(const QByteArray &corpo);
QJsonObject LeObjetoResposta(const QByteArray &corpo);

// "_dados"."protocolo" (text; a number is written as its digits); empty when absent.
QString LeProtocoloResposta(const QByteArray &corpo);
// "SUCESSO" when "_dados"."_sucesso" is a non-empty array, else "ERRO".
QString SituacaoRespostaInclusao(const QJsonObject &resposta);
// "idintegracao" of the first element of "_dados"."_sucesso"; empty when none.
QString LeIdIntegracaoResposta(const QJsonObject &resposta);
// The text of "_dados"."_falha"[0]."_erro"."erros" without "{" and "}".
QString LeErrosResposta(const QByteArray &corpo);
// The boleto situations that keep a boleto out of print requests: "FALHA" and "REJEITADO"
// (compared upper-cased); "SALVO" and every other situation pass.
bool SituacaoBoletoValida(const QString &situacao);
// A member value as text: strings as they are, numbers in their shortest form, booleans
// "true"/"false", null and missing "null" (the service writes absent values as null).
QString TextoMembro(const QJsonValue &valor);

// An id list as the service reads it: the ids separated by commas, double quotes removed.
QString ListaIds(const QStringList &ids);

}  // namespace plugboleto

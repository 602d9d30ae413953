#pragma once
// A local electronic-document service for tests and the demo: it answers the paths and query
// keys of the "Manager eDoc" HTTP API under "/DizadazAVODoz/" as the real service does, keeps the
// documents it received by access key (and batches by number), and can be told how the tax
// authority answers the next documents: authorised, denied, rejected, still processing, an
// EXCEPTION, a malformed answer line, a slow answer or no answer at all. An NF-e that breaks one
// of the authority's validation rules (RegrasNFe.h) is rejected with that rule's code and text
// instead of being authorised or denied. It checks the
// identification cookie when credentials are set. It never talks to anything beyond itself.
//
// The class is transport-free (a request in, a reply out) and thread-safe: the test fixture
// (testing/FakeEDocService.h) runs it behind a server thread; erp-edoc-demo on a local port.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMutex>

#include <functional>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace edoc::local {

// How the tax authority answers a document (and how the service answers its send).
enum class TDesfecho {
    Autorizada,       // 100 "Autorizado o uso da NF-e"
    Denegada,         // 302 "Uso Denegado: Irregularidade fiscal do destinatario"
    Rejeitada,        // 225 "Rejeicao: Falha no Schema XML da NFe"
    Processando,      // 105 "Lote em processamento"
    Excecao,          // the send answers "EXCEPTION|...": nothing is kept
    LinhaMalformada,  // kept, but every query of it answers a line without fields
    Lenta,            // authorised, after the configured delay
    SemResposta,      // the connection is closed without an answer: nothing is kept
};

struct TRequisicaoEDoc {
    QByteArray metodo;   // "GET", "POST"
    QString caminho;     // decoded path
    QString consulta;    // query text as sent (without "?")
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;
};

struct TRespostaEDoc {
    int status = 200;
    QByteArray corpo;
    QByteArray tipo = "text/plain; charset=utf-8";
    int atrasoMs = 0;
    bool semResposta = false;  // drop the connection
};

// One document the service holds.
struct TDocumentoEDoc {
    QString tipo;        // "nfe", "nfce", "cte", "mdfe", "nfse"
    QString chave;
    QString lote;
    QString numero;
    QString serie;
    QString situacao;    // AUTORIZADA, DENEGADA, REJEITADA, ENVIADA, CANCELADA, ...
    QString cstat;
    QString motivo;
    QString protocolo;
    QString dtAutorizacao;
    QString dtCancelamento;
    QString nprotcanc;
    QString dtEncerramento;  // MDF-e closed
    QString nprotenc;
    QString emails;      // addresses the service mailed
    QString texto;       // the TX2 text received
    QString handle;      // NFS-e: the service's handle of the RPS
    QString idIntegracao;  // NFS-e: the issuer's id of the RPS (its invoice id)
    QString cnpj;        // NFS-e: the issuer
    TDesfecho desfecho = TDesfecho::Autorizada;
    int envios = 0;      // how many times it was sent
    int resolucoes = 0;  // how many resolve requests it got
};

class TServicoEDocLocal {
public:
    TServicoEDocLocal();

    // The identification the service accepts (Cookie "DizadazAVODoz=cnpj=..&grupo=..&usuario=..
    // &senha=..;"). With no credentials set any cookie is accepted, but one must be present.
    void DefineCredenciais(const QString &cnpj, const QString &grupo, const QString &usuario,
                           const QString &senha);
    void DefineDelimitador(const QString &delimitador);
    // The outcome of the next documents sent (and of resolving a document in processing).
    void DefineDesfecho(TDesfecho desfecho);
    // The outcome of one access key, overriding the general one.
    void DefineDesfechoChave(const QString &chave, TDesfecho desfecho);
    // The outcomes of one access key in turn, one per send or resolve of it; the last one stays.
    void DefineDesfechosChave(const QString &chave, const QList<TDesfecho> &desfechos);
    void DefineAtrasoMs(int ms);                    // of TDesfecho::Lenta (default 3000)
    // The answer to the request for the NF-e addressed to the company ("Documento=dfe"): the tax
    // authority's status (137 nothing more, 138 more documents, 656 too many requests) and
    // reason; `aoDistribuir` runs at each such request (a test links it to the query service).
    void DefineDistribuicaoDFe(const QString &cstat, const QString &motivo);
    std::function<void()> aoDistribuir;
    int QuantidadeDistribuicoes() const;
    void DefineModo(const QString &tipo, const QString &modo);  // "Normal", "FSDA", "SVCAN", "EPEC"
    void DefineNumeroAutomatico(bool ativo);
    // The next MDF-e event (closing, driver inclusion) is refused by the tax authority with this
    // reason (an EXCEPTION answer); the document stays as it was.
    void RecusaProximoEvento(const QString &motivo);
    // The tax authority refuses the cancellation of this key with a status other than 101/135
    // (answered as "|<cstat>|<motivo>", no protocol); the document stays authorised.
    void RecusaCancelamento(const QString &chave, const QString &cstat, const QString &motivo);
    void DefineAmbiente(const QString &ambiente);   // status text, default "Homologação"
    // The NFC-e issuer's CSC and its id, as the service's configuration holds them: every NFC-e's
    // XML then carries its consultation QR code (infNFeSupl) and its receipt draws it.
    void DefineCscNFCe(const QString &id, const QString &csc);
    void DefineVencimentoCertificado(const QDateTime &vencimento);
    // The address the print answers point at ("http://127.0.0.1:<port>"), set by the server.
    void DefineEnderecoBase(const QString &base);

    // The next POST to this operation ("nfe/cancela", "mdfe/encerra", "nfe/inutiliza", ...) is
    // done, but its answer is lost: the connection closes before a byte of it.
    void PerdeRespostaDe(const QString &operacao);
    // The document is cancelled at the service by a request whose answer never came back (a
    // console killed while it waited).
    void CancelaDocumento(const QString &chave);

    TRespostaEDoc Responde(const TRequisicaoEDoc &requisicao);

    // Documents of other issuers addressed to the company (the distribution the recipient
    // downloads): "<tipo>/xml" answers their XML and "<tipo>/imprime" their DANFE, and
    // "<tipo>/manifesta" records the recipient's events on them ("AUTORIZADA" + delimiter + "135",
    // a second event of the same code "REJEITADA" + "Duplicidade de evento").
    void DefineDocumentoDestinado(const QString &chave, const QByteArray &xml);
    // A document of the issuer the service already holds (sent in an earlier session), by its key.
    void RegistraDocumento(const TDocumentoEDoc &documento);
    // The events manifested for a key, in order ("2", "1", "3", "4", "610110").
    QStringList Manifestos(const QString &chave) const;

    std::optional<TDocumentoEDoc> Documento(const QString &chave) const;
    QList<TDocumentoEDoc> Documentos() const;
    int QuantidadeEnvios() const;      // "envia" requests received
    void Limpa();                       // forgets documents and counters
    // NFS-e: the service loses the integration id of an RPS (found then only by its number).
    void EsqueceIntegracao(const QString &idIntegracao);

    // The authorised XML of a document, as the service answers it.
    QString XmlAutorizado(const TDocumentoEDoc &d) const;
    static QByteArray PdfDemo();

private:
    TRespostaEDoc RespondeServico(const TRequisicaoEDoc &r);
    TRespostaEDoc Envia(const QString &tipo, const TRequisicaoEDoc &r);
    TRespostaEDoc EnviaNFSe(const QStringList &linhas);
    TRespostaEDoc NFSe(const QString &op, const QMap<QString, QString> &form, const QByteArray &corpo);
    TRespostaEDoc Consulta(const QString &tipo, const QMap<QString, QString> &q, const QStringList &ordemChaves);
    TRespostaEDoc Resolve(const QString &tipo, const QMap<QString, QString> &form);
    TRespostaEDoc Descarta(const QString &tipo, const QMap<QString, QString> &form);
    TRespostaEDoc Cancela(const QString &tipo, const QMap<QString, QString> &form);
    TRespostaEDoc Modo(const QString &tipo, const QMap<QString, QString> &q, const QStringList &ordemChaves);
    TRespostaEDoc Status(const QString &tipo);
    QString Linha(const TDocumentoEDoc &d, const QStringList &campos) const;
    void Aplica(TDocumentoEDoc &d, TDesfecho desfecho);
    TDesfecho DesfechoDe(const QString &chave) const;
    // DesfechoDe, moving a key's turn of outcomes on to the next one.
    TDesfecho ProximoDesfecho(const QString &chave);
    QString Excecao(const QString &nome, const QString &mensagem) const;

    mutable QMutex m_mutex;
    QString m_cnpj, m_grupo, m_usuario, m_senha;
    bool m_autentica = false;
    QString m_delim = QStringLiteral("|");
    TDesfecho m_desfecho = TDesfecho::Autorizada;
    QMap<QString, TDesfecho> m_desfechoChave;
    QMap<QString, QList<TDesfecho>> m_desfechosChave;
    int m_atrasoMs = 3000;
    QMap<QString, QString> m_modo;
    bool m_numeroAutomatico = false;
    QString m_recusaEvento;
    QStringList m_perdeResposta;
    QSet<QString> m_inutilizadas;  // voided ranges: type and the request's fields but the reason
    QMap<QString, QPair<QString, QString>> m_recusaCancelamento;  // key -> (cstat, reason)
    QString m_ambiente;
    QString m_cscId, m_csc;  // the NFC-e issuer's CSC (DefineCscNFCe)
    QDateTime m_vencimento;
    QString m_base;
    QString m_cnpjRequisicao;  // the issuer of the request being answered
    QMap<QString, TDocumentoEDoc> m_documentos;  // by key
    QMap<QString, QByteArray> m_destinados;      // addressed to the company, by key
    QMap<QString, QStringList> m_manifestos;     // events by key
    QStringList m_ordem;                         // keys in arrival order
    int m_envios = 0;
    int m_distribuicoes = 0;
    QString m_dfeCstat = QStringLiteral("137"), m_dfeMotivo = QStringLiteral("Nenhum documento localizado");
    int m_sequencia = 0;
};

}  // namespace edoc::local

#pragma once
// Synchronous HTTP client over QNetworkAccessManager, shared by the clients of outside services.
//
//   - Every request has a timeout (HttpRequest::timeoutMs, whole exchange); a request that
//     runs out of time is aborted and reported as HttpError::Timeout.
//   - TLS: the server's certificate is always verified (no error is ever ignored).
//   - "https" is the rule. A plain "http" address is refused (HttpError::InsecureScheme,
//     nothing sent) unless the request allows it explicitly (allowPlainHttp), which the
//     callers take from a setting for a service on the local network (see
//     PermiteHttpSemTls()); such a request is logged as a warning.
//   - Basic and bearer authentication are sent with the first request (no challenge round).
//   - The log (category "erp.net") carries method, address without credentials, status and
//     time; never header values, bodies, user names, passwords or tokens.
//   - An HTTP status outside 200-299 is not a transport failure: the reply is returned with
//     error HttpError::HttpStatus and the status and body as received.
//   - A reply is whole or an error: a body that ends before its declared Content-Length, a
//     connection dropped in the middle of the body, or a compressed body stopped by the
//     decompression guard is HttpError::Incomplete (never ok()).
//   - A request whose verb is not idempotent (POST, PATCH, ...) is sent once: when the connection
//     closes after the request and before any byte of the answer, the network layer's own resend
//     is refused and the call ends in HttpError::Other ("Conexão encerrada sem resposta"), for the
//     caller to find out what the server did. GET and the other idempotent verbs may be resent.
//   - A body beyond the size cap (HttpRequest::maxBodyBytes, else the installation's setting
//     "Rede/TamanhoMaximoResposta", 64 MiB when unset) is aborted as HttpError::TooLarge.
//
// The call waits in a local event loop, so the user-interface thread keeps repainting.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace erp::net {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpAuth {
    enum class Kind { None, Basic, Bearer };
    Kind kind = Kind::None;
    QString user;      // Basic
    QString password;  // Basic
    QString token;     // Bearer

    static HttpAuth basic(const QString &user, const QString &password);
    static HttpAuth bearer(const QString &token);
};

struct HttpRequest {
    QByteArray method = "GET";   // any verb; the body is sent for every verb when not null
    QUrl url;
    HeaderList headers;          // sent as given (Content-Type among them)
    QByteArray body;             // null: no body
    HttpAuth auth;
    int timeoutMs = 30000;       // whole exchange; must be > 0
    bool allowPlainHttp = false; // permit "http" (a setting for a local service)
    qint64 maxBodyBytes = 0;     // cap of the reply body; 0: TamanhoMaximoResposta()
};

enum class HttpError {
    None,             // 2xx
    HttpStatus,       // the server answered with a status outside 200-299
    ConnectionRefused,
    HostNotFound,
    Timeout,
    Tls,              // handshake or certificate failure
    InsecureScheme,   // plain http without the explicit permission, or a scheme other than http(s)
    Other,            // any other transport failure (connection closed, protocol error...)
    Incomplete,       // the body ended short of what was announced, or was cut by a guard
    TooLarge,         // the body exceeds the size cap
};

struct HttpResponse {
    int status = 0;          // HTTP status; 0 when no answer arrived
    QByteArray body;
    HeaderList headers;
    HttpError error = HttpError::None;
    QString errorText;       // the failure's text (empty on success)

    bool ok() const { return error == HttpError::None; }
    bool answered() const { return status != 0; }
    QByteArray header(const QByteArray &name) const;  // case-insensitive, first match
};

class HttpClient {
public:
    HttpResponse send(const HttpRequest &request) const;
};

// The installation's permission to reach outside services over plain http (setting
// "Rede/PermiteHttpSemTls" of the "Brumalis" settings; false when unset).
bool PermiteHttpSemTls();
void DefinePermiteHttpSemTls(bool allowed);

// The installation's cap of a reply body in bytes (setting "Rede/TamanhoMaximoResposta" of the
// "Brumalis" settings; 64 MiB when unset or not a positive number).
qint64 TamanhoMaximoResposta();
void DefineTamanhoMaximoResposta(qint64 bytes);
inline constexpr qint64 kTamanhoMaximoRespostaPadrao = 64 * 1024 * 1024;

// The text of an address fit for a log line: no user name, password or query.
QString EnderecoParaLog(const QUrl &url);

}  // namespace erp::net

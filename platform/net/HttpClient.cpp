#include "HttpClient.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QIODevice>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSslError>
#include <QTimer>

Q_LOGGING_CATEGORY(lcNet, "erp.net")

namespace erp::net {

HttpAuth HttpAuth::basic(const QString &user, const QString &password)
{
    HttpAuth a;
    a.kind = Kind::Basic;
    a.user = user;
    a.password = password;
    return a;
}

HttpAuth HttpAuth::bearer(const QString &token)
{
    HttpAuth a;
    a.kind = Kind::Bearer;
    a.token = token;
    return a;
}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QString EnderecoParaLog(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString();
}

bool PermiteHttpSemTls()
{
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    return settings.value(QStringLiteral("Rede/PermiteHttpSemTls"), false).toBool();
}

void DefinePermiteHttpSemTls(bool allowed)
{
    QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    settings.setValue(QStringLiteral("Rede/PermiteHttpSemTls"), allowed);
}

qint64 TamanhoMaximoResposta()
{
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    bool ok = false;
    const qint64 v = settings.value(QStringLiteral("Rede/TamanhoMaximoResposta")).toLongLong(&ok);
    return ok && v > 0 ? v : kTamanhoMaximoRespostaPadrao;
}

void DefineTamanhoMaximoResposta(qint64 bytes)
{
    QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    settings.setValue(QStringLiteral("Rede/TamanhoMaximoResposta"), bytes);
}

namespace {

HttpError classify(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::NoError:
        return HttpError::None;
    case QNetworkReply::ConnectionRefusedError:
        return HttpError::ConnectionRefused;
    case QNetworkReply::HostNotFoundError:
        return HttpError::HostNotFound;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return HttpError::Timeout;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpError::Tls;
    default:
        return HttpError::Other;
    }
}

// Verbs whose repetition changes nothing beyond the first request (RFC 9110, 9.2.2).
bool idempotente(const QByteArray &method)
{
    const QByteArray m = method.toUpper();
    return m == "GET" || m == "HEAD" || m == "OPTIONS" || m == "TRACE" || m == "PUT" || m == "DELETE";
}

// The body of a request that must reach the server once. The network layer resends a request by
// itself when its connection closes before any byte of the answer, and to do so it reads the body
// again from the start: this device refuses that second reading, so the reply ends in
// ContentReSendError instead of a second request.
class CorpoUmaVez : public QIODevice {
public:
    CorpoUmaVez(QByteArray data, QObject *parent) : QIODevice(parent), m_data(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    // The network layer rewinds the body only to send it again (an empty body is never read, so
    // any rewinding of it is a resend).
    bool seek(qint64 pos) override
    {
        if (m_data.isEmpty() || (m_usado && pos < m_lidoAte))
            return false;
        return QIODevice::seek(pos);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        m_usado = true;
        const qint64 n = qMin(maxSize, qint64(m_data.size()) - pos());
        if (n <= 0)
            return 0;
        memcpy(data, m_data.constData() + pos(), size_t(n));
        m_lidoAte = qMax(m_lidoAte, pos() + n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    bool m_usado = false;
    qint64 m_lidoAte = 0;
};

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress addr(host);
    return !addr.isNull() && addr.isLoopback();
}

}  // namespace

HttpResponse HttpClient::send(const HttpRequest &request) const
{
    HttpResponse out;
    const QString scheme = request.url.scheme().toLower();
    const QString where = EnderecoParaLog(request.url);
    if (!request.url.isValid() || request.url.host().isEmpty()) {
        out.error = HttpError::Other;
        out.errorText = QStringLiteral("Endereço inválido: %1").arg(where);
        return out;
    }
    if (scheme != QLatin1String("https")
        && !(scheme == QLatin1String("http") && request.allowPlainHttp)) {
        out.error = HttpError::InsecureScheme;
        out.errorText = scheme == QLatin1String("http")
            ? QStringLiteral("Conexão sem criptografia (http) não permitida: %1").arg(where)
            : QStringLiteral("Protocolo não suportado: %1").arg(where);
        qCWarning(lcNet).noquote() << request.method << where << "refused:" << out.errorText;
        return out;
    }
    if (scheme == QLatin1String("http"))
        qCWarning(lcNet).noquote() << request.method << where << "sent without TLS (allowed by setting)";

    QNetworkRequest req(request.url.adjusted(QUrl::RemoveUserInfo));
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);
    if (request.auth.kind == HttpAuth::Kind::Basic) {
        const QByteArray cred = (request.auth.user + QLatin1Char(':') + request.auth.password).toUtf8();
        req.setRawHeader("Authorization", "Basic " + cred.toBase64());
    } else if (request.auth.kind == HttpAuth::Kind::Bearer) {
        req.setRawHeader("Authorization", "Bearer " + request.auth.token.toUtf8());
    }
    const int timeout = request.timeoutMs > 0 ? request.timeoutMs : 30000;
    req.setTransferTimeout(timeout);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkAccessManager nam;
    nam.setAutoDeleteReplies(false);
    // A proxy would see the loopback fakes of the tests and local services; only outside
    // addresses may go through the application's proxy.
    if (isLoopback(request.url))
        nam.setProxy(QNetworkProxy::NoProxy);

    QElapsedTimer clock;
    clock.start();
    const bool umaVez = !idempotente(request.method);
    QNetworkReply *reply = nullptr;
    if (umaVez) {
        req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *corpo = new CorpoUmaVez(request.body.isNull() ? QByteArray("") : request.body, &nam);
        reply = nam.sendCustomRequest(req, request.method, corpo);
    } else {
        reply = request.body.isNull() ? nam.sendCustomRequest(req, request.method)
                                      : nam.sendCustomRequest(req, request.method, request.body);
    }

    // The body is taken as it arrives, so that a reply beyond the cap is stopped early.
    const qint64 cap = request.maxBodyBytes > 0 ? request.maxBodyBytes : TamanhoMaximoResposta();
    const bool head = request.method.toUpper() == "HEAD";  // announces a length it does not send
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        if (head)
            return;
        bool ok = false;
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && declared > cap && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (tooLarge)
            return;
        out.body += reply->readAll();
        if (out.body.size() > cap) {
            tooLarge = true;
            reply->abort();
        }
    });

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QList<QSslError> sslErrors;
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop,
                     [&](const QList<QSslError> &errors) { sslErrors = errors; });
    timer.start(timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!tooLarge)
        out.body += reply->readAll();
    for (const auto &pair : reply->rawHeaderPairs())
        out.headers.append(pair);

    // The length the server announced, where the body is received as sent (not decompressed).
    const QByteArray encoding = out.header("Content-Encoding").trimmed().toLower();
    bool hasLength = false;
    const qint64 declared = out.header("Content-Length").trimmed().toLongLong(&hasLength);
    const bool shortOfLength = hasLength && (encoding.isEmpty() || encoding == "identity")
        && out.body.size() != declared && !head;

    const QNetworkReply::NetworkError netError = reply->error();
    if (tooLarge) {
        out.error = HttpError::TooLarge;
        out.body.clear();
        out.errorText = QStringLiteral("A resposta de %1 excede o limite de %2 bytes (configuração Rede/TamanhoMaximoResposta).")
                            .arg(where).arg(cap);
    } else if (timedOut) {
        out.error = HttpError::Timeout;
        out.status = 0;
        out.body.clear();
        out.errorText = QStringLiteral("Tempo de espera esgotado (%1 ms): %2").arg(timeout).arg(where);
    } else if (!sslErrors.isEmpty()) {
        out.error = HttpError::Tls;
        QStringList texts;
        for (const auto &e : sslErrors)
            texts << e.errorString();
        out.errorText = QStringLiteral("Falha na verificação TLS: %1").arg(texts.join(QStringLiteral("; ")));
    } else if (out.status >= 200 && out.status <= 299 && (netError != QNetworkReply::NoError || shortOfLength)) {
        // An answer began but its body did not arrive whole: a part is not the reply.
        out.error = HttpError::Incomplete;
        out.errorText = hasLength && (encoding.isEmpty() || encoding == "identity")
            ? QStringLiteral("Resposta incompleta de %1: recebidos %2 de %3 bytes.").arg(where).arg(out.body.size()).arg(declared)
            : QStringLiteral("Resposta incompleta de %1: a transferência terminou antes do fim do conteúdo (%2 bytes recebidos).")
                  .arg(where).arg(out.body.size());
        out.body.clear();
    } else if (out.status != 0) {
        out.error = out.status >= 200 && out.status <= 299 ? HttpError::None : HttpError::HttpStatus;
        if (out.error == HttpError::HttpStatus)
            out.errorText = QStringLiteral("HTTP %1").arg(out.status);
    } else if (umaVez && (netError == QNetworkReply::ContentReSendError || netError == QNetworkReply::RemoteHostClosedError)) {
        // The request went out and the connection closed before the answer: the server may have
        // done the work, so the request is not repeated and the caller learns that it does not know.
        out.error = HttpError::Other;
        out.errorText = QStringLiteral("Conexão encerrada sem resposta: %1 (o pedido não foi repetido; o serviço pode "
                                       "tê-lo recebido).").arg(where);
    } else if (netError != QNetworkReply::NoError) {
        out.error = classify(netError);
        if (out.error == HttpError::Timeout)
            out.errorText = QStringLiteral("Tempo de espera esgotado (%1 ms): %2").arg(timeout).arg(where);
        else
            out.errorText = reply->errorString();
    } else {
        out.error = HttpError::Other;
        out.errorText = QStringLiteral("Resposta vazia: %1").arg(where);
    }
    delete reply;

    if (out.error == HttpError::None || out.error == HttpError::HttpStatus)
        qCInfo(lcNet).noquote() << request.method << where << out.status << clock.elapsed() << "ms";
    else
        qCWarning(lcNet).noquote() << request.method << where << "failed after" << clock.elapsed()
                                   << "ms:" << out.errorText;
    return out;
}

}  // namespace erp::net

#include "FakeHttpServer.h"

#include <gtest/gtest.h>

#include <QAbstractHttpServer>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace erp::net::testing {

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

FakeReply FakeReply::json(const QByteArray &body, int status)
{
    FakeReply r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", "application/json"}};
    return r;
}

FakeReply FakeReply::xml(const QByteArray &body, int status)
{
    FakeReply r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    return r;
}

FakeReply FakeReply::text(const QByteArray &body, int status)
{
    FakeReply r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    return r;
}

FakeReply FakeReply::code(int status, const QByteArray &body)
{
    FakeReply r;
    r.status = status;
    r.body = body;
    return r;
}

FakeReply FakeReply::drop()
{
    FakeReply r;
    r.dropConnection = true;
    return r;
}

namespace {
QByteArray methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}
}  // namespace

struct FakeHttpServer::Server : QAbstractHttpServer {
    explicit Server(FakeHttpServer *owner) : owner(owner) {}
    FakeHttpServer *owner;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        RecordedRequest rec;
        rec.method = methodName(request.method());
        rec.path = request.url().path();
        rec.query = request.url().query(QUrl::FullyEncoded);
        rec.headers = request.headers();
        rec.body = request.body();
        rec.remoteAddress = request.remoteAddress().toString();
        const FakeReply reply = owner->answer(rec);
        if (reply.delayMs > 0)
            QThread::msleep(reply.delayMs);
        if (reply.dropConnection) {
            socket->abort();
            return true;
        }
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        for (const auto &h : reply.headers)
            responder.writeHeader(h.first, h.second);
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        responder.writeBody(reply.body);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}
};

FakeHttpServer::FakeHttpServer() : m_fallback(FakeReply::code(404))
{
    start({}, {});
}

FakeHttpServer::FakeHttpServer(const QString &certificatePem, const QString &keyPem)
    : m_fallback(FakeReply::code(404))
{
    start(certificatePem, keyPem);
}

void FakeHttpServer::start(const QString &certificatePem, const QString &keyPem)
{
    QSslCertificate certificate;
    QSslKey key;
    if (!certificatePem.isEmpty()) {
        QFile c(certificatePem), k(keyPem);
        if (c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly)) {
            certificate = QSslCertificate(c.readAll(), QSsl::Pem);
            key = QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem);
        }
        EXPECT_FALSE(certificate.isNull() || key.isNull()) << "the fake server's certificate did not load";
        m_tls = true;
    }
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("FakeHttpServer"));
    m_thread->start();
    m_server = new Server(this);
    m_server->moveToThread(m_thread.get());
    quint16 port = 0;
    QMetaObject::invokeMethod(
        m_server,
        [&] {
            if (m_tls)
                m_server->sslSetup(certificate, key);
            port = m_server->listen(QHostAddress::LocalHost, 0);
        },
        Qt::BlockingQueuedConnection);
    m_port = port;
    EXPECT_NE(m_port, 0) << "the fake server could not listen on 127.0.0.1";
}

FakeHttpServer::~FakeHttpServer()
{
    QMetaObject::invokeMethod(m_server, [s = m_server] { delete s; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port);
}

void FakeHttpServer::enqueue(const FakeReply &reply)
{
    QMutexLocker lock(&m_mutex);
    m_queue.push_back(reply);
}

void FakeHttpServer::route(const QByteArray &method, const QString &path, const FakeReply &reply)
{
    QMutexLocker lock(&m_mutex);
    m_routes[QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path] = reply;
}

void FakeHttpServer::setFallback(const FakeReply &reply)
{
    QMutexLocker lock(&m_mutex);
    m_fallback = reply;
}

QList<RecordedRequest> FakeHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int FakeHttpServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

RecordedRequest FakeHttpServer::last() const
{
    QMutexLocker lock(&m_mutex);
    EXPECT_FALSE(m_requests.isEmpty()) << "the fake server received no request";
    return m_requests.isEmpty() ? RecordedRequest{} : m_requests.last();
}

void FakeHttpServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

FakeReply FakeHttpServer::answer(RecordedRequest request)
{
    QMutexLocker lock(&m_mutex);
    const QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    m_requests.append(std::move(request));
    if (!m_queue.empty()) {
        FakeReply r = m_queue.front();
        m_queue.pop_front();
        return r;
    }
    if (m_handler)
        return m_handler(m_requests.last());
    const auto it = m_routes.find(key);
    return it != m_routes.end() ? it->second : m_fallback;
}

void FakeHttpServer::setHandler(std::function<FakeReply(const RecordedRequest &)> handler)
{
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

quint16 ClosedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace erp::net::testing

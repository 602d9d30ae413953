#pragma once
// A fake outside service for tests: an HTTP server on 127.0.0.1 with an ephemeral port, running
// in a thread of its own (so a synchronous client may block while it answers). It records every
// request and answers with scripted replies:
//   - replies queued with enqueue() answer the next requests in order, whatever their path;
//   - when the queue is empty, the handler (when set) answers it: a fake that keeps state of its
//     own answers every request there (called on the server thread, under the server's lock);
//   - otherwise a reply routed for the request's method and path answers it;
//   - otherwise the fallback reply (404 with an empty body unless set).
// A reply may be delayed (the server thread waits before answering, to test timeouts), may
// drop the connection without answering, or may carry any status and any body (malformed ones
// included). Qt retries an idempotent request once when its connection closes without an
// answer: to test a dropped connection, set the drop as the fallback.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <deque>
#include <functional>
#include <map>
#include <memory>

class QThread;

namespace erp::net::testing {

struct RecordedRequest {
    QByteArray method;         // "GET", "POST", ...
    QString path;              // decoded path, without the query
    QString query;             // query text as sent (without "?")
    QUrlQuery queryItems() const { return QUrlQuery(query); }
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QString remoteAddress;

    QByteArray header(const QByteArray &name) const;  // case-insensitive; empty when absent
    bool hasHeader(const QByteArray &name) const;
};

struct FakeReply {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // Content-Type added when absent and body set
    int delayMs = 0;
    bool dropConnection = false;  // close the connection without any answer

    static FakeReply json(const QByteArray &body, int status = 200);
    static FakeReply xml(const QByteArray &body, int status = 200);
    static FakeReply text(const QByteArray &body, int status = 200);
    static FakeReply code(int status, const QByteArray &body = {});
    static FakeReply drop();
    FakeReply delayed(int ms) const { FakeReply r = *this; r.delayMs = ms; return r; }
};

class FakeHttpServer {
public:
    FakeHttpServer();   // listening when constructed; fails the test when it cannot
    // The same, speaking TLS with this certificate and key (PEM files).
    FakeHttpServer(const QString &certificatePem, const QString &keyPem);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer &) = delete;
    FakeHttpServer &operator=(const FakeHttpServer &) = delete;

    quint16 port() const { return m_port; }
    QString baseUrl() const;  // "http://127.0.0.1:<port>" ("https://..." once TLS is on)

    void enqueue(const FakeReply &reply);
    void route(const QByteArray &method, const QString &path, const FakeReply &reply);
    void setFallback(const FakeReply &reply);
    void setHandler(std::function<FakeReply(const RecordedRequest &)> handler);

    QList<RecordedRequest> requests() const;
    int requestCount() const;
    RecordedRequest last() const;  // fails the test when nothing was received
    void clearRequests();

    // Internal: called on the server thread.
    FakeReply answer(RecordedRequest request);

private:
    struct Server;
    mutable QMutex m_mutex;
    std::deque<FakeReply> m_queue;
    std::map<QString, FakeReply> m_routes;
    FakeReply m_fallback;
    std::function<FakeReply(const RecordedRequest &)> m_handler;
    QList<RecordedRequest> m_requests;
    std::unique_ptr<QThread> m_thread;
    Server *m_server = nullptr;
    quint16 m_port = 0;
    bool m_tls = false;
    void start(const QString &certificatePem, const QString &keyPem);
};

// A port on 127.0.0.1 on which nothing listens (bound, then released): connections are refused.
quint16 ClosedPort();

}  // namespace erp::net::testing

#include "FakeHttpServer.h"
#include "HttpClient.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace erp::net;
using namespace erp::net::testing;

namespace {

HttpRequest local(const FakeHttpServer &fake, const QString &pathAndQuery, const QByteArray &method = "GET")
{
    HttpRequest r;
    r.method = method;
    r.url = QUrl(fake.baseUrl() + pathAndQuery);
    r.allowPlainHttp = true;
    r.timeoutMs = 5000;
    return r;
}

// Collects every message of the process while alive.
class LogCapture {
public:
    LogCapture() { s_lines = &m_lines; m_previous = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture() { qInstallMessageHandler(m_previous); s_lines = nullptr; }
    QString all() const { return m_lines.join(QLatin1Char('\n')); }

private:
    static void handler(QtMsgType, const QMessageLogContext &ctx, const QString &msg)
    {
        if (s_lines)
            s_lines->append(QString::fromLatin1(ctx.category ? ctx.category : "") + QLatin1Char(' ') + msg);
    }
    static inline QStringList *s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous;
};

// A server on 127.0.0.1 that answers every connection with the same raw bytes and then closes
// it, whatever they announce: replies cut in the middle of their body, as a dropped connection
// leaves them.
class RawServer {
public:
    explicit RawServer(QByteArray reply) : m_reply(std::move(reply))
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_fd, 8) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            ADD_FAILURE() << "no listening socket";
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~RawServer()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/arquivo").arg(m_port); }
    int conexoes() const { return m_conexoes; }

private:
    void serve()
    {
        while (!m_stop) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            ++m_conexoes;
            QByteArray pedido;
            char buf[4096];
            while (!pedido.contains("\r\n\r\n")) {
                const ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0)
                    break;
                pedido.append(buf, n);
            }
            // The body announced by the request is read whole before answering.
            const qsizetype fim = pedido.indexOf("\r\n\r\n");
            const QByteArray cabecalho = fim < 0 ? pedido : pedido.left(fim).toLower();
            qsizetype corpo = 0;
            if (const qsizetype p = cabecalho.indexOf("\ncontent-length:"); p >= 0)
                corpo = cabecalho.mid(p + 16, cabecalho.indexOf('\r', p + 1) - p - 16).trimmed().toLongLong();
            while (fim >= 0 && pedido.size() - fim - 4 < corpo) {
                const ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0)
                    break;
                pedido.append(buf, n);
            }
            for (qsizetype feito = 0; feito < m_reply.size();) {
                const ssize_t n = ::write(c, m_reply.constData() + feito, size_t(m_reply.size() - feito));
                if (n <= 0)
                    break;
                feito += n;
            }
            ::shutdown(c, SHUT_WR);
            ::close(c);
        }
    }
    QByteArray m_reply;
    int m_fd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_conexoes{0};
    std::thread m_thread;
};

HttpRequest raw(const RawServer &server)
{
    HttpRequest r;
    r.url = QUrl(server.url());
    r.allowPlainHttp = true;
    r.timeoutMs = 10000;
    r.maxBodyBytes = 512 * 1024 * 1024;  // far above what these replies hold: the cap plays no part
    return r;
}

}  // namespace

TEST(HttpClient, SendsMethodPathQueryHeadersAndBodyAsGiven)
{
    FakeHttpServer fake;
    struct Case { QByteArray method; QByteArray body; };
    const Case cases[] = {{"GET", {}}, {"POST", R"({"a":1})"}, {"PUT", R"({"b":2})"},
                          {"DELETE", R"({"c":3})"}, {"PATCH", R"({"d":4})"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method.constData());
        fake.clearRequests();
        fake.enqueue(FakeReply::json(R"({"status":"OK"})"));
        HttpRequest req = local(fake, QStringLiteral("/api/v1/recurso?x=1&y=%C3%A7"), c.method);
        req.headers = {{"Content-Type", "application/json"}, {"encode", "true"}};
        req.body = c.body;
        const HttpResponse resp = HttpClient().send(req);
        ASSERT_TRUE(resp.ok()) << resp.errorText.toStdString();
        EXPECT_EQ(resp.status, 200);
        EXPECT_EQ(resp.body, R"({"status":"OK"})");
        const RecordedRequest got = fake.last();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.path, QStringLiteral("/api/v1/recurso"));
        EXPECT_EQ(got.queryItems().queryItemValue(QStringLiteral("y"), QUrl::FullyDecoded), QStringLiteral("ç"));
        EXPECT_EQ(got.header("encode"), "true");
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(got.remoteAddress, QStringLiteral("127.0.0.1"));
        EXPECT_FALSE(got.hasHeader("Authorization"));
    }
}

TEST(HttpClient, BasicAndBearerAreSentWithTheFirstRequest)
{
    FakeHttpServer fake;
    HttpRequest req = local(fake, QStringLiteral("/x"));
    req.auth = HttpAuth::basic(QStringLiteral("usuário"), QStringLiteral("s3nh@:x"));
    fake.enqueue(FakeReply::text("ok"));
    ASSERT_TRUE(HttpClient().send(req).ok());
    EXPECT_EQ(fake.last().header("Authorization"),
              "Basic " + QStringLiteral("usuário:s3nh@:x").toUtf8().toBase64());
    req.auth = HttpAuth::bearer(QStringLiteral("tok-123"));
    fake.enqueue(FakeReply::text("ok"));
    ASSERT_TRUE(HttpClient().send(req).ok());
    EXPECT_EQ(fake.last().header("Authorization"), "Bearer tok-123");
    EXPECT_EQ(fake.requestCount(), 2);  // no challenge round trip
}

TEST(HttpClient, FailuresAreReportedNeverTakenForSuccess)
{
    FakeHttpServer fake;
    {   // an error status keeps status and body
        fake.enqueue(FakeReply::json(R"({"erro":"x"})", 403));
        const HttpResponse r = HttpClient().send(local(fake, QStringLiteral("/e")));
        EXPECT_EQ(r.error, HttpError::HttpStatus);
        EXPECT_EQ(r.status, 403);
        EXPECT_EQ(r.body, R"({"erro":"x"})");
        EXPECT_FALSE(r.ok());
    }
    {   // 500 with an empty body
        fake.enqueue(FakeReply::code(500));
        const HttpResponse r = HttpClient().send(local(fake, QStringLiteral("/e")));
        EXPECT_EQ(r.error, HttpError::HttpStatus);
        EXPECT_EQ(r.status, 500);
        EXPECT_TRUE(r.body.isEmpty());
    }
    {   // a malformed body is handed over as received
        fake.enqueue(FakeReply::json("{\"status\": OK,,"));
        const HttpResponse r = HttpClient().send(local(fake, QStringLiteral("/m")));
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.body, "{\"status\": OK,,");
    }
    {   // the server closes the connection without answering (Qt retries an idempotent
        // request once on a closed connection: every attempt is dropped)
        fake.setFallback(FakeReply::drop());
        const HttpResponse r = HttpClient().send(local(fake, QStringLiteral("/d")));
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.answered());
        EXPECT_FALSE(r.errorText.isEmpty());
        fake.setFallback(FakeReply::code(404));
    }
    {   // nothing listens
        HttpRequest req;
        req.url = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort()));
        req.allowPlainHttp = true;
        const HttpResponse r = HttpClient().send(req);
        EXPECT_EQ(r.error, HttpError::ConnectionRefused);
        EXPECT_FALSE(r.errorText.isEmpty());
    }
}

// A request that changes something at the service is sent once: when the connection closes after
// the request and before any byte of the answer, the service may have done the work, so the lost
// answer is the caller's error, never a second request. Idempotent verbs may be repeated.
TEST(HttpClient, ARequestThatChangesSomethingIsSentOnceEvenWhenItsAnswerIsLost)
{
    struct Caso {
        QByteArray metodo;
        QByteArray corpo;
        bool umaVez;
    };
    const Caso casos[] = {
        {"POST", "ChaveNota=1&Justificativa=x", true},
        {"POST", QByteArray(""), true},
        {"POST", QByteArray(200 * 1024, 'a'), true},
        {"PATCH", "{\"a\":1}", true},
        {"GET", QByteArray(), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.metodo + " " + QByteArray::number(c.corpo.size())).toStdString());
        RawServer server{QByteArray()};  // reads the request, closes without a byte of answer
        HttpRequest req = raw(server);
        req.method = c.metodo;
        req.body = c.corpo;
        const HttpResponse r = HttpClient().send(req);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.answered());
        EXPECT_FALSE(r.errorText.isEmpty());
        if (c.umaVez) {
            EXPECT_EQ(server.conexoes(), 1);
            EXPECT_TRUE(r.errorText.contains(QStringLiteral("sem resposta"))) << r.errorText.toStdString();
        } else {
            EXPECT_GE(server.conexoes(), 1);
        }
    }
    {   // through the fake service as well, with its dropped answer
        FakeHttpServer fake;
        fake.setFallback(FakeReply::drop());
        HttpRequest req = local(fake, QStringLiteral("/lote"), "POST");
        req.body = "a=1";
        EXPECT_FALSE(HttpClient().send(req).ok());
        EXPECT_EQ(fake.requestCount(), 1);
    }
}

TEST(HttpClient, EveryRequestEndsAtItsTimeout)
{
    FakeHttpServer fake;
    fake.enqueue(FakeReply::json("{}").delayed(1500));
    HttpRequest req = local(fake, QStringLiteral("/lento"));
    req.timeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    const HttpResponse r = HttpClient().send(req);
    EXPECT_EQ(r.error, HttpError::Timeout);
    EXPECT_EQ(r.status, 0);
    EXPECT_LT(clock.elapsed(), 1400);
    EXPECT_TRUE(r.errorText.contains(QStringLiteral("300 ms")));
}

TEST(HttpClient, PlainHttpOnlyWithTheExplicitPermission)
{
    FakeHttpServer fake;
    HttpRequest req = local(fake, QStringLiteral("/x"));
    req.allowPlainHttp = false;
    req.auth = HttpAuth::basic(QStringLiteral("u"), QStringLiteral("p"));
    const HttpResponse r = HttpClient().send(req);
    EXPECT_EQ(r.error, HttpError::InsecureScheme);
    EXPECT_EQ(fake.requestCount(), 0);

    req.url = QUrl(QStringLiteral("ftp://127.0.0.1/x"));
    req.allowPlainHttp = true;
    EXPECT_EQ(HttpClient().send(req).error, HttpError::InsecureScheme);

    // TLS spoken to a server without it fails; it is never a success.
    req.url = QUrl(QStringLiteral("https://127.0.0.1:%1/x").arg(fake.port()));
    req.timeoutMs = 3000;
    const HttpResponse tls = HttpClient().send(req);
    EXPECT_FALSE(tls.ok());
    EXPECT_FALSE(tls.answered());
}

TEST(HttpClient, AServerWhoseCertificateDoesNotVerifyIsRefused)
{
    FakeHttpServer fake(QStringLiteral(ERP_NET_TEST_DATA "/autoassinado.crt"),
                        QStringLiteral(ERP_NET_TEST_DATA "/autoassinado.key"));
    fake.setFallback(FakeReply::json("{}"));
    HttpRequest req;
    req.url = QUrl(fake.baseUrl() + QStringLiteral("/x"));
    req.auth = HttpAuth::basic(QStringLiteral("u"), QStringLiteral("segredo"));
    req.timeoutMs = 5000;
    const HttpResponse r = HttpClient().send(req);
    EXPECT_EQ(r.error, HttpError::Tls) << r.errorText.toStdString();
    EXPECT_FALSE(r.answered());
    EXPECT_EQ(fake.requestCount(), 0) << "nothing, credentials included, reached the server";
}

TEST(HttpClient, PermissionSettingIsOffUnlessSet)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    EXPECT_FALSE(PermiteHttpSemTls());
    DefinePermiteHttpSemTls(true);
    EXPECT_TRUE(PermiteHttpSemTls());
    DefinePermiteHttpSemTls(false);
    EXPECT_FALSE(PermiteHttpSemTls());
}

TEST(HttpClient, CredentialsNeverReachTheLog)
{
    FakeHttpServer fake;
    LogCapture log;
    const QString password = QStringLiteral("Pw-7f3a9c-secreta");
    const QString token = QStringLiteral("tk-0d41b7e2-bearer");
    HttpRequest req = local(fake, QStringLiteral("/x?q=1"), "POST");
    req.url.setUserName(QStringLiteral("usr"));
    req.url.setPassword(password);
    req.body = "{}";
    req.auth = HttpAuth::basic(QStringLiteral("usr"), password);
    fake.enqueue(FakeReply::code(401));
    HttpClient().send(req);
    req.auth = HttpAuth::bearer(token);
    fake.setFallback(FakeReply::drop());
    HttpClient().send(req);
    req.allowPlainHttp = false;
    HttpClient().send(req);

    const QString text = log.all();
    EXPECT_TRUE(text.contains(QStringLiteral("erp.net")));  // the calls are logged...
    EXPECT_FALSE(text.contains(password));                  // ...without their secrets
    EXPECT_FALSE(text.contains(token));
    EXPECT_FALSE(text.contains(QString::fromLatin1(("usr:" + password).toUtf8().toBase64())));
    // the user info never travels in the address either
    EXPECT_EQ(fake.requests().first().header("Authorization"),
              "Basic " + ("usr:" + password).toUtf8().toBase64());
}

TEST(HttpClient, AReplyCutShortIsAnErrorNeverAShorterBody)
{
    // A chunked reply whose connection drops inside a chunk is not among the cases: Qt's HTTP stack
    // (6.4) ends it now as an error, now as a whole reply, by the timing of the close. Bodies that
    // matter are checked by their content as well (a PDF must end with its end marker).
    // A compressed body far beyond what its size explains: the decompression guard stops it.
    const QByteArray bomba = qCompress(QByteArray(64 * 1024 * 1024, '\0'), 9).mid(4);
    const struct {
        const char *caso;
        QByteArray resposta;
        HttpError erro;
        QByteArray corpo;
    } casos[] = {
        {"length announced, connection dropped after 19 bytes",
         "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: 100000\r\n\r\n%PDF-1.4\n1 0 obj<<>>",
         HttpError::Incomplete, {}},
        {"compressed body stopped by the decompression guard",
         "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " + QByteArray::number(bomba.size())
             + "\r\n\r\n" + bomba,
         HttpError::Incomplete, {}},
        {"the whole body, as announced", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123456789",
         HttpError::None, "0123456789"},
        {"a body that ends with the connection, no length announced",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nfim do corpo", HttpError::None, "fim do corpo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        RawServer server(c.resposta);
        const HttpResponse r = HttpClient().send(raw(server));
        EXPECT_EQ(r.error, c.erro) << r.errorText.toStdString();
        EXPECT_EQ(r.ok(), c.erro == HttpError::None);
        EXPECT_EQ(r.body, c.corpo);
        if (c.erro != HttpError::None) {
            EXPECT_TRUE(r.errorText.startsWith(QStringLiteral("Resposta incompleta de "))) << r.errorText.toStdString();
        }
    }
    RawServer cortada("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n%PDF-1.4\n1 0 obj<<>>");
    EXPECT_EQ(HttpClient().send(raw(cortada)).errorText.toStdString(),
              QStringLiteral("Resposta incompleta de %1: recebidos 20 de 100000 bytes.").arg(cortada.url()).toStdString());
}

TEST(HttpClient, AReplyBeyondTheCapIsRefused)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    EXPECT_EQ(TamanhoMaximoResposta(), 64 * 1024 * 1024);
    DefineTamanhoMaximoResposta(1000);
    EXPECT_EQ(TamanhoMaximoResposta(), 1000);

    const QByteArray corpo(5000, 'x');
    const struct {
        const char *caso;
        QByteArray resposta;
    } casos[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + corpo},
        {"not announced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + corpo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        RawServer server(c.resposta);
        HttpRequest pedido = raw(server);
        pedido.maxBodyBytes = 0;  // the setting's cap
        const HttpResponse r = HttpClient().send(pedido);
        EXPECT_EQ(r.error, HttpError::TooLarge);
        EXPECT_TRUE(r.body.isEmpty());
        EXPECT_EQ(r.errorText, QStringLiteral("A resposta de %1 excede o limite de 1000 bytes "
                                              "(configuração Rede/TamanhoMaximoResposta).").arg(server.url()));
        // A request may carry its own cap.
        HttpRequest maior = raw(server);
        maior.maxBodyBytes = 5000;
        EXPECT_EQ(HttpClient().send(maior).body, corpo);
    }
    DefineTamanhoMaximoResposta(0);
    EXPECT_EQ(TamanhoMaximoResposta(), 64 * 1024 * 1024);  // not a usable cap: the default
}

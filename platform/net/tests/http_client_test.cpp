#include "FakeHttpServer.h"
#include "HttpClient.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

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

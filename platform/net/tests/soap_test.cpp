#include "FakeHttpServer.h"
#include "Soap.h"

#include <gtest/gtest.h>

#include <QDomDocument>

using namespace erp::net;
using namespace erp::net::testing;

TEST(Soap, EnvelopeCarriesOperationNamespaceAndTypedArguments)
{
    const QByteArray xml = soap::Envelope(QStringLiteral("urn:U_SDM-ISDMCep"), QStringLiteral("ConsultaEndereco"),
                                          {{QStringLiteral("endereco"), QStringLiteral("Rua <A> & B")},
                                           {QStringLiteral("limit"), 30}});
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml, true));
    const QDomElement env = doc.documentElement();
    EXPECT_EQ(env.localName(), QStringLiteral("Envelope"));
    EXPECT_EQ(env.namespaceURI(), QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
    const QDomElement op = soap::Child(soap::Child(env, QStringLiteral("Body")), QStringLiteral("ConsultaEndereco"));
    ASSERT_FALSE(op.isNull());
    EXPECT_EQ(op.namespaceURI(), QStringLiteral("urn:U_SDM-ISDMCep"));
    const auto args = soap::Children(op);
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0].tagName(), QStringLiteral("endereco"));
    EXPECT_EQ(args[0].text(), QStringLiteral("Rua <A> & B"));
    EXPECT_EQ(args[0].attributeNS(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")),
              QStringLiteral("xsd:string"));
    EXPECT_EQ(args[1].text(), QStringLiteral("30"));
    EXPECT_EQ(args[1].attributeNS(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")),
              QStringLiteral("xsd:int"));
    EXPECT_EQ(soap::Action(QStringLiteral("urn:U_SDM-ISDMCep#%operationName%"), QStringLiteral("ConsultaCep")),
              "urn:U_SDM-ISDMCep#ConsultaCep");
}

TEST(Soap, RepliesFaultsAndMalformedBodies)
{
    FakeHttpServer fake;
    const QByteArray ok = R"(<?xml version="1.0"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:NS1="urn:x">
<SOAP-ENV:Body><NS1:OpResponse><return><item><a>1</a><b>dois</b></item><item><a>3</a></item></return></NS1:OpResponse>
</SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    const QByteArray fault = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">
<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Hash inválido</faultstring>
</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    const QUrl endpoint(fake.baseUrl() + QStringLiteral("/soap/ISDMCep"));
    const QByteArray env = soap::Envelope(QStringLiteral("urn:x"), QStringLiteral("Op"), {});

    fake.enqueue(FakeReply::xml(ok));
    soap::Call c = soap::Send(endpoint, "urn:x#Op", env, 3000, true);
    ASSERT_TRUE(c.ok()) << c.errorText().toStdString();
    const auto items = soap::Children(soap::Child(c.reply.response, QStringLiteral("return")));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(soap::Struct(items[0]).value(QStringLiteral("b")), QStringLiteral("dois"));
    const RecordedRequest got = fake.last();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, QStringLiteral("/soap/ISDMCep"));
    EXPECT_EQ(got.header("SOAPAction"), "\"urn:x#Op\"");
    EXPECT_TRUE(got.header("Content-Type").startsWith("text/xml"));
    EXPECT_EQ(got.body, env);

    fake.enqueue(FakeReply::xml(fault, 500));
    c = soap::Send(endpoint, "urn:x#Op", env, 3000, true);
    EXPECT_FALSE(c.ok());
    EXPECT_TRUE(c.reply.fault);
    EXPECT_EQ(c.errorText(), QStringLiteral("Hash inválido"));

    fake.enqueue(FakeReply::xml("<SOAP-ENV:Envelope><unclosed>"));
    c = soap::Send(endpoint, "urn:x#Op", env, 3000, true);
    EXPECT_FALSE(c.ok());
    EXPECT_FALSE(c.errorText().isEmpty());

    fake.enqueue(FakeReply::code(503, "busy"));
    c = soap::Send(endpoint, "urn:x#Op", env, 3000, true);
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(c.errorText(), QStringLiteral("HTTP 503"));
}

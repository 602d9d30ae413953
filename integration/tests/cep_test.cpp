// The postal-code lookup against a fake SOAP service: the envelope sent, the reading of the
// reply, the completion of the town and CEP tables and the failures.
#include "CadastroFixture.h"
#include "U_CEP.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

#include <QDomDocument>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>

using namespace erp::net::testing;
using namespace erp::test;

namespace {

QByteArray RespostaSoap(const QString &operacao, const QString &itens)
{
    return (R"(<?xml version="1.0" encoding="utf-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/")"
            R"( xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/"><SOAP-ENV:Body><NS1:)" + operacao +
            R"(Response xmlns:NS1="urn:U_SDM-ISDMCep"><return SOAP-ENC:arrayType="NS2:CepStruct[]">)" + itens +
            "</return></NS1:" + operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>").toUtf8();
}

QString Item(const QString &cep, const QString &municipio, const QString &endereco = QStringLiteral("Rua Um"))
{
    return "<item><cod_munic>4106902</cod_munic><cep>" + cep + "</cep><endereco>" + endereco + "</endereco>"
           "<uf>PR</uf><nome_munic>" + municipio + "</nome_munic><bairro>Centro</bairro></item>";
}

// The arguments of the operation in the envelope the fake received: name -> text.
QMap<QString, QString> Argumentos(const QByteArray &envelope, QString *operacao)
{
    QDomDocument doc;
    doc.setContent(envelope, true);
    const QDomElement op = doc.documentElement().firstChildElement().firstChildElement();
    *operacao = op.localName() + "@" + op.namespaceURI();
    QMap<QString, QString> out;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out.insert(e.tagName(), e.text());
    return out;
}

class CepTest : public CadastroTest {
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
        settings.setValue(QStringLiteral("CEP/Endereco"), fake->baseUrl() + "/soap/ISDMCep");
        settings.setValue(QStringLiteral("CEP/HashAut"), QStringLiteral("hash-7781"));
        cep = CreateForm<TF_CEP>(Application);
    }
    void TearDown() override
    {
        if (cep)
            cep->Free();
        CadastroTest::TearDown();
    }
    QPointer<TF_CEP> cep;
};

}  // namespace

TEST_F(CepTest, ResolvesACepAndCompletesTheTables)
{
    fake->enqueue(FakeReply::xml(RespostaSoap("ConsultaCep", Item("80010000", "Curitiba"))));
    EXPECT_EQ(cep->Consulta(QStringLiteral("80010-000")), 0);
    const RecordedRequest r = fake->last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/soap/ISDMCep");
    EXPECT_EQ(r.header("SOAPAction"), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    QString operacao;
    const auto args = Argumentos(r.body, &operacao);
    EXPECT_EQ(operacao, "ConsultaCep@urn:U_SDM-ISDMCep");
    EXPECT_EQ(args.keys(), (QStringList{"cep", "pHashAut", "pInfo"}));
    EXPECT_EQ(args.value("pHashAut"), "hash-7781");
    EXPECT_EQ(args.value("cep"), "80010000");
    EXPECT_EQ(args.value("pInfo"), "") << "nothing about the installation unless configured";

    EXPECT_EQ(cep->Dados.CEP, "80010-000");
    EXPECT_EQ(cep->Dados.Municipio, "Curitiba");
    EXPECT_EQ(cep->Dados.CodigoMunicipio, "4106902");
    EXPECT_EQ(cep->Dados.Endereco, "Rua Um");
    const qint64 cidade = qint64(cep->Dados.IDCidade);
    EXPECT_GT(cidade, 0);
    EXPECT_EQ(sql(QStringLiteral("SELECT descricao || '/' || uf || '/' || codigo || '/' || codigo_municipio_ibge "
                                 "FROM erp_fin.cidade WHERE id_cidade = %1").arg(cidade)).toString(),
              QStringLiteral("Curitiba/PR/%1/4106902").arg(cidade));
    EXPECT_EQ(sql("SELECT logradouro || '/' || codigo_cidade || '/' || bairro FROM erp_fin.cep WHERE cep = '80010-000'")
                  .toString(), QStringLiteral("Rua Um/%1/Centro").arg(cidade));

    // The same town again: only the CEP is added; a CEP already known adds nothing.
    fake->enqueue(FakeReply::xml(RespostaSoap("ConsultaCep", Item("80020000", "Curitiba"))));
    EXPECT_EQ(cep->Consulta(QStringLiteral("80020-000")), 0);
    EXPECT_EQ(qint64(cep->Dados.IDCidade), cidade);
    fake->enqueue(FakeReply::xml(RespostaSoap("ConsultaCep", Item("80020000", "Curitiba", "Outra"))));
    EXPECT_EQ(cep->Consulta(QStringLiteral("80020-000")), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.cidade").toInt(), 1);
    EXPECT_EQ(sql("SELECT logradouro FROM erp_fin.cep WHERE cep = '80020-000'").toString(), "Rua Um");
    // A town spelled otherwise by the service is a new town.
    fake->enqueue(FakeReply::xml(RespostaSoap("ConsultaCep", Item("80030000", "CURITIBA"))));
    EXPECT_EQ(cep->Consulta(QStringLiteral("80030-000")), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.cidade").toInt(), 2);
}

TEST_F(CepTest, UnknownMalformedAndFailedLookups)
{
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP"))
        .setValue(QStringLiteral("CEP/Identificacao"), QStringLiteral("Filial 3"));
    EXPECT_EQ(cep->Consulta(QStringLiteral("80010000")), -1);
    EXPECT_EQ(cep->Consulta(QStringLiteral("8001-0000")), -1);
    EXPECT_EQ(fake->requestCount(), 0);

    fake->enqueue(FakeReply::xml(RespostaSoap("ConsultaCep", "")));
    EXPECT_EQ(cep->Consulta(QStringLiteral("99999-999")), -1);
    QString operacao;
    EXPECT_EQ(Argumentos(fake->last().body, &operacao).value("pInfo"), "Filial 3") << "the configured text";

    fake->enqueue(FakeReply::xml(
        R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body><SOAP-ENV:Fault>)"
        R"(<faultcode>Server</faultcode><faultstring>Hash inválido</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>)",
        500));
    EXPECT_EQ(cep->Consulta(QStringLiteral("80010-000")), 9);
    fake->enqueue(FakeReply::xml("<nao-soap"));
    EXPECT_EQ(cep->Consulta(QStringLiteral("80010-000")), 9);
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP"))
        .setValue(QStringLiteral("CEP/Endereco"), QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort()));
    EXPECT_EQ(cep->Consulta(QStringLiteral("80010-000")), 9);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.cep").toInt(), 0);
}

TEST_F(CepTest, AddressSearchFillsTheGrid)
{
    fake->enqueue(FakeReply::xml(RespostaSoap("ConsultaEndereco", Item("80010000", "Curitiba") + Item("80010010", "Curitiba", "Rua Dois"))));
    cep->edtEnd->SetText(QStringLiteral("Rua"));
    cep->edtMunic->SetText(QStringLiteral("Curitiba"));
    cep->edtUf->SetText(QStringLiteral("PR"));
    cep->B_LocalizaClick(nullptr);
    QString operacao;
    const auto args = Argumentos(fake->last().body, &operacao);
    EXPECT_EQ(operacao, "ConsultaEndereco@urn:U_SDM-ISDMCep");
    EXPECT_EQ(args.value("limit"), "30");
    EXPECT_EQ(args.value("endereco"), "Rua");
    EXPECT_EQ(args.value("nome_munic"), "Curitiba");
    EXPECT_EQ(args.value("uf"), "PR");
    EXPECT_EQ(args.value("bairro"), "");
    ASSERT_EQ(cep->CDS->rowCount(), 2);
    EXPECT_EQ(cep->CDS->item(1, 0)->text(), "80010-010");
    EXPECT_EQ(cep->CDS->item(1, 1)->text(), "Rua Dois");
}

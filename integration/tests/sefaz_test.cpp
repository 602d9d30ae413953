// The taxpayer-registry query against a fake electronic-document service: the request, the
// reading of the registry's reply, the one-day cache and the outcome of every failure.
#include "CadastroFixture.h"
#include "U_CEP.h"
#include "U_SEFAZ.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "StdCtrls.h"

#include <QSettings>

using namespace erp::net::testing;
using namespace erp::test;

namespace {

class SefazTest : public CadastroTest {
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        sefaz = CreateForm<TF_SEFAZ>(Application);
    }
    void TearDown() override
    {
        if (sefaz)
            sefaz->Free();
        CadastroTest::TearDown();
    }
    int Consulta(const QString &cnpj = QStringLiteral("33000167000101"), const QString &uf = QStringLiteral("SP"))
    {
        return sefaz->ConsultaCNPJ(1, cnpj, uf);
    }
    QPointer<TF_SEFAZ> sefaz;
};

}  // namespace

TEST_F(SefazTest, AsksTheServiceAndReadsAnActiveRegistration)
{
    fake->enqueue(FakeReply::xml(Resposta("111", Infcad("123456789", "1", "Carnes &amp; Cia"))));
    EXPECT_EQ(Consulta(), 0);
    const RecordedRequest r = fake->last();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/DizadazAVODoz/nfe/conscad");
    EXPECT_EQ(r.query, "grupo=grupo%261&cnpj=11222333000181&CNPJConsCad=33000167000101&UF=SP");
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), "11222333000181");
    EXPECT_EQ(r.header("grupo"), "grupo&1");
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("edoc:Edoc-Pw9").toBase64());

    const TXMLCadastro &x = sefaz->XMLCadastro;
    EXPECT_EQ(x.SituacaoRetorno, "111");
    EXPECT_EQ(x.SituacaoCadastro, "1");
    EXPECT_EQ(x.Nome, "Carnes & Cia");
    EXPECT_EQ(x.Fantasia, "Fantasia");
    EXPECT_EQ(x.IE, "123456789");
    EXPECT_EQ(x.Endereco, "Rua das Acácias, Sala 2");
    EXPECT_EQ(x.Numero, "100");
    EXPECT_EQ(x.Cidade, "São Paulo");
    EXPECT_EQ(x.CEP, "01310-100") << "digits only, then the dash";
    EXPECT_EQ(x.RegimeApuracao, "NORMAL");
    EXPECT_EQ(x.CNAE, "1011201");
    EXPECT_TRUE(x.XML.startsWith("<retConsCad"));
    EXPECT_EQ(sefaz->R_endereco1->Caption(), "Rua das Acácias, Sala 2 100 Centro São Paulo-SP");
    EXPECT_EQ(sefaz->LProgresso->Caption(), "Retorno: 111 - Consulta cadastro com uma ocorrência");
}

TEST_F(SefazTest, EveryReplyAndFailureGivesItsResult)
{
    struct Caso {
        const char *nome;
        FakeReply resposta;
        int resultado;
        QString motivo;  // "*": any non-empty text
    };
    const QString semCpl = "<ender><xLgr>Av. Brasil</xLgr><nro>1</nro><xCpl></xCpl><xBairro>B</xBairro>"
                           "<xMun></xMun><cMun>3550308</cMun><CEP>01310100</CEP></ender>";
    const QList<Caso> casos = {
        {"active", FakeReply::xml(Resposta("111", Infcad("1", "1", "A"))), 0, "Consulta cadastro com uma ocorrência"},
        {"not active", FakeReply::xml(Resposta("111", Infcad("1", "0", "A"))), 1, "*"},
        {"not registered", FakeReply::xml(Resposta("259", "", "Rejeicao: CNPJ nao cadastrado")), -1,
         "Rejeicao: CNPJ nao cadastrado"},
        {"error reply", FakeReply::text("EspdManNFeException|Falha; no EXCEPTION servidor"), 9, "Falha no  servidor"},
        {"HTTP error", FakeReply::code(500, "erro"), 9, "HTTP 500"},
        {"dropped", FakeReply::drop(), 9, "*"},
        {"malformed", FakeReply::xml("<retConsCad><cStat>"), 9, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM erp.cache_cadastro");
        fake->setFallback(c.resposta);
        EXPECT_EQ(Consulta(), c.resultado);
        if (c.motivo == "*")
            EXPECT_FALSE(sefaz->XMLCadastro.MotivoRetorno.isEmpty());
        else
            EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, c.motivo);
    }
    fake->setFallback(FakeReply::code(404));

    // An address without the town name: the town of the IBGE code in the registry's state.
    sql("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES "
        "(1, 1, 'SAO PAULO', 'SP', 3550308), (2, 2, 'OUTRA', 'RJ', 3550308)");
    sql("DELETE FROM erp.cache_cadastro");
    fake->enqueue(FakeReply::xml(Resposta("111", Infcad("1", "1", "A", semCpl))));
    EXPECT_EQ(Consulta(), 0);
    EXPECT_EQ(sefaz->XMLCadastro.Cidade, "SAO PAULO");
    EXPECT_EQ(sefaz->XMLCadastro.Endereco, "Av. Brasil") << "no trailing comma";
}

TEST_F(SefazTest, TheServiceIsNotReachedWithoutParametersOrOverPlainHttpUnlessAllowed)
{
    erp::net::DefinePermiteHttpSemTls(false);
    EXPECT_EQ(Consulta(), 9);
    EXPECT_EQ(fake->requestCount(), 0) << "Basic credentials never travel without TLS";
    EXPECT_FALSE(sefaz->XMLCadastro.MotivoRetorno.isEmpty());

    erp::net::DefinePermiteHttpSemTls(true);
    sql("UPDATE erp_nfe.parametros SET edoc_host = '127.0.0.1'");  // no scheme: https
    EXPECT_EQ(Consulta(), 9);
    EXPECT_EQ(fake->requestCount(), 0) << "TLS was spoken: the plain server read no request";

    sql("DELETE FROM erp_nfe.parametros");
    EXPECT_EQ(Consulta(), 9);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
}

TEST_F(SefazTest, RepliesAreKeptOneDayPerCnpjAndState)
{
    fake->setFallback(FakeReply::xml(Resposta("111", Infcad("1", "1", "A"))));
    sql("INSERT INTO erp.cache_cadastro (cnpj, uf, xml, data) VALUES "
        "('99', 'SP', 'velho', localtimestamp - interval '3 days')");
    EXPECT_EQ(Consulta(), 0);
    EXPECT_EQ(Consulta(), 0);
    EXPECT_EQ(fake->requestCount(), 1) << "the second query reads the cache";
    EXPECT_EQ(sql("SELECT count(*) FROM erp.cache_cadastro WHERE cnpj = '99'").toInt(), 0) << "purged";
    EXPECT_EQ(Consulta(QStringLiteral("33000167000101"), QStringLiteral("MG")), 0);
    EXPECT_EQ(fake->requestCount(), 2) << "another state asks the service";

    // A row older than a day is not used; a row without cStat is ignored.
    sql("UPDATE erp.cache_cadastro SET data = localtimestamp - interval '25 hours' WHERE uf = 'SP'");
    sql("INSERT INTO erp.cache_cadastro (cnpj, uf, xml) VALUES ('33000167000101', 'SP', '<x/>')");
    EXPECT_EQ(Consulta(), 0);
    EXPECT_EQ(fake->requestCount(), 3);
    EXPECT_EQ(sql("SELECT count(*) FROM erp.cache_cadastro WHERE uf = 'SP'").toInt(), 1) << "replaced";

    // A reply longer than 4000 characters is used but not stored.
    sql("DELETE FROM erp.cache_cadastro");
    fake->setFallback(FakeReply::xml(Resposta("111", Infcad("1", "1", QString(4000, QLatin1Char('N'))))));
    EXPECT_EQ(Consulta(), 0);
    EXPECT_EQ(sefaz->XMLCadastro.Nome.size(), 4000);
    EXPECT_EQ(sql("SELECT count(*) FROM erp.cache_cadastro").toInt(), 0);
}

TEST_F(SefazTest, SeveralRegistrationsChooseTheActiveOrTheClientsOne)
{
    sql("DELETE FROM erp_fin.cliente WHERE codigo_cliente = 7001");
    sql("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, cgc, inscricao_estadual) VALUES "
        "(7001, 'C', 'SP', '33.000.167/0001-01', '222.222')");
    const QString ender2 = "<ender><xLgr>R2</xLgr><nro>2</nro><xBairro>B2</xBairro><xMun>M2</xMun>"
                           "<CEP>01.310-100</CEP></ender>";
    struct Caso { const char *nome; QStringList sit; QStringList ies; int resultado; QString nome_; QString cep; };
    const QList<Caso> casos = {
        {"second active", {"0", "1", "0"}, {"111", "999", "333"}, 0, "N2", "01.31-0-100"},
        {"none active, client's IE", {"0", "0", "0"}, {"111", "222222", "333"}, 1, "N2", "01.31-0-100"},
        {"none active, none matching", {"0", "0", "0"}, {"111", "444", "333"}, 1, "N3", "01.31-0-100"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM erp.cache_cadastro");
        QString blocos;
        for (int i = 0; i < 3; ++i)
            blocos += Infcad(c.ies[i], c.sit[i], "N" + QString::number(i + 1), ender2);
        fake->enqueue(FakeReply::xml(Resposta("112", blocos)));
        EXPECT_EQ(Consulta(), c.resultado);
        EXPECT_EQ(sefaz->XMLCadastro.Nome, c.nome_);
        EXPECT_EQ(sefaz->XMLCadastro.CEP, c.cep) << "kept as written, dash before the sixth character";
    }
}

TEST_F(SefazTest, DialogOffersThePostalServicesAddress)
{
    QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    settings.setValue(QStringLiteral("CEP/Endereco"), fake->baseUrl() + "/cep");
    fake->route("GET", "/DizadazAVODoz/nfe/conscad", FakeReply::xml(Resposta("111", Infcad("1", "1", "A"))));
    fake->route("POST", "/cep", FakeReply::xml(
        R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>)"
        R"(<NS1:ConsultaCepResponse xmlns:NS1="urn:U_SDM-ISDMCep"><return><item><cod_munic>3550308</cod_munic>)"
        R"(<cep>01310100</cep><endereco>Avenida Paulista</endereco><uf>SP</uf><nome_munic>São Paulo</nome_munic>)"
        R"(<bairro>Bela Vista</bairro></item></return></NS1:ConsultaCepResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>)"));
    dialogs.expectModal<TF_SEFAZ>([&](TF_SEFAZ &f) {
        EXPECT_EQ(f.edDocumento->Text(), "33000167000101");
        EXPECT_FALSE(f.Panel1->isVisible());
        f.cmbUF->SetText(QStringLiteral("SP"));
        click("cxButton1");
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_EQ(f.R_endereco2->Caption(), "Avenida Paulista Bela Vista São Paulo-SP");
        EXPECT_EQ(f.LProgresso->Caption(), "Escolha o endereço e clique em \"Confirmar\".");
        click("R_endereco2");
        click("b_confirmar");
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, QStringLiteral("33000167000101")), 0);
    EXPECT_EQ(sefaz->XMLCadastro.Endereco, "Avenida Paulista");
    EXPECT_EQ(sefaz->XMLCadastro.Numero, "");
    EXPECT_EQ(sefaz->XMLCadastro.Cidade, "São Paulo");

    // A failed query asks whether to try again; No closes the dialog.
    fake->route("GET", "/DizadazAVODoz/nfe/conscad", FakeReply::code(503));
    sql("DELETE FROM erp.cache_cadastro");
    dialogs.expectModal<TF_SEFAZ>([&](TF_SEFAZ &f) {
        f.cmbUF->SetText(QStringLiteral("SP"));
        dialogs.expectMessage("Deseja efetuar nova consulta?", mrNo);
        click("cxButton1");
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, QStringLiteral("33000167000101")), 9);
}

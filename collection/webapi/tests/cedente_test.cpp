// Account and agreement of the beneficiary at the boleto web API: first registration (POST, id
// from the reply), later updates (PUT to the id), the bodies member by member and every refusal.
#include "FakePlugBoleto.h"
#include "U_PlugBoletoCedente.h"

using namespace plugboleto;
using namespace plugboleto::testing;
using erp::net::testing::FakeReply;

namespace {

class CedenteTest : public PlugBoletoTest {
protected:
    TContaPlugBoleto conta{"341", "12345", "0987", "6", "7", "CB001", "EMP'01"};
    TConvenioPlugBoleto convenio{"12", "COBRANÇA D'OESTE", "109", 1, "", 0};
};

TEST_F(CedenteTest, FirstSyncPostsAccountAndAgreementAndTakesTheirIds)
{
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"id", 321}})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"id", "654"}})));
    const TRegistroPlugBoleto c = RegistraConta(Cliente(), conta, {});
    convenio.conta = c.id.toLongLong();
    const TRegistroPlugBoleto v = RegistraConvenio(Cliente(), convenio, {});
    EXPECT_EQ(c.id, "321");
    EXPECT_EQ(v.id, "654");

    ASSERT_EQ(fake->requestCount(), 2);
    const auto rc = fake->requests().at(0), rv = fake->requests().at(1);
    EXPECT_EQ(rc.method, "POST");
    EXPECT_EQ(rc.path, "/api/v1/cedentes/contas");
    // Every member a string, in order; the agency digit is not sent; apostrophes are removed.
    EXPECT_EQ(rc.body, QByteArray(R"({"ContaCodigoBanco":"341","ContaNumero":"12345","ContaAgencia":"0987",)"
                                  R"("ContaNumeroDV":"7","ContaTipo":"CORRENTE","ContaCodigoBeneficiario":"CB001",)"
                                  R"("ContaCodigoEmpresa":"EMP01"})"));
    EXPECT_EQ(rv.method, "POST");
    EXPECT_EQ(rv.path, "/api/v1/cedentes/contas/convenios");
    EXPECT_EQ(rv.body, QByteArray(R"({"ConvenioNumero":"12","ConvenioDescricao":"COBRANÇA DOESTE","ConvenioCarteira":"109",)"
                                  R"("ConvenioEspecie":"R$","ConvenioPadraoCNAB":"400","ConvenioNumeroRemessa":"",)"
                                  R"("ConvenioReiniciarDiariamente":false,"Conta":321})"));
    EXPECT_EQ(TextoSincronizacao(c, v), c.resposta + "     " + v.resposta);
    EXPECT_TRUE(c.resposta.contains("\"id\":321"));
}

TEST_F(CedenteTest, LaterSyncsPutToTheStoredIds)
{
    fake->setFallback(FakeReply::json(RespostaSucesso(QJsonObject{{"id", 999}})));
    convenio.conta = 321;
    convenio.carteira = "";
    convenio.layoutRemessa = 3;
    convenio.numeroRemessa = "17";
    EXPECT_EQ(RegistraConta(Cliente(), conta, "321").id, "321");
    EXPECT_EQ(RegistraConvenio(Cliente(), convenio, "654").id, "654");  // the reply's id changes nothing
    ASSERT_EQ(fake->requestCount(), 2);
    EXPECT_EQ(fake->requests().at(0).method, "PUT");
    EXPECT_EQ(fake->requests().at(0).path, "/api/v1/cedentes/contas/321");
    EXPECT_EQ(fake->requests().at(0).body, MontaJsonConta(conta));
    EXPECT_EQ(fake->requests().at(1).method, "PUT");
    EXPECT_EQ(fake->requests().at(1).path, "/cobranca/api/v1/cedentes/contas/convenios/654");  // base B
    const QJsonObject corpo = Objeto(fake->requests().at(1).body);
    EXPECT_EQ(corpo.value("ConvenioCarteira").toString(), "0");
    EXPECT_EQ(corpo.value("ConvenioPadraoCNAB").toString(), "240");
    EXPECT_EQ(corpo.value("ConvenioNumeroRemessa").toString(), "17");
    EXPECT_EQ(corpo.value("Conta").toInt(), 321);
}

TEST_F(CedenteTest, LayoutsGiveTheirCnabStandard)
{
    EXPECT_EQ(PadraoCnab(0), "240");
    EXPECT_EQ(PadraoCnab(1), "400");
    EXPECT_EQ(PadraoCnab(2), "444");
    EXPECT_EQ(PadraoCnab(3), "240");
    EXPECT_THROW(PadraoCnab(4), Exception);
}

TEST_F(CedenteTest, RefusalsAndBrokenRepliesNeverGiveAnId)
{
    const QString sync = "Houve um erro ao Sincronizar a Conta e Convênio com o PlugBoleto:";
    const QString idConta = "Ocorreu um erro ao salvar o ID_CONTA_PLUGBOLETO, Verifique: ";
    struct Caso {
        const char *nome;
        FakeReply resposta;
        QString idExistente;
        QString inicio;
        QString contem;
    };
    cfg.tempoLimiteMs = 300;
    const QList<Caso> casos = {
        {"400 on POST", FakeReply::json(RespostaErro("Campo ContaNumero inválido"), 400), {}, sync, "Campo ContaNumero inválido"},
        {"403 on PUT", FakeReply::json(RespostaErro("Acesso negado"), 403), "5", sync, "Acesso negado"},
        {"500 on POST", FakeReply::text("falha interna", 500), {}, sync, "falha interna"},
        {"status erro at 200", FakeReply::json(Json(QJsonObject{{"_status", "erro"}, {"_mensagem", "Conta já cadastrada"}})), {}, idConta,
         "Conta já cadastrada"},
        {"status erro on PUT", FakeReply::json(RespostaErro("Conta inexistente")), "5", sync, "Conta inexistente"},
        {"no id", FakeReply::json(RespostaSucesso(QJsonObject{})), {}, idConta, "id"},
        {"id not a number", FakeReply::json(RespostaSucesso(QJsonObject{{"id", "abc"}})), {}, idConta, "id"},
        {"malformed JSON", FakeReply::json("{\"_status\":\"sucesso\",\"_dados\":{\"id\":"), {}, idConta, "Resposta inválida"},
        {"timeout", FakeReply::json(RespostaSucesso(QJsonObject{{"id", 1}})).delayed(1500), {}, "Falha de comunicação com o PlugBoleto",
         "tempo esgotado"},
    };
    for (const Caso &c : casos) {
        fake->enqueue(c.resposta);
        try {
            const auto r = RegistraConta(Cliente(), conta, c.idExistente);
            ADD_FAILURE() << c.nome << ": accepted with id " << r.id.toStdString();
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(c.inicio)) << c.nome << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.contem)) << c.nome << ": " << e.Message().toStdString();
        }
    }
    // The agreement's failures name its own column; an unsynchronised account sends nothing.
    cfg.tempoLimiteMs = 5000;
    fake->clearRequests();
    convenio.conta = 0;
    EXPECT_THROW(RegistraConvenio(Cliente(), convenio, {}), Exception);
    EXPECT_EQ(fake->requestCount(), 0);
    convenio.conta = 9;
    fake->enqueue(FakeReply::json(Json(QJsonObject{{"_status", "erro"}, {"_mensagem", "x"}})));
    try {
        RegistraConvenio(Cliente(), convenio, {});
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith("Ocorreu um erro ao salvar o ID_CONVENIO_PLUGBOLETO, Verifique: "));
    }
}

}  // namespace

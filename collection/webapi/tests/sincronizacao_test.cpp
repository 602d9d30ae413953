// "Sincronizar" of the collection-parameter homologation on the database: the account and the
// agreement registered at the fake service, their ids stored, and the sync recorded.
#include "FakePlugBoleto.h"
#include "U_HomologacaoServicos.h"
#include "U_PlugBoletoSincronizacao.h"
#include "UiDataBaseFixture.h"

using namespace plugboleto;
using namespace plugboleto::testing;
using erp::net::testing::FakeReply;

namespace {

class SincronizacaoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<erp::net::testing::FakeHttpServer>();
        cfg.urlBase = fake->baseUrl();
        cfg.urlBaseCobranca = fake->baseUrl() + "/cobranca";
        cfg.cnpjSh = "11222333000181";
        cfg.tokenSh = kTokenSh;
        cfg.cnpjCedente = "44555666000199";
        Local("DELETE FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9301");
        Local("DELETE FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = 9201");
        Local("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9101");
        Local("DELETE FROM erp_fin.agencia WHERE codigo_banco = 341 AND codigo_agencia = '0987'");
        Local("INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia) VALUES (341, '0987', '1')");
        Local("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
              " codigo_empresa, codigo_cedente) VALUES (9101, '12345', '6', 341, '0987', 1, 'CB001')");
        Local("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (9201, 'COBRANÇA D''OESTE')");
        Local("INSERT INTO erp_fin.parametros_cobranca (sequencial_parametro_cobranca, codigo_empresa, sequencial_conta_corrente,"
              " codigo_carteira, id_especie_cobranca, layout_remessa) VALUES (9301, 1, 9101, 109, 9201, 0)");
    }
    void TearDown() override
    {
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
        UiDataBaseTest::TearDown();
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }

    QTemporaryDir pasta;
    std::unique_ptr<erp::net::testing::FakeHttpServer> fake;
    TConfiguracaoPlugBoleto cfg;
};

TEST_F(SincronizacaoTest, FirstSyncRegistersThenLaterSyncsUpdate)
{
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"id", 321}})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"id", 654}})));
    dialogs.expectMessage("Dados Sincronizados com Sucesso!");
    TServicosPlugBoleto servicos(cfg);
    servicos.SincronizaConta(9301);

    ASSERT_EQ(fake->requestCount(), 2);
    EXPECT_EQ(fake->requests().at(0).method, "POST");
    EXPECT_EQ(fake->requests().at(0).body, QByteArray(R"({"ContaCodigoBanco":"341","ContaNumero":"12345","ContaAgencia":"0987",)"
                                                      R"("ContaNumeroDV":"6","ContaTipo":"CORRENTE","ContaCodigoBeneficiario":"CB001",)"
                                                      R"("ContaCodigoEmpresa":"1"})"));
    EXPECT_EQ(fake->requests().at(1).body, QByteArray(R"({"ConvenioNumero":"9201","ConvenioDescricao":"COBRANÇA DOESTE",)"
                                                      R"("ConvenioCarteira":"109","ConvenioEspecie":"R$","ConvenioPadraoCNAB":"240",)"
                                                      R"("ConvenioNumeroRemessa":"","ConvenioReiniciarDiariamente":false,"Conta":321})"));
    EXPECT_EQ(Texto("SELECT id_conta_plugboleto FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9101"), "321");
    EXPECT_EQ(Texto("SELECT id_convenio_plugboleto FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = 9201"), "654");
    EXPECT_EQ(Texto("SELECT nome_arquivo_sync FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9301"),
              "arq_json_sincronizacao.txt_9301");
    EXPECT_EQ(Texto("SELECT arquivo_sync FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9301"),
              QString::fromUtf8(RespostaSucesso(QJsonObject{{"id", 321}})) + "     " + QString::fromUtf8(RespostaSucesso(QJsonObject{{"id", 654}})));
    EXPECT_FALSE(Texto("SELECT usuario_sincronizacao FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9301").isEmpty());
    EXPECT_FALSE(Local("SELECT data_sincronizacao FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9301").isNull());

    // Second sync: PUT to the stored ids, nothing changes them.
    fake->clearRequests();
    fake->setFallback(FakeReply::json(RespostaSucesso(QJsonObject{{"id", 1}})));
    dialogs.expectMessage("Dados Sincronizados com Sucesso!");
    servicos.SincronizaConta(9301);
    ASSERT_EQ(fake->requestCount(), 2);
    EXPECT_EQ(fake->requests().at(0).method, "PUT");
    EXPECT_EQ(fake->requests().at(0).path, "/api/v1/cedentes/contas/321");
    EXPECT_EQ(fake->requests().at(1).method, "PUT");
    EXPECT_EQ(fake->requests().at(1).path, "/cobranca/api/v1/cedentes/contas/convenios/654");
    EXPECT_EQ(Texto("SELECT id_conta_plugboleto FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9101"), "321");
}

TEST_F(SincronizacaoTest, AFailedAgreementKeepsTheAccountAndRecordsNoSync)
{
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"id", 321}})));
    fake->enqueue(FakeReply::json(RespostaErro("Carteira inválida"), 400));
    TServicosPlugBoleto servicos(cfg);
    try {
        servicos.SincronizaConta(9301);
        FAIL() << "the failed sync was reported as done";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith("Houve um erro ao Sincronizar a Conta e Convênio com o PlugBoleto:"));
        EXPECT_TRUE(e.Message().contains("Carteira inválida"));
    }
    EXPECT_EQ(Texto("SELECT id_conta_plugboleto FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9101"), "321");
    EXPECT_TRUE(Local("SELECT id_convenio_plugboleto FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = 9201").isNull());
    EXPECT_TRUE(Local("SELECT nome_arquivo_sync FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9301").isNull());

    // The screen reaches the service through the homologation's interface once it is installed.
    InstalaServicosPlugBoleto();
    EXPECT_NE(dynamic_cast<TServicosPlugBoleto *>(&HomologacaoServicos()), nullptr);
    InstalaHomologacaoServicos(nullptr);
}

}  // namespace

// Configuration, keyed lookups, company facts and sequences, on the real database.
#include "Currency.h"
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>

namespace {

// Rows every test of this program may read.
class ConsultasTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        erp::test::sql(QString::fromUtf8(
            "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES"
            " (1, 'Frigorífico Ação Ltda', 'FRIG'), (2, 'Outra S/A', NULL)"));
        erp::test::sql("INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES"
                       " (10, 100, 'Cliente Ativo', 1), (11, 101, 'Cliente Inativo', 0),"
                       " (12, 102, 'Cliente Sem Codigo', 1)");
        erp::test::sql("INSERT INTO erp.parameters (name) VALUES ('Planta Norte'), ('Matriz')");
    }
};

}  // namespace

TEST_F(ConsultasTest, RetornaConfiguracaoReadsOneColumnOfTheOneRow)
{
    EXPECT_TRUE(RetornaConfiguracao("ativa_log_auditoria").isNull()) << "no row yet";
    Local("INSERT INTO erp.config_erp (ativa_log_auditoria, calculo_faturamento) VALUES (0, 'METODO_C')");
    EXPECT_EQ(RetornaConfiguracao("ATIVA_LOG_AUDITORIA").toInt(), 0);
    EXPECT_EQ(RetornaConfiguracao(" calculo_faturamento ").toString(), "METODO_C");
    EXPECT_TRUE(RetornaConfiguracao("imprime_duplicata").isNull());
    try {
        RetornaConfiguracao("coluna_que_nao_existe");
        FAIL() << "an unknown column must raise";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "42703");
    }
    EXPECT_THROW(RetornaConfiguracao("ativa_log_auditoria FROM erp.erp_session --"), EDatabaseError);
    EXPECT_THROW(RetornaConfiguracao("(SELECT c_value FROM erp.erp_session)"), EDatabaseError);
    Local("DELETE FROM erp.config_erp");
}

TEST_F(ConsultasTest, RetornaCampoBindsTheKeyAndAnswersTheFirstColumn)
{
    struct Case {
        const char *name;
        QVariant chave;
        QVariant esperado;
    } cases[] = {
        {"integer key", 1, QString::fromUtf8("Frigorífico Ação Ltda")},
        {"text key read as the column's type", QString("2"), QString("Outra S/A")},
        {"floating key with a decimal point", 2.0, QString("Outra S/A")},
        {"no row", 99, QVariant()},
        {"Null key matches nothing", QVariant(), QVariant()},
        {"empty text is Null", QString(""), QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant valor = RetornaCampo("erp_fis.empresa", "razao_social", "codigo_empresa", c.chave);
        EXPECT_EQ(valor.isNull(), c.esperado.isNull());
        if (!c.esperado.isNull()) {
            EXPECT_EQ(valor.toString(), c.esperado.toString());
        }
    }
}

TEST_F(ConsultasTest, RetornaCampoWithSeveralTablesAJoinAndBoundParameters)
{
    Local("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url) VALUES (1, 'Cielo', 'https://x')");
    Local("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, frequencia)"
          " VALUES (5, 1, 'Token', 7), (6, 1, 'Captura', 9)");
    EXPECT_EQ(RetornaCampo("erp_mat.integracao_api a, erp_mat.integracao_recurso r", "MAX(NVL(r.frequencia, 0))",
                           "a.id_integracao_api", 1, "r.id_integracao_api = a.id_integracao_api")
                  .toInt(),
              9);
    EXPECT_EQ(RetornaCampo("erp_mat.integracao_recurso", "nome_recurso", "id_integracao_api", 1,
                           "frequencia = :FREQUENCIA", {{"FREQUENCIA", 7}})
                  .toString(),
              "Token");
    // A date key travels as ISO text, whatever the session's date order.
    Local("UPDATE erp_mat.integracao_api SET validade_token = '2026-03-04 10:20:30'");
    EXPECT_EQ(RetornaCampo("erp_mat.integracao_api", "nome", "validade_token",
                           QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)))
                  .toString(),
              "Cielo");
    Local("DELETE FROM erp_mat.integracao_recurso");
    Local("DELETE FROM erp_mat.integracao_api");
}

TEST_F(ConsultasTest, FragmentsOfAnotherShapeAreRefusedBeforeAnyStatement)
{
    struct Case {
        const char *name, *tabela, *coluna, *chave, *condicao;
    } cases[] = {
        {"value spliced into the condition", "erp_fis.empresa", "razao_social", "codigo_empresa", "razao_social = 'x'"},
        {"second statement", "erp_fis.empresa", "razao_social", "codigo_empresa", "1 = 1; DELETE FROM erp_fis.empresa"},
        {"subquery as column", "erp_fis.empresa", "(SELECT c_value FROM erp.erp_session)", "codigo_empresa", ""},
        {"union in the table text", "erp_fis.empresa UNION SELECT 1", "razao_social", "codigo_empresa", ""},
        {"comment in the key column", "erp_fis.empresa", "razao_social", "codigo_empresa --", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(RetornaCampo(c.tabela, c.coluna, c.chave, 1, c.condicao), EDatabaseError);
        EXPECT_THROW(RetornaRegistro(c.tabela, c.coluna, c.chave, 1, c.condicao), EDatabaseError);
    }
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp_fis.empresa").toInt(), 2);
}

TEST_F(ConsultasTest, RetornaRegistroListsTheColumnsOfTheFirstRow)
{
    std::unique_ptr<TParams> registro = RetornaRegistro("erp_fis.empresa", "*", "codigo_empresa", 2);
    ASSERT_TRUE(registro);
    TParam *codigo = registro->ParamByName("CODIGO_EMPRESA");
    EXPECT_EQ(codigo->DataType(), ftInteger);
    EXPECT_EQ(codigo->ParamType(), ptInputOutput);
    EXPECT_EQ(codigo->Value(), QVariant(QString("2"))) << "the value is the column's text";
    EXPECT_EQ(codigo->AsInteger(), 2);
    EXPECT_EQ(registro->ParamByName("RAZAO_SOCIAL")->AsString(), "Outra S/A");
    TParam *ramo = registro->ParamByName("RAMO_ATIVIDADE");
    EXPECT_FALSE(ramo->IsNull()) << "Null comes as an empty text";
    EXPECT_EQ(ramo->Value(), QVariant(QString("")));
    EXPECT_EQ(registro->ParamByName("LOGOTIPO")->DataType(), ftBlob);

    // Numbers with the decimal comma, dates in the short date format, each as text.
    std::unique_ptr<TParams> calculado = RetornaRegistro("erp_fis.empresa", "codigo_empresa / 4.0 AS quarto, current_date AS hoje",
                               "codigo_empresa", 2);
    ASSERT_TRUE(calculado);
    EXPECT_EQ(calculado->ParamByName("QUARTO")->DataType(), ftFMTBcd);
    EXPECT_EQ(calculado->ParamByName("QUARTO")->Value(), QVariant(QString("0,5")));
    EXPECT_EQ(calculado->ParamByName("HOJE")->DataType(), ftDate);
    EXPECT_EQ(calculado->ParamByName("HOJE")->AsString(), QDate::currentDate().toString("dd/MM/yyyy"));

    // Passed on as a value, each parameter is bound as the text it holds.
    TQuery eco;
    eco.SQL.SetText("SELECT :R::text AS r, :Q::text AS q");
    TParam *r = eco.ParamByName("R");
    TParam *q = eco.ParamByName("Q");
    r->Assign(*ramo);
    r->SetName("R");
    q->Assign(*calculado->ParamByName("QUARTO"));
    q->SetName("Q");
    eco.Open();
    EXPECT_TRUE(eco.FieldByName("R")->IsNull()) << "an empty text travels as Null";
    EXPECT_EQ(eco.FieldByName("Q")->AsString(), "0,5");

    EXPECT_EQ(RetornaRegistro("erp_fis.empresa", "*", "codigo_empresa", 99), nullptr);
    EXPECT_EQ(RetornaRegistro("erp_fis.empresa", "*", "codigo_empresa", QVariant()), nullptr);
}

TEST_F(ConsultasTest, CompanyInstallationAndEntityFacts)
{
    EXPECT_EQ(NomeDaEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeDaEmpresa(-3), "<Todas>");
    EXPECT_EQ(NomeDaEmpresa(1), QString::fromUtf8("FRIGORÍFICO AÇÃO LTDA"));
    EXPECT_EQ(NomeDaEmpresa(7), "");
    EXPECT_EQ(NomeInstalacao(), "MATRIZ");
    EXPECT_EQ(RamoAtividadeEmpresa(1), "FRIG");
    EXPECT_EQ(RamoAtividadeEmpresa(2), "");
    EXPECT_EQ(RamoAtividadeEmpresa(7), "");
    EXPECT_EQ(EntidadeAtiva(10), 1);
    EXPECT_EQ(EntidadeAtiva(11), 0);
    EXPECT_EQ(EntidadeAtiva(99), 0);
}

TEST_F(ConsultasTest, RecursoIntegracaoConfiguradoMatchesNamesInCapitals)
{
    Local("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url) VALUES"
          " (1, 'Checkout Cielo', 'https://cielo'), (2, 'Webhook 100%', 'https://w'), (3, 'Ravex', NULL)");
    Local("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) VALUES"
          " (1, 1, 'CapturarTransacao'), (2, 2, 'Reclassificacao'), (3, 3, 'Authenticate')");
    struct Case {
        const char *name, *api, *recurso;
        bool configurado;
    } cases[] = {
        {"name contained, capitals ignored", "cielo", "capturartransacao", true},
        {"resource of another API", "Cielo", "Reclassificacao", false},
        {"percent sign is a plain character", "100%", "Reclassificacao", true},
        {"underscore is a plain character", "Webhook_", "Reclassificacao", false},
        {"API without address", "Ravex", "Authenticate", false},
        {"no API name: any API", "", "Reclassificacao", true},
        {"no resource name", "Cielo", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecursoIntegracaoConfigurado(c.api, c.recurso), c.configurado);
    }
    Local("DELETE FROM erp_mat.integracao_recurso");
    Local("DELETE FROM erp_mat.integracao_api");
}

TEST_F(ConsultasTest, TraduzMensagemErroKeepsTheTextWhenThePackageHasNothing)
{
    EXPECT_EQ(TraduzMensagemErro("ERROR:  ORA-20001: Pedido bloqueado\n(P0001)"), "Pedido bloqueado");
    EXPECT_EQ(TraduzMensagemErro("   "), "   ");
    EXPECT_EQ(TraduzMensagemErro(""), "");
}

TEST_F(ConsultasTest, ProximoSequencialTrimsTheNameAndNamesItWhenMissing)
{
    Local("CREATE SEQUENCE erp.sq_teste_consultas START 41");
    EXPECT_EQ(ProximoSequencial("  ERP.SQ_TESTE_CONSULTAS "), 41);
    EXPECT_EQ(ProximoSequencial("erp.sq_teste_consultas"), 42);

    const char *naoSequencias[] = {"  erp.sq_nao_existe  ", "esquema_nao_existe.sq_x", "erp.config_erp",
                                   "erp.sq_x; DROP TABLE erp.config_erp", "a.b.c"};
    for (const char *nome : naoSequencias) {
        SCOPED_TRACE(nome);
        try {
            ProximoSequencial(nome);
            FAIL() << "accepted";
        } catch (const EDatabaseError &) {
            FAIL() << "a missing sequence is a plain error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("Sequence %1 não existe!").arg(QString(nome).trimmed()));
        }
    }
}

TEST_F(ConsultasTest, ProximoSequencialPassesOtherFailuresOn)
{
    // A sequence the application role may not use: the failure is about rights, not existence.
    erp::test::sql("CREATE SEQUENCE erp.sq_restrita");
    erp::test::sql("REVOKE ALL ON erp.sq_restrita FROM erp_user");
    LoginDeTeste login("sequencia");
    QSqlDatabase outra = erp::test::TestDatabase::instance().open("login_sequencia", login.nome, login.senha);
    ASSERT_TRUE(outra.isOpen());
    database.reset();
    TDatabase dataBase;
    dataBase.Attach(outra);
    try {
        ProximoSequencial("erp.sq_restrita");
        FAIL() << "accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "42501");
    }
}

TEST_F(ConsultasTest, LogotipoEmpresaOfTheSessionCompanyOrNothing)
{
    QImage desenho(8, 5, QImage::Format_RGB32);
    desenho.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    desenho.save(&buffer, "PNG");
    QSqlQuery grava(conexao);
    grava.prepare("UPDATE erp_fis.empresa SET logotipo = :logo WHERE codigo_empresa = 1");
    grava.bindValue(":logo", png);
    ASSERT_TRUE(grava.exec());
    Local("UPDATE erp_fis.empresa SET logotipo = '\\x00010203'::bytea WHERE codigo_empresa = 2");

    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "no session company";
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    std::unique_ptr<QImage> logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(8, 5));
    EXPECT_EQ(logo->pixelColor(0, 0), QColor(Qt::red));
    Local("SELECT erp.pkg_erp__set_empresa(2)");
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "not a picture";
    Local("SELECT erp.pkg_erp__set_empresa(7)");
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "no such company";

    database.reset();  // no "Data_Base" at all: the failure stays inside
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
    Local("UPDATE erp_fis.empresa SET logotipo = NULL");
    Local("SELECT erp.pkg_erp__set_empresa(NULL)");
}

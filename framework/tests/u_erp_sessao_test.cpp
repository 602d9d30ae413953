// Session facts and the hand-over of the host's parameters, on the real database.
#include "DataBaseFixture.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "U_ERP_Sessao.h"

#include <QThread>

class SessaoTest : public DataBaseTest {};

TEST_F(SessaoTest, EmpresaAtualIsNullUntilTheSessionCompanyIsSet)
{
    EXPECT_TRUE(EmpresaAtual().isNull());
    Local("SELECT erp.pkg_erp__set_empresa(3)");
    EXPECT_EQ(EmpresaAtual().toInt(), 3);
}

TEST_F(SessaoTest, UserIsTheLoginUpperCaseEvenWithTheApplicationRoleEnabled)
{
    LoginDeTeste login("usuario");
    QSqlDatabase outra = erp::test::TestDatabase::instance().open("login_usuario", login.nome, login.senha);
    ASSERT_TRUE(outra.isOpen());
    QSqlQuery(outra).exec("SET ROLE erp_user");
    database.reset();  // "Data_Base" now names the login's session
    TDatabase dataBase;
    dataBase.Attach(outra);

    EXPECT_EQ(UsuarioAtual(), login.nome.toUpper());
    QSqlQuery oid(outra);
    oid.exec(QStringLiteral("SELECT oid FROM pg_roles WHERE rolname = '%1'").arg(login.nome));
    ASSERT_TRUE(oid.next());
    EXPECT_EQ(CodigoUsuarioAtual(), oid.value(0).toLongLong());
}

TEST_F(SessaoTest, ServerClockIsTheWallClockNotTheTransactionStart)
{
    database->StartTransaction();
    const TDateTime inicioTransacao = QDateTimeToDateTime(Local("SELECT date_trunc('second', localtimestamp)").toDateTime());
    QThread::msleep(1300);
    const TDateTime servidor = DataHoraServidor();
    database->Rollback();
    // Whole seconds apart; compared in milliseconds, not as fractions of a day.
    EXPECT_GE(DateTimeToQDateTime(inicioTransacao).msecsTo(DateTimeToQDateTime(servidor)), 1000);
    EXPECT_LT(qAbs(servidor - Now()), 60.0 / 86400);  // same time zone as the workstation
    EXPECT_EQ(DateTimeToQDateTime(servidor).time().msec(), 0) << "whole seconds";
}

TEST_F(SessaoTest, LeParametrosSessaoReadsInOrderAndConsumesTheRows)
{
    Local("INSERT INTO erp.erp_session (name, n_value, c_value) VALUES"
          " ('*BDE*USER NAME', 2, 'demo'),"
          " ('*BDE*SERVER NAME', 1, 'erp_demo'),"
          " ('*BDE*PASSWORD', 3, 'segredo'),"
          " ('*BDE*LANGUAGE', 5, '2'),"
          " ('*BDE*LANGUAGE', 4, '3'),"
          " ('*BDE*X*BDE*Y', 6, 'v'),"
          " ('*BDE*VAZIO', 7, NULL),"
          " ('OUTRO', 0, 'fica')");
    EXPECT_EQ(LeParametrosSessao(), "SERVER NAME=erp_demo\nUSER NAME=demo\nPASSWORD=segredo\n"
                                    "LANGUAGE=3\nLANGUAGE=2\nXY=v\nVAZIO=");
    EXPECT_EQ(Local("SELECT count(*) FROM erp.erp_session WHERE name LIKE '*BDE*%'").toInt(), 0);
    EXPECT_EQ(Local("SELECT c_value FROM erp.erp_session WHERE name = 'OUTRO'").toString(), "fica");
    EXPECT_EQ(LeParametrosSessao(), "");  // consumed: a second read finds nothing
}

TEST_F(SessaoTest, SessionRowsArePrivateToTheSessionThatWroteThem)
{
    // Another session (the test helper's connection) leaves its own parameters.
    erp::test::sql("INSERT INTO erp.erp_session (name, n_value, c_value) VALUES ('*BDE*PASSWORD', 1, 'alheia')");
    Local("INSERT INTO erp.erp_session (name, n_value, c_value) VALUES ('*BDE*PASSWORD', 1, 'minha')");

    EXPECT_EQ(LeParametrosSessao(), "PASSWORD=minha");
    // The other session's row is neither read nor deleted, and it still sees only its own.
    EXPECT_EQ(erp::test::sql("SELECT string_agg(c_value, ',') FROM erp.erp_session").toString(), "alheia");
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.erp_session_dados WHERE name LIKE '*BDE*%'").toInt(), 1);
    erp::test::sql("DELETE FROM erp.erp_session");
}

TEST_F(SessaoTest, TheApplicationRoleCannotReachTheBaseTableOfTheSessionRows)
{
    LoginDeTeste login("base");
    QSqlDatabase outra = erp::test::TestDatabase::instance().open("login_base", login.nome, login.senha);
    ASSERT_TRUE(outra.isOpen());
    QSqlQuery q(outra);
    EXPECT_FALSE(q.exec("SELECT * FROM erp.erp_session_dados"));
    EXPECT_EQ(q.lastError().nativeErrorCode(), "42501");
    EXPECT_TRUE(q.exec("SELECT * FROM erp.erp_session"));
}

TEST(Idioma, OnlyOneTwoOrThreeAreLanguages)
{
    struct Case {
        int pedido, ativo;
    } cases[] = {{2, idEspanhol}, {3, idIngles}, {1, idPortugues}, {0, idPortugues}, {4, idPortugues}, {-2, idPortugues}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pedido);
        DefineIdiomaAtivo(idIngles);
        DefineIdiomaAtivo(c.pedido);
        EXPECT_EQ(IdiomaAtivo(), c.ativo);
    }
}

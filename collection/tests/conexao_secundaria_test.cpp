// The secondary connection: a session of its own, opened from the settings (or from the host's
// connection for what they leave out), with the password only for the connect; its set-up,
// sequences, company and the daily log file.
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Global_Library.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class ConexaoSecundariaTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
        QSettings("Brumalis", "ModFinanceiro").clear();
        const QSqlDatabase h = conexao;
        database->Params.SetValues("HOST", h.hostName());
        database->Params.SetValues("SERVER NAME", h.databaseName());
        database->Params.SetValues("DEFAULT COMPANY", "2");
    }
    void Define(const QString &chave, const QString &valor)
    {
        QSettings s("Brumalis", "ModFinanceiro");
        s.setValue("ConexaoSecundaria/" + chave, valor);
    }
    // A value read on the secondary connection.
    QVariant Le(TGlobal_Library &g, const QString &sql)
    {
        TQuery q;
        q.SetDatabaseName(g.DBXConnection->DatabaseName());
        q.SQL.SetText(sql);
        q.Open();
        return q.Fields[0]->Value();
    }
    QTemporaryDir pasta;
};

TEST_F(ConexaoSecundariaTest, OpensASessionOfItsOwnFromTheSettingsAndForgetsThePassword)
{
    LoginDeTeste login("sec");
    Define("usuario", login.nome.toUpper());
    Define("senha", login.senha);
    TGlobal_Library g;
    EXPECT_FALSE(g.SQLconectionThreads->Connected());
    EXPECT_EQ(g.UsuarioConexaoSecundaria(), login.nome.toUpper());
    EXPECT_EQ(g.DBXConnection->Params.Values("PASSWORD"), "") << "kept only for the connect";
    EXPECT_NE(Le(g, "SELECT pg_backend_pid()").toInt(), Local("SELECT pg_backend_pid()").toInt());
    EXPECT_EQ(Le(g, "SELECT current_user::text").toString(), "erp_user") << "the application role";
    EXPECT_EQ(Le(g, "SELECT erp.pkg_erp__get_empresa()").toInt(), 2) << "the host's DEFAULT COMPANY";
    EXPECT_EQ(Le(g, "SELECT current_setting('datestyle')").toString(), "ISO, DMY");
    // The password left the settings for a file only its owner may read.
    EXPECT_FALSE(QSettings("Brumalis", "ModFinanceiro").contains("ConexaoSecundaria/senha"));
    QFile segredo(pasta.filePath("Brumalis/ModFinanceiro-ConexaoSecundaria.senha"));
    ASSERT_TRUE(segredo.exists());
    EXPECT_EQ(segredo.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

    // A transaction open on the host's session is not the secondary's.
    Local("BEGIN");
    Local("CREATE TEMP TABLE t_local (n integer)");
    EXPECT_THROW(Le(g, "SELECT count(*) FROM t_local"), EDatabaseError);
    Local("ROLLBACK");

    g.SetEmpresa(7);
    EXPECT_EQ(Le(g, "SELECT erp.pkg_erp__get_empresa()").toInt(), 7);
    g.DBXConnection->Close();
}

TEST_F(ConexaoSecundariaTest, WrongPasswordIsRefusedAndNotKept)
{
    LoginDeTeste login("err");
    Define("usuario", login.nome);
    Define("senha", "errada");
    TGlobal_Library g;
    EXPECT_THROW(g.Conecta(), EDatabaseError);
    EXPECT_FALSE(g.DBXConnection->Connected());
    EXPECT_EQ(g.DBXConnection->Params.Values("PASSWORD"), "");
    EXPECT_EQ(g.DBXConnection->Params.Text().contains("errada"), false);
}

TEST_F(ConexaoSecundariaTest, WithoutSettingsTheHostsLoginIsUsedForTheConnectOnly)
{
    LoginDeTeste login("host");
    database->Params.SetValues("USER NAME", login.nome);
    database->Params.SetValues("PASSWORD", login.senha);
    database->Params.SetValues("DEFAULT COMPANY", "x");
    TGlobal_Library g;
    EXPECT_EQ(g.UsuarioConexaoSecundaria(), login.nome.toUpper());
    EXPECT_EQ(g.DBXConnection->Params.Values("PASSWORD"), "");
    EXPECT_EQ(Le(g, "SELECT erp.pkg_erp__get_empresa()").toInt(), 0) << "a company that is no number";
    g.DBXConnection->Close();
}

TEST_F(ConexaoSecundariaTest, SequencesAndTheirMessage)
{
    LoginDeTeste login("seq");
    Define("usuario", login.nome);
    Define("senha", login.senha);
    erp::test::sql("DROP SEQUENCE IF EXISTS erp_fin.t_sq_sec");
    erp::test::sql("CREATE SEQUENCE erp_fin.t_sq_sec START 41");
    erp::test::sql("GRANT USAGE ON SEQUENCE erp_fin.t_sq_sec TO erp_user");
    TGlobal_Library g;
    EXPECT_EQ(g.ProximoValorSequencia("  erp_fin.t_sq_sec "), 41);
    EXPECT_EQ(g.ProximoValorSequencia("erp_fin.t_sq_sec"), 42);
    for (const char *nome : {"erp_fin.nao_existe", "erp_fin.banco", "x; DROP TABLE y"}) {
        SCOPED_TRACE(nome);
        try {
            g.ProximoValorSequencia(QString(" %1 ").arg(nome));
            ADD_FAILURE() << "accepted";
        } catch (const EDatabaseError &e) {
            ADD_FAILURE() << e.Message().toStdString();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString("Sequence %1 não existe!").arg(nome));
        }
    }
    g.DBXConnection->Close();
    erp::test::sql("DROP SEQUENCE erp_fin.t_sq_sec");
}

TEST_F(ConexaoSecundariaTest, SaveLogWritesOneDailyFile)
{
    TGlobal_Library g;
    g.PastaLog = pasta.filePath("LogPDV/sub");
    g.SaveLog("INICIO do envio", "Envio_");
    g.SaveLog("titulo 10 enviado", "Envio_");
    g.SaveLog("FIM do envio", "Envio_");
    g.SaveLog("outro");
    const QString dia = QDate::currentDate().toString("yyMMdd");
    QFile f(pasta.filePath("LogPDV/sub/Envio_" + dia + ".txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0], "INICIO do envio");
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - titulo 10 enviado$").match(linhas[1]).hasMatch())
        << linhas[1].toStdString();
    EXPECT_EQ(linhas[2], "FIM do envio");
    EXPECT_EQ(linhas[3], "");
    EXPECT_TRUE(QFile::exists(pasta.filePath("LogPDV/sub/Notificacoes_" + dia + ".txt")));

    // A folder that cannot be created: nothing is written, nothing raised.
    QFile bloqueio(pasta.filePath("arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    g.PastaLog = pasta.filePath("arquivo/LogPDV");
    EXPECT_NO_THROW(g.SaveLog("x"));
}

}  // namespace

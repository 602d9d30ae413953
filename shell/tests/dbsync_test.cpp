// The hand-over of the host's connection (DBSync), the connection of its own with its
// after-connect steps, and LibExit.
#include "Exceptions.h"
#include "Forms.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "U_DataModule_Library.h"
#include "U_Erro.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"
#include "U_ERP_Sessao.h"
#include "U_Library.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class DBSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = erp::test::TestDatabase::instance().open(QStringLiteral("host"));
        ASSERT_TRUE(host.isOpen());
    }
    void TearDown() override
    {
        LibraryExit();
        Host("DELETE FROM erp.erp_session");
    }

    // Runs `sql` on the host's session.
    QVariant Host(const QString &sql)
    {
        QSqlQuery q(host);
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().databaseText().toStdString();
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }
    // What the host leaves before it calls DBSync: "*BDE*" + each name, in the given order.
    void Deixa(const QList<QPair<QString, QString>> &parametros)
    {
        int ordem = 0;
        for (const auto &[nome, valor] : parametros) {
            QSqlQuery q(host);
            q.prepare("INSERT INTO erp.erp_session (name, n_value, c_value) VALUES (:n, :o, :v)");
            q.bindValue(":n", "*BDE*" + nome);
            q.bindValue(":o", ++ordem);
            q.bindValue(":v", valor);
            ASSERT_TRUE(q.exec()) << q.lastError().databaseText().toStdString();
        }
    }
    QStringList Parametros() const { return DataModule_Library->Database1->Params.Lines(); }

    QSqlDatabase host;
};

}  // namespace

TEST_F(DBSyncTest, ReplacesTheParametersWithTheHostsAndChoosesTheLanguage)
{
    struct Case {
        const char *name;
        const char *language;  // nullptr: no LANGUAGE row
        int idioma;
    } cases[] = {
        {"Spanish", "2", idEspanhol}, {"English with blanks", " 3 ", idIngles}, {"missing", nullptr, idPortugues},
        {"not a number", "pt", idPortugues}, {"out of range", "7", idPortugues},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QPair<QString, QString>> parametros{{"SERVER NAME", "erp_demo"}, {"USER NAME", "demo"},
                                                  {"PASSWORD", "segredo"}};
        if (c.language)
            parametros.append(qMakePair(QString("LANGUAGE"), QString(c.language)));
        Deixa(parametros);
        DefineIdiomaAtivo(idIngles);
        LibraryDBSync(&host);

        QStringList esperado{"SERVER NAME=erp_demo", "USER NAME=demo", "PASSWORD=segredo"};
        if (c.language)
            esperado.append(QString("LANGUAGE=") + c.language);
        EXPECT_EQ(Parametros(), esperado);
        EXPECT_EQ(IdiomaAtivo(), c.idioma);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), c.idioma);
        EXPECT_EQ(Host("SELECT count(*) FROM erp.erp_session").toInt(), 0);
        EXPECT_TRUE(DataModule_Library->Database1->Attached());
    }
}

TEST_F(DBSyncTest, QueriesOfTheLibraryRunOnTheHostsSessionAndTransaction)
{
    LibraryDBSync(&host);
    Host("BEGIN");
    Host("SELECT erp.pkg_erp__set_empresa(8)");
    EXPECT_EQ(EmpresaAtual().toInt(), 8) << "the host's session state";
    TQuery q;
    q.SQL.SetText("INSERT INTO erp.erp_session (name, n_value, c_value) VALUES ('X', 1, 'da biblioteca')");
    q.ExecSQL();
    Host("ROLLBACK");
    EXPECT_EQ(Host("SELECT count(*) FROM erp.erp_session").toInt(), 0) << "the host's rollback undid it";
}

TEST_F(DBSyncTest, ASecondHandOverEmptiesTheListAndDuplicatesKeepTheirOrder)
{
    Deixa({{"LANGUAGE", "2"}, {"X*BDE*Y", "1"}, {"LANGUAGE", "3"}});
    LibraryDBSync(&host);
    EXPECT_EQ(Parametros(), (QStringList{"LANGUAGE=2", "XY=1", "LANGUAGE=3"}));
    EXPECT_EQ(DataModule_Library->Database1->Params.Values("LANGUAGE"), "2");
    EXPECT_EQ(IdiomaAtivo(), idEspanhol);

    LibraryDBSync(&host);
    EXPECT_TRUE(Parametros().isEmpty()) << "the rows were consumed: nothing is restored";
    EXPECT_EQ(IdiomaAtivo(), idPortugues);
}

TEST_F(DBSyncTest, AFailingHandOverKeepsParametersAndLanguage)
{
    Deixa({{"USER NAME", "demo"}, {"LANGUAGE", "2"}});
    LibraryDBSync(&host);
    Deixa({{"USER NAME", "outro"}, {"LANGUAGE", "3"}});
    Host("BEGIN");
    Host("ALTER VIEW erp.erp_session RENAME TO erp_session_fora");
    EXPECT_THROW(LibraryDBSync(&host), EDatabaseError);
    Host("ROLLBACK");
    EXPECT_EQ(Parametros(), (QStringList{"USER NAME=demo", "LANGUAGE=2"}));
    EXPECT_EQ(IdiomaAtivo(), idEspanhol);
    EXPECT_EQ(Host("SELECT count(*) FROM erp.erp_session").toInt(), 2) << "nothing was consumed";
}

TEST_F(DBSyncTest, AMissingHandleIsRefused)
{
    EXPECT_THROW(LibraryDBSync(nullptr), EDatabaseError);
}

TEST_F(DBSyncTest, LibExitFreesTheDataModuleAndLeavesTheHostConnectionOpen)
{
    LibraryDBSync(&host);
    QObject *modulo = DataModule_Library;
    EXPECT_EQ(modulo->parent(), QCoreApplication::instance()) << "owned by the application object";
    LibraryExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(TDatabase::FindDatabase("Data_Base"), nullptr);
    EXPECT_EQ(Host("SELECT 1").toInt(), 1);
    LibraryExit();  // a second call finds nothing to free

    // The application object freeing the data module clears the variable as well.
    CreateGlobalForms();
    delete DataModule_Library;
    EXPECT_EQ(DataModule_Library, nullptr);
}

TEST_F(DBSyncTest, AConnectionOfItsOwnEnablesTheRoleAndSetsNlsAndCompany)
{
    const QString login = QString("t_%1_proprio").arg(QCoreApplication::applicationPid());
    const QString senha = "Senha-Propria-7";
    erp::test::sql(QString("DROP ROLE IF EXISTS %1").arg(login));
    erp::test::sql(QString("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE erp_user").arg(login, senha));
    erp::test::TestDatabase &db = erp::test::TestDatabase::instance();

    struct Case {
        const char *name;
        const char *company;  // nullptr: no DEFAULT COMPANY line
        int empresa;
    } cases[] = {{"company given", "4", 4}, {"missing", nullptr, 1}, {"not a number", "x", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CreateGlobalForms();
        TDatabase *database1 = DataModule_Library->Database1;
        database1->Close();
        database1->Params.Clear();
        database1->Params.SetValues("SERVER NAME", db.name());
        database1->Params.SetValues("HOST", db.host());
        database1->Params.SetValues("PORT", QString::number(db.port()));
        database1->Params.SetValues("USER NAME", login);
        database1->Params.SetValues("PASSWORD", senha);
        if (c.company)
            database1->Params.SetValues("DEFAULT COMPANY", c.company);

        TQuery q;
        q.SQL.SetText("SELECT current_user AS papel, upper(session_user) AS login, erp.pkg_erp__get_empresa() AS empresa,"
                      " current_setting('datestyle') AS datas");
        q.Open();
        EXPECT_FALSE(database1->Attached());
        EXPECT_EQ(q.FieldByName("PAPEL")->AsString(), "erp_user");
        EXPECT_EQ(q.FieldByName("LOGIN")->AsString(), login.toUpper());
        EXPECT_EQ(UsuarioAtual(), login.toUpper());
        EXPECT_EQ(q.FieldByName("EMPRESA")->AsInteger(), c.empresa);
        EXPECT_EQ(q.FieldByName("DATAS")->AsString(), "ISO, DMY");
        q.Close();
        LibraryExit();
    }
    erp::test::sql(QString("DROP ROLE IF EXISTS %1").arg(login));
}

TEST_F(DBSyncTest, AnAdoptedSessionKeepsTheHostsRoleAndCompany)
{
    Host("SELECT erp.pkg_erp__set_empresa(6)");
    LibraryDBSync(&host);
    TQuery q;
    q.SQL.SetText("SELECT current_user AS papel, erp.pkg_erp__get_empresa() AS empresa");
    q.Open();
    EXPECT_EQ(q.FieldByName("PAPEL")->AsString(), erp::test::TestDatabase::instance().superUser());
    EXPECT_EQ(q.FieldByName("EMPRESA")->AsInteger(), 6);
}

TEST_F(DBSyncTest, TheHandOverInstallsTheErrorHandlerAndLibExitRemovesIt)
{
    Application->OnException = nullptr;
    LibraryDBSync(&host);
    EXPECT_TRUE(bool(Application->OnException));
    LibraryExit();
    EXPECT_FALSE(bool(Application->OnException));
}

TEST_F(DBSyncTest, StartUpCreatesTheLastingDialogsAndLibExitFreesAllButTheReportLookup)
{
    LibraryDBSync(&host);
    const QList<QObject *> lasting{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report, F_Erro};
    for (QObject *o : lasting) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(static_cast<TForm *>(o)->Owner(), static_cast<QObject *>(Application)) << "owned by the application object";
    }
    QPointer<QObject> relatorio = F_PesquisaGlobal5Report.data();
    QPointer<QObject> erro = F_Erro;

    LibraryExit();
    EXPECT_TRUE(F_PesquisaGlobal.isNull());
    EXPECT_TRUE(F_PesquisaGlobal2.isNull());
    EXPECT_TRUE(F_PesquisaGlobal5.isNull());
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_TRUE(erro.isNull());
    EXPECT_FALSE(relatorio.isNull()) << "left to the application object";

    // Starting again keeps the report lookup that still exists.
    CreateGlobalForms();
    EXPECT_EQ(F_PesquisaGlobal5Report.data(), relatorio.data());
    // Unloading the library frees what the application object still owns.
    LibraryUnload();
    EXPECT_TRUE(relatorio.isNull());
}

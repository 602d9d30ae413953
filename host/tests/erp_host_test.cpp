// The host stand-in and the two libraries as the host sees them: loading, exports, the
// hand-over of the connection and LibExit.
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <exception>

namespace {

const QString kHost = QStringLiteral(ERP_HOST_PATH);
const QString kModules = QStringLiteral(ERP_MODULES_DIR);
const char *const kLibraries[] = {"ModFaturamento", "ModFinanceiro"};

struct HostRun {
    int exitCode = -1;
    QString out, err;
};

HostRun RunHost(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(kHost, args);
    HostRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        ADD_FAILURE() << "erp-host did not finish: " << args.join(' ').toStdString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QVariant On(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().databaseText().toStdString();
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

// A login of the test cluster with a password, member of the application role.
struct Login {
    Login()
    {
        erp::test::sql(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome));
        erp::test::sql(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE erp_user").arg(nome, senha));
    }
    ~Login() { erp::test::sql(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome)); }
    QString nome = QStringLiteral("t_host_%1").arg(QCoreApplication::applicationPid());
    QString senha = QStringLiteral("Segredo-Do-Host-42");
};

QProcessEnvironment HostEnvironment(const Login &login, const QString &password)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    erp::test::TestDatabase &db = erp::test::TestDatabase::instance();
    env.insert("ERP_DB_HOST", db.host());
    env.insert("ERP_DB_PORT", QString::number(db.port()));
    env.insert("ERP_DB_NAME", db.name());
    env.insert("ERP_DB_USER", login.nome);
    env.insert("ERP_DB_PASSWORD", password);
    env.insert("ERP_LANGUAGE", "2");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", QCoreApplication::applicationDirPath() + "/erp_host_test_config");
    return env;
}

}  // namespace

TEST(ErpHost, ListPrintsTheExportsEachLibraryOffers)
{
    const HostRun r = RunHost({"--list", "--libdir", kModules});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char *library : kLibraries) {
        SCOPED_TRACE(library);
        const QRegularExpression cabecalho(QString("%1 \\(%2/lib%1\\.so\\): \\d+ exports\n  DBSync\n  LibExit\n")
                                               .arg(library, QRegularExpression::escape(kModules)));
        EXPECT_TRUE(cabecalho.match(r.out).hasMatch()) << r.out.toStdString();
    }

    const HostRun one = RunHost({"--list", "--lib", "ModFinanceiro", "--libdir", kModules});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_FALSE(one.out.contains("ModFaturamento"));

    const HostRun unknown = RunHost({"--list", "--lib", "ModOutro", "--libdir", kModules});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("unknown library ModOutro"));
}

TEST(ErpHost, EachLibraryTakesOverTheConnectionAndFreesItsObjectsOnLibExit)
{
    for (const char *library : kLibraries) {
        SCOPED_TRACE(library);
        QSqlDatabase conexao = erp::test::TestDatabase::instance().open(QString("host_") + library);
        ASSERT_TRUE(conexao.isOpen());
        // Another session's parameters must stay where they are.
        erp::test::sql("INSERT INTO erp.erp_session (name, n_value, c_value) VALUES ('*BDE*PASSWORD', 1, 'alheia')");
        On(conexao, "INSERT INTO erp.erp_session (name, n_value, c_value) VALUES"
                    " ('*BDE*USER NAME', 1, 'erp'), ('*BDE*PASSWORD', 2, 'x'), ('*BDE*LANGUAGE', 3, '3')");

        void *handle = dlopen(QString("%1/lib%2.so").arg(kModules, library).toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto dbSync = reinterpret_cast<void (*)(void *, void *, void *)>(dlsym(handle, "DBSync"));
        auto libExit = reinterpret_cast<void (*)()>(dlsym(handle, "LibExit"));
        ASSERT_NE(dbSync, nullptr);
        ASSERT_NE(libExit, nullptr);
        EXPECT_EQ(dlsym(handle, "_Z13LibraryDBSyncPv"), nullptr) << "only the listed exports are visible";

        // A missing handle is refused; the error reaches the host as an exception.
        EXPECT_THROW(dbSync(nullptr, nullptr, nullptr), std::exception);

        dbSync(nullptr, &conexao, nullptr);
        EXPECT_EQ(On(conexao, "SELECT count(*) FROM erp.erp_session").toInt(), 0) << "parameters consumed";
        EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.erp_session").toInt(), 1);

        QObject *dataModule = qApp->findChild<QObject *>("DataModule_Library", Qt::FindDirectChildrenOnly);
        ASSERT_NE(dataModule, nullptr);
        QObject *idioma = dataModule->findChild<QObject *>("siLangDispatcher_Main");
        ASSERT_NE(idioma, nullptr);
        EXPECT_EQ(idioma->property("ActiveLanguage").toInt(), 3);

        libExit();
        EXPECT_EQ(qApp->findChild<QObject *>("DataModule_Library"), nullptr);
        EXPECT_EQ(On(conexao, "SELECT 1").toInt(), 1) << "the host's connection stays open";
        dlclose(handle);
        erp::test::sql("DELETE FROM erp.erp_session");
    }
}

TEST(ErpHost, RunsOnTheDatabaseWithoutShowingThePassword)
{
    Login login;
    const HostRun r = RunHost({"--lib", "ModFinanceiro", "--libdir", kModules}, HostEnvironment(login, login.senha));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QRegularExpression("ModFinanceiro: \\d+ exports\n").match(r.out).hasMatch()) << r.out.toStdString();
    EXPECT_FALSE((r.out + r.err).contains(login.senha));
    // The host's session ended; the library consumed every row it was given.
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.erp_session_dados").toInt(), 0);

    const HostRun wrong = RunHost({"--lib", "ModFinanceiro", "--libdir", kModules}, HostEnvironment(login, "Senha-Errada-99"));
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains("cannot connect")) << wrong.err.toStdString();
    EXPECT_FALSE((wrong.out + wrong.err).contains("Senha-Errada-99"));
}

TEST(ErpHost, RunsOnlyExportsItKnowsAndTheLibraryOffers)
{
    Login login;
    const QProcessEnvironment env = HostEnvironment(login, login.senha);
    struct Case {
        const char *name, *lib, *exportName;
    } cases[] = {
        {"unknown name", "ModFaturamento", "ex_nao_existe"},
        {"name of the other library", "ModFaturamento", "ex_titulo_receber"},
        {"case matters", "ModFaturamento", "dbsync"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = RunHost({"--lib", c.lib, "--libdir", kModules, "--export", c.exportName}, env);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QString("does not offer the export %1").arg(c.exportName))) << r.err.toStdString();
    }
    const HostRun dbSyncOnly = RunHost({"--lib", "ModFaturamento", "--libdir", kModules, "--export", "DBSync"}, env);
    EXPECT_EQ(dbSyncOnly.exitCode, 0) << dbSyncOnly.err.toStdString();
}

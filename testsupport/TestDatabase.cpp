#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>

namespace erp::test {

namespace {
const char *kAdmin = "erp_test_admin";
const char *kHelper = "erp_test_helper";

QSqlDatabase connectTo(const QString &conn, const QString &host, int port, const QString &db,
                       const QString &user, const QString &password)
{
    QSqlDatabase d = QSqlDatabase::contains(conn) ? QSqlDatabase::database(conn, false)
                                                  : QSqlDatabase::addDatabase("QPSQL", conn);
    if (!d.isOpen()) {
        d.setHostName(host);
        d.setPort(port);
        d.setDatabaseName(db);
        d.setUserName(user);
        d.setPassword(password);
        if (!d.open()) {
            ADD_FAILURE() << "cannot connect to " << db.toStdString() << " as " << user.toStdString()
                          << ": " << d.lastError().text().toStdString();
        }
    }
    return d;
}
}  // namespace

TestDatabase::TestDatabase()
{
    m_host = qEnvironmentVariable("ERP_PGHOST");
    m_port = qEnvironmentVariableIntValue("ERP_PGPORT") ? qEnvironmentVariableIntValue("ERP_PGPORT") : 5432;
    m_user = qEnvironmentVariable("ERP_PGUSER", "erp");
    if (m_host.isEmpty()) {
        ADD_FAILURE() << "ERP_PGHOST is not set: start the cluster with scripts/db start and "
                         "build the template with scripts/db template";
        return;
    }
    QString prog = QCoreApplication::applicationName().toLower();
    prog.replace(QRegularExpression("[^a-z0-9_]"), "_");
    m_name = QString("t_%1_%2").arg(prog.left(40)).arg(getpid());

    QSqlDatabase admin = connectTo(kAdmin, m_host, m_port, "postgres", m_user, {});
    QSqlQuery q(admin);
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (q.exec(QString("CREATE DATABASE \"%1\" TEMPLATE erp_template").arg(m_name))) {
            m_created = true;
            break;
        }
        // Another program may be cloning the template at this very moment.
        if (!q.lastError().text().contains("being accessed by other users"))
            break;
        QThread::msleep(100);
    }
    if (!m_created)
        ADD_FAILURE() << "cannot clone erp_template: " << q.lastError().text().toStdString();
}

namespace {
bool g_used = false;
}

bool databaseUsed() { return g_used; }

TestDatabase &TestDatabase::instance()
{
    g_used = true;
    static TestDatabase *db = new TestDatabase;
    return *db;
}

QSqlDatabase TestDatabase::open(const QString &connectionName, const QString &user,
                                const QString &password)
{
    return connectTo(connectionName, m_host, m_port, m_name, user.isEmpty() ? m_user : user, password);
}

QVariant TestDatabase::exec(const QString &statement) { return execAll(open(kHelper), statement); }

QVariant execAll(const QSqlDatabase &connection, const QString &sql)
{
    QSqlQuery q(connection);
    const auto falhou = [&] {
        ADD_FAILURE() << "statement failed: " << sql.toStdString() << "\n  "
                      << q.lastError().databaseText().toStdString();
    };
    if (!q.exec(sql)) {
        falhou();
        return {};
    }
    const QVariant primeiro = q.next() ? q.value(0) : QVariant();
    while (q.nextResult()) {
    }
    if (q.lastError().isValid()) {
        falhou();
        return {};
    }
    return primeiro;
}

void TestDatabase::dropAll()
{
    for (const QString &c : QSqlDatabase::connectionNames()) {
        if (c == kAdmin)
            continue;
        QSqlDatabase::database(c, false).close();
    }
    if (m_created) {
        QSqlDatabase admin = QSqlDatabase::database(kAdmin, false);
        if (admin.isOpen())
            QSqlQuery(admin).exec(QString("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
        m_created = false;
    }
    QSqlDatabase::database(kAdmin, false).close();
}

QVariant sql(const QString &statement) { return TestDatabase::instance().exec(statement); }

void carregaDemo()
{
    const QDir pasta(QStringLiteral(ERP_DEMO_DIR));
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(arquivos.isEmpty()) << ERP_DEMO_DIR;
    for (const QString &nome : arquivos) {
        if (nome == QLatin1String("roles.sql"))
            continue;
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        sql(QString::fromUtf8(f.readAll()));
    }
}

void carregaDemoUmaVez()
{
    static bool carregado = false;
    if (!std::exchange(carregado, true))
        carregaDemo();
}

}  // namespace erp::test

#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace erp::test {

// The test program's own database: a clone of erp_template (built by `scripts/db template`),
// created on first use and dropped when the program ends. The cluster is found through the
// environment variable ERP_PGHOST (its socket folder), which CTest sets for tests marked DB.
class TestDatabase {
public:
    static TestDatabase &instance();

    QString name() const { return m_name; }
    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString superUser() const { return m_user; }

    // Opens (or returns the open) connection `connectionName` on the test database as the
    // build's superuser, or as `user`/`password` when given. Fails the test when it cannot.
    QSqlDatabase open(const QString &connectionName, const QString &user = {},
                      const QString &password = {});

    // Runs `sql` on the helper's own connection (outside any transaction of the code under
    // test) and returns the first column of the first row, if any. Fails the test on error,
    // printing the statement and the server's message.
    QVariant exec(const QString &sql);

    void dropAll();  // closes every connection and drops the database (called at exit)

private:
    TestDatabase();
    QString m_name, m_host, m_user;
    int m_port = 5432;
    bool m_created = false;
};

// True once a test of this program asked for the database.
bool databaseUsed();

// Shorthand for TestDatabase::instance().exec(sql).
QVariant sql(const QString &statement);

// Runs `sql` (one statement or several separated by semicolons) on `connection` and returns the
// first column of the first row of the first statement, if any. Fails the test when any of the
// statements fails, printing the text and the server's message: the driver reports only the first
// statement's outcome from exec(), a later one's error only when its result is reached.
QVariant execAll(const QSqlDatabase &connection, const QString &sql);

// Loads the demo data (every file of db/demo, in the order scripts/db loads them) into the test
// program's database. The demo login (roles.sql) is left out: roles belong to the whole cluster,
// which test programs running at the same time share.
void carregaDemo();
// The same, only the first time the program asks.
void carregaDemoUmaVez();

}  // namespace erp::test

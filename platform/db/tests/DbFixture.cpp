#include "DbFixture.h"

#include <QSqlQuery>

namespace dbtest {

void DbTest::SetUp()
{
    host = erp::test::TestDatabase::instance().open(QStringLiteral("db_host"));
    ASSERT_TRUE(host.isOpen());
    QSqlQuery(host).exec(QStringLiteral("ROLLBACK"));
    outside(QStringLiteral(
        "DROP SCHEMA IF EXISTS t_db CASCADE; CREATE SCHEMA t_db;"
        "CREATE TABLE t_db.item (id integer PRIMARY KEY, nome varchar(40), valor numeric(15,2),"
        " data timestamp(0), ativo boolean, qtd bigint, obs text, foto bytea);"
        "INSERT INTO t_db.item (id, nome, valor, data, ativo, qtd) VALUES"
        " (1, 'Um', 10.50, '2024-01-31 10:20:30', true, 100),"
        " (2, 'Dois', 20.25, '2024-02-29 00:00:00', false, 200),"
        " (3, 'Tres', 1234.56, NULL, NULL, NULL);"
        "CREATE TABLE t_db.log (id serial PRIMARY KEY, texto varchar(100));"));
    db = std::make_unique<TDatabase>(QStringLiteral("Data_Base"));
    db->Attach(host);
}

void DbTest::TearDown()
{
    if (db && db->InTransaction())
        QSqlQuery(host).exec(QStringLiteral("ROLLBACK"));
    db.reset();
}

int DbTest::countOutside(const QString &where)
{
    return outside(QStringLiteral("SELECT count(*) FROM t_db.item WHERE ") + where).toInt();
}

std::unique_ptr<TQuery> DbTest::open(const QString &sql)
{
    auto q = std::make_unique<TQuery>(QStringLiteral("Q"));
    q->SQL.SetText(sql);
    q->Open();
    return q;
}

}  // namespace dbtest

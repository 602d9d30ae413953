#pragma once
// Fixture of the data-layer tests: the "Data_Base" database attached to the test program's own
// connection (as the host's connection is attached), and a fresh schema t_db with small tables.
#include "Db.h"
#include "Exceptions.h"
#include "TestDatabase.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <memory>

namespace dbtest {

// Tables: t_db.item (id pk, nome varchar(40), valor numeric(15,2), data timestamp(0), ativo
// boolean, qtd bigint, obs text, foto bytea) with rows 1 "Um", 2 "Dois", 3 "Tres".
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs on the test helper's own session (outside the code under test's transaction).
    static QVariant outside(const QString &sql) { return erp::test::sql(sql); }
    static int countOutside(const QString &where = QStringLiteral("true"));
    // Opens a query on Data_Base.
    std::unique_ptr<TQuery> open(const QString &sql);

    QSqlDatabase host;
    std::unique_ptr<TDatabase> db;
};

}  // namespace dbtest

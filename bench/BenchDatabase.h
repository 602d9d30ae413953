#pragma once
// What the database benchmarks share: the connection they run on, the 100,000-row table they
// read; the reporter of the times and targets comes from BenchTargets.h.
#include "BenchTargets.h"
#include "Db.h"
#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace erp::bench {

// The benchmarks' connection on the test database.
inline QSqlDatabase host()
{
    return erp::test::TestDatabase::instance().open(QStringLiteral("bench_host"));
}

// "Data_Base" attached to host(), created on first use.
inline TDatabase &database()
{
    static TDatabase *db = [] {
        auto *d = new TDatabase(QStringLiteral("Data_Base"));
        d->Attach(host());
        return d;
    }();
    return *db;
}

// Creates `schema` afresh with the table big (id integer key, nome, valor, data, qtd) of `rows`
// rows, analyzed.
inline void CreateBigTable(const QString &schema, int rows)
{
    erp::test::sql(QStringLiteral(
        "DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1;"
        "CREATE TABLE %1.big (id integer PRIMARY KEY, nome varchar(40), valor numeric(15,2),"
        " data timestamp(0), qtd bigint);"
        "INSERT INTO %1.big SELECT g, 'Nome ' || g, g * 1.25,"
        " timestamp '2024-01-01' + g * interval '1 minute', g * 3 FROM generate_series(1, %2) g;"
        "ANALYZE %1.big;").arg(schema).arg(rows));
}

}  // namespace erp::bench

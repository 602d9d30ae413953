#pragma once
// What the database benchmarks share: the connection they run on, the 100,000-row table they
// read, and a console reporter that keeps each benchmark's time for the ratios printed at the end.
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

// Console output plus the mean real time of each benchmark, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.iterations > 0 && r.run_type == Run::RT_Iteration)
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace erp::bench

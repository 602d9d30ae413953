// Data-layer costs against their plain Qt Sql equivalents:
//   - open a TQuery of 100,000 rows and walk it (reading every field by name) vs a forward-only
//     QSqlQuery over the same statement reading every column, and vs the same statement through
//     raw libpq (PQexec, every value converted from its text with the C library): the limit any
//     layer over libpq can reach (target: no slower than that, its conversions being no slower
//     than the C library's). Each time is the whole of it, the statement run, every value read
//     and the result let go. TQuery and libpq are timed in pairs, one right after the other, and
//     their ratio is the median of the pairs' ratios; so are TQuery and Qt Sql (OpenWalk_QSql);
//   - 10,000 cached inserts (Append/Post, ApplyUpdates, CommitUpdates) vs the same insert
//     prepared once and run 10,000 times in one transaction, in pairs too.
// Prints the ratio of each pair at the end (target: at most 1.5 against Qt Sql).
// Run through scripts/bench, or with the cluster started: ERP_PGHOST=<build>/pg/sock db_bench
#include "BenchDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <libpq-fe.h>

namespace {

using erp::bench::database;
using erp::bench::host;

const char *kSelect = "SELECT id, nome, valor, data, qtd FROM t_bench.big ORDER BY id";
constexpr int kRows = 100000;
constexpr int kInserts = 10000;

void setUpData()
{
    erp::bench::CreateBigTable(QStringLiteral("t_bench"), kRows);
    erp::test::sql(QStringLiteral(
        "CREATE TABLE t_bench.ins (id integer PRIMARY KEY, nome varchar(40), valor numeric(15,2), data timestamp(0));"));
    database();
}

// Each walk reads every row and every field and returns how many rows it read.
int walkQSqlQueryForwardOnly()
{
    QSqlQuery q(host());
    q.setForwardOnly(true);
    q.exec(QString::fromLatin1(kSelect));
    qint64 sum = 0;
    int rows = 0;
    while (q.next()) {
        sum += q.value(0).toInt();
        sum += q.value(1).toString().size();
        sum += qint64(q.value(2).toDouble());
        sum += q.value(3).toDateTime().date().day();
        sum += q.value(4).toLongLong();
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    return rows;
}

// The libpq connection behind the benchmarks' QSqlDatabase.
PGconn *rawConnection()
{
    const QVariant h = host().driver()->handle();
    return *static_cast<PGconn *const *>(h.constData());
}

int walkLibpq()
{
    PGresult *r = PQexec(rawConnection(), kSelect);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        return -1;
    }
    qint64 sum = 0;
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        sum += std::strtol(PQgetvalue(r, i, 0), nullptr, 10);
        sum += QString::fromUtf8(PQgetvalue(r, i, 1), PQgetlength(r, i, 1)).size();
        sum += qint64(std::strtod(PQgetvalue(r, i, 2), nullptr));
        sum += std::strtol(PQgetvalue(r, i, 3) + 8, nullptr, 10);  // the day of "YYYY-MM-DD ..."
        sum += std::strtoll(PQgetvalue(r, i, 4), nullptr, 10);
    }
    PQclear(r);
    benchmark::DoNotOptimize(sum);
    return rows;
}

int walkTQuery()
{
    TQuery q;
    q.SQL.SetText(QString::fromLatin1(kSelect));
    q.Open();
    qint64 sum = 0;
    int rows = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        sum += q.FieldByName(QStringLiteral("ID"))->AsInteger();
        sum += q.FieldByName(QStringLiteral("NOME"))->AsString().size();
        sum += qint64(q.FieldByName(QStringLiteral("VALOR"))->AsFloat());
        sum += qint64(q.FieldByName(QStringLiteral("DATA"))->AsDateTime());
        sum += q.FieldByName(QStringLiteral("QTD"))->AsLargeInt();
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    return rows;
}

// The machine is shared: the other work on it moves a walk's time by a third from one second to
// the next, more than the two readers differ. So TQuery and libpq are timed in pairs, one right
// after the other (the order alternating, so that neither always finds the other's leftovers in
// the caches and the allocator), each pair's ratio meets the load of one moment, and the figure
// is the median of the ratios of every pair ("OpenWalk_TQuery/OpenWalk_Libpq"). The Qt Sql walk,
// five times slower, runs once a round. Each reader's own figure is its best walk, published as
// "<name>_ms".
void OpenWalk(benchmark::State &state)
{
    database();
    struct Leitor {
        const char *nome;
        int (*walk)();
        double melhor;
    };
    Leitor libpq{"OpenWalk_Libpq_ms", walkLibpq, 1e300};
    Leitor tquery{"OpenWalk_TQuery_ms", walkTQuery, 1e300};
    Leitor qsql{"OpenWalk_QSqlQueryForwardOnly_ms", walkQSqlQueryForwardOnly, 1e300};
    const auto mede = [&state](Leitor &l) {
        const auto inicio = std::chrono::steady_clock::now();
        const int rows = l.walk();
        const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - inicio;
        if (rows != kRows) {
            state.SkipWithError("wrong row count");
            return -1.0;
        }
        l.melhor = std::min(l.melhor, ms.count());
        return ms.count();
    };
    constexpr int kParesPorRodada = 8;
    std::vector<double> razoes;
    int par = 0;
    for (auto _ : state) {
        for (int k = 0; k < kParesPorRodada; ++k, ++par) {
            const bool tqueryPrimeiro = par % 2 == 0;
            const double a = mede(tqueryPrimeiro ? tquery : libpq);
            const double b = mede(tqueryPrimeiro ? libpq : tquery);
            if (a < 0 || b < 0)
                return;
            razoes.push_back(tqueryPrimeiro ? a / b : b / a);
        }
        if (mede(qsql) < 0)
            return;
    }
    for (const Leitor *l : {&libpq, &tquery, &qsql})
        state.counters[l->nome] = l->melhor;
    erp::bench::PublicaRazao(state, "OpenWalk_TQuery", "OpenWalk_Libpq", razoes);
    state.counters["pares"] = double(razoes.size());
}

// TQuery's walk against Qt Sql's in pairs of their own (EmParesReal): a pair a round of the walk
// above gave seven pairs a run, and two runs 12 % apart.
void OpenWalk_QSql(benchmark::State &state)
{
    database();
    const auto anda = [&state](int (*walk)()) {
        if (walk() != kRows)
            state.SkipWithError("wrong row count");
    };
    erp::bench::EmParesReal(state, "OpenWalk_TQuery", "OpenWalk_QSqlQueryForwardOnly",
                            [&] { anda(walkQSqlQueryForwardOnly); }, [&] { anda(walkTQuery); });
}

// 10,000 inserts through Qt Sql, prepared once, in one transaction (the table emptied before).
bool InsereQSqlQuery()
{
    QSqlDatabase db = host();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO t_bench.ins (id, nome, valor, data) VALUES (?, ?, ?, ?)"));
    const QDateTime when(QDate(2024, 1, 1), QTime(12, 0));
    for (int i = 1; i <= kInserts; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("Nome %1").arg(i));
        q.bindValue(2, i * 1.25);
        q.bindValue(3, when);
        if (!q.exec()) {
            db.rollback();
            return false;
        }
    }
    db.commit();
    return true;
}

// The same 10,000 rows appended to a TQuery with cached updates and applied.
void InsereTQuery()
{
    TUpdateSQL upd;
    upd.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO t_bench.ins (id, nome, valor, data) VALUES (:ID, :NOME, :VALOR, :DATA)"));
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT id, nome, valor, data FROM t_bench.ins WHERE false"));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    q.Open();
    const TDateTime when = 45292.5;  // 01/01/2024 12:00
    TField *id = q.FieldByName(QStringLiteral("ID"));
    TField *nome = q.FieldByName(QStringLiteral("NOME"));
    TField *valor = q.FieldByName(QStringLiteral("VALOR"));
    TField *data = q.FieldByName(QStringLiteral("DATA"));
    for (int i = 1; i <= kInserts; ++i) {
        q.Append();
        id->SetAsInteger(i);
        nome->SetAsString(QStringLiteral("Nome %1").arg(i));
        valor->SetAsFloat(i * 1.25);
        data->SetAsDateTime(when);
        q.Post();
    }
    q.ApplyUpdates();
    q.CommitUpdates();
}

void EsvaziaInserts() { erp::test::sql(QStringLiteral("TRUNCATE t_bench.ins")); }

void Inserts_QSqlQueryPrepared(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        EsvaziaInserts();
        state.ResumeTiming();
        if (!InsereQSqlQuery())
            state.SkipWithError("insert failed");
    }
}

// The cached inserts against Qt Sql's in pairs: at every iteration both insert into the emptied
// table, one right after the other (the order alternating), each timed by the wall clock apart
// from the emptying, and the median of the pairs' ratios is "Inserts_TQueryCached/
// Inserts_QSqlQueryPrepared"; its own time is the pair's.
void Inserts_TQueryCached(benchmark::State &state)
{
    database();
    std::vector<double> razoes;
    bool qtPrimeiro = true;
    for (auto _ : state) {
        double tQt = 0, tTQuery = 0;
        for (int lado = 0; lado < 2; ++lado) {
            const bool qt = (lado == 0) == qtPrimeiro;
            state.PauseTiming();
            EsvaziaInserts();
            state.ResumeTiming();
            const double t0 = erp::bench::TempoRealMs();
            if (qt && !InsereQSqlQuery())
                state.SkipWithError("insert failed");
            if (!qt)
                InsereTQuery();
            (qt ? tQt : tTQuery) = erp::bench::TempoRealMs() - t0;
        }
        qtPrimeiro = !qtPrimeiro;
        if (tQt > 0)
            razoes.push_back(tTQuery / tQt);
    }
    erp::bench::PublicaRazao(state, "Inserts_TQueryCached", "Inserts_QSqlQueryPrepared", razoes);
}

BENCHMARK(OpenWalk)->Unit(benchmark::kMillisecond)->MinTime(1.5)->UseRealTime();
BENCHMARK(OpenWalk_QSql)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Inserts_QSqlQueryPrepared)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(Inserts_TQueryCached)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("db_bench"));
    erp::bench::Inicializa(argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PairedRatio("OpenWalk_TQuery", "OpenWalk_Libpq", 1.0);
    reporter.PairedRatio("OpenWalk_TQuery", "OpenWalk_QSqlQueryForwardOnly", 1.5);
    reporter.PairedRatio("Inserts_TQueryCached", "Inserts_QSqlQueryPrepared", 1.5);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

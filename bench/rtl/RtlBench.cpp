// Number and date texts as a bank file of many titles writes them.
#include "DateTime.h"
#include "Format.h"
#include "Math.h"

#include <benchmark/benchmark.h>

namespace {

void FormatFloatFixedWidth(benchmark::State &state)
{
    const QString mask = QStringLiteral("000000000000000");
    double value = 1234.56;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFloat(mask, value * 100));
        value += 0.01;
    }
}
BENCHMARK(FormatFloatFixedWidth);

void FormatFloatGrouped(benchmark::State &state)
{
    const QString mask = QStringLiteral("#,###,##0.00");
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFloat(mask, value));
        value += 0.01;
    }
}
BENCHMARK(FormatFloatGrouped);

void RoundCents(benchmark::State &state)
{
    double value = 1.005;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Round(value * 100));
        value += 0.001;
    }
}
BENCHMARK(RoundCents);

void FormatDateTimeBankDate(benchmark::State &state)
{
    const QString mask = QStringLiteral("ddmmyyyy");
    TDateTime value = 46373;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDateTime(mask, value));
        value += 1;
    }
}
BENCHMARK(FormatDateTimeBankDate);

}  // namespace

BENCHMARK_MAIN();

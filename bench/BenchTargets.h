#pragma once
// What every benchmark program prints at its end: each benchmark's mean time against its
// target, and each ratio against its target, one line each, for scripts/bench to gather.
//   target AbrePesquisa                     =   48.50 ms (target <= 100.00 ms) ok
//   ratio  OpenWalk_TQuery / OpenWalk_Libpq =    0.95    (target <= 1.00)      ok
// A job whose work grows with its input is also run at ten times its size, and the ratio of the
// two times has its line too (Scale): linear work reads about 10, a step that grows with the
// square of the input about 100.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace erp::bench {

// Page faults this process has taken so far (minor and major): a count that does not move with
// the load of the shared machine. A benchmark takes it before and after its loop and publishes
// the difference per iteration as its "faltas_pagina" counter (see ContaFaltasDePagina).
inline long FaltasDePagina()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Publishes, when it ends, the page faults per iteration of the benchmark's loop since it began.
class ContaFaltasDePagina {
public:
    explicit ContaFaltasDePagina(benchmark::State &state) : m_state(state), m_inicio(FaltasDePagina()) {}
    ~ContaFaltasDePagina()
    {
        m_state.counters["faltas_pagina"] =
            benchmark::Counter(double(FaltasDePagina() - m_inicio), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State &m_state;
    long m_inicio;
};

// The ten-times run against the run of the usual size: linear work with a margin for the
// machine's noise and for the larger run's data leaving the caches.
constexpr double kLimiteDezVezes = 12.0;

// Console output plus the mean real time of each benchmark in milliseconds; a benchmark run with
// repetitions reads its best repetition (the machine is shared, and the slower runs measure the
// other work on it).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text (no colours), counters as columns: the lines are read by scripts/bench.
    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                failed.insert(r.run_name.function_name);
            else if (r.iterations > 0 && r.run_type == Run::RT_Iteration) {
                const double ms = r.GetAdjustedRealTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(r.time_unit);
                rounds[r.run_name.function_name].push_back(ms);
                const auto [it, novo] = times.try_emplace(r.run_name.function_name, ms);
                if (!novo && r.repetitions > 1)
                    it->second = std::min(it->second, ms);
                else
                    it->second = ms;
                // A benchmark that times several things itself publishes each as "<name>_ms", and
                // a ratio it works out itself (of paired timings) as "<mine>/<base>".
                for (const auto &[counter, value] : r.counters) {
                    if (counter.find('/') != std::string::npos) {
                        paired[counter] = value.value;
                        continue;
                    }
                    if (counter.size() <= 3 || counter.compare(counter.size() - 3, 3, "_ms") != 0)
                        continue;
                    const auto [c, primeiro] = times.try_emplace(counter.substr(0, counter.size() - 3), value.value);
                    if (!primeiro)
                        c->second = std::min(c->second, double(value.value));
                }
            }
        }
    }
    // "target" line of one benchmark: its time in ms against `limiteMs`; false when over it or
    // when it failed. A benchmark left out by a filter reads "not run".
    bool Limit(const std::string &name, double limiteMs)
    {
        const auto it = times.find(name);
        if (it == times.end()) {
            std::printf("target %-40s = not run         (target <= %.2f ms)%s\n", name.c_str(), limiteMs,
                        failed.count(name) ? " FAILED" : "");
            std::fflush(stdout);
            return !failed.count(name);
        }
        const bool ok = it->second <= limiteMs;
        std::printf("target %-40s = %9.2f ms    (target <= %.2f ms) %s\n", name.c_str(), it->second, limiteMs,
                    ok ? "ok" : "OVER");
        std::fflush(stdout);
        return ok;
    }
    // "ratio" line: time of `mine` / time of `base` against `limite` (each its best run).
    bool Ratio(const std::string &mine, const std::string &base, double limite)
    {
        return printRatio(mine, base, limite, times);
    }
    // "ratio" line of a job run at ten times its usual size (`dezVezes`) against its usual size
    // (`base`), each its best run, against kLimiteDezVezes.
    bool Scale(const std::string &dezVezes, const std::string &base)
    {
        return printRatio(dezVezes, base, kLimiteDezVezes, times);
    }
    // "ratio" line of a ratio the benchmark measured itself, published as the counter
    // "<mine>/<base>" (the median of the ratios of paired timings), against `limite`.
    bool PairedRatio(const std::string &mine, const std::string &base, double limite)
    {
        const auto it = paired.find(mine + "/" + base);
        std::map<std::string, double> t;
        if (it != paired.end()) {
            t[mine] = it->second;
            t[base] = 1.0;
        }
        return printRatio(mine, base, limite, t);
    }
    // The same with each side's median run: for benchmarks repeated apart from each other, where
    // one quiet moment of the machine met by one side alone would make its best run the whole
    // comparison.
    bool RatioOfMedians(const std::string &mine, const std::string &base, double limite)
    {
        std::map<std::string, double> medianas;
        for (const std::string &nome : {mine, base}) {
            const auto it = rounds.find(nome);
            if (it == rounds.end())
                continue;
            std::vector<double> v = it->second;
            std::sort(v.begin(), v.end());
            const std::size_t n = v.size();
            medianas[nome] = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        }
        return printRatio(mine, base, limite, medianas);
    }

    std::map<std::string, double> times;  // ms
    std::map<std::string, std::vector<double>> rounds;  // ms of each repetition
    std::set<std::string> failed;         // ended with an error
    std::map<std::string, double> paired; // "<mine>/<base>": ratios measured by the benchmarks

private:
    bool printRatio(const std::string &mine, const std::string &base, double limite, std::map<std::string, double> &t)
    {
        const std::string nome = mine + " / " + base;
        if (!t.count(mine) || !t.count(base) || t[base] <= 0) {
            const bool falhou = failed.count(mine) || failed.count(base);
            std::printf("ratio  %-40s = not run         (target <= %.2f)%s\n", nome.c_str(), limite, falhou ? " FAILED" : "");
            std::fflush(stdout);
            return !falhou;
        }
        const double r = t[mine] / t[base];
        const bool ok = r <= limite;
        std::printf("ratio  %-40s = %9.2f       (target <= %.2f) %s\n", nome.c_str(), r, limite, ok ? "ok" : "OVER");
        std::fflush(stdout);
        return ok;
    }
};

}  // namespace erp::bench

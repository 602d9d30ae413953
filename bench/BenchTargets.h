#pragma once
// What every benchmark program prints at its end: each benchmark's median time against its
// target, and each ratio against its target, one line each with its spread, for scripts/bench
// to gather.
//   target AbrePesquisa                     =   48.50 ms (target <= 100.00 ms) ok  [46.90 .. 55.10 ms, 9 runs]
//   ratio  OpenWalk_TQuery / OpenWalk_Libpq =    0.95    (target <= 1.00)      ok  [0.91 .. 0.99, 9 runs]
// A job whose work grows with its input is also run at ten times its size, and the ratio of the
// two times has its line too: linear work reads about 10, a step that grows with the square of the
// input about 100. Every ratio is measured in pairs (EmPares, EmParesReal: the two jobs one right
// after the other, the median of the pairs' ratios, printed by PairedRatio), so that two runs of
// the same build agree: ratios of medians taken minutes apart (Ratio, Scale) met different
// moments of the shared machine.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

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

// This thread's CPU time in milliseconds: what an in-process job costs, whatever else the shared
// machine runs meanwhile.
inline double TempoCpuThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The wall clock in milliseconds: what a job that waits on the database server costs.
inline double TempoRealMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double MedianaDe(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Publishes the median of the ratios of a benchmark's pairs as the counter "<mine>/<base>", which
// RatioReporter::PairedRatio reads (the median again over the repetitions).
inline void PublicaRazao(benchmark::State &state, const std::string &mine, const std::string &base,
                         const std::vector<double> &razoes)
{
    state.counters[mine + "/" + base] = MedianaDe(razoes);
}

// A ratio of two in-process jobs measured in pairs: at every iteration `base` runs, then `mine`,
// each timed by this thread's CPU time, and the pair's ratio is kept. Publishes the median of
// the ratios as the counter "<mine>/<base>" (RatioReporter::PairedRatio). A slow moment of the machine meets both jobs of a pair, so it moves the
// pair's times and not their ratio.
template <class Base, class Mine>
void EmPares(benchmark::State &state, const std::string &mine, const std::string &base, Base &&umBase, Mine &&umMeu)
{
    std::vector<double> razoes;
    for (auto _ : state) {
        const double t0 = TempoCpuThreadMs();
        umBase();
        const double t1 = TempoCpuThreadMs();
        umMeu();
        const double t2 = TempoCpuThreadMs();
        if (t1 > t0)
            razoes.push_back((t2 - t1) / (t1 - t0));
    }
    PublicaRazao(state, mine, base, razoes);
}

// The same for two jobs that wait on the database server, timed by the wall clock: at every
// iteration both run, one right after the other, the order alternating from pair to pair (also
// across the repetitions of a benchmark of one iteration), so that neither always finds the
// other's leftovers in the server's and the process's caches; `preparo(base)`, when given, runs
// before each job outside its time (a table emptied, the job's rows written, or the same job run
// once untimed, so that it meets the caches and the heap its own last run left, as the
// repetitions of its own benchmark do, not the other job's). The median of the pairs' ratios is
// published as the counter "<mine>/<base>".
inline void SemPreparo(bool) {}
template <class Base, class Mine, class Preparo = void (*)(bool)>
void EmParesReal(benchmark::State &state, const std::string &mine, const std::string &base, Base &&umBase, Mine &&umMeu,
                 Preparo &&preparo = SemPreparo)
{
    static std::map<std::string, int> pares;  // pairs run so far by each ratio: the order of the next
    std::vector<double> razoes;
    for (auto _ : state) {
        const bool baseAntes = pares[mine + "/" + base]++ % 2 == 0;
        double tempo[2] = {0, 0};  // base, mine
        for (int lado = 0; lado < 2; ++lado) {
            const bool ehBase = (lado == 0) == baseAntes;
            state.PauseTiming();
            preparo(ehBase);
            state.ResumeTiming();
            const double t0 = TempoRealMs();
            if (ehBase)
                umBase();
            else
                umMeu();
            tempo[ehBase ? 0 : 1] = TempoRealMs() - t0;
        }
        if (tempo[0] > 0)
            razoes.push_back(tempo[1] / tempo[0]);
    }
    PublicaRazao(state, mine, base, razoes);
}

// Repetitions of a benchmark that sets none of its own.
constexpr int kRepeticoes = 7;

// Google Benchmark's start for one of our programs: the repetitions of every benchmark of the
// program run interleaved in a random order (A, B, A, B ...), so that the two jobs a ratio
// compares meet the same moments of the shared machine, and a benchmark that sets no repetitions
// of its own is repeated kRepeticoes times. A flag given on the command line still wins (it comes
// after these). argc and argv are left as they are (the application object keeps them).
inline void Inicializa(int argc, char **argv)
{
    static std::vector<std::string> textos;
    static std::vector<char *> args;
    textos = {argc > 0 ? argv[0] : "bench", "--benchmark_enable_random_interleaving=true",
              "--benchmark_repetitions=" + std::to_string(kRepeticoes)};
    for (int i = 1; i < argc; ++i)
        textos.emplace_back(argv[i]);
    args.clear();
    for (std::string &t : textos)
        args.push_back(t.data());
    args.push_back(nullptr);
    int n = int(textos.size());
    benchmark::Initialize(&n, args.data());
}

// The ten-times run against the run of the usual size: linear work with a margin for the
// machine's noise and for the larger run's data leaving the caches.
constexpr double kLimiteDezVezes = 12.0;

// Console output plus the real time of each benchmark in milliseconds. Every figure is the
// median of its repetitions, and its line says the spread (the fastest and the slowest repetition):
// on a shared machine the best repetition measures the one quiet moment it met, and the mean the
// other work on the machine; the median of repetitions run interleaved with the other jobs of the
// program (see Inicializa) reads the same from one run to the next.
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
                times[r.run_name.function_name] = Mediana(rounds[r.run_name.function_name]);
                // A benchmark that times several things itself publishes each as "<name>_ms", and
                // a ratio it works out itself (of paired timings) as "<mine>/<base>".
                for (const auto &[counter, value] : r.counters) {
                    if (counter.find('/') != std::string::npos) {
                        pairedRounds[counter].push_back(value.value);
                        paired[counter] = Mediana(pairedRounds[counter]);
                        continue;
                    }
                    if (counter.size() <= 3 || counter.compare(counter.size() - 3, 3, "_ms") != 0)
                        continue;
                    const std::string nome = counter.substr(0, counter.size() - 3);
                    rounds[nome].push_back(value.value);
                    times[nome] = Mediana(rounds[nome]);
                }
            }
        }
    }
    static double Mediana(const std::vector<double> &v) { return MedianaDe(v); }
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
        std::printf("target %-40s = %9.2f ms    (target <= %.2f ms) %s%s\n", name.c_str(), it->second, limiteMs,
                    ok ? "ok" : "OVER", Dispersao(name).c_str());
        std::fflush(stdout);
        return ok;
    }
    // "ratio" line: time of `mine` / time of `base` against `limite` (each its median repetition;
    // the two are measured in the same run, their repetitions interleaved).
    bool Ratio(const std::string &mine, const std::string &base, double limite)
    {
        return printRatio(mine, base, limite, times);
    }
    // "ratio" line of a job run at ten times its usual size (`dezVezes`) against its usual size
    // (`base`), each its median repetition, against kLimiteDezVezes.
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
    // The same: every figure is the median of its repetitions (kept for the callers that say so).
    bool RatioOfMedians(const std::string &mine, const std::string &base, double limite)
    {
        return printRatio(mine, base, limite, times);
    }

    std::map<std::string, double> times;  // ms, the median of the repetitions
    std::map<std::string, std::vector<double>> rounds;  // ms of each repetition
    std::set<std::string> failed;         // ended with an error
    std::map<std::string, double> paired; // "<mine>/<base>": ratios measured by the benchmarks (median)
    std::map<std::string, std::vector<double>> pairedRounds;

private:
    template <typename... A>
    static std::string Texto(const char *formato, A... a)
    {
        char b[160];
        std::snprintf(b, sizeof b, formato, a...);
        return b;
    }
    // "min .. max ms, n runs" of one figure's repetitions.
    std::string Faixa(const std::string &nome) const
    {
        const auto it = rounds.find(nome);
        if (it == rounds.end() || it->second.empty())
            return {};
        const auto [lo, hi] = std::minmax_element(it->second.begin(), it->second.end());
        return Texto("%.2f .. %.2f ms, %zu runs", *lo, *hi, it->second.size());
    }
    std::string Dispersao(const std::string &nome) const
    {
        const std::string f = Faixa(nome);
        return f.empty() ? f : "  [" + f + "]";
    }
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
        std::string dispersao;
        const auto pr = pairedRounds.find(mine + "/" + base);
        // A small ratio with the places that still tell 10 % apart (two runs of 0.0151 and 0.0171
        // both read 0.02 with two).
        const int casas = r < 0.1 ? 4 : r < 1 ? 3 : 2;
        if (pr != pairedRounds.end() && !pr->second.empty()) {
            const auto [lo, hi] = std::minmax_element(pr->second.begin(), pr->second.end());
            dispersao = Texto("  [%.*f .. %.*f, %zu runs]", casas, *lo, casas, *hi, pr->second.size());
        } else if (rounds.count(mine) && rounds.count(base)) {
            dispersao = Texto("  [%s; %s]", Faixa(mine).c_str(), Faixa(base).c_str());
        }
        std::printf("ratio  %-40s = %9.*f%*s(target <= %.2f) %s%s\n", nome.c_str(), casas, r, 9 - casas, "", limite,
                    ok ? "ok" : "OVER", dispersao.c_str());
        std::fflush(stdout);
        return ok;
    }
};

}  // namespace erp::bench

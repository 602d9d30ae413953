// Boletos generated (our-number, bar code, PDF), stored in the database and merged into one PDF;
// the titles are written before the timing starts:
//   - BM_Gera500BoletosEMescla: 500 titles, target 2 s, the best of two runs;
//   - BM_Gera5000BoletosEMescla: 5,000 titles in pairs with 500, the two runs one right after the
//     other; the median of the pairs' ratios is the growth of the work with the titles (target
//     12: linear; a merge that read every file again for each new one shows as 100).
// The files written (one a title, then the merged one) are the same at every run; the time moves
// with the machine's load, which meets both sides of a pair.
// What moves far less is the work: "cpu_ms_boleto" is the CPU of the whole process (the run's own
// thread and the threads that draw the files) for each boleto, 12-13 ms: some 3 ms the run's
// thread (checks, numbering, reading, storing, the merge), the rest drawing the files. The drawing
// runs beside the run's thread: the time is that thread's work and the server's, one after the
// other.
// The our-number draw reaches the title by its key as bigint. It used to compare the bigint key
// with its numeric argument, which no index serves: both of its title statements (the locking
// read and the write of the number) read the whole titles table, 116 and 197 shared buffers at
// 10,000 titles (EXPLAIN (ANALYZE, BUFFERS) through auto_explain), growing with every title
// written; now 3 and 3 buffers by the key at any size. The draw alone (pgbench, 10,000 titles):
// 2.74 ms before, 0.28 ms after; along the 5,000 (auto_explain's timing on) 0.71 ms a draw over
// the first thousand and 0.72 over the last (1.55 and 2.42 before); the run's ten-times ratio
// 16.7-18.3 before, 9.06 and 11.96 after (two runs at load 5-10).
// The title's row was read by column name through the query, which describes the whole row again
// at each reading (some fifty a title, every column's field and value copied): read through one
// description of the row a title, the run's thread took 779 -> 619 ms of CPU for the 500 titles
// (median of seven, load 4-15), the whole run 1,428 -> 1,248 ms in alternate runs.
// Nearly a third of the process's CPU is the PDF writer mapping glyphs back to characters: for
// every file, each embedded face (the slip has two) builds its reverse map over all 65,536 codes.
// That map belongs to the writer of one document and Qt offers no way to hand it to another
// writer; sharing it would need one writer, i.e. one file, for many boletos, and every title keeps
// its own file (stored with the title, sent on its own), so it is left as it is.
#include "BenchDatabase.h"
#include "U_GeracaoBoleto.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

constexpr int kTitulos = 500;

void criaDados()
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (801, 'Frigorífico Bench', '12345678000195')"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, cep, uf) VALUES (801, 'Cliente Bench', '98765432000110', '74000-000', 'GO')"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (237, 'Banco Bradesco S.A.') ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
        " codigo_empresa, nome, carteira_cobranca, nosso_numero_ini, nosso_numero_fim)"
        " VALUES (8001, '12345', '6', 237, '1234', 801, 'Frigorífico Bench', '09', 1, 99999999) ON CONFLICT DO NOTHING;"));
}

QList<qint64> novosTitulos(int quantidade)
{
    const qint64 primeiro = erp::test::sql(QStringLiteral("SELECT nextval('erp_fin.sq_titulo_receber')")).toLongLong();
    erp::test::sql(QStringLiteral(
                       "SELECT setval('erp_fin.sq_titulo_receber', %1 + %2);"
                       "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
                       " numero_titulo, codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento, valor,"
                       " situacao_aprovacao, multa)"
                       " SELECT %1 + g, 801, 801, (%1 + g)::text || '/1', 237, 8001, current_date, current_date + 30,"
                       " 100 + g, 'A', 2 FROM generate_series(0, %2 - 1) g")
                       .arg(primeiro)
                       .arg(quantidade));
    QList<qint64> l;
    for (int i = 0; i < quantidade; ++i)
        l << primeiro + i;
    return l;
}

// CPU of every thread of this process so far, in milliseconds.
double CpuProcessoMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void GeraEMescla(benchmark::State &state, int quantidade)
{
    const double cpuInicio = CpuProcessoMs();
    for (auto _ : state) {
        state.PauseTiming();
        const QList<qint64> titulos = novosTitulos(quantidade);
        state.ResumeTiming();
        erp::boleto::TGeracaoBoleto g(&erp::bench::database());
        g.Progresso = [](int feitos, int total) {
            if (feitos % 100 == 0 || feitos == total)
                std::fprintf(stderr, "\rboletos: %d de %d", feitos, total);
        };
        const auto r = g.Gerar(titulos);
        std::fprintf(stderr, "\n");
        if (r.Gerados() != quantidade) {
            state.SkipWithError(r.Relatorio().toStdString().c_str());
            break;
        }
        const QString mesclado = erp::boleto::TGeracaoBoleto::MesclaBoletos(r);
        state.PauseTiming();
        QFile::remove(mesclado);
        for (const QString &a : r.Arquivos())
            QFile::remove(a);
        state.ResumeTiming();
    }
    // The titles written and the files removed between the timed parts are in it too: a few
    // percent of it.
    state.counters["cpu_ms_boleto"] =
        benchmark::Counter((CpuProcessoMs() - cpuInicio) / quantidade, benchmark::Counter::kAvgIterations);
}
void BM_Gera500BoletosEMescla(benchmark::State &state) { GeraEMescla(state, kTitulos); }
// Four pairs read the ratio at 9.43 and 10.51 in two whole runs of one build one after the other
// (each run's pairs 9.05-10.98: the titles' tables grow and their dead rows meet one pair and not
// the next), so the median is taken of eight.
// The 5,000 titles against the 500 in pairs: at every iteration both runs, one right after the
// other (the order alternating from repetition to repetition), their titles written and the
// files of the run before removed outside the timing; the median of the pairs' ratios.
void BM_Gera5000BoletosEMescla(benchmark::State &state)
{
    QList<qint64> titulos[2];  // 500, 5,000
    QStringList arquivos;      // of the last run, removed before the next
    const auto gera = [&](int k) {
        erp::boleto::TGeracaoBoleto g(&erp::bench::database());
        const auto r = g.Gerar(titulos[k]);
        if (r.Gerados() != titulos[k].size()) {
            state.SkipWithError(r.Relatorio().toStdString().c_str());
            return;
        }
        arquivos = r.Arquivos();
        arquivos << erp::boleto::TGeracaoBoleto::MesclaBoletos(r);
    };
    erp::bench::EmParesReal(state, "BM_Gera5000BoletosEMescla", "BM_Gera500BoletosEMescla", [&] { gera(0); },
                            [&] { gera(1); },
                            [&](bool base) {
                                for (const QString &a : std::exchange(arquivos, {}))
                                    QFile::remove(a);
                                titulos[base ? 0 : 1] = novosTitulos(base ? kTitulos : 10 * kTitulos);
                            });
    for (const QString &a : arquivos)
        QFile::remove(a);
}
BENCHMARK(BM_Gera500BoletosEMescla)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Gera5000BoletosEMescla)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(8);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("boleto_bench"));
    erp::bench::Inicializa(argc, argv);
    criaDados();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("BM_Gera500BoletosEMescla", 2000);
    reporter.PairedRatio("BM_Gera5000BoletosEMescla", "BM_Gera500BoletosEMescla", erp::bench::kLimiteDezVezes);
    erp::test::TestDatabase::instance().dropAll();
    benchmark::Shutdown();
    return 0;
}

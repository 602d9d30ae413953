// Bank files at batch size, on the client alone (no database):
//   - BM_Remessa10000Itens: a CNAB 240 remittance of 10,000 items written from rows already
//     fetched (conversion of every column, encoding, ANSI bytes with CR LF): target 50 ms;
//   - BM_Retorno10000Itens: a return file of 10,000 items read into result rows (structure
//     check, conversions, look-ups of the items, status): target 30 ms.
// Each also runs at 100,000 items, in pairs with the 10,000 (both at every iteration, one right
// after the other, by this thread's CPU time); the median of the pairs' ratios is the growth of the
// work with the batch (target 12: linear). The work is this process's alone (no database); on the shared
// machine each figure is the best of its repetitions, and beside it are printed the records
// written ("registros") or rows read ("linhas") and the page faults per run ("faltas_pagina"),
// which do not move with the machine's load, nor do the instructions of a run counted under
// callgrind (one iteration, `--toggle-collect` on the writer's item step or on the reader):
// about 0.56 G instructions for the remittance and 0.11 G for the return of 10,000 items. The
// reader walks the file's records as views of its bytes, decoding one record at a time into one
// line, and writes its rows into the result directly: a run of 100,000 items takes no copy of
// the file (24 MB) and faults in only the pages its result rows' strings need beyond the heap
// the process keeps.
// The return's ten-times ratio was 11.0-12.1 with its instructions at 10.04 times (callgrind,
// 111 M a run of 10,000 items, 1,113 M of 100,000): what grew was memory, timed apart at 10,000
// -> 100,000 items. The look-ups after the records were read, 0.86 -> 20.8 ms (x24): of them
// the stand-in for the host's look-up, a tree of 100,000 items whose nodes lay between the
// fixture's 100,000 map rows, 0.35 -> 15.9 ms (the host asks the database's index, one query
// an item, whose work is the server's, not this process's); the reader, before reading, gave
// back every row of the result's previous reading in a pass of its own over memory no longer
// in the cache (about 8 ms at 100,000); and each of the three repetitions started with a new
// result whose first run touched its 62 MB array for the first time (its page faults, 3,418 a
// run, are counted over the repetition's few runs; the comment below meant to leave them out).
// Now the reader writes over the rows of the previous reading one by one as it reads (each
// row's old texts given back as its new ones are made), the stand-in finds an item with one
// probe of a table by its number, and the result is read into once before the timing. Reading
// apart at 100,000 items: the check of the records 2.8 ms, their conversion 98 ms (x10.1 of
// 10,000's), the look-ups 4-5 ms; no page fault in a run. Times (load 2-5): 10,000 items 11.1-
// 11.7 -> 10.0-10.5 ms, 100,000 items 132-138 -> 105-109 ms, the ratio 11.1-12.1 -> 10.2-10.6;
// five folder runs after (load 1.2-3.4): 10.60, 10.68, 10.59, 10.48, 10.60 (9.9-10.3 ms and
// 105-110 ms).
#include "BenchTargets.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <vector>

#include "Cnab240Golden.h"
#include "cnab/Registro.h"
#include "remessa/Cnab240Remessa.h"
#include "retorno/RetornoCnab240.h"

using namespace bankfiles;

namespace {

constexpr int kItens = 10000;

// `quantidade` items spread over the golden batch's lotes (account credits, boletos, utilities, taxes).
QList<golden::Lote> loteGrande(int quantidade)
{
    QList<golden::Lote> lotes = golden::lotes();
    int numero = 1000;
    for (golden::Lote &l : lotes) {
        const QVariantMap modelo = l.itens.first();
        l.itens.clear();
        const int n = quantidade / 6 + (&l == &lotes.first() ? quantidade % 6 : 0);
        for (int i = 0; i < n; ++i) {
            QVariantMap item = modelo;
            item["sequencial_item_pagamento"] = ++numero;
            l.itens << item;
        }
    }
    return lotes;
}

// Writes the remittance into `arquivo`, emptied first; its room is kept from the run before (a
// file of 100,000 items is 36 MB, which the process would otherwise map and fault in anew at
// every run: the benchmark's own buffer, not the writer's work; a file writer reuses its own).
void escreve(const QList<QList<LinhaMapa>> &itens, const QList<golden::Lote> &lotes, qint64 &registros,
             QByteArray &arquivo)
{
    qsizetype n = 0;
    for (const QList<LinhaMapa> &l : itens)
        n += l.size();
    arquivo.resize(0);
    arquivo.reserve((n * 2 + 20) * 242);  // room for two records an item and the frame
    LinhaMapa pag(golden::pagamento()), par(golden::parametro());
    remessa::EscritorCnab240 e(pag, par, golden::relogio(), [&](const QString &r) {
        arquivo += cnab::paraAnsi(r);
        arquivo += "\r\n";
    });
    for (int i = 0; i < lotes.size(); ++i) {
        e.abreLote(i + 1, lotes[i].finalidade, lotes[i].modalidade);
        for (const LinhaMapa &item : itens[i])
            e.item(item);
        e.fechaLote();
    }
    e.fechaArquivo(int(lotes.size()));
    registros = e.registrosGerados;
}

// A remittance of `quantidade` items: its rows fetched, and its file written again at each call.
struct UmaRemessa {
    explicit UmaRemessa(int quantidade) : lotes(loteGrande(quantidade))
    {
        for (const golden::Lote &l : lotes) {
            QList<LinhaMapa> linhas;
            for (const QVariantMap &m : l.itens)
                linhas << LinhaMapa(m);
            itens << linhas;
        }
        (*this)();  // the buffer's pages taken once, outside the timing
    }
    void operator()()
    {
        escreve(itens, lotes, registros, arquivo);
        benchmark::DoNotOptimize(arquivo.data());
    }
    const QList<golden::Lote> lotes;
    QList<QList<LinhaMapa>> itens;  // the fetched rows
    qint64 registros = 0;
    QByteArray arquivo;
};

void BM_Remessa10000Itens(benchmark::State &state)
{
    UmaRemessa remessa(kItens);
    {
        erp::bench::ContaFaltasDePagina faltas(state);
        for (auto _ : state)
            remessa();
    }
    state.counters["registros"] = double(remessa.registros);
}
// The ten-times file against the usual one in pairs (EmPares: both written at every iteration,
// one right after the other, by this thread's CPU time; the median of the pairs' ratios).
void BM_Remessa100000Itens(benchmark::State &state)
{
    UmaRemessa pequena(kItens), grande(10 * kItens);
    erp::bench::EmPares(state, "BM_Remessa100000Itens", "BM_Remessa10000Itens", pequena, grande);
    state.counters["registros"] = double(grande.registros);
}
BENCHMARK(BM_Remessa10000Itens)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_Remessa100000Itens)->Unit(benchmark::kMillisecond)->Repetitions(7);

// The items of the batch by their number, as the database's index of the host's look-up finds
// them: a table of the numbers from the first one, one probe an item whatever the batch's size.
class LocalizadorMapa : public retorno::Localizador {
public:
    void insere(qint64 numero, retorno::ItemLocalizado item)
    {
        if (m_itens.empty())
            m_primeiro = numero;
        const qint64 i = numero - m_primeiro;
        Q_ASSERT(i >= 0);
        if (qint64(m_itens.size()) <= i)
            m_itens.resize(size_t(i + 1));
        m_itens[size_t(i)] = item;
    }
    std::optional<retorno::ItemLocalizado> LocalizaItem(qint64 n) override
    {
        const qint64 i = n - m_primeiro;
        if (i < 0 || i >= qint64(m_itens.size()))
            return std::nullopt;
        return m_itens[size_t(i)];
    }
    bool LocalizaTransferencia(qint64) override { return true; }

private:
    qint64 m_primeiro = 0;
    std::vector<std::optional<retorno::ItemLocalizado>> m_itens;
};

// The return file of a remittance of `quantidade` items, read again at each call.
struct UmRetorno {
    explicit UmRetorno(int quantidade)
    {
        const QList<golden::Lote> lotes = loteGrande(quantidade);
        QList<QList<LinhaMapa>> itens;
        for (const golden::Lote &l : lotes)
            for (const QVariantMap &m : l.itens)
                loc.insere(m.value("sequencial_item_pagamento").toLongLong(), {1, 2});
        for (const golden::Lote &l : lotes) {
            QList<LinhaMapa> linhas;
            for (const QVariantMap &m : l.itens)
                linhas << LinhaMapa(m);
            itens << linhas;
        }
        qint64 registros = 0;
        escreve(itens, lotes, registros, arquivo);
        // The bank's answer: every detail confirmed, header marked as a return.
        arquivo[142] = '2';
        for (qsizetype pos = 0; pos < arquivo.size(); pos += 242)
            if (arquivo[pos + 7] == '3')
                arquivo.replace(pos + 230, 2, "00");
        (*this)();  // the result's room taken once, outside the timing
    }
    void operator()()
    {
        retorno::LeRetornoCnab240(retorno::Banco240::Generico, "RET", arquivo, loc, r);
        linhas = r.linhas.size();
    }
    LocalizadorMapa loc;
    QByteArray arquivo;
    // The result is the caller's, its rows replaced at each run and their room kept (100,000
    // rows are 62 MB, above the 16 MB the process maps apart: a new result every run would
    // count the first touch of that array again, the result's own memory, not the reading).
    retorno::ResultadoRetorno r;
    qsizetype linhas = 0;
};

void BM_Retorno10000Itens(benchmark::State &state)
{
    UmRetorno retorno(kItens);
    {
        erp::bench::ContaFaltasDePagina faltas(state);
        for (auto _ : state)
            retorno();
    }
    state.counters["linhas"] = double(retorno.linhas);
}
// The ten-times file against the usual one in pairs, as the remittance's.
void BM_Retorno100000Itens(benchmark::State &state)
{
    UmRetorno pequeno(kItens), grande(10 * kItens);
    erp::bench::EmPares(state, "BM_Retorno100000Itens", "BM_Retorno10000Itens", pequeno, grande);
    state.counters["linhas"] = double(grande.linhas);
}
BENCHMARK(BM_Retorno10000Itens)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_Retorno100000Itens)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    erp::bench::Inicializa(argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("BM_Remessa10000Itens", 50);
    reporter.Limit("BM_Retorno10000Itens", 30);
    reporter.PairedRatio("BM_Remessa100000Itens", "BM_Remessa10000Itens", erp::bench::kLimiteDezVezes);
    reporter.PairedRatio("BM_Retorno100000Itens", "BM_Retorno10000Itens", erp::bench::kLimiteDezVezes);
    benchmark::Shutdown();
    return 0;
}

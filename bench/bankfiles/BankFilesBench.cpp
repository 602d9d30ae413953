// Bank files at batch size: a CNAB 240 remittance of 10,000 items written from rows already
// fetched (conversion of every column, encoding, ANSI bytes with CR LF), and a return file of
// 10,000 items read into result rows (structure check, conversions, look-ups, status).
// Targets: writing and reading each under 100 ms.
#include "BenchTargets.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMap>

#include "Cnab240Golden.h"
#include "cnab/Registro.h"
#include "remessa/Cnab240Remessa.h"
#include "retorno/RetornoCnab240.h"

using namespace bankfiles;

namespace {

constexpr int kItens = 10000;

// 10,000 items spread over the golden batch's lotes (account credits, boletos, utilities, taxes).
QList<golden::Lote> loteGrande()
{
    QList<golden::Lote> lotes = golden::lotes();
    int numero = 1000;
    for (golden::Lote &l : lotes) {
        const QVariantMap modelo = l.itens.first();
        l.itens.clear();
        const int n = kItens / 6 + (&l == &lotes.first() ? kItens % 6 : 0);
        for (int i = 0; i < n; ++i) {
            QVariantMap item = modelo;
            item["sequencial_item_pagamento"] = ++numero;
            l.itens << item;
        }
    }
    return lotes;
}

QByteArray escreve(const QList<QList<LinhaMapa>> &itens, const QList<golden::Lote> &lotes, qint64 &registros)
{
    QByteArray arquivo;
    arquivo.reserve(12000 * 242);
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
    return arquivo;
}

void BM_Remessa10000Itens(benchmark::State &state)
{
    const QList<golden::Lote> lotes = loteGrande();
    QList<QList<LinhaMapa>> itens;  // the fetched rows
    for (const golden::Lote &l : lotes) {
        QList<LinhaMapa> linhas;
        for (const QVariantMap &m : l.itens)
            linhas << LinhaMapa(m);
        itens << linhas;
    }
    qint64 registros = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(escreve(itens, lotes, registros));
    state.counters["registros"] = double(registros);
}
BENCHMARK(BM_Remessa10000Itens)->Unit(benchmark::kMillisecond);

class LocalizadorMapa : public retorno::Localizador {
public:
    QMap<qint64, retorno::ItemLocalizado> itens;
    std::optional<retorno::ItemLocalizado> LocalizaItem(qint64 n) override
    {
        auto it = itens.constFind(n);
        if (it == itens.constEnd())
            return std::nullopt;
        return *it;
    }
    bool LocalizaTransferencia(qint64) override { return true; }
};

void BM_Retorno10000Itens(benchmark::State &state)
{
    const QList<golden::Lote> lotes = loteGrande();
    QList<QList<LinhaMapa>> itens;
    LocalizadorMapa loc;
    for (const golden::Lote &l : lotes) {
        QList<LinhaMapa> linhas;
        for (const QVariantMap &m : l.itens) {
            linhas << LinhaMapa(m);
            loc.itens.insert(m.value("sequencial_item_pagamento").toLongLong(), {1, 2});
        }
        itens << linhas;
    }
    qint64 registros = 0;
    QByteArray arquivo = escreve(itens, lotes, registros);
    // The bank's answer: every detail confirmed, header marked as a return.
    arquivo[142] = '2';
    for (qsizetype pos = 0; pos < arquivo.size(); pos += 242)
        if (arquivo[pos + 7] == '3')
            arquivo.replace(pos + 230, 2, "00");
    qsizetype linhas = 0;
    for (auto _ : state) {
        retorno::ResultadoRetorno r;
        retorno::LeRetornoCnab240(retorno::Banco240::Generico, "RET", arquivo, loc, r);
        linhas = r.linhas.size();
    }
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_Retorno10000Itens)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("BM_Remessa10000Itens", 100);
    reporter.Limit("BM_Retorno10000Itens", 100);
    benchmark::Shutdown();
    return 0;
}

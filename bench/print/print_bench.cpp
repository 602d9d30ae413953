// A 100-page text-printer job, as a continuous-form invoice run produces it, rendered to ESC/P
// and to PDF. Each rendering must stay well under a second.
#include "EscpRenderer.h"
#include "PagePainter.h"
#include "PageModel.h"
#include "PrintOutput.h"
#include "TRDprint.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchTargets.h"

using namespace erp::print;
using enum TEstilo;

namespace {

// 100 pages of 66 lines x 160 columns at 20 cpi: a header, 40 item lines with condensed and
// right-aligned amounts, totals in bold, a masked box and an observation block.
Job hundredPages()
{
    auto recorder = std::make_shared<RecordingOutput>();
    TRDprint printer;
    printer.DefinirSaida(recorder);
    printer.TamanhoQteLinhas = 66;
    printer.TamanhoQteColunas = 160;
    printer.FonteTamanhoPadrao = TFonteTamanho::S20cpp;
    printer.Acentuacao = TAcentuacao::Transliterate;
    printer.Abrir();
    for (int page = 1; page <= 100; ++page) {
        printer.ImpF(2, 120, QStringLiteral("%1").arg(page, 6, 10, QLatin1Char('0')), {expandido});
        printer.ImpF(4, 2, QStringLiteral("VENDA DE PRODUÇÃO DO ESTABELECIMENTO"), {comp17});
        printer.Imp(4, 70, QStringLiteral("5.101"));
        printer.Imp(7, 2, QStringLiteral("CLIENTE EXEMPLO DE SÃO JOÃO LTDA - Nº 1234"));
        printer.Imp(7, 100, QStringLiteral("12.345.678/0001-90"));
        for (int item = 0; item < 40; ++item) {
            const int line = 12 + item;
            printer.Imp(line, 2, QStringLiteral("%1").arg(1000 + item));
            printer.ImpF(line, 10, QStringLiteral("PRODUTO %1 CORTE BOVINO RESFRIADO EMBALADO").arg(item), {comp17});
            printer.Imp(line, 80, QStringLiteral("KG"));
            printer.ImpD(line, 105, QStringLiteral("1.234,567"));
            printer.ImpD(line, 125, QStringLiteral("12,34"), {comp17});
            printer.ImpD(line, 150, QStringLiteral("15.234,56"));
        }
        printer.ImpF(55, 8, QStringLiteral("A TRANSPORTAR..........................................."), {comp12});
        printer.ImpD(55, 150, QStringLiteral("609.382,40"), {negrito});
        printer.Imp(58, 10, QStringLiteral("**********  **********  **********  **********"));
        for (int line = 60; line <= 63; ++line)
            printer.ImpF(line, 2, QStringLiteral("OBSERVAÇÃO %1 DA NOTA FISCAL COM TEXTO CORRIDO ATÉ O FIM").arg(line), {comp20});
        if (page < 100)
            printer.Novapagina();
    }
    printer.Fechar();
    return recorder->lastJob();
}

const Job &job()
{
    static const Job j = hundredPages();
    return j;
}

void BM_Escp100Pages(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(renderEscp(job()));
    state.counters["bytes"] = double(renderEscp(job()).size());
}
BENCHMARK(BM_Escp100Pages)->Unit(benchmark::kMillisecond);

void BM_Pdf100Pages(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    for (auto _ : state)
        writePdf(job(), file);
    state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_Pdf100Pages)->Unit(benchmark::kMillisecond);

void BM_Build100Pages(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(hundredPages());
}
BENCHMARK(BM_Build100Pages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    erp::bench::Inicializa(argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("BM_Escp100Pages", 1000);
    reporter.Limit("BM_Pdf100Pages", 1000);
    benchmark::Shutdown();
    return 0;
}

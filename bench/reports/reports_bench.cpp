// The listing of a 10,000-row grid (six columns: code, name, city, amount, date, situation), as
// the entry grids print it: building the report from the grid and writing every page to PDF must
// stay under 2 s; drawing one page for the preview, well under a frame's worth of a second.
#include "DBGrids.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "U_Listagem5.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchTargets.h"
#include <benchmark/benchmark.h>

namespace {

struct Grade {
    Grade()
    {
        titulos.FieldDefs.Add("NUMERO_TITULO", ftInteger);
        titulos.FieldDefs.Add("RAZAO_SOCIAL", ftString, 60);
        titulos.FieldDefs.Add("CIDADE", ftString, 40);
        titulos.FieldDefs.Add("VALOR", ftFloat);
        titulos.FieldDefs.Add("VENCIMENTO", ftDate);
        titulos.FieldDefs.Add("SITUACAO", ftString, 12);
        titulos.CreateDataSet();
        titulos.FieldByName("VALOR")->SetDisplayFormat(",0.00");
        for (int i = 1; i <= 10000; ++i)
            titulos.AppendRecord({100000 + i, QStringLiteral("Cliente Exemplo de São João %1 Ltda").arg(i),
                                  QStringLiteral("Ribeirão Preto"), i * 37.25, QDate(2026, 1, 1).addDays(i % 365),
                                  i % 3 ? QStringLiteral("Em aberto") : QStringLiteral("Liquidado")});
        titulos.First();
        fonte.SetDataSet(&titulos);
        grade.SetDataSource(&fonte);
        const int larguras[] = {70, 220, 120, 90, 80, 80};
        const char *campos[] = {"NUMERO_TITULO", "RAZAO_SOCIAL", "CIDADE", "VALOR", "VENCIMENTO", "SITUACAO"};
        for (int i = 0; i < 6; ++i)
            grade.AddColumn(QLatin1String(campos[i]))->SetWidth(larguras[i]);
    }
    TDataSet titulos{"Q_Titulos"};
    TDataSource fonte;
    TDBGrid grade;
};

// Built once and never destroyed: a widget may not outlive the application object, and a static
// one would be destroyed after it (a crash at exit that lost the printed targets).
Grade &grade()
{
    static Grade *g = new Grade;
    return *g;
}

void BM_Listing10000RowsToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("listagem.pdf"));
    int paginas = 0;
    for (auto _ : state) {
        TF_Listagem5 listagem(nullptr);
        listagem.CriaRelatorio(&grade().grade);
        listagem.QRLabel1->Caption = QStringLiteral("Listagem Títulos a Receber");
        listagem.ExportToPDF(arquivo);
        paginas = listagem.QuantidadePaginas();
    }
    state.counters["pages"] = paginas;
    state.counters["bytes"] = double(QFileInfo(arquivo).size());
}
BENCHMARK(BM_Listing10000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreviewOnePage(benchmark::State &state)
{
    TF_Listagem5 listagem(nullptr);
    listagem.CriaRelatorio(&grade().grade);
    const int ultima = listagem.QuantidadePaginas() - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(erp::relatorio::ImagemPagina(listagem, ultima, 1.0));
}
BENCHMARK(BM_PreviewOnePage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("BM_Listing10000RowsToPdf", 2000);
    reporter.Limit("BM_PreviewOnePage", 1000.0 / 60);
    benchmark::Shutdown();
    return 0;
}

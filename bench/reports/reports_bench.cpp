// The listing of a grid (six columns: code, name, city, amount, date, situation), as the entry
// grids print it, on the client alone (an in-memory dataset, no database):
//   - BM_Listing10000RowsToPdf: building the report from a grid of 10,000 rows and writing every
//     page to PDF: target 500 ms;
//   - BM_Listing100000RowsToPdf: the same at 100,000 rows, in pairs with the 10,000 rows; the
//     median of the pairs' ratios is the growth of the work with the rows (target 12: linear);
//   - BM_PreviewOnePage: drawing one page for the preview, well under a frame's worth of a second.
// Each figure is the best of its repetitions (the machine is shared); the pages and bytes written
// are printed beside them and do not move with the machine's load, nor do the instructions of one
// writing of the 10,000 rows (valgrind --tool=callgrind collecting inside ExportToPDF): 5.13 billion
// when each band moved the painter and put it back (every row written to the PDF as a new drawing
// state with its pen and brush again), the font was set anew on every cell (its face looked up
// again) and every cell's text was laid out twice, to be measured and to be drawn; 3.73 billion
// with the bands drawn in place, the font kept, the widths summed from each character's advance
// (the report fonts neither kern nor join letters) and the glyphs drawn at those advances. What
// remains is nearly all Qt's PDF writer: its text operators, a position and a glyph at a time
// (1.6 billion), and their compression (1.4 billion). 3.10 billion now that the glyphs of a page's
// cells go to the writer in one run a font instead of one a cell (the writer started a text
// object, its matrix, colour and state for each of the 60,000 cells: 890,700 bytes written
// before, 653,200 now: a file 27 % shorter), the date of every row is formatted
// without QString::arg and without looking for "am/pm" at every letter of its format (10,500
// instructions a date before, 3,400 now), and the detail band's items are listed once a page,
// not once a row. The pages look the same: the preview's images are equal pixel for pixel, the
// text read back from the PDF is equal, and each glyph sits where it did (a run's first glyph
// was placed by an absolute position the writer rounds to five decimals, now by its distance
// from the glyph before, which it writes exactly). The instructions of the 100,000 rows: 37.7
// billion before (10.09 times the 10,000's), 31.4 billion now (10.13 times): the work grows
// linearly, and a ratio of the times over 12 (13.62 on the quiet run) was the machine's memory
// and load, not more work.
// Times on a loaded machine (load 17-23), before and after: 493-514 ms and 398-433 ms.
// Later a whole run at a high load read the ratio at 12.66; the last build of the evening before
// and today's in turn: 3.151 and 3.150 billion instructions a writing of the 10,000 rows, 31.86 and
// 31.91 billion of the 100,000 (10.11 and 10.13 times), 65,000 page faults a writing of the
// 100,000 either way, and ratios of the times 9.37 and 10.16 before, 10.77 and 12.91 after (load
// 7-8): the same work, its time the machine's memory and load.
// The writer puts every glyph by its distance from the one before, a decimal of nine digits
// ("9.20312500 0 Td"), and compresses what it wrote; the painter hands it the positions in 64ths
// of a unit. The page's runs now go to a PDF writer in 64ths of a unit with the face at 64 times
// its size, so each distance is a whole number ("589 0 Td"): 23.1 MB to compress before, 17.1 MB
// now, 652,900 bytes written before and 601,300 now; and a cell's glyphs go straight to the page's
// run, without a run of their own first. 3.098 billion instructions a writing of the 10,000 rows
// before, 2.552 billion now (deflate 1.175 billion before, 0.857 now); A/B in turn on the same
// machine (load 2-6): 421.0, 419.9, 420.2 ms before and 359.1, 358.3, 360.0 ms after. Neither the
// writer's resolution nor its PDF version changes what it writes a glyph, and it has no setting
// for its compression. The pages are the same: the preview's images are equal pixel for pixel
// (all 182 pages), the text read back (pdftotext, as laid out and raw) is equal, every word's box
// is equal to a thousandth of a point, and every glyph sits at the same exact position (the
// positions of the page streams worked out in fractions) but the footer's 64 a page, which the
// writer used to place by an absolute position of ten digits cut to nine (3.75e-6 pt off) and
// now places where the painter put them. The fonts embedded differ in one field the pages do not
// use (the widest advance of the face's line metrics, now read at the larger size).
// Checked again against the build before, on these 10,000 rows and on a fixture with cells cut at
// their column, characters past the Latin range and a landscape page: four A/B pairs in turn (load
// 4-7), 416.6-429.4 ms before and 359.8-364.5 ms after; the text as laid out and raw, every word's
// box and the fonts' widths equal, the preview's images equal. What a reader can tell apart: the
// widest advance is 4096 and 3910 before, 4130 and 3837 now (bold and regular, in 2048ths), and
// poppler's reading order without -layout puts the first page's heading "CIDADE" last instead of
// with the other headings (the words and their boxes are the same, to a millionth of a point); its
// raster draws some glyphs a quarter of a pixel apart: on these rows one line of every third page
// (76 pixels at 100 dpi, 107 at 72 dpi), on the fixture the first letter of a column that starts
// on a whole point on every line at 72 dpi (90 to 320 pixels a page).
#include "DBGrids.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "U_Listagem5.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

#include "BenchTargets.h"
#include <benchmark/benchmark.h>

namespace {

struct Grade {
    explicit Grade(int linhas)
    {
        titulos.FieldDefs.Add("NUMERO_TITULO", ftInteger);
        titulos.FieldDefs.Add("RAZAO_SOCIAL", ftString, 60);
        titulos.FieldDefs.Add("CIDADE", ftString, 40);
        titulos.FieldDefs.Add("VALOR", ftFloat);
        titulos.FieldDefs.Add("VENCIMENTO", ftDate);
        titulos.FieldDefs.Add("SITUACAO", ftString, 12);
        titulos.CreateDataSet();
        titulos.FieldByName("VALOR")->SetDisplayFormat(",0.00");
        for (int i = 1; i <= linhas; ++i)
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
Grade &grade(int linhas = 10000)
{
    static std::map<int, Grade *> grades;
    Grade *&g = grades[linhas];
    if (!g)
        g = new Grade(linhas);
    return *g;
}

void Listing(benchmark::State &state, int linhas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("listagem.pdf"));
    int paginas = 0;
    grade(linhas);  // the grid's rows are made outside the timing
    erp::bench::ContaFaltasDePagina faltas(state);
    for (auto _ : state) {
        TF_Listagem5 listagem(nullptr);
        listagem.CriaRelatorio(&grade(linhas).grade);
        listagem.QRLabel1->Caption = QStringLiteral("Listagem Títulos a Receber");
        listagem.ExportToPDF(arquivo);
        paginas = listagem.QuantidadePaginas();
    }
    state.counters["pages"] = paginas;
    state.counters["bytes"] = double(QFileInfo(arquivo).size());
}
void BM_Listing10000RowsToPdf(benchmark::State &state) { Listing(state, 10000); }
// The listing of 100,000 rows against the one of 10,000 in pairs: at every iteration both are
// exported, one right after the other (the order alternating from repetition to repetition), and
// the median of the pairs' ratios is the growth of the work with the rows.
void BM_Listing100000RowsToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("listagem.pdf"));
    const auto exporta = [&](int linhas) {
        TF_Listagem5 listagem(nullptr);
        listagem.CriaRelatorio(&grade(linhas).grade);
        listagem.QRLabel1->Caption = QStringLiteral("Listagem Títulos a Receber");
        listagem.ExportToPDF(arquivo);
    };
    grade(10000);  // the grids' rows are made outside the timing
    grade(100000);
    erp::bench::EmParesReal(state, "BM_Listing100000RowsToPdf", "BM_Listing10000RowsToPdf", [&] { exporta(10000); },
                            [&] { exporta(100000); });
}
BENCHMARK(BM_Listing10000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Listing100000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(4);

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
    erp::bench::Inicializa(argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("BM_Listing10000RowsToPdf", 500);
    reporter.PairedRatio("BM_Listing100000RowsToPdf", "BM_Listing10000RowsToPdf", erp::bench::kLimiteDezVezes);
    reporter.Limit("BM_PreviewOnePage", 1000.0 / 60);
    benchmark::Shutdown();
    return 0;
}

// Outgoing invoices on a customer's form: a run of 100 invoices of five products each, numbered,
// laid out, sent to the text printer and marked printed: target 300 ms, the mean of five runs.
// Most of it is the server's (statements for each invoice: its items, the number drawn and
// confirmed, the mark); the pages handed to the printer and the invoices marked are checked.
// What does not move with the load of the shared machine, and what to compare before and after a
// change (the time does move: 420-620 ms for the same code within minutes):
//   - the statements: 21 an invoice, counted in the server's statement log (log_min_duration_statement
//     = 0 set on the private cluster for the count): the number drawn and confirmed, the invoice marked twice, its
//     titles, items, observations, tax rows, classifications, driver, freight and guideline prices,
//     and 8 of transaction control (its transaction, three savepoints and their releases); 6 more a
//     run (the selection, the invoices numbered by their document, the parameters, the key list);
//   - the client's own work: about 1.8 million instructions an invoice (callgrind over the timed
//     loop, `valgrind --tool=callgrind --toggle-collect='*Imprime100NotasNestorra*'`), about 90 ms
//     of CPU a run (the CPU column), a third of it reading the result rows into fields;
//   - the server's own time in those statements, about 300 ms a run in its log, two fifths of it
//     the item statement (1.1-1.2 ms an invoice, about half of it at its bind);
//   - the round trips: 4 an invoice (the number drawn with the transaction's start; the readings
//     ahead led by the titles' renumbering; the freight and guideline prices led by the mark; the
//     number confirmed with the commit).
// The item statement is prepared once and runs its generic plan from its sixth invoice on
// (auto_explain shows $1 in 495 of the 500 plans of five runs): its time at bind is not a plan
// made anew but the generic plan's own checks and locks over its 35 table references (pgbench on
// the same data: bind 0.37-0.46 ms with the generic plan, 4.2 ms when forced to plan each time).
// The three savepoints each guard a write the run can undo and go on from (the renumbering, the
// mark, the confirmation that is asked again while another workstation holds the numbering), and
// each rides in a round trip already made, so they stay.
// Five of the invoice's readings (titles, tax rows, classifications, freight, driver) bound the
// invoice's or load list's key as numeric, which the bigint key columns' indexes cannot serve:
// each read its table whole, a cost that grows with every invoice the company has. They bind it
// as bigint now (no numeric comparison left in the run's plans); in the server's log those five
// took 302 ms over five runs before and 210 ms after, the classifications 95 and 39 ms.
// A whole run at a high load read 443 ms; the last build of the evening before and this one in
// turn: the same statements, as many of each (pg_stat_statements), the client's instructions
// 162.2 and 159.7 million a run, 310-333 ms and 276-290 ms at load 7. The buffers the item
// statement reads move from run to run (60 to 112 an invoice, either build): its generic plan's
// eleven readings of the invoice scan the small table whole, whose size is the dead rows the
// runs' marks and resets leave until autovacuum comes.
// The run's selection (one statement for the 100 invoices) called eight functions a row, each a
// query of its own: six over the invoice's tax lines (ICMS twice), two over its items' natures.
// It reads the tax lines once an invoice (one aggregate with a filter a total) and the natures
// once (their codes and descriptions together) in the statement now: in the server's log over
// five runs, 112 ms before (84.8 executing, 20.8 planning at bind) and 71 ms after (36.6 and 27.0),
// the same rows and column types (compared whole, old against new, over the demo's invoices and
// invoices without items or tax lines, with several natures, a decimal code, substitution, IPI,
// empty amounts). A reading's column names are upper-cased and case-folded without Qt's Unicode
// tables when they are ASCII (the same strings): the client's instructions 159.9 million a run
// before, 144.4 million after. The statements are as many as before. A/B in turn, nine pairs
// (load 3-4): 212.8-243.6 ms before, median 233.9, and 198.5-228.6 ms after, median 217.5.
// Checked again with the build before: five A/B pairs in turn (load 3-6) read medians of 217.7 ms
// before and 225.9 ms after, the difference within the runs' spread (211-244 and 214-239 ms), so
// the time does not show it at that load; what does not move with the load does: the client's
// instructions over the five printings of a run (callgrind collecting inside
// ImprimeNotaSaidaNestorra), 802.9 million before and 719.2 million after, and the statement on
// the server (EXPLAIN ANALYZE over the same 100 invoices, five times each in turn): 20.0-20.7 ms
// executing and 3,100 buffers before, 10.3-14.1 ms and 1,347 buffers after, planning 6.8-7.2 ms
// before and 8.0-10.4 ms after; its rows and their order equal to the old statement's.
#include "BenchDatabase.h"
#include "LeiautesNotaSaida.h"
#include "PrintOutput.h"
#include "TRDprint.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Nota_Faturada.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNotas = 100;

void setUpData()
{
    QFile demo(QStringLiteral(ERP_DEMO_DIR "/notas_formulario.sql"));
    if (!demo.open(QIODevice::ReadOnly))
        qFatal("demo data not found");
    erp::test::sql(QString::fromUtf8(demo.readAll()));
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,"
        " situacao, sequencial_romaneio) SELECT 90000 + g, 9000 + g, 1, 8201, 8201, 'F', 8201 FROM generate_series(1, %1) g;"
        "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao,"
        " sequencial_romaneio, codigo_cliente, origem, sequencial_categoria_pedido, data_emissao, data_saida, tipo_frete, frete,"
        " total_produtos, valor_total, quantidade_volumes, especie_volumes, observacoes_corpo)"
        " SELECT 91000 + g, 1, 10000 + g, 90000 + g, 'G', 8201, 8201, 'F', 8201, DATE '2026-03-02', DATE '2026-03-02', 'C', 20,"
        " 62.5, 82.5, 5, 'CAIXA', 'CARGA REFRIGERADA' FROM generate_series(1, %1) g;"
        "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
        " peso, valor_unitario, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms)"
        " SELECT 9100000 + g * 10 + i, 91000 + g, 8201 + i % 2, 1, 5, 2.5, '000', 5101, 12"
        " FROM generate_series(1, %1) g, generate_series(1, 5) i;"
        "INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, codigo_natureza_operacao,"
        " base_calculo, aliquota, imposto_debitado) SELECT 91000 + g, 1, 1, 5101, 62.5, 12, 7.5 FROM generate_series(1, %1) g;"
        "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento)"
        " SELECT 92000 + g * 2 + i, (10000 + g) || '-' || i, 41.25, DATE '2026-04-01' + i * 30"
        " FROM generate_series(1, %1) g, generate_series(1, 2) i;"
        "INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)"
        " SELECT 92000 + g * 2 + i, 91000 + g, 90000 + g FROM generate_series(1, %1) g, generate_series(1, 2) i;"
        "ANALYZE;")
                       .arg(kNotas));
    erp::bench::database();
}

// Sends nothing anywhere: the job is built and handed over, as to a printer.
class Descarta : public erp::print::Output {
public:
    void print(const erp::print::Job &job) override { paginas += int(job.pages.size()); }
    int paginas = 0;
};

class Confirma : public erp::print::PrintDialogs {
public:
    bool setup(erp::print::SetupRequest &) override { return true; }
    bool preview(const erp::print::PreviewRequest &) override { return false; }
};

void Imprime100NotasNestorra(benchmark::State &state)
{
    auto saida = std::make_shared<Descarta>();
    TF_Nota_Faturada *painel = notas::CriaNotaFaturada(nullptr);
    painel->RDprint->DefinirSaida(saida);
    painel->RDprint->DefinirDialogos(std::make_shared<Confirma>());
    for (auto _ : state) {
        state.PauseTiming();
        erp::test::sql(QStringLiteral("UPDATE erp_mat.nota_saida SET situacao = 'G' WHERE sequencial_nota_saida BETWEEN 91001 AND 91100;"
                                      "UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 41 WHERE codigo_empresa = 1"));
        LimpaClausulaIn(0);
        for (int g = 1; g <= kNotas; ++g)
            InsereClausulaIn(0, QVariant(qint64(91000 + g)));
        saida->paginas = 0;
        state.ResumeTiming();
        TF_Nota_Faturada *variavel = painel;
        ImprimeNotaSaidaNestorra(&variavel);
        state.PauseTiming();
        const int marcadas = erp::test::sql(QStringLiteral(
            "SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_nota_saida BETWEEN 91001 AND 91100 AND situacao = 'I'")).toInt();
        if (saida->paginas != kNotas || marcadas != kNotas)
            state.SkipWithError("not every invoice was printed and marked");
        state.ResumeTiming();
    }
    delete painel;
}

BENCHMARK(Imprime100NotasNestorra)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpData();
    erp::bench::Inicializa(argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("Imprime100NotasNestorra", 300);
    benchmark::Shutdown();
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

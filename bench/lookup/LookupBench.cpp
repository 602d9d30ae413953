// A lookup over 100,000 rows, as a user meets it (target: under 20 ms each, the mean of the runs
// of two seconds; the time column is the user's wait, the CPU column this process's own part, the
// rest the server's work and the machine's other load):
//   - AbrePesquisa: F_PesquisaGlobal5->Open on the table until the dialog shows its first page
//     (the query wrapped and read, the search panel filled, the first 30 rows' cells read);
//   - Pesquisa*: one word search typed into the open dialog (the WHERE line replaced, the
//     query read again, the first page read), for the operators "Contendo" and "Iniciado" in the
//     usual case mode "Maiúsculas" (Upper(nome) LIKE the upper-cased text), and "Iniciado" in the
//     case mode "Idêntico" (nome LIKE the text as typed).
// The table is the register of business partners itself, erp_ven.entidade, with the indexes db/
// gives it; it stands for the registers whose names the lookups search (clients erp_fin.cliente,
// suppliers erp_mat.fornecedor, products erp_ven.produto and the partners of erp_ven.entidade
// carry the same pair of trigram indexes on each name: on Upper(column) and on the column).
// The counter "linhas" is the rows the dialog read (of a long result, its first screens).
// What does not move with the machine's load: the instructions of this process for one opening
// (valgrind --tool=callgrind, collecting inside TF_PesquisaGlobal5::Open only): 180 million when the
// grid's columns were fitted to the text of its first 1,000 rows at every reading (54% of them
// laying that text out), 91 million once fitted to the rows around the first screen (61 million
// of them libpq reading the 100,000 rows); 17 million now that the dialog reads the first 200
// rows (201 rows sent by the server instead of 100,000; the others are read when the user
// scrolls or jumps to them). On a loaded machine (load 19-21) the opening took 2.2-3.0 ms
// against 34.5 on the quiet run before. The searches' own part is 1.2-1.7 ms of CPU (one
// statement a search, no count); the rest is the server's. In the upper-case mode it ran Upper()
// over every name: with no index on the expression, a sequential scan of the whole table (1,031
// buffers of erp_ven.entidade, 100,000 rows removed by the filter, 49 ms for "%LTDA 4242%" in
// EXPLAIN ANALYZE at load 10; 830 buffers and 33-36 ms on the benchmark's former table of its own),
// 27.3-29.0 and 29.8-31.1 ms a search. The trigram indexes of the names serve Upper(nome) LIKE
// and nome LIKE with bitmap scans, which keep the table's order of the rows: EXPLAIN (ANALYZE,
// BUFFERS) of the terms in turn, buffers of the whole statement then of the index: "%LTDA 4242%"
// 111/109, "%CLIENTE 777%" 207/203, "%99 L%" 236/35, "CLIENTE 4242%" 271/269, "CLIENTE 77%"
// 80/73, "CLIENTE 99%" 79/73, 0.9-3.4 ms; a search 3.1-3.5 ms ("Contendo") and 3.5-4.3 ms
// ("Iniciado") at load 9-15. The exact mode had a plain b-tree of the benchmark's table only (no
// register has one; unordered, its index scans listed the rows in name order): 1.44 ms; on the
// register, with its trigram index, "Cliente 4242%" 271 buffers / 3.5 ms, "Cliente 77%" and
// "Cliente 99%" 80 and 79 / 0.9-1.0 ms (without any index a sequential scan of 795-1,031 buffers,
// 7.5-11 ms); a search 3.4-4.0 ms. The rows each term's statement gives, with and without the
// first rows' LIMIT, and "%A%" and "%1 L" besides, are the same in the same order through the
// indexes as read whole (their full output compared as JSON, 106,916 rows).
// Every name here begins with "Cliente" and ends with "Ltda": their trigrams are in every row,
// and a term that selects few rows still looks each one up in those trigrams' long lists.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock lookup_bench
#include "BenchDatabase.h"
#include "DBGrids.h"
#include "DialogService.h"
#include "Db.h"
#include "StdCtrls.h"
#include "TestDatabase.h"
#include "U_PesquisaGlobal5.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int kRows = 100000;
const char *kSql = "SELECT codigo_entidade, nome, cidade FROM erp_ven.entidade";

using erp::bench::database;

// The register of business partners (erp_ven.entidade, with the indexes db/ gives it) of a
// database of 100,000 clients, as autovacuum keeps it (its indexes' pending entries merged).
void setUpData()
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cidade)"
        " SELECT g, g, 'Cliente ' || g || ' Ltda', 'Cidade ' || (g % 500) FROM generate_series(1, %1) g")
                       .arg(kRows));
    erp::test::sql(QStringLiteral("VACUUM ANALYZE erp_ven.entidade"));
    database();
}

// Shows a modal form, runs `acao` while it shows, and closes it.
class Mostra : public erp::ui::DialogService {
public:
    std::function<void(TForm &)> acao;
    TModalResult Message(const erp::ui::MessageRequest &r) override { return r.escapeResult; }
    bool Input(erp::ui::InputRequest &) override { return false; }
    bool File(erp::ui::FileRequest &) override { return false; }
    bool Print(erp::ui::PrintRequest &) override { return false; }
    TModalResult ShowModal(TForm &form) override
    {
        form.BeginModal();
        if (acao)
            acao(form);
        form.SetModalResult(mrCancel);
        form.ModalCloseRequested();
        return form.EndModal();
    }
};

// What the grid paints first: the cells of its first 30 rows.
int LePrimeiraPagina(TDBGrid *grade)
{
    int n = 0;
    const int linhas = std::min(30, grade->model()->rowCount());
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < grade->ColumnCount(); ++c)
            n += int(grade->CellText(r, c).size());
    return n;
}

TF_PesquisaGlobal5 &Dialogo()
{
    static TF_PesquisaGlobal5 *f = CreateForm<TF_PesquisaGlobal5>(nullptr);
    return *f;
}

void AbrePesquisa(benchmark::State &state)
{
    database();
    Mostra mostra;
    mostra.acao = [](TForm &f) { benchmark::DoNotOptimize(LePrimeiraPagina(static_cast<TF_PesquisaGlobal5 &>(f).DBGrid1)); };
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&mostra);
    for (auto _ : state)
        Dialogo().Open(QString::fromLatin1(kSql), 1, 2, 3, pgWordSearch);
    erp::ui::SetDialogService(anterior);
}

// One search per iteration inside an open dialog, with the terms in turn.
void Pesquisa(benchmark::State &state, int operador, bool identico, const QStringList &termos)
{
    database();
    Mostra mostra;
    mostra.acao = [&](TForm &form) {
        auto &f = static_cast<TF_PesquisaGlobal5 &>(form);
        f.ComboBox2->SetItemIndex(operador);
        (identico ? static_cast<QAbstractButton *>(f.RadioIdentico) : f.RadioMaiuscula)->setChecked(true);
        int i = 0, linhas = 0;
        for (auto _ : state) {
            f.Word_Search->SetText(termos[i++ % termos.size()]);
            f.B_LocalizaClick(nullptr);
            linhas += f.Query->RecordCount();
            benchmark::DoNotOptimize(LePrimeiraPagina(f.DBGrid1));
        }
        state.counters["linhas"] = benchmark::Counter(linhas, benchmark::Counter::kAvgIterations);
    };
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&mostra);
    Dialogo().Open(QString::fromLatin1(kSql), 1, 2, 3, pgWordSearch);
    erp::ui::SetDialogService(anterior);
}

// Operators of TF_PesquisaGlobal5: 0 "Iniciado", 2 "Contendo".
void PesquisaContendo(benchmark::State &state) { Pesquisa(state, 2, false, {"ltda 4242", "cliente 777", "99 l"}); }
void PesquisaIniciado(benchmark::State &state) { Pesquisa(state, 0, false, {"cliente 4242", "cliente 77", "cliente 99"}); }
void PesquisaIniciadoIdentico(benchmark::State &state)
{
    Pesquisa(state, 0, true, {"Cliente 4242", "Cliente 77", "Cliente 99"});
}

BENCHMARK(AbrePesquisa)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(PesquisaContendo)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(PesquisaIniciado)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(PesquisaIniciadoIdentico)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("lookup_bench"));
    erp::bench::Inicializa(argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *nome : {"AbrePesquisa", "PesquisaContendo", "PesquisaIniciado", "PesquisaIniciadoIdentico"})
        reporter.Limit(nome, 20);
    Dialogo().Free();
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

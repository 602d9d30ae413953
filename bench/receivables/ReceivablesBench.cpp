// The receivable-title screens on a book of 100,000 titles of two companies, as a meat packer's
// receivables look after a few years: 97% settled, 2% overdue and open, 1% open and not yet due
// (1,000 titles: what the list shows when it opens, with all its per-row amounts and counts).
//   ListaAbre      the list's search as the screen runs it when shown (target < 50 ms)
//   ListaChave     a container opening one title by its key (target < 50 ms: the editor's opening
//                  holds one)
//   ListaNota      a clerk's search by invoice number over the whole book (target < 50 ms)
//   EditorAbre     opening the title editor on a title and closing it (target < 50 ms)
// Each figure is the mean of its runs; the CPU column is this process's own part of it, the rest
// the server's work and the shared machine's other load.
// The list's statement on this book (1,000 rows), EXPLAIN (ANALYZE, BUFFERS) in psql, fastest of
// ten runs on the shared machine (load 13): the quotations of a title's index were written as
// four scalar subqueries in a lateral the planner pulled up into the select list, so that every
// use of a column ran its own lookup, eight per title (8,000 index scans); and the origin company
// was read twice per title (the local company, then again by its code). Now the quotations sit
// behind an OFFSET 0 fence, three per title (today's, yesterday's, the issue day's; the issue
// day's or today's is taken from those two), and the origin is the local company read once or the
// title's own: 34,061 buffers to 28,551, execution 52-55 ms to 42-43 ms, planning about 9 ms
// either way; this benchmark's ListaAbre, the old and the new statement run in turn at load 5-6:
// 93.3 ms before, 69.6-77.2 ms after. The rows and values are the same (the statement's whole
// output compared as JSON before and after, on this book with foreign titles, titles without issue date and titles of a
// missing local company added). What is left: the planner estimates 36 open titles due (due date
// and "still open" are independent to it; extended statistics on the two do not change that, the
// due dates being many) and joins the lookups by nested loops, about 15 index probes per title.
// Later the one-column lookups went into the select list (planning 9.2 to about 6 ms in psql).
// Counted then, in server instructions (the statement with its day bound, sent by psql to a
// backend run under callgrind; two and four runs, the difference halved, so the connection's
// start is left out): 268 million an opening, of which 102 million parsing and planning. The
// planning grew with the relations of the FROM list, about 2 to 5 million each (18 joins; with
// a fixed join order still 87 million, so it is the relations, not their order). The execution
// read about 22 keys a title and sorted the finished 160-column rows; and the permission
// filter on the companies made the planner expect one title of 37, so nothing was cached.
// Now: the title is joined to its company (the permitted companies read once as a list, so the
// estimate stays that of the titles) and three fenced laterals: the commitment's,
// species' and local company's names (kept by the server by those codes, Memoize), the index's
// names and today's and yesterday's quotations (kept by the index code), and the rest, the
// client's names too, read by key once a title; a code left empty reads nothing (the client as
// a join, on this book before the server's own statistics of the clients, became a loop over
// every client for each title: 76 ms of execution in some runs); the open titles come from their index in
// the list's order (due date, key), so no row is sorted; the typed criteria on the commitment,
// species, client and agent look the matching codes up once (hashed lists). 268 to 148 million server
// instructions an opening, parsing and planning 102 to 18 million; with statement logging: parse
// 1.2 to 0.9 ms, bind (planning) 12.6 to 4.7 ms, execution with the rows sent 40.3 to 25.4 ms
// (medians, load 6 before, 3 after). The commission and cancelled-settlement histories the list
// opens for its current title at every opening are prepared once (about 1 ms of parsing and
// planning an opening before). This benchmark, the old and the new build (statement and index)
// in turn: 58.2 and 60.5 ms before (load 5-11), 36.3 and 39.0 ms after (load 11-13); at load 2-4
// 59.0 ms before, 35.1 ms after; the CPU column (the client's part) about 5 ms either way. The statement's whole output (every value as text, and every
// column's name and type) compared equal, old and new, on this book and on a book of 120
// titles of every kind (foreign currencies with and without quotations, no issue date, settled,
// partly settled by every kind of receipt, cancelled, inconsistencies, boletos, one or two
// invoices, every lookup filled, naming nothing or empty, missing commitment, species or local
// company, with and without the "não informado" entries), for every situation, a key, the
// user's own titles, a company and each of the 18 typed criteria. The list's typed searches
// over the whole book are as fast or faster (a criterion on the commitment 126 to 53 ms).
// Left: each title still reads its settlements (three tables), counts, first invoice,
// issue-day quotation and the lookups of its collection species, accounts, banks and agent by
// key, and the 161 columns are written as text (the parameter echoes alone are 5 million
// instructions).
// The titles have their invoices since the search by invoice number is measured (50,000
// invoices, about one link a title): the list's opening reads each listed title's first invoice,
// two index probes and 6 buffers a title, about 6,000 of its 22,000 buffers; ListaAbre took
// 34 ms without the invoices and 39-40 ms with them, in turn at load 2-5.
// The search by invoice number (ListaNota) compared every title's first invoice, an ordered
// subquery run for each of the 100,000 titles: planned at a cost of 1.7 million, over the
// server's JIT threshold, so each search compiled 206 functions (1.3 s of its 1.65 s) and read
// 607,000 buffers: 1,654-1,685 ms a search. Now the invoices of the number are found by an index on
// the number as the typed value (numeric), their links give the titles, and a title is kept
// when no stored invoice of lower key is linked to it; the titles are read by key after that
// (a fenced subquery, so the planner joins it before the per-title lookups): 4 rows, 185
// buffers, cost 325, no JIT, 0.4 ms of execution; 6.5-11 ms a search at load 2-5 (9.4 ms against 1,654 ms in turn), most of it
// parsing and planning the list's statement and the screen's other reads. The titles listed,
// in order, compared equal old and new for each of the six operators and six values (0, 1,
// 12345, 12345.5, 25000, 99999) on a book of 100,000 titles with several invoices, links to
// invoices no longer stored (of lower and higher key), invoices without number, links without
// invoice and titles without any.
// A whole run at a high load read ListaAbre at 58.9 ms. In turn at load 6-7 the build of this
// list's last change read 50.4-55.1 ms (39-40 ms when it was made, load 2-5), the last build of
// that evening 58.6-59.6 ms, today's 52.8-60.0 ms: the same statement (22,000 buffers an opening
// in the evening's build and today's) and the same client's CPU (7.4-8.3 ms), so the rise is the
// machine's, not the list's.
// The fine and interest rule over each title's settlements, added later, was a function the list
// called once a row, its plan started anew for each title: 66-70 ms an opening. Now the rule is
// read in FROM, so the planner writes it into the list's statement (about a microsecond a title):
// the statement 66 to 41 ms in psql, this benchmark 66.1-71.1 ms before, 45.1-46.7 ms after, the old
// and the new build in turn at load 5-7. What is left is the list's own per-title reads (first
// invoice about 7 ms, settlements about 5 ms, client about 3 ms, planning about 3 ms).
// The first invoice was a join of every link of the title to its invoice and to its order's
// container, sorted by invoice to keep the first: two sorts and a container scan a title. Now the
// links' index is by title and invoice, so the first existing invoice comes out of it without a
// sort, and only that invoice's container is looked up, only when it has an order: the statement
// 39.3-42.2 to 36.4-37.9 ms in psql (fastest of 15, old and new in turn at load 10-14, each on
// this book with its own index), this benchmark 44.5-45.8 ms at load 14. The whole output over
// every title of the book (161 columns, 100,000 rows, with orders, containers with and without
// invoice, two containers an order, invoices without number or order) compared equal old and new.
// What is left is about twelve index probes a title (the first invoice alone two, about 8 ms),
// parsing and planning (about 4.5 ms an opening) and the client's 6 ms.
// Measured again, each part taken out of the statement in turn (EXPLAIN ANALYZE with TIMING OFF
// in psql, fastest of 12, at load 3-5; 27.6 ms whole): the first invoice 6.3 ms, the
// settlements 5.6 ms, the client 4.5 ms, the two counts 3.8 ms, the issue day's quotation 1.5 ms,
// and 11 ms for the per-title subqueries and the amounts with no reading at all (1,028 buffers);
// the server log: parse 1.0 ms, bind (planning) 2.9 ms, execution with the rows sent 32-36 ms.
// The client was a whole row of the client table (a wide row built for each title, five of its
// columns taken out); now its five columns are read by key in a lateral join beside the
// settlements (the same index probe, checked in the benchmark's own fresh database): the
// statement 28.2-30.2 to 24.9 ms in psql at load 2-3 (27.9-28.6 to 27.0-28.3 ms in a fresh copy
// of this book, its small tables never analyzed), old and new in turn; the backend's CPU time
// over 30 runs 37.5-38.2 to 36.0-37.6 ms an opening at load 9. The list's statement for each set
// of blocks is now kept prepared by the session (outside a transaction), so an opening is no
// longer parsed (parse 1.0 ms to none; its plan is still made for each opening: the generic plan
// does not know the day's bound, expects a third of the open titles and sorts the wide rows, 3 ms
// more of execution than the planning it saves). The blocks are switched in one text given to the
// query once (four readings of its parameters an opening to two), and the switching rewrites each
// block in place and searches on from it (it copied and searched the whole text again for each of
// the 25 blocks): the client's instructions an opening, callgrind over B_PesquisaClick, 27.7 to
// 24.2 million (the block switching 3.4 to 0.7 million; reading the rows from libpq, 12.2 million,
// is now half of it). Server log, the old and the new build in turn at load 3-4: execute
// 31.9-36.5 ms to 30.4-33.7 ms, parse gone, bind 2.9-3.3 ms either way. This benchmark, the old
// and the new build in turn, six pairs at load 3-6: 39.7-43.7 ms (median 42.5) before,
// 36.0-40.6 ms (median 39.7) after, the new one faster in five of the six. The statement's whole
// output (every value as text, every column's name and type) compared equal old and new, on this
// book and on the demo book with 24 titles more of every kind (foreign with and without
// quotations, no issue date, settled, partly settled by each kind of receipt, a cancelling
// settlement, boletos and an inconsistency, one and two invoices and a link to a missing one,
// every lookup filled, a missing client, commitment, species and local company), for every
// situation, a key, a company, the user's own titles and each of the 18 typed criteria; the new
// block switching gave the old one's text in 96,000 random switchings of the list's statement and
// of texts with repeated, nested, unclosed and inverted blocks.
// What is left is the per-title work itself, about 25 microseconds a title on the server: the
// first invoice 6.3 ms, the settlements 5.6 ms, the two counts 3.8 ms, the issue day's quotation
// 1.5 ms, the fine and interest rule 2.8 ms, and 8 ms for the title and its subqueries with no
// reading at all. Reading the same rows set-based (the listed keys as one array, each table read
// once by = ANY) took 18 ms for the lookups alone in psql: the index probes themselves are the
// cost, not the per-title plan, so what remains would need fewer probes (counts kept on the
// title, covering indexes read without the table).
// Checked again, the old and the new build in turn, three pairs at load 5-8: 41.5-42.9 ms
// (median 42.6) before, 38.5-39.5 ms (median 39.2) after; callgrind over B_PesquisaClick, seven
// openings: 27.7 to 24.5 million instructions an opening. On this book the statement the session
// keeps is planned again at every opening (no generic plan in 107 runs, pg_prepared_statements);
// on a book of a few titles the server turns to the generic plan after the fifth run. Each set of
// blocks kept holds about 0.3 MB of the server's memory (0.85 MB once it has a generic plan,
// pg_backend_memory_contexts), within the session's 64 idle statements.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock receivables_bench
#include "BenchDatabase.h"
#include "DialogService.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using erp::bench::database;

constexpr int kTitulos = 100000;

void setUpData()
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp.config_erp (moeda_nacional, calculo_faturamento) VALUES (1, 'METODO_A');"
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, 'Um', 1), (2, 'Dois', 1);"
        "INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'Real', 'R$');"
        "INSERT INTO erp_fin.especie_titulo VALUES (1, 'DM', 'Duplicata');"
        "INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Receitas', 'R');"
        "INSERT INTO erp_ger.empenho VALUES (300, 'Vendas', 1, 1, 1);"
        "INSERT INTO erp_fin.parametros (codigo_empresa, codigo_especie_cobranca) VALUES (1, 1), (2, 1);"
        "INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) SELECT g, 'Cliente ' || g, 1 FROM generate_series(1, 2000) g;"
        "INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade) SELECT g, 'Cliente ' || g, g FROM generate_series(1, 2000) g;"
        "INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber) VALUES (1, 'B', upper(session_user), 1)"));
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,"
        " numero_titulo, sequencial_especie_titulo, codigo_empenho, data_emissao, data_vencimento, data_vencimento_original,"
        " valor, valor_recebido, data_baixa, origem, manual, situacao_aprovacao, codigo_indice)"
        " SELECT g, 1 + g % 2, 1 + g % 2, 1 + g % 2000, 'NF' || g || '-1', 1, 300,"
        "        localtimestamp(0) - interval '400 day' + (g % 380) * interval '1 day',"
        "        CASE WHEN g % 100 = 0 THEN date_trunc('day', localtimestamp(0)) + (g % 60) * interval '1 day'"
        "             ELSE date_trunc('day', localtimestamp(0)) - interval '1 day' - (g % 300) * interval '1 day' END,"
        "        NULL, 100 + g % 1000, NULL,"
        "        CASE WHEN g % 100 IN (0, 1, 2) THEN NULL ELSE localtimestamp(0) - (g % 200) * interval '1 day' END,"
        "        'F', 0, NULL, 1"
        "   FROM generate_series(1, %1) g;"
        "UPDATE erp_fin.titulo_receber SET data_vencimento_original = data_vencimento,"
        "       valor_recebido = CASE WHEN data_baixa IS NOT NULL THEN valor END;"
        "ANALYZE erp_fin.titulo_receber").arg(kTitulos));
    // The invoices the titles came from: two instalments an invoice, each invoice number given
    // once in each company; every 50th title (from the 25th) has a second invoice too, every
    // 40th (from the third) a link to an invoice no longer stored, every 33rd no invoice at all.
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, serie, nota_saida, numero_nota)"
        " SELECT i, 1 + i % 2, '1', (i + 1) / 2, (i + 1) / 2 FROM generate_series(1, %1) i;"
        "INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
        " SELECT g, (g + 1) / 2 FROM generate_series(1, %2) g WHERE g % 33 <> 0"
        " UNION ALL SELECT g, g / 2 + 7 FROM generate_series(25, %2, 50) g"
        " UNION ALL SELECT g, 1000000 + g FROM generate_series(3, %2, 40) g;"
        "ANALYZE erp_mat.nota_saida; ANALYZE erp_fin.relacionamento_titulo_receber").arg(kTitulos / 2).arg(kTitulos));
    database();
}

class FechaAoMostrar : public erp::ui::DialogService {
public:
    TModalResult Message(const erp::ui::MessageRequest &r) override { return r.escapeResult; }
    bool Input(erp::ui::InputRequest &) override { return false; }
    bool File(erp::ui::FileRequest &) override { return false; }
    bool Print(erp::ui::PrintRequest &) override { return false; }
    TModalResult ShowModal(TForm &form) override
    {
        form.BeginModal();
        form.SetModalResult(mrCancel);
        form.ModalCloseRequested();
        return form.EndModal();
    }
};

void ListaAbre(benchmark::State &state)
{
    auto *l = CreateForm<TF_Titulo_Receber_Novo>(nullptr);
    F_Titulo_Receber_Novo = l;
    int linhas = 0;
    for (auto _ : state) {
        l->B_PesquisaClick(l);
        linhas = l->Q_Titulo_Receber->RecordCount();
    }
    state.counters["linhas"] = linhas;
    if (linhas != kTitulos / 100)
        state.SkipWithError("unexpected number of open titles");
    l->Free();
}

void ListaChave(benchmark::State &state)
{
    auto *l = CreateForm<TF_Titulo_Receber_Novo>(nullptr);
    F_Titulo_Receber_Novo = l;
    TQuery *q = l->Q_Titulo_Receber;
    for (auto _ : state) {
        q->Close();
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(50000);
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(0);
        q->Open();
        if (q->RecordCount() != 1)
            state.SkipWithError("title not found");
    }
    l->Free();
}

// A clerk's search by invoice number over the whole book (every situation checked): number
// 12345 is invoice 24689 of one company and 24690 of the other, the first invoice of titles
// 49377 to 49380.
void ListaNota(benchmark::State &state)
{
    auto *l = CreateForm<TF_Titulo_Receber_Novo>(nullptr);
    F_Titulo_Receber_Novo = l;
    l->CB_Abertos->SetChecked(true);
    l->CB_Liquidados->SetChecked(true);
    l->CB_Vencidos->SetChecked(true);
    l->CB_Campo->SetItemIndex(6);  // Nota Saida
    l->CB_CampoChange(l->CB_Campo);
    l->CB_Operador->SetItemIndex(0);  // "="
    l->E_Conteudo->SetText(QStringLiteral("12345"));
    int linhas = 0;
    for (auto _ : state) {
        l->B_PesquisaClick(l);
        linhas = l->Q_Titulo_Receber->RecordCount();
    }
    state.counters["linhas"] = linhas;
    if (linhas != 4)
        state.SkipWithError("unexpected number of titles of the invoice");
    l->Free();
}

void EditorAbre(benchmark::State &state)
{
    auto *l = CreateForm<TF_Titulo_Receber_Novo>(nullptr);
    F_Titulo_Receber_Novo = l;
    l->B_PesquisaClick(l);
    l->Q_Titulo_Receber->MoveBy(500);
    FechaAoMostrar dialogos;
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&dialogos);
    for (auto _ : state) {
        l->Detalhe->AlteraRegistro(l->Q_Titulo_Receber);
        if (l->Q_Titulo_Receber->State() != dsBrowse)
            state.SkipWithError("the row was left in edit");
    }
    erp::ui::SetDialogService(anterior);
    l->Free();
}

BENCHMARK(ListaAbre)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(ListaChave)->Unit(benchmark::kMillisecond)->MinTime(0.3)->UseRealTime();
BENCHMARK(ListaNota)->Unit(benchmark::kMillisecond)->MinTime(0.3)->UseRealTime();
BENCHMARK(EditorAbre)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("receivables_bench"));
    erp::bench::Inicializa(argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("ListaAbre", 50);
    reporter.Limit("ListaChave", 50);
    reporter.Limit("ListaNota", 50);
    reporter.Limit("EditorAbre", 50);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

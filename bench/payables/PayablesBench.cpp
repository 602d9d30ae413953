// The payable-title list over 100,000 titles: from the search to its first page on screen
// (the list query opened with the default situation, every title open and not yet due, and the
// grid painted). Target: under 100 ms.
// The open value of each title (the late-charges rule over its settlements) was a function called
// once a row whose own plan and those of the settlements and the rule it called were started anew
// for each title, and whose numeric key read every payment's key: 190-210 ms a search, 170 ms of
// it those calls. Now the rule, the settlements and the open value are read in FROM, written by the
// planner into the list's statement, and the keys are compared as integers: 191 to 35 ms in psql
// on this book (execution 188 to 29 ms with 30,000 payments added: 1.9 s before, by the scans of
// every payment), 194-212 ms to 38-48 ms here, the old and the new build in turn at load 8-12.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock payables_bench
#include "BenchDatabase.h"
#include "DBGrids.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Titulo_Pagar.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTitulos = 100000;

void setUpData()
{
    erp::bench::database();
    erp::test::sql(QStringLiteral(
        "TRUNCATE erp_fin.titulo_pagar, erp_fin.especie_titulo, erp_fin.especie_titulo_usuario, erp_mat.fornecedor, "
        "erp_fis.empresa, erp.config_erp, erp_fin.indice, erp_fin.cotacao_indice, erp_rh.funcionario;"
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico'), (2, 'Filial');"
        "INSERT INTO erp.config_erp (moeda_nacional, moeda_estrangeira1) VALUES (1, 2);"
        "INSERT INTO erp_fin.indice VALUES (1, 'Real', NULL, 'R$'), (2, 'Dólar', NULL, 'US$');"
        "INSERT INTO erp_fin.cotacao_indice SELECT 2, d, 5.1 FROM generate_series(current_date - 30, current_date, "
        "  '1 day') d;"
        "INSERT INTO erp_fin.especie_titulo VALUES (1, 'DUP', 'Duplicata'), (2, 'TIT', 'Título');"
        "INSERT INTO erp_fin.especie_titulo_usuario SELECT e, upper(session_user) FROM generate_series(1, 2) e;"
        "INSERT INTO erp_rh.funcionario (codigo_funcionario, username, visualizar_titulo_pagar) "
        "  VALUES (1, upper(session_user), 1);"
        "INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, cgc, situacao) "
        "  SELECT g, 'Fornecedor ' || g, 'F' || g, lpad(g::text, 14, '0'), 'A' FROM generate_series(1, 2000) g;"
        "INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
        "  codigo_fornecedor, numero_titulo, valor, origem, sequencial_especie_titulo, data_emissao, "
        "  data_vencimento_original, data_vencimento, multa, valor_mora_diaria, codigo_indice, usuario_criacao, "
        "  situacao_aprovacao, numero_titulo_banco) "
        "SELECT g, 1 + g % 2, 1, 1 + g % 2000, 'NF-' || g, 100 + g % 997, 'D', 1 + g % 2, current_date - 10, "
        "  current_date + (g % 90), current_date + (g % 90), 2, 0.05, CASE WHEN g % 50 = 0 THEN 2 ELSE 1 END, "
        "  upper(session_user), 'N', '.' FROM generate_series(1, %1) g;"
        "ANALYZE erp_fin.titulo_pagar; ANALYZE erp_mat.fornecedor;").arg(kTitulos));
    erp::test::sql(QStringLiteral("SELECT erp.pkg_erp__set_empresa(1)"));
}

void ListaPrimeiraPagina(benchmark::State &state)
{
    auto *lista = CreateForm<TF_Titulo_Pagar>(Application);
    lista->resize(1200, 700);
    lista->show();
    int linhas = 0;
    for (auto _ : state) {
        lista->Pesquisa();
        lista->DBGrid1->repaint();
        linhas = lista->Q_TituloPagar.RecordCount();
    }
    state.counters["titulos"] = linhas;
    lista->Free();
}
BENCHMARK(ListaPrimeiraPagina)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("payables_bench"));
    erp::bench::Inicializa(argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("ListaPrimeiraPagina", 100);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

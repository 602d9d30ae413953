// The stand-alone invoice list over 100,000 invoices of one company issued over three years:
// from the search to its first page on screen (the default filter: the last 30 days, open,
// divergent and awaiting emission). Target: under 200 ms.
// The values and taxes of a 200-line invoice with its totals, as a save computes them.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock invoices_bench
#include "BenchDatabase.h"
#include "DBGrids.h"
#include "TField.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Impostos.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kNotas = 100000;

void setUpData()
{
    erp::bench::database();
    erp::test::sql(QStringLiteral(
        "TRUNCATE erp_mat.nota_saida, erp_mat.nota_saida_divergencia, erp_fis.empresa, erp.config_erp, erp_fin.indice, "
        "erp_fin.cliente, erp_ven.categoria_pedido, erp_ven.parametros CASCADE;"
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Frigorífico', 'MT'), (2, 'Filial', 'MS');"
        "INSERT INTO erp.config_erp (moeda_nacional) VALUES (1);"
        "INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (1, 'Real');"
        "INSERT INTO erp_ven.parametros (codigo_empresa, especie, serie) VALUES (1, 'NF', '1');"
        "INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa) "
        "  VALUES (1, 'Venda', 'V', 1);"
        "INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf) SELECT g, 'Cliente ' || g, 'MT' "
        "  FROM generate_series(1, 2000) g;"
        "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, "
        "  data_emissao, data_saida, codigo_cliente, sequencial_categoria_pedido, codigo_indice, valor_total, situacao) "
        "SELECT g, 'M', 1 + g % 2, g, 'NF', '1', current_date - (g % 1095), current_date - (g % 1095), 1 + g % 2000, 1, 1, "
        "  100 + g % 997, CASE g % 5 WHEN 0 THEN 'I' WHEN 1 THEN 'G' ELSE NULL END FROM generate_series(1, %1) g;"
        "ANALYZE erp_mat.nota_saida; ANALYZE erp_fin.cliente;").arg(kNotas));
    QSqlQuery(erp::bench::host()).exec(QStringLiteral("SELECT erp.pkg_erp__set_empresa(1)"));
}

void ListaPrimeiraPagina(benchmark::State &state)
{
    auto *lista = CreateForm<TF_Nota_Avulsa>(Application);
    lista->resize(1200, 700);
    lista->show();
    int linhas = 0;
    for (auto _ : state) {
        lista->B_LocalizaClick(lista);
        lista->DBGrid1->repaint();
        linhas = lista->Q_Nota_Saida.RecordCount();
    }
    state.counters["notas"] = linhas;
    lista->Free();
}
BENCHMARK(ListaPrimeiraPagina)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void Nota200Itens(benchmark::State &state)
{
    using namespace nota_avulsa;
    for (auto _ : state) {
        QVector<TItemTotal> itens;
        itens.reserve(200);
        for (int i = 0; i < 200; ++i) {
            TLinha l;
            l.unidade = i % 2 ? QStringLiteral("KG") : QStringLiteral("UN");
            l.quantidade = 1 + i % 7;
            l.peso = 10.5 + i;
            l.valorUnitario = 3.333 + i;
            l.totalProdutosNota = 200000;
            l.despesasNota = 150;
            l.campoDesconto = QStringLiteral("PERC");
            l.descontoPercentual = 2;
            l.ipi = 5;
            l.icms = 12;
            l.reducaoBaseIcms = 10;
            l.aliquotaPis = 1.65;
            l.aliquotaCofins = 7.6;
            CalculaValorTotal(l);
            TDifal d;
            d.naoContribuinte = true;
            d.valorTotal = l.valorTotal;
            d.baseCalculoIcms = l.baseCalculoIcms;
            d.valorIcms = l.valorIcms;
            d.icms = 12;
            d.aliquotaInternaDestino = 18;
            CalculaDifal(d);
            TItemTotal t;
            t.unidade = l.unidade;
            t.quantidade = l.quantidade;
            t.peso = l.peso;
            t.valorUnitario = l.valorUnitario;
            t.valorTotal = l.valorTotal;
            t.descontoValor = l.descontoValor;
            t.ipi = 5;
            itens << t;
        }
        TTotaisNota totais;
        CalculaTotaisNota(itens, totais);
        benchmark::DoNotOptimize(totais.valorTotal);
    }
}
BENCHMARK(Nota200Itens)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("invoices_bench"));
    benchmark::Initialize(&argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.times.count("ListaPrimeiraPagina"))
        std::printf("ListaPrimeiraPagina: %.1f ms (target < 200 ms)\n", reporter.times["ListaPrimeiraPagina"]);
    if (reporter.times.count("Nota200Itens"))
        std::printf("Nota200Itens: %.1f ms (values and taxes only; target for the save < 500 ms)\n",
                    reporter.times["Nota200Itens"]);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

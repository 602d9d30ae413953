// The stand-alone invoice list over 100,000 invoices of one company issued over three years:
// from the search to its first page on screen (the default filter: the last 30 days, open,
// divergent and awaiting emission). Target: under 200 ms.
// The values and taxes of a 200-line invoice with its totals, as a save computes them.
// Saving a 200-item invoice after an item change: the discount apportionment, the items read
// again, the totals, the tax lines regenerated and the invoice stored, in one transaction.
// Target: under 500 ms.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock invoices_bench
#include "BenchDatabase.h"
#include "DBGrids.h"
#include "TField.h"
#include "TDatabase.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Impostos.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNotas = 100000;
constexpr int kNotaItens = 900001;  // the invoice of 200 items

void setUpData()
{
    erp::bench::database();
    erp::test::sql(QStringLiteral(
        "TRUNCATE erp_mat.nota_saida, erp_mat.nota_saida_divergencia, erp_fis.empresa, erp.config_erp, erp_fin.indice, "
        "erp_fin.cliente, erp_ven.categoria_pedido, erp_ven.parametros, erp_mat.item_nota_servico, erp_fis.tributacao_saida, "
        "erp_mat.natureza_operacao CASCADE;"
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
        "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, data_emissao, "
        "  data_saida, sequencial_categoria_pedido, codigo_indice, valor_total, total_produtos, uf) "
        "  VALUES (%2, 'M', 1, %2, 'NF', '1', current_date, current_date, 1, 1, 0, 0, 'MT');"
        "INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao) "
        "  VALUES (5101, 'DE', 'Venda'), (5102, 'DE', 'Revenda');"
        "INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, "
        "  codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, desconto_valor, codigo_natureza_operacao, "
        "  ipi, icms, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe, base_calculo_ipi, valor_ipi_nfe) "
        "SELECT %2 * 1000 + g, %2, 'P', 'Item ' || g, CASE WHEN g % 2 = 0 THEN 'KG' ELSE 'UN' END, 1 + g % 7, 10.5 + g, "
        "  3.333 + g, round((1 + g % 7) * (3.333 + g), 2), 0, 5101 + g % 2, 5, 12, round((1 + g % 7) * (3.333 + g), 2), "
        "  12, round((1 + g % 7) * (3.333 + g) * 0.12, 2), round((1 + g % 7) * (3.333 + g), 2), "
        "  round((1 + g % 7) * (3.333 + g) * 0.05, 2) FROM generate_series(1, 200) g;"
        "ANALYZE erp_mat.nota_saida; ANALYZE erp_fin.cliente;").arg(kNotas).arg(kNotaItens));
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
BENCHMARK(ListaPrimeiraPagina)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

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

void GravaNota200Itens(benchmark::State &state)
{
    auto *lista = CreateForm<TF_Nota_Avulsa>(Application);
    lista->FormShow(lista);
    TQuery &q = lista->Q_Nota_Saida;
    if (!q.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), kNotaItens)) {
        state.SkipWithError("invoice of 200 items not listed");
        lista->Free();
        return;
    }
    TF_Nota_Avulsa_Detalhe *nota = lista->Detalhe;
    nota->MainTable = &q;
    nota->utiliza_nfe = 1;  // tax lines regenerated without a question
    nota->AbreItens();
    q.Edit();
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    int linhas = 0;
    for (auto _ : state) {
        TTransactionScope transacao(db);
        nota->AtualizaNotaAposItem();
        nota->Grava();
        transacao.Commit();
        q.Edit();
        linhas = nota->Q_Tributacao.RecordCount();
    }
    state.counters["linhas_tributacao"] = linhas;
    state.counters["itens"] = nota->Q_Item_Servico.RecordCount();
    q.Cancel();
    lista->Free();
}
BENCHMARK(GravaNota200Itens)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("invoices_bench"));
    erp::bench::Inicializa(argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("ListaPrimeiraPagina", 200);
    reporter.Limit("Nota200Itens", 500);  // values and taxes only: a part of the save's time
    reporter.Limit("GravaNota200Itens", 500);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

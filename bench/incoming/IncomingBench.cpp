// The incoming invoices over 100,000 invoices: the list's search to its first page on screen
// (target under 200 ms), the editor opening an invoice of 300 items (its header, items and
// enabling, under 300 ms), saving it (the header's chain of checks and the write, under 500 ms) and
// closing it (stock, entry book, cost and payable title in one transaction, under 1 s). The
// closing also runs on an invoice of 3,000 items (FechaNota3000Itens), in pairs with the 300 items;
// the median of the pairs' ratios is the growth of the work with the items (target 12: linear; the
// closing's writes are set-based, so most of the 300 items' time is the fixed part). Each figure is the mean of the runs of two
// seconds; nearly all of it is the server's, on the same machine (the CPU column is the client's
// own part, a few milliseconds).
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock incoming_bench
#include "BenchDatabase.h"
#include "BenchTargets.h"
#include "DBGrids.h"
#include "FechamentoNota.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <utility>
#include <cstdio>

namespace {

constexpr int kNotas = 100000;
constexpr qint64 kNotaGrande = 1;     // the invoice with 300 items
constexpr qint64 kNotaDezVezes = 2;   // the invoice with 3,000 items
constexpr int kItens = 300;

void setUpData()
{
    erp::bench::database();
    erp::test::sql(QStringLiteral(
        "TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.tributacao_entrada, erp_mat.categoria_nota_entrada, "
        "erp_mat.fornecedor, erp_ven.entidade, erp_fis.empresa, erp.config_erp, erp_fis.modelo_documento_efd, "
        "erp_mat.material, erp_mat.almoxarifado, erp_mat.estoque, erp_fin.indice;"
        "INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55);"
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, codigo_pais) VALUES (1, 'Frigorífico', 'RS', '55');"
        "INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (1, 'Real');"
        "INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES (1, '01', 'Nota Fiscal');"
        "INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd) "
        "  VALUES (1, 'Compra', 1);"
        "INSERT INTO erp_ven.entidade (id_entidade, nome) SELECT g, 'Fornecedor ' || g FROM generate_series(1, 2000) g;"
        "INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) "
        "  SELECT g, 'Fornecedor ' || g, lpad(g::text, 14, '0'), 'SP', 'A', g FROM generate_series(1, 2000) g;"
        "INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
        "  especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd, "
        "  total_produtos, descontos, despesas_acessorias, frete, valor_ipi, substituicao_icms, valor_servico, valor_total, "
        "  codigo_indice, conferida, senha, importada) "
        "SELECT g, 1, 1 + g % 2000, g, '1', 'NF', (ARRAY['A','F','F','F','D','V','C'])[1 + g % 7], 'M', "
        "  current_date - (g % 365) - 1, current_date - (g % 365), 1, 1, 100 + g % 997, 0, 0, 0, 0, 0, 0, "
        "  100 + g % 997, 1, 'N', g, 0 FROM generate_series(1, %1) g;"
        "UPDATE erp_mat.nota_entrada SET total_produtos = 10 * %3, valor_total = 10 * %3, situacao = 'A', "
        "  data_entrada = current_date WHERE sequencial_nota_entrada = %2;"
        "UPDATE erp_mat.nota_entrada SET total_produtos = 100 * %3, valor_total = 100 * %3, situacao = 'A', "
        "  data_entrada = current_date WHERE sequencial_nota_entrada = %4;"
        "INSERT INTO erp_mat.material (codigo_material, descricao) SELECT g, 'Material ' || g FROM generate_series(1, 10 * %3) g;"
        "INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (1, 1, 'Central');"
        "INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material) SELECT 1, g FROM generate_series(1, 10 * %3) g;"
        "INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
        "  codigo_almoxarifado, quantidade, quantidade_und, valor_unitario_item, valor_mercadoria, valor_total, "
        "  codigo_operacao, situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe) "
        "SELECT g, %2, g, 1, 1, 1, 10, 10, 10, '2101', '000', 10, 12, 1.2 FROM generate_series(1, %3) g "
        "UNION ALL "
        "SELECT 100000 + g, %4, g, 1, 1, 1, 10, 10, 10, '2101', '000', 10, 12, 1.2 FROM generate_series(1, 10 * %3) g;"
        "ANALYZE erp_mat.nota_entrada; ANALYZE erp_mat.fornecedor; ANALYZE erp_mat.item_entrada;")
                       .arg(kNotas)
                       .arg(kNotaGrande)
                       .arg(kItens)
                       .arg(kNotaDezVezes));
    erp::test::sql(QStringLiteral("SELECT erp.pkg_erp__set_empresa(1)"));
}

TF_Nota_Entrada_Novo *Lista()
{
    static QPointer<TF_Nota_Entrada_Novo> lista;
    if (!lista) {
        lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        lista->resize(1300, 700);
        lista->show();
    }
    return lista;
}

void ListaPrimeiraPagina(benchmark::State &state)
{
    TF_Nota_Entrada_Novo *lista = Lista();
    lista->CkbFechadas->SetChecked(true);
    int linhas = 0;
    for (auto _ : state) {
        lista->btnLocalizaClick(nullptr);
        lista->cxGridNotaEntrada->repaint();
        linhas = lista->Q_Nota_Entrada.RecordCount();
    }
    state.counters["notas"] = linhas;
}
BENCHMARK(ListaPrimeiraPagina)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

// What the editor does when it opens an invoice for alteration: the header into edit, the
// opening (category, items, enabling) and the items grid painted.
void AbreEditor300Itens(benchmark::State &state)
{
    TF_Nota_Entrada_Novo *lista = Lista();
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    ed->MainTable = &lista->Q_Nota_Entrada;
    lista->AbreNota(kNotaGrande);
    ed->resize(1300, 740);
    int itens = 0;
    for (auto _ : state) {
        lista->Q_Nota_Entrada.Edit();
        ed->PreparaAlteracao();
        ed->FormShow(nullptr);
        ed->show();
        ed->view_ItensEntrada->repaint();
        itens = ed->Q_Item_Entrada.RecordCount();
        state.PauseTiming();
        ed->hide();
        lista->Q_Nota_Entrada.Cancel();
        state.ResumeTiming();
    }
    state.counters["itens"] = itens;
}
BENCHMARK(AbreEditor300Itens)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

void GravaNota300Itens(benchmark::State &state)
{
    TF_Nota_Entrada_Novo *lista = Lista();
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    ed->MainTable = &lista->Q_Nota_Entrada;
    lista->AbreNota(kNotaGrande);
    lista->Q_Nota_Entrada.Edit();
    ed->FormShow(nullptr);
    int n = 0;
    for (auto _ : state) {
        if (lista->Q_Nota_Entrada.State() != dsEdit)
            lista->Q_Nota_Entrada.Edit();
        lista->Q_Nota_Entrada.FieldByName(QStringLiteral("OBSERVACOES"))->SetAsString(QStringLiteral("Gravação %1").arg(++n));
        ed->Grava();
        ed->GeraTributacao();
    }
}
BENCHMARK(GravaNota300Itens)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

// Closing an invoice into stock and the books with one payable title; each iteration reopens it
// again outside the timing.
void PreparaFechamento(qint64 nota)
{
    erp::test::sql(QStringLiteral(
        "UPDATE erp_mat.categoria_nota_entrada SET estoque = 1, livro_fiscal = 1 WHERE sequencial_categoria_entrada = 1;"
        "UPDATE erp_mat.nota_entrada SET situacao = 'A', codigo_empenho = 7 WHERE sequencial_nota_entrada = %1;"
        "INSERT INTO erp_fin.parametros (codigo_empresa, dias_minimo_vencimento) SELECT 1, 30 "
        "  WHERE NOT EXISTS (SELECT 1 FROM erp_fin.parametros WHERE codigo_empresa = 1);"
        "INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT 1, upper(session_user) "
        "  WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = 1 "
        "                    AND usuario = upper(session_user));")
                       .arg(nota));
}

void FechaNota(benchmark::State &state, qint64 nota)
{
    PreparaFechamento(nota);
    notaentrada::TFechamentoNota fechamento(&erp::bench::database());
    for (auto _ : state) {
        fechamento.Fecha(nota);
        state.PauseTiming();
        fechamento.Reabre(nota);
        state.ResumeTiming();
    }
}
void FechaNota300Itens(benchmark::State &state) { FechaNota(state, kNotaGrande); }
// The invoice of 3,000 items against the one of 300 in pairs: at every iteration both are closed
// one right after the other (the order alternating), each reopened before its closing outside
// the timing, and the median of the pairs' ratios is the growth with the items.
void FechaNota3000Itens(benchmark::State &state)
{
    PreparaFechamento(kNotaGrande);
    PreparaFechamento(kNotaDezVezes);
    notaentrada::TFechamentoNota fechamento(&erp::bench::database());
    bool fechada[2] = {false, false};  // 300 items, 3,000 items
    const auto fecha = [&](int k) {
        fechamento.Fecha(k ? kNotaDezVezes : kNotaGrande);
        fechada[k] = true;
    };
    erp::bench::EmParesReal(state, "FechaNota3000Itens", "FechaNota300Itens", [&] { fecha(0); }, [&] { fecha(1); },
                            [&](bool base) {
                                const int k = base ? 0 : 1;
                                if (std::exchange(fechada[k], false))
                                    fechamento.Reabre(k ? kNotaDezVezes : kNotaGrande);
                            });
    for (int k = 0; k < 2; ++k)
        if (fechada[k])
            fechamento.Reabre(k ? kNotaDezVezes : kNotaGrande);
}
BENCHMARK(FechaNota300Itens)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(FechaNota3000Itens)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("incoming_bench"));
    erp::bench::Inicializa(argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("ListaPrimeiraPagina", 200);
    reporter.Limit("AbreEditor300Itens", 300);
    reporter.Limit("GravaNota300Itens", 500);
    reporter.Limit("FechaNota300Itens", 1000);
    reporter.PairedRatio("FechaNota3000Itens", "FechaNota300Itens", erp::bench::kLimiteDezVezes);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

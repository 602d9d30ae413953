// The order editor on an order of 300 items:
//   - opening it (the whole opening sequence: the order row, the client's credit picture, the
//     300 items with their values and minimum prices, and the enabling rules) and leaving it:
//     target under 60 ms. What does not move with the machine's load: 25 statements an opening
//     and leaving, each its own round trip (38 before the opening read its configuration values
//     and the user's price-release permission in one statement and the client row and the
//     credit-request permission once; counted by a counter of libpq's calls preloaded into this
//     program). Most of the rest is the server's. The items' statement calls no function per
//     item: before, each item's value went through a PL/pgSQL function and its sales-unit factor
//     through a SQL function running a query of the price row, each twice an item (the column and
//     the order's total), 1,200 calls an opening (the server's function-call counter); now both
//     are expressions written into the statement and the price rows one join: 927 buffers hit
//     (EXPLAIN (ANALYZE, BUFFERS)) against 2,724, the statement's execution 9 ms against 39 on a
//     warm connection of this machine under load, its planning 3 ms against 2. The client's credit
//     picture worked its pending orders' value (the sum of the 300 items) in five columns, the
//     debit in four and the credit in six, 15 calls an opening; now 3, the statement 2.6 ms
//     against 8.5. The opening measured 95-96 ms before these two changes and 58-61 ms after, one
//     run after the other at a load average of 7 on this machine (52.7-70.6 ms at loads 10-15).
//     Left: the list's reading of the order row again (its planning 4-8 ms of the 12-relation
//     statement, its execution 1-2 ms), the items' statement (planning 3 ms, execution 9 ms with
//     EXPLAIN's timing) and this process's own 25 ms of building the form;
//   - saving it ("Grava", answering "Não" to closing the order): target under 500 ms;
//   - opening the item editor on one of its items (showing it, leaving it): target under 100 ms;
//   - the order list over 100,000 orders (200 a day over 500 days, two items each): a search of
//     today's orders and a search by order number, each to its first page of 50 rows: target
//     under 200 ms; the same searches on the order list screen (grid, totals, the first order's
//     items): target under 200 ms.
// Each figure is the mean of its runs; the CPU column is this process's own part of it, the rest
// the server's work and the shared machine's other load.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock sales_bench
#include "BenchDatabase.h"
#include "Buttons.h"
#include "DialogService.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_DigitacaoPedidoTela.h"
#include "DBGrids.h"
#include "StdCtrls.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int kItens = 300;
constexpr qint64 kPedido = 900000;

void setUpData()
{
    erp::test::sql(QStringLiteral(R"(
DELETE FROM erp_ven.item_pedido; DELETE FROM erp_ven.pedido; DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.entidade;
DELETE FROM erp_ven.parametros; DELETE FROM erp.config_erp; DELETE FROM erp_ven.categoria_pedido;
DELETE FROM erp_fin.representante; DELETE FROM erp_ven.linha_representante; DELETE FROM erp_ven.produto;
DELETE FROM erp_ven.tabela_preco; DELETE FROM erp_ven.item_preco; DELETE FROM erp_ven.condicao_pagamento;
DELETE FROM erp_fin.especie_cobranca; DELETE FROM erp_fin.especie_cobranca_repres; DELETE FROM erp_rh.funcionario;
INSERT INTO erp.config_erp (utiliza_tabela_preco) VALUES (1);
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1);
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, bloqueio_por_limite) VALUES (1, 'Venda', 1);
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (100, 100, 'Cliente'), (200, 200, 'Agente');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, limite_credito, bloqueio_limite)
VALUES (10, 'Cliente', 100, 10000000, 1);
INSERT INTO erp_fin.representante (codigo_representante, codigo_entidade, fantasia) VALUES (5, 200, 'Agente');
INSERT INTO erp_ven.linha_representante VALUES (5, 1);
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, sequencial_linha, peso_liquido,
                             quantidade_embalagem, codigo_unidade_medida, codigo_unidade_peso)
SELECT g, (1000 + g)::text, 'Produto ' || g, 1, 1 + (g % 7) * 0.25, 1, CASE WHEN g % 2 = 0 THEN 'KG' ELSE 'CX' END, 'KG'
  FROM generate_series(1, 300) g;
INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida)
VALUES (1, 10, 'Tabela', 1);  -- prices by units sold: every row gets its minimum price
INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_minimo, preco_maximo)
SELECT 1, g, 20 + g % 13, 10, 100 FROM generate_series(1, 300) g;
INSERT INTO erp_ven.condicao_pagamento VALUES (1, '30', '30 dias', '30');
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) VALUES (1, 'Boleto', 'BL', 0);
INSERT INTO erp_fin.especie_cobranca_repres VALUES (5, 1, 0);
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, data_emissao)
VALUES (900000, 900000, 1, 10, 100, 5, 200, 1, 1, 1, 1, localtimestamp(0));
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, modo_embarque)
SELECT 900000 + g, 900000, g, 1 + g % 9, 1 + g % 9, 20 + g % 13 + 0.1234, CASE WHEN g % 3 = 0 THEN 'P' ELSE 'U' END, 'L'
  FROM generate_series(1, 300) g;
INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos)
VALUES (1, 'Bench', upper(session_user), 1);
-- The list's orders belong to another client, so that the editor's credit picture of client 10
-- stays that of one order.
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (101, 101, 'Cliente da lista');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, limite_credito, bloqueio_limite)
VALUES (11, 'Cliente da lista', 101, 10000000, 1);
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, data_emissao,
                            situacao, fechado, sequencial_regiao_venda)
SELECT g, g, 1, 11, 101, 5, 200, 1, 1, 1, 1, current_date - (g / 200) + make_interval(mins => g % 600),
       (ARRAY['E', 'A', 'F', 'C'])[1 + g % 4], g % 2, 1
  FROM generate_series(1, 100000) g;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, modo_embarque)
SELECT 1000000 + g * 2 + k, g, 1 + (g + k) % 300, 1 + g % 5, 1 + g % 5, 21.5, CASE WHEN k = 0 THEN 'P' ELSE 'U' END, 'L'
  FROM generate_series(1, 100000) g, generate_series(0, 1) k;
ANALYZE;
)"));
    erp::bench::database();
}

// Runs `driver` while the order editor shows modally; every message box takes its escape answer.
class Conducao : public erp::ui::DialogService {
public:
    std::function<void(TForm &)> driver;
    TModalResult Message(const erp::ui::MessageRequest &r) override { return r.escapeResult; }
    bool Input(erp::ui::InputRequest &) override { return false; }
    bool File(erp::ui::FileRequest &) override { return false; }
    bool Print(erp::ui::PrintRequest &) override { return false; }
    TModalResult ShowModal(TForm &form) override
    {
        form.BeginModal();
        if (driver)
            driver(form);
        else
            form.SetModalResult(mrCancel);
        form.ModalCloseRequested();
        return form.EndModal();
    }
};

void AbrePedido300Itens(benchmark::State &state)
{
    Conducao conducao;
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&conducao);
    TF_DigitacaoPedido lista;
    lista.PesquisaPedido(kPedido);
    int itens = 0;
    conducao.driver = [&](TForm &f) {
        itens = static_cast<TF_DigitacaoPedidoDetalhe &>(f).Q_Item_Pedido->RecordCount();
        f.SetModalResult(mrCancel);
    };
    for (auto _ : state)
        lista.B_AlteraClick(nullptr);
    if (itens != kItens)
        state.SkipWithError("the order did not open with its 300 items");
    erp::ui::SetDialogService(anterior);
}

void GravaPedido300Itens(benchmark::State &state)
{
    Conducao conducao;
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&conducao);
    TF_DigitacaoPedido lista;
    lista.validarGravacaoPedido = false;  // the editor's own saving, as before the list's checks
    lista.PesquisaPedido(kPedido);
    int n = 0;
    conducao.driver = [&](TForm &f) {
        auto &editor = static_cast<TF_DigitacaoPedidoDetalhe &>(f);
        lista.MainTable->FieldByName("OBSERVACAO_PEDIDO")->SetAsString(QStringLiteral("Entrega %1").arg(++n));
        state.ResumeTiming();
        editor.B_Grava->Click();
        state.PauseTiming();
    };
    for (auto _ : state) {
        state.PauseTiming();
        lista.B_AlteraClick(nullptr);
        state.ResumeTiming();
    }
    erp::ui::SetDialogService(anterior);
}

void AbreEditorItem(benchmark::State &state)
{
    Conducao conducao;
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&conducao);
    TF_DigitacaoPedido lista;
    lista.PesquisaPedido(kPedido);
    bool abriu = false;
    conducao.driver = [&](TForm &f) {
        if (dynamic_cast<TF_DigitacaoPedidoDetalheProduto *>(&f)) {
            abriu = true;
            f.SetModalResult(mrCancel);
            return;
        }
        auto &editor = static_cast<TF_DigitacaoPedidoDetalhe &>(f);
        editor.Q_Item_Pedido->First();
        for (auto _ : state) {
            editor.Q_Item_Pedido->Next();
            editor.AbreEditorItem(editor, true);
            editor.Q_Item_Pedido->CancelUpdates();
        }
        f.SetModalResult(mrCancel);
    };
    lista.B_AlteraClick(nullptr);
    if (!abriu)
        state.SkipWithError("the item editor did not open");
    erp::ui::SetDialogService(anterior);
}

// The order list's search to its first page of 50 rows.
void ListaPedidos(benchmark::State &state, const char *campo, const char *texto)
{
    TF_DigitacaoPedido lista;
    lista.CodigoEmpresa = 1;
    lista.ComboCampo = QString::fromUtf8(campo);
    lista.Word_Search = QString::fromUtf8(texto);
    lista.ComboPeriodo = QStringLiteral("Hoje");
    int linhas = 0;
    for (auto _ : state) {
        lista.B_LocalizaClick();
        linhas = 0;
        for (lista.MainTable->First(); !lista.MainTable->Eof() && linhas < 50; lista.MainTable->Next())
            benchmark::DoNotOptimize(lista.MainTable->FieldByName("SITUACAO_PED")->AsString()), ++linhas;
    }
    if (linhas == 0)
        state.SkipWithError("the search listed no order");
}
BENCHMARK_CAPTURE(ListaPedidos, Hoje, "Número Pedido", "")->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK_CAPTURE(ListaPedidos, NumeroPedido, "Número Pedido", "54321")->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

// The order list screen: "Localiza" (search, grid, totals, the first order's items and buttons)
// and the grid's first page of 50 rows drawn as text.
void TelaPedidos(benchmark::State &state, const char *texto)
{
    auto *tela = CreateForm<TF_DigitacaoPedidoTela>(nullptr);
    tela->Word_Search->SetText(QString::fromUtf8(texto));
    int linhas = 0;
    for (auto _ : state) {
        tela->B_Localiza->Click();
        linhas = 0;
        for (int r = 0; r < 50 && r < tela->grd_Pedido->model()->rowCount(); ++r, ++linhas)
            for (int c = 0; c < tela->grd_Pedido->ColumnCount(); ++c)
                benchmark::DoNotOptimize(tela->grd_Pedido->CellText(r, c));
    }
    if (linhas == 0)
        state.SkipWithError("the search listed no order");
    delete tela;
}
BENCHMARK_CAPTURE(TelaPedidos, Hoje, "")->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK_CAPTURE(TelaPedidos, NumeroPedido, "54321")->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

BENCHMARK(AbrePedido300Itens)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(GravaPedido300Itens)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(AbreEditorItem)->Unit(benchmark::kMillisecond)->MinTime(0.3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpData();
    erp::bench::Inicializa(argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("ListaPedidos/Hoje", 200);
    reporter.Limit("ListaPedidos/NumeroPedido", 200);
    reporter.Limit("TelaPedidos/Hoje", 200);
    reporter.Limit("TelaPedidos/NumeroPedido", 200);
    reporter.Limit("AbrePedido300Itens", 60);
    reporter.Limit("GravaPedido300Itens", 500);
    reporter.Limit("AbreEditorItem", 100);
    benchmark::Shutdown();
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

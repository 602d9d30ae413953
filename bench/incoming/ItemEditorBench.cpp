// The item editor of an incoming invoice on an item of an invoice of 300 items: opening it on the
// item (the opening's queries and enabling, the form painted; target under 100 ms) and saving the
// item after a change of its unit value (the situation check, the checks before the item is
// stored, the write and what follows it for the invoice; under 100 ms). Showing the form runs its
// opening once, as the invoice editor's showing does (the opening ran twice a run before: 118
// statements a run).
// What does not move with the machine's load, for one opening: 43 statements, each its own round
// trip (81 before the opening read once what it read again and again of the invoice: the
// category's return flag, the complement and origin invoices of the cost chain, whether another
// item has a discount, the supplier's DIFAL form and the company's DIFAL marking; counted by a
// counter of libpq's calls preloaded into this program).
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock incoming_item_bench
#include "BenchDatabase.h"
#include "BenchTargets.h"
#include "DBCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kNota = 1;          // the invoice with 300 items
constexpr qint64 kItem = 150;        // the item opened

void setUpData()
{
    erp::bench::database();
    erp::test::sql(QStringLiteral(
        "TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.tributacao_entrada, erp_mat.categoria_nota_entrada, "
        "erp_mat.fornecedor, erp_ven.entidade, erp_fis.empresa, erp.config_erp, erp_fis.modelo_documento_efd, "
        "erp_mat.material, erp_mat.almoxarifado, erp_mat.estoque, erp_fin.indice, erp_mat.natureza_operacao, "
        "erp_fis.situacao_tributaria, erp_fis.situacao_tributaria_ipi, erp_fis.situacao_tributaria_pis_cofins;"
        "INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55);"
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, codigo_pais) VALUES (1, 'Frigorífico', 'RS', '55');"
        "INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (1, 'Real');"
        "INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES (1, '01', 'Nota Fiscal');"
        "INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, estoque) "
        "  VALUES (1, 'Compra', 1, 1);"
        "INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) "
        "  VALUES (2101, 'FE', 'COMPRA PARA INDUSTRIALIZACAO', 'E');"
        "INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) "
        "  VALUES ('000', 'Tributada integralmente', 1);"
        "INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao) "
        "  VALUES ('03', 'Entrada não tributada', 'E', 2);"
        "INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
        "  codigo_tipo_tributacao) VALUES ('70', 'Aquisição sem crédito', 'E', 2);"
        "INSERT INTO erp_ven.entidade (id_entidade, nome, tipo_entidade) VALUES (1, 'Fornecedor', 'J');"
        "INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) "
        "  VALUES (1, 'Fornecedor', '12345678000195', 'SP', 'A', 1);"
        "INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
        "  especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd, "
        "  total_produtos, descontos, despesas_acessorias, frete, valor_ipi, substituicao_icms, valor_servico, valor_total, "
        "  codigo_indice, conferida, senha, importada) "
        "SELECT g, 1, 1, g, '1', 'NF', 'A', 'M', current_date - 1, current_date, 1, 1, 3000, 0, 0, 0, 0, 0, 0, 3000, 1, 'N', "
        "  g, 0 FROM generate_series(1, 1000) g;"
        "INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida, tipo_material, codigo_almoxarifado) "
        "  SELECT g, 'Material ' || g, 'UN', 'M', 1 FROM generate_series(1, 300) g;"
        "INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (1, 1, 'Central');"
        "INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material) SELECT 1, g FROM generate_series(1, 300) g;"
        "INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, codigo_empresa, "
        "  codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, unidade_entrada, valor_unitario_item, "
        "  valor_mercadoria, valor_total, codigo_operacao, situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, "
        "  valor_icms_nfe, situacao_tributaria_ipi, situacao_tributaria_pis, situacao_tributaria_cofins, credita_icms) "
        "SELECT g, %1, g, 1, 1, 1, 1, 1, 'UN', 10, 10, 10, '2101', '000', 10, 12, 1.2, '03', '70', '70', 1 "
        "  FROM generate_series(1, 300) g;"
        "SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(%1);"
        "ANALYZE erp_mat.nota_entrada; ANALYZE erp_mat.item_entrada;")
                       .arg(kNota));
    erp::test::sql(QStringLiteral("SELECT erp.pkg_erp__set_empresa(1)"));
}

struct Telas {
    QPointer<TF_Nota_Entrada_Novo> lista;
    TF_Nota_Entrada_Detalhe_Novo *nota = nullptr;
    TF_Nota_Entrada_Detalhe_Item_Novo *item = nullptr;
};

// The list on the invoice, its editor open on it and the items on the item of the benchmark.
Telas &Abre()
{
    static Telas t;
    if (!t.lista) {
        t.lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        t.lista->show();
        t.lista->AbreNota(kNota);
        t.nota = t.lista->F_Nota_Entrada_Detalhe_Novo.data();
        t.nota->MainTable = &t.lista->Q_Nota_Entrada;
        t.lista->Q_Nota_Entrada.Edit();
        t.lista->Q_Nota_Entrada.FieldByName(QStringLiteral("IMPRIME_NOTA"))->SetAsInteger(0);
        t.nota->PreparaAlteracao();
        t.nota->FormShow(nullptr);
        t.item = t.nota->F_Item.data();
        t.item->MainTable = &t.nota->Q_Item_Entrada;
        t.item->resize(1000, 515);
    }
    t.nota->Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), kItem);
    return t;
}

void AbreItemEditor(benchmark::State &state)
{
    Telas &t = Abre();
    for (auto _ : state) {
        t.nota->Q_Item_Entrada.Edit();
        t.item->show();  // runs the form's opening (FormShow), as showing it from the invoice does
        t.item->repaint();
        state.PauseTiming();
        t.item->hide();
        t.nota->Q_Item_Entrada.Cancel();
        state.ResumeTiming();
    }
}
BENCHMARK(AbreItemEditor)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

void GravaItem(benchmark::State &state)
{
    Telas &t = Abre();
    t.nota->Q_Item_Entrada.Edit();
    t.item->FormShow(nullptr);
    int n = 0;
    for (auto _ : state) {
        if (t.nota->Q_Item_Entrada.State() != dsEdit)
            t.nota->Q_Item_Entrada.Edit();
        t.nota->Q_Item_Entrada.FieldByName(QStringLiteral("VALOR_UNITARIO_ITEM"))->SetAsFloat(10 + (++n % 7));
        t.item->ValorExit(t.item->DBEdit3);
        t.item->Grava();
    }
}
BENCHMARK(GravaItem)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("incoming_item_bench"));
    erp::bench::Inicializa(argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("AbreItemEditor", 100);
    reporter.Limit("GravaItem", 100);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

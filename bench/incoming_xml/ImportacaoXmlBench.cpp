// Importing a supplier NF-e into an incoming invoice: reading it, mapping every item from the
// learned DE-PARA, writing the invoice with its items, the DE-PARA memory and the payable title in
// one transaction, and closing it:
//   - ImportaNFe990Itens: a document of 990 items, the most an NF-e may hold: under 1 s, the best
//     of five runs;
//   - ImportaNFe99Itens: the same document with a tenth of the items; the 990 items against it is
//     the growth of the work with the items (target 12: linear), measured in pairs
//     (EscalaImportacao: the two imported one right after the other, the order alternating; the
//     median of the pairs' ratios). The larger side is the one the fiscal layout allows (nItem is
//     1 to 990), not ten times it.
// Most of it is the server's, on the same machine (the CPU column is the client's own part); the
// items' insert is prepared once a document and only bound and run for each item, which keeps the
// work of an item the same whatever the document's size.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock incoming_xml_importacao_bench
#include "BenchDatabase.h"
#include "BenchTargets.h"
#include "ImportacaoXml.h"
#include "NFe990Itens.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>

using namespace erp::entrada::xml;

namespace {

void setUpData()
{
    erp::bench::database();
    erp::test::sql(QStringLiteral(
        "TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.categoria_nota_entrada, erp_mat.fornecedor, "
        "erp_ven.entidade, erp_fis.empresa, erp.config_erp, erp_mat.material, erp_fin.titulo_pagar, erp_mat.material_fornecedor, "
        "erp_mat.depara_natureza_operacao, erp_mat.depara_situacao_tributaria, erp_mat.depara_situacao_tributaria_ipi, "
        "erp_mat.depara_st_pis_cofins, erp_fin.parametros, erp_fis.livro_entrada, erp_mat.titulo_fechamento_nota, "
        "erp_fis.situacao_tributaria, erp_fis.situacao_tributaria_ipi, erp_fis.situacao_tributaria_pis_cofins, "
        "erp_fin.especie_titulo_usuario;"
        "INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, upper(session_user));"
        // The generated document is not signed: the company has chosen to import such documents.
        "INSERT INTO erp_mat.parametro_materiais (codigo_empresa, recusa_xml_assinatura_invalida) VALUES (1, 0) "
        "  ON CONFLICT (codigo_empresa) DO UPDATE SET recusa_xml_assinatura_invalida = 0;"
        "INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) "
        "  VALUES ('000', 'Tributada integralmente', 1);"
        "INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, codigo_tipo_tributacao) "
        "  VALUES ('049', 'Outras entradas', 2);"
        "INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
        "  codigo_tipo_tributacao) VALUES ('50', 'Com direito a crédito', 'E', 1);"
        "INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55);"
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico', 'RS', '98765432000110');"
        "INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, uf, ativa) VALUES (1, 'Fornecedor', '12345678000190', 'SC', 1);"
        "INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) "
        "  VALUES (1, 'Fornecedor', '12345678000190', 'A', 1);"
        "INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, livro_fiscal) "
        "  VALUES (1, 'Compra', 1, 1);"
        "INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'Unidade') "
        "  ON CONFLICT (codigo_unidade_medida) DO NOTHING;"
        "INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) "
        "  SELECT g, 'Material ' || g, 'UN' FROM generate_series(1, 990) g;"
        "INSERT INTO erp_mat.material_fornecedor (codigo_fornecedor, codigo_material, codigo_material_fornecedor) "
        "  SELECT 1, g, 'MAT' || g FROM generate_series(1, 990) g;"
        "INSERT INTO erp_mat.depara_natureza_operacao (sequencial_categoria_entrada, codigo_natureza_operacao_de, "
        "  codigo_natureza_operacao_para) VALUES (1, '6101', '2101');"
        "INSERT INTO erp_mat.depara_situacao_tributaria (sequencial_categoria_entrada, codigo_st_de, codigo_st_para) "
        "  VALUES (1, '000', '000');"
        "INSERT INTO erp_mat.depara_situacao_tributaria_ipi (sequencial_categoria_entrada, codigo_situacao_ipi_de, "
        "  codigo_situacao_ipi_para) VALUES (1, '050', '049');"
        "INSERT INTO erp_mat.depara_st_pis_cofins (sequencial_categoria_entrada, codigo_st_pis_cofins_de, "
        "  codigo_st_pis_cofins_para) VALUES (1, '01', '50');"
        "ANALYZE erp_mat.material_fornecedor; ANALYZE erp_mat.material;"));
    erp::test::sql(QStringLiteral("SELECT erp.pkg_erp__set_empresa(1)"));
}

void Esvazia()
{
    erp::test::sql(QStringLiteral("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_fin.titulo_pagar, "
                                  "erp_fis.livro_entrada, erp_mat.titulo_fechamento_nota"));
}

// One import of `xml`; false (the benchmark told why) when the invoice was not closed.
bool UmaImportacao(benchmark::State &state, const QByteArray &xml)
{
    TImportacaoXml imp(&erp::bench::database());
    imp.Carrega(xml, 1);
    imp.MapeiaCategoria(1, QDate::currentDate());
    imp.Importa(QDate::currentDate());
    if (!imp.Fechada)
        state.SkipWithError(("not closed: " + imp.ErroFechamento).toStdString().c_str());
    return imp.Fechada;
}

void Importa(benchmark::State &state, int itens)
{
    const QByteArray xml = erp::bench::NFeDeItens(itens);
    for (auto _ : state) {
        state.PauseTiming();
        Esvazia();
        state.ResumeTiming();
        if (!UmaImportacao(state, xml))
            break;
    }
}
void ImportaNFe990Itens(benchmark::State &state) { Importa(state, erp::bench::kItens); }
void ImportaNFe99Itens(benchmark::State &state) { Importa(state, erp::bench::kItens / 10); }
// The growth with the items in pairs: at every iteration the invoice of 99 items and the one of
// 990 imported one right after the other into the emptied tables (the order alternating), and the
// median of the pairs' ratios.
void EscalaImportacao(benchmark::State &state)
{
    const QByteArray pequena = erp::bench::NFeDeItens(erp::bench::kItens / 10);
    const QByteArray grande = erp::bench::NFeDeItens(erp::bench::kItens);
    erp::bench::EmParesReal(state, "ImportaNFe990Itens", "ImportaNFe99Itens", [&] { UmaImportacao(state, pequena); },
                            [&] { UmaImportacao(state, grande); }, [](bool) { Esvazia(); });
}
BENCHMARK(ImportaNFe99Itens)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(ImportaNFe990Itens)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(EscalaImportacao)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setUpData();
    erp::bench::Inicializa(argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("ImportaNFe990Itens", 1000);
    reporter.PairedRatio("ImportaNFe990Itens", "ImportaNFe99Itens", erp::bench::kLimiteDezVezes);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

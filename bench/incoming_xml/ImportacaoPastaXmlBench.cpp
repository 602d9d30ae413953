// The unattended import of a folder of supplier files the company does not owe: an NF-e and its
// cancellation in a file of its own, an NF-e with a typed protocol, a signed NF-e edited after
// signing and a file whose start tag of 100,000 attributes is hidden behind "<?x <!-- ?>" (built
// from the public nfe200-ipi-fci-01.xml):
//   - ImportaPastaNaoDevida: the whole run, each file read, checked and refused (the cancellation
//     recorded), under 2 s, the best of five runs.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock incoming_xml_pasta_bench
#include "BenchDatabase.h"
#include "BenchTargets.h"
#include "ImportacaoArquivosXml.h"
#include "PastaXmlNaoDevida.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace erp::entrada::xml;

namespace {

QTemporaryDir *g_pasta = nullptr;

void setUpData()
{
    erp::bench::database();
    erp::test::sql(QStringLiteral(
        "TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_fis.empresa, erp_ven.entidade, erp_mat.fornecedor, "
        "erp_mat.parametro_materiais, erp_mat.cancelamento_xml_fornecedor, erp.config_erp, erp_mat.nota_entrada_parametros;"
        "INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55);"
        // The company asks the key query, which cannot be reached here: nothing is confirmed.
        "INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, consulta_chave_acesso_sefaz) VALUES (1, 1);"
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico', 'RS', '03851469000122');"
        "INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, uf, ativa) VALUES (1, 'Fornecedor', '60891033000109', 'SP', 1);"
        "INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) "
        "  VALUES (1, 'Fornecedor', '60891033000109', 'A', 1);"));
    // The recipient of the public file is the company.
    QFile f(QStringLiteral(ERP_AMOSTRAS_XML_FORNECEDOR "/nfe200-ipi-fci-01.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bom = f.readAll();
    const CabecalhoXml c = CabecalhoDoXml(LeXmlFornecedor(bom));
    erp::test::sql(QStringLiteral("UPDATE erp_fis.empresa SET cnpj = '%1'").arg(c.cnpjDestinatario));
    g_pasta = new QTemporaryDir;
    erp::test::pasta::EscrevePastaNaoDevida(g_pasta->path(), bom,
                                            erp::test::assinatura::NovoCertificado("EMITENTE DE TESTE", "60891033000109"));
}

void ImportaPastaNaoDevida(benchmark::State &state)
{
    if (!g_pasta) {
        state.SkipWithError("pasta de amostras XML de fornecedor ausente");
        return;
    }
    ParametrosImportacaoArquivos p;
    p.empresa = 1;
    p.categoriaNFe = 1;
    p.entrada = QDate::currentDate();
    const QStringList arquivos = ArquivosXmlDaPasta(g_pasta->path());
    for (auto _ : state) {
        state.PauseTiming();
        erp::test::sql(QStringLiteral("TRUNCATE erp_mat.cancelamento_xml_fornecedor"));
        state.ResumeTiming();
        const QList<ResultadoArquivoXml> r = ImportaArquivosXml(&erp::bench::database(), p, arquivos);
        for (const ResultadoArquivoXml &x : r)
            if (x.nota > 0 || x.erro.isEmpty() ||
                (x.arquivo.endsWith(QLatin1String("a-nfe-44526.xml")) && !x.erro.contains(QStringLiteral("SEFAZ")))) {
                state.SkipWithError(("arquivo não recusado como esperado: " + x.arquivo + " " + x.erro).toStdString().c_str());
                return;
            }
    }
}
BENCHMARK(ImportaPastaNaoDevida)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setUpData();
    erp::bench::Inicializa(argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("ImportaPastaNaoDevida", 2000);
    delete g_pasta;
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

// Reading a supplier NF-e of 990 items (about 800 KB, every item with its ICMS, IPI, PIS and
// COFINS groups) into its structure, its protocol's digVal compared with the digest of its
// canonical infNFe, and comparing its own totals: under 100 ms. The document is generated
// (NFe990Itens.h), signed and with its protocol bound, as an authorised supplier file is. A file of 1.1 MB whose start tag of 100,000 attributes comes after
// a processing instruction holding "<!--" is refused by the scan before the parse: under 50 ms
// (the parser checks attributes pairwise, 30 s for this one). No database needed: incoming_xml_bench
#include "ArvoreXml.h"
#include "BenchTargets.h"
#include "LeitorXmlFornecedor.h"
#include "NFe990Itens.h"

#include <benchmark/benchmark.h>

using namespace erp::entrada::xml;
using erp::bench::NFe990Itens;

namespace {

void LeNFe990Itens(benchmark::State &state)
{
    const QByteArray xml = NFe990Itens();
    qsizetype itens = 0;
    for (auto _ : state) {
        const XmlFornecedor doc = LeXmlFornecedor(xml);
        if (!doc.protocolo.vinculado) {
            state.SkipWithError("the generated NF-e's protocol is not bound to it");
            break;
        }
        if (!DivergenciasTotais(doc).isEmpty()) {
            state.SkipWithError("the generated NF-e's own totals disagree");
            break;
        }
        itens = doc.nfe.itens.size();
    }
    state.counters["itens"] = double(itens);
    state.counters["KB"] = double(xml.size()) / 1024.0;
}
BENCHMARK(LeNFe990Itens)->Unit(benchmark::kMillisecond)->MinTime(0.3)->UseRealTime();

void RecusaEtiquetaEscondida(benchmark::State &state)
{
    QByteArray xml = "<?x <!-- ?><nfeProc";
    for (int n = 0; n < 100000; ++n)
        xml += " a" + QByteArray::number(n) + "=\"1\"";
    xml += "></nfeProc>";
    for (auto _ : state) {
        try {
            LeArvoreXml(xml);
            state.SkipWithError("the file was parsed");
            break;
        } catch (const EXmlFornecedor &) {
        }
    }
    state.counters["KB"] = double(xml.size()) / 1024.0;
}
BENCHMARK(RecusaEtiquetaEscondida)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    erp::bench::Inicializa(argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("LeNFe990Itens", 100);
    reporter.Limit("RecusaEtiquetaEscondida", 50);
    return 0;
}

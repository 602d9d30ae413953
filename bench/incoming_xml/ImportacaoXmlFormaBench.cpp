// The import form of a supplier's NF-e of 990 items (the most an NF-e may hold) on a copy of the
// demo database, as the clerk goes through it: the form created and shown with the document read
// (the file parsed once, for the reader and for the signature's canonical forms), the entry date
// and the demo's category 7001 typed and left (every item mapped from what the category and the
// supplier's catalogue have learned), "Importar" clicked (the invoice, its 990 items and its
// payable title written, the invoice closed: its taxes, entry book and stock). Target under 1 s,
// the best of five runs. The supplier is the demo's EMBALAGENS PAULISTA, its 990 products learned
// as materials of their own kept in the demo's store; the document is addressed to the demo
// company, signed as an issuer's is (its made-up signature does not verify and the demo company
// does not refuse that), each run's with a number and key of its own.
//
// Most of the time is the server's (the CPU column is the client's own part) and moves with the
// load of the shared machine. What does not move is printed beside it, per import: "comandos", the
// statements the client sent, and "idas", the round trips it waited for (counted at libpq's own
// functions, ContagemLibpq.h): about 3,140 and 1,070, most of them one per item (the items' insert,
// prepared once and run under its statement savepoint in one round trip); "analises_xml", the
// parses of the file: 1.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock incoming_xml_forma_bench
#include "BenchDatabase.h"
#include "BenchTargets.h"
#include "ContagemLibpq.h"
#include "DateTime.h"
#include "DialogService.h"
#include "StdCtrls.h"
#include "ToolEdit.h"
#include "LeitorXmlFornecedor.h"
#include "NFe990Itens.h"
#include "U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCategoria = 7001;      // the demo's purchases of supplies and packaging
constexpr int kMaterialBase = 790000;  // the supplier's products MAT1 ... MAT990 as materials 790001 ...

class SemDialogos : public erp::ui::DialogService {
public:
    TModalResult Message(const erp::ui::MessageRequest &r) override
    {
        mensagens << r.text;
        return r.buttons.contains(mrYes) ? mrYes : r.escapeResult;
    }
    bool Input(erp::ui::InputRequest &) override { return false; }
    bool File(erp::ui::FileRequest &) override { return false; }
    bool Print(erp::ui::PrintRequest &) override { return false; }
    TModalResult ShowModal(TForm &) override { return mrCancel; }
    QStringList mensagens;
};

void setUpData()
{
    erp::test::carregaDemo();
    erp::test::sql(QStringLiteral(R"(
INSERT INTO erp_mat.material SELECT (jsonb_populate_record(m, jsonb_build_object('codigo_material', %1 + g,
                                                                                 'descricao', 'INSUMO DE EMBALAGEM ' || g))).*
  FROM erp_mat.material m, generate_series(1, %2) g WHERE m.codigo_material = 7001;
INSERT INTO erp_mat.estoque SELECT (jsonb_populate_record(e, jsonb_build_object('codigo_material', %1 + g))).*
  FROM erp_mat.estoque e, generate_series(1, %2) g WHERE e.codigo_material = 7001;
INSERT INTO erp_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, codigo_material, descricao,
                                         codigo_unidade_medida, codigo_material_fornecedor)
  SELECT %1 + g, 7001, %1 + g, 'INSUMO DE EMBALAGEM ' || g, 'UN', 'MAT' || g FROM generate_series(1, %2) g;
ANALYZE;
)").arg(kMaterialBase).arg(erp::bench::kItens));
    erp::bench::database();
}

// The document of run `n`: EMBALAGENS PAULISTA (SP) to the demo company, issued yesterday.
QByteArray Documento(int n)
{
    erp::bench::PartesNFe p;
    p.uf = "35";
    p.emitente = "12345678000195";
    p.ufEmitente = "SP";
    p.destinatario = erp::test::sql(QStringLiteral("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1")).toByteArray();
    p.ufDestinatario = erp::test::sql(QStringLiteral("SELECT uf FROM erp_fis.empresa WHERE codigo_empresa = 1")).toByteArray();
    p.numero = 990000 + n;
    p.dia = QDate::currentDate().addDays(-1).toString(Qt::ISODate).toLatin1();
    p.vencimento = QDate::currentDate().addDays(30).toString(Qt::ISODate).toLatin1();
    p.assinatura = true;
    return erp::bench::NFeDeItens(erp::bench::kItens, p);
}

void ImportaPelaFormaNFe990Itens(benchmark::State &state)
{
    SemDialogos dialogos;
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&dialogos);
    static int execucao = 0;
    qint64 comandos = 0, idas = 0;
    const qint64 arvores = erp::entrada::xml::ArvoresXmlLidas();
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray xml = Documento(++execucao);
        dialogos.mensagens.clear();
        state.ResumeTiming();

        const erp::bench::ContagemLibpq antes = erp::bench::ContagemAtualLibpq();
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, &erp::bench::database());
        f.Carrega(xml, 1);
        f.show();
        f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
        f.edt_CategoriaEntrada->SetText(QString::number(kCategoria));
        f.edt_CategoriaEntradaExit();
        const qint64 nota = f.B_GravaClick();
        const erp::bench::ContagemLibpq depois = erp::bench::ContagemAtualLibpq();
        comandos += depois.comandos - antes.comandos;
        idas += depois.idas - antes.idas;

        if (!f.Importacao.Assinatura.assinado) {
            state.SkipWithError("the document's signature was not read");
            break;
        }
        if (nota <= 0 || !f.Importacao.Fechada) {
            state.SkipWithError(("not imported and closed: " + dialogos.mensagens.join(u" | ") + f.Importacao.ErroFechamento)
                                    .toStdString()
                                    .c_str());
            break;
        }
    }
    state.counters["comandos"] = benchmark::Counter(double(comandos), benchmark::Counter::kAvgIterations);
    state.counters["idas"] = benchmark::Counter(double(idas), benchmark::Counter::kAvgIterations);
    state.counters["analises_xml"] =
        benchmark::Counter(double(erp::entrada::xml::ArvoresXmlLidas() - arvores), benchmark::Counter::kAvgIterations);
    erp::ui::SetDialogService(anterior);
}
BENCHMARK(ImportaPelaFormaNFe990Itens)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("incoming_xml_forma_bench"));
    erp::bench::Inicializa(argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("ImportaPelaFormaNFe990Itens", 1000);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

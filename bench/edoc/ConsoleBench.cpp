// The document console: sending a batch of 50 NF-e to the local electronic-document service
// (states written, batch posted, the batch's answers read and every invoice recorded authorised
// with protocol and XML): target under 1 s. The TX2 text of each invoice is a short fixed one
// here; writing the text has its own benchmark.
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock edoc_console_bench
#include "BenchDatabase.h"
#include "DialogService.h"
#include "FakeEDocService.h"
#include "Forms.h"
#include "HttpClient.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNotas = 50;

QString chave(int n)
{
    return QStringLiteral("4226121122233300018155001%1%2%3").arg(n, 9, 10, QLatin1Char('0')).arg(QLatin1Char('1'))
               .arg(n, 8, 10, QLatin1Char('0'))
        + QLatin1Char('0');
}

void setUpData(int porta)
{
    QString sql = QStringLiteral(R"(
DELETE FROM erp_nfe.nota_fiscal; DELETE FROM erp_mat.nota_saida; DELETE FROM erp_nfe.parametros;
DELETE FROM erp_fis.empresa; DELETE FROM erp_ven.parametros; DELETE FROM erp.config_erp;
INSERT INTO erp.config_erp (codigo_pais_empresa) VALUES (1058);
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, cidade, uf) VALUES (1, 'Frigorífico', '11222333000181', 'Chapecó', 'SC');
INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (1, 1);
INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, edoc_delimitador)
VALUES (1, 'http://127.0.0.1', %1, 'GRUPO-TESTE', 'usuario-teste', 's3nha-teste', '|');
)").arg(porta);
    for (int i = 0; i < kNotas; ++i)
        sql += QStringLiteral("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, "
                              "numero_documento, serie, data_emissao, codigo_empresa, chave_acesso) VALUES (%1, 'D', 1, 1, %2, "
                              "'1', current_date, 1, '%3');"
                              "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, "
                              "sequencial_romaneio) VALUES (%1, 1, %1, 500);")
                   .arg(9000 + i).arg(101 + i).arg(chave(101 + i));
    erp::test::sql(sql);
    erp::bench::database();
}

class SemDialogos : public erp::ui::DialogService {
public:
    TModalResult Message(const erp::ui::MessageRequest &r) override { return r.escapeResult; }
    bool Input(erp::ui::InputRequest &) override { return false; }
    bool File(erp::ui::FileRequest &) override { return false; }
    bool Print(erp::ui::PrintRequest &) override { return false; }
    TModalResult ShowModal(TForm &) override { return mrCancel; }
};

edoc::testing::FakeEDocService *g_servico = nullptr;

void EnviaLote50NFe(benchmark::State &state)
{
    SemDialogos dialogos;
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&dialogos);
    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(500));
    TF_eDoc *f = CreateForm<TF_eDoc>(nullptr);
    f->gerarNFeTX2 = [](qint64 id, QString &c) {
        c = chave(int(id - 9000 + 101));
        return QStringList{QStringLiteral("INCLUIR"), QStringLiteral("ID_A03=NFe") + c,
                           QStringLiteral("NNF_B08=%1").arg(id - 9000 + 101), QStringLiteral("SERIE_B07=1"),
                           QStringLiteral("SALVAR")};
    };
    f->gerenciarRomaneio();  // prepares the tab and the service settings (the window is not shown here)
    int autorizadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        erp::test::sql(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = 'D', numero_protocolo = NULL"));
        g_servico->servico().Limpa();
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(500));
        f->Q_Romaneio->Close();
        f->Q_Romaneio->Open();
        state.ResumeTiming();
        f->enviarNFeFacade(f->selecionarNFe());
        state.PauseTiming();
        autorizadas = erp::test::sql(QStringLiteral(
            "SELECT count(*) FROM erp_nfe.nota_fiscal WHERE situacao = 'A' AND numero_protocolo IS NOT NULL")).toInt();
        state.ResumeTiming();
    }
    if (autorizadas != kNotas)
        state.SkipWithError(("not every invoice was authorised: " + std::to_string(autorizadas)).c_str());
    delete f;
    erp::ui::SetDialogService(anterior);
}

BENCHMARK(EnviaLote50NFe)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ajustes;  // the installation settings of this program only
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    erp::net::DefinePermiteHttpSemTls(true);
    edoc::testing::FakeEDocService servico(QStringLiteral("11222333000181"));
    g_servico = &servico;
    setUpData(servico.port());
    erp::bench::Inicializa(argc, argv);
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("EnviaLote50NFe", 1000);
    benchmark::Shutdown();
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}

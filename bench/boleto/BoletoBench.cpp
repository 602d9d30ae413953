// 500 boletos generated (our-number, bar code, PDF), stored in the database and merged into one
// PDF. Target: under 5 s. The titles are written before the timing starts.
#include "BenchDatabase.h"
#include "U_GeracaoBoleto.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

constexpr int kTitulos = 500;

void criaDados()
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (801, 'Frigorífico Bench', '12345678000195')"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, cep, uf) VALUES (801, 'Cliente Bench', '98765432000110', '74000-000', 'GO')"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (237, 'Banco Bradesco S.A.') ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
        " codigo_empresa, nome, carteira_cobranca, nosso_numero_ini, nosso_numero_fim)"
        " VALUES (8001, '12345', '6', 237, '1234', 801, 'Frigorífico Bench', '09', 1, 99999999) ON CONFLICT DO NOTHING;"));
}

QList<qint64> novosTitulos()
{
    const qint64 primeiro = erp::test::sql(QStringLiteral("SELECT nextval('erp_fin.sq_titulo_receber')")).toLongLong();
    erp::test::sql(QStringLiteral(
                       "SELECT setval('erp_fin.sq_titulo_receber', %1 + %2);"
                       "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
                       " numero_titulo, codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento, valor,"
                       " situacao_aprovacao, multa)"
                       " SELECT %1 + g, 801, 801, (%1 + g)::text || '/1', 237, 8001, current_date, current_date + 30,"
                       " 100 + g, 'A', 2 FROM generate_series(0, %2 - 1) g")
                       .arg(primeiro)
                       .arg(kTitulos));
    QList<qint64> l;
    for (int i = 0; i < kTitulos; ++i)
        l << primeiro + i;
    return l;
}

void BM_Gera500BoletosEMescla(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QList<qint64> titulos = novosTitulos();
        state.ResumeTiming();
        erp::boleto::TGeracaoBoleto g(&erp::bench::database());
        g.Progresso = [](int feitos, int total) {
            if (feitos % 100 == 0 || feitos == total)
                std::fprintf(stderr, "\rboletos: %d de %d", feitos, total);
        };
        const auto r = g.Gerar(titulos);
        std::fprintf(stderr, "\n");
        if (r.Gerados() != kTitulos) {
            state.SkipWithError(r.Relatorio().toStdString().c_str());
            break;
        }
        const QString mesclado = erp::boleto::TGeracaoBoleto::MesclaBoletos(r);
        state.PauseTiming();
        QFile::remove(mesclado);
        for (const QString &a : r.Arquivos())
            QFile::remove(a);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Gera500BoletosEMescla)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("boleto_bench"));
    benchmark::Initialize(&argc, argv);
    criaDados();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Limit("BM_Gera500BoletosEMescla", 5000);
    erp::test::TestDatabase::instance().dropAll();
    benchmark::Shutdown();
    return 0;
}

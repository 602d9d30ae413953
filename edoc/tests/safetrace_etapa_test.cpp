// The console's traceability step after a batch: each invoiced load list of the selection whose
// customer takes part goes to the traceability sender; a success is logged green, a failure is
// left to the sender (load list pending, notice queued) without a line in the console.
#include "FakeHttpServer.h"
#include "HttpClient.h"
#include "ServicoSafeTrace.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "U_eDocEtapasLote.h"
#include "UiDataBaseFixture.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace erp::test;
using erp::net::testing::FakeReply;

namespace {

class SafeTraceEtapaTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // The installation's settings of this test only.
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        Local(QStringLiteral(
                  "DELETE FROM erp_ven.safetrace; DELETE FROM erp_ven.safetrace_pedido; DELETE FROM erp.notificacao;"
                  "DELETE FROM erp_mat.nota_saida; DELETE FROM erp_ven.pedido; DELETE FROM erp_ven.romaneio;"
                  "DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.parametros; DELETE FROM erp_fis.empresa;"
                  "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, sif) VALUES (1, 'FRIGO', '11222333000181', '77');"
                  "INSERT INTO erp_ven.parametros (codigo_empresa, integra_safe_trace, url_safe_trace, usuario_safe_trace,"
                  " senha_safe_trace, destinatario_safe_trace) VALUES (1, 1, '%1/st', 'u', 's', 'q@frigo.com.br');"
                  "INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, ativo_safe_trace)"
                  " VALUES (500, 'MERCADO', '99888777000100', 1), (501, 'OUTRO', '44555666000110', 0);"
                  "INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (81, 1), (82, 1);"
                  "INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)"
                  " VALUES (9401, 1, 500, 81), (9402, 1, 501, 82);"
                  "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_pedido,"
                  " situacao, sequencial_romaneio, codigo_cliente) VALUES (6201, 1, 7201, 9401, 'I', 81, 500),"
                  " (6202, 1, 7202, 9402, 'I', 82, 501);")
                  .arg(servico.baseUrl()));
        LimpaClausulaIn(1);
        InsereClausulaIn(1, qint64(7201));
        InsereClausulaIn(1, qint64(7202));
        erp::net::DefinePermiteHttpSemTls(true);
        safetrace::DefineConfiguracaoEnvioSafeTrace(QStringLiteral("http"));
        console = CreateForm<TF_eDoc>(Application);
        console->utilizaIntegracaoSafeTrace = true;
    }
    void TearDown() override
    {
        console->Free();
        erp::net::DefinePermiteHttpSemTls(false);
        UiDataBaseTest::TearDown();
    }
    erp::net::testing::FakeHttpServer servico;
    TF_eDoc *console = nullptr;
};

TEST_F(SafeTraceEtapaTest, TakingPartLoadListsGoToTheSenderAndAFailureLeavesNoLine)
{
    servico.setFallback(FakeReply::text("OK"));
    edoc::TEtapasLote(*console).integrarSafeTrace();
    QString log = console->textoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: 81\nEnvio do XML Concluído!")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Romaneio: 82")));
    EXPECT_EQ(servico.requestCount(), 1);
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao FROM erp_ven.safetrace WHERE sequencial_romaneio = 81")).toString(),
              QStringLiteral("E"));

    servico.setFallback(FakeReply::text("FALHA: pedido sem caixas"));
    console->RichProgresso->clear();
    edoc::TEtapasLote(*console).integrarSafeTrace();
    log = console->textoLog();
    EXPECT_TRUE(log.endsWith(QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: 81"))) << log.toStdString();
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao FROM erp_ven.safetrace WHERE sequencial_romaneio = 81")).toString(),
              QStringLiteral("P"));
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp.notificacao")).toInt(), 1);
}

}  // namespace

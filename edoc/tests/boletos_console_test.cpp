// Boletos from the document console on the demo load list 8006: once its NF-e are authorised by
// the local electronic-document service, the titles of its invoices get their boletos through the
// boleto generation ("BM" accounts) or the boleto web API ("PM"/"PA"); a title that gets no boleto
// is named in the log and the others still get theirs.
#include "ComCtrls.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "TField.h"
#include "TQuery.h"
#include "U_BoletoWebApi.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "U_eDocArquivoExpedicao.h"
#include "U_eDocBoletos.h"
#include "U_eDocEtapasLote.h"
#include "U_eDocVendasCartao.h"
#include "UiDataBaseFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSettings>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

QByteArray PdfMinimo(const QString &texto)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter w(&buffer);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        p.drawText(200, 200, texto);
    }
    return buffer.data();
}

// Opens and prints nothing: records what the program asked for.
struct Lancador : erp::DocumentLauncher {
    QStringList abertos, impressos;
    bool Open(const QString &p) override { abertos << p; return true; }
    bool Print(const QString &p) override { impressos << p; return true; }
};

// The boleto web API of the tests: refuses the titles it is told to, answers a PDF for the others.
struct WebApiLocal : erp::boleto::TBoletoWebApi {
    QList<qint64> recusar, registrados, pdfs;
    void Registra(qint64 titulo) override
    {
        if (recusar.contains(titulo))
            throw Exception(QStringLiteral("Campos obrigatórios do sacado não informados"));
        S(QStringLiteral("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = coalesce(numero_titulo_banco, '9' || "
                         "sequencial_titulo_receber), id_integracao_plugboleto = 'ID-%1' WHERE sequencial_titulo_receber = %1")
              .arg(titulo));
        registrados << titulo;
    }
    QByteArray Pdf(qint64 titulo) override
    {
        pdfs << titulo;
        return PdfMinimo(QString::number(titulo));
    }
};

class BoletosConsoleTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        anterior = erp::SetDocumentLauncher(&lancador);
        fake = std::make_unique<edoc::testing::FakeEDocService>(
            S("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
        S(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = %1, edoc_grupo = '%2', edoc_usuario = '%3', "
                         "edoc_senha = '%4' WHERE codigo_empresa = 1")
              .arg(fake->port())
              .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo),
                   QLatin1String(edoc::testing::FakeEDocService::kUsuario),
                   QLatin1String(edoc::testing::FakeEDocService::kSenha)));
        // The load list goes back to typing with no boleto, and its invoices get their titles:
        // two on invoice 1101, one on 1102, collected through the Banco do Brasil account 6401.
        S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D', numero_protocolo = NULL WHERE id_nota_fiscal IN (8006001, 8006002)");
        S("DELETE FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber BETWEEN 800600 AND 800699");
        S("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber BETWEEN 800600 AND 800699");
        S("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 800600 AND 800699");
        S("UPDATE erp_fin.conta_corrente SET tipo_remessa = NULL WHERE sequencial_conta_corrente = 6401");
        S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,"
          " id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento,"
          " data_vencimento_original, valor, multa, mora_diaria, origem, situacao_aprovacao, codigo_empresa_local,"
          " codigo_empenho, sequencial_especie_titulo, sequencial_nota_saida) VALUES"
          " (800611, 1, 8061, '1101/1', 64, 1, 6401, current_date, current_date + 30, current_date + 30, 1207.43, 2, 1.10, 'F', 'A', 1, 3101, 1, 80061),"
          " (800612, 1, 8061, '1101/2', 64, 1, 6401, current_date, current_date + 60, current_date + 60, 1207.42, 2, 1.10, 'F', 'A', 1, 3101, 1, 80061),"
          " (800621, 1, 8062, '1102/1', 64, 1, 6401, current_date, current_date + 30, current_date + 30, 725.00, 2, 1.10, 'F', 'A', 1, 3101, 1, 80062)");
        S("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)"
          " VALUES (800611, 80061, 80061), (800612, 80061, 80061), (800621, 80062, 80062)");
    }
    void TearDown() override
    {
        erp::boleto::DefineBoletoWebApi(nullptr);
        erp::SetDocumentLauncher(anterior);
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
        UiDataBaseTest::TearDown();
    }

    // Opens the console on load list 8006, sends every invoice and answers the log.
    QString EnviaRomaneio()
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(8006));
        QString log;
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            click(QStringLiteral("btnEnvia"));
            log = f.textoLog();
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
        EXPECT_EQ(S("SELECT count(*) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal IN (8006001, 8006002) AND situacao = 'A'")
                      .toInt(),
                  2)
            << log.toStdString();
        return log;
    }
    int Boletos(const QString &titulos)
    {
        return S("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber IN (" + titulos + ")")
            .toInt();
    }

    Lancador lancador;
    erp::DocumentLauncher *anterior = nullptr;
    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

TEST_F(BoletosConsoleTest, ManualRoadMakesTheBoletosOfTheAuthorisedInvoicesAndGoesOnPastAFailingTitle)
{
    // Title 800612 has no bank: it gets no boleto, the other two do.
    S("UPDATE erp_fin.titulo_receber SET codigo_banco = NULL, sequencial_conta_corrente = NULL "
      "WHERE sequencial_titulo_receber = 800612");
    const QString log = EnviaRomaneio();
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciando geração e envio dos Boletos..."))) << log.toStdString();
    EXPECT_EQ(Boletos("800611, 800621"), 2) << log.toStdString();
    EXPECT_EQ(Boletos("800612"), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("Título 800612: O título referente a nota 1101 não esta relacionado a nenhum banco!")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Falha no Envio dos Boletos!"))) << log.toStdString();
    // The typeable lines are written on the titles; the key lists are left empty.
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (800611, 800621) "
                "AND length(linha_digitavel_boleto) >= 47").toInt(),
              2);
    EXPECT_EQ(S("SELECT count(*) FROM erp.clausula_in WHERE chave IN (7, 9)").toInt(), 0);
}

TEST_F(BoletosConsoleTest, ManualRoadWithEveryTitleGoodReportsSuccessAndKeepsDuplicatasOut)
{
    // The company monitors its trips over SOAP: the load list's invoices are still waiting to be
    // issued (situation "G"), so the trip step after the boletos sends nothing.
    S("UPDATE erp_ven.parametros SET utiliza_monitoramento_viagem = 1, layout_integracao = 'R', web_service_url = NULL "
      "WHERE codigo_empresa = 1");
    S("UPDATE erp_ven.transportadora SET utiliza_sistema_monitoramento = 1 WHERE sequencial_transportadora = "
      "(SELECT sequencial_transportadora FROM erp_ven.romaneio WHERE sequencial_romaneio = 8006)");
    const QString log = EnviaRomaneio();
    S("UPDATE erp_ven.parametros SET utiliza_monitoramento_viagem = 0, layout_integracao = NULL WHERE codigo_empresa = 1");
    EXPECT_TRUE(log.contains(QStringLiteral("Geração dos Boletos Concluída..."))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Iniciando o envio do XML da Viagem"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("URL do webservice não está parametrizado!")));
    EXPECT_EQ(Boletos("800611, 800612, 800621"), 3);
    EXPECT_FALSE(lancador.abertos.isEmpty() && lancador.impressos.isEmpty());

    // A trade-bill species on the order ("CA") asks for no boleto at all.
    S("DELETE FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber BETWEEN 800600 AND 800699");
    S("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (8069, 'Duplicata', 'CA') "
      "ON CONFLICT DO NOTHING");
    S("UPDATE erp_ven.pedido SET id_especie_cobranca = 8069 WHERE sequencial_pedido IN (80061, 80062)");
    S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal IN (8006001, 8006002)");
    const QString log2 = EnviaRomaneio();
    S("UPDATE erp_ven.pedido SET id_especie_cobranca = 621 WHERE sequencial_pedido IN (80061, 80062)");
    EXPECT_FALSE(log2.contains(QStringLiteral("Iniciando geração e envio dos Boletos..."))) << log2.toStdString();
    EXPECT_EQ(Boletos("800611, 800612, 800621"), 0);
}

TEST_F(BoletosConsoleTest, WebApiRoadRegistersEachTitleReportsARefusalAndPrintsTheOthers)
{
    WebApiLocal api;
    api.recusar = {800612};
    erp::boleto::DefineBoletoWebApi(&api);
    S("UPDATE erp_fin.conta_corrente SET tipo_remessa = 'PM' WHERE sequencial_conta_corrente = 6401");
    const QString log = EnviaRomaneio();
    S("UPDATE erp_fin.conta_corrente SET tipo_remessa = NULL WHERE sequencial_conta_corrente = 6401");

    EXPECT_TRUE(log.contains(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."))) << log.toStdString();
    EXPECT_EQ(api.registrados, (QList<qint64>{800611, 800621}));
    EXPECT_TRUE(log.contains(QStringLiteral("Boleto com o título nosso número 9800611 foi incluído."))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Boleto do título 1101/2 não foi incluído: Campos obrigatórios do sacado "
                                            "não informados")))
        << log.toStdString();
    // The registered boletos come back as PDFs, printed as one file; nothing is generated here.
    EXPECT_EQ(api.pdfs, (QList<qint64>{800611, 800621}));
    ASSERT_EQ(lancador.impressos.size(), 1);
    EXPECT_TRUE(QFile::exists(lancador.impressos.first()));
    EXPECT_EQ(Boletos("800611, 800612, 800621"), 0);
    EXPECT_EQ(S("SELECT count(*) FROM erp.clausula_in WHERE chave IN (9, 10, 12, 13)").toInt(), 0);
}

TEST_F(BoletosConsoleTest, RemittanceTypeOfTheAccountChoosesTheRoad)
{
    WebApiLocal api;
    erp::boleto::DefineBoletoWebApi(&api);
    struct Caso {
        const char *tipo;
        bool webApi;
        int boletos;
    };
    const Caso casos[] = {{"PA", true, 0}, {"XX", false, 0}, {"", false, 3}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        api.registrados.clear();
        S("DELETE FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber BETWEEN 800600 AND 800699");
        S("UPDATE erp_fin.titulo_receber SET linha_digitavel_boleto = NULL WHERE sequencial_titulo_receber BETWEEN 800600 AND 800699");
        S(QStringLiteral("UPDATE erp_fin.conta_corrente SET tipo_remessa = NULLIF('%1', '') WHERE sequencial_conta_corrente = 6401")
              .arg(QLatin1String(c.tipo)));
        S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal IN (8006001, 8006002)");
        EnviaRomaneio();
        EXPECT_EQ(api.registrados.size(), c.webApi ? 3 : 0);
        EXPECT_EQ(Boletos("800611, 800612, 800621"), c.boletos);
    }
    S("UPDATE erp_fin.conta_corrente SET tipo_remessa = NULL WHERE sequencial_conta_corrente = 6401");
}

TEST_F(BoletosConsoleTest, SupplierAuthorisationPassesTheHomologationCheck)
{
    LimpaClausulaIn(7);
    InsereClausulaIn(7, qint64(8006001));
    TF_eDoc *f = CreateForm<TF_eDoc>(Application);
    edoc::TBoletosConsole boletos(*f);
    // Account 6402 has no homologation for species 64: refused with the warning ...
    S("UPDATE erp_fin.titulo_receber SET codigo_banco = 21, sequencial_conta_corrente = 6402 "
      "WHERE sequencial_titulo_receber IN (800611, 800612)");
    S("DELETE FROM erp_fin.homologacao_boleto WHERE sequencial_conta_corrente = 6402");
    dialogs.expectMessage(QStringLiteral("ATENÇÃO: Não está homologada"));
    EXPECT_FALSE(boletos.verificaHomologacaoBoletos());
    dialogs.verify();
    // ... unless the titles carry a Supplier authorisation.
    S("UPDATE erp_fin.titulo_receber SET supplier_codigo_autorizacao = 'SUP-1' WHERE sequencial_titulo_receber IN (800611, 800612)");
    EXPECT_TRUE(boletos.verificaHomologacaoBoletos());
    // No title at all: false, without a message.
    LimpaClausulaIn(7);
    EXPECT_FALSE(boletos.verificaHomologacaoBoletos());
    f->Free();
}

// Orders paid by card: after the batch the pre-authorised transaction of each authorised invoice's
// order is captured; a refused capture puts its invoice back to processing for a later resolve.
TEST_F(BoletosConsoleTest, CardPaymentsAreCapturedAndARefusalGoesBackToProcessing)
{
    S("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) "
      "VALUES (8068, 'Cartão de crédito', 'CT', 1) ON CONFLICT DO NOTHING");
    S("UPDATE erp_ven.pedido SET id_especie_cobranca = 8068 WHERE sequencial_pedido IN (80061, 80062)");
    // Both orders hold a valid pre-authorisation, so both invoices are sent.
    S("DELETE FROM erp_ven.historico_transacao_cartao WHERE sequencial_pedido IN (80061, 80062)");
    S("INSERT INTO erp_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, data, "
      "vigencia_autorizacao, valor, status) VALUES (80061, 80061, 'F', localtimestamp, localtimestamp + interval '1 day', 9999, 7), "
      "(80062, 80062, 'F', localtimestamp, localtimestamp + interval '1 day', 9999, 7)");
    edoc::TVendasCartao::DefineConsulta([](const QString &) { return QStringLiteral("OK"); });
    QStringList capturados;
    edoc::TEtapasLote::DefineCaptura([&](const QString &pedido) {
        capturados << pedido;
        return pedido == QLatin1String("80062") ? QStringLiteral("Pedido não foi encontrado, Verifique.") : QStringLiteral("OK");
    });
    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(8006));
    QString log;
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        log = f.textoLog();
        f.Close();
    });
    F_eDoc->gerenciarRomaneio();
    F_eDoc->Free();
    edoc::TEtapasLote::DefineCaptura({});
    edoc::TVendasCartao::DefineConsulta({});
    S("UPDATE erp_ven.pedido SET id_especie_cobranca = 621 WHERE sequencial_pedido IN (80061, 80062)");
    EXPECT_EQ(capturados, (QStringList{"80061", "80062"}));
    EXPECT_EQ(S("SELECT string_agg(numero_documento || situacao, ' ' ORDER BY numero_documento) FROM erp_nfe.nota_fiscal "
                "WHERE id_nota_fiscal IN (8006001, 8006002)").toString(),
              QStringLiteral("1101A 1102P"));
    EXPECT_TRUE(log.contains(QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ...NF 1101"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Integração Vendas Cartão - Transação OK"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Pedido não foi encontrado, Verifique."))) << log.toStdString();
}

// Customers whose credit Supplier analyses: a pre-authorisation that fails stops the send before
// any batch; a billing that fails puts its invoice back to processing, and the next resolve sends
// the billing again.
TEST_F(BoletosConsoleTest, SupplierPayStepsStopTheSendOrWaitForTheNextResolve)
{
    S("INSERT INTO erp_fin.tipo_analise_credito (id_tipo_analise_credito, descricao) VALUES (2, 'Supplier') ON CONFLICT DO NOTHING");
    S("UPDATE erp_fin.cliente SET forma_analise_credito = 2 WHERE codigo_cliente IN (8061, 8062)");
    S("UPDATE erp_ven.pedido SET supplier_codigo_transacao = CASE sequencial_pedido WHEN 80061 THEN 'TX-1' END "
      "WHERE sequencial_pedido IN (80061, 80062)");
    auto situacoes = [] {
        return S("SELECT string_agg(numero_documento || situacao, ' ' ORDER BY numero_documento) FROM erp_nfe.nota_fiscal "
                 "WHERE id_nota_fiscal IN (8006001, 8006002)").toString();
    };
    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(8006));
    QString log1, log2, log3;
    QString depoisDoEnvio;
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        log1 = f.textoLog();
        EXPECT_EQ(situacoes(), QStringLiteral("1101D 1102D"));
        // With both transactions the batch goes, but Supplier refuses the billing of 1102.
        S("UPDATE erp_ven.pedido SET supplier_codigo_transacao = 'TX-2' WHERE sequencial_pedido = 80062");
        S("ALTER FUNCTION erp_ven.pkg_supplier_pay__enviarfaturamento(bigint) RENAME TO enviarfaturamento_original");
        S("CREATE FUNCTION erp_ven.pkg_supplier_pay__enviarfaturamento(p bigint) RETURNS void LANGUAGE plpgsql AS $$ BEGIN "
          "IF p = 8006002 THEN RAISE EXCEPTION 'ORA-20002: Supplier fora do ar.'; END IF; "
          "PERFORM erp_ven.enviarfaturamento_original(p); END $$");
        click(QStringLiteral("btnEnvia"));
        log2 = f.textoLog();
        depoisDoEnvio = situacoes();
        S("DROP FUNCTION erp_ven.pkg_supplier_pay__enviarfaturamento(bigint)");
        S("ALTER FUNCTION erp_ven.enviarfaturamento_original(bigint) RENAME TO pkg_supplier_pay__enviarfaturamento");
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
            f.Q_Romaneio->Edit();
            f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))
                ->SetAsInteger(f.Q_Romaneio->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("P"));
            f.Q_Romaneio->Post();
        }
        click(QStringLiteral("btnResolve"));
        log3 = f.textoLog();
        f.Close();
    });
    F_eDoc->gerenciarRomaneio();
    F_eDoc->Free();
    S("UPDATE erp_fin.cliente SET forma_analise_credito = NULL WHERE codigo_cliente IN (8061, 8062)");
    EXPECT_TRUE(log1.contains(QStringLiteral("Pedido sem transação de pré-autorização na Supplier."))) << log1.toStdString();
    EXPECT_FALSE(log1.contains(QStringLiteral("Montando lote"))) << log1.toStdString();
    EXPECT_EQ(depoisDoEnvio, QStringLiteral("1101A 1102P")) << log2.toStdString();
    EXPECT_TRUE(log2.contains(QStringLiteral("Supplier fora do ar."))) << log2.toStdString();
    EXPECT_TRUE(log2.contains(QStringLiteral("Supplier Pay - Boletos Ok"))) << log2.toStdString();
    EXPECT_EQ(situacoes(), QStringLiteral("1101A 1102A")) << log3.toStdString();
    EXPECT_TRUE(log3.contains(QStringLiteral("Supplier Pay - Faturamento OK"))) << log3.toStdString();
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_nota_saida IN (80061, 80062) "
                "AND supplier_pay_data_faturada IS NOT NULL").toInt(),
              2);
}

// The expedition file's kinds over one row: a number, a fixed text, a text, a null number under a
// format beginning with "9" and a date.
TEST_F(BoletosConsoleTest, ExpeditionFileKindsFormatTheirCells)
{
    TF_eDoc *f = CreateForm<TF_eDoc>(Application);
    edoc::TArquivoExpedicao arquivo(*f);
    const edoc::TLinhaExpedicao linha = {
        {QStringLiteral("Numero Nota"), QStringLiteral("000000"), 1101.0, true},
        {QStringLiteral("Texto Fixo"), QStringLiteral("EXP;01"), QVariant(), false},
        {QStringLiteral("Descricao Produto"), QStringLiteral("XXXXXXXX"), QStringLiteral("Picanha, boi"), false},
        {QStringLiteral("Peso Caixa"), QStringLiteral("9990.00"), QVariant(), true},
        {QStringLiteral("Data Producao"), QStringLiteral("yyyymmdd"), QStringLiteral("02/03/2026"), false},
    };
    const QList<QPair<QString, QString>> casos = {
        {"F", "001101EXP;01Picanha, 20260302\r\n"},
        {"P", "001101;EXP 01;Picanha. boi;;20260302\r\n"},
        {"I", "001101|EXP;01|Picanha. boi||20260302\r\n"},
        {"T", "001101,EXP;01,Picanha. boi,,20260302\r\n"},
        {"E", "Numero Nota;Texto Fixo;Descricao Produto;Peso Caixa;Data Producao\r\n001101;EXP;01;Picanha,; ;20260302\r\n"},
        {"J", "[{\"Numero Nota\":1101,\"Texto Fixo\":\"EXP;01\",\"Descricao Produto\":\"Picanha, boi\",\"Peso Caixa\":0,"
              "\"Data Producao\":\"20260302\"}]\r\n"},
        {"t", ""},
    };
    for (const auto &[tipo, esperado] : casos) {
        SCOPED_TRACE(tipo.toStdString());
        EXPECT_EQ(arquivo.conteudo({linha}, tipo).toStdString(), esperado.toStdString());
    }
    EXPECT_EQ(edoc::FormataMascaraEdicao(QStringLiteral("99.999-999;0;_"), QStringLiteral("95020000")), QStringLiteral("95.020-000"));
    f->Free();
}

// After the send, the receivers who ask for it get their expedition file: one notification per
// billing address with the file attached and the invoice's own order in the subject; a receiver
// whose layout is inactive is told so in red.
TEST_F(BoletosConsoleTest, ExpeditionFileIsQueuedForEachBillingAddress)
{
    S("INSERT INTO erp.processo_notificacao (id_processo_notificacao, descricao, remetente_default) "
      "VALUES (7, 'Arquivo Expedição', 'expedicao@frigodemo.com.br') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) "
      "VALUES (8071, 7, 'Expedição do pedido <numero_pedido>', 'Segue o arquivo do pedido <NUMERO_PEDIDO>.') ON CONFLICT DO NOTHING");
    S("UPDATE erp_ven.parametros SET id_auto_texto_exped_fat_email = 8071 WHERE codigo_empresa = 1");
    S("INSERT INTO erp_ven.layout_arquivo_exp_rec VALUES (8071, 'Mercado Serra', 'P', 1, 1), (8072, 'Inativo', 'P', 0, 1) "
      "ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.layout_exp_rec_campos VALUES (8071, 'NUMERO_NOTA', 1, '000000'), (8071, 'TEXTO_FIXO', 2, 'EXP'),"
      " (8071, 'CODIGO_PRODUTO', 3, 'XXXXXX'), (8071, 'PESO_CAIXA', 4, '990.00') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (8061, 8061, 'Mercado Serra Gaucha Ltda'),"
      " (8062, 8062, 'Ana Paula Souza') ON CONFLICT DO NOTHING");
    S("UPDATE erp_fin.cliente SET enviar_arquivo_expedicao_email = 1, id_layout_arquivo_exp_rec = 8071 WHERE codigo_cliente = 8061");
    S("UPDATE erp_fin.cliente SET enviar_arquivo_expedicao_email = 0, id_layout_arquivo_exp_rec = 8072 WHERE codigo_cliente = 8062");
    S("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
      " valor_unitario) VALUES (800611, 80061, 8201, 2, 15) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, peso, numero_caixa)"
      " VALUES (8006111, 800611, 12.5, 1), (8006112, 800611, 13.25, 2) ON CONFLICT DO NOTHING");
    S("DELETE FROM erp.notificacao WHERE id_processo_notificacao = 7");
    const QString log = EnviaRomaneio();
    S("UPDATE erp_fin.cliente SET enviar_arquivo_expedicao_email = 0, id_layout_arquivo_exp_rec = NULL WHERE codigo_cliente IN (8061, 8062)");
    EXPECT_TRUE(log.contains(QStringLiteral("Arquivo Expedição não enviado porque o Layout 8072 parametrizado nas Preferências do "
                                            "Cliente 8062 não está Ativo.")))
        << log.toStdString();
    EXPECT_EQ(S("SELECT string_agg(destinatario || ' ' || assunto || ' ' || chave, ', ' ORDER BY destinatario) FROM erp.notificacao "
                "WHERE id_processo_notificacao = 7").toString(),
              QStringLiteral("fiscal@mercadoserra.com.br Expedição do pedido 80061 8006001, "
                             "nfe@mercadoserra.com.br Expedição do pedido 80061 8006001"));
    const QByteArray anexo = S("SELECT a.anexo FROM erp.notificacao_anexo a JOIN erp.notificacao n USING (id_notificacao) "
                               "WHERE n.id_processo_notificacao = 7 AND a.nome_arquivo = 'EXPEDICAO_NF1101.txt' LIMIT 1").toByteArray();
    EXPECT_EQ(anexo, QByteArray("001101;EXP;1001;12.50\r\n001101;EXP;1001;13.25\r\n"));
}

// "Documentos" after the send: the boletos of the authorised invoices are shown again from the
// stored ones; an invoice still in typing in normal emission refuses the run.
TEST_F(BoletosConsoleTest, DocumentsButtonShowsTheBoletosOfAuthorisedInvoicesOnly)
{
    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(8006));
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        const int antes = int(lancador.abertos.size() + lancador.impressos.size());
        f.PageControl1->SetActivePage(f.TabSheetRomaneio);
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
            f.Q_Romaneio->Edit();
            f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            f.Q_Romaneio->Post();
        }
        click(QStringLiteral("btnDocumentos"));
        EXPECT_EQ(int(lancador.abertos.size() + lancador.impressos.size()), antes + 1);
        EXPECT_EQ(S("SELECT count(*) FROM erp.clausula_in WHERE chave IN (7, 8, 9)").toInt(), 0);

        S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal = 8006002");
        dialogs.expectMessage(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) 1102 pois somente"));
        click(QStringLiteral("btnDocumentos"));
        EXPECT_EQ(int(lancador.abertos.size() + lancador.impressos.size()), antes + 1);
        f.Close();
    });
    F_eDoc->gerenciarRomaneio();
    F_eDoc->Free();
}

}  // namespace

// Step 2 of the boleto homologation on the demo database: the test titles of a collection
// record, their inclusion instructions and nosso numeros, and their boletos through the
// generation run.
#include "Buttons.h"
#include "ComCtrls.h"
#include "FakePlugBoleto.h"
#include "DBCtrls.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "TField.h"
#include "U_Login_Homologacao.h"
#include "U_ParametrosCobranca.h"
#include "U_ParametrosCobrancaDetalhe.h"
#include "U_HomologacaoServicos.h"
#include "U_ServicosHomologacao.h"
#include "UiDataBaseFixture.h"

#include "TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <QThread>
#include <QSqlQuery>
#include <QSqlError>

using namespace plugboleto;
using namespace plugboleto::testing;
using erp::net::testing::FakeReply;

namespace {

class ServicosHomologacaoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        ParametrosDeTeste();
        Local("UPDATE erp_fin.conta_corrente SET seq_conta_correspondente = NULL WHERE sequencial_conta_corrente = 20");
        Local("DELETE FROM erp_fin.titulo_receber WHERE homologacao = 1");
    }
    // Demo record 9001: company 1, account 20 (Itaú), species 9001, fine 2 %.
    void ParametrosDeTeste()
    {
        Local("UPDATE erp_fin.parametros SET n_prefixo_homolog = 'HOM-', codigo_cliente_homolog = 900,"
              " codigo_agente_homolog = 1, codigo_moeda_homolog = 1, conta_contabil_homolog = '1101',"
              " qt_titulos_homolog = 3 WHERE codigo_empresa = 1");
    }
    qint64 N(const QString &sql) { return Local(sql).toLongLong(); }
};

TEST_F(ServicosHomologacaoTest, APressCreatesTheTestTitlesWithInstructionAndNossoNumero)
{
    Local("UPDATE erp.config_erp SET calculo_multa = 'metodo_c', calculo_mora = 'METODO_C'");
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    ASSERT_EQ(s.TitulosGerados().size(), 3);
    const QString lista = [&] {
        QStringList l;
        for (qint64 t : s.TitulosGerados())
            l << QString::number(t);
        return l.join(',');
    }();
    const QDate hoje = QDate::currentDate();
    for (int i = 0; i < 3; ++i) {
        const QString t = QString::number(s.TitulosGerados().at(i));
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(Local("SELECT data_vencimento::date FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDate(),
                  hoje.addDays(31 + 10 * i));
        EXPECT_EQ(Local("SELECT numero_titulo FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toString(),
                  QStringLiteral("HOM-%1").arg(i + 1));
        const double valor = Local("SELECT valor FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble();
        EXPECT_GE(valor, 2);
        EXPECT_LT(valor, 50);
        EXPECT_EQ(valor, std::trunc(valor));
        // METODO_C: the fine becomes an amount, the daily interest stays the percentage.
        EXPECT_NEAR(Local("SELECT multa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble(),
                    valor * 2 / 100, 0.005);
        EXPECT_NEAR(Local("SELECT mora_diaria FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble(),
                    0.033, 0.0001);
    }
    EXPECT_EQ(N("SELECT count(*) FROM erp_fin.titulo_receber WHERE homologacao = 1 AND origem = 'D' AND codigo_cliente = 900"
                " AND codigo_representante = 1 AND codigo_indice = 1 AND codigo_empresa = 1 AND codigo_empresa_local = 1"
                " AND id_especie_cobranca = 9001 AND codigo_banco = 341 AND sequencial_conta_corrente = 20"
                " AND seq_conta_correspondente IS NULL AND numero_titulo_banco IS NOT NULL AND sequencial_titulo_receber IN (" + lista + ")"),
              3);
    EXPECT_EQ(N("SELECT count(*) FROM erp_fin.instrucao_titulo WHERE codigo_instrucao_cobranca = 1 AND situacao_aprovacao = 'A'"
                " AND origem = 'M' AND complemento = '.' AND observacao = 'Instrução de Remessa de Inclusão p/ Boletos de Homologação'"
                " AND sequencial_titulo_receber IN (" + lista + ")"),
              3);

    // The next press numbers on from the newest homologation title.
    EXPECT_EQ(TServicosHomologacao::ProximoNumeroTituloHomologacao(), 4);
    s.GeraTitulosHomologacao(9001);
    EXPECT_EQ(Local("SELECT numero_titulo FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = "
                    + QString::number(s.TitulosGerados().at(0))).toString(), "HOM-4");
}

TEST_F(ServicosHomologacaoTest, OtherMethodsAndTheCorrespondentAccount)
{
    Local("UPDATE erp.config_erp SET calculo_multa = 'METODO_A', calculo_mora = NULL");
    Local("UPDATE erp_fin.conta_corrente SET seq_conta_correspondente = 21 WHERE sequencial_conta_corrente = 20");
    Local("UPDATE erp_fin.parametros SET qt_titulos_homolog = 1 WHERE codigo_empresa = 1");
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    ASSERT_EQ(s.TitulosGerados().size(), 1);
    const QString t = QString::number(s.TitulosGerados().at(0));
    const double valor = Local("SELECT valor FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble();
    EXPECT_EQ(Local("SELECT multa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble(), 2);
    EXPECT_NEAR(Local("SELECT mora_diaria FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble(),
                valor * 0.033 / 100, 0.0001);
    // The title goes to the correspondent account and bank; the record's stay as correspondent.
    EXPECT_EQ(Local("SELECT concat_ws('/', codigo_banco, sequencial_conta_corrente, banco_correspondente, seq_conta_correspondente)"
                    " FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toString(),
              "1/21/341/20");
}

TEST_F(ServicosHomologacaoTest, MissingTestParametersAreRefusedBeforeAnyTitle)
{
    const struct {
        const char *coluna;
        const char *mensagem;
    } casos[] = {
        {"n_prefixo_homolog", "Por Favor, informe o Prefixo na aba de Parametros Gerais."},
        {"codigo_moeda_homolog", "Por Favor, informe o Código da Moeda na aba de Parametros Gerais."},
        {"qt_titulos_homolog", "Por Favor, informe a Quantidade de Títulos na aba de Parametros Gerais."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        ParametrosDeTeste();
        Local(QStringLiteral("UPDATE erp_fin.parametros SET %1 = NULL WHERE codigo_empresa = 1").arg(QLatin1String(c.coluna)));
        TServicosHomologacao s;
        try {
            s.GeraTitulosHomologacao(9001);
            ADD_FAILURE() << "no refusal";
        } catch (const Exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(N("SELECT count(*) FROM erp_fin.titulo_receber WHERE homologacao = 1"), 0);
    }
}

TEST_F(ServicosHomologacaoTest, TheBoletosOfAPressAreGeneratedAndStored)
{
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    const QList<qint64> titulos = s.TitulosGerados();
    ASSERT_EQ(titulos.size(), 3);
    s.GeraBoletosHomologacao(9001);
    for (qint64 t : titulos) {
        SCOPED_TRACE(t);
        EXPECT_EQ(N("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + QString::number(t)), 1);
        EXPECT_EQ(Local("SELECT length(linha_digitavel_boleto) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = "
                        + QString::number(t)).toInt(), 47);
    }
    // ModFinanceiro's installation is what the screens reach.
    InstalaServicosHomologacao();
    EXPECT_NE(dynamic_cast<TServicosHomologacao *>(&HomologacaoServicos()), nullptr);
    InstalaHomologacaoServicos(nullptr);
}

// Steps 3 and 4 of a web-API account against the fake service: the remittance of the test
// titles, its bookkeeping and its instructions, then a return file read by the service.
class RemessaRetornoHomologacaoTest : public ServicosHomologacaoTest {
protected:
    void SetUp() override
    {
        ServicosHomologacaoTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<erp::net::testing::FakeHttpServer>();
        cfg.urlBase = fake->baseUrl();
        cfg.urlBaseCobranca = fake->baseUrl() + "/cobranca";
        cfg.cnpjSh = "11222333000181";
        cfg.tokenSh = kTokenSh;
        cfg.cnpjCedente = "44555666000199";
        QDir(pasta.path()).mkpath("remessa");
        Local("UPDATE erp_fin.parametros_cobranca SET tipo_cobranca_conta = 'P', tipo_remessa = 'PM', diretorio_remessa_conta = '"
              + pasta.path() + "/remessa', sequencial_remessa = NULL, sequencial_retorno = NULL"
              " WHERE sequencial_parametro_cobranca = 9001");
        Local("UPDATE erp_fin.conta_corrente SET tipo_remessa = 'PM' WHERE sequencial_conta_corrente = 20");
        Local("UPDATE erp_fin.instrucao_cobranca SET ocorrencia_plugboleto = '06' WHERE codigo_instrucao_cobranca = 1");
        Local("UPDATE erp_fin.instrucao_cobranca SET ocorrencia_plugboleto = '2' WHERE codigo_instrucao_cobranca = 4");
    }
    void TearDown() override
    {
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
        ServicosHomologacaoTest::TearDown();
    }
    // Three test titles registered at the service as "pb1".."pb3".
    QList<qint64> TitulosRegistrados(TServicosHomologacao &s)
    {
        s.GeraTitulosHomologacao(9001);
        const QList<qint64> t = s.TitulosGerados();
        for (int i = 0; i < t.size(); ++i)
            Local(QStringLiteral("UPDATE erp_fin.titulo_receber SET id_integracao_plugboleto = 'pb%1' WHERE sequencial_titulo_receber = %2")
                      .arg(i + 1).arg(t.at(i)));
        return t;
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }

    QTemporaryDir pasta;
    std::unique_ptr<erp::net::testing::FakeHttpServer> fake;
    TConfiguracaoPlugBoleto cfg;
};

TEST_F(RemessaRetornoHomologacaoTest, TheRemittanceIsRecordedAndTheReturnBecomesRows)
{
    TServicosHomologacao s(cfg);
    const QList<qint64> titulos = TitulosRegistrados(s);
    ASSERT_EQ(titulos.size(), 3);
    const QString lista = QStringLiteral("%1,%2,%3").arg(titulos.at(0)).arg(titulos.at(1)).arg(titulos.at(2));

    // Step 3: the remittance.
    const QByteArray cnab = QByteArray("01REMESSA01COBRANCA") + QByteArray(381, ' ');
    fake->enqueue(FakeReply::json(Boletos({Boleto("pb1", "EMITIDO"), Boleto("pb2", "EMITIDO"), Boleto("pb3", "EMITIDO")})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"_sucesso", QJsonArray{QJsonObject{
        {"arquivo", "CB1712.REM"}, {"remessa", QString::fromLatin1(cnab.toBase64())}, {"situacao", "GERADA"}, {"mensagem", "Remessa gerada"}}}}})));
    dialogs.expectMessage("Arquivo de Remessa salvo em: " + QDir::toNativeSeparators(pasta.path() + "/remessa") + QDir::separator())
        .withType(mtInformation);
    s.GeraRemessaHomologacao(9001);
    ASSERT_EQ(fake->requestCount(), 2);
    EXPECT_EQ(fake->requests().at(1).body, QByteArray(R"(["pb1","pb2","pb3"])"));
    const QString remessa = Texto("SELECT sequencial_remessa FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9001");
    ASSERT_FALSE(remessa.isEmpty());
    EXPECT_EQ(Texto("SELECT concat_ws('|', situacao, nome_arquivo, mensagem, data_envio = current_date, numero_remessa,"
                    " sequencial_conta_corrente, codigo_banco, codigo_empresa) FROM erp_fin.remessa WHERE sequencial_remessa = " + remessa),
              "G|CB1712.REM|Remessa gerada|t|1|20|341|1");
    EXPECT_EQ(Texto("SELECT arquivo FROM erp_fin.remessa WHERE sequencial_remessa = " + remessa).toLatin1(), cnab);
    EXPECT_EQ(Texto("SELECT nome_arquivo_remessa FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9001"), "CB1712.REM");
    EXPECT_TRUE(QFile::exists(pasta.path() + "/remessa/CB1712.REM"));
    EXPECT_EQ(N("SELECT count(*) FROM erp_fin.instrucao_titulo WHERE sequencial_remessa = " + remessa
                + " AND sequencial_titulo_receber IN (" + lista + ")"), 3);

    // Step 4: the return file, read by the service.
    const QString arquivo = pasta.path() + "/CB1712.RET";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("02RETORNO01COBRANCA\r\n9\r\n");
    }
    const QString nosso1 = Texto("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = "
                                 + QString::number(titulos.at(0)));
    const QString nosso3 = Texto("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = "
                                 + QString::number(titulos.at(2)));
    fake->clearRequests();
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"protocolo", "tok-9"}})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{
        {"titulos", QJsonArray{QJsonObject{{"idIntegracao", "pb1"}}}},
        {"titulosNaoConciliados",
         QJsonArray{QJsonObject{{"Ocorrencias", QJsonArray{"Título não registrado"}}, {"CodigoMovimento", "03"},
                                {"TituloNossoNumero", nosso3}, {"PagamentoValorPago", 0}, {"PagamentoData", "2026-12-17"},
                                {"PagamentoRealizado", false}, {"PagamentoDataCredito", QJsonValue::Null},
                                {"TituloNumeroDocumento", "HOM-3"}, {"PagamentoValorTaxaCobranca", "0,00"},
                                {"TituloIdentificacaoEmpresa", "HOM-3"}}}},
        {"mensagem", ""}})));
    QJsonObject pago{{"IdIntegracao", "pb1"}, {"situacao", "LIQUIDADO"}, {"PagamentoRealizado", true}, {"PagamentoValorPago", "10,00"},
                     {"TituloValor", 10}, {"PagamentoValorTaxaCobranca", 0}, {"TituloValorJuros", 0}, {"TituloValorDesconto", 0},
                     {"TituloNossoNumeroImpressao", "109/" + nosso1}, {"TituloNossoNumero", nosso1}, {"CedenteConta", "55501"},
                     {"CedenteContaNumeroDV", "3"}, {"CedenteAgencia", "1234"}, {"CedenteAgenciaDV", "0"},
                     {"TituloNumeroDocumento", "HOM-1"}, {"PagamentoData", "17/12/2026"}, {"PagamentoDataCredito", "18/12/2026"},
                     {"TituloDataEmissao", "17/12/2026"}, {"CedenteCarteira", "109"}, {"PagamentoValorOutrasDespesas", "1,50"},
                     {"TituloMovimentos", QJsonArray{QJsonObject{{"codigo", "06"}, {"mensagem", "Liquidação"}, {"data", "17/12/2026"}, {"taxa", "0,00"}}}}};
    fake->enqueue(FakeReply::json(Boletos({pago})));
    dialogs.expectFileDialog(arquivo);
    dialogs.expectMessage("Arquivo de Retorno Importado com sucesso.");
    s.ImportaRetornoHomologacao(9001);

    ASSERT_EQ(fake->requestCount(), 3);
    EXPECT_EQ(fake->requests().at(0).path, "/api/v1/retornos");
    EXPECT_EQ(fake->requests().at(1).path, "/api/v1/retornos/tok-9");
    const QString retorno = Texto("SELECT sequencial_retorno FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9001");
    ASSERT_FALSE(retorno.isEmpty());
    EXPECT_EQ(Texto("SELECT concat_ws('|', token_retorno_plugboleto, nome_arquivo, codigo_empresa, codigo_banco, sequencial_conta_corrente)"
                    " FROM erp_fin.retorno WHERE sequencial_retorno = " + retorno),
              "tok-9|" + arquivo + "|1|341|20");
    EXPECT_EQ(Texto("SELECT nome_arquivo_retorno FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9001"), arquivo);
    EXPECT_EQ(Texto("SELECT diretorio_retorno FROM erp_fin.parametros WHERE codigo_empresa = 1"), QDir::toNativeSeparators(pasta.path()));
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws('/', sequencial_titulo_receber, codigo_ocorrencia, executa_mov_bancario, valor_pago,"
                    " coalesce(conciliado, '-'), nosso_numero), ';' ORDER BY id_arquivo_retorno)"
                    " FROM erp_fin.arquivo_retorno WHERE sequencial_retorno = " + retorno),
              QStringLiteral("%1/1/1/10.00/-/%2;%3/3/0/0.00/N/%4").arg(titulos.at(0)).arg(nosso1).arg(titulos.at(2)).arg(nosso3));
    EXPECT_EQ(Local("SELECT despesas FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + QString::number(titulos.at(0))).toDouble(), 1.5);

    // Finishing detaches the remittance's instructions.
    s.RemoveInstrucoesRemessa(remessa.toLongLong());
    EXPECT_EQ(N("SELECT count(*) FROM erp_fin.instrucao_titulo WHERE sequencial_remessa = " + remessa), 0);
}

TEST_F(RemessaRetornoHomologacaoTest, RefusalsAndFailuresLeaveTheRecordUntied)
{
    TServicosHomologacao s(cfg);
    TitulosRegistrados(s);
    // Every boleto refused: the remittance fails, its errors are kept, the record is not tied.
    fake->enqueue(FakeReply::json(Boletos({})));
    fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{
        {"_sucesso", QJsonArray{}}, {"_falha", QJsonArray{QJsonObject{{"idintegracao", "pb1"}, {"_erro", "Boleto rejeitado"}}}}})));
    EXPECT_THROW(s.GeraRemessaHomologacao(9001), Exception);
    EXPECT_TRUE(Local("SELECT sequencial_remessa FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9001").isNull());
    const QString remessa = Texto("SELECT max(sequencial_remessa) FROM erp_fin.remessa WHERE sequencial_conta_corrente = 20");
    EXPECT_EQ(Texto("SELECT situacao FROM erp_fin.remessa WHERE sequencial_remessa = " + remessa), "F");
    EXPECT_EQ(N("SELECT count(*) FROM erp_fin.erros_remessa_plugboleto WHERE sequencial_remessa = " + remessa), 1);

    // A service that refuses the call: an error, never a generated remittance.
    fake->enqueue(FakeReply::json(RespostaErro("Token inválido"), 403));
    EXPECT_THROW(s.GeraRemessaHomologacao(9001), Exception);
    EXPECT_TRUE(Local("SELECT sequencial_remessa FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9001").isNull());

    // Return: a cancelled dialog does nothing; a file not ".RET" is refused before the service.
    dialogs.expectFileDialogCancel();
    s.ImportaRetornoHomologacao(9001);
    dialogs.expectFileDialog(pasta.path() + "/retorno.txt");
    dialogs.expectMessage("Extensão de arquivo inválida! Por favor, verifique!");
    s.ImportaRetornoHomologacao(9001);
    fake->clearRequests();
    EXPECT_EQ(fake->requestCount(), 0);
    EXPECT_TRUE(Local("SELECT sequencial_retorno FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9001").isNull());

    // An own-process account: nothing is sent.
    Local("UPDATE erp_fin.parametros_cobranca SET tipo_cobranca_conta = 'S' WHERE sequencial_parametro_cobranca = 9001");
    s.GeraRemessaHomologacao(9001);
    EXPECT_EQ(fake->requestCount(), 0);
}

// The whole homologation of the demo web-API record through the screens: sync, test titles,
// remittance, return, term and finishing, against the fake service.
TEST_F(RemessaRetornoHomologacaoTest, TheWorkflowThroughTheScreens)
{
    Local("UPDATE erp_fin.parametros_cobranca SET passo1 = 0, passo2 = 0, passo3 = 0, passo4 = 0, passo5 = 0, homologada = 0,"
          " termo_responsabilidade = 0, id_conta_plugboleto = NULL, id_convenio_plugboleto = NULL"
          " WHERE sequencial_parametro_cobranca = 9001");
    Local("UPDATE erp_fin.conta_corrente SET id_conta_plugboleto = NULL WHERE sequencial_conta_corrente = 20");
    Local("UPDATE erp_fin.especie_cobranca SET id_convenio_plugboleto = NULL WHERE id_especie_cobranca = 9001");
    Local("DELETE FROM erp_fin.homologacao_boleto WHERE sequencial_conta_corrente = 20");
    Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
          " set_config('erp.no_delete', '0', false), erp.pkg_erp__set_empresa(1)");
    const QSqlDatabase h = database->Handle();
    database->Params.SetValues("SERVER NAME", h.databaseName());
    database->Params.SetValues("HOST", h.hostName());
    InstalaHomologacaoServicos(std::make_unique<TServicosHomologacao>(cfg));
    const QString arquivoRetorno = pasta.path() + "/HOMOLOG.RET";
    {
        QFile f(arquivoRetorno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("02RETORNO01COBRANCA\r\n9\r\n");
    }
    auto registro = [this](const QString &colunas) {
        return Texto("SELECT " + colunas + " FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 9001");
    };

    QPointer<TF_ParametrosCobranca> lista = CreateForm<TF_ParametrosCobranca>(Application);
    erp::test::showAndActivate(lista);
    lista->SelecionaEmpresa(1);
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PARAMETRO_COBRANCA", 9001));
    dialogs.expectModal<TF_ParametrosCobrancaDetalhe>([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Homolog);
        // Step 1: account and agreement registered; the save of the step keeps their ids.
        ASSERT_TRUE(d.B_Sync->isEnabled());
        fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"id", 321}})));
        fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"id", 654}})));
        dialogs.expectMessage("Dados Sincronizados com Sucesso!");
        erp::test::click("B_Sync");
        EXPECT_EQ(registro("id_conta_plugboleto || '|' || id_convenio_plugboleto || '|' || passo1"), "321|654|1");

        // Step 2: the test titles (their boletos go through the web API's road, not here), saved
        // into the folder chosen beside the button.
        d.EDT_SalvarBoletosEm->SetText(pasta.path());
        dialogs.expectMessage("Título");
        dialogs.expectMessage("Boletos salvos em: " + pasta.path());
        erp::test::click("B_GerarBoletos");
        EXPECT_EQ(d.Q_BoletosHomolog->RecordCount(), 3) << "listed under \"Boletos Gerados\"";
        const QList<qint64> titulos = [&] {
            QList<qint64> t;
            const QStringList l = Texto("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY numero_titulo)"
                                        " FROM erp_fin.titulo_receber WHERE homologacao = 1").split(',');
            for (const QString &x : l)
                t << x.toLongLong();
            return t;
        }();
        ASSERT_EQ(titulos.size(), 3);
        for (int i = 0; i < titulos.size(); ++i)
            Local(QStringLiteral("UPDATE erp_fin.titulo_receber SET id_integracao_plugboleto = 'pb%1' WHERE sequencial_titulo_receber = %2")
                      .arg(i + 1).arg(titulos.at(i)));
        erp::test::click("B_P2");

        // Step 3: the remittance of the test titles.
        d.PGC_Homolog->SetActivePage(d.TBS_HomologGerarRemessa);
        fake->clearRequests();
        fake->enqueue(FakeReply::json(Boletos({Boleto("pb1", "EMITIDO"), Boleto("pb2", "EMITIDO"), Boleto("pb3", "EMITIDO")})));
        fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"_sucesso", QJsonArray{QJsonObject{
            {"arquivo", "HOMOLOG.REM"}, {"remessa", QString::fromLatin1(QByteArray("01REMESSA").toBase64())}, {"situacao", "GERADA"},
            {"mensagem", "ok"}}}}})));
        dialogs.expectMessage("Arquivo de Remessa salvo em: ");
        erp::test::click("SpdB_GerarRemessa");
        EXPECT_EQ(fake->requests().at(1).body, QByteArray(R"(["pb1","pb2","pb3"])"));
        EXPECT_FALSE(d.MainTable->FieldByName("SEQUENCIAL_REMESSA")->IsNull());
        erp::test::click("B_P3");
        EXPECT_EQ(registro("nome_arquivo_remessa || '|' || passo3"), "HOMOLOG.REM|1");

        // Step 4: the bank's return read by the service.
        d.PGC_Homolog->SetActivePage(d.TBS_HomologProcessarRetorno);
        const QString nosso = Texto("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = "
                                    + QString::number(titulos.at(0)));
        fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{{"protocolo", "tok-h"}})));
        fake->enqueue(FakeReply::json(RespostaSucesso(QJsonObject{
            {"titulos", QJsonArray{QJsonObject{{"idIntegracao", "pb1"}}}}, {"titulosNaoConciliados", QJsonArray{}}, {"mensagem", ""}})));
        QJsonObject entrada{{"IdIntegracao", "pb1"}, {"situacao", "EMITIDO"}, {"PagamentoRealizado", false}, {"PagamentoValorPago", 0},
                            {"TituloValor", 10}, {"PagamentoValorTaxaCobranca", 0}, {"TituloValorJuros", 0}, {"TituloValorDesconto", 0},
                            {"TituloNossoNumeroImpressao", nosso}, {"TituloNossoNumero", nosso}, {"CedenteConta", "55501"},
                            {"CedenteContaNumeroDV", "3"}, {"CedenteAgencia", "1234"}, {"CedenteAgenciaDV", "0"},
                            {"TituloNumeroDocumento", "HOM-1"}, {"PagamentoData", QJsonValue::Null}, {"PagamentoDataCredito", QJsonValue::Null},
                            {"TituloDataEmissao", "17/12/2026"}, {"CedenteCarteira", "109"}, {"PagamentoValorOutrasDespesas", "0,00"},
                            {"TituloMovimentos", QJsonArray{}}};
        fake->enqueue(FakeReply::json(Boletos({entrada})));
        dialogs.expectFileDialog(arquivoRetorno);
        dialogs.expectMessage("Arquivo de Retorno Importado com sucesso.");
        erp::test::click("SpdB_ProcessarRetorno");
        EXPECT_EQ(d.MainTable->FieldByName("NOME_ARQUIVO_RETORNO")->AsString(), arquivoRetorno);
        erp::test::click("B_P4");
        const QString retorno = registro("sequencial_retorno");
        EXPECT_EQ(Texto("SELECT concat_ws('|', sequencial_titulo_receber, codigo_ocorrencia, descricao_ocorrencia) FROM erp_fin.arquivo_retorno"
                        " WHERE sequencial_retorno = " + retorno),
                  QStringLiteral("%1|4|Entrada Confirmada").arg(titulos.at(0)));

        // Term and finishing: the record is homologated and the test titles are gone.
        d.PGC_Homolog->SetActivePage(d.TBS_HomologFinalizar);
        ASSERT_TRUE(d.CHK_Termo->isEnabled());
        erp::test::click("CHK_Termo");
        ASSERT_TRUE(d.B_FinalizarHomolog->isEnabled());
        dialogs.expectModal<TF_Login_Homologacao>([](TF_Login_Homologacao &) {
            erp::test::type("EDT_PW", "qualquer");
            erp::test::pressEnter();
        });
        erp::test::click("B_FinalizarHomolog");
        EXPECT_EQ(registro("homologada || '|' || passo1 || passo2 || passo3 || passo4 || passo5"), "1|11111");
        EXPECT_EQ(N("SELECT count(*) FROM erp_fin.titulo_receber WHERE homologacao = 1"), 0);
        EXPECT_EQ(N("SELECT homologado FROM erp_fin.homologacao_boleto WHERE sequencial_conta_corrente = 20 AND id_especie_cobranca = 9001"), 1);
        erp::test::click("B_Sair");
    });
    lista->B_Altera->Click();
    if (lista)
        lista->Free();
    InstalaHomologacaoServicos(nullptr);
}

// Eight sessions opening a remittance of one account at once get eight numbers in a row, none
// twice (the returns' instruction details join on it); a row repeating a number of the account
// is refused.
TEST(NumeracaoRemessaHomologacao, OitoSessoesNaMesmaContaTiramNumerosSeguidos)
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia, codigo_empresa)"
        " VALUES (9460, '9460', 341, '0057', 1) ON CONFLICT DO NOTHING;"
        "DELETE FROM erp_fin.remessa WHERE sequencial_conta_corrente = 9460;"
        "INSERT INTO erp_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, numero_remessa, sequencial_conta_corrente)"
        " VALUES (946000, 1, 341, 4, 9460)"));
    auto &banco = erp::test::TestDatabase::instance();
    // The account's row is held so that every session is inside the numbering before the first ends.
    QSqlDatabase trava = banco.open(QStringLiteral("trava_conta_remessa"));
    QSqlQuery(trava).exec(QStringLiteral("BEGIN"));
    QSqlQuery(trava).exec(QStringLiteral("SELECT 1 FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9460 FOR UPDATE"));
    QStringList resultados(8);
    QList<QThread *> sessoes;
    for (int i = 0; i < 8; ++i) {
        sessoes << QThread::create([&, i] {
            const QString nome = QStringLiteral("remessa_%1").arg(i);
            {
                QSqlDatabase db = banco.open(nome);
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("SELECT erp_fin.pkg_remessa__nova_remessa(%1, 1, 341, 9460, 'SESSAO%2')")
                               .arg(946001 + i).arg(i)) && q.next())
                    resultados[i] = q.value(0).toString();
                else
                    resultados[i] = QStringLiteral("erro: ") + q.lastError().text();
            }
            QSqlDatabase::removeDatabase(nome);
        });
        sessoes.last()->start();
    }
    int esperando = 0;
    for (int n = 0; n < 200 && esperando < 8; ++n) {
        QThread::msleep(50);
        esperando = erp::test::sql(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                  "AND wait_event_type = 'Lock' AND query LIKE '%nova_remessa(%, 9460,%'")).toInt();
    }
    EXPECT_EQ(esperando, 8);
    QSqlQuery(trava).exec(QStringLiteral("COMMIT"));
    for (QThread *s : sessoes) {
        s->wait();
        delete s;
    }
    QStringList ordenados = resultados;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(ordenados, (QStringList{"10", "11", "12", "5", "6", "7", "8", "9"})) << resultados.join(',').toStdString();
    EXPECT_EQ(erp::test::sql(QStringLiteral("SELECT count(DISTINCT numero_remessa) || '|' || max(numero_remessa) FROM erp_fin.remessa"
                                            " WHERE sequencial_conta_corrente = 9460")).toString(), "9|12");
    QSqlDatabase outra = banco.open(QStringLiteral("remessa_repetida"));
    QSqlQuery repetida(outra);
    EXPECT_FALSE(repetida.exec(QStringLiteral("INSERT INTO erp_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, numero_remessa,"
                                              " sequencial_conta_corrente) VALUES (946100, 1, 341, 12, 9460)")));
    erp::test::sql(QStringLiteral("DELETE FROM erp_fin.remessa WHERE sequencial_conta_corrente = 9460"));
}

}  // namespace

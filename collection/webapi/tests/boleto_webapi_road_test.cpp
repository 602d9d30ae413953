// The boleto generation run over titles of a "PM" account: each title is included through the
// web API (fake service on 127.0.0.1), its id and PDF kept on the title; a refusal is that title's
// failure and the run goes on.
#include "FakePlugBoleto.h"
#include "U_BoletoWebApiPlugBoleto.h"
#include "U_GeracaoBoleto.h"
#include "U_ServicosHomologacao.h"
#include "TDatabase.h"
#include "UiDataBaseFixture.h"

#include "TestDatabase.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace plugboleto;
using namespace plugboleto::testing;
using erp::net::testing::FakeReply;

namespace {

class BoletoWebApiRoadTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        Local("UPDATE erp_fin.parametros SET n_prefixo_homolog = 'HOM-', codigo_cliente_homolog = 900,"
              " codigo_agente_homolog = 1, codigo_moeda_homolog = 1, conta_contabil_homolog = '1101',"
              " qt_titulos_homolog = 3 WHERE codigo_empresa = 1");
        Local("UPDATE erp_fin.conta_corrente SET seq_conta_correspondente = NULL WHERE sequencial_conta_corrente = 20");
        Local("DELETE FROM erp_fin.titulo_receber WHERE homologacao = 1");
        Local("UPDATE erp_fin.conta_corrente SET tipo_remessa = 'PM' WHERE sequencial_conta_corrente = 20");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<erp::net::testing::FakeHttpServer>();
        cfg.urlBase = fake->baseUrl();
        cfg.urlBaseCobranca = fake->baseUrl() + "/cobranca";
        cfg.cnpjSh = "11222333000181";
        cfg.tokenSh = kTokenSh;
        cfg.cnpjCedente = "44555666000199";
        cfg.tempoLimiteMs = 5000;
        cfg.esperaConsultaMs = 0;
        cfg.esperaImpressaoMs = 0;
        cfg.esperaNovaTentativaMs = 0;
        erp::boleto::DefineBoletoWebApi(&api);
    }
    void TearDown() override
    {
        erp::boleto::DefineBoletoWebApi(nullptr);
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
        Local("UPDATE erp_fin.conta_corrente SET tipo_remessa = NULL WHERE sequencial_conta_corrente = 20");
        UiDataBaseTest::TearDown();
    }
    QString T(const QString &sql) { return Local(sql).toString(); }

    QTemporaryDir pasta;
    std::unique_ptr<erp::net::testing::FakeHttpServer> fake;
    TConfiguracaoPlugBoleto cfg;
    TBoletoWebApiPlugBoleto api{[this] { return TClientePlugBoleto(cfg); }};
};

TEST_F(BoletoWebApiRoadTest, EachTitleIsIncludedAndARefusalDoesNotStopTheRun)
{
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    const QList<qint64> titulos = s.TitulosGerados();
    ASSERT_EQ(titulos.size(), 3);
    auto registrado = [&](const QString &id, const QString &protocolo) {
        fake->enqueue(FakeReply::json(InclusaoAceita(id)));
        fake->enqueue(FakeReply::json(Boletos({Boleto(id, "SALVO")})));
        fake->enqueue(FakeReply::json(Protocolo(protocolo)));
        fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    };
    registrado("ID-A", "P1");
    fake->enqueue(FakeReply::json(RespostaErro("Campos obrigatórios"), 400));
    registrado("ID-C", "P3");

    erp::boleto::TGeracaoBoleto geracao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    const erp::boleto::TResultadoGeracao r = geracao.Gerar(titulos);
    ASSERT_EQ(r.Titulos.size(), 3);

    const QStringList ids = {"ID-A", "", "ID-C"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString t = QString::number(titulos.at(i));
        EXPECT_EQ(r.Titulos.at(i).Titulo, titulos.at(i));
        EXPECT_EQ(r.Titulos.at(i).Gerado, i != 1);
        EXPECT_EQ(r.Titulos.at(i).Erro.isEmpty(), i != 1) << r.Titulos.at(i).Erro.toStdString();
        EXPECT_EQ(T("SELECT coalesce(id_integracao_plugboleto, '') FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t),
                  ids.at(i));
        EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + t).toInt(),
                  i == 1 ? 0 : 1);
        // The web-API road makes no local boleto: no typeable line.
        EXPECT_TRUE(T("SELECT coalesce(linha_digitavel_boleto, '') FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).isEmpty());
    }
    const QString a = QString::number(titulos.at(0));
    EXPECT_EQ(T("SELECT tipo_remessa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + a), "PM");
    EXPECT_EQ(Local("SELECT boleto_impresso FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + a).toByteArray(), Pdf());
    EXPECT_EQ(Local("SELECT origem FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + a).toString(), "M");
    EXPECT_TRUE(r.Titulos.at(1).Erro.contains("Campos obrigatórios") || r.Titulos.at(1).Erro.contains("Cedente"))
        << r.Titulos.at(1).Erro.toStdString();

    // The first include's boleto object, against the title's rows.
    const auto reqs = fake->requests();
    ASSERT_EQ(reqs.size(), 9);
    EXPECT_EQ(reqs.at(0).method, "POST");
    EXPECT_EQ(reqs.at(0).path, "/api/v1/boletos/lote");
    EXPECT_EQ(reqs.at(4).path, "/api/v1/boletos/lote");
    EXPECT_EQ(reqs.at(5).path, "/api/v1/boletos/lote");
    const QJsonArray lote = QJsonDocument::fromJson(reqs.at(0).body).array();
    ASSERT_EQ(lote.size(), 1);
    const QJsonObject b = lote.first().toObject();
    const QString where = " WHERE t.sequencial_titulo_receber = " + a;
    EXPECT_EQ(b.value("TituloNossoNumero").toString(), T("SELECT numero_titulo_banco FROM erp_fin.titulo_receber t" + where));
    EXPECT_FALSE(b.value("TituloNossoNumero").toString().isEmpty());
    EXPECT_EQ(b.value("TituloNumeroDocumento").toString(), T("SELECT numero_titulo FROM erp_fin.titulo_receber t" + where));
    EXPECT_EQ(b.value("TituloValor").toString(), FormataMilhar(Local("SELECT valor FROM erp_fin.titulo_receber t" + where).toDouble()));
    EXPECT_FALSE(b.value("TituloValor").toString().isEmpty());
    EXPECT_EQ(b.value("CedenteContaNumero").toString(), T("SELECT numero_conta FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 20"));
    EXPECT_EQ(b.value("CedenteContaCodigoBanco").toString(), T("SELECT codigo_banco::text FROM erp_fin.titulo_receber t" + where));
    EXPECT_EQ(b.value("CedenteConvenioNumero").toString(), T("SELECT id_especie_cobranca::text FROM erp_fin.titulo_receber t" + where));
    EXPECT_EQ(b.value("SacadoNome").toString(),
              T("SELECT c.razao_social FROM erp_fin.titulo_receber t JOIN erp_fin.cliente c USING (codigo_cliente)" + where));
    EXPECT_EQ(b.value("SacadoCPFCNPJ").toString(),
              T("SELECT regexp_replace(c.cgc, '[^0-9]', '', 'g') FROM erp_fin.titulo_receber t JOIN erp_fin.cliente c USING (codigo_cliente)" + where));
    EXPECT_EQ(b.value("SacadoEnderecoPais").toString(), "Brasil");
    EXPECT_EQ(b.value("TituloCodDesconto").toString(), "");
    EXPECT_EQ(b.keys().size(), 58 + b.keys().filter("TituloMensagem").size());

    // A title that already has an id is not included again: only its PDF is fetched.
    fake->clearRequests();
    Local("DELETE FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + a);
    fake->enqueue(FakeReply::json(Boletos({Boleto("ID-A", "SALVO")})));
    fake->enqueue(FakeReply::json(Protocolo("P9")));
    fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    EXPECT_EQ(api.Pdf(titulos.at(0)), Pdf());
    ASSERT_EQ(fake->requestCount(), 3);
    EXPECT_EQ(fake->requests().at(0).method, "GET");
}

// The boleto data row follows the dialog's value option and base date, numbers the document by the
// bank's rule and sums the title's abatement instructions; what the run registers is that row.
TEST_F(BoletoWebApiRoadTest, DataRowFollowsValueOptionBaseDateAndBankRules)
{
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    const qint64 titulo = s.TitulosGerados().first();
    const QString t = QString::number(titulo);
    Local("UPDATE erp_fin.titulo_receber SET valor = 1000, desconto = 2, data_vencimento = DATE '2026-03-10',"
          " data_vencimento_original = DATE '2026-03-01', multa = 2 WHERE sequencial_titulo_receber = " + t);
    Local("INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, tipo_complemento, campo_modificacao)"
          " VALUES (9901, 'ABATIMENTO TESTE', 'N', 'A'), (9902, 'OUTRA TESTE', 'T', 'V') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,"
          " complemento) VALUES (nextval('erp_fin.sq_instrucao_titulo'), " + t + ", 9901, ' 12.50 '),"
          " (nextval('erp_fin.sq_instrucao_titulo'), " + t + ", 9901, '7,5'),"
          " (nextval('erp_fin.sq_instrucao_titulo'), " + t + ", 9902, '99')");
    const QString banco = T("SELECT codigo_banco::text FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t);
    const QString especie = T("SELECT id_especie_cobranca::text FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t);

    const QVariant vencimentoFatAntes = Local("SELECT impressao_vencimento_fat FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = " + especie);
    struct Caso { const char *nome; int opcao; const char *vencimentoFat; const char *numeroDocumento; double valor; QDate vencimento; };
    const QDateTime base(QDate(2026, 4, 20), QTime(0, 0));
    const double atualizado = Local("SELECT erp_fin.pkg_titulo_receber__valor_atualizado(" + t + ", TIMESTAMP '2026-04-20')").toDouble();
    const QList<Caso> casos = {
        {"original value, current due date", 0, "A", "T", 1000, QDate(2026, 3, 10)},
        {"original due date of the species", 0, "O", "T", 1000, QDate(2026, 3, 1)},
        {"updated value due on the base date", 2, "O", "T", atualizado, QDate(2026, 4, 20)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("UPDATE erp_fin.especie_cobranca SET impressao_vencimento_fat = '%1' WHERE id_especie_cobranca = %2")
                  .arg(c.vencimentoFat, especie));
        const TLinhaDados l = LeParametrosPlugBoleto(titulo, c.opcao, base);
        ASSERT_TRUE(l.Tem(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
        EXPECT_DOUBLE_EQ(l.Valor(QStringLiteral("VALOR")).toDouble(), c.valor);
        EXPECT_EQ(l.Valor(QStringLiteral("DATA_VENCIMENTO")).toDate(), c.vencimento);
        EXPECT_DOUBLE_EQ(l.Valor(QStringLiteral("DESCONTO_ABATIMENTO")).toDouble(), 20.0);
        EXPECT_DOUBLE_EQ(l.Valor(QStringLiteral("VALOR_MULTA")).toDouble(), 20.0);
        EXPECT_DOUBLE_EQ(l.Valor(QStringLiteral("VALOR_DESCONTO")).toDouble(), std::round(c.valor * 2) / 100);
        // Day of the year and the last digit of the year of the due date, without the option-2 rule.
        EXPECT_EQ(l.Texto(QStringLiteral("VENCIMENTO_JULIANO")), QString::fromLatin1(c.vencimentoFat[0] == 'O' ? "0606" : "0696"));
        EXPECT_EQ(l.Texto(QStringLiteral("DATA_VENCIMENTO_HSBC")), QString::fromLatin1(c.vencimentoFat[0] == 'O' ? "010326" : "100326"));
        EXPECT_EQ(l.Texto(QStringLiteral("BOLETO_RESPONSABILIDADE")), QStringLiteral("B"));
        EXPECT_EQ(l.Texto(QStringLiteral("CIP")).isEmpty(), false);
    }

    // The document number by the bank's rule: "N" the related invoice's number.
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) VALUES (99001, 1, 45678)");
    Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, id_relacionamento_titulo_receb)"
          " VALUES (" + t + ", 99001, nextval('erp_fin.sq_relacionamento_titulo_receb'))");
    Local("UPDATE erp_fin.banco SET numero_documento_boleto = 'N' WHERE codigo_banco = " + banco);
    TLinhaDados l = LeParametrosPlugBoleto(titulo);
    EXPECT_EQ(l.Texto(QStringLiteral("NUMERO_TITULO")), QStringLiteral("45678"));
    EXPECT_EQ(l.Texto(QStringLiteral("NUMERO_DOCUMENTO")), QStringLiteral("45678"));
    EXPECT_EQ(l.Valor(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toLongLong(), 99001);
    Local("UPDATE erp_fin.banco SET numero_documento_boleto = NULL WHERE codigo_banco = " + banco);
    l = LeParametrosPlugBoleto(titulo);
    EXPECT_EQ(l.Texto(QStringLiteral("NUMERO_TITULO")),
              T("SELECT numero_titulo FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t));

    // The run passes the dialog's choices: the updated value and base date reach the service and
    // the justification is stored with the fetched PDF.
    fake->enqueue(FakeReply::json(InclusaoAceita("ID-OPC")));
    fake->enqueue(FakeReply::json(Boletos({Boleto("ID-OPC", "SALVO")})));
    fake->enqueue(FakeReply::json(Protocolo("P7")));
    fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    erp::boleto::TGeracaoBoleto geracao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    geracao.OpcaoValor = 2;
    geracao.DataBase = base;
    geracao.Justificativa = QStringLiteral("Cliente pediu segunda via");
    const erp::boleto::TResultadoGeracao r = geracao.Gerar({titulo});
    ASSERT_EQ(r.Titulos.size(), 1);
    EXPECT_TRUE(r.Titulos.first().Gerado) << r.Titulos.first().Erro.toStdString();
    const QJsonObject b = QJsonDocument::fromJson(fake->requests().at(0).body).array().first().toObject();
    EXPECT_EQ(b.value("TituloValor").toString(), FormataMilhar(atualizado));
    EXPECT_TRUE(b.value("TituloDataVencimento").toString().contains("20/04/2026")) << b.value("TituloDataVencimento").toString().toStdString();
    EXPECT_EQ(T("SELECT justificativa FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + t),
              "Cliente pediu segunda via");
    Local("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber = " + t);
    Local("DELETE FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 99001");
    Local("UPDATE erp_fin.especie_cobranca SET impressao_vencimento_fat = " +
          (vencimentoFatAntes.isNull() ? QStringLiteral("NULL") : "'" + vencimentoFatAntes.toString() + "'") +
          " WHERE id_especie_cobranca = " + especie);
}

// What the title screens write for "no our-number yet" ("." and "-") gets a number drawn before the
// boleto goes to the service; a draw that fails stops the registration with its reason.
TEST_F(BoletoWebApiRoadTest, ScreenPlaceholdersDrawAnOurNumberAndAFailedDrawIsReported)
{
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    const QList<qint64> titulos = s.TitulosGerados();
    ASSERT_GE(titulos.size(), 2);
    const QString a = QString::number(titulos.at(0)), b = QString::number(titulos.at(1));
    const QString onde = " FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = ";
    const QString conta = T("SELECT sequencial_conta_corrente::text" + onde + b);
    ASSERT_FALSE(conta.isEmpty());
    Local("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = '-' WHERE sequencial_titulo_receber = " + a);
    Local("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = '.' WHERE sequencial_titulo_receber = " + b);

    fake->clearRequests();
    fake->enqueue(FakeReply::json(InclusaoAceita("ID-NN")));
    fake->enqueue(FakeReply::json(Boletos({Boleto("ID-NN", "SALVO")})));
    fake->enqueue(FakeReply::json(Protocolo("P-NN")));
    fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    EXPECT_NO_THROW(api.Registra(titulos.at(0)));
    const QString nosso = T("SELECT numero_titulo_banco" + onde + a);
    EXPECT_GT(nosso.toLongLong(), 0) << nosso.toStdString();
    ASSERT_GE(fake->requestCount(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(fake->requests().at(0).body).array().first().toObject().value("TituloNossoNumero").toString(),
              nosso);

    const QString fim = T("SELECT coalesce(nosso_numero_fim::text, 'NULL') FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = " + conta);
    Local("UPDATE erp_fin.conta_corrente SET nosso_numero_fim = 0 WHERE sequencial_conta_corrente = " + conta);
    fake->clearRequests();
    try {
        api.Registra(titulos.at(1));
        ADD_FAILURE() << "an exhausted range must stop the registration";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith("Nosso número do título " + b + " não gerado: ")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("Faixa de nosso número esgotada")) << e.Message().toStdString();
    }
    EXPECT_EQ(fake->requestCount(), 0) << "nothing sent without an our-number";
    EXPECT_EQ(T("SELECT numero_titulo_banco" + onde + b), ".");
    Local("UPDATE erp_fin.conta_corrente SET nosso_numero_fim = " + fim + " WHERE sequencial_conta_corrente = " + conta);
}

// The payer of the boleto: the client's billing address when its billing street is filled (the
// main address otherwise), the company's finance e-mail; the print type comes from the bank's
// default account, the payment agreement from the title's account and COMPLEMENTO from the
// client's collection instruction.
TEST_F(BoletoWebApiRoadTest, PayerAddressEmailPrintTypeAgreementAndComplementComeFromTheirColumns)
{
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    const QList<qint64> titulos = s.TitulosGerados();
    ASSERT_GE(titulos.size(), 2);
    const QString onde = " FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = ";
    const QString a = QString::number(titulos.at(0));
    const QString cliente = T("SELECT codigo_cliente::text" + onde + a);
    const QString empresa = T("SELECT codigo_empresa::text" + onde + a);
    const QString conta = T("SELECT sequencial_conta_corrente::text" + onde + a);
    const QString banco = T("SELECT codigo_banco::text" + onde + a);
    ASSERT_FALSE(cliente.isEmpty());
    ASSERT_FALSE(conta.isEmpty());
    const QString padraoAntes = T("SELECT coalesce(sequencial_conta_corrente::text, 'NULL') FROM erp_fin.banco WHERE codigo_banco = " + banco);
    const QString emailAntes = T("SELECT coalesce(quote_literal(email_financeiro), 'NULL') FROM erp_fis.empresa WHERE codigo_empresa = " + empresa);
    // The bank's default account is another account than the title's: the print type is its.
    Local("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
          " codigo_empresa, nome, ativa, tipo_impressao_plugboleto) SELECT 9902, '99021', '1', codigo_banco, codigo_agencia,"
          " codigo_empresa, 'PADRAO DO BANCO', 'S', 2 FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = " + conta);
    Local("UPDATE erp_fin.banco SET sequencial_conta_corrente = 9902 WHERE codigo_banco = " + banco);
    Local("UPDATE erp_fin.conta_corrente SET tipo_impressao_plugboleto = 7, codigo_convenio_pagamento = '4455667'"
          " WHERE sequencial_conta_corrente = " + conta);
    Local("UPDATE erp_fis.empresa SET email_financeiro = 'financeiro@frigorifico.test' WHERE codigo_empresa = " + empresa);
    Local("UPDATE erp_fin.cliente SET endereco = 'RUA PRINCIPAL', numero = '10', bairro = 'CENTRO', cep = '74999-999',"
          " cidade = 'GOIANIA', uf = 'GO', endereco_cobranca = 'AV. DA COBRANCA', numero_cobranca = '900',"
          " bairro_cobranca = 'PASSO DOS FORTES', cep_cobranca = '89899-999', cidade_cobranca = 'CHAPECO', uf_cobranca = 'SC'"
          " WHERE codigo_cliente = " + cliente);
    // The billing postal code is registered, its town read from there; the main one is not.
    Local("INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (98991, 'Chapecó', 'SC')");
    Local("INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('89899-999', 98991)");
    Local("INSERT INTO erp_fin.instrucao_cliente (codigo_cliente, codigo_instrucao_cobranca, complemento)"
          " VALUES (" + cliente + ", 1, 'NAO RECEBER APOS 30 DIAS')");

    struct Caso { const char *nome, *ruaCobranca, *rua, *numero, *bairro, *cep, *cidade, *uf; };
    const Caso casos[] = {
        {"billing street filled", "AV. DA COBRANCA", "AV. DA COBRANCA", "900", "PASSO DOS FORTES", "89899999", "Chapecó", "SC"},
        {"billing street blank", "  ", "RUA PRINCIPAL", "10", "CENTRO", "74999999", "GOIANIA", "GO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("UPDATE erp_fin.cliente SET endereco_cobranca = '%1' WHERE codigo_cliente = %2").arg(c.ruaCobranca, cliente));
        const TLinhaDados l = LeParametrosPlugBoleto(titulos.at(0));
        EXPECT_EQ(l.Texto("ENDERECO"), c.rua);
        EXPECT_EQ(l.Texto("ENDERECO_NUMERO_PLUGBOLETO"), c.numero);
        EXPECT_EQ(l.Texto("BAIRRO"), c.bairro);
        EXPECT_EQ(l.Texto("CEP"), c.cep);
        EXPECT_EQ(l.Texto("CIDADE"), c.cidade);
        EXPECT_EQ(l.Texto("UF"), c.uf);
        EXPECT_EQ(l.Texto("EMAIL_FINANCEIRO"), "financeiro@frigorifico.test");
        EXPECT_EQ(l.Valor("TIPO_IMPRESSAO_PLUGBOLETO").toInt(), 2);
        EXPECT_EQ(l.Texto("CODIGO_CONVENIO_PAGAMENTO"), "4455667");
        EXPECT_EQ(l.Texto("COMPLEMENTO"), "NAO RECEBER APOS 30 DIAS");
    }
    // A client without a collection instruction and a bank account without a print type.
    Local("UPDATE erp_fin.conta_corrente SET tipo_impressao_plugboleto = NULL WHERE sequencial_conta_corrente = 9902");
    Local("DELETE FROM erp_fin.instrucao_cliente WHERE codigo_cliente = " + cliente);
    TLinhaDados semNada = LeParametrosPlugBoleto(titulos.at(1));
    EXPECT_EQ(semNada.Valor("TIPO_IMPRESSAO_PLUGBOLETO").toInt(), 0);
    EXPECT_TRUE(semNada.Tem("COMPLEMENTO"));
    EXPECT_TRUE(semNada.Texto("COMPLEMENTO").isEmpty());
    Local("UPDATE erp_fin.conta_corrente SET tipo_impressao_plugboleto = 2 WHERE sequencial_conta_corrente = 9902");

    // What the service receives: the payer's billing address and e-mail in the boleto, the print
    // type in the print request.
    Local("UPDATE erp_fin.cliente SET endereco_cobranca = 'AV. DA COBRANCA' WHERE codigo_cliente = " + cliente);
    fake->clearRequests();
    fake->enqueue(FakeReply::json(InclusaoAceita("ID-END")));
    fake->enqueue(FakeReply::json(Boletos({Boleto("ID-END", "SALVO")})));
    fake->enqueue(FakeReply::json(Protocolo("P-END")));
    fake->enqueue(FakeReply(FakeReply::code(200, Pdf())));
    EXPECT_NO_THROW(api.Registra(titulos.at(0)));
    ASSERT_GE(fake->requestCount(), 3);
    const QJsonObject boleto = QJsonDocument::fromJson(fake->requests().at(0).body).array().first().toObject();
    EXPECT_EQ(boleto.value("SacadoEmail").toString(), "financeiro@frigorifico.test");
    EXPECT_EQ(boleto.value("SacadoEnderecoLogradouro").toString(), "AV. DA COBRANCA");
    EXPECT_EQ(boleto.value("SacadoEnderecoNumero").toString(), "900");
    EXPECT_EQ(boleto.value("SacadoEnderecoBairro").toString(), "PASSO DOS FORTES");
    EXPECT_EQ(boleto.value("SacadoEnderecoCep").toString(), "89899999");
    EXPECT_EQ(boleto.value("SacadoEnderecoCidade").toString(), QString::fromUtf8("Chapecó"));
    EXPECT_EQ(boleto.value("SacadoEnderecoUf").toString(), "SC");
    bool impressao = false;
    for (const auto &r : fake->requests()) {
        const QJsonDocument j = QJsonDocument::fromJson(r.body);
        if (j.isObject() && j.object().contains("TipoImpressao")) {
            impressao = true;
            EXPECT_EQ(j.object().value("TipoImpressao").toInt(), 2);
        }
    }
    EXPECT_TRUE(impressao) << "no print request carried TipoImpressao";

    Local("UPDATE erp_fin.banco SET sequencial_conta_corrente = " + padraoAntes + " WHERE codigo_banco = " + banco);
    Local("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9902");
    Local("DELETE FROM erp_fin.cep WHERE cep = '89899-999'");
    Local("DELETE FROM erp_fin.cidade WHERE id_cidade = 98991");
    Local("UPDATE erp_fin.conta_corrente SET tipo_impressao_plugboleto = NULL, codigo_convenio_pagamento = NULL"
          " WHERE sequencial_conta_corrente = " + conta);
    Local("UPDATE erp_fis.empresa SET email_financeiro = " + emailAntes + " WHERE codigo_empresa = " + empresa);
}

TEST_F(BoletoWebApiRoadTest, ModFinanceiroInstallsTheRoad)
{
    InstalaBoletoWebApiPlugBoleto();
    EXPECT_NE(dynamic_cast<TBoletoWebApiPlugBoleto *>(&erp::boleto::BoletoWebApi()), nullptr);
}

}  // namespace

// The REST integration connection against a fake webhook API: the request as sent, the result of
// every kind of reply, and the call log rows.
#include "IntegracaoFixture.h"
#include "Webhooks_API_Conn.h"

#include "Exceptions.h"

#include <QSqlQuery>

using namespace erp::net::testing;
using namespace erp::test;
using integracao::JsonObjeto;

namespace {

struct Log {
    QString identificador, chave, situacao, envio, retorno, mensagem;
    int resolve = -1;
    QVariant idResolve;
    qint64 id = 0;
};

class ConexaoTest : public IntegracaoTest {
protected:
    void SetUp() override
    {
        IntegracaoTest::SetUp();
        sql("DELETE FROM erp_mat.integracao_log");
        sql("DELETE FROM erp_mat.integracao_recurso");
        sql("DELETE FROM erp_mat.integracao_api");
        sql("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES "
            "(10, 'BrumalisWebhooks', '" + fake->baseUrl() + "/api/', ' integra ', ' Segr3do ')");
        sql("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
            "stored_procedure) VALUES (20, 10, 'Reclassificacao', 'estoque/reclassificacao')");
    }
    QList<Log> Logs()
    {
        QList<Log> out;
        QSqlQuery q(TestDatabase::instance().open(QStringLiteral("verifica")));
        q.exec("SELECT identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno, "
               "resolve_integracao, id_resolve_integracao, id_integracao_log FROM erp_mat.integracao_log "
               "ORDER BY id_integracao_log");
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString(), q.value(6).toInt(), q.value(7),
                        q.value(8).toLongLong()});
        return out;
    }
    JsonObjeto Mensagem(const QString &id = QStringLiteral("77"))
    {
        JsonObjeto o = TConexao::RetornaHeadJson(QStringLiteral("Reclassificacao"), QStringLiteral("insert"), id);
        o.objeto(QStringLiteral("dados"), JsonObjeto().texto(QStringLiteral("documento"), QStringLiteral("ROM77")));
        return o;
    }
    QString Envia(const QString &letra = QStringLiteral("I"), const QString &modo = QStringLiteral("N"),
                  const QString &chave = QStringLiteral("77"))
    {
        TConexao c;
        status = 0;
        return c.RequestJson(QStringLiteral("BrumalisWebhooks"), letra, QStringLiteral("estoque/reclassificacao"),
                             chave, Mensagem(chave), status, letra, modo);
    }
    int status = 0;
};

}  // namespace

TEST_F(ConexaoTest, PostsTheMessageWithItsHeadersAndLogsTheCall)
{
    fake->enqueue(FakeReply::json(R"({"status":"OK","mensagem":"recebido"})"));
    EXPECT_EQ(Envia(), "OK");
    EXPECT_EQ(status, 200);
    const RecordedRequest r = fake->last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/estoque/reclassificacao");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Content-Encoding"), "UTF-8");
    EXPECT_EQ(r.header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(r.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("integra:Segr3do").toBase64());
    const QByteArray esperado =
        R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":77,"dados":{"documento":"ROM77"}})";
    EXPECT_EQ(r.body, esperado);

    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0].identificador, "INCLUSÃO");
    EXPECT_EQ(logs[0].chave, "77");
    EXPECT_EQ(logs[0].situacao, "Integração Concluida");
    EXPECT_EQ(logs[0].envio, QString::fromUtf8(esperado));
    EXPECT_EQ(logs[0].retorno, R"({"status":"OK","message":"recebido"})") << "mensagem renamed";
    EXPECT_EQ(logs[0].mensagem, logs[0].retorno);
    EXPECT_EQ(logs[0].resolve, 0);
    EXPECT_EQ(sql("SELECT ultima_mensagem FROM erp_mat.integracao_recurso WHERE id_integracao_recurso = 20").toString(),
              "Integração OK");
    EXPECT_FALSE(sql("SELECT ponteiro_integracao FROM erp_mat.integracao_recurso WHERE id_integracao_recurso = 20").isNull());
}

TEST_F(ConexaoTest, EveryReplyKindGivesItsResultAndLogRows)
{
    const QString erro403 = R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})";
    // Failures other than an HTTP status are logged with status 404, that is "Pendente (Cliente)".
    struct Caso {
        const char *nome;
        FakeReply resposta;
        QString modo;
        QString resultado;       // expected result (when not raised)
        QString levantado;       // expected raised message (empty: not raised)
        QStringList situacoes;   // log rows, in order
        QString retornoUltimo;   // json_retorno of the last row ("<null>" for none)
        QString mensagemUltimo;  // mensagem_retorno of the last row
    };
    const QString foraDoPadrao = TConexao::MensagemForaDoPadrao;
    const QList<Caso> casos = {
        {"status OK", FakeReply::json(R"({"status":"OK","message":"x"})"), "N", "OK", {},
         {"Integração Concluida"}, R"({"status":"OK","message":"x"})", R"({"status":"OK","message":"x"})"},
        {"whole reply asked", FakeReply::json(R"({"status":"ERRO","message":"x"})"), "S",
         R"({"status":"ERRO","message":"x"})", {}, {"Integração Concluida"}, R"({"status":"ERRO","message":"x"})",
         R"({"status":"ERRO","message":"x"})"},
        {"status without message", FakeReply::json(R"({"status":"OK"})"), "N", {}, foraDoPadrao,
         {"Integração Pendente (Cliente)"}, R"({"status":"OK"})", foraDoPadrao},
        {"refused by the API", FakeReply::json(R"({"status":"ERRO","mensagem":"Produto inexistente"})"), "N", {},
         "Produto inexistente", {"Integração Concluida", "Integração Pendente (Cliente)"},
         R"({"errorCode":"404","status":"Erro","message":"Produto inexistente"})",
         R"({"errorCode":"404","status":"Erro","message":"Produto inexistente"})"},
        {"403 without body", FakeReply::code(403), "N", erro403, {}, {"Integração Pendente (Cliente)"}, "<null>",
         "<null>"},
        {"403 with body", FakeReply::text("proibido", 403), "N", "proibido", {}, {"Integração Pendente (Cliente)"},
         "<null>", "<null>"},
        {"500", FakeReply::json(R"({"status":"x","message":"y"})", 500), "N", R"({"status":"x","message":"y"})", {},
         {"Integração Pendente (Servidor)"}, "<null>", "<null>"},
        {"415", FakeReply::code(415, "tipo"), "N", "tipo", {}, {"ERRO DESCONHECIDO"}, "<null>", "<null>"},
        {"malformed with both words", FakeReply::json(R"({"status": OK "message")"), "N", {}, "*",
         {"Integração Concluida", "Integração Pendente (Cliente)"}, "*", "*"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM erp_mat.integracao_log");
        fake->enqueue(c.resposta);
        QString resultado, levantado;
        try {
            resultado = Envia(QStringLiteral("I"), c.modo, QString::fromLatin1(c.nome).left(20));
        } catch (const Exception &e) {
            levantado = e.Message();
        }
        if (c.levantado.isEmpty()) {
            EXPECT_TRUE(levantado.isEmpty()) << levantado.toStdString();
            EXPECT_EQ(resultado, c.resultado);
            EXPECT_EQ(status, c.resposta.status);
        } else if (c.levantado != "*") {
            EXPECT_EQ(levantado, c.levantado);
        } else {
            EXPECT_FALSE(levantado.isEmpty());
        }
        const auto logs = Logs();
        QStringList situacoes;
        for (const auto &l : logs)
            situacoes << l.situacao;
        EXPECT_EQ(situacoes, c.situacoes);
        if (!logs.isEmpty() && c.retornoUltimo != "*") {
            const auto ultimo = Logs().last();
            EXPECT_EQ(ultimo.retorno.isEmpty() ? QStringLiteral("<null>") : ultimo.retorno, c.retornoUltimo);
            EXPECT_EQ(ultimo.mensagem.isEmpty() ? QStringLiteral("<null>") : ultimo.mensagem, c.mensagemUltimo);
        }
    }
}

TEST_F(ConexaoTest, RefusedConnectionIsLoggedAsSuchAndRaised)
{
    sql("UPDATE erp_mat.integracao_api SET url = 'http://127.0.0.1:" + QString::number(ClosedPort()) + "'");
    EXPECT_THROW(Envia(), Exception);
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0].situacao, "Conexão Recusada (Servidor não está online)");
    EXPECT_TRUE(logs[0].retorno.startsWith(R"({"errorCode":"404","status":"Erro","message":)"));
    EXPECT_EQ(logs[0].resolve, 1);
    EXPECT_EQ(sql("SELECT ultima_mensagem FROM erp_mat.integracao_recurso WHERE id_integracao_recurso = 20").toString(),
              "Não Houve Integração");
}

TEST_F(ConexaoTest, ALaterCallSupersedesThePendingRowsOfTheSameKey)
{
    for (int i = 0; i < 3; ++i)
        fake->enqueue(FakeReply::code(503));
    for (int i = 0; i < 3; ++i)
        Envia();
    fake->enqueue(FakeReply::code(503));
    Envia(QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("88"));  // another key: untouched
    auto logs = Logs();
    ASSERT_EQ(logs.size(), 4);
    EXPECT_EQ(logs[0].resolve, 0);
    EXPECT_EQ(logs[0].idResolve.toLongLong(), logs[1].id);
    EXPECT_EQ(logs[1].resolve, 0);
    EXPECT_EQ(logs[1].idResolve.toLongLong(), logs[2].id);
    EXPECT_EQ(logs[2].resolve, 1) << "the latest stays pending";
    EXPECT_EQ(logs[3].resolve, 1);
    EXPECT_TRUE(logs[3].idResolve.isNull());

    fake->enqueue(FakeReply::json(R"({"status":"OK","message":""})"));
    EXPECT_EQ(Envia(), "OK");
    logs = Logs();
    EXPECT_EQ(logs[2].resolve, 0);
    EXPECT_EQ(logs[2].idResolve.toLongLong(), logs[4].id);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.integracao_log WHERE chave = '77' AND resolve_integracao = 1").toInt(), 0);
}

TEST_F(ConexaoTest, LettersChooseMethodLogWordAndOperation)
{
    struct Caso { QString letra; QByteArray metodo; QString palavra; QString operacao; };
    const QList<Caso> casos = {{"I", "POST", "INCLUSÃO", "insert"}, {"U", "PUT", "ALTERAÇÃO", "update"},
                               {"D", "DELETE", "EXCLUSÃO", "delete"}, {"G", "GET", "CONSULTA", "update"},
                               {"P", "PATCH", "PATCH", "update"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.letra.toStdString());
        sql("DELETE FROM erp_mat.integracao_log");
        fake->enqueue(FakeReply::json(R"({"status":"OK","message":""})"));
        EXPECT_EQ(Envia(c.letra), "OK");
        EXPECT_EQ(fake->last().method, c.metodo);
        EXPECT_FALSE(fake->last().body.isEmpty()) << "the body travels with every method";
        EXPECT_EQ(Logs().value(0).identificador, c.palavra);
        EXPECT_EQ(TConexao::RetornaOperacao(c.letra), c.operacao);
    }
}

TEST_F(ConexaoTest, OneNameRuleForTheEnablementAndTheRequest)
{
    TConexao c;
    EXPECT_TRUE(c.RecursoHabilitado(QStringLiteral("brumaliswebhooks"), QStringLiteral("RECLASSIFICACAO")));
    EXPECT_FALSE(c.RecursoHabilitado(QStringLiteral("BrumalisWebhooks"), QStringLiteral("Outro")));
    EXPECT_EQ(c.RetornaNomeServico(QStringLiteral("BrumalisWebhooks"), QStringLiteral("Reclassificacao")),
              "estoque/reclassificacao");
    EXPECT_EQ(c.RetornaNomeServico(QStringLiteral("BrumalisWebhooks"), QStringLiteral("Outro")), "Outro");

    // A name that only contains the API's name is enabled and also reached.
    sql("UPDATE erp_mat.integracao_api SET nome = 'Prod BrumalisWebhooks v2'");
    EXPECT_TRUE(c.RecursoHabilitado(QStringLiteral("BrumalisWebhooks"), QStringLiteral("Reclassificacao")));
    fake->enqueue(FakeReply::json(R"({"status":"OK","message":""})"));
    EXPECT_EQ(Envia(), "OK");
    EXPECT_EQ(fake->requestCount(), 1);

    // No address: nothing sent, nothing logged.
    sql("UPDATE erp_mat.integracao_api SET url = NULL");
    sql("DELETE FROM erp_mat.integracao_log");
    EXPECT_FALSE(c.RecursoHabilitado(QStringLiteral("BrumalisWebhooks"), QStringLiteral("Reclassificacao")));
    EXPECT_EQ(Envia(), R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    EXPECT_EQ(fake->requestCount(), 1);
    EXPECT_TRUE(Logs().isEmpty());
}

TEST_F(ConexaoTest, TheLogRowSurvivesTheCallersRollback)
{
    database->StartTransaction();
    Local("INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (991)");
    fake->enqueue(FakeReply::json(R"({"status":"OK","message":""})"));
    EXPECT_EQ(Envia(), "OK");
    database->Rollback();
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.romaneio WHERE sequencial_romaneio = 991").toInt(), 0);
    EXPECT_EQ(Logs().size(), 1);
}

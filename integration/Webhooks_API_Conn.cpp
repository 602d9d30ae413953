#include "Webhooks_API_Conn.h"

#include "Exceptions.h"
#include "HttpClient.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace integracao;

const QString TConexao::MensagemForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Brumalis ERP! Campos esperados: status e message, por favor verifique!");

namespace {

// The chosen API: exact name first, else the first whose name contains it.
const QString kApiEscolhida = QStringLiteral(
    "SELECT id_integracao_api, nome, url, usuario, senha FROM erp_mat.integracao_api\n"
    " WHERE strpos(upper(nome), upper(:NOME_API)) > 0\n"
    " ORDER BY CASE WHEN upper(nome) = upper(:NOME_API) THEN 0 ELSE 1 END, id_integracao_api\n"
    " LIMIT 1");

QString Sem_BarraFinal(QString url)
{
    url = url.trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

}  // namespace

SituacaoIntegracao SituacaoPorStatus(int status)
{
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), QStringLiteral("Integração com pendências"), 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), QStringLiteral("Integração com pendências"), 1};
    if (status == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), QStringLiteral("Integração com pendências"), 1};
}

QString OperacaoLog(const QString &letra)
{
    const QChar c = letra.isEmpty() ? QChar() : letra.at(0).toUpper();
    if (c == QLatin1Char('I'))
        return QStringLiteral("INCLUSÃO");
    if (c == QLatin1Char('U'))
        return QStringLiteral("ALTERAÇÃO");
    if (c == QLatin1Char('G'))
        return QStringLiteral("CONSULTA");
    if (c == QLatin1Char('D'))
        return QStringLiteral("EXCLUSÃO");
    return QStringLiteral("PATCH");
}

QByteArray MetodoHttp(const QString &letra)
{
    const QChar c = letra.isEmpty() ? QChar() : letra.at(0).toUpper();
    if (c == QLatin1Char('I'))
        return "POST";
    if (c == QLatin1Char('U'))
        return "PUT";
    if (c == QLatin1Char('D'))
        return "DELETE";
    if (c == QLatin1Char('G'))
        return "GET";
    return "PATCH";
}

TConexao::TConexao()
{
    // The log's own session: opened now, so a connection failure reaches the creator.
    BancoAutonomo();
}

bool TConexao::RecursoHabilitado(const QString &ANomeApi, const QString &ANomeRecurso)
{
    return !Valor(kDataBase,
                  QStringLiteral("SELECT 1 FROM (") + kApiEscolhida + QStringLiteral(") a\n"
                  " JOIN erp_mat.integracao_recurso r ON r.id_integracao_api = a.id_integracao_api\n"
                  " WHERE a.url IS NOT NULL AND upper(r.nome_recurso) = upper(:RECURSO) LIMIT 1"),
                  {{QStringLiteral("NOME_API"), ANomeApi}, {QStringLiteral("RECURSO"), ANomeRecurso}})
                .isNull();
}

QString TConexao::RetornaNomeServico(const QString &ANomeApi, const QString &ANomeRecurso)
{
    const QVariant v = Valor(kDataBase,
                             QStringLiteral("SELECT r.stored_procedure FROM (") + kApiEscolhida + QStringLiteral(") a\n"
                             " JOIN erp_mat.integracao_recurso r ON r.id_integracao_api = a.id_integracao_api\n"
                             " WHERE a.url IS NOT NULL AND upper(r.nome_recurso) = upper(:RECURSO)\n"
                             " ORDER BY r.id_integracao_recurso LIMIT 1"),
                             {{QStringLiteral("NOME_API"), ANomeApi}, {QStringLiteral("RECURSO"), ANomeRecurso}});
    return v.isNull() ? ANomeRecurso : v.toString();
}

QString TConexao::RetornaNomeRecurso(const QString &ANomeApi, const QString &AServico)
{
    const QVariant v = Valor(kDataBase,
                             QStringLiteral("SELECT r.nome_recurso FROM (") + kApiEscolhida + QStringLiteral(") a\n"
                             " JOIN erp_mat.integracao_recurso r ON r.id_integracao_api = a.id_integracao_api\n"
                             " WHERE a.url IS NOT NULL AND upper(r.stored_procedure) = upper(:SERVICO)\n"
                             " ORDER BY r.id_integracao_recurso LIMIT 1"),
                             {{QStringLiteral("NOME_API"), ANomeApi}, {QStringLiteral("SERVICO"), AServico}});
    return v.isNull() ? AServico : v.toString();
}

QString TConexao::RetornaOperacao(const QString &AOperacao)
{
    const QChar c = AOperacao.isEmpty() ? QChar() : AOperacao.at(0).toUpper();
    if (c == QLatin1Char('D'))
        return QStringLiteral("delete");
    if (c == QLatin1Char('I'))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

JsonObjeto TConexao::RetornaHeadJson(const QString &ADocumento, const QString &AOperacao,
                                     const QString &Aid_integracao)
{
    JsonObjeto o;
    o.texto(QStringLiteral("documento"), ADocumento)
        .texto(QStringLiteral("operacao"), AOperacao)
        .literalNumerico(QStringLiteral("id_integracao"), Aid_integracao);
    return o;
}

QString TConexao::RequestJson(const QString &ANomeApi, const QString &AOperacao, const QString &AServico,
                              const QString &Aid_integracao, const JsonObjeto &AJson, int &AStatusCode,
                              const QString &AMetodoLog, const QString &AJsonRetorno)
{
    if (AOperacao.isEmpty() || AMetodoLog.isEmpty())
        throw Exception(QStringLiteral("Operação da integração não informada."));
    const QString envio = QString::fromUtf8(AJson.json());

    auto api = Abre(kDataBase, kApiEscolhida, {{QStringLiteral("NOME_API"), ANomeApi}});
    if (api->IsEmpty() || api->FieldByName(QStringLiteral("URL"))->IsNull())
        return RetornaJsonErro(QStringLiteral("URL API não informado."));
    const QString url = Sem_BarraFinal(api->FieldByName(QStringLiteral("URL"))->AsString());
    const QString usuario = api->FieldByName(QStringLiteral("USUARIO"))->AsString().trimmed();
    const QString senha = api->FieldByName(QStringLiteral("SENHA"))->AsString().trimmed();
    api.reset();

    erp::net::HttpRequest req;
    req.method = MetodoHttp(AOperacao);
    req.url = QUrl(url + QLatin1Char('/') + AServico);
    req.headers = {{"Content-Type", "application/json"},
                   {"Content-Encoding", "UTF-8"},
                   {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                   {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    req.body = envio.toUtf8();
    if (!usuario.isEmpty())
        req.auth = erp::net::HttpAuth::basic(usuario, senha);
    req.timeoutMs = TempoLimiteRest;
    req.allowPlainHttp = erp::net::PermiteHttpSemTls();

    QString foraDoPadrao;  // the non-standard reply, when there is one
    QString falha;
    int statusLog = 404;
    try {
        const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
        if (resp.error == erp::net::HttpError::HttpStatus) {
            AStatusCode = resp.status;
            QString resultado = QString::fromUtf8(resp.body);
            if (resp.status == 403 && resultado.trimmed().isEmpty())
                resultado = RetornaJsonErro(QStringLiteral("403 : Permissão negada"));
            RegistraLog(AServico, AMetodoLog, resp.status, Aid_integracao, envio, QString(), QString(),
                        ANomeApi, QString());
            return resultado;
        }
        if (!resp.ok()) {
            if (resp.error == erp::net::HttpError::ConnectionRefused)
                statusLog = 10061;
            throw Exception(resp.errorText);
        }
        AStatusCode = resp.status;
        QString retorno = QString::fromUtf8(resp.body);
        retorno.replace(QStringLiteral("\"mensagem\""), QStringLiteral("\"message\""));
        if (!retorno.contains(QLatin1String("status")) || !retorno.contains(QLatin1String("message"))) {
            foraDoPadrao = retorno;
            throw Exception(MensagemForaDoPadrao);
        }
        RegistraLog(AServico, AMetodoLog, resp.status, Aid_integracao, envio, retorno, QString(), ANomeApi,
                    QString());
        if (AJsonRetorno != QLatin1String("N"))
            return retorno;
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(retorno.toUtf8(), &erro);
        if (!doc.isObject())
            throw Exception(QStringLiteral("Json de retorno inválido: %1").arg(erro.errorString()));
        const QJsonObject o = doc.object();
        if (!o.contains(QLatin1String("status")))
            return retorno;
        const QJsonValue status = o.value(QLatin1String("status"));
        if (status.isString() && status.toString() == QLatin1String("OK"))
            return QStringLiteral("OK");
        const QJsonValue mensagem = o.value(QLatin1String("message"));
        throw Exception(mensagem.isString() ? mensagem.toString()
                                            : QString::fromUtf8(QJsonDocument(QJsonArray{mensagem}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        falha = e.Message();
    }
    const QString resultado = foraDoPadrao.isNull() ? RetornaJsonErro(falha) : foraDoPadrao;
    RegistraLog(AServico, AMetodoLog, statusLog, Aid_integracao, envio, resultado, QString(), ANomeApi,
                foraDoPadrao.isNull() ? QString() : falha);
    throw Exception(falha);
}

void TConexao::RegistraLog(const QString &AServico, const QString &AMetodo, int AStatus,
                           const QString &Aid_integracao, const QString &AJsonEnvio,
                           const QString &AJsonRetorno, const QString &AIdentificador,
                           const QString &ANomeApi, const QString &AMensagem)
{
    const QString identificador = AIdentificador.isEmpty()
        ? OperacaoLog(AMetodo)
        : AIdentificador + QLatin1Char(' ') + OperacaoLog(AMetodo);
    const SituacaoIntegracao s = SituacaoPorStatus(AStatus);
    const QString mensagem = AMensagem.isEmpty() ? AJsonRetorno : AMensagem;

    const QString nomeRecurso = RetornaNomeRecurso(ANomeApi, AServico);
    const QVariant recurso = Valor(kDataBase,
        QStringLiteral("SELECT r.id_integracao_recurso FROM (") + kApiEscolhida + QStringLiteral(") a\n"
        " JOIN erp_mat.integracao_recurso r ON r.id_integracao_api = a.id_integracao_api\n"
        " WHERE upper(r.nome_recurso) = upper(:RECURSO)\n"
        "   AND strpos(upper(coalesce(r.stored_procedure, '')), upper(:SERVICO)) > 0\n"
        " ORDER BY r.id_integracao_recurso LIMIT 1"),
        {{QStringLiteral("NOME_API"), ANomeApi}, {QStringLiteral("RECURSO"), nomeRecurso},
         {QStringLiteral("SERVICO"), AServico}});
    if (recurso.isNull())
        return;  // not a configured resource: nothing is logged
    const qint64 id = Valor(kDataBase, QStringLiteral("SELECT nextval('erp_mat.sq_integracao_log')")).toLongLong();

    TDatabase *autonoma = TDatabase::DatabaseByName(kDataBase)->Autonomous();
    const QString banco = autonoma->DatabaseName();
    TTransactionScope transacao(autonoma);
    const int substituidas = Executa(banco, QStringLiteral(
        "UPDATE erp_mat.integracao_log SET id_resolve_integracao = :ID, resolve_integracao = 0\n"
        " WHERE id_integracao_recurso = :RECURSO AND id_integracao_log < :ID\n"
        "   AND identificador = :IDENTIFICADOR AND chave = :CHAVE AND resolve_integracao = 1"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("RECURSO"), recurso},
         {QStringLiteral("IDENTIFICADOR"), identificador}, {QStringLiteral("CHAVE"), Aid_integracao}});
    Executa(banco, QStringLiteral(
        "INSERT INTO erp_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,\n"
        "  identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
        "VALUES (:ID, :RECURSO, date_trunc('second', localtimestamp), :IDENTIFICADOR, :CHAVE, :SITUACAO,\n"
        "  :ENVIO, :RETORNO, :MENSAGEM, :RESOLVE)"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("RECURSO"), recurso},
         {QStringLiteral("IDENTIFICADOR"), identificador}, {QStringLiteral("CHAVE"), Aid_integracao},
         {QStringLiteral("SITUACAO"), s.situacao}, {QStringLiteral("ENVIO"), AJsonEnvio},
         {QStringLiteral("RETORNO"), AJsonRetorno}, {QStringLiteral("MENSAGEM"), mensagem},
         {QStringLiteral("RESOLVE"), s.resolve}});
    if (substituidas == 0)
        Executa(banco, QStringLiteral(
            "UPDATE erp_mat.integracao_recurso\n"
            "   SET ponteiro_integracao = to_char(localtimestamp, 'DD/MM/YYYY HH24:MI:SS'), ultima_mensagem = :MSG\n"
            " WHERE id_integracao_recurso = :RECURSO"),
            {{QStringLiteral("MSG"), s.ultimaMensagem}, {QStringLiteral("RECURSO"), recurso}});
    transacao.Commit();
}

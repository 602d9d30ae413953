#include "BrumalisCheckout_API_Conn.h"

#include "Exceptions.h"
#include "HttpClient.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "Webhooks_API_Conn.h"

#include <QDateTime>

using namespace integracao;

namespace {
qint64 IdApi(const QString &AIdAPI)
{
    bool ok = false;
    const qint64 id = AIdAPI.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(AIdAPI));
    return id;
}
}  // namespace

TBrumalisCheckoutConn::TBrumalisCheckoutConn()
{
    m_banco = BancoAutonomo();
}

QString TBrumalisCheckoutConn::RetornaOperacao(const QString &AOperacao)
{
    return TConexao::RetornaOperacao(AOperacao);
}

bool TBrumalisCheckoutConn::RecursoHabilitado(const QString &AIdAPI, const QString &ANomeRecurso)
{
    bool ok = false;
    const qint64 id = AIdAPI.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    return !Valor(m_banco, QStringLiteral(
        "SELECT 1 FROM erp_mat.integracao_recurso r JOIN erp_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api\n"
        " WHERE a.id_integracao_api = :ID AND a.url IS NOT NULL AND upper(r.nome_recurso) = upper(:RECURSO) LIMIT 1"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("RECURSO"), ANomeRecurso}}).isNull();
}

QString TBrumalisCheckoutConn::RetornaNomeServico(const QString &AIdAPI, const QString &ANomeRecurso)
{
    const QVariant v = Valor(m_banco, QStringLiteral(
        "SELECT r.stored_procedure FROM erp_mat.integracao_recurso r JOIN erp_mat.integracao_api a\n"
        "    ON a.id_integracao_api = r.id_integracao_api\n"
        " WHERE a.id_integracao_api = :ID AND a.url IS NOT NULL AND upper(r.nome_recurso) = upper(:RECURSO)\n"
        " ORDER BY r.id_integracao_recurso LIMIT 1"),
        {{QStringLiteral("ID"), IdApi(AIdAPI)}, {QStringLiteral("RECURSO"), ANomeRecurso}});
    return v.isNull() ? ANomeRecurso : v.toString();
}

QByteArray TBrumalisCheckoutConn::RetornaJsonExpirado()
{
    const QString agora = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    JsonObjeto pagamento;
    pagamento.texto(QStringLiteral("$id"), QStringLiteral("3"))
        .texto(QStringLiteral("price"), QStringLiteral("0"))
        .texto(QStringLiteral("numberOfPayments"), QStringLiteral("1"))
        .texto(QStringLiteral("createdDate"), agora)
        .texto(QStringLiteral("status"), QStringLiteral("EXPIRED"));
    JsonObjeto pedido;
    pedido.texto(QStringLiteral("$id"), QStringLiteral("2"))
        .texto(QStringLiteral("orderNumber"), QString())
        .texto(QStringLiteral("createdDate"), agora)
        .objeto(QStringLiteral("payment"), pagamento);
    JsonObjeto o;
    o.texto(QStringLiteral("$id"), QStringLiteral("1"))
        .texto(QStringLiteral("productId"), QString())
        .texto(QStringLiteral("createdDate"), agora)
        .lista(QStringLiteral("orders"), {pedido});
    return o.json();
}

QString TBrumalisCheckoutConn::RequestJson(const QString &AIdAPI, const QString &AOperacao, const QString &AServico,
                                           const QString &ARecurso, const QString &Aid_integracao,
                                           const JsonObjeto &AJson, const QString &AParametro, int &AStatusCode,
                                           QString &AJsonRetorno, const QString &AMetodoLog,
                                           TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente)
{
    AJsonRetorno.clear();
    const QString envio = QString::fromUtf8(AJson.json());
    QString falha;
    try {
        auto api = Abre(m_banco, QStringLiteral(
            "SELECT id_integracao_api, nome, url, usuario, senha, token FROM erp_mat.integracao_api\n"
            " WHERE id_integracao_api = :ID"), {{QStringLiteral("ID"), IdApi(AIdAPI)}});
        if (api->IsEmpty() || api->FieldByName(QStringLiteral("URL"))->IsNull()) {
            AStatusCode = 500;
            AJsonRetorno = RetornaJsonErro(QStringLiteral("URL API não informado."));
            throw Exception(QStringLiteral("URL API não informado."));
        }
        QString url = api->FieldByName(QStringLiteral("URL"))->AsString().trimmed();
        while (url.endsWith(QLatin1Char('/')))
            url.chop(1);
        erp::net::HttpRequest req;
        req.method = MetodoHttp(AOperacao);
        const QString caminho = AParametro.isEmpty() ? AServico : AServico + QLatin1Char('/') + AParametro;
        req.url = QUrl(url + QLatin1Char('/') + caminho);
        req.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        req.body = envio.toUtf8();
        if (AAutenticacao == BASIC)
            req.auth = erp::net::HttpAuth::basic(api->FieldByName(QStringLiteral("USUARIO"))->AsString().trimmed(),
                                                 api->FieldByName(QStringLiteral("SENHA"))->AsString().trimmed());
        else
            req.auth = erp::net::HttpAuth::bearer(api->FieldByName(QStringLiteral("TOKEN"))->AsString().trimmed());
        req.timeoutMs = TempoLimiteRest;
        req.allowPlainHttp = erp::net::PermiteHttpSemTls();
        api.reset();

        const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
        AJsonRetorno = QString::fromUtf8(resp.body);
        if (resp.answered())
            AStatusCode = resp.status;
        if (!resp.answered()) {
            // No reply: the transport's reason goes with the failure.
            falha = QStringLiteral("Erro ao executar ") + resp.errorText;
        } else if (resp.status > 299) {
            if (AVerificaVigencia && resp.body.isEmpty() && resp.status == 404 && !ADataVigente)
                AJsonRetorno = QString::fromUtf8(RetornaJsonExpirado());
            else
                falha = QStringLiteral("Erro ao executar ") + AJsonRetorno;
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        falha = e.Message();
    }
    if (falha.isEmpty()) {
        RegistraLog(AIdAPI, ARecurso, AMetodoLog, AStatusCode, Aid_integracao, envio, AJsonRetorno);
        return QStringLiteral("OK");
    }
    const QString resultado = RetornaJsonErro(falha);
    RegistraLog(AIdAPI, ARecurso, AMetodoLog, AStatusCode, Aid_integracao, envio, resultado);
    return resultado;
}

void TBrumalisCheckoutConn::RegistraLog(const QString &AIdAPI, const QString &ARecurso, const QString &AMetodo,
                                        int AStatus, const QString &Aid_integracao, const QString &AJsonEnvio,
                                        const QString &AJsonRetorno)
{
    if (ARecurso.isEmpty())
        return;
    try {
        bool ok = false;
        const qint64 api = AIdAPI.trimmed().toLongLong(&ok);
        if (!ok)
            return;
        const QVariant recurso = Valor(m_banco, QStringLiteral(
            "SELECT id_integracao_recurso FROM erp_mat.integracao_recurso\n"
            " WHERE upper(nome_recurso) = upper(:RECURSO) AND id_integracao_api = :API\n"
            " ORDER BY id_integracao_recurso LIMIT 1"),
            {{QStringLiteral("RECURSO"), ARecurso}, {QStringLiteral("API"), api}});
        if (recurso.isNull())
            return;
        const SituacaoIntegracao s = SituacaoPorStatus(AStatus);
        Executa(m_banco, QStringLiteral(
            "INSERT INTO erp_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, identificador,\n"
            "  chave, situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
            "VALUES (nextval('erp_mat.sq_integracao_log'), :RECURSO, date_trunc('second', localtimestamp), :IDENTIFICADOR,\n"
            "  :CHAVE, :SITUACAO, :ENVIO, :RETORNO, :RETORNO, :RESOLVE)"),
            {{QStringLiteral("RECURSO"), recurso}, {QStringLiteral("IDENTIFICADOR"), OperacaoLog(AMetodo)},
             {QStringLiteral("CHAVE"), Aid_integracao}, {QStringLiteral("SITUACAO"), s.situacao},
             {QStringLiteral("ENVIO"), AJsonEnvio}, {QStringLiteral("RETORNO"), AJsonRetorno},
             {QStringLiteral("RESOLVE"), s.resolve}});
        Executa(m_banco, QStringLiteral(
            "UPDATE erp_mat.integracao_recurso\n"
            "   SET ponteiro_integracao = to_char(localtimestamp, 'DD/MM/YYYY HH24:MI:SS'), ultima_mensagem = :MSG\n"
            " WHERE id_integracao_recurso = :RECURSO"),
            {{QStringLiteral("MSG"), s.ultimaMensagem}, {QStringLiteral("RECURSO"), recurso}});
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        // A failure of the log never changes the call's outcome.
    }
}

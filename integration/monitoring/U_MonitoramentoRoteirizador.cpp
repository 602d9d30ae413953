// Ravex route planner: "Processa Retorno" fetches the routes planned in a time window and makes
// each one a released load list with the route's vehicle and distance, a route-planner return row
// and the route's acceptable orders linked to it; "Cancelar Rotas" cancels a route and its orders
// at the provider.
//
// Each route is one transaction: its return row, its load list and the orders accepted for it
// are committed together when the route's orders have been walked. A refused order (another
// company's, already on a load list, cancelled) is left untouched and logged as pending; the
// route keeps its other orders, and the routes after it wait for the next run. A route already
// imported (a load list carries its id) is not imported again.
#include "U_IntegracaoMonitoramentoViagens.h"

#include "Exceptions.h"
#include "IntegracaoComum.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

using namespace integracao;

namespace {

// The id goes into a URL path, so reserved characters are escaped as UTF-8 bytes: "a/b" becomes
// "a%2Fb". The encoded result is plain ASCII, which makes the Latin-1 conversion lossless.
QString Cod(const QString &t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); }

// The text of a JSON value as the answers carry it (numbers without a decimal part as integers).
QString TextoJson(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A whole value must not pick up an exponent or a decimal point: 1050.0 gives "1050",
        // while 12.5 gives "12.5" through the 15-digit form.
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// Text that does not parse, or that has no "data" array, gives an empty array, so a loop over the
// result simply does not run.
QJsonArray Dados(const QString &texto)
{
    return QJsonDocument::fromJson(texto.toUtf8()).object().value(QStringLiteral("data")).toArray();
}

// The failure lines are built in three parts: one of these openings, the text of the provider's
// answer, then kFimLinha.
const QString kLinhaFalhaRotas = QStringLiteral("Atenção! Falha na Atualização de Rotas - ");
const QString kLinhaFalhaItens = QStringLiteral("Atenção! Falha na Atualização de Ítens Rotas - ");
const QString kFimLinha = QStringLiteral(", verifique no console de integração");
const QString kEnvioCancelamento = QStringLiteral("{}");   // a cancellation sends no body

}  // namespace

// ---- frame -------------------------------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::ChamaRoteirizador(const QByteArray &metodo, const QString &endereco, Resposta &lida)
{
    // ChamaRavex requires a place for an id; the planner calls do not use it, so it is dropped
    // here.
    QString id;
    const Resposta r = ChamaRavex(metodo, endereco, "{}", lida, id);
    // HTTP 200 alone is not acceptance: the body must also carry "success" as true. Callers
    // declare lida outside their try block so that the failure path can still report its status
    // and text.
    return r.status == 200 && getCamposJsonString(r.texto, QStringLiteral("success")) == QLatin1String("true");
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(qint64 AIdAPI, const QString &AIntegracao)
{
    vErro = false;
    // The order matters through the short circuit: authentication is attempted only with valid
    // parameters, and the import only after authentication. The returned string is empty in either
    // case, so it tells the caller nothing about the outcome.
    if (ValidaParametrizacao(AIdAPI, AIntegracao) && Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        obterRotas(AIdAPI, QStringLiteral("obterRotas"));
    return QString();
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(qint64 AIdAPI, const QString &AIntegracao)
{
    vErro = false;
    // Same gate as in the import. cancelarRota reads vidRetornoRoteirizador, which must already
    // hold the route to cancel when this method is called.
    if (ValidaParametrizacao(AIdAPI, AIntegracao) && Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        cancelarRota(AIdAPI, QStringLiteral("cancelarRota"));
    return QString();
}

// ---- import ------------------------------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::obterRotas(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Localizando Rotas"), clBlack);
    // This has to come before m_cfg is read: the window query uses its idRecurso and the address
    // starts from its recurso. obterItensRota makes the same call for its own resource inside the
    // loop, so the address is completed before the loop begins.
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("obterRotas"), true);
    // The window starts at the last logged call of this resource (its stamp is the server's local
    // time) and lasts one day; both ends in UTC.
    auto janela = Abre(kDataBase, QStringLiteral(
        "WITH d AS (SELECT coalesce(to_timestamp(nullif(trim(r.ponteiro_integracao), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp,\n"
        "                           localtimestamp(0)) AS inicio\n"
        "             FROM erp_mat.integracao_recurso r WHERE r.id_integracao_recurso = :RECURSO)\n"
        "SELECT to_char((inicio AT TIME ZONE current_setting('TimeZone')) AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') AS d1,\n"
        "       to_char(((inicio + interval '1 day') AT TIME ZONE current_setting('TimeZone')) AT TIME ZONE 'UTC',\n"
        "               'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') AS d2\n"
        "  FROM d"),
        {{QStringLiteral("RECURSO"), m_cfg->idRecurso}});
    // The parameters are appended directly, so the configured recurso must bring its own
    // separator. With a server at UTC-3, a stored stamp of 08:00:00 gives a start of 11:00:00.000Z
    // and an end at the same time on the next day. A blank stamp makes the window start at the
    // current time.
    const QString endereco = m_cfg->recurso + QStringLiteral("pDataInicial=")
                             + janela->FieldByName(QStringLiteral("D1"))->AsString() + QStringLiteral("&pDataFinal=")
                             + janela->FieldByName(QStringLiteral("D2"))->AsString();
    const QString envio = QStringLiteral("{}");
    TDatabase *db = TDatabase::DatabaseByName(kDataBase);
    Resposta lida;
    try {
        // A refusal is turned into an exception so that it leaves through the same failure report
        // as an error raised by the call itself.
        if (!ChamaRoteirizador("GET", endereco, lida))
            throw Exception(lida.texto);
        vStatusCode = 200;
        const QJsonArray rotas = Dados(lida.texto);
        // No routes is a normal result: the loop is passed over, and the run is still logged as
        // concluded and returns true.
        if (rotas.isEmpty()) {
            exibirLog(QStringLiteral("Nenhuma Roteirização Disponível..."), clHighlight);
        } else {
            exibirLog(QStringLiteral("Rotas Localizadas"), clBlack);
        }
        for (const QJsonValue &valor : rotas) {
            // getCamposJsonString works on text, so each route is serialized again on its own. Its
            // "id" is then looked up in this route and not in the whole answer.
            const QString rota = QString::fromUtf8(QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact));
            const QString idRota = getCamposJsonString(rota, QStringLiteral("id"));
            exibirLog(QStringLiteral("Iniciando Roteirização"), clBlack);
            // The aggregate returns a row even when nothing matches, so a null value means "not
            // imported". The check is per company, and with several matches the lowest load list
            // number is the one shown.
            const QVariant importado = Valor(kDataBase, QStringLiteral(
                "SELECT min(sequencial_romaneio) FROM erp_ven.romaneio WHERE id_integracao_ravex = :ROTA AND codigo_empresa = :EMPRESA"),
                {{QStringLiteral("ROTA"), idRota}, {QStringLiteral("EMPRESA"), vCodigoEmpresa}});
            if (!importado.isNull()) {
                exibirLog(QStringLiteral("Rota %1 já importada no romaneio %2").arg(idRota, importado.toString()), clHighlight);
                continue;
            }
            // The number is drawn before the load list exists because CodigoVeiculoPorPlaca
            // records it with a missing vehicle, and obterItensRota later links the orders through
            // this member. Sequences do not roll back, so a failed route leaves a gap in the
            // numbering.
            vSequencialRomaneio = Valor(kDataBase, QStringLiteral("SELECT nextval('erp_ven.sq_romaneio')")).toDouble();
            // The plate is read from the nested "veiculo" object, serialized separately. A route
            // without that object is searched as an empty one.
            const QString placa = getCamposJsonString(
                QString::fromUtf8(QJsonDocument(valor.toObject().value(QStringLiteral("veiculo")).toObject())
                                      .toJson(QJsonDocument::Compact)),
                QStringLiteral("Placa"));
            // Metres to kilometres: 12345 is stored as 12.345 in km_final. Text that is not a
            // number counts as 0.
            const double distancia = getCamposJsonString(rota, QStringLiteral("distanciaAjustadaemMetros")).toDouble() / 1000.0;
            // Must stay ahead of the route's transaction. For an unknown plate it commits an
            // inconsistency row and aborts; inside the transaction that row would be rolled back
            // with the route.
            const int veiculo = CodigoVeiculoPorPlaca(placa, double(vCodigoEmpresa), vSequencialRomaneio);
            // obterItensRota takes the route from this member, not from a parameter, so it has to
            // be set before that call.
            vIdRota = idRota;
            const qint64 idRetorno = Valor(kDataBase, QStringLiteral("SELECT nextval('erp_ven.sq_retorno_roteirizador')")).toLongLong();

            TTransactionScope transacao(db);
            Executa(kDataBase, QStringLiteral(
                "INSERT INTO erp_ven.retorno_roteirizador (id_retorno_roteirizador, codigo_empresa, data_importacao,\n"
                "  nome_arquivo, situacao)\n"
                "VALUES (:ID, :EMPRESA, date_trunc('second', localtimestamp), 'Retorno Integração RAVEX', 'F')"),
                {{QStringLiteral("ID"), idRetorno}, {QStringLiteral("EMPRESA"), vCodigoEmpresa}});
            // The created load list's freight modality: the company's default one.
            const QString frete = Q_Parametros->IsEmpty() ? QString()
                                                          : Q_Parametros->FieldByName(QStringLiteral("FRETE_PADRAO"))->AsString().trimmed();
            // The load list is inserted before its orders are walked, since PedidoJaVinculado
            // looks for the row in romaneio. The stored route id is what the import check at the
            // top of the loop finds on the next run.
            Executa(kDataBase, QStringLiteral(
                "INSERT INTO erp_ven.romaneio (id_integracao_ravex, id_retorno_roteirizador, sequencial_romaneio, codigo_empresa,\n"
                "  exportacao, expedido, valor_frete, possui_romaneio_transbordo, km_inicial, vale, sobra, em_expedicao,\n"
                "  impresso_faturamento, impresso_estoque, nao_possui_bo, nao_possui_cheque, pagar_descarga, pagar_entrega,\n"
                "  despesa_adicional_frete, expedicao_palm, valor_pedagio, tipo_transporte, liberado, local_expedicao,\n"
                "  codigo_modalidade_frete, frete, data, data_saida, km_final, usuario_visto, codigo_veiculo)\n"
                "VALUES (:ROTA, :RETORNO, :ROMANEIO, :EMPRESA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'PR', 1, 'L',\n"
                "  :MODALIDADE, 'E', date_trunc('second', localtimestamp), date_trunc('second', localtimestamp), :KM,\n"
                "  :USUARIO, :VEICULO)"),
                {{QStringLiteral("ROTA"), idRota}, {QStringLiteral("RETORNO"), idRetorno},
                 {QStringLiteral("ROMANEIO"), qint64(vSequencialRomaneio)}, {QStringLiteral("EMPRESA"), vCodigoEmpresa},
                 {QStringLiteral("MODALIDADE"), frete.toInt()},   // 0 when the company has no default
                 {QStringLiteral("KM"), distancia}, {QStringLiteral("USUARIO"), UsuarioAtual()},
                 {QStringLiteral("VEICULO"), veiculo}});
            // An exception leaving this call skips the Commit below, so the return row and the
            // load list disappear together with the orders linked so far.
            const bool todos = obterItensRota(AIdAPI, QStringLiteral("obterItensRota"), placa, double(idRetorno));
            transacao.Commit();
            if (!todos)
                return true;   // a refused order: the later routes wait for the next run
            exibirLog(QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída..."), clGreen);
        }
        // Reached only when the loop has run to its end; the early return after a refused order
        // skips this entry.
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Rotas finalizada e Concluído"), lida.texto, envio,
                              getCamposJsonString(lida.texto, QStringLiteral("id")), vStatusCode, AIdAPI);
        return true;
    } catch (const Exception &) {
        // Whatever the route had written is rolled back with its transaction.
    }
    // No return follows, so Falha has to leave by exception.
    Falha(lida.status, QStringLiteral("obterRotas"), envio, QStringLiteral("Atualização de Rotas Pendente"), kLinhaFalhaRotas + lida.texto + kFimLinha);
}

int TF_IntegracaoMonitoramentoViagens::CodigoVeiculoPorPlaca(const QString &APlaca, double AEmpresa, double ARomaneio)
{
    // Hyphens are compared as spaces, so "ABC-1234" matches "ABC 1234" but not "ABC1234". Only
    // active equipment counts, and if two share a plate the lowest code wins.
    const QVariant codigo = Valor(kDataBase, QStringLiteral(
        "SELECT e.codigo_equipamento FROM erp_fro.equipamento e\n"
        " WHERE e.ativo_inativo = 'A' AND replace(trim(e.numero_placa), '-', ' ') = replace(trim(:PLACA), '-', ' ')\n"
        " ORDER BY e.codigo_equipamento LIMIT 1"),
        {{QStringLiteral("PLACA"), APlaca}});
    if (!codigo.isNull())
        return codigo.toInt();
    // The inconsistency is kept whatever happens to the rest of the run.
    TTransactionScope transacao(TDatabase::DatabaseByName(kDataBase));
    // The row is tied to the vehicle and not to an order, hence order number 0. The load list
    // number it carries has no romaneio row, because the import stops before inserting one.
    Executa(kDataBase, QStringLiteral(
        "INSERT INTO erp_ven.retorno_roteirizador_inconsis (id_inconsistencia, sequencial_romaneio, descricao_inconsistencia,\n"
        "  codigo_empresa, data_importacao, sequencial_pedido, placa)\n"
        "VALUES (nextval('erp_ven.sq_retorno_roteirizador_incon'), :ROMANEIO, 'Veículo não cadastrado.', :EMPRESA,\n"
        "  date_trunc('second', localtimestamp), 0, :PLACA)"),
        {{QStringLiteral("ROMANEIO"), qint64(ARomaneio)}, {QStringLiteral("EMPRESA"), qint64(AEmpresa)},
         {QStringLiteral("PLACA"), APlaca}});
    // Has to precede Abort, which leaves by exception: without the commit the scope would discard
    // the row just written.
    transacao.Commit();
    exibirLog(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"), clRed);
    Abort();
}

bool TF_IntegracaoMonitoramentoViagens::obterItensRota(qint64 AIdAPI, const QString &ARecurso, const QString &APlaca,
                                                       double idRetornoRoterizador)
{
    exibirLog(QStringLiteral("Localizando Ítens Rotas..."), clBlack);
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("obterItensRotas"), true);
    QString endereco = m_cfg->recurso;
    // The replacement works on a local copy, which leaves the configured template with its
    // placeholder for the next route. For route 481 an address ending in "/:id_rota" ends in
    // "/481".
    endereco.replace(QStringLiteral(":id_rota"), Cod(vIdRota));
    const QString envio = QStringLiteral("{}");
    TDatabase *db = TDatabase::DatabaseByName(kDataBase);
    Resposta lida;
    try {
        if (!ChamaRoteirizador("GET", endereco, lida))
            throw Exception(lida.texto);
        vStatusCode = 200;
        bool resultado = true;
        // One answer carries all the orders of the route, so the log entries written in the loop
        // share this key and the same text.
        const QString chave = getCamposJsonString(lida.texto, QStringLiteral("id"));
        for (const QJsonValue &item : Dados(lida.texto)) {
            const QJsonObject pedido = item.toObject().value(QStringLiteral("pedido")).toObject();
            // The provider's number is accepted both as text and as a JSON number: "1050" and 1050
            // give the same order. A missing loading position becomes 0.
            const double numero = TextoJson(pedido.value(QStringLiteral("numero"))).toDouble();
            const int ordem = TextoJson(pedido.value(QStringLiteral("ordemCarregamento"))).toInt();
            const double empresa = double(vCodigoEmpresa);
            // The first check that refuses ends the evaluation, so an order that is both linked
            // and cancelled is reported only as linked. An order listed twice in the same route is
            // refused the second time, since the first pass has already linked it to the new load
            // list.
            if (PedidoDeOutraEmpresa(APlaca, empresa, numero) || PedidoJaVinculado(APlaca, empresa, numero)
                || PedidoEstaCancelado(APlaca, empresa, numero)) {
                // One refusal is enough to make the whole result false, but the loop goes on so
                // that the remaining orders still get their chance.
                resultado = false;
                // Logged as pending, whatever the status of the answer that carried the order.
                RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Atualização de Ítens Rotas Pendente"), lida.texto, envio,
                                      chave, StatusFalha(vStatusCode), AIdAPI);
                continue;
            }
            // The return line and the order's link belong together: if the update fails, the
            // insert must not remain.
            TTransactionScope ordemPedido(db);   // a level of the route's transaction
            Executa(kDataBase, QStringLiteral(
                "INSERT INTO erp_ven.retorno_roteirizador_pedido (id_retorno_roteirizador_pedido, id_retorno_roteirizador,\n"
                "  codigo_empresa, placa, ordem_carregamento, sequencial_pedido)\n"
                "VALUES (nextval('erp_ven.sq_retorno_roteirizador_pedido'), :RETORNO, :EMPRESA, :PLACA, :ORDEM, :PEDIDO)"),
                {{QStringLiteral("RETORNO"), qint64(idRetornoRoterizador)}, {QStringLiteral("EMPRESA"), vCodigoEmpresa},
                 {QStringLiteral("PLACA"), APlaca}, {QStringLiteral("ORDEM"), ordem},
                 {QStringLiteral("PEDIDO"), qint64(numero)}});
            // The update filters by order number alone; PedidoDeOutraEmpresa has already
            // established that the order belongs to the current company.
            Executa(kDataBase, QStringLiteral(
                "UPDATE erp_ven.pedido SET sequencial_romaneio = :ROMANEIO, usuario_inclusao_romaneio = :USUARIO,\n"
                "       data_inclusao_romaneio = date_trunc('second', localtimestamp)\n"
                " WHERE sequencial_pedido = :PEDIDO"),
                {{QStringLiteral("ROMANEIO"), qint64(vSequencialRomaneio)}, {QStringLiteral("USUARIO"), UsuarioAtual()},
                 {QStringLiteral("PEDIDO"), qint64(numero)}});
            // Closes only this order's level. The link becomes permanent with the Commit in
            // obterRotas.
            ordemPedido.Commit();
            RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Atualização de Ítens Rotas Concluído"), lida.texto, envio,
                                  chave, vStatusCode, AIdAPI);
        }
        return resultado;
    } catch (const Exception &) {
    }
    Falha(lida.status, QStringLiteral("obterRotas"), envio, QStringLiteral("Atualização de Ítens Rotas Pendente"), kLinhaFalhaItens + lida.texto + kFimLinha);
}

namespace {
// Gives no row both for an unknown order and for one of another company. vinculado asks whether
// the load list really exists, so an order still holding the number of a deleted load list counts
// as free, as does one with no number. Each check runs this query anew and therefore sees links
// made earlier in the same route.
std::unique_ptr<TQuery> PedidoDaEmpresa(double empresa, double pedido)
{
    return Abre(kDataBase, QStringLiteral(
        "SELECT p.sequencial_romaneio, p.situacao,\n"
        "       EXISTS (SELECT 1 FROM erp_ven.romaneio r WHERE r.sequencial_romaneio = p.sequencial_romaneio) AS vinculado\n"
        "  FROM erp_ven.pedido p WHERE p.sequencial_pedido = :PEDIDO AND p.codigo_empresa = :EMPRESA"),
        {{QStringLiteral("PEDIDO"), qint64(pedido)}, {QStringLiteral("EMPRESA"), qint64(empresa)}});
}
}  // namespace

// True means refused, as in the two checks below. An order number that does not exist at all is
// refused here too, with the same message.
bool TF_IntegracaoMonitoramentoViagens::PedidoDeOutraEmpresa(const QString &, double AEmpresa, double APedido)
{
    if (!PedidoDaEmpresa(AEmpresa, APedido)->IsEmpty())
        return false;
    exibirLog(QStringLiteral("Pedido não é da empresa corrente"), clRed);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::PedidoJaVinculado(const QString &, double AEmpresa, double APedido)
{
    auto q = PedidoDaEmpresa(AEmpresa, APedido);
    // The empty test comes first so that the field is read only when there is a row; a missing
    // order is left for PedidoDeOutraEmpresa to refuse.
    if (q->IsEmpty() || !q->FieldByName(QStringLiteral("VINCULADO"))->AsBoolean())
        return false;
    exibirLog(QStringLiteral("Pedido já está vinculado a um romaneio"), clRed);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::PedidoEstaCancelado(const QString &, double AEmpresa, double APedido)
{
    auto q = PedidoDaEmpresa(AEmpresa, APedido);
    const QString situacao = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString().trimmed();
    // Both C and R count as cancelled. The value is trimmed before the comparison, so a padded "C
    // " also matches, and no row gives an empty text that refuses nothing.
    if (situacao != QLatin1String("C") && situacao != QLatin1String("R"))
        return false;
    exibirLog(QStringLiteral("Pedido cancelado"), clRed);
    return true;
}

// ---- cancellation ------------------------------------------------------------------------------------

// One cancellation call of the route planner for the route just returned; the failure aborts.
auto TF_IntegracaoMonitoramentoViagens::CancelaNoRoteirizador(qint64 AIdAPI, const QString &ARecurso, const QString &contexto,
                                                              const QString &aviso) -> Resposta
{
    // The route and its orders are cancelled through separate resources, so the settings are
    // loaded again for each call before the address is built.
    ConfereRecursoRavex(AIdAPI, ARecurso, contexto, true);
    QString endereco = m_cfg->recurso;
    // The member is a floating-point number and is converted to an integer first: 1234567 printed
    // directly as a double would come out as "1.23457e+06" and break the address.
    endereco.replace(QStringLiteral(":roteiro_integracao_ravex"), QString::number(qint64(vidRetornoRoteirizador)));
    Resposta lida;
    // Stays false when the call throws, so a refusal and an exception both end in the Falha below.
    bool aceito = false;
    try {
        aceito = ChamaRoteirizador("PUT", endereco, lida);
    } catch (const EAbort &) {
        // An abort passes through untouched, without a second report from Falha. This handler must
        // stand before the general one, which would otherwise swallow it.
        throw;
    } catch (const Exception &) {
    }
    if (!aceito)
        Falha(lida.status, contexto, kEnvioCancelamento, QStringLiteral("Cancelamento da Roteirização Pendente"),
              aviso + lida.texto + kFimLinha);
    // RegistraCancelamento writes this member to the log, so it is set only once the provider has
    // accepted.
    vStatusCode = 200;
    return lida;
}

// Call only after CancelaNoRoteirizador has succeeded, since the status comes from vStatusCode.
// The message logged is the answer's own "data" text, and the key is the id of the cancelled
// route.
void TF_IntegracaoMonitoramentoViagens::RegistraCancelamento(const QString &ARecurso, const Resposta &lida, qint64 AIdAPI)
{
    RegistraLogIntegracao(ARecurso, 0, getCamposJsonString(lida.texto, QStringLiteral("data")), lida.texto,
                          kEnvioCancelamento, QString::number(qint64(vidRetornoRoteirizador)), vStatusCode, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::cancelarRota(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Cancelando Rota..."), clBlack);
    // The route goes first: if the provider refuses it, the call leaves by exception and the
    // orders are not touched.
    const Resposta rota = CancelaNoRoteirizador(AIdAPI, ARecurso, QStringLiteral("cancelarRota"),
                                                QStringLiteral("Atenção! Falha no Cancelamento da Roteirização - "));
    // The route's own entry is written after the orders' call has been accepted, so the log shows
    // the orders before the route. Its answer is kept in rota until then.
    if (cancelarPedido(AIdAPI, QStringLiteral("cancelarPedido")))
        RegistraCancelamento(ARecurso, rota, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::cancelarPedido(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Cancelando Pedidos..."), clBlack);
    // Uses the same route id as the call before it, this time with the orders' resource. A failure
    // does not return false but leaves by exception, which also keeps cancelarRota from logging
    // the route as cancelled.
    const Resposta pedidos = CancelaNoRoteirizador(
        AIdAPI, ARecurso, QStringLiteral("cancelarPedido"),
        QStringLiteral("Atenção! Falha no Cancelamento dos Pedidos da Roteirização - "));
    // Success is announced here and not in cancelarRota because this is the second of the two
    // calls, and both have now been accepted.
    exibirLog(QStringLiteral("Roteirização Cancelada com sucesso..."), clGreen);
    RegistraCancelamento(ARecurso, pedidos, AIdAPI);
    return true;
}

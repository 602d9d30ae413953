#include "Cielo_API_Checkout.h"

#include "Exceptions.h"
#include "Math.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <functional>
#include <memory>

using namespace integracao;

namespace {

enum class Operacao { Criar, Atualizar, Consultar, Excluir, PagamentoIDLink, OrderNumber, Capturar, Cancelar };

struct Pedido {
    qint64 sequencial = 0;
    QString numero, idLink, orderNumber, cartaoSituacao, idApi;
    int tipoIntegracao = 0;
    double valorEnviado = 0, valorTotalNota = 0, valorTotal = 0, peso = 0;
    QString descricao;
};

const QString kVazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");

// Brazilian number text: thousands "." and decimal ",".
QString NumeroBr(double valor, int decimais)
{
    const qint64 escala = decimais == 3 ? 1000 : 100;
    const qint64 inteiro = qint64(std::llround(std::fabs(valor) * escala));
    QString parte = QString::number(inteiro / escala);
    for (int i = parte.size() - 3; i > 0; i -= 3)
        parte.insert(i, QLatin1Char('.'));
    return (valor < 0 ? QStringLiteral("-") : QString()) + parte + QLatin1Char(',')
        + QStringLiteral("%1").arg(inteiro % escala, decimais, 10, QLatin1Char('0'));
}

Pedido LePedido(const QString &banco, qint64 sequencial)
{
    auto q = Abre(banco, QStringLiteral(
        "SELECT p.numero_pedido, p.sequencial_pedido, p.id_link, p.order_number_link, p.cartao_situacao,\n"
        "       e.tipo_integracao_api, e.id_integracao_api,\n"
        "       coalesce((SELECT h.valor FROM erp_ven.historico_transacao_cartao h WHERE h.sequencial_pedido = p.sequencial_pedido\n"
        "                  ORDER BY h.id_historico_transacao_cartao DESC LIMIT 1), 0) AS valor_enviado,\n"
        "       (SELECT sum(t.valor) FROM erp_fin.relacionamento_titulo_receber r\n"
        "          JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "         WHERE r.sequencial_pedido = p.sequencial_pedido) AS valor_titulos,\n"
        "       coalesce(erp_ven.pkg_pedido__busca_valor_pre_autorizacao(p.sequencial_pedido), 0) AS valor_total\n"
        "  FROM erp_ven.pedido p\n"
        "  LEFT JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca\n"
        " WHERE p.sequencial_pedido = :PEDIDO"), {{QStringLiteral("PEDIDO"), sequencial}});
    if (q->IsEmpty())
        throw Exception(QStringLiteral("Pedido não foi encontrado, Verifique."));
    Pedido p;
    p.sequencial = sequencial;
    p.numero = q->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    p.idLink = q->FieldByName(QStringLiteral("ID_LINK"))->AsString();
    p.orderNumber = q->FieldByName(QStringLiteral("ORDER_NUMBER_LINK"))->AsString();
    p.cartaoSituacao = q->FieldByName(QStringLiteral("CARTAO_SITUACAO"))->AsString();
    p.tipoIntegracao = q->FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsInteger();
    p.idApi = q->FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsString();
    p.valorEnviado = q->FieldByName(QStringLiteral("VALOR_ENVIADO"))->AsFloat();
    p.valorTotalNota = q->FieldByName(QStringLiteral("VALOR_TITULOS"))->IsNull()
        ? p.valorEnviado : q->FieldByName(QStringLiteral("VALOR_TITULOS"))->AsFloat();
    p.valorTotal = q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();

    // Items: weight in kg, the quantity shown and the value of each.
    auto itens = Abre(banco, QStringLiteral(
        "SELECT coalesce(pr.nome, '') AS descricao,\n"
        "  CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade)\n"
        "       WHEN pr.tipo_unidade_medida = 'U' THEN i.quantidade * coalesce(i.peso_medio_estoque, pr.peso_liquido, 0)\n"
        "       ELSE i.quantidade END AS peso_kg,\n"
        "  CASE WHEN i.expedido = 1 AND i.embalagem = 'L' THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade)\n"
        "       WHEN pr.tipo_unidade_medida = 'U' THEN i.quantidade * coalesce(i.peso_medio_estoque, pr.peso_liquido, 0)\n"
        "       ELSE i.quantidade END AS quantidade_kg,\n"
        "  round(coalesce(i.valor_unitario * CASE\n"
        "    WHEN i.expedido = 1 AND pr.tipo_unidade_medida = 'U' AND coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'\n"
        "      THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade * coalesce(i.peso_medio_estoque, pr.peso_liquido, 0))\n"
        "    WHEN i.expedido = 1 AND pr.tipo_unidade_medida = 'U' THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)\n"
        "    WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade)\n"
        "    WHEN pr.tipo_unidade_medida = 'U' AND coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'\n"
        "      THEN i.quantidade * coalesce(i.peso_medio_estoque, pr.peso_liquido, 0)\n"
        "    ELSE i.quantidade END, 0), 2) AS valor\n"
        "  FROM erp_ven.item_pedido i LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
        " WHERE i.sequencial_pedido = :PEDIDO ORDER BY i.sequencial_item_pedido"),
        {{QStringLiteral("PEDIDO"), sequencial}});
    QStringList textos;
    for (; !itens->Eof(); itens->Next()) {
        p.peso += itens->FieldByName(QStringLiteral("PESO_KG"))->AsFloat();
        textos << itens->FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(20).leftJustified(20)
                      + QStringLiteral(" - ")
                      + NumeroBr(itens->FieldByName(QStringLiteral("QUANTIDADE_KG"))->AsFloat(), 3).rightJustified(10)
                      + QStringLiteral("(KG) - ")
                      + (QStringLiteral("R$") + NumeroBr(itens->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 2))
                            .rightJustified(12)
                      + QLatin1Char('|');
    }
    p.descricao = textos.join(QLatin1Char(',')).left(512).replace(QStringLiteral("|,"), QStringLiteral("|"));
    return p;
}

QJsonObject Objeto(const QString &resposta)
{
    if (resposta.trimmed().isEmpty())
        throw Exception(kVazio);
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
    if (!doc.isObject())
        throw Exception(QStringLiteral("Retorno da API inválido: %1").arg(erro.errorString()));
    return doc.object();
}

QJsonValue Exige(const QJsonObject &o, const QString &nome)
{
    if (!o.contains(nome))
        throw Exception(QStringLiteral("Campo \"%1\" não encontrado no retorno da API.").arg(nome));
    return o.value(nome);
}

QString Texto(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', std::fmod(v.toDouble(), 1.0) == 0 ? 0 : 6);
    return {};
}

double Numero(const QJsonValue &v)
{
    return v.isDouble() ? v.toDouble() : v.toString().trimmed().toDouble();
}

// An ISO 8601 time (taken as UTC when it names no zone) as local time.
QDateTime DataIso(const QString &texto)
{
    QDateTime d = QDateTime::fromString(texto.trimmed(), Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(texto.trimmed(), Qt::ISODate);
    if (!d.isValid())
        throw Exception(QStringLiteral("Data inválida no retorno da API: %1").arg(texto));
    if (d.timeSpec() == Qt::LocalTime)
        d.setTimeSpec(Qt::UTC);
    return d.toLocalTime();
}

void RegistraHistorico(const QString &banco, const QVariantMap &valores)
{
    Executa(banco, QStringLiteral(
        "INSERT INTO erp_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao,\n"
        "  data, data_evento, vigencia_autorizacao, valor, status, link_preautorizacao, bandeira, codigo_autorizacao)\n"
        "VALUES (nextval('erp_ven.sq_historico_transacao_cartao'), :PEDIDO, :OPERACAO, date_trunc('second', localtimestamp),\n"
        "  coalesce(CAST(:DATA_EVENTO AS timestamp), date_trunc('second', localtimestamp)),\n"
        "  CASE WHEN CAST(:VIGENCIA_HORAS AS integer) IS NOT NULL THEN date_trunc('second', localtimestamp) + make_interval(hours => CAST(:VIGENCIA_HORAS AS integer))\n"
        "       ELSE CAST(:VIGENCIA AS timestamp) END,\n"
        "  CAST(:VALOR AS numeric), :STATUS, :LINK, :BANDEIRA, :AUTORIZACAO)"),
        valores);
}

QVariantMap Historico(qint64 pedido, const QString &operacao, const QVariant &valor, int status)
{
    return {{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("OPERACAO"), operacao},
            {QStringLiteral("DATA_EVENTO"), QVariant()}, {QStringLiteral("VIGENCIA_HORAS"), QVariant()},
            {QStringLiteral("VIGENCIA"), QVariant()}, {QStringLiteral("VALOR"), valor},
            {QStringLiteral("STATUS"), status}, {QStringLiteral("LINK"), QVariant()},
            {QStringLiteral("BANDEIRA"), QVariant()}, {QStringLiteral("AUTORIZACAO"), QVariant()}};
}

QVariant Timestamp(const QDateTime &d)
{
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
}

void GravaRetornoLink(const QString &banco, qint64 pedido, const QString &resposta, const QString &letra)
{
    QVariant idLink, url, valor, vigencia, vigenciaHoras;
    if (letra != QLatin1String("D")) {
        const QJsonObject o = Objeto(resposta);
        idLink = Texto(Exige(o, QStringLiteral("id")));
        url = Texto(Exige(o, QStringLiteral("shortUrl")));
        valor = Numero(Exige(o, QStringLiteral("price"))) / 100.0;
        if (o.contains(QStringLiteral("expirationDate")))
            vigencia = Timestamp(DataIso(Texto(o.value(QStringLiteral("expirationDate")))));
        else
            vigenciaHoras = 360;
    }
    const bool exclusao = letra == QLatin1String("D");
    TDatabase *db = TDatabase::DatabaseByName(banco);
    TTransactionScope transacao(db);
    Executa(banco, QStringLiteral(
        "UPDATE erp_ven.pedido SET id_link = :ID_LINK, url_link = :URL_LINK,\n"
        "       situacao = coalesce(:SITUACAO, situacao), cartao_situacao = :CARTAO\n"
        " WHERE sequencial_pedido = :PEDIDO"),
        {{QStringLiteral("ID_LINK"), idLink}, {QStringLiteral("URL_LINK"), url},
         {QStringLiteral("SITUACAO"), exclusao ? QVariant() : QVariant(QStringLiteral("E"))},
         {QStringLiteral("CARTAO"), exclusao ? QStringLiteral("C") : QStringLiteral("P")},
         {QStringLiteral("PEDIDO"), pedido}});
    QVariantMap h = Historico(pedido, exclusao ? QStringLiteral("C") : QStringLiteral("A"), valor, exclusao ? 5 : 1);
    h[QStringLiteral("VIGENCIA")] = vigencia;
    h[QStringLiteral("VIGENCIA_HORAS")] = vigenciaHoras;
    h[QStringLiteral("LINK")] = url;
    RegistraHistorico(banco, h);
    if (!exclusao)
        Valor(banco, QStringLiteral("SELECT erp_ven.pkg_pedido__inserir_notificacao_link_pgto(:PEDIDO)"),
              {{QStringLiteral("PEDIDO"), pedido}});
    transacao.Commit();
}

void GravaRetornoCaptura(const QString &banco, qint64 pedido, const QString &resposta, double valorTotalNota,
                         bool captura)
{
    const QJsonObject o = Objeto(resposta);
    const QJsonValue v = Exige(o, QStringLiteral("status"));
    const int status = int(Numero(v));
    if (captura) {
        QString texto;
        switch (status) {
        case 1: case 6: texto = QStringLiteral("Transação em processamento"); break;
        case 3: texto = QStringLiteral("Transação não autorizada"); break;
        case 4: texto = QStringLiteral("Transação expirada"); break;
        case 5: texto = QStringLiteral("Transação cancelada pelo logista"); break;
        case 8: texto = QStringLiteral("Transação cancelada pelo cliente"); break;
        default: break;
        }
        if (!texto.isEmpty())
            throw Exception(QStringLiteral("Erro ao capturar a transação: ") + texto);
    }
    if (status < 1 || status > 8)
        throw Exception(QStringLiteral("Status da transação desconhecido: %1").arg(Texto(v)));
    TDatabase *db = TDatabase::DatabaseByName(banco);
    TTransactionScope transacao(db);
    Executa(banco, QStringLiteral("UPDATE erp_ven.pedido SET cartao_situacao = :CARTAO WHERE sequencial_pedido = :PEDIDO"),
            {{QStringLiteral("CARTAO"), captura ? QStringLiteral("A") : QStringLiteral("C")},
             {QStringLiteral("PEDIDO"), pedido}});
    RegistraHistorico(banco, Historico(pedido, captura ? QStringLiteral("V") : QStringLiteral("C"),
                                       valorTotalNota, status));
    transacao.Commit();
}

void GravaRetornoOrderNumber(const QString &banco, qint64 pedido, const QString &resposta)
{
    const QJsonObject o = Objeto(resposta);
    const QJsonObject pagamento = Exige(o, QStringLiteral("payment")).toObject();
    const QDateTime evento = DataIso(Texto(Exige(pagamento, QStringLiteral("createdDate"))));
    const QDateTime vigencia = DataIso(Texto(Exige(pagamento, QStringLiteral("finishedDate")))).addSecs(360 * 3600);
    const int status = TCieloCheckout::RetornaStatusTransacao(Texto(Exige(pagamento, QStringLiteral("status"))));
    const QString autorizacao = Texto(pagamento.value(QStringLiteral("authorizationCode")));
    const QString bandeira = Texto(pagamento.value(QStringLiteral("brand")));
    QString cartao, operacao;
    switch (status) {
    case 3: cartao = QStringLiteral("R"); operacao = QStringLiteral("C"); break;
    case 4: case 5: case 8: cartao = QStringLiteral("C"); operacao = QStringLiteral("C"); break;
    case 2: case 7: cartao = QStringLiteral("A"); operacao = QStringLiteral("F"); break;
    default: return;  // 0, 1, 6: nothing recorded
    }
    const QJsonArray itens = o.value(QStringLiteral("cart")).toObject().value(QStringLiteral("items")).toArray();
    if (itens.isEmpty())
        throw Exception(QStringLiteral("Campo \"cart.items\" não encontrado no retorno da API."));
    const QJsonObject item = itens.first().toObject();
    const double preco = item.contains(QStringLiteral("unitPrice")) ? Numero(item.value(QStringLiteral("unitPrice"))) : 0;
    TDatabase *db = TDatabase::DatabaseByName(banco);
    TTransactionScope transacao(db);
    Executa(banco, QStringLiteral(
        "UPDATE erp_ven.pedido SET cartao_situacao = :CARTAO\n"
        " WHERE sequencial_pedido = :PEDIDO AND cartao_situacao IS DISTINCT FROM :CARTAO"),
        {{QStringLiteral("CARTAO"), cartao}, {QStringLiteral("PEDIDO"), pedido}});
    QVariantMap h = Historico(pedido, operacao, preco / 100.0, status);
    h[QStringLiteral("DATA_EVENTO")] = Timestamp(evento);
    h[QStringLiteral("VIGENCIA")] = Timestamp(vigencia);
    h[QStringLiteral("BANDEIRA")] = bandeira;
    h[QStringLiteral("AUTORIZACAO")] = autorizacao;
    RegistraHistorico(banco, h);
    transacao.Commit();
}

void GravaRetornoPagamentoLink(const QString &banco, qint64 pedido, const QString &resposta)
{
    const QJsonObject o = Objeto(resposta);
    const QJsonArray pedidos = o.value(QStringLiteral("orders")).toArray();
    if (pedidos.isEmpty())
        return;
    const QJsonObject primeiro = pedidos.first().toObject();
    const QString orderNumber = Texto(Exige(primeiro, QStringLiteral("orderNumber")));
    const QJsonObject pagamento = Exige(primeiro, QStringLiteral("payment")).toObject();
    const QDateTime evento = DataIso(Texto(Exige(pagamento, QStringLiteral("createdDate"))));
    const int status = TCieloCheckout::RetornaStatusTransacao(Texto(Exige(pagamento, QStringLiteral("status"))));
    const double preco = Numero(Exige(pagamento, QStringLiteral("price")));
    QString situacao, cartao, operacao;
    switch (status) {
    case 3: situacao = QStringLiteral("C"); cartao = QStringLiteral("R"); operacao = QStringLiteral("C"); break;
    case 4: case 5: case 8: situacao = cartao = operacao = QStringLiteral("C"); break;
    case 2: case 7: situacao = QStringLiteral("A"); cartao = QStringLiteral("A"); operacao = QStringLiteral("P"); break;
    default: return;
    }
    TDatabase *db = TDatabase::DatabaseByName(banco);
    // Writes that must reach the central site run with the replication mode off, and the mode
    // is switched on again whatever happens.
    Valor(banco, QStringLiteral("SELECT erp.pkg_rpl__disable_replication_mode()"));
    try {
        TTransactionScope transacao(db);
        Executa(banco, QStringLiteral(
            "UPDATE erp_ven.pedido SET order_number_link = coalesce(:ORDER_NUMBER, order_number_link),\n"
            "       situacao = :SITUACAO, cartao_situacao = :CARTAO, data_alteracao = date_trunc('second', localtimestamp)\n"
            " WHERE sequencial_pedido = :PEDIDO"),
            {{QStringLiteral("ORDER_NUMBER"), orderNumber}, {QStringLiteral("SITUACAO"), situacao},
             {QStringLiteral("CARTAO"), cartao}, {QStringLiteral("PEDIDO"), pedido}});
        QVariantMap h = Historico(pedido, operacao, preco / 100.0, status);
        h[QStringLiteral("DATA_EVENTO")] = Timestamp(evento);
        h[QStringLiteral("VIGENCIA_HORAS")] = 360;
        RegistraHistorico(banco, h);
        transacao.Commit();
    } catch (...) {
        Valor(banco, QStringLiteral("SELECT erp.pkg_rpl__enable_replication_mode()"));
        throw;
    }
    Valor(banco, QStringLiteral("SELECT erp.pkg_rpl__enable_replication_mode()"));
}

bool PreAutorizacaoVigente(const QString &banco, qint64 pedido)
{
    return !Valor(banco, QStringLiteral(
        "SELECT 1 FROM erp_ven.historico_transacao_cartao h\n"
        "  JOIN erp_ven.pedido p ON p.sequencial_pedido = h.sequencial_pedido\n"
        " WHERE h.sequencial_pedido = :PEDIDO AND h.operacao = 'A'\n"
        " GROUP BY p.data_entrega\n"
        "HAVING coalesce(max(h.vigencia_autorizacao), p.data_entrega) >= localtimestamp"),
        {{QStringLiteral("PEDIDO"), pedido}}).isNull();
}

// New bearer token from the "Token" resource (Basic client credentials); not logged.
void ValidaToken(TBrumalisCheckoutConn &conexao, qint64 pedido, const QString &idApi)
{
    const QString banco = conexao.Banco();
    try {
        const bool expirado = Valor(banco, QStringLiteral(
            "SELECT CASE WHEN validade_token IS NULL OR localtimestamp >= validade_token THEN 1 ELSE 0 END\n"
            "  FROM erp_mat.integracao_api WHERE id_integracao_api = CAST(:ID AS bigint)"),
            {{QStringLiteral("ID"), idApi}}).toInt() != 0;
        if (!expirado)
            return;
        const QString falhaToken = QStringLiteral("Falha ao gerar o Token de Autenticação.");
        TBrumalisCheckoutConn token;
        if (!token.RecursoHabilitado(idApi, QStringLiteral("Token")))
            throw Exception(falhaToken);
        int status = 0;
        QString retorno;
        const QString resultado = token.RequestJson(idApi, QStringLiteral("I"),
                                                    token.RetornaNomeServico(idApi, QStringLiteral("Token")),
                                                    QString(), QString::number(pedido), JsonObjeto(), QString(),
                                                    status, retorno, QStringLiteral("I"), BASIC, false, true);
        if (resultado != QLatin1String("OK") || status < 200 || status > 299)
            throw Exception(falhaToken);
        const QJsonObject o = Objeto(retorno);
        if (!o.contains(QStringLiteral("access_token")) || !o.contains(QStringLiteral("token_type"))
            || !o.contains(QStringLiteral("expires_in")))
            throw Exception(falhaToken);
        const QString acesso = Texto(o.value(QStringLiteral("access_token")));
        const qint64 segundos = qint64(Numero(o.value(QStringLiteral("expires_in"))));
        Executa(banco, QStringLiteral(
            "UPDATE erp_mat.integracao_api SET token = :TOKEN,\n"
            "       validade_token = date_trunc('second', localtimestamp) + make_interval(secs => CAST(:SEGUNDOS AS double precision))\n"
            " WHERE id_integracao_api = CAST(:ID AS bigint)"),
            {{QStringLiteral("TOKEN"), acesso}, {QStringLiteral("SEGUNDOS"), segundos},
             {QStringLiteral("ID"), idApi}});
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        throw Exception(QStringLiteral("Falha ao gerar novo token."));
    }
}

QString ExecutaOperacao(Operacao op, const QString &AIdPedido, QString &AJsonRetorno)
{
    static const char *const recursos[] = {"CriarLinkPagamento", "AtualizarLinkPagamento", "ConsultarLinkPagamento",
                                           "ExcluirLinkPagamento", "ConsultarPagamentoIDLink",
                                           "ConsultarPagamentoCheckoutOrderNumber", "CapturarTransacao",
                                           "CancelarTransacao"};
    const QString recurso = QString::fromLatin1(recursos[int(op)]);
    try {
        TBrumalisCheckoutConn conexao;
        const QString banco = conexao.Banco();
        bool numero = false;
        qint64 sequencial = AIdPedido.trimmed().toLongLong(&numero);
        if (!numero)
            sequencial = 0;
        if (op == Operacao::Criar && !AIdPedido.isEmpty() && AIdPedido != QLatin1String("0"))
            Valor(banco, QStringLiteral("SELECT erp_ven.pkg_pedido__atualiza_perc_pre_autorizacao(:P_SEQUENCIAL_PEDIDO)"),
                  {{QStringLiteral("P_SEQUENCIAL_PEDIDO"), sequencial}});
        const Pedido p = LePedido(banco, sequencial);
        if (p.tipoIntegracao != 1)
            throw Exception(QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));

        QString letra, parametro;
        bool verificaVigencia = false, dataVigente = true;
        const auto exigeLink = [&] {
            if (p.idLink.trimmed().isEmpty())
                throw Exception(QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
        };
        const auto exigeValor = [&] {
            if (p.valorEnviado < p.valorTotalNota - 0.000001)
                throw Exception(QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique."));
        };
        const QString totalNota = TCieloCheckout::Digitos(p.valorTotalNota, 2);
        const bool iguais = TCieloCheckout::Digitos(p.valorEnviado, 2) == totalNota;
        switch (op) {
        case Operacao::Criar: letra = QStringLiteral("I"); break;
        case Operacao::Atualizar: exigeLink(); letra = QStringLiteral("U"); parametro = p.idLink; break;
        case Operacao::Consultar: exigeLink(); letra = QStringLiteral("G"); parametro = p.idLink; break;
        case Operacao::Excluir: exigeLink(); letra = QStringLiteral("D"); parametro = p.idLink; break;
        case Operacao::PagamentoIDLink:
            exigeLink();
            letra = QStringLiteral("G");
            parametro = p.idLink + QStringLiteral("/payments");
            verificaVigencia = true;
            dataVigente = PreAutorizacaoVigente(banco, sequencial);
            break;
        case Operacao::OrderNumber:
            if (p.orderNumber.isEmpty())
                throw Exception(QStringLiteral("Order Number Link não gerado para o pedido, Verifique."));
            letra = QStringLiteral("G");
            parametro = p.orderNumber;
            break;
        case Operacao::Capturar:
            exigeValor();
            letra = QStringLiteral("U");
            parametro = p.orderNumber + (iguais ? QStringLiteral("/capture") : QStringLiteral("/capture?amount=") + totalNota);
            break;
        case Operacao::Cancelar:
            if (p.cartaoSituacao == QLatin1String("C"))
                throw Exception(QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
            exigeValor();
            letra = QStringLiteral("U");
            parametro = p.orderNumber + (iguais ? QStringLiteral("/void") : QStringLiteral("/void?amount=") + totalNota);
            break;
        }

        QString resultado = QStringLiteral("OK");
        if (conexao.RecursoHabilitado(p.idApi, recurso)) {
            ValidaToken(conexao, sequencial, p.idApi);
            const QString servico = conexao.RetornaNomeServico(p.idApi, recurso);
            JsonObjeto corpo;
            if (op == Operacao::Criar || op == Operacao::Atualizar) {
                corpo.texto(QStringLiteral("Type"), QStringLiteral("Asset"))
                    .texto(QStringLiteral("name"), QStringLiteral("Pedido (") + p.numero + QLatin1Char(')'))
                    .texto(QStringLiteral("description"), p.descricao);
                if (op == Operacao::Criar)
                    corpo.texto(QStringLiteral("showDescription"), QStringLiteral("true"));
                corpo.texto(QStringLiteral("price"), TCieloCheckout::Digitos(p.valorTotal, 2))
                    .texto(QStringLiteral("weight"), TCieloCheckout::Digitos(p.peso, 3))
                    .objeto(QStringLiteral("shipping"), JsonObjeto().texto(QStringLiteral("type"), QStringLiteral("Free")))
                    .texto(QStringLiteral("SoftDescriptor"), QStringLiteral("Pedido") + p.numero);
            }
            int status = 0;
            resultado = conexao.RequestJson(p.idApi, letra, servico, recurso, AIdPedido, corpo, parametro, status,
                                            AJsonRetorno, letra, OAUTH2, verificaVigencia, dataVigente);
        }
        if (resultado != QLatin1String("OK"))
            return resultado;
        switch (op) {
        case Operacao::Criar: GravaRetornoLink(banco, sequencial, AJsonRetorno, QStringLiteral("I")); break;
        case Operacao::Atualizar: GravaRetornoLink(banco, sequencial, AJsonRetorno, QStringLiteral("U")); break;
        case Operacao::Consultar: GravaRetornoLink(banco, sequencial, AJsonRetorno, QStringLiteral("G")); break;
        case Operacao::Excluir: GravaRetornoLink(banco, sequencial, AJsonRetorno, QStringLiteral("D")); break;
        case Operacao::PagamentoIDLink: GravaRetornoPagamentoLink(banco, sequencial, AJsonRetorno); break;
        case Operacao::OrderNumber: GravaRetornoOrderNumber(banco, sequencial, AJsonRetorno); break;
        case Operacao::Capturar: GravaRetornoCaptura(banco, sequencial, AJsonRetorno, p.valorTotalNota, true); break;
        case Operacao::Cancelar: GravaRetornoCaptura(banco, sequencial, AJsonRetorno, p.valorTotalNota, false); break;
        }
        return QStringLiteral("OK");
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        return e.Message();
    }
}

}  // namespace

QString TCieloCheckout::Digitos(double valor, int decimais)
{
    const qint64 escala = decimais == 3 ? 1000 : 100;
    const qint64 n = qint64(std::llround(valor * double(escala)));
    return QStringLiteral("%1").arg(n, decimais, 10, QLatin1Char('0'));
}

int TCieloCheckout::RetornaStatusTransacao(const QString &status)
{
    const QString s = status.trimmed().toUpper();
    if (s == QLatin1String("PENDENTE") || s == QLatin1String("PENDING")) return 1;
    if (s == QLatin1String("PAGO") || s == QLatin1String("PAID")) return 2;
    if (s == QLatin1String("NEGADO") || s == QLatin1String("DENIED")) return 3;
    if (s == QLatin1String("EXPIRADO") || s == QLatin1String("EXPIRED")) return 4;
    if (s == QLatin1String("CANCELADO") || s == QLatin1String("CANCELED") || s == QLatin1String("ANULADO")
        || s == QLatin1String("VOIDED"))
        return 5;
    if (s == QStringLiteral("NÃO FINALIZADO") || s == QLatin1String("NOT FINISHED")) return 6;
    if (s == QLatin1String("AUTORIZADO") || s == QLatin1String("AUTHORIZED")) return 7;
    if (s == QLatin1String("CHARGEBACK")) return 8;
    return 0;
}

namespace {
// Depth-first search of a member name in the text order of a JSON text already known to parse:
// objects are searched member by member, arrays in their first element only.
class Varredura {
public:
    Varredura(const QString &texto, const QString &nome) : t(texto), nome(nome) {}
    bool procura(QString &achado)
    {
        espacos();
        return p < t.size() && t[p] == QLatin1Char('{') && valor(true, achado);
    }

private:
    void espacos()
    {
        while (p < t.size() && t[p].isSpace())
            ++p;
    }
    QString texto()  // at the opening quote
    {
        QString out;
        for (++p; p < t.size() && t[p] != QLatin1Char('"'); ++p) {
            if (t[p] != QLatin1Char('\\')) {
                out += t[p];
                continue;
            }
            if (++p >= t.size())
                break;
            const QChar c = t[p];
            if (c == QLatin1Char('n')) out += QLatin1Char('\n');
            else if (c == QLatin1Char('t')) out += QLatin1Char('\t');
            else if (c == QLatin1Char('r')) out += QLatin1Char('\r');
            else if (c == QLatin1Char('b')) out += QChar(8);
            else if (c == QLatin1Char('f')) out += QChar(12);
            else if (c == QLatin1Char('u') && p + 4 < t.size()) {
                out += QChar(char16_t(t.mid(p + 1, 4).toUShort(nullptr, 16)));
                p += 4;
            } else out += c;
        }
        ++p;
        return out;
    }
    QString literal()
    {
        const int inicio = p;
        while (p < t.size() && !QStringLiteral(",}] \t\r\n").contains(t[p]))
            ++p;
        return t.mid(inicio, p - inicio);
    }
    // Reads the value at p; with `procurar`, searches it; true when the name was found.
    bool valor(bool procurar, QString &achado)
    {
        espacos();
        if (p >= t.size())
            return false;
        const QChar c = t[p];
        if (c == QLatin1Char('{')) {
            ++p;
            for (;;) {
                espacos();
                if (p >= t.size() || t[p] == QLatin1Char('}')) {
                    ++p;
                    return false;
                }
                if (t[p] == QLatin1Char(',')) {
                    ++p;
                    continue;
                }
                const QString chave = texto();
                espacos();
                ++p;  // ':'
                espacos();
                if (p < t.size() && (t[p] == QLatin1Char('{') || t[p] == QLatin1Char('['))) {
                    if (valor(procurar, achado))
                        return true;
                } else {
                    const QString v = p < t.size() && t[p] == QLatin1Char('"') ? texto() : literal();
                    if (procurar && chave.trimmed().compare(nome, Qt::CaseInsensitive) == 0) {
                        achado = v;
                        return true;
                    }
                }
            }
        }
        if (c == QLatin1Char('[')) {
            ++p;
            bool primeiro = true;
            for (;;) {
                espacos();
                if (p >= t.size() || t[p] == QLatin1Char(']')) {
                    ++p;
                    return false;
                }
                if (t[p] == QLatin1Char(',')) {
                    ++p;
                    continue;
                }
                if (valor(procurar && primeiro, achado))
                    return true;
                primeiro = false;
            }
        }
        if (c == QLatin1Char('"'))
            texto();
        else
            literal();
        return false;
    }

    const QString &t;
    const QString nome;
    int p = 0;
};
}  // namespace

QString TCieloCheckout::getCamposJsonString(const QString &json, const QString &value)
{
    QString ascii;
    for (const QChar c : json)
        ascii += c.unicode() < 128 ? c : QLatin1Char('?');
    if (!QJsonDocument::fromJson(ascii.toLatin1()).isObject())
        return {};
    QString achado;
    Varredura(ascii, value.trimmed()).procura(achado);
    return achado;
}

QString TCieloCheckout::CriarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    return ExecutaOperacao(Operacao::Criar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::AtualizarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    return ExecutaOperacao(Operacao::Atualizar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    return ExecutaOperacao(Operacao::Consultar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ExcluirLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    return ExecutaOperacao(Operacao::Excluir, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoIDLink(const QString &AIdPedido, QString &AJsonRetorno)
{
    return ExecutaOperacao(Operacao::PagamentoIDLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString &AIdPedido, QString &AJsonRetorno)
{
    return ExecutaOperacao(Operacao::OrderNumber, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CapturarTransacao(const QString &AIdPedido, QString &AJsonRetorno)
{
    return ExecutaOperacao(Operacao::Capturar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CancelarTransacao(const QString &AIdPedido, QString &AJsonRetorno)
{
    return ExecutaOperacao(Operacao::Cancelar, AIdPedido, AJsonRetorno);
}

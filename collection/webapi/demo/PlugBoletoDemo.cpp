#include "PlugBoletoDemo.h"

#include <QDate>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrlQuery>

namespace plugboleto::demo {

namespace {

QByteArray Json(const QJsonValue &v)
{
    return v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                       : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
}
QByteArray Sucesso(const QJsonValue &dados)
{
    return Json(QJsonObject{{"_status", "sucesso"}, {"_mensagem", ""}, {"_dados", dados}});
}
QByteArray Erro(const QString &mensagem)
{
    return Json(QJsonObject{{"_status", "erro"}, {"_mensagem", mensagem}, {"_dados", QJsonObject{}}});
}
QString Hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

quint16 TServicoPlugBoletoDemo::Escuta(quint16 porta)
{
    return listen(QHostAddress::LocalHost, porta);
}

QByteArray TServicoPlugBoletoDemo::PdfDemo()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                             "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                             "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
                             "trailer<</Root 1 0 R>>\n%%EOF\n");
}

bool TServicoPlugBoletoDemo::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const TResposta r = Responde(request);
    // The address only: headers (the token among them) and bodies are never written out.
    QTextStream(stdout) << request.url().path() << " -> " << r.status << Qt::endl;
    QHttpServerResponder resp = makeResponder(request, socket);
    resp.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(r.status));
    resp.writeHeader("Content-Type", r.tipo);
    resp.writeHeader("Content-Length", QByteArray::number(r.corpo.size()));
    resp.writeBody(r.corpo);
    return true;
}

TServicoPlugBoletoDemo::TResposta TServicoPlugBoletoDemo::Responde(const QHttpServerRequest &request)
{
    for (const char *h : {"cnpj-sh", "token-sh", "cnpj-cedente"})
        if (request.value(h).trimmed().isEmpty())
            return {403, Erro(QStringLiteral("Não autorizado: cabeçalho %1 ausente").arg(QLatin1String(h)))};

    QString caminho = request.url().path();
    if (caminho.startsWith(QLatin1String("/cobranca/")))
        caminho.remove(0, 9);  // the bank-collection base of the demo settings
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    const bool put = request.method() == QHttpServerRequest::Method::Put;
    const bool get = request.method() == QHttpServerRequest::Method::Get;

    if (post && caminho == QLatin1String("/api/v1/boletos/lote"))
        return IncluiBoletos(request.body());
    if (get && caminho == QLatin1String("/api/v1/boletos")) {
        const QUrlQuery q(request.url());
        QString lista = q.queryItemValue(QStringLiteral("IdIntegracao"), QUrl::FullyDecoded);
        if (lista.isEmpty())
            lista = q.queryItemValue(QStringLiteral("idIntegracao"), QUrl::FullyDecoded);
        return ConsultaBoletos(lista.split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
    if (post && caminho == QLatin1String("/api/v1/boletos/impressao/lote"))
        return {200, Sucesso(QJsonObject{{"situacao", "PROCESSANDO"}, {"protocolo", QStringLiteral("DEMO-P%1").arg(++m_sequencia)}})};
    if (get && caminho.startsWith(QLatin1String("/api/v1/boletos/impressao/lote/")))
        return {200, PdfDemo(), "application/pdf"};
    if (post && caminho == QLatin1String("/api/v1/remessas/lote"))
        return GeraRemessa(request.body());
    if (post && caminho == QLatin1String("/api/v1/retornos")) {
        const QJsonObject o = QJsonDocument::fromJson(request.body()).object();
        if (QByteArray::fromBase64(o.value(QStringLiteral("Arquivo")).toString().toLatin1()).isEmpty())
            return {400, Erro(QStringLiteral("Arquivo de retorno vazio"))};
        const QString token = QStringLiteral("DEMO-R%1").arg(++m_sequencia);
        // The demo's bank settles every boleto registered so far.
        m_retornos.insert(token, m_ordem);
        return {200, Sucesso(QJsonObject{{"protocolo", token}})};
    }
    if (get && caminho.startsWith(QLatin1String("/api/v1/retornos/")))
        return ConsultaRetorno(caminho.mid(17));
    if ((post || put) && caminho.startsWith(QLatin1String("/api/v1/cedentes/contas"))) {
        const QString resto = caminho.section(QLatin1Char('/'), -1);
        const bool numero = QRegularExpression(QStringLiteral("^[0-9]+$")).match(resto).hasMatch();
        return {200, Sucesso(QJsonObject{{"id", numero ? resto.toInt() : 1000 + ++m_sequencia}})};
    }
    return {404, Erro(QStringLiteral("Recurso não encontrado"))};
}

TServicoPlugBoletoDemo::TResposta TServicoPlugBoletoDemo::IncluiBoletos(const QByteArray &corpo)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return {400, Erro(QStringLiteral("JSON inválido"))};
    QJsonArray sucesso, falha;
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject b = v.toObject();
        QStringList faltando;
        for (const char *campo : {"CedenteContaNumero", "CedenteContaCodigoBanco", "CedenteConvenioNumero"})
            if (b.value(QLatin1String(campo)).toString().trimmed().isEmpty())
                faltando << QLatin1String(campo);
        if (!faltando.isEmpty()) {
            falha.append(QJsonObject{{"_erro", QJsonObject{{"erros", QJsonObject{{faltando.join(QLatin1Char(',')), "Campo obrigatório"}}}}}});
            continue;
        }
        const QString id = QStringLiteral("DEMO-%1").arg(++m_sequencia);
        QJsonObject guardado{{"IdIntegracao", id}, {"idintegracao", id}, {"situacao", "EMITIDO"}, {"motivo", ""},
                             {"TituloNossoNumero", b.value(QStringLiteral("TituloNossoNumero"))},
                             {"TituloNumeroDocumento", b.value(QStringLiteral("TituloNumeroDocumento"))},
                             {"TituloValor", b.value(QStringLiteral("TituloValor"))},
                             {"TituloDataEmissao", b.value(QStringLiteral("TituloDataEmissao"))},
                             {"CedenteConta", b.value(QStringLiteral("CedenteContaNumero"))},
                             {"CedenteContaNumeroDV", b.value(QStringLiteral("CedenteContaNumeroDV"))}};
        m_boletos.insert(id, guardado);
        m_ordem << id;
        sucesso.append(QJsonObject{{"idintegracao", id}, {"situacao", "SALVO"}});
    }
    return {200, Sucesso(QJsonObject{{"_sucesso", sucesso}, {"_falha", falha}})};
}

TServicoPlugBoletoDemo::TResposta TServicoPlugBoletoDemo::ConsultaBoletos(const QStringList &ids)
{
    QJsonArray lista;
    for (QString id : ids) {
        id.remove(QLatin1Char('"'));
        if (m_boletos.contains(id))
            lista.append(m_boletos.value(id));
    }
    if (lista.isEmpty() && !ids.isEmpty())
        return {404, Erro(QStringLiteral("Boleto não encontrado"))};
    return {200, Sucesso(lista)};
}

TServicoPlugBoletoDemo::TResposta TServicoPlugBoletoDemo::GeraRemessa(const QByteArray &corpo)
{
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isArray() || doc.array().isEmpty())
        return {400, Erro(QStringLiteral("Nenhum boleto informado"))};
    // A CNAB 400 header and trailer, enough for the demo to save and show a file.
    QByteArray cnab = "01REMESSA01COBRANCA";
    cnab = cnab.leftJustified(394, ' ') + "000001\r\n";
    cnab += QByteArray("9").leftJustified(394, ' ') + QByteArray::number(doc.array().size() + 2).rightJustified(6, '0') + "\r\n";
    const QString nome = QStringLiteral("CB%1%2.REM").arg(QDate::currentDate().toString(QStringLiteral("ddMM")))
                             .arg(++m_sequencia % 100, 2, 10, QLatin1Char('0'));
    return {200, Sucesso(QJsonObject{{"_sucesso", QJsonArray{QJsonObject{{"arquivo", nome},
                                                                          {"remessa", QString::fromLatin1(cnab.toBase64())},
                                                                          {"situacao", "GERADA"},
                                                                          {"mensagem", "Remessa gerada"}}}}})};
}

TServicoPlugBoletoDemo::TResposta TServicoPlugBoletoDemo::ConsultaRetorno(const QString &token)
{
    if (!m_retornos.contains(token))
        return {400, Erro(QStringLiteral("Token de retorno inválido"))};
    QJsonArray titulos;
    for (const QString &id : m_retornos.value(token)) {
        QJsonObject b = m_boletos.value(id);
        b[QStringLiteral("situacao")] = QStringLiteral("LIQUIDADO");
        b[QStringLiteral("PagamentoRealizado")] = true;
        b[QStringLiteral("PagamentoValorPago")] = b.value(QStringLiteral("TituloValor"));
        b[QStringLiteral("PagamentoData")] = Hoje();
        b[QStringLiteral("PagamentoDataCredito")] = Hoje();
        b[QStringLiteral("PagamentoValorTaxaCobranca")] = 0;
        b[QStringLiteral("TituloValorJuros")] = 0;
        b[QStringLiteral("TituloValorDesconto")] = 0;
        b[QStringLiteral("PagamentoValorOutrasDespesas")] = "0,00";
        b[QStringLiteral("TituloMovimentos")] =
            QJsonArray{QJsonObject{{"codigo", "06"}, {"mensagem", "Liquidação"}, {"data", Hoje()}, {"taxa", "0,00"}}};
        m_boletos.insert(id, b);
        titulos.append(QJsonObject{{"idIntegracao", id}});
    }
    return {200, Sucesso(QJsonObject{{"titulos", titulos}, {"titulosNaoConciliados", QJsonArray{}}, {"mensagem", ""}})};
}

}  // namespace plugboleto::demo

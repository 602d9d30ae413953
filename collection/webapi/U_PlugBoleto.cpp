#include "U_PlugBoleto.h"

#include "ArquivoSegredo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSettings>

namespace plugboleto {

namespace {

QSettings Configuracoes()
{
    return QSettings(QStringLiteral("Brumalis"), QStringLiteral("ModFinanceiro"));
}

const rtl::NomeSegredo kToken{QStringLiteral("o token do PlugBoleto"), QStringLiteral("do token do PlugBoleto")};

// The token lives beside the settings file, in a file only its owner may read.
QString ArquivoToken(const QSettings &s)
{
    return rtl::ArquivoSegredo(s, QStringLiteral("ModFinanceiro-PlugBoleto.token"));
}

QString LeToken(QSettings &s)
{
    return rtl::LeSegredo(s, QStringLiteral("TokenSH"), ArquivoToken(s), kToken);
}

QString SemBarraFinal(QString base)
{
    base = base.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl Endereco(const QString &base, const QString &caminho, const QString &consulta = {})
{
    if (base.trimmed().isEmpty())
        throw Exception(QStringLiteral("Endereço do PlugBoleto não configurado."));
    QUrl url(SemBarraFinal(base) + caminho, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw Exception(QStringLiteral("Endereço do PlugBoleto inválido: %1").arg(base));
    if (!consulta.isNull())
        url.setQuery(consulta, QUrl::StrictMode);
    return url;
}

// Ids of boletos, protocols and tokens: letters, digits and "-", "_", ".".
QString Identificador(const QString &valor)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.-]{1,128}$"));
    const QString v = valor.trimmed();
    if (!re.match(v).hasMatch() || v == QLatin1String(".") || v == QLatin1String(".."))
        throw Exception(QStringLiteral("Identificador inválido para o PlugBoleto: %1").arg(valor));
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

QString IdNumerico(const QString &valor)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,18}$"));
    const QString v = valor.trimmed();
    if (!re.match(v).hasMatch())
        throw Exception(QStringLiteral("Identificador inválido para o PlugBoleto: %1").arg(valor));
    return v;
}

}  // namespace

TConfiguracaoPlugBoleto TConfiguracaoPlugBoleto::Le()
{
    QSettings s = Configuracoes();
    s.beginGroup(QStringLiteral("PlugBoleto"));
    TConfiguracaoPlugBoleto c;
    c.urlBase = s.value(QStringLiteral("UrlBase")).toString();
    c.urlBaseCobranca = s.value(QStringLiteral("UrlBaseCobranca")).toString();
    c.cnpjSh = s.value(QStringLiteral("CnpjSH")).toString();
    c.tokenSh = LeToken(s);
    c.cnpjCedente = s.value(QStringLiteral("CnpjCedente")).toString();
    bool ok = false;
    const int t = s.value(QStringLiteral("TempoLimiteMs")).toInt(&ok);
    if (ok && t > 0)
        c.tempoLimiteMs = t;
    return c;
}

void TConfiguracaoPlugBoleto::Grava() const
{
    QSettings s = Configuracoes();
    s.beginGroup(QStringLiteral("PlugBoleto"));
    s.setValue(QStringLiteral("UrlBase"), urlBase);
    s.setValue(QStringLiteral("UrlBaseCobranca"), urlBaseCobranca);
    s.setValue(QStringLiteral("CnpjSH"), cnpjSh);
    rtl::GravaSegredo(ArquivoToken(s), tokenSh, kToken);
    s.remove(QStringLiteral("TokenSH"));
    s.setValue(QStringLiteral("CnpjCedente"), cnpjCedente);
    s.setValue(QStringLiteral("TempoLimiteMs"), tempoLimiteMs);
}

QString ListaIds(const QStringList &ids)
{
    QStringList limpos;
    for (const QString &id : ids)
        limpos << QString(id).remove(QLatin1Char('"'));
    return limpos.join(QLatin1Char(','));
}

QUrl UrlBoletosLote(const TConfiguracaoPlugBoleto &c) { return Endereco(c.urlBase, QStringLiteral("/api/v1/boletos/lote")); }

QUrl UrlBoletos(const TConfiguracaoPlugBoleto &c, const QStringList &ids, const QString &chave)
{
    QStringList codificados;
    for (const QString &id : ids)
        codificados << Identificador(QString(id).remove(QLatin1Char('"')));
    return Endereco(c.urlBase, QStringLiteral("/api/v1/boletos"), chave + QLatin1Char('=') + codificados.join(QLatin1Char(',')));
}

QUrl UrlImpressaoLote(const TConfiguracaoPlugBoleto &c) { return Endereco(c.urlBase, QStringLiteral("/api/v1/boletos/impressao/lote")); }

QUrl UrlImpressaoLoteProtocolo(const TConfiguracaoPlugBoleto &c, const QString &protocolo)
{
    return Endereco(c.urlBaseCobranca, QStringLiteral("/api/v1/boletos/impressao/lote/") + Identificador(protocolo));
}

QUrl UrlRemessasLote(const TConfiguracaoPlugBoleto &c) { return Endereco(c.urlBase, QStringLiteral("/api/v1/remessas/lote")); }
QUrl UrlRetornos(const TConfiguracaoPlugBoleto &c) { return Endereco(c.urlBase, QStringLiteral("/api/v1/retornos")); }

QUrl UrlRetornoToken(const TConfiguracaoPlugBoleto &c, const QString &token)
{
    return Endereco(c.urlBase, QStringLiteral("/api/v1/retornos/") + Identificador(token));
}

QUrl UrlContas(const TConfiguracaoPlugBoleto &c) { return Endereco(c.urlBase, QStringLiteral("/api/v1/cedentes/contas")); }

QUrl UrlConta(const TConfiguracaoPlugBoleto &c, const QString &idConta)
{
    return Endereco(c.urlBase, QStringLiteral("/api/v1/cedentes/contas/") + IdNumerico(idConta));
}

QUrl UrlConvenios(const TConfiguracaoPlugBoleto &c) { return Endereco(c.urlBase, QStringLiteral("/api/v1/cedentes/contas/convenios")); }

QUrl UrlConvenio(const TConfiguracaoPlugBoleto &c, const QString &idConvenio)
{
    return Endereco(c.urlBaseCobranca, QStringLiteral("/api/v1/cedentes/contas/convenios/") + IdNumerico(idConvenio));
}

// ---- JSON text in member order ----

QByteArray EscreveValorJson(const QJsonValue &valor)
{
    switch (valor.type()) {
    case QJsonValue::String: {
        QString s = QStringLiteral("\"");
        for (const QChar ch : valor.toString()) {
            const char16_t u = ch.unicode();
            switch (u) {
            case '"': s += QLatin1String("\\\""); break;
            case '\\': s += QLatin1String("\\\\"); break;
            case '\b': s += QLatin1String("\\b"); break;
            case '\f': s += QLatin1String("\\f"); break;
            case '\n': s += QLatin1String("\\n"); break;
            case '\r': s += QLatin1String("\\r"); break;
            case '\t': s += QLatin1String("\\t"); break;
            default:
                if (u < 0x20)
                    s += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
                else
                    s += ch;
            }
        }
        s += QLatin1Char('"');
        return s.toUtf8();
    }
    case QJsonValue::Array:
        return QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact);
    case QJsonValue::Object:
        return QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact);
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return "null";
    default: {
        const QByteArray t = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
        return t.mid(1, t.size() - 2);
    }
    }
}

TObjetoJson &TObjetoJson::Adiciona(const QString &nome, const QJsonValue &valor)
{
    return AdicionaTexto(nome, EscreveValorJson(valor));
}

TObjetoJson &TObjetoJson::AdicionaTexto(const QString &nome, const QByteArray &jsonPronto)
{
    m_membros.append({nome, jsonPronto});
    return *this;
}

bool TObjetoJson::Contem(const QString &nome) const
{
    for (const auto &m : m_membros)
        if (m.first == nome)
            return true;
    return false;
}

QByteArray TObjetoJson::Texto() const
{
    QByteArray t = "{";
    bool primeiro = true;
    for (const auto &[nome, valor] : m_membros) {
        if (!primeiro)
            t += ',';
        primeiro = false;
        t += EscreveValorJson(nome) + ':' + valor;
    }
    return t + '}';
}

// ---- client ----

TClientePlugBoleto::TClientePlugBoleto(TConfiguracaoPlugBoleto configuracao) : m_cfg(std::move(configuracao)) {}

TClientePlugBoleto CriaClienteHttpPlugBoleto() { return TClientePlugBoleto(TConfiguracaoPlugBoleto::Le()); }

TRespostaPlugBoleto TClientePlugBoleto::Envia(const QByteArray &metodo, const QUrl &url, const QByteArray &corpo) const
{
    erp::net::HttpRequest r;
    r.method = metodo;
    r.url = url;
    r.headers = {{"Content-Type", "application/json"},
                 {"cnpj-sh", m_cfg.cnpjSh.toLatin1()},
                 {"token-sh", m_cfg.tokenSh.toLatin1()},
                 {"cnpj-cedente", m_cfg.cnpjCedente.toLatin1()}};
    r.body = corpo;
    r.timeoutMs = m_cfg.tempoLimiteMs > 0 ? m_cfg.tempoLimiteMs : 30000;
    r.allowPlainHttp = erp::net::PermiteHttpSemTls();
    const erp::net::HttpResponse resposta = erp::net::HttpClient().send(r);
    if (resposta.error != erp::net::HttpError::None && resposta.error != erp::net::HttpError::HttpStatus) {
        QString motivo;
        switch (resposta.error) {
        case erp::net::HttpError::Timeout: motivo = QStringLiteral("tempo esgotado"); break;
        case erp::net::HttpError::ConnectionRefused: motivo = QStringLiteral("conexão recusada"); break;
        case erp::net::HttpError::HostNotFound: motivo = QStringLiteral("servidor não encontrado"); break;
        case erp::net::HttpError::Tls: motivo = QStringLiteral("certificado ou conexão segura inválidos"); break;
        case erp::net::HttpError::InsecureScheme: motivo = QStringLiteral("endereço sem conexão segura (https) não permitido"); break;
        default: motivo = resposta.errorText; break;
        }
        throw Exception(QStringLiteral("Falha de comunicação com o PlugBoleto: %1").arg(motivo));
    }
    return TRespostaPlugBoleto{resposta.status, resposta.body};
}

// ---- reply readers ----

QJsonDocument LeJsonResposta(const QByteArray &corpo)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || d.isNull())
        throw Exception(QStringLiteral("Resposta inválida do PlugBoleto: %1").arg(QString::fromUtf8(corpo.left(200))));
    return d;
}

QJsonObject LeObjetoResposta(const QByteArray &corpo)
{
    const QJsonDocument d = LeJsonResposta(corpo);
    if (!d.isObject())
        throw Exception(QStringLiteral("Resposta inválida do PlugBoleto: %1").arg(QString::fromUtf8(corpo.left(200))));
    return d.object();
}

QString TextoMembro(const QJsonValue &valor)
{
    switch (valor.type()) {
    case QJsonValue::String: return valor.toString();
    case QJsonValue::Bool: return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return QString::fromUtf8(EscreveValorJson(valor));
    case QJsonValue::Array:
    case QJsonValue::Object: return QString::fromUtf8(EscreveValorJson(valor));
    default: return QStringLiteral("null");
    }
}

QString LeProtocoloResposta(const QByteArray &corpo)
{
    const QJsonValue p = LeObjetoResposta(corpo).value(QStringLiteral("_dados")).toObject().value(QStringLiteral("protocolo"));
    return p.isString() || p.isDouble() ? TextoMembro(p) : QString();
}

QString SituacaoRespostaInclusao(const QJsonObject &resposta)
{
    const QJsonValue s = resposta.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("_sucesso"));
    return s.isArray() && !s.toArray().isEmpty() ? QStringLiteral("SUCESSO") : QStringLiteral("ERRO");
}

QString LeIdIntegracaoResposta(const QJsonObject &resposta)
{
    const QJsonArray s = resposta.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("_sucesso")).toArray();
    if (s.isEmpty())
        return {};
    const QJsonValue id = s.first().toObject().value(QStringLiteral("idintegracao"));
    return id.isString() || id.isDouble() ? TextoMembro(id) : QString();
}

QString LeErrosResposta(const QByteArray &corpo)
{
    const QJsonArray falha = LeObjetoResposta(corpo).value(QStringLiteral("_dados")).toObject().value(QStringLiteral("_falha")).toArray();
    if (falha.isEmpty())
        return {};
    const QJsonValue erros = falha.first().toObject().value(QStringLiteral("_erro")).toObject().value(QStringLiteral("erros"));
    if (erros.isUndefined() || erros.isNull())
        return {};
    QString t = erros.isString() ? erros.toString() : TextoMembro(erros);
    return t.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
}

bool SituacaoBoletoValida(const QString &situacao)
{
    const QString s = situacao.trimmed().toUpper();
    return s != QLatin1String("FALHA") && s != QLatin1String("REJEITADO");
}

}  // namespace plugboleto

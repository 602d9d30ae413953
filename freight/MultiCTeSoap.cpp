#include "MultiCTeSoap.h"

#include "Exceptions.h"
#include "HttpClient.h"
#include "Soap.h"

#include <QRegularExpression>
#include <QUrl>

namespace frete::multicte {

namespace {

const QString kNsEnvelope = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

// Text fit for XML 1.0: markup escaped; characters XML cannot carry (control characters other
// than tab, line feed and carriage return, U+FFFE, U+FFFF and halves of a surrogate pair without
// their other half) are dropped, as they would make the whole request unreadable.
QString Escapa(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            r += c;
            r += texto.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF || c.isSurrogate())
            continue;
        switch (u) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\r': r += QLatin1String("&#13;"); break;
        default: r += c;
        }
    }
    return r;
}

void Escreve(QString &saida, const TElementoSoap &e, const QString &nsPai)
{
    saida += QLatin1Char('<') + e.nome;
    if (e.ns != nsPai)
        saida += QStringLiteral(" xmlns=\"") + Escapa(e.ns) + QLatin1Char('"');
    if (e.filhos.isEmpty() && e.texto.isEmpty()) {
        saida += QLatin1String("/>");
        return;
    }
    saida += QLatin1Char('>');
    saida += Escapa(e.texto);
    for (const TElementoSoap &f : e.filhos)
        Escreve(saida, f, e.ns);
    saida += QLatin1String("</") + e.nome + QLatin1Char('>');
}

QString NomeLocal(const QDomElement &e)
{
    return e.localName().isEmpty() ? e.tagName().section(QLatin1Char(':'), -1) : e.localName();
}

}  // namespace

QString NsContrato(const QString &clrNamespace)
{
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + clrNamespace;
}

namespace ns {
QString Carga() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga")); }
QString Pessoas() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas")); }
QString Localidade() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Localidade")); }
QString ObjetosValor() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor")); }
QString Filial() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Filial")); }
QString CargaEmb() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga")); }
QString Pedido() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pedido")); }
QString Frota() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Frota")); }
QString NFe() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.NFe")); }
QString Enumeradores() { return NsContrato(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Enumeradores")); }
}  // namespace ns

QString NomeServicoMultiCTe(int servico)
{
    switch (servico) {
    case smCargas: return QStringLiteral("Cargas.svc");
    case smNFe: return QStringLiteral("NFe.svc");
    case smCTe: return QStringLiteral("CTe.svc");
    case smMDFe: return QStringLiteral("MDFe.svc");
    }
    throw Exception(QStringLiteral("Serviço Multi CTe desconhecido: %1").arg(servico));
}

QString AcaoMultiCTe(int servico, const QString &operacao)
{
    return kNsServico + QLatin1Char('I') + NomeServicoMultiCTe(servico).section(QLatin1Char('.'), 0, 0)
        + QLatin1Char('/') + operacao;
}

TElementoSoap &TElementoSoap::texto_(const QString &m, const QString &valor)
{
    TElementoSoap e(m, nsFilhos);
    e.texto = valor;
    filhos.append(e);
    return *this;
}

TElementoSoap &TElementoSoap::logico(const QString &m, bool valor)
{
    return texto_(m, valor ? QStringLiteral("true") : QStringLiteral("false"));
}

TElementoSoap &TElementoSoap::inteiro(const QString &m, qint64 valor) { return texto_(m, QString::number(valor)); }

TElementoSoap &TElementoSoap::decimal(const QString &m, double valor) { return texto_(m, TextoDecimal(valor)); }

TElementoSoap &TElementoSoap::membro(const QString &m, const QString &nsTipo)
{
    TElementoSoap e(m, nsFilhos);
    e.nsFilhos = nsTipo;
    filhos.append(e);
    return filhos.last();
}

TElementoSoap &TElementoSoap::adiciona(const TElementoSoap &filho)
{
    filhos.append(filho);
    return *this;
}

QString TextoDecimal(double valor)
{
    QString t = QString::number(valor, 'f', 6);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QByteArray EnvelopeMultiCTe(const QString &token, const QString &operacao, const QList<TElementoSoap> &parametros)
{
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    s += QStringLiteral("<s:Envelope xmlns:s=\"") + kNsEnvelope + QStringLiteral("\"><s:Header>");
    s += QStringLiteral("<Token xmlns=\"Token\">") + Escapa(token) + QStringLiteral("</Token>");
    s += QStringLiteral("</s:Header><s:Body>");
    TElementoSoap op(operacao, kNsServico);
    op.filhos = parametros;
    Escreve(s, op, QString());
    s += QStringLiteral("</s:Body></s:Envelope>");
    return s.toUtf8();
}

QString OcultaToken(const QString &requisicao)
{
    static const QRegularExpression token(QStringLiteral("(<Token xmlns=\"Token\">)[^<]*(</Token>)"));
    QString r = requisicao;
    r.replace(token, QStringLiteral("\\1***\\2"));
    return r;
}

QDomElement FilhoMultiCTe(const QDomElement &pai, const QString &nome)
{
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (NomeLocal(e) == nome)
            return e;
    return {};
}

QString TextoMultiCTe(const QDomElement &pai, const QString &nome) { return FilhoMultiCTe(pai, nome).text(); }

QList<QDomElement> FilhosMultiCTe(const QDomElement &pai)
{
    QList<QDomElement> r;
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        r.append(e);
    return r;
}

TRespostaMultiCTe LeRespostaMultiCTe(const QByteArray &corpo, const QString &operacao)
{
    TRespostaMultiCTe r;
    QString erro;
    int linha = 0, coluna = 0;
    if (!r.documento.setContent(corpo, true, &erro, &linha, &coluna))
        throw Exception(QStringLiteral("Resposta inválida da plataforma Multi CTe (linha %1, coluna %2): %3")
                            .arg(linha)
                            .arg(coluna)
                            .arg(erro));
    const QDomElement envelope = r.documento.documentElement();
    const QDomElement body = FilhoMultiCTe(envelope, QStringLiteral("Body"));
    if (NomeLocal(envelope) != QLatin1String("Envelope") || body.isNull())
        throw Exception(QStringLiteral("Resposta inválida da plataforma Multi CTe: envelope SOAP ausente."));
    const QDomElement fault = FilhoMultiCTe(body, QStringLiteral("Fault"));
    if (!fault.isNull()) {
        // SOAP 1.2: Code/Value and Reason/Text.
        QString texto = TextoMultiCTe(FilhoMultiCTe(fault, QStringLiteral("Reason")), QStringLiteral("Text"));
        if (texto.isEmpty())
            texto = TextoMultiCTe(FilhoMultiCTe(fault, QStringLiteral("Code")), QStringLiteral("Value"));
        throw Exception(QStringLiteral("A plataforma Multi CTe recusou a chamada %1: %2").arg(operacao, texto));
    }
    const QDomElement resposta = FilhoMultiCTe(body, operacao + QStringLiteral("Response"));
    const QDomElement resultado = FilhoMultiCTe(resposta, operacao + QStringLiteral("Result"));
    if (resultado.isNull())
        throw Exception(QStringLiteral("Resposta inválida da plataforma Multi CTe: sem o retorno de %1.").arg(operacao));
    bool ok = false;
    r.codigoMensagem = TextoMultiCTe(resultado, QStringLiteral("CodigoMensagem")).trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("Resposta inválida da plataforma Multi CTe: código de retorno ausente em %1.")
                            .arg(operacao));
    r.mensagem = TextoMultiCTe(resultado, QStringLiteral("Mensagem"));
    r.objeto = FilhoMultiCTe(resultado, QStringLiteral("Objeto"));
    return r;
}

TRespostaMultiCTe ChamaMultiCTe(const QString &endereco, const QString &token, int servico, const QString &operacao,
                                const QList<TElementoSoap> &parametros, TTrocaMultiCTe &troca, int timeoutMs)
{
    const QByteArray corpo = EnvelopeMultiCTe(token, operacao, parametros);
    troca.requisicao = OcultaToken(QString::fromUtf8(corpo));
    troca.resposta.clear();
    const QUrl url(endereco);
    if (!url.isValid() || url.host().isEmpty())
        throw Exception(QStringLiteral("Endereço da API de Integração Multi CTe inválido."));
    erp::net::HttpRequest req;
    req.method = "POST";
    req.url = url;
    req.headers = {{"Content-Type", "application/soap+xml; charset=utf-8; action=\"" + AcaoMultiCTe(servico, operacao).toUtf8()
                                        + '"'}};
    req.body = corpo;
    req.timeoutMs = timeoutMs;
    req.allowPlainHttp = erp::net::PermiteHttpSemTls();
    const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
    troca.resposta = QString::fromUtf8(resp.body);
    if (!resp.answered() || resp.error == erp::net::HttpError::Incomplete || resp.error == erp::net::HttpError::TooLarge)
        throw Exception(QStringLiteral("Falha na comunicação com a plataforma Multi CTe: ") + resp.errorText);
    // Faults travel with a 4xx/5xx status: read them before looking at the status.
    if (resp.status != 200) {
        try {
            LeRespostaMultiCTe(resp.body, operacao);
        } catch (const Exception &e) {
            if (e.Message().startsWith(QLatin1String("A plataforma Multi CTe recusou")))
                throw;
        }
        throw Exception(QStringLiteral("Falha na comunicação com a plataforma Multi CTe: HTTP %1 %2")
                            .arg(resp.status)
                            .arg(resp.errorText));
    }
    return LeRespostaMultiCTe(resp.body, operacao);
}

}  // namespace frete::multicte

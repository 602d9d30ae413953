#include "Soap.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace erp::net::soap {

namespace {
const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

QString xsdType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("xsd:int");
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("xsd:long");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("xsd:double");
    case QMetaType::Bool:
        return QStringLiteral("xsd:boolean");
    default:
        return QStringLiteral("xsd:string");
    }
}

QString xsdText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}
}  // namespace

QByteArray Envelope(const QString &ns, const QString &operation, const QList<Argument> &arguments)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnv, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kEnc, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kEnv, QStringLiteral("Body"));
    w.writeNamespace(ns, QStringLiteral("NS1"));
    w.writeStartElement(ns, operation);
    w.writeAttribute(kEnv, QStringLiteral("encodingStyle"), kEnc);
    for (const auto &arg : arguments) {
        w.writeStartElement(arg.first);
        w.writeAttribute(kXsi, QStringLiteral("type"), xsdType(arg.second));
        w.writeCharacters(xsdText(arg.second));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QByteArray Action(const QString &actionTemplate, const QString &operation)
{
    QString a = actionTemplate;
    a.replace(QLatin1String("%operationName%"), operation);
    return a.toUtf8();
}

namespace {
// The element's name without its prefix, also when the parser left the namespace unresolved.
QString NomeLocal(const QDomElement &e)
{
    return e.localName().isEmpty() ? e.tagName().section(QLatin1Char(':'), -1) : e.localName();
}
}  // namespace

QDomElement Child(const QDomElement &parent, const QString &localName)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.localName().isEmpty() ? e.tagName().section(QLatin1Char(':'), -1)
                                                     : e.localName();
        if (name == localName)
            return e;
    }
    return {};
}

QList<QDomElement> Children(const QDomElement &parent)
{
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out.append(e);
    return out;
}

QMap<QString, QString> Struct(const QDomElement &element)
{
    QMap<QString, QString> out;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.localName().isEmpty() ? e.tagName().section(QLatin1Char(':'), -1)
                                                     : e.localName();
        out.insert(name, e.text());
    }
    return out;
}

Reply Parse(const QByteArray &xml)
{
    Reply r;
    QString message;
    int line = 0, column = 0;
    if (!r.document.setContent(xml, true, &message, &line, &column)) {
        r.parseError = QStringLiteral("XML inválido (linha %1, coluna %2): %3").arg(line).arg(column).arg(message);
        return r;
    }
    const QDomElement envelope = r.document.documentElement();
    if (NomeLocal(envelope) != QLatin1String("Envelope")) {
        r.parseError = QStringLiteral("Resposta SOAP sem Envelope (%1)").arg(envelope.tagName());
        return r;
    }
    r.body = Child(envelope, QStringLiteral("Body"));
    if (r.body.isNull()) {
        r.parseError = QStringLiteral("Resposta SOAP sem Body");
        return r;
    }
    r.wellFormed = true;
    r.response = r.body.firstChildElement();
    if (!r.response.isNull() && NomeLocal(r.response) == QLatin1String("Fault")) {
        r.fault = true;
        r.faultCode = Child(r.response, QStringLiteral("faultcode")).text();
        r.faultString = Child(r.response, QStringLiteral("faultstring")).text();
    }
    return r;
}

QString Call::errorText() const
{
    if (!http.answered())
        return http.errorText;
    if (!reply.wellFormed)
        return http.status != 200 ? http.errorText : reply.parseError;
    if (reply.fault)
        return reply.faultString.isEmpty() ? reply.faultCode : reply.faultString;
    if (http.status != 200)
        return http.errorText;
    return {};
}

Call Send(const QUrl &endpoint, const QByteArray &soapAction, const QByteArray &envelope,
          int timeoutMs, bool allowPlainHttp)
{
    HttpRequest req;
    req.method = "POST";
    req.url = endpoint;
    req.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                   {"SOAPAction", '"' + soapAction + '"'}};
    req.body = envelope;
    req.timeoutMs = timeoutMs;
    req.allowPlainHttp = allowPlainHttp;
    Call c;
    c.http = HttpClient().send(req);
    if (c.http.answered())
        c.reply = Parse(c.http.body);
    return c;
}

}  // namespace erp::net::soap

#pragma once
// SOAP 1.1 (RPC/encoded style) envelopes, written with QXmlStreamWriter and read with QDomDocument.
#include "HttpClient.h"

#include <QByteArray>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

namespace erp::net::soap {

// One argument of an operation: name and value; the value's type gives xsi:type
// (int/long -> xsd:int, double -> xsd:double, bool -> xsd:boolean, anything else xsd:string).
using Argument = QPair<QString, QVariant>;

// <SOAP-ENV:Envelope ...><SOAP-ENV:Body><NS1:operation xmlns:NS1="namespace">
//   <arg xsi:type="xsd:...">value</arg>...</NS1:operation></SOAP-ENV:Body></SOAP-ENV:Envelope>
QByteArray Envelope(const QString &ns, const QString &operation, const QList<Argument> &arguments);

// The SOAPAction of an operation: action with "%operationName%" replaced by the operation.
QByteArray Action(const QString &actionTemplate, const QString &operation);

// A parsed reply.
struct Reply {
    bool wellFormed = false;
    QString parseError;        // when not well formed
    bool fault = false;
    QString faultCode, faultString;
    QDomDocument document;
    QDomElement body;          // SOAP Body
    QDomElement response;      // first element child of the body (the operation's response)
};

Reply Parse(const QByteArray &xml);

// The first element child of `parent` with this local name (any namespace); null when none.
QDomElement Child(const QDomElement &parent, const QString &localName);

// The element children of `parent` (array items).
QList<QDomElement> Children(const QDomElement &parent);

// A struct element as local name -> text of its element children.
QMap<QString, QString> Struct(const QDomElement &element);

// Sends the envelope by POST with the SOAP 1.1 headers and parses the reply. A transport
// failure or an HTTP status other than 200 and 500 (faults travel in 500) is reported in
// `http`; the parsed reply is meaningful only when http.answered().
struct Call {
    HttpResponse http;
    Reply reply;
    bool ok() const { return http.answered() && reply.wellFormed && !reply.fault
                             && (http.status == 200); }
    QString errorText() const;  // why the call failed (empty when ok())
};

Call Send(const QUrl &endpoint, const QByteArray &soapAction, const QByteArray &envelope,
          int timeoutMs, bool allowPlainHttp);

}  // namespace erp::net::soap
